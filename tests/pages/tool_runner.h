#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fakes/temp_dir.h"

namespace drawmark::testing {

struct ToolResult {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    int signal = 0;   // the signal that ended it, if one did
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // the most memory it held (resident set)
};

// Limits and signal dispositions set in the child before it starts the program.
struct ToolLimits {
    rlim_t addressSpace = RLIM_INFINITY;
    rlim_t fileSize = RLIM_INFINITY;
    bool ignorePipeSignal = false;  // as some shells and services start their children
};

// Starts a program with arguments (no shell) in dir, its standard input, output and error
// from and to the named files, and the signals a test sends at their default actions.
pid_t StartTool(const std::string& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& dir, const std::filesystem::path& in,
                const std::filesystem::path& out, const std::filesystem::path& err,
                const ToolLimits& limits = {});

// Runs a program with arguments and an optional standard input, and collects its standard
// output and error through files in dir; out, when given, takes the standard output instead.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& dir, const std::string& input = "",
                   const std::filesystem::path& out = {}, const ToolLimits& limits = {});

// drawmark-pages with arguments.
ToolResult RunPages(const std::vector<std::string>& arguments, const std::filesystem::path& dir,
                    const std::string& input = "", const std::filesystem::path& out = {},
                    const ToolLimits& limits = {});

// The shared temporary directory, under the names these tests use.
class ScratchDir : public TempDir {
  public:
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        return WriteFile(name, bytes);
    }
    std::string Read(const std::string& name) const { return ReadFile(name); }
};

}  // namespace drawmark::testing
