#include "printout/command_line.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace drawmark::printout {

const char* const kUsage =
    "Usage: drawmark-pages [OPTION]... [FILE]\n"
    "Render the printer stream in FILE (LPT1.PRN by default, - for standard input) as\n"
    "pages: a PDF, PNG images or plain text.\n"
    "\n"
    "  -o, --output NAME   write to NAME; .pdf, .png or .txt sets the format. A PNG name\n"
    "                      takes %d or %03d for the page number (page-%03d.png)\n"
    "      --format FORM   pdf, png or text\n"
    "      --text          plain text, pages separated by form feeds (the default, on\n"
    "                      standard output when no NAME is given)\n"
    "      --paper PAPER   form (8.5 x 11 inch continuous form, the default), a4, letter\n"
    "      --dpi N         PNG resolution, 150 by default\n"
    "      --pages LIST    only these pages, as in 1-3,7,10-\n"
    "      --last-run      only the pages of the newest run in the file\n"
    "      --runs          list the runs in the file with their page counts\n"
    "      --help          show this help\n"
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
        throw UsageError("bad " + what + " '" + text + "'");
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
            throw UsageError("bad PNG name '" + pattern + "': use one %d or %03d, or %% for %");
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
            throw UsageError("bad page list '" + text + "'");
        }
        pages.ranges.emplace_back(first, last);
        start = comma + 1;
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

Options ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    bool formatGiven = false;
    bool inputGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        std::string value;
        bool hasValue = false;
        if (argument.rfind("--", 0) == 0) {
            const std::size_t equals = argument.find('=');
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
                argument.resize(equals);
                hasValue = true;
            }
        }
        const auto take = [&]() -> std::string {
            if (hasValue) {
                return value;
            }
            if (i + 1 >= arguments.size()) {
                throw UsageError("option " + argument + " needs a value");
            }
            return arguments[++i];
        };
        const auto noValue = [&] {
            if (hasValue) {
                throw UsageError("option " + argument + " takes no value");
            }
        };
        if (argument == "-o" || argument == "--output") {
            options.output = take();
            if (options.output.empty()) {
                throw UsageError("the output name is empty");
            }
        } else if (argument == "--format") {
            const std::string form = take();
            if (form == "pdf") {
                options.format = Format::Pdf;
            } else if (form == "png") {
                options.format = Format::Png;
            } else if (form == "text" || form == "txt") {
                options.format = Format::Text;
            } else {
                throw UsageError("unknown format '" + form + "' (pdf, png or text)");
            }
            formatGiven = true;
        } else if (argument == "--text") {
            noValue();
            options.format = Format::Text;
            formatGiven = true;
        } else if (argument == "--paper") {
            const std::string name = take();
            const auto paper = PaperNamed(name);
            if (!paper) {
                throw UsageError("unknown paper '" + name + "' (form, a4 or letter)");
            }
            options.paper = *paper;
        } else if (argument == "--dpi") {
            const std::size_t dpi = ParseCount(take(), "dpi");
            if (dpi < 10 || dpi > 1200) {
                throw UsageError("dpi must be from 10 to 1200");
            }
            options.dpi = static_cast<int>(dpi);
        } else if (argument == "--pages") {
            options.pages = ParsePageRanges(take());
        } else if (argument == "--last-run") {
            noValue();
            options.lastRun = true;
        } else if (argument == "--runs") {
            noValue();
            options.listRuns = true;
        } else if (argument == "--help" || argument == "-h") {
            noValue();
            options.help = true;
        } else if (argument == "--version") {
            noValue();
            options.version = true;
        } else if (argument == "--") {
            if (i + 2 != arguments.size() || inputGiven) {
                throw UsageError("name one input file");
            }
            options.input = arguments[++i];
            inputGiven = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            throw UsageError("unknown option " + argument);
        } else {
            if (inputGiven) {
                throw UsageError("name one input file");
            }
            options.input = argument;
            inputGiven = true;
        }
    }
    if (options.listRuns && !options.output.empty() && options.output != "-") {
        throw UsageError("--runs writes a list to standard output; it takes no -o");
    }
    if (!formatGiven && !options.output.empty()) {
        if (EndsWith(options.output, ".pdf")) {
            options.format = Format::Pdf;
        } else if (EndsWith(options.output, ".png")) {
            options.format = Format::Png;
        } else if (EndsWith(options.output, ".txt") || options.output == "-") {
            options.format = Format::Text;
        } else {
            throw UsageError("cannot tell the format of " + options.output +
                             ": name it .pdf, .png or .txt, or give --format");
        }
    }
    if (options.format != Format::Text && (options.output.empty() || options.output == "-")) {
        throw UsageError("PDF and PNG need an output file: -o NAME");
    }
    if (options.format == Format::Png) {
        FindSlot(options.output);  // a bad name is a usage error before any work
    }
    return options;
}

}  // namespace drawmark::printout
