#include "drawings/drawing_line_shape.h"

#include <gtest/gtest.h>

#include <string>

namespace drawmark {
namespace {

// The line of the drawing 3 10 22 30 41 49, bonus 17.
std::string OwnLine() {
    std::string line;
    for (int k = 1; k <= 49; ++k) {
        const bool regular = k == 3 || k == 10 || k == 22 || k == 30 || k == 41 || k == 49;
        line += ' ';
        line += regular ? 'X' : k == 17 ? 'B' : '-';
    }
    return line + "\n\r\r\n";
}

TEST(DrawingLineShape, TellsTheProgramsOwnLineFromOtherFiles) {
    const std::string own = OwnLine();
    EXPECT_TRUE(BeginsWithDrawingLine(own));
    EXPECT_TRUE(BeginsWithDrawingLine(own + own + "\x1a"));
    EXPECT_FALSE(BeginsWithDrawingLine(own.substr(0, 101)));              // cut short
    EXPECT_FALSE(BeginsWithDrawingLine(own.substr(0, 98) + "\r\n\r\n"));  // other line end
    std::string lower = own;
    lower[5] = 'x';
    EXPECT_FALSE(BeginsWithDrawingLine(lower));
    std::string shifted = own;
    shifted[0] = '-';
    EXPECT_FALSE(BeginsWithDrawingLine(shifted));
    EXPECT_FALSE(BeginsWithDrawingLine("date,n1,n2,n3,n4,n5,n6,bonus\r\n" + own));
    EXPECT_FALSE(BeginsWithDrawingLine("\x1b@\x1bM" + own));  // a printer stream
}

}  // namespace
}  // namespace drawmark
