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
// A chance below this is shown only as "< 1e-300": it lies near the end of what a double
// holds, where a computed chance loses its digits and then becomes 0.
inline constexpr double kSmallestShownChance = 1e-300;
// A chance in a few significant digits: 0.59, 0.031, 2.4e-05, or "< 1e-300".
std::string ChanceText(double p);
// A chance as the CSV tables write it: as DataText, or "< 1e-300" for one too small to tell.
std::string ChanceData(double p);
// A p-value as "p = 0.031", or "p < 1e-300" for one too small to tell.
std::string PValueText(double p);
// For people, on the page: a count with a comma between each three digits ("1,000,000").
std::string GroupedText(std::uint64_t count);
// A value with that many decimals and its whole part grouped ("167,802.0"); a minus sign
// (U+2212) in front of a value below zero, a plus sign too where withPlus says so.
std::string GroupedDecimal(double value, int decimals, bool withPlus = false);
// An expectation for people: grouped and whole from 1,000, one decimal from 1, else at most
// two significant digits ("167,802", "175.4", "6.0", "0.68", "0.0012", "0.6"); "0" for none.
std::string AmountText(double value);
// A range of whole values for people: "3", or "1,234\u20131,300" with an en dash.
std::string RangeText(int from, int to);
// A p-value for people: two significant digits, "< 0.001" below that.
std::string PeopleChanceText(double p);

// A chance as a percentage in a few significant digits: 20%, 0.084%.
std::string PercentText(double p);

}  // namespace drawmark
