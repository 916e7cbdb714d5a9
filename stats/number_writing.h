#pragma once

#include <cstdint>
#include <string>

namespace drawmark {

// The shortest text that reads back as the same double (as std::to_chars gives it); "null"
// for what is no number, as JSON has no word for it.
std::string RoundTripText(double value);
// A figure as the files for programs (CSV, JSON) write it: a count as it is, a double as
// RoundTripText gives it.
std::string DataText(double value);
std::string DataText(std::uint64_t value);
std::string DataText(int value);

// The value with that many decimals, for people to read.
std::string DecimalText(double value, int decimals);
// The same with a sign always in front, for z-scores.
std::string SignedText(double value, int decimals);
// A chance in a few significant digits: 0.59, 0.031, 2.4e-05.
std::string ChanceText(double p);
// A p-value as "p = 0.031", or "p < 1e-300" for one too small to tell.
std::string PValueText(double p);
// A chance as a percentage in a few significant digits: 20%, 0.084%.
std::string PercentText(double p);

}  // namespace drawmark
