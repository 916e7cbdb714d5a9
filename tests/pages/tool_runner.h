#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace drawmark::testing {

struct ToolResult {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell) and an optional standard input, and collects
// its standard output and error through files in dir.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& dir, const std::string& input = "");

// drawmark-pages with arguments.
ToolResult RunPages(const std::vector<std::string>& arguments, const std::filesystem::path& dir,
                    const std::string& input = "");

// A fresh directory, removed at the end.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

  private:
    std::filesystem::path path_;
};

}  // namespace drawmark::testing
