#pragma once

#include <string>

#include "runtime/file_system.h"

namespace drawmark {

// Every byte of the file; a file error is raised as NamedFileError with its name.
std::string WholeFile(FileSystem& files, const std::string& name);

}  // namespace drawmark
