#include "flow/print_without_menu.h"

#include "drawings/drawing_count_selection.h"
#include "flow/exit_program.h"
#include "flow/menu_action.h"
#include "flow/program.h"
#include "runtime/platform.h"
#include "runtime/run_time_error.h"

namespace drawmark {

namespace {

// The screen of a run without a user. Every question is answered before the run starts, so
// a key is never waited for; were one, there is nobody to give it.
class UnseenTerminal : public TerminalDevice {
  public:
    void Show(const ScreenBuffer&) override {}
    std::string WaitKey() override { throw InputEnded(); }
};

struct PrinterClose {
    PrinterSink& printer;
    ~PrinterClose() { printer.Close(); }
};

}  // namespace

PrintResult PrintWithoutMenu(PrinterSink& printer, FileSystem& files, Clock& clock,
                             const PrintRequest& request) {
    PrinterClose close{printer};
    PrintResult result;
    if (files.IsSameFile(request.dataFileName, printer.HostPath())) {
        result.outcome = PrintOutcome::PrinterIsDataFile;
        return result;
    }
    UnseenTerminal terminal;
    Platform platform{terminal, printer, files, clock};
    Program program(platform);
    // As the start-up leaves the printer.
    program.printer.SetWidth(132);
    program.state.session.DataFileName = request.dataFileName;

    DrawingCountChoice& choice = program.state.drawings.countChoice;
    result.drawingsInFile =
        ChooseDrawingCount(files, program.state.session, choice, request.drawings);
    if (!choice.CountChosen) {
        result.outcome =
            result.drawingsInFile == 0 ? PrintOutcome::NoDrawings : PrintOutcome::TooFewDrawings;
        return result;
    }
    if (request.patternAndCounts) {
        RunMenuAction(program, 2);
    }
    if (request.pairs) {
        RunMenuAction(program, 3);
    }
    if (request.combinations) {
        RunMenuAction(program, 4);
    }
    ExitProgram(program.console, program.printer, program.state.page);
    return result;
}

}  // namespace drawmark
