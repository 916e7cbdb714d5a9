#pragma once

#include <filesystem>
#include <string>

namespace drawmark::testing {

// Whether xmllint (libxml2-utils), the independent XML reader, is installed.
bool HaveXmllint();

// What xmllint says is wrong with the file read as XML: empty when it is well-formed.
std::string XmlFaults(const std::filesystem::path& file);

}  // namespace drawmark::testing
