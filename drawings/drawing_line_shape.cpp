#include "drawings/drawing_line_shape.h"

namespace drawmark {

bool BeginsWithDrawingLine(std::string_view bytes) {
    if (bytes.size() < kDrawingLineSize || bytes.substr(98, 4) != "\n\r\r\n") {
        return false;
    }
    for (std::size_t at = 0; at < 98; at += 2) {
        const char mark = bytes[at + 1];
        if (bytes[at] != ' ' || (mark != 'X' && mark != 'B' && mark != '-')) {
            return false;
        }
    }
    return true;
}

}  // namespace drawmark
