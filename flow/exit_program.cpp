#include "flow/exit_program.h"

#include <string>

#include "runtime/printer_codes.h"

namespace drawmark {

void ExitProgram(Program& program) {
    if (!program.state.page.NothingPrinted) {
        // Eject the last page and put the printer back to its defaults.
        program.printer.Text(std::string(printer_codes::kFormFeed) +
                             std::string(printer_codes::kInitialise));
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
