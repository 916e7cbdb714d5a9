#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drawings/drawing_count.h"
#include "drawings/lottery_shape.h"
#include "runtime/file_system.h"

namespace drawmark {

// The PatternCell of one number: 'X' regular, 'B' bonus, '-' not drawn.
inline constexpr char kRegularCell = 'X';
inline constexpr char kBonusCell = 'B';
inline constexpr char kEmptyCell = '-';

// The 49 cells of one drawing; entry k-1 belongs to number k.
using PatternCells = std::array<char, kNumbers>;

// Adds one 102-byte DrawingLine and the closing 0x1A to the end of the file, creating it
// when missing. A drawing is either wholly in the file or not at all, whatever fails or ends
// the program meanwhile, and a new file appears only with its line.
//
// What is appended reads back as appended: the lines go where the reader's data ends (its
// first 0x1A, or the file's end), after the line end a last line lacks. A file that holds a
// CSV's bytes is refused with 13, one whose end no new line can follow safely with 54; both
// before a byte is written.
void AppendDrawingLine(FileSystem& files, std::string_view fileName, const PatternCells& cells);

// Adds the lines of all the drawings, in order, and one closing 0x1A: all of them are in the
// file or none is. Nothing is opened for no drawings.
//
// With sizeSeen, the file must still be that long once it is locked (0 for a file that was
// not there): the drawings were chosen from what the file held then. When it is not, nothing
// is written and the answer is false.
bool AppendDrawingLines(FileSystem& files, std::string_view fileName,
                        std::span<const PatternCells> drawings,
                        std::optional<std::uint64_t> sizeSeen = std::nullopt);

// Reads a DrawingFile item by item from its first byte, streaming; never reads past the
// first 0x1A.
class DrawingReader {
  public:
    DrawingReader(FileSystem& files, std::string_view fileName);
    // A reader on a file already open, from where it stands: its first byte, or the start of
    // an item that a count found (drawing_count.h).
    explicit DrawingReader(std::unique_ptr<InputFile> file);
    ~DrawingReader();
    DrawingReader(const DrawingReader&) = delete;
    DrawingReader& operator=(const DrawingReader&) = delete;

    bool AtEnd();
    // AtEnd, or only blanks are left before the end: those are passed over. For readers that
    // leave a blank item at the end out rather than fail on it (62).
    bool AtDataEnd();
    std::string ReadItem();

    // How the item ReadItem read last ended.
    struct ItemEnding {
        bool quoted = false;
        bool open = false;        // the end of data came before its closing quote or line end
        bool spansLines = false;  // it took bytes after a line end (LF or LF CR) it dropped
    };
    ItemEnding LastItemEnding() const;
    void Close();

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// The number of drawings in a file: one for every item up to the end of its data. Counted
// without building the items (drawing_count.cpp).
std::uint64_t CountDrawings(FileSystem& files, std::string_view fileName, CountRules rules = {});

// The mark of number k (1 to 49) in the text of a DrawingLine: the character at position
// 2k-1, or '\0' when the text is shorter.
char MarkOf(std::string_view text, int number);
// True when the mark of number k is 'X' or 'B'.
bool IsDrawn(std::string_view text, int number);

}  // namespace drawmark
