#include "flow/run_stage.h"

namespace drawmark {

Stage NextStage(Stage stage, Continuation continuation) {
    if (stage == Stage::Restart || stage == Stage::Ended) {
        return stage;
    }
    if (continuation == Continuation::Restart) {
        return Stage::Restart;
    }
    // Only the data-file selection acts on AskAgain and ProbeAgain; anywhere else they leave
    // nothing to go on with, as an Abort.
    const bool proceed = continuation == Continuation::Proceed;
    switch (stage) {
        case Stage::StartUp:
            return proceed ? Stage::Menu : Stage::ExitAfterAbort;
        case Stage::Menu:
            return proceed ? Stage::Exit : Stage::ExitAfterAbort;
        case Stage::Exit:
            return proceed ? Stage::Ended : Stage::ExitAfterAbort;
        case Stage::ExitAfterAbort:
            return proceed ? Stage::Ended : Stage::EndAtOnce;
        default:  // EndAtOnce: clearing the screen is the last thing the run does
            return Stage::Ended;
    }
}

}  // namespace drawmark
