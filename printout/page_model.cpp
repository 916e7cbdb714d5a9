#include "printout/page_model.h"

#include <utility>

namespace drawmark::printout {

void PageModel::BeginRunIfNone() {
    if (runPages_.empty()) {
        runPages_.push_back(0);
        current_.run = 0;
    }
}

void PageModel::Character(const PrintedChar& c) {
    BeginRunIfNone();
    current_.chars.push_back(c);
}

void PageModel::PageEnd() {
    BeginRunIfNone();
    const std::size_t run = current_.run;
    pages_.push_back(std::move(current_));
    current_ = Page{};
    current_.run = run;
    ++runPages_.back();
}

void PageModel::Initialised(bool afterFormFeed) {
    if (afterFormFeed || runPages_.empty()) {
        BeginRunIfNone();
        return;
    }
    if (runPages_.back() == 0 && current_.chars.empty()) {
        return;  // nothing of this run is on paper yet
    }
    if (!current_.chars.empty()) {
        PageEnd();  // a run cut short: its last sheet ends here
    }
    if (lastRunOnly_) {
        pages_.clear();
    }
    runPages_.push_back(0);
    current_.run = runPages_.size() - 1;
}

void PageModel::Skipped(std::uint64_t offset, std::string_view name) {
    warnings_.push_back(std::string(name) + " at byte offset " + std::to_string(offset) +
                        " is not understood; skipped");
}

}  // namespace drawmark::printout
