#include "runtime/code_page_437.h"

#include <gtest/gtest.h>

namespace drawmark {
namespace {

TEST(CodePage437Test, AnchorsDecodeToTheirCharacters) {
    EXPECT_EQ(Cp437ToUtf8(178), "\u2593");  // the frame's block
    EXPECT_EQ(Cp437ToUtf8(176), "\u2591");
    EXPECT_EQ(Cp437ToUtf8(177), "\u2592");
    EXPECT_EQ(Cp437ToUtf8(65), "A");
    EXPECT_EQ(Cp437ToUtf8(32), " ");
    EXPECT_EQ(Cp437ToUtf8(0x80), "\u00c7");
    EXPECT_EQ(Cp437ToUtf8(0xE1), "\u00df");
    EXPECT_EQ(Cp437ToUtf8(0xFF), "\u00a0");
    // Control bytes and 127 are the PC's glyphs, never control codes on the terminal.
    EXPECT_EQ(Cp437ToUtf8(1), "\u263a");
    EXPECT_EQ(Cp437ToUtf8(0x1B), "\u2190");
    EXPECT_EQ(Cp437ToUtf8(127), "\u2302");
    EXPECT_EQ(Cp437ToUtf8(0), " ");
}

// Decodes one UTF-8 character of 1 to 3 bytes (all the table needs).
char32_t DecodeOne(std::string_view utf8) {
    const auto b = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(utf8[i]));
    };
    switch (utf8.size()) {
        case 1:
            return b(0);
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        default:
            return 0xFFFD;
    }
}

TEST(CodePage437Test, EveryPrintableByteRoundTrips) {
    for (int byte = 32; byte < 256; ++byte) {
        const std::string_view utf8 = Cp437ToUtf8(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(Cp437FromCodePoint(DecodeOne(utf8)), byte) << "byte " << byte;
    }
}

TEST(CodePage437Test, GlyphsOfControlBytesAndUnknownCodePoints) {
    EXPECT_EQ(Cp437FromCodePoint(U'\u263a'), 1);
    EXPECT_EQ(Cp437FromCodePoint(U'\u2302'), 127);
    EXPECT_EQ(Cp437FromCodePoint(U'\u20ac'), std::nullopt);  // the euro sign is not there
    EXPECT_EQ(Cp437FromCodePoint(U'\U0001F600'), std::nullopt);
}

}  // namespace
}  // namespace drawmark
