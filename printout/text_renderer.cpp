/*
 * Rebuilds the text of a page by gathering its characters into one string per line, then trimming
 * and joining those strings.
 */
#include "printout/text_renderer.h"

#include "runtime/code_page_437.h"

namespace drawmark::printout {

std::string PageText(const Page& page) {
    std::vector<std::string> lines;
    for (const PrintedChar& c : page.chars) {
        if (c.line >= lines.size()) {
            lines.resize(c.line + 1);
        }
        lines[c.line] += Cp437ToUtf8(c.code);
    }
    std::string text;
    std::size_t kept = lines.size();
    for (std::string& line : lines) {
        // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
        // goes.
        line.erase(line.find_last_not_of(' ') + 1);
    }
    while (kept > 0 && lines[kept - 1].empty()) {
        --kept;
    }
    for (std::size_t i = 0; i < kept; ++i) {
        text += lines[i];
        text += '\n';
    }
    return text;
}

std::string PagesText(const std::vector<const Page*>& pages) {
    std::string text;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            text += '\f';
        }
        text += PageText(*pages[i]);
    }
    return text;
}

}  // namespace drawmark::printout
