#include "flow/data_file_selection.h"

#include "flow/error_handler.h"
#include "screen/screen_helpers.h"

namespace drawmark {

namespace {

void AskForName(Console& console, Session& session) {
    session.DataFileName.clear();
    console.Colour(kBrightColour);
    console.Locate(6, 4);
    console.Text("Enter DEVICE:FILENAME TO BE USED:                 (eg. C:DRAWDATA)");
    console.Colour(kNormalColour);
    console.Locate(6, 38);
    session.DataFileName = console.LineInput();
}

// Opens the file for reading and closes it again; nothing is read.
void FileProbe(FileSystem& files, const Session& session) {
    files.OpenForReading(session.DataFileName)->Close();
}

// The printer appends to its path: were that the data file, the reports would go after its
// end-of-data byte and every later drawing after them, where no reader sees it.
Continuation PrinterFilePrompt(Console& console) {
    // Laid out as the other error messages, R and A in the same columns.
    return NameRefusedPrompt(console, "File is the printer path -Press  R=Retry  A=Abort");
}

Continuation RefusePrinterFile(Console& console, FileSystem& files, const PrinterChannel& printer,
                               const Session& session, Continuation next) {
    if (next != Continuation::Proceed ||
        !files.IsSameFile(session.DataFileName, printer.HostPath())) {
        return next;
    }
    return PrinterFilePrompt(console);
}

}  // namespace

Continuation SelectDataFile(Console& console, FileSystem& files, const PrinterChannel& printer,
                            Session& session) {
    DrawTitleBanner(console);
    DrawSeparatorBar(console);
    bool ask = true;
    for (;;) {
        if (ask) {
            AskForName(console, session);
        }
        Continuation next = Continuation::Proceed;
        try {
            FileProbe(files, session);
        } catch (const RunTimeError& error) {
            next = HandleError(console, error, ErrorSource::FileProbe);
        }
        next = RefusePrinterFile(console, files, printer, session, next);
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
