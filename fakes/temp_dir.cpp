/*
 * Gives a test a directory on the real disk for as long as the object lives. The constructor
 * creates it, the file methods join their names to its path, and the destructor deletes it with
 * its contents.
 */
#include "fakes/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace drawmark::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "drawmark-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so pattern must be a writable string
    // and holds the final path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // A test may have taken the write permission away to make a write fail.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::WriteFile(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path path = path_ / std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// A file that cannot be opened gives an empty string; Exists tells it from an empty file.
std::string TempDir::ReadFile(std::string_view name) const {
    std::ifstream in(path_ / std::string(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempDir::Exists(std::string_view name) const {
    return std::filesystem::exists(path_ / std::string(name));
}

}  // namespace drawmark::testing
