#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printout/escp_interpreter.h"

namespace drawmark::printout {

struct Page {
    std::size_t run = 0;             // counted from 0
    std::vector<PrintedChar> chars;  // in the order printed
};

// The sheets a printer stream gives, grouped into runs of the program. The program appends
// every run to the same file: a run ends with the form feed and ESC @ of its exit, and each
// run begins with an ESC @ of its own, so an ESC @ that does not follow a form feed begins
// a new run (also after a run that ended without its exit).
class PageModel : public PageEvents {
  public:
    // With lastRunOnly, the pages of earlier runs are let go as soon as a new run begins.
    explicit PageModel(bool lastRunOnly = false) : lastRunOnly_(lastRunOnly) {}

    void Character(const PrintedChar& c) override;
    void PageEnd() override;
    void Initialised(bool afterFormFeed) override;
    void Skipped(std::uint64_t offset, std::string_view name) override;

    // Pages in order; with lastRunOnly, those of the newest run.
    const std::vector<Page>& Pages() const { return pages_; }
    // The number of pages of every run, oldest first.
    const std::vector<std::size_t>& RunPages() const { return runPages_; }
    // One line for every kind of ESC sequence that was skipped, with its first offset.
    const std::vector<std::string>& Warnings() const { return warnings_; }

  private:
    void BeginRunIfNone();

    bool lastRunOnly_;
    std::vector<Page> pages_;
    Page current_;
    std::vector<std::size_t> runPages_;
    std::vector<std::string> warnings_;
};

}  // namespace drawmark::printout
