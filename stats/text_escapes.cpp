#include "stats/text_escapes.h"

#include "runtime/shown_name.h"

namespace drawmark {

std::string XmlText(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        const std::size_t length = Utf8SequenceLength(s, i);
        const bool control = static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n';
        if (length == 0 || control) {
            out += "\xef\xbf\xbd";
            ++i;
            continue;
        }
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out.append(s.substr(i, length));
        }
        i += length;
    }
    return out;
}

}  // namespace drawmark
