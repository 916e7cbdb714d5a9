#pragma once

namespace drawmark {

// How a step of the run ended, and so where the run goes on: the one channel for an abort.
enum class Continuation {
    AskAgain,    // the data-file selection asks for a name again
    ProbeAgain,  // the data-file selection opens the same name again
    Proceed,     // the step ended normally
    Abort,       // the user gave up: the run ends in order
    Restart,     // the program starts over with a fresh state
};

}  // namespace drawmark
