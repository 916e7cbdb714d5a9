// drawmark-pages: the printer stream as pages one can read, print and pass on.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "printout/cairo_renderer.h"
#include "printout/command_line.h"
#include "printout/escp_interpreter.h"
#include "printout/output_file.h"
#include "printout/page_fonts.h"
#include "printout/page_model.h"
#include "printout/stream_input.h"
#include "printout/text_renderer.h"

namespace {

using namespace drawmark::printout;

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

void WriteText(const Options& options, const std::vector<const Page*>& pages) {
    const std::string text = PagesText(pages);
    if (options.output.empty() || options.output == "-") {
        std::cout << text << std::flush;
        if (!std::cout) {
            throw std::runtime_error("cannot write standard output");
        }
        return;
    }
    OutputFile file(options.output);
    if (std::fwrite(text.data(), 1, text.size(), file.Stream()) != text.size()) {
        throw std::runtime_error("cannot write " + options.output);
    }
    file.Commit();
}

// Each file is named after its page's number in the stream, so --pages 22 gives page 22.
void WritePngs(const Options& options, const std::vector<const Page*>& pages,
               const std::vector<std::size_t>& numbers) {
    const PageFonts fonts;
    std::vector<std::unique_ptr<OutputFile>> files;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        files.push_back(
            std::make_unique<OutputFile>(PngName(options.output, numbers[i], pages.size())));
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
        std::cout << kUsage;
        return 0;
    }
    if (options.version) {
        std::cout << "drawmark-pages " << DRAWMARK_VERSION << '\n';
        return 0;
    }
    PageModel model(options.lastRun);
    EscpInterpreter interpreter(model);
    ReadPrinterStream(options.input, interpreter);
    for (const std::string& warning : model.Warnings()) {
        std::cerr << "drawmark-pages: warning: " << warning << '\n';
    }
    if (options.listRuns) {
        const auto& runs = model.RunPages();
        for (std::size_t i = 0; i < runs.size(); ++i) {
            std::cout << "run " << i + 1 << ": " << runs[i] << (runs[i] == 1 ? " page" : " pages")
                      << '\n';
        }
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
    if (options.format == Format::Text) {
        WriteText(options, pages);
        return 0;
    }
    if (pages.empty()) {
        throw std::runtime_error(model.Pages().empty() ? "no pages in " + options.input
                                                       : "no pages chosen by --pages");
    }
    if (options.format == Format::Pdf) {
        const PageFonts fonts;
        OutputFile file(options.output);
        WritePdf(pages, options.paper, fonts, file.Stream());
        file.Commit();
    } else {
        WritePngs(options, pages, numbers);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
