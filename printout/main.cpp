// drawmark-pages: the printer stream as pages one can read, print and pass on.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawings/drawing_line_shape.h"
#include "printout/cairo_renderer.h"
#include "printout/command_line.h"
#include "printout/data_file_given.h"
#include "printout/escp_interpreter.h"
#include "printout/output_file.h"
#include "printout/page_fonts.h"
#include "printout/page_model.h"
#include "printout/stream_input.h"
#include "printout/system_error_text.h"
#include "printout/temporary_files.h"
#include "printout/text_renderer.h"

namespace {

using namespace drawmark::printout;

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

// A stream that gives more pages than one output holds. An output file is then left out
// whole; text on standard output stops after the last page it may hold.
std::runtime_error TooManyPages() {
    return std::runtime_error("more than " + std::to_string(kMaxOutputPages) +
                              " pages chosen, the most one output holds: choose fewer with "
                              "--pages or --last-run");
}

// Standard output closed by its reader (as `| head` does): the run ends quietly.
struct ClosedPipe {};

// A full disk on standard output is a failure like any other output's.
void WriteStandardOutput(const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        if (errno == EPIPE) {
            throw ClosedPipe{};
        }
        throw std::runtime_error("cannot write standard output: " + SystemErrorText(errno));
    }
}

void FlushStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0) {
        if (errno == EPIPE) {
            throw ClosedPipe{};
        }
        throw std::runtime_error("cannot write standard output: " + SystemErrorText(errno));
    }
}

void TellWarnings(const PageModel& model) {
    for (const std::string& warning : model.Warnings()) {
        std::cerr << "drawmark-pages: warning: " << warning << '\n';
    }
}

void Interpret(PrinterInput& input, PageModel& model) {
    EscpInterpreter interpreter(model);
    input.Feed(interpreter);
    model.Finish();
}

class RunList : public PageSink {
  public:
    void PageDone(const Page&) override {}
    bool TakesPages() const override { return false; }
    void RunDone(std::size_t run, std::size_t pages) override {
        WriteStandardOutput("run " + std::to_string(run + 1) + ": " + std::to_string(pages) +
                            (pages == 1 ? " page\n" : " pages\n"));
    }
};

// Numbers the pages of the chosen run (or of the whole stream) from 1 and writes those
// that --pages chooses, one at a time. On a sheet (not as text), what falls off it is told.
class PageWriter : public PageSink {
  public:
    explicit PageWriter(const PageRanges& chosen, const Paper* sheet = nullptr)
        : chosen_(chosen), sheet_(sheet) {}
    void PageDone(const Page& page) override {
        ++number_;
        if (!chosen_.Contains(number_)) {
            return;
        }
        if (written_ == kMaxOutputPages) {
            throw TooManyPages();
        }
        if (sheet_ != nullptr) {
            const std::uint32_t line = FirstLineOffSheet(page, *sheet_);
            if (line != 0 && offSheet_++ == 0) {
                std::cerr << "drawmark-pages: warning: page " << number_ << ", line " << line
                          << ": characters fall off the " << sheet_->name << " sheet\n";
            }
        }
        Write(page, number_);
        ++written_;
    }
    std::size_t Written() const { return written_; }
    // The first page with characters off the sheet is told as it comes, the rest only
    // counted, so that a stream of noise cannot bury the other messages.
    void TellPagesOffSheet() const {
        if (offSheet_ > 1) {
            std::cerr << "drawmark-pages: warning: characters fall off the " << sheet_->name
                      << " sheet on " << offSheet_ - 1 << " more "
                      << (offSheet_ == 2 ? "page\n" : "pages\n");
        }
    }
    // Every page is in: the output takes its place.
    virtual void Finish() = 0;

  protected:
    virtual void Write(const Page& page, std::size_t number) = 0;

  private:
    const PageRanges& chosen_;
    const Paper* sheet_;
    std::size_t offSheet_ = 0;  // pages with characters off the sheet
    std::size_t number_ = 0;
    std::size_t written_ = 0;
};

class TextWriter : public PageWriter {
  public:
    TextWriter(const Options& options, std::optional<FileIdentity> input)
        : PageWriter(options.pages) {
        if (!options.output.empty() && options.output != "-") {
            file_.emplace(options.output, input);
        }
    }
    void Finish() override {
        if (file_) {
            file_->Commit();
        } else {
            FlushStandardOutput();
        }
    }

  private:
    void Write(const Page& page, std::size_t) override {
        std::string text(Written() > 0 ? 1 : 0, '\f');
        text += PageText(page);
        if (file_) {
            file_->Write(text.data(), text.size());
        } else {
            WriteStandardOutput(text);
        }
    }

    std::optional<OutputFile> file_;
};

class PdfPages : public PageWriter {
  public:
    PdfPages(const Options& options, std::optional<FileIdentity> input)
        : PageWriter(options.pages, &options.paper),
          paper_(options.paper),
          file_(options.output, input) {}
    void Finish() override {
        pdf_->Finish();
        file_.Commit();
    }

  private:
    void Write(const Page& page, std::size_t) override {
        if (!pdf_) {
            pdf_.emplace(paper_, fonts_, file_.Stream(), file_.Path());
        }
        pdf_->Add(page);
    }

    const Paper& paper_;
    const PageFonts fonts_;
    OutputFile file_;
    std::optional<PdfWriter> pdf_;  // after file_: it finishes writing before the file goes
};

// One file for each page, named after its page's number in the chosen pages (so --pages 22
// gives page 22). The set appears whole or not at all: every page is written under a
// temporary name first, and the renames run with the signals held back.
class PngPages : public PageWriter {
  public:
    // count and largest: how many pages will be written, and the highest number among them.
    PngPages(const Options& options, std::optional<FileIdentity> input, std::size_t count,
             std::size_t largest)
        : PageWriter(options.pages, &options.paper),
          options_(options),
          input_(input),
          count_(count),
          largest_(largest) {
        for (std::size_t number = 1; number <= largest; ++number) {
            if (options.pages.Contains(number)) {
                // A name that cannot be used fails before any work.
                OutputFile::Check(Name(number), input);
            }
        }
    }
    void Finish() override {
        const SignalsDeferred deferred;
        // The newest first: each is then the first in the list of temporary files.
        std::size_t renamed = 0;
        try {
            for (auto file = files_.rbegin(); file != files_.rend(); ++file, ++renamed) {
                (*file)->Rename();
            }
        } catch (...) {
            for (auto file = files_.rbegin(); renamed > 0; ++file, --renamed) {
                (*file)->RemoveRenamed();
            }
            throw;
        }
    }

  private:
    std::string Name(std::size_t number) const {
        return PngName(options_.output, number, count_, largest_);
    }
    void Write(const Page& page, std::size_t number) override {
        files_.push_back(std::make_unique<OutputFile>(Name(number), input_));
        OutputFile& file = *files_.back();
        WritePng(page, options_.paper, options_.dpi, fonts_, file.Stream(), file.Path());
        file.Close();
    }

    const Options& options_;
    std::optional<FileIdentity> input_;
    std::size_t count_;
    std::size_t largest_;
    const PageFonts fonts_;
    std::vector<std::unique_ptr<OutputFile>> files_;
};

// What a first pass over the stream tells: which run is the newest, how many pages the
// chosen set holds and which of them --pages takes (the PNG names number them).
struct Count {
    std::optional<std::size_t> onlyRun;
    std::size_t pages = 0;
    std::size_t chosen = 0;
    std::size_t largestChosen = 0;
};

Count CountPages(PrinterInput& input, const Options& options) {
    input.AllowRereading();
    PageModel counter;
    Interpret(input, counter);
    Count count;
    if (options.lastRun && counter.Runs() > 0) {
        count.onlyRun = counter.Runs() - 1;
    }
    count.pages = options.lastRun ? counter.PagesOfLastRun() : counter.Pages();
    for (std::size_t number = 1; number <= count.pages; ++number) {
        if (options.pages.Contains(number)) {
            ++count.chosen;
            count.largestChosen = number;
        }
    }
    return count;
}

std::unique_ptr<PageWriter> MakeWriter(const Options& options, const PrinterInput& input,
                                       const std::optional<Count>& count) {
    switch (options.format) {
        case Format::Text:
            return std::make_unique<TextWriter>(options, input.Identity());
        case Format::Pdf:
            return std::make_unique<PdfPages>(options, input.Identity());
        case Format::Png:
            break;
    }
    return std::make_unique<PngPages>(options, input.Identity(), count->chosen,
                                      count->largestChosen);
}

int ListRuns(PrinterInput& input) {
    RunList list;
    PageModel model(&list);
    Interpret(input, model);
    TellWarnings(model);
    FlushStandardOutput();
    return 0;
}

int WritePages(PrinterInput& input, const Options& options) {
    std::optional<Count> count;
    if (options.lastRun || options.format == Format::Png) {
        count = CountPages(input, options);
        if (count->chosen > kMaxOutputPages) {
            throw TooManyPages();  // known before any page is drawn
        }
    }
    const std::unique_ptr<PageWriter> writer = MakeWriter(options, input, count);
    PageModel model(writer.get(), count ? count->onlyRun : std::nullopt);
    Interpret(input, model);
    TellWarnings(model);
    writer->TellPagesOffSheet();
    if (writer->Written() == 0) {
        const std::size_t pages = count ? count->pages : model.Pages();
        throw std::runtime_error(pages == 0 ? "no pages in " + input.Name()
                                            : "no pages chosen by --pages");
    }
    writer->Finish();
    return 0;
}

int Run(const std::vector<std::string>& arguments) {
    const Options options = ParseCommandLine(arguments);
    if (options.help || options.version) {
        WriteStandardOutput(options.help
                                ? std::string(kUsage)
                                : std::string("drawmark-pages ") + DRAWMARK_VERSION + "\n");
        FlushStandardOutput();
        return 0;
    }
    PrinterInput input(options.input);
    // A data file would give a page of marks for every 66 of its lines: refused before any
    // output is made, with the command that prints its reports.
    if (drawmark::BeginsWithDrawingLine(input.Head(drawmark::kDrawingLineSize))) {
        throw std::runtime_error(DataFileGivenMessage(arguments, options));
    }
    return options.listRuns ? ListRuns(input) : WritePages(input, options);
}

}  // namespace

int main(int argc, char** argv) {
    RemoveTemporaryFilesOnSignals();
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "drawmark-pages: " << e.what() << " (see drawmark-pages --help)\n";
        return kBadUsage;
    } catch (const ClosedPipe&) {
        return 0;
    } catch (const std::bad_alloc&) {
        std::cerr << "drawmark-pages: out of memory\n";
        return kFailed;
    } catch (const std::exception& e) {
        std::cerr << "drawmark-pages: " << e.what() << '\n';
        return kFailed;
    }
}
