#pragma once

#include <string_view>

namespace drawmark::printer_codes {

// The Epson ESC/P control codes the program sends.
inline constexpr std::string_view kFormFeed = "\f";
inline constexpr std::string_view kLineFeed = "\n";
inline constexpr std::string_view kInitialise = "\x1b@";     // every mode back to its default
inline constexpr std::string_view kDoubleWidthOn = "\x0e";   // SO: for the rest of the line
inline constexpr std::string_view kDoubleWidthOff = "\x14";  // DC4
inline constexpr std::string_view kBoldOn = "\x1b\x45";      // ESC E: emphasised
inline constexpr std::string_view kBoldOff = "\x1b\x46";     // ESC F
inline constexpr std::string_view kCondensedOn = "\x0f";     // SI: 17.14 characters an inch
inline constexpr std::string_view kCondensedOff = "\x12";    // DC2

}  // namespace drawmark::printer_codes
