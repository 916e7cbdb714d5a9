#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drawmark {

// All numbers of the program are single-precision values.

// Rounds to a whole number, halves away from zero: 2.5 gives 3, -2.5 gives -3, 0.5 gives 1.
int RoundToWhole(float value);

// Number to text: a sign character (a blank when not negative, "-" otherwise) and the
// digits, no trailing blank; at most 7 significant digits, trailing zeros of a fraction
// dropped, no leading zero before the point. 5 gives " 5", 3.5 gives " 3.5", 0.5 gives " .5",
// -2 gives "-2".
std::string NumberToText(float value);

// A formatted number: "#" digit positions, "." the point, a final "-" a trailing sign
// position. Rounded halves away from zero on the exact single-precision value. A value that
// needs more digit positions than the format has is written in full behind a "%".
// FormatNumber("##", 7) gives " 7"; FormatNumber("##.##-", -2.5f) gives " 2.50-".
std::string FormatNumber(std::string_view format, float value);

// Text to number: the leading number in the text, 0 when there is none.
float TextToNumber(std::string_view text);

// The rule of the number input: the line must hold one number, blanks around it allowed;
// an empty line gives 0. Anything else gives nothing ("?Redo from start").
std::optional<float> ParseNumberLine(std::string_view line);

}  // namespace drawmark
