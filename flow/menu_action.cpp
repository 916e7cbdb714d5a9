#include "flow/menu_action.h"

#include "drawings/drawing_entry.h"
#include "reports/combinations_report.h"
#include "reports/numbers_drawn_report.h"
#include "reports/paired_numbers_report.h"
#include "reports/report_preparation.h"

namespace drawmark {

void RunMenuAction(Program& program, int choice) {
    Console& console = program.console;
    ProgramState& state = program.state;
    const auto loaded = [&] {
        return EnsureDrawingsLoaded(console, program.files, state.session, state.drawings,
                                    state.page);
    };
    switch (choice) {
        case 1:
            EnterDrawing(console, program.files, state.session);
            break;
        case 2:
            PrintNumbersDrawnReport(console, program.printer, program.files, program.clock,
                                    state.session, state.drawings, state.page);
            break;
        case 3:
            if (loaded()) {
                PrintPairedNumbersReport(console, program.printer, program.clock, state.drawings,
                                         state.page);
            }
            break;
        case 4:
            if (loaded()) {
                PrintCombinationsReport(console, program.printer, program.clock, state.drawings,
                                        state.page);
            }
            break;
        default:
            break;
    }
    // An open last line (report D leaves one) goes to the printer now.
    program.printer.Flush();
}

}  // namespace drawmark
