/*
 * Calls the program's routines one at a time, without going through the menu loop. The wrappers
 * pick the services and state parts out of one Program, so a test can run several in a row over
 * the same session, drawings and page.
 */
#include "fakes/routine_calls.h"

#include "drawings/drawing_count_selection.h"
#include "drawings/drawing_entry.h"
#include "flow/exit_program.h"
#include "flow/menu_action.h"
#include "reports/numbers_drawn_report.h"
#include "reports/page_header.h"

namespace drawmark::testing {

void RunEnterDrawing(Program& program) {
    EnterDrawing(program.console, program.files, program.state.session);
}

bool RunSelectDrawingCount(Program& program) {
    // countChoice lies inside state.drawings, which RunPrepareReport hands on whole.
    return SelectDrawingCount(program.console, program.files, program.state.session,
                              program.state.drawings.countChoice);
}

bool RunPrepareReport(Program& program, LoadMode mode) {
    ProgramState& state = program.state;
    return PrepareReport(program.console, program.printer, program.files, program.clock,
                         state.session, state.drawings, state.page, mode);
}

void RunNumbersDrawnReport(Program& program) {
    ProgramState& state = program.state;
    PrintNumbersDrawnReport(program.console, program.printer, program.files, program.clock,
                            state.session, state.drawings, state.page);
}

void RunPairedNumbersReport(Program& program) {
    // Dispatched by menu number, so the menu's own steps before the report run too; a direct call
    // would skip them.
    RunMenuAction(program, 3);
}

void RunCombinationsReport(Program& program) {
    RunMenuAction(program, 4);
}

void RunPageHeader(Program& program, PageHeading heading) {
    PrintPageHeader(program.printer, program.clock, program.state.page, heading);
}

void RunExitProgram(Program& program) {
    ExitProgram(program.console, program.printer, program.state.page);
}

}  // namespace drawmark::testing
