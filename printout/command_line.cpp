#include "printout/command_line.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <string>

#include "runtime/shown_name.h"

namespace drawmark::printout {

const char* const kUsage =
    "Usage: drawmark-pages [OPTION]... [FILE]\n"
    "Render the printer stream in FILE (LPT1.PRN by default, - for standard input) as\n"
    "pages: a PDF, PNG images or plain text.\n"
    "\n"
    "  -o, --output NAME   write to NAME; .pdf, .png or .txt sets the format. A PNG\n"
    "                      name takes %d or %03d for the page number (page-%03d.png);\n"
    "                      without one, -o z.png names several pages z-01.png, ...\n"
    "      --format FORM   pdf, png or text\n"
    "      --text          plain text, pages separated by form feeds (the default, on\n"
    "                      standard output when no NAME is given)\n"
    "      --paper PAPER   form (8.5 x 11 inch continuous form, the default), a4 or\n"
    "                      letter\n"
    "      --dpi N         PNG resolution, 150 by default\n"
    "      --pages LIST    only these pages, as in 1-3,7,10- (at most 100000 of them)\n"
    "      --last-run      only the pages of the newest run in the file\n"
    "      --runs          list the runs in the file with their page counts\n"
    "  -h, --help          show this help\n"
    "      --version       show the version\n";

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) {
        return false;
    }
    std::string tail = text.substr(text.size() - end.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == end;
}

std::size_t ParseCount(const std::string& text, const std::string& what) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        throw UsageError("bad " + what + " '" + ShownName(text) + "'");
    }
    return std::stoul(text);
}

// Where the page number goes in a PNG name: the position and length of "%d" or "%0Nd",
// and N; npos when there is none. "%%" stands for "%".
struct NumberSlot {
    std::size_t at = std::string::npos;
    std::size_t length = 0;
    int digits = 0;
};

NumberSlot FindSlot(const std::string& pattern) {
    NumberSlot slot;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int digits = 0;
        if (j < pattern.size() && pattern[j] == '0') {
            ++j;
            while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) &&
                   digits < 10) {
                digits = digits * 10 + (pattern[j] - '0');
                ++j;
            }
        }
        if (j >= pattern.size() || pattern[j] != 'd' || slot.at != std::string::npos) {
            throw UsageError("bad PNG name '" + ShownName(pattern) +
                             "': use one %d or %03d, or %% for %");
        }
        slot = {i, j + 1 - i, digits};
        i = j;
    }
    return slot;
}

std::string Unescape(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        plain += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
        }
    }
    return plain;
}

// How many pages the ranges with a last page choose, each counted once.
std::size_t BoundedPages(PageRanges pages) {
    std::sort(pages.ranges.begin(), pages.ranges.end());
    std::size_t count = 0;
    std::size_t covered = 0;  // the pages up to this one are counted
    for (const auto& [first, last] : pages.ranges) {
        if (last == std::numeric_limits<std::size_t>::max() || last <= covered) {
            continue;
        }
        count += last - std::max(first - 1, covered);
        covered = last;
    }
    return count;
}

}  // namespace

bool PageRanges::Contains(std::size_t page) const {
    if (ranges.empty()) {
        return true;
    }
    return std::any_of(ranges.begin(), ranges.end(),
                       [page](const auto& r) { return page >= r.first && page <= r.second; });
}

PageRanges ParsePageRanges(const std::string& text) {
    PageRanges pages;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        const std::size_t dash = part.find('-');
        std::size_t first = 0;
        std::size_t last = 0;
        if (dash == std::string::npos) {
            first = last = ParseCount(part, "page list");
        } else {
            first = ParseCount(part.substr(0, dash), "page list");
            last = dash + 1 == part.size() ? std::numeric_limits<std::size_t>::max()
                                           : ParseCount(part.substr(dash + 1), "page list");
        }
        if (first == 0 || last < first) {
            throw UsageError("bad page list '" + ShownName(text) + "'");
        }
        pages.ranges.emplace_back(first, last);
        start = comma + 1;
    }
    if (BoundedPages(pages) > kMaxOutputPages) {
        throw UsageError("page list '" + ShownName(text) + "' chooses more than " +
                         std::to_string(kMaxOutputPages) + " pages, the most one output holds");
    }
    return pages;
}

std::string PngName(const std::string& pattern, std::size_t number, std::size_t count,
                    std::size_t largest) {
    const NumberSlot slot = FindSlot(pattern);
    std::string digits = std::to_string(number);
    if (slot.at == std::string::npos) {
        const std::string name = Unescape(pattern);
        if (count <= 1) {
            return name;
        }
        const std::size_t width = std::to_string(largest).size();
        if (digits.size() < width) {
            digits.insert(0, width - digits.size(), '0');
        }
        const std::size_t dot = name.rfind('.');
        const std::size_t slash = name.rfind('/');
        const bool extension =
            dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
        return extension ? name.substr(0, dot) + "-" + digits + name.substr(dot)
                         : name + "-" + digits;
    }
    if (digits.size() < static_cast<std::size_t>(slot.digits)) {
        digits.insert(0, static_cast<std::size_t>(slot.digits) - digits.size(), '0');
    }
    return Unescape(pattern.substr(0, slot.at)) + digits +
           Unescape(pattern.substr(slot.at + slot.length));
}

namespace {

// The arguments one at a time: "--name=value" is split, and an option's value is either
// that or the next argument.
class ArgumentReader {
  public:
    explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    bool Next() {
        if (next_ >= arguments_.size()) {
            return false;
        }
        name_ = arguments_[next_++];
        inline_.reset();
        const std::size_t equals = name_.find('=');
        if (name_.rfind("--", 0) == 0 && equals != std::string::npos) {
            inline_ = name_.substr(equals + 1);
            name_.resize(equals);
        }
        return true;
    }
    const std::string& Name() const { return name_; }
    std::string Value() {
        if (inline_) {
            return *inline_;
        }
        if (next_ >= arguments_.size()) {
            throw UsageError("option " + ShownName(name_) + " needs a value");
        }
        return arguments_[next_++];
    }
    void NoValue() const {
        if (inline_) {
            throw UsageError("option " + ShownName(name_) + " takes no value");
        }
    }
    // The arguments after this one, and where the next one stands.
    std::size_t Left() const { return arguments_.size() - next_; }
    std::size_t At() const { return next_; }
    // The next argument as it is, an option's look and all.
    const std::string& TakeRaw() { return arguments_[next_++]; }

  private:
    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
    std::string name_;
    std::optional<std::string> inline_;
};

struct Given {
    bool format = false;
    bool input = false;
};

Format FormatNamed(const std::string& form) {
    if (form == "pdf") {
        return Format::Pdf;
    }
    if (form == "png") {
        return Format::Png;
    }
    if (form == "text" || form == "txt") {
        return Format::Text;
    }
    throw UsageError("unknown format '" + ShownName(form) + "' (pdf, png or text)");
}

// The input's name, which the arguments from at to the reader's next one gave.
void TakeInput(const std::string& name, std::size_t at, const ArgumentReader& reader,
               Options& options, Given& given) {
    if (given.input) {
        throw UsageError("name one input file");
    }
    options.input = name;
    options.inputAt = at;
    options.inputArguments = reader.At() - at;
    given.input = true;
}

// An option that takes a value; false when the name is none of them.
bool ReadValueOption(ArgumentReader& reader, Options& options, Given& given) {
    const std::string& name = reader.Name();
    if (name == "-o" || name == "--output") {
        options.output = reader.Value();
        if (options.output.empty()) {
            throw UsageError("the output name is empty");
        }
    } else if (name == "--format") {
        options.format = FormatNamed(reader.Value());
        given.format = true;
    } else if (name == "--paper") {
        const std::string paper = reader.Value();
        const auto named = PaperNamed(paper);
        if (!named) {
            throw UsageError("unknown paper '" + ShownName(paper) + "' (form, a4 or letter)");
        }
        options.paper = *named;
    } else if (name == "--dpi") {
        const std::size_t dpi = ParseCount(reader.Value(), "dpi");
        if (dpi < 10 || dpi > 1200) {
            throw UsageError("dpi must be from 10 to 1200");
        }
        options.dpi = static_cast<int>(dpi);
    } else if (name == "--pages") {
        options.pages = ParsePageRanges(reader.Value());
    } else {
        return false;
    }
    return true;
}

// A switch; false when the name is none of them.
bool ReadSwitch(const ArgumentReader& reader, Options& options, Given& given) {
    const std::string& name = reader.Name();
    bool* flag = name == "--last-run"               ? &options.lastRun
                 : name == "--runs"                 ? &options.listRuns
                 : name == "--help" || name == "-h" ? &options.help
                 : name == "--version"              ? &options.version
                 : name == "--text"                 ? &given.format
                                                    : nullptr;
    if (flag == nullptr) {
        return false;
    }
    reader.NoValue();
    *flag = true;
    if (name == "--text") {
        options.format = Format::Text;
    }
    return true;
}

// What the options say only together: the format from the output's name, and the
// combinations that cannot be.
void Settle(Options& options, const Given& given) {
    const bool toStandardOutput = options.output.empty() || options.output == "-";
    if (options.listRuns && !toStandardOutput) {
        throw UsageError("--runs writes a list to standard output; it takes no -o");
    }
    if (!given.format && !options.output.empty()) {
        if (EndsWith(options.output, ".pdf")) {
            options.format = Format::Pdf;
        } else if (EndsWith(options.output, ".png")) {
            options.format = Format::Png;
        } else if (EndsWith(options.output, ".txt") || options.output == "-") {
            options.format = Format::Text;
        } else {
            throw UsageError("cannot tell the format of " + ShownName(options.output) +
                             ": name it .pdf, .png or .txt, or give --format");
        }
    }
    if (options.format != Format::Text && toStandardOutput) {
        throw UsageError("PDF and PNG need an output file: -o NAME");
    }
    if (options.format == Format::Png) {
        FindSlot(options.output);  // a bad name is a usage error before any work
    }
}

}  // namespace

Options ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    Given given;
    ArgumentReader reader(arguments);
    while (reader.Next()) {
        const std::string& name = reader.Name();
        if (ReadValueOption(reader, options, given) || ReadSwitch(reader, options, given)) {
            continue;
        }
        if (name == "--") {
            if (reader.Left() != 1) {
                throw UsageError("name one input file");
            }
            const std::size_t at = reader.At() - 1;
            const std::string& input = reader.TakeRaw();
            TakeInput(input, at, reader, options, given);
        } else if (name.size() > 1 && name[0] == '-') {
            throw UsageError("unknown option " + ShownName(name));
        } else {
            TakeInput(name, reader.At() - 1, reader, options, given);
        }
    }
    Settle(options, given);
    return options;
}

}  // namespace drawmark::printout
