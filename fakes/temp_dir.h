#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace drawmark::testing {

// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes the file, replacing one of that name, and returns its path.
    std::filesystem::path WriteFile(std::string_view name, std::string_view bytes) const;
    std::string ReadFile(std::string_view name) const;
    bool Exists(std::string_view name) const;

  private:
    std::filesystem::path path_;
};

}  // namespace drawmark::testing
