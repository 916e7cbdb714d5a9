#pragma once

namespace drawmark {

// The colours of every screen. Every screen routine leaves the normal colour set.
inline constexpr int kNormalColour = 7;           // text and prompts
inline constexpr int kBrightColour = 15;          // typed answers, answer keys, messages
inline constexpr int kHeadingColour = 9;          // the headings "MENU" and "DISCLAIMER"
inline constexpr int kBlinkingNoticeColour = 31;  // the reports' progress notices

// One-key prompts and messages go to the message line, from its column; some dialogues use
// the row below it as well.
inline constexpr int kMessageRow = 22;
inline constexpr int kSecondMessageRow = 23;
inline constexpr int kMessageColumn = 3;

}  // namespace drawmark
