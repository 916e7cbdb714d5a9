#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace drawmark::testing {

// Tells where an expected and an actual fixture text differ, for the failure message.
using DescribeDifference =
    std::function<std::string(const std::string& expected, const std::string& actual)>;

// Compares actual with the fixture file at path. With no fixture, writes path.candidate and
// fails, asking for it to be checked by hand against checkAgainst before it is renamed;
// when they differ, writes path-ACTUAL beside it and fails with what describe says; when
// they match, removes an -ACTUAL left by an earlier run.
::testing::AssertionResult MatchesFixtureFile(const std::filesystem::path& path,
                                              const std::string& actual, std::string_view what,
                                              std::string_view checkAgainst,
                                              const DescribeDifference& describe);

}  // namespace drawmark::testing
