#include "stats/text_width.h"

#include "runtime/shown_name.h"

namespace drawmark {

namespace {

// Where each column's sequence begins, and the text's end.
std::vector<std::size_t> SequenceStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size();) {
        starts.push_back(i);
        const std::size_t length = Utf8SequenceLength(text, i);
        i += length == 0 ? 1 : length;
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::size_t Columns(std::string_view text) {
    return SequenceStarts(text).size() - 1;
}

std::string ShortenedInTheMiddle(std::string_view text, std::size_t width) {
    const std::vector<std::size_t> starts = SequenceStarts(text);
    const std::size_t columns = starts.size() - 1;
    if (columns <= width || width < 3) {
        return std::string(text);
    }
    const std::size_t kept = width - 1;  // the "…" takes one
    const std::size_t head = (kept + 1) / 2;
    const std::size_t tail = kept - head;
    std::string out(text.substr(0, starts[head]));
    out += "\xe2\x80\xa6";
    out += text.substr(starts[columns - tail]);
    return out;
}

std::vector<std::string> WrappedLines(std::string_view text, std::size_t width,
                                      std::string_view indent) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) {
            continue;
        }
        const std::string lead = lines.empty() ? "" : std::string(indent);
        if (line.empty()) {
            line = lead;
            line += word;
        } else if (Columns(line) + 1 + Columns(word) <= width) {
            line += ' ';
            line += word;
        } else {
            lines.push_back(line);
            line = std::string(indent);
            line += word;
        }
    }
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace drawmark
