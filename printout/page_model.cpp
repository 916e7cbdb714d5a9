#include "printout/page_model.h"

namespace drawmark::printout {

void PageModel::BeginRunIfNone() {
    if (runs_ == 0) {
        runs_ = 1;
        current_.run = 0;
    }
}

void PageModel::Character(const PrintedChar& c) {
    BeginRunIfNone();
    currentInked_ = true;
    if (!Keeping()) {
        return;
    }
    if (c.line >= kMaxLines || current_.chars.size() >= kMaxChars) {
        if (!toldOverfull_) {
            toldOverfull_ = true;
            warnings_.push_back("page " + std::to_string(pages_ + 1) +
                                " holds more than a sheet can; the rest of it is dropped");
        }
        return;
    }
    current_.chars.push_back(c);
}

void PageModel::PageEnd() {
    BeginRunIfNone();
    ++pages_;
    ++pagesInRun_;
    if (Keeping()) {
        sink_->PageDone(current_);
    }
    current_.chars.clear();
    currentInked_ = false;
}

void PageModel::Initialised(bool afterFormFeed) {
    if (afterFormFeed || runs_ == 0) {
        BeginRunIfNone();
        return;
    }
    if (pagesInRun_ == 0 && !currentInked_) {
        return;  // nothing of this run is on paper yet
    }
    if (currentInked_) {
        PageEnd();  // a run cut short: its last sheet ends here
    }
    if (sink_ != nullptr) {
        sink_->RunDone(runs_ - 1, pagesInRun_);
    }
    ++runs_;
    pagesInRun_ = 0;
    current_.run = runs_ - 1;
}

void PageModel::Finish() {
    if (runs_ > 0 && sink_ != nullptr) {
        sink_->RunDone(runs_ - 1, pagesInRun_);
    }
}

// Each kind of sequence is told once, at its first offset: a stream full of one command
// the program never sends must not drown the warnings.
void PageModel::Skipped(std::uint64_t offset, std::string_view name) {
    if (!told_.emplace(name).second) {
        return;
    }
    warnings_.push_back(std::string(name) + " at byte offset " + std::to_string(offset) +
                        " is not understood; skipped");
}

}  // namespace drawmark::printout
