#include "flow/run_program.h"

#include <memory>

#include "drawings/drawing_entry.h"
#include "flow/data_file_selection.h"
#include "flow/error_handler.h"
#include "flow/exit_program.h"
#include "flow/information_screens.h"
#include "flow/main_menu.h"
#include "flow/program.h"
#include "reports/combinations_report.h"
#include "reports/numbers_drawn_report.h"
#include "reports/paired_numbers_report.h"

namespace drawmark {

namespace {

enum class RunOutcome { Ended, Restart };

// Where RunProgram stands; the error handler's continuations move it.
enum class Stage { StartUp, MainLoop, Exit };

void RunMenuAction(Program& program, float choice) {
    Console& console = program.console;
    ProgramState& state = program.state;
    switch (static_cast<int>(choice)) {
        case 1:
            EnterDrawing(console, program.files, state.dialogue);
            break;
        case 2:
            PrintNumbersDrawnReport(console, program.printer, program.files, program.clock,
                                    state.dialogue, state.drawings, state.page);
            break;
        case 3:
            PrintPairedNumbersReport(console, program.printer, program.files, program.clock,
                                     state.dialogue, state.drawings, state.page, state.pairs);
            break;
        case 4:
            PrintCombinationsReport(console, program.printer, program.files, program.clock,
                                    state.dialogue, state.drawings, state.page, state.combinations);
            break;
        default:
            break;
    }
    // An open last line (report D leaves one) goes to the printer now.
    program.printer.Flush();
}

Stage StartUp(Program& program, RunOutcome& outcome) {
    // Function-key display off: row 25 is never written. The start values are those of a
    // fresh ProgramState.
    program.printer.SetWidth(132);
    DialogueState& dialogue = program.state.dialogue;
    ShowIntroduction(program.console, dialogue);
    ShowDisclaimer(program.console, dialogue);
    switch (SelectDataFile(program.console, program.files, program.printer, dialogue)) {
        case Continuation::Restart:
            outcome = RunOutcome::Restart;
            return Stage::Exit;
        case Continuation::EndAtOnce:
            EndAtOnce(program.console);
            outcome = RunOutcome::Ended;
            return Stage::Exit;
        default:
            return program.state.dialogue.AbortRequested ? Stage::Exit : Stage::MainLoop;
    }
}

RunOutcome RunProgram(Program& program) {
    Stage stage = Stage::StartUp;
    for (;;) {
        try {
            switch (stage) {
                case Stage::StartUp: {
                    RunOutcome outcome = RunOutcome::Ended;
                    const Stage next = StartUp(program, outcome);
                    if (next == Stage::Exit && !program.state.dialogue.AbortRequested) {
                        return outcome;  // restart, or ended at once, from the selection
                    }
                    stage = next;
                    break;
                }
                case Stage::MainLoop:
                    while (!program.state.dialogue.AbortRequested) {
                        const float choice = ShowMainMenu(program.console, program.state.dialogue);
                        if (choice == 9) {
                            break;
                        }
                        RunMenuAction(program, choice);
                    }
                    stage = Stage::Exit;
                    break;
                case Stage::Exit:
                    ExitProgram(program.console, program.printer, program.state.page);
                    return RunOutcome::Ended;
            }
        } catch (const RunTimeError& error) {
            switch (HandleError(program.console, program.state.dialogue, error,
                                ErrorSource::Elsewhere)) {
                case Continuation::Restart:
                    return RunOutcome::Restart;
                case Continuation::EndAtOnce:
                    EndAtOnce(program.console);
                    return RunOutcome::Ended;
                default:  // the abort check: AbortRequested is now set
                    stage = Stage::Exit;
                    break;
            }
        }
    }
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
