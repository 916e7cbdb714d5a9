#include "flow/data_file_selection.h"

#include "flow/error_handler.h"
#include "flow/screen_helpers.h"

namespace drawmark {

namespace {

void AskForName(Program& program) {
    Console& console = program.console;
    program.state.dialogue.DataFileName.clear();
    console.Colour(15);
    console.Locate(6, 4);
    console.Text("Enter DEVICE:FILENAME TO BE USED:                 (eg. C:DRAWDATA)");
    console.Colour(7);
    console.Locate(6, 38);
    program.state.dialogue.DataFileName = console.LineInput();
}

// Opens the file for reading and closes it again; nothing is read.
void FileProbe(Program& program) {
    program.files.OpenForReading(program.state.dialogue.DataFileName)->Close();
}

// The printer appends to its path: were that the data file, the reports would go after its
// end-of-data byte and every later drawing after them, where no reader sees it.
Continuation PrinterFilePrompt(Program& program) {
    Console& console = program.console;
    ClearMessageLine(program);
    console.Locate(22, 3);
    console.Colour(7);
    // Laid out as the other error messages: R in column 36, A in column 45.
    console.Text("File is the printer path -Press  R=Retry  A=Abort");
    console.Colour(15);
    console.Locate(22, 36);
    console.Text("R");
    console.Locate(22, 45);
    console.Text("A");
    console.Colour(7);
    for (;;) {
        WaitForKey(program);
        const std::string& key = program.state.dialogue.KeyAnswer;
        if (key == "R" || key == "r") {
            ClearMessageLine(program);
            return Continuation::AskAgain;
        }
        if (key == "A" || key == "a") {
            program.state.dialogue.AbortRequested = true;
            ClearMessageLine(program);
            return Continuation::SelectionDone;
        }
    }
}

Continuation RefusePrinterFile(Program& program, Continuation next) {
    if (next != Continuation::SelectionDone || program.state.dialogue.AbortRequested ||
        !program.files.IsSameFile(program.state.dialogue.DataFileName, program.printer.HostPath())) {
        return next;
    }
    return PrinterFilePrompt(program);
}

}  // namespace

Continuation SelectDataFile(Program& program) {
    DrawTitleBanner(program);
    DrawSeparatorBar(program);
    bool ask = true;
    for (;;) {
        if (ask) {
            AskForName(program);
        }
        Continuation next = Continuation::SelectionDone;
        try {
            FileProbe(program);
        } catch (const RunTimeError& error) {
            next = HandleError(program, error, ErrorSource::FileProbe);
        }
        next = RefusePrinterFile(program, next);
        if (next == Continuation::AskAgain) {
            ask = true;
        } else if (next == Continuation::ProbeAgain) {
            ask = false;
        } else {
            return next;
        }
    }
}

}  // namespace drawmark
