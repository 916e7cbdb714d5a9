#pragma once

namespace drawmark {

// Where the run goes on after the error handler has spoken with the user.
enum class Continuation {
    AskAgain,       // the data-file selection asks for a name again
    ProbeAgain,     // the data-file selection opens the same name again
    SelectionDone,  // the data-file selection ends normally
    AbortCheck,     // the main loop tests AbortRequested, and so ends in order
    EndAtOnce,      // clear the screen and end, no printer output
    Restart,        // the program starts over with a fresh state
};

}  // namespace drawmark
