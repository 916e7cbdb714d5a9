#pragma once

namespace drawmark {

// The printed page: lines on it, its number, and the report whose heading starts the next.
struct PageState {
    float LineCount = 0;
    float PageNumber = 0;
    bool NothingPrinted = true;
    char ReportLetter = ' ';
    bool PairRulerHalf = false;
};

}  // namespace drawmark
