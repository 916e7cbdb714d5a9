#include "fakes/routine_calls.h"

#include "drawings/drawing_count_selection.h"
#include "drawings/drawing_entry.h"
#include "flow/exit_program.h"
#include "reports/combinations_report.h"
#include "reports/numbers_drawn_report.h"
#include "reports/page_header.h"
#include "reports/paired_numbers_report.h"

namespace drawmark::testing {

void RunEnterDrawing(Program& program) {
    EnterDrawing(program.console, program.files, program.state.dialogue);
}

bool RunSelectDrawingCount(Program& program) {
    return SelectDrawingCount(program.console, program.files, program.state.dialogue,
                              program.state.drawings.countChoice);
}

bool RunPrepareReport(Program& program, LoadMode mode) {
    ProgramState& state = program.state;
    return PrepareReport(program.console, program.printer, program.files, program.clock,
                         state.dialogue, state.drawings, state.page, mode);
}

void RunNumbersDrawnReport(Program& program) {
    ProgramState& state = program.state;
    PrintNumbersDrawnReport(program.console, program.printer, program.files, program.clock,
                            state.dialogue, state.drawings, state.page);
}

void RunPairedNumbersReport(Program& program) {
    ProgramState& state = program.state;
    PrintPairedNumbersReport(program.console, program.printer, program.files, program.clock,
                             state.dialogue, state.drawings, state.page, state.pairs);
}

void RunCombinationsReport(Program& program) {
    ProgramState& state = program.state;
    PrintCombinationsReport(program.console, program.printer, program.files, program.clock,
                            state.dialogue, state.drawings, state.page, state.combinations);
}

void RunPageHeader(Program& program) {
    PrintPageHeader(program.printer, program.clock, program.state.page);
}

void RunExitProgram(Program& program) {
    ExitProgram(program.console, program.printer, program.state.page);
}

}  // namespace drawmark::testing
