#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace drawmark::testing {

// Printer bytes in a form a reader can check by eye: printable bytes as they are, control
// bytes by name (<CR>, <LF>, <FF>, <ESC>, <SO>, <SI>, <DC2>, <DC4>), any other byte and "<"
// itself as <XX> in hex, and a real newline after every <LF>.
std::string EscapePrinterBytes(std::string_view bytes);

// Compares printer bytes with tests/data/golden/NAME (kept in the escaped form). A missing
// golden writes NAME.candidate beside it, a mismatch writes NAME-ACTUAL; both fail.
::testing::AssertionResult MatchesGolden(std::string_view name, std::string_view bytes);

}  // namespace drawmark::testing
