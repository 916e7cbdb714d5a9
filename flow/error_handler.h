#pragma once

#include <string>

#include "flow/continuation.h"
#include "flow/dialogue_state.h"
#include "runtime/console.h"
#include "runtime/run_time_error.h"

namespace drawmark {

enum class ErrorSource {
    FileProbe,  // the data-file selection's probe: 53, 71 and 76 have dialogues of their own
    Elsewhere,
};

// The one error handler: shows the user what went wrong, asks what to do, and tells where
// the run goes on. It never resumes the failed operation.
Continuation HandleError(Console& console, DialogueState& dialogue, const RunTimeError& error,
                         ErrorSource source);

// The message of the general prompt for an error number, 49 characters.
std::string ErrorMessage(int errorNumber);

}  // namespace drawmark
