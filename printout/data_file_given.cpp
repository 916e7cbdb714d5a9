#include "printout/data_file_given.h"

#include <algorithm>
#include <string_view>

#include "runtime/shown_name.h"

namespace drawmark::printout {

std::string ShellWord(const std::string& word) {
    const std::string shown = ShownName(word);
    constexpr std::string_view kPlain = "+,-./:=@_%";
    const bool plain = !shown.empty() && std::all_of(shown.begin(), shown.end(), [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
               (byte >= 'a' && byte <= 'z') || byte >= 0x80 || kPlain.find(c) != kPlain.npos;
    });
    if (plain) {
        return shown;
    }
    std::string quoted = "'";
    for (const char c : shown) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string DataFileGivenMessage(const std::vector<std::string>& arguments,
                                 const Options& options) {
    const bool standardInput = options.input == "-";
    std::string pages = "drawmark-pages";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i < options.inputAt || i >= options.inputAt + options.inputArguments) {
            pages += ' ';
            pages += ShellWord(arguments[i]);
        }
    }
    pages += " -";
    std::string message = standardInput ? "standard input" : ShownName(options.input);
    message +=
        " is a drawing data file, not a printer stream; to print its reports: drawmark print ";
    message += standardInput ? "DATAFILE" : ShellWord(options.input);
    message += " -o - | ";
    message += pages;
    return message;
}

}  // namespace drawmark::printout
