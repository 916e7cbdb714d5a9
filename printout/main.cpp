// drawmark-pages: the printer stream as pages one can read, print and pass on.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "printout/cairo_renderer.h"
#include "printout/command_line.h"
#include "printout/escp_interpreter.h"
#include "printout/output_file.h"
#include "printout/page_fonts.h"
#include "printout/page_model.h"
#include "printout/stream_input.h"
#include "printout/temporary_files.h"
#include "printout/text_renderer.h"

namespace {

using namespace drawmark::printout;

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

// A full disk or a closed pipe on standard output is a failure like any other output's.
void WriteStandardOutput(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        throw std::runtime_error(std::string("cannot write standard output: ") +
                                 std::strerror(errno));
    }
}

void WriteText(const Options& options, const std::vector<const Page*>& pages,
               std::optional<FileIdentity> input) {
    const std::string text = PagesText(pages);
    if (options.output.empty() || options.output == "-") {
        WriteStandardOutput(text);
        return;
    }
    OutputFile file(options.output, input);
    if (std::fwrite(text.data(), 1, text.size(), file.Stream()) != text.size()) {
        throw std::runtime_error("cannot write " + options.output);
    }
    file.Commit();
}

// Each file is named after its page's number in the stream, so --pages 22 gives page 22.
void WritePngs(const Options& options, const std::vector<const Page*>& pages,
               const std::vector<std::size_t>& numbers, std::optional<FileIdentity> input) {
    std::vector<std::string> names;
    for (const std::size_t number : numbers) {
        names.push_back(PngName(options.output, number, pages.size()));
        OutputFile::Check(names.back(), input);  // a name that cannot be used, before any work
    }
    const PageFonts fonts;
    std::vector<std::unique_ptr<OutputFile>> files;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        files.push_back(std::make_unique<OutputFile>(names[i], input));
        WritePng(*pages[i], options.paper, options.dpi, fonts, files.back()->Stream());
        files.back()->Close();
    }
    // Only once every page is written does any of them take its name.
    for (const auto& file : files) {
        file->Rename();
    }
}

int Run(const std::vector<std::string>& arguments) {
    const Options options = ParseCommandLine(arguments);
    if (options.help) {
        WriteStandardOutput(kUsage);
        return 0;
    }
    if (options.version) {
        WriteStandardOutput(std::string("drawmark-pages ") + DRAWMARK_VERSION + "\n");
        return 0;
    }
    PageModel model(options.lastRun);
    EscpInterpreter interpreter(model);
    const std::optional<FileIdentity> input = ReadPrinterStream(options.input, interpreter);
    for (const std::string& warning : model.Warnings()) {
        std::cerr << "drawmark-pages: warning: " << warning << '\n';
    }
    if (options.listRuns) {
        const auto& runs = model.RunPages();
        std::string list;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            list += "run " + std::to_string(i + 1) + ": " + std::to_string(runs[i]) +
                    (runs[i] == 1 ? " page\n" : " pages\n");
        }
        WriteStandardOutput(list);
        return 0;
    }
    std::vector<const Page*> pages;
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < model.Pages().size(); ++i) {
        if (options.pages.Contains(i + 1)) {
            pages.push_back(&model.Pages()[i]);
            numbers.push_back(i + 1);
        }
    }
    if (pages.empty()) {
        const std::string name = options.input == "-" ? "standard input" : options.input;
        throw std::runtime_error(model.Pages().empty() ? "no pages in " + name
                                                       : "no pages chosen by --pages");
    }
    if (options.format == Format::Text) {
        WriteText(options, pages, input);
    } else if (options.format == Format::Pdf) {
        const PageFonts fonts;
        OutputFile file(options.output, input);
        WritePdf(pages, options.paper, fonts, file.Stream());
        file.Commit();
    } else {
        WritePngs(options, pages, numbers, input);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    RemoveTemporaryFilesOnSignals();
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "drawmark-pages: " << e.what() << " (see --help)\n";
        return kBadUsage;
    } catch (const std::exception& e) {
        std::cerr << "drawmark-pages: " << e.what() << '\n';
        return kFailed;
    }
}
