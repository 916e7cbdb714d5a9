#include "flow/data_file_selection.h"

#include "flow/error_handler.h"
#include "flow/screen_helpers.h"

namespace drawmark {

namespace {

void AskForName(Program& program) {
    Console& console = program.console;
    program.state.DataFileName.clear();
    console.Colour(15);
    console.Locate(6, 4);
    console.Text("Enter DEVICE:FILENAME TO BE USED:                 (eg. C:DRAWDATA)");
    console.Colour(7);
    console.Locate(6, 38);
    program.state.DataFileName = console.LineInput();
}

// Opens the file for reading and closes it again; nothing is read.
void FileProbe(Program& program) {
    program.files.OpenForReading(program.state.DataFileName)->Close();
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
        try {
            FileProbe(program);
            return Continuation::SelectionDone;
        } catch (const RunTimeError& error) {
            const Continuation next = HandleError(program, error, ErrorSource::FileProbe);
            switch (next) {
                case Continuation::AskAgain:
                    ask = true;
                    break;
                case Continuation::ProbeAgain:
                    ask = false;
                    break;
                default:
                    return next;
            }
        }
    }
}

}  // namespace drawmark
