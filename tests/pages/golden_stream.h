#pragma once

#include <string>
#include <string_view>

namespace drawmark::testing {

// The printer bytes of tests/data/golden/NAME, turned back from the readable form that
// MatchesGolden keeps them in (tests/support/golden.h).
std::string GoldenStream(std::string_view name);

// The readable form back to bytes: "<NAME>" and "<XX>" to their byte, and the newline that
// follows every "<LF>" dropped.
std::string UnescapePrinterBytes(std::string_view text);

}  // namespace drawmark::testing
