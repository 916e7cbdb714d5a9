#include "support/xml_check.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "support/binary_process.h"

namespace drawmark::testing {

bool HaveXmllint() {
    return std::system("command -v xmllint >/dev/null 2>&1") == 0;
}

std::string XmlFaults(const std::filesystem::path& file) {
    FILE* pipe = ::popen(("xmllint --noout " + ShellQuoted(file.string()) + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return "xmllint could not be started";
    }
    std::string faults;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        faults.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    if (status != 0 && faults.empty()) {
        faults = "xmllint failed without a word";
    }
    return faults;
}

}  // namespace drawmark::testing
