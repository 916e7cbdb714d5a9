#include "support/binary_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace drawmark::testing {

BinaryArguments::BinaryArguments(const std::vector<std::string>& arguments)
    : words_{DRAWMARK_BINARY} {
    words_.insert(words_.end(), arguments.begin(), arguments.end());
    for (std::string& word : words_) {
        pointers_.push_back(word.data());
    }
    pointers_.push_back(nullptr);
}

pid_t StartBinary(const std::vector<std::string>& arguments, const std::string& inPath,
                  const std::string& outPath, const std::string& errPath, int outFd) {
    const BinaryArguments argv(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, argv.Argv()[0], &actions, nullptr, argv.Argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

int WaitForExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

BinaryOutcome RunBinaryIn(const TempDir& dir, const std::string& arguments,
                          const std::string& outputRedirection) {
    const std::string command = "cd " + ShellQuoted(dir.Path().string()) + " && " +
                                ShellQuoted(DRAWMARK_BINARY) + " " + arguments + " " +
                                outputRedirection + " 2>.err </dev/null";
    const int status = std::system(command.c_str());
    BinaryOutcome outcome;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = dir.Exists(".out") ? dir.ReadFile(".out") : "";
    outcome.err = dir.ReadFile(".err");
    std::filesystem::remove(dir.Path() / ".out");
    std::filesystem::remove(dir.Path() / ".err");
    return outcome;
}

std::string ShellOutput(const std::string& command, bool dropNewlines) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    ::pclose(pipe);
    while (dropNewlines && !out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

}  // namespace drawmark::testing
