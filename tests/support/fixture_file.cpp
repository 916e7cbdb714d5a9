/*
 * Compares a text with a stored fixture byte for byte and leaves the new text on disk when the
 * test has to fail. The fixture itself is never written, so taking over a new text remains a step
 * done by hand.
 */
#include "support/fixture_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace drawmark::testing {

namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
    // Binary mode here and in the read below keeps line ends as they are, so a renamed candidate
    // matches exactly.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

::testing::AssertionResult MatchesFixtureFile(const std::filesystem::path& path,
                                              const std::string& actual, std::string_view what,
                                              std::string_view checkAgainst,
                                              const DescribeDifference& describe) {
    std::filesystem::path actualPath = path;
    actualPath += "-ACTUAL";
    std::filesystem::path candidatePath = path;
    candidatePath += ".candidate";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        WriteText(candidatePath, actual);
        return ::testing::AssertionFailure()
               << "no " << what << " " << path << "; wrote " << candidatePath
               << ": check it by hand against " << checkAgainst << " before renaming it";
    }
    std::ostringstream expected;
    expected << in.rdbuf();
    if (expected.str() != actual) {
        WriteText(actualPath, actual);
        return ::testing::AssertionFailure()
               << what << " differs from " << path << describe(expected.str(), actual) << "; wrote "
               << actualPath;
    }
    // Usually there is no such file to remove. The error code overload keeps a failed removal from
    // throwing and spoiling a match.
    std::error_code ignored;
    std::filesystem::remove(actualPath, ignored);
    return ::testing::AssertionSuccess();
}

}  // namespace drawmark::testing
