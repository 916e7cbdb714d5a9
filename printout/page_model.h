#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "printout/escp_interpreter.h"

namespace drawmark::printout {

struct Page {
    std::size_t run = 0;             // counted from 0
    std::vector<PrintedChar> chars;  // in the order printed
};

// Where finished pages and runs go, one at a time, so that no more than one page is held.
class PageSink {
  public:
    virtual ~PageSink() = default;
    virtual void PageDone(const Page& page) = 0;
    // A run has ended (at the next run's start or at the end of the input).
    virtual void RunDone(std::size_t /*run*/, std::size_t /*pages*/) {}
    // False when only the runs are of interest: no page is then kept.
    virtual bool TakesPages() const { return true; }
};

// Keeps every page: for streams known to be small.
class PageCollector : public PageSink {
  public:
    void PageDone(const Page& page) override { pages.push_back(page); }
    void RunDone(std::size_t, std::size_t count) override { runPages.push_back(count); }
    std::vector<Page> pages;
    std::vector<std::size_t> runPages;
};

// The sheets a printer stream gives, grouped into runs of the program. The program appends
// every run to the same file: a run ends with the form feed and ESC @ of its exit, and each
// run begins with an ESC @ of its own, so an ESC @ that does not follow a form feed begins
// a new run (also after a run that ended without its exit).
//
// A page holds at most what the longest form holds at the finest line spacing, each cell
// filled once over; what goes beyond is dropped with a warning, so that a stream
// that never ends its page (line spacing 0, endless backspaces) cannot take all memory.
class PageModel : public PageEvents {
  public:
    static constexpr std::uint32_t kMaxLines = 22 * 216;  // 22 inches (ESC C 0 22) at 1/216
    static constexpr std::size_t kMaxChars = std::size_t{kMaxLines} * 160;

    // Without a sink only runs and pages are counted; with onlyRun only that run's pages
    // are kept and passed on.
    explicit PageModel(PageSink* sink = nullptr, std::optional<std::size_t> onlyRun = {})
        : sink_(sink), onlyRun_(onlyRun) {}

    void Character(const PrintedChar& c) override;
    void PageEnd() override;
    void Initialised(bool afterFormFeed) override;
    void Skipped(std::uint64_t offset, std::string_view name) override;
    // The input has ended, after the interpreter's Finish: the last run is done.
    void Finish();

    std::size_t Runs() const { return runs_; }
    std::size_t Pages() const { return pages_; }
    std::size_t PagesOfLastRun() const { return pagesInRun_; }
    // One line for every kind of ESC sequence that was skipped, with its first offset, and
    // one for the first page that held too much.
    const std::vector<std::string>& Warnings() const { return warnings_; }

  private:
    void BeginRunIfNone();
    bool Keeping() const {
        return sink_ != nullptr && sink_->TakesPages() && (!onlyRun_ || *onlyRun_ == runs_ - 1);
    }

    PageSink* sink_;
    std::optional<std::size_t> onlyRun_;
    Page current_;
    bool currentInked_ = false;  // something was printed on the current sheet
    std::size_t runs_ = 0;
    std::size_t pages_ = 0;  // in the whole stream
    std::size_t pagesInRun_ = 0;
    bool toldOverfull_ = false;
    std::set<std::string, std::less<>> told_;  // the sequences skipped so far
    std::vector<std::string> warnings_;
};

}  // namespace drawmark::printout
