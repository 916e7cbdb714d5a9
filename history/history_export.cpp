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

void AppendNumbers(std::string& row, const std::vector<int>& numbers, std::size_t first,
                   std::size_t last) {
    for (std::size_t i = first; i < last && i < numbers.size(); ++i) {
        if (i > first) {
            row += ' ';
        }
        row += std::to_string(numbers[i]);
    }
}

// One row of the export for the text of one data-file line; false when the line is not a
// drawing of six regular numbers and a bonus.
bool AppendRow(std::string& out, std::uint64_t position, std::string_view text) {
    std::vector<int> regular;
    std::vector<int> bonus;
    for (int k = 1; k <= kNumbers; ++k) {
        const char mark = MarkOf(text, k);
        if (mark == kRegularCell) {
            regular.push_back(k);
        } else if (mark == kBonusCell) {
            bonus.push_back(k);
        }
    }
    out += std::to_string(position);
    for (std::size_t field = 0; field < kRegularMarks; ++field) {
        out += ',';
        AppendNumbers(out, regular, field, field + 1 < kRegularMarks ? field + 1 : regular.size());
    }
    out += ',';
    AppendNumbers(out, bonus, 0, bonus.size());
    out += '\n';
    return regular.size() == kRegularMarks && bonus.size() == 1;
}

}  // namespace

ExportResult ExportDrawings(FileSystem& files, std::string_view dataFileName,
                            const std::function<void(std::string_view)>& write) {
    ExportResult result;
    std::string piece = "drawing,n1,n2,n3,n4,n5,n6,bonus\n";
    try {
        DrawingReader reader(files, dataFileName);
        // Blanks after the last drawing are no drawing: left out, not an error.
        while (!reader.AtDataEnd()) {
            const std::string text = reader.ReadItem();
            ++result.drawings;
            if (!AppendRow(piece, result.drawings, text)) {
                ++result.irregular;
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
