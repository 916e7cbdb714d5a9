#include "flow/exit_program.h"

namespace drawmark {

void ExitProgram(Program& program) {
    if (!program.state.NothingPrinted) {
        // Form feed, then ESC @: eject the last page and put the printer back to its defaults.
        program.printer.Text("\x0c\x1b@");
        program.printer.Flush();
    }
    EndAtOnce(program);
}

void EndAtOnce(Program& program) {
    program.console.Colour(7);
    program.console.Clear();
    program.console.Refresh();
}

}  // namespace drawmark
