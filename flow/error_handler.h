#pragma once

#include <string>
#include <string_view>

#include "flow/continuation.h"
#include "runtime/console.h"
#include "runtime/run_time_error.h"

namespace drawmark {

enum class ErrorSource {
    FileProbe,  // the data-file selection's probe: 53, 71 and 76 have dialogues of their own
    Elsewhere,
};

// The one error handler: shows the user what went wrong, asks what to do, and tells where
// the run goes on. It never resumes the failed operation.
Continuation HandleError(Console& console, const RunTimeError& error, ErrorSource source);

// The prompt of the data-file selection for a name it cannot use: the message on the message
// line with R and A bright. Retry asks for a name again; Abort ends the selection and, with it,
// the run.
Continuation NameRefusedPrompt(Console& console, std::string_view message);

// The message of the general prompt for an error number, 49 characters.
std::string ErrorMessage(int errorNumber);

}  // namespace drawmark
