#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "printout/paper.h"

namespace drawmark::printout {

enum class Format { Text, Pdf, Png };

// The most pages one output holds: a larger one is almost surely a typo in --pages or the
// wrong file, and would fill a disk.
constexpr std::size_t kMaxOutputPages = 100000;

// Pages counted from 1; an empty list means every page.
struct PageRanges {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;  // first and last, inclusive
    bool Contains(std::size_t page) const;
};

struct Options {
    std::string input = "LPT1.PRN";  // "-" is standard input
    // Which arguments named the input ("--" before it included): from inputAt, inputArguments
    // of them; none when the default is read.
    std::size_t inputAt = 0;
    std::size_t inputArguments = 0;
    std::string output;  // empty: standard output (text only)
    Format format = Format::Text;
    Paper paper = *PaperNamed("form");
    int dpi = 150;
    PageRanges pages;
    bool lastRun = false;
    bool listRuns = false;
    bool help = false;
    bool version = false;
};

// A command line that cannot be used; the message is one line.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

Options ParseCommandLine(const std::vector<std::string>& arguments);

// "1-3,7,10-": throws UsageError for anything else, and for a list whose bounded ranges
// choose more than kMaxOutputPages pages.
PageRanges ParsePageRanges(const std::string& text);

// The name of page number (from 1) of count pages, largest the highest number among them:
// "%d" or "%0Nd" in the name stands for the number; a name without it gets "-N" before its
// extension when there are more pages, N as wide as largest so that the names sort.
std::string PngName(const std::string& pattern, std::size_t number, std::size_t count,
                    std::size_t largest);

extern const char* const kUsage;

}  // namespace drawmark::printout
