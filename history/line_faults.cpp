#include "history/line_faults.h"

#include <algorithm>

namespace drawmark {

std::vector<std::string> LineFaults::Lines(std::string_view name) const {
    std::vector<Fault> sorted = faults_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Fault& a, const Fault& b) { return a.line < b.line; });
    std::vector<std::string> lines;
    for (const Fault& fault : sorted) {
        if (lines.size() == kStoredFaults) {
            break;
        }
        lines.push_back(std::string(name) + ":" +
                        (fault.line > 0 ? std::to_string(fault.line) + ":" : "") + " " +
                        fault.text);
    }
    return lines;
}

}  // namespace drawmark
