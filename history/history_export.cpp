#include "history/history_export.h"

#include <memory>
#include <string>
#include <vector>

#include "drawings/drawing_file.h"
#include "drawings/lottery_shape.h"
#include "history/history_import.h"

namespace drawmark {

namespace {

constexpr std::size_t kPieceSize = 64 * 1024;

// The row of the export for the text of one item, when it is a whole drawing: exactly six
// regular marks and one bonus mark, as import takes a drawing. Anything else (a seventh
// mark, an empty item from a stray line end) would write a row import refuses.
bool AppendRow(std::string& out, std::uint64_t item, std::string_view text) {
    std::vector<int> regular;
    int bonus = 0;
    int bonuses = 0;
    for (int k = 1; k <= kNumbers; ++k) {
        const char mark = MarkOf(text, k);
        if (mark == kRegularCell) {
            regular.push_back(k);
        } else if (mark == kBonusCell) {
            bonus = k;
            ++bonuses;
        }
    }
    if (regular.size() != kRegularMarks || bonuses != 1) {
        return false;
    }
    out += std::to_string(item);
    for (const int number : regular) {
        out += ',';
        out += std::to_string(number);
    }
    out += ',';
    out += std::to_string(bonus);
    out += '\n';
    return true;
}

}  // namespace

ExportResult ExportDrawings(FileSystem& files, std::string_view dataFileName,
                            const std::function<void(std::string_view)>& write) {
    ExportResult result;
    std::string piece = "drawing,n1,n2,n3,n4,n5,n6,bonus\n";
    try {
        DrawingReader reader(files, dataFileName);
        std::uint64_t item = 0;
        // Blanks after the last drawing are no drawing: left out, not an error.
        while (!reader.AtDataEnd()) {
            const std::string text = reader.ReadItem();
            ++item;
            if (AppendRow(piece, item, text)) {
                ++result.drawings;
            } else {
                ++result.leftOut;
                if (result.firstLeftOut.size() < kNamedLeftOut) {
                    result.firstLeftOut.push_back(item);
                }
            }
            if (piece.size() >= kPieceSize) {
                write(piece);
                piece.clear();
            }
        }
        reader.Close();
    } catch (const NamedFileError&) {
        throw;
    } catch (const RunTimeError& error) {
        throw NamedFileError(std::string(dataFileName), error);
    }
    write(piece);
    return result;
}

ExportResult ExportDrawingsToFile(FileSystem& files, std::string_view dataFileName,
                                  std::string_view outName) {
    std::unique_ptr<ReplacementFile> out;
    try {
        out = files.CreateReplacement(outName);
    } catch (const RunTimeError& error) {
        throw NamedFileError(std::string(outName), error);
    }
    // Errors of the writes are the output's; those of the reads the data file's.
    const ExportResult result = ExportDrawings(files, dataFileName, [&](std::string_view text) {
        try {
            out->Write(text);
        } catch (const RunTimeError& error) {
            throw NamedFileError(std::string(outName), error);
        }
    });
    try {
        out->Commit();
    } catch (const RunTimeError& error) {
        throw NamedFileError(std::string(outName), error);
    }
    return result;
}

}  // namespace drawmark
