#include "flow/run_program.h"

#include <memory>

#include "flow/data_file_selection.h"
#include "flow/error_handler.h"
#include "flow/exit_program.h"
#include "flow/information_screens.h"
#include "flow/main_menu.h"
#include "flow/menu_action.h"
#include "flow/program.h"
#include "flow/run_stage.h"

namespace drawmark {

namespace {

enum class RunOutcome { Ended, Restart };

Continuation RunStage(Program& program, Stage stage) {
    switch (stage) {
        case Stage::StartUp:
            // Function-key display off: row 25 is never written. The start values are those
            // of a fresh ProgramState.
            program.printer.SetWidth(132);
            ShowIntroduction(program.console);
            ShowDisclaimer(program.console);
            return SelectDataFile(program.console, program.files, program.printer,
                                  program.state.session);
        case Stage::Menu:
            for (;;) {
                const int choice = ShowMainMenu(program.console);
                if (choice == 9) {
                    return Continuation::Proceed;
                }
                RunMenuAction(program, choice);
            }
        case Stage::Exit:
        case Stage::ExitAfterAbort:
            ExitProgram(program.console, program.printer, program.state.page);
            return Continuation::Proceed;
        case Stage::EndAtOnce:
            EndAtOnce(program.console);
            return Continuation::Proceed;
        default:
            return Continuation::Proceed;
    }
}

RunOutcome RunProgram(Program& program) {
    Stage stage = Stage::StartUp;
    while (stage != Stage::Restart && stage != Stage::Ended) {
        Continuation continuation = Continuation::Proceed;
        try {
            continuation = RunStage(program, stage);
        } catch (const RunTimeError& error) {
            continuation = HandleError(program.console, error, ErrorSource::Elsewhere);
        }
        stage = NextStage(stage, continuation);
    }
    return stage == Stage::Restart ? RunOutcome::Restart : RunOutcome::Ended;
}

}  // namespace

int RunDrawmark(Platform& platform) {
    for (;;) {
        // Every run, and every restart, starts from a fresh state.
        auto program = std::make_unique<Program>(platform);
        RunOutcome outcome = RunOutcome::Ended;
        try {
            outcome = RunProgram(*program);
        } catch (const InputEnded&) {
            try {
                program->printer.Flush();
            } catch (const RunTimeError&) {
                // The keyboard is gone; nobody is left to answer a printer prompt.
            }
        }
        platform.printer.Close();
        if (outcome == RunOutcome::Ended) {
            return 0;
        }
    }
}

}  // namespace drawmark
