#include "flow/exit_program.h"

#include <string>

#include "runtime/printer_codes.h"

namespace drawmark {

void ExitProgram(Console& console, PrinterChannel& printer, const PageState& page) {
    if (!page.NothingPrinted) {
        // Eject the last page and put the printer back to its defaults.
        printer.Text(std::string(printer_codes::kFormFeed) +
                     std::string(printer_codes::kInitialise));
        printer.Flush();
    }
    EndAtOnce(console);
}

void EndAtOnce(Console& console) {
    console.Colour(7);
    console.Clear();
    console.Refresh();
}

}  // namespace drawmark
