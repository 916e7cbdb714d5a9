#include "game/game_format.h"

#include <gtest/gtest.h>

namespace drawmark {
namespace {

using Drum = ExtraDraw::Drum;

TEST(GameFormat, ReadsEveryKindOfDraw) {
    const struct {
        std::string_view text;
        GameFormat game;
    } kCases[] = {
        {"6/49+1", {6, 49, {{Drum::Same, 1, 1, 49}}}},
        {"5/69+1/26", {5, 69, {{Drum::Own, 1, 1, 26}}}},
        {"5/50+2/12", {5, 50, {{Drum::Own, 2, 1, 12}}}},
        {"7/47+3", {7, 47, {{Drum::Same, 3, 1, 47}}}},
        {"6/49+1/0-9", {6, 49, {{Drum::Own, 1, 0, 9}}}},
        {"6/90+1+1/90", {6, 90, {{Drum::Same, 1, 1, 90}, {Drum::Own, 1, 1, 90}}}},
        {"6/49", {6, 49, {}}},
        {"20/80", {20, 80, {}}},
        {"1/2+1", {1, 2, {{Drum::Same, 1, 1, 2}}}},
        {"5/99+1/0-99", {5, 99, {{Drum::Own, 1, 0, 99}}}},
    };
    for (const auto& c : kCases) {
        const GameFormat game = ParseGameFormat(c.text);
        EXPECT_EQ(game, c.game) << c.text;
        EXPECT_EQ(FormatText(game), c.text);
    }
    EXPECT_EQ(ParseGameFormat("6/49+1/0-9").SameDrumCount(), 0);
    EXPECT_EQ(ParseGameFormat("7/47+3").SameDrumCount(), 3);
    EXPECT_EQ(FormatText(ParseGameFormat("5/69+1/1-26")), "5/69+1/26");
}

TEST(GameFormat, NamesThePartThatIsWrong) {
    const struct {
        std::string_view text;
        std::string_view named;  // a piece of the message
    } kCases[] = {
        {"", "main draw K/N"},
        {"649", "'649'"},
        {"6-49", "'6-49'"},
        {"6/", "'6/'"},
        {" 6/49", "main draw"},
        {"6/49 ", "'6/49 '"},
        {"0/49", "0 main numbers"},
        {"21/80", "21 main numbers"},
        {"6/100", "from 1 to 100"},
        {"6/1", "from 1 to 1"},
        {"6/6", "6 different numbers of 6"},
        {"6/49+", "extra draw ''"},
        {"6/49+0", "extra draw '0'"},
        {"6/49++1", "extra draw ''"},
        {"6/49+x", "extra draw 'x'"},
        {"6/49+44", "holds only 43 more"},
        {"7/47+3+38", "holds only 37 more"},
        {"5/69+1/", "'1/'"},
        {"5/69+1/26x", "'1/26x'"},
        {"5/69+1/0-", "'1/0-'"},
        {"5/69+1/0-100", "within 0 to 99"},
        {"5/69+1/9-0", "lowest first"},
        {"5/50+3/2", "3 different numbers from a drum of 2"},
        {"5/50+1/0", "'1/0'"},
    };
    for (const auto& c : kCases) {
        try {
            ParseGameFormat(c.text);
            ADD_FAILURE() << "read: '" << c.text << "'";
        } catch (const GameFormatError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            EXPECT_NE(message.find("'" + std::string(c.text) + "'"), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace drawmark
