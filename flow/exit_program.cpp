#include "flow/exit_program.h"

#include <string>

#include "runtime/printer_codes.h"
#include "screen/screen_layout.h"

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
    console.Colour(kNormalColour);
    console.Clear();
    console.Refresh();
}

}  // namespace drawmark
