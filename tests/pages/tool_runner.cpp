/*
 * Runs a program as a child process with redirected standard streams, resource limits and known
 * signal actions, and reports how it ended. RunTool writes the input to a file in dir, lets
 * StartTool fork and exec, waits for the child, then reads the collected files back and removes
 * them; RunPages does the same with a fixed program. StartTool returns without waiting, so its
 * caller must reap the child. RunTool's scratch names are fixed, so two runs must not overlap in
 * one directory.
 */
#include "pages/tool_runner.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace drawmark::testing {

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

pid_t StartTool(const std::string& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& dir, const std::filesystem::path& in,
                const std::filesystem::path& out, const std::filesystem::path& err,
                const ToolLimits& limits) {
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (pid == 0) {
        const int fdIn = ::open(in.c_str(), O_RDONLY);
        const int fdOut = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int fdErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The three files are opened before chdir, so relative paths for them are resolved against
        // the caller's directory, while a relative program path containing a slash is resolved
        // against dir. The child reports any failed setup or exec as exit status 127.
        if (fdIn < 0 || fdOut < 0 || fdErr < 0 || ::chdir(dir.c_str()) != 0) {
            ::_exit(127);
        }
        ::dup2(fdIn, 0);
        ::dup2(fdOut, 1);
        ::dup2(fdErr, 2);
        const struct rlimit addressSpace { limits.addressSpace, limits.addressSpace };
        const struct rlimit fileSize { limits.fileSize, limits.fileSize };
        if (::setrlimit(RLIMIT_AS, &addressSpace) != 0 ||
            ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
            ::_exit(127);
        }
        // A test runner started in the background may have passed these on ignored.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                 SIGXFSZ, SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU}) {
            std::signal(signal, SIG_DFL);
        }
        // This has to follow the loop, which resets SIGPIPE. An ignored signal stays ignored
        // across exec.
        if (limits.ignorePipeSignal) {
            std::signal(SIGPIPE, SIG_IGN);
        }
        // The mask of blocked signals also survives exec, so a signal blocked in the runner would
        // never reach the program.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execvp(program.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

ToolResult RunTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& dir, const std::string& input,
                   const std::filesystem::path& out, const ToolLimits& limits) {
    const auto in = dir / ".tool-in";
    const auto collected = dir / ".tool-out";
    const auto err = dir / ".tool-err";
    std::ofstream(in, std::ios::binary) << input;
    const pid_t pid =
        StartTool(program, arguments, dir, in, out.empty() ? collected : out, err, limits);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    ToolResult result;
    // An exit with 3 gives status 3 and signal 0; death by SIGKILL gives status -1 and signal 9.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.peakKilobytes = usage.ru_maxrss;
    // When out is given the output stays in that file and result.out is empty. The collected file
    // then does not exist, which remove accepts without throwing.
    result.out = out.empty() ? ReadAll(collected) : "";
    result.err = ReadAll(err);
    std::filesystem::remove(in);
    std::filesystem::remove(collected);
    std::filesystem::remove(err);
    return result;
}

ToolResult RunPages(const std::vector<std::string>& arguments, const std::filesystem::path& dir,
                    const std::string& input, const std::filesystem::path& out,
                    const ToolLimits& limits) {
    return RunTool(DRAWMARK_PAGES_BINARY, arguments, dir, input, out, limits);
}

}  // namespace drawmark::testing
