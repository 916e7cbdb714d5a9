#pragma once

#include "flow/continuation.h"

namespace drawmark {

// Where a run stands between its steps.
enum class Stage {
    StartUp,         // the two information screens and the data-file selection
    Menu,            // the menu and its actions, until 9
    Exit,            // the orderly end: the last page ejected, the screen cleared
    ExitAfterAbort,  // the same end, reached by an Abort: a second Abort gives up on it
    EndAtOnce,       // the screen cleared, nothing more printed
    Restart,         // over: the program starts again with a fresh state
    Ended,           // over
};

// The stage after a step of the given stage ended with the given continuation.
Stage NextStage(Stage stage, Continuation continuation);

}  // namespace drawmark
