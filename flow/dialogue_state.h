#pragma once

#include <array>
#include <string>

#include "drawings/lottery_shape.h"

namespace drawmark {

// What the dialogues with the user leave behind: the last key, the data file named, whether
// the user gave up, the menu's choice and the numbers being entered.
struct DialogueState {
    std::string KeyAnswer = " ";
    std::string DataFileName = " ";
    bool AbortRequested = false;
    float MenuChoice = 0;
    std::array<float, kMarks> EntryNumbers{};
};

}  // namespace drawmark
