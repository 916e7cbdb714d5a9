#pragma once

namespace drawmark {

// The printed page: lines on it, its number, and whether the run has printed one yet.
struct PageState {
    float LineCount = 0;
    float PageNumber = 0;
    bool NothingPrinted = true;
};

}  // namespace drawmark
