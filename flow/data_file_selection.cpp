#include "flow/data_file_selection.h"

#include "flow/error_handler.h"
#include "flow/screen_helpers.h"

namespace drawmark {

namespace {

void AskForName(Console& console, DialogueState& dialogue) {
    dialogue.DataFileName.clear();
    console.Colour(kBrightColour);
    console.Locate(6, 4);
    console.Text("Enter DEVICE:FILENAME TO BE USED:                 (eg. C:DRAWDATA)");
    console.Colour(kNormalColour);
    console.Locate(6, 38);
    dialogue.DataFileName = console.LineInput();
}

// Opens the file for reading and closes it again; nothing is read.
void FileProbe(FileSystem& files, const DialogueState& dialogue) {
    files.OpenForReading(dialogue.DataFileName)->Close();
}

// The printer appends to its path: were that the data file, the reports would go after its
// end-of-data byte and every later drawing after them, where no reader sees it.
Continuation PrinterFilePrompt(Console& console, DialogueState& dialogue) {
    // Laid out as the other error messages: R in column 36, A in column 45.
    return NameRefusedPrompt(console, dialogue, "File is the printer path -Press  R=Retry  A=Abort",
                             36, 45);
}

Continuation RefusePrinterFile(Console& console, FileSystem& files, const PrinterChannel& printer,
                               DialogueState& dialogue, Continuation next) {
    if (next != Continuation::SelectionDone || dialogue.AbortRequested ||
        !files.IsSameFile(dialogue.DataFileName, printer.HostPath())) {
        return next;
    }
    return PrinterFilePrompt(console, dialogue);
}

}  // namespace

Continuation SelectDataFile(Console& console, FileSystem& files, const PrinterChannel& printer,
                            DialogueState& dialogue) {
    DrawTitleBanner(console);
    DrawSeparatorBar(console);
    bool ask = true;
    for (;;) {
        if (ask) {
            AskForName(console, dialogue);
        }
        Continuation next = Continuation::SelectionDone;
        try {
            FileProbe(files, dialogue);
        } catch (const RunTimeError& error) {
            next = HandleError(console, dialogue, error, ErrorSource::FileProbe);
        }
        next = RefusePrinterFile(console, files, printer, dialogue, next);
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
