// drawmark-pages as a user runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pages/golden_stream.h"
#include "pages/tool_runner.h"

namespace drawmark::testing {
namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(DRAWMARK_TEST_DATA) / "pages" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A run as the program leaves it in the printer file: its pages, then its exit.
std::string WithExit(const std::string& pages) {
    return pages + "\f\x1b@";
}

std::vector<std::string> Files(const ScratchDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CommandLine, TextFormOfAGoldenIsItsCheckedText) {
    ScratchDir dir;
    const std::string stream = GoldenStream("report_ab_1_drawing");
    const std::string expected = Fixture("report_ab_1_drawing.txt");
    dir.Write("LPT1.PRN", WithExit(stream));
    const ToolResult named = RunPages({"--text"}, dir.Path());  // LPT1.PRN by default
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, expected);
    const ToolResult piped = RunPages({"-"}, dir.Path(), stream);
    EXPECT_EQ(piped.out, expected);
    EXPECT_EQ(piped.err, "");
}

TEST(CommandLine, RunsAndTheLastRun) {
    ScratchDir dir;
    const std::string ab = GoldenStream("report_ab_1_drawing");
    const std::string d = GoldenStream("report_d_three_lines");
    dir.Write("LPT1.PRN", WithExit(ab) + WithExit(d) + WithExit(d));
    const ToolResult runs = RunPages({"--runs"}, dir.Path());
    EXPECT_EQ(runs.out, "run 1: 2 pages\nrun 2: 1 page\nrun 3: 1 page\n");
    const ToolResult last = RunPages({"--last-run", "--text"}, dir.Path());
    const ToolResult alone = RunPages({"-"}, dir.Path(), d);
    EXPECT_EQ(last.out, alone.out);
    EXPECT_EQ(RunPages({"-o", "last.pdf", "--last-run"}, dir.Path()).status, 0);
    const ToolResult read = RunTool(PDFTOTEXT, {"last.pdf", "-"}, dir.Path());
    EXPECT_EQ(std::count(read.out.begin(), read.out.end(), '\f'), 1) << "one page";
    EXPECT_NE(read.out.find("D: COMBINATIONS OF 3 OR MORE NUMBERS"), std::string::npos)
        << "the PDF's text is searchable";
    // From a pipe, which cannot be read twice: the newest run and the PNG names all the same.
    const ToolResult piped = RunTool(
        "/bin/sh", {"-c", "cat LPT1.PRN | " DRAWMARK_PAGES_BINARY " --last-run -"}, dir.Path());
    EXPECT_EQ(piped.out, alone.out) << piped.err;
    ASSERT_EQ(
        RunTool("/bin/sh", {"-c", "cat LPT1.PRN | " DRAWMARK_PAGES_BINARY " --dpi 10 -o p.png -"},
                dir.Path())
            .status,
        0);
    EXPECT_EQ(Files(dir), (std::vector<std::string>{"LPT1.PRN", "last.pdf", "p-1.png", "p-2.png",
                                                    "p-3.png", "p-4.png"}));
}

TEST(CommandLine, ChosenPagesAsPngFiles) {
    ScratchDir dir;
    dir.Write("LPT1.PRN", WithExit(GoldenStream("report_ab_1_drawing")) +
                              WithExit(GoldenStream("report_c_one_drawing")));
    ASSERT_EQ(RunPages({"--pages", "2-3", "--dpi", "30", "-o", "page-%03d.png"}, dir.Path()).status,
              0);
    ASSERT_EQ(RunPages({"--pages=4", "--dpi=30", "-o", "one.png"}, dir.Path()).status, 0);
    ASSERT_EQ(
        RunPages({"--pages", "1-", "--last-run", "--dpi", "30", "-o", "c.png"}, dir.Path()).status,
        0);
    EXPECT_EQ(Files(dir), (std::vector<std::string>{"LPT1.PRN", "c-1.png", "c-2.png", "one.png",
                                                    "page-002.png", "page-003.png"}))
        << "a file takes its page's number";
    EXPECT_EQ(dir.Read("page-002.png").substr(1, 3), "PNG");
}

// Numbered without a pattern, the names are as wide as the largest number, so they sort.
TEST(CommandLine, PngNamesSortAsTheirPages) {
    ScratchDir dir;
    std::string stream;
    for (int run = 0; run < 6; ++run) {
        stream += WithExit(GoldenStream("report_ab_1_drawing"));
    }
    dir.Write("LPT1.PRN", stream);
    ASSERT_EQ(RunPages({"--dpi", "10", "-o", "z.png"}, dir.Path()).status, 0);
    ASSERT_EQ(RunPages({"--pages", "9-10", "--dpi", "10", "-o", "y.png"}, dir.Path()).status, 0);
    std::vector<std::string> expected{"LPT1.PRN"};
    for (const char* number :
         {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"}) {
        expected.push_back(std::string("z-") + number + ".png");
    }
    expected.insert(expected.begin() + 1, {"y-09.png", "y-10.png"});
    EXPECT_EQ(Files(dir), expected);
}

TEST(CommandLine, BadInputGivesOneLineAndNoOutput) {
    ScratchDir dir;
    const std::string good = GoldenStream("report_d_three_lines");
    dir.Write("good.prn", good);
    dir.Write("empty.prn", "");
    dir.Write("kept.pdf", "old");
    std::filesystem::create_directory(dir.Path() / "folder");
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("pipe", dir.Path() / "to-pipe");
    std::filesystem::create_hard_link(dir.Path() / "good.prn", dir.Path() / "same.prn");
    std::filesystem::create_symlink("good.prn", dir.Path() / "link.prn");
    const std::vector<std::string> files{"empty.prn", "folder", "good.prn", "kept.pdf",
                                         "link.prn",  "pipe",   "same.prn", "to-pipe"};
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {"a missing file", {"-o", "kept.pdf", "missing.prn"}, 1},
        {"a directory", {"-o", "kept.pdf", "folder"}, 1},
        {"an output in a missing directory", {"-o", "none/out.pdf", "good.prn"}, 1},
        {"an output that is a directory", {"-o", "folder", "--format", "pdf", "good.prn"}, 1},
        {"an output that is a pipe", {"-o", "pipe", "--text", "good.prn"}, 1},
        {"an output linked to a pipe", {"-o", "to-pipe", "--format", "pdf", "good.prn"}, 1},
        {"a PNG page that is a pipe", {"-o", "pipe", "--format", "png", "good.prn"}, 1},
        {"the input as output", {"-o", "good.prn", "--text", "good.prn"}, 1},
        {"a hard link to the input", {"-o", "same.prn", "--format", "pdf", "good.prn"}, 1},
        {"a symbolic link to the input", {"-o", "link.prn", "--text", "good.prn"}, 1},
        {"an unknown option", {"--colour", "good.prn"}, 2},
        {"an unknown paper", {"--paper", "a3", "-o", "kept.pdf", "good.prn"}, 2},
        {"a bad page list", {"--pages", "3-1", "-o", "kept.pdf", "good.prn"}, 2},
        {"a bad dpi", {"--dpi", "0", "-o", "x.png", "good.prn"}, 2},
        {"an output of no known kind", {"-o", "out.doc", "good.prn"}, 2},
        {"PDF to the terminal", {"--format", "pdf", "good.prn"}, 2},
        {"--runs with an output file", {"--runs", "-o", "z.pdf", "good.prn"}, 2},
        {"no page chosen", {"--pages", "5", "-o", "kept.pdf", "good.prn"}, 1},
        {"no page chosen, as text", {"--pages", "5", "--text", "good.prn"}, 1},
        {"no page chosen, to a text file", {"--pages", "5", "-o", "t.txt", "good.prn"}, 1},
        {"no pages, as text", {"--text", "empty.prn"}, 1},
        {"no pages, to a text file", {"-o", "e.txt", "empty.prn"}, 1},
        {"no pages, as PDF", {"-o", "e.pdf", "empty.prn"}, 1},
        {"two inputs", {"good.prn", "good.prn"}, 2},
    };
    for (const auto& c : cases) {
        const ToolResult result = RunPages(c.arguments, dir.Path());
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
            << c.name << ": " << result.err;
        EXPECT_EQ(result.err.rfind("drawmark-pages: ", 0), 0u) << c.name;
        const std::string help = " (see drawmark-pages --help)\n";
        const bool pointsToHelp =
            result.err.size() > help.size() &&
            result.err.compare(result.err.size() - help.size(), help.size(), help) == 0;
        EXPECT_EQ(pointsToHelp, c.status == 2) << c.name << ": " << result.err;
        EXPECT_EQ(Files(dir), files) << c.name;
        EXPECT_EQ(std::filesystem::symlink_status(dir.Path() / "pipe").type(),
                  std::filesystem::file_type::fifo)
            << c.name;
        EXPECT_EQ(dir.Read("kept.pdf"), "old") << c.name;
        EXPECT_EQ(dir.Read("good.prn"), good) << c.name;
    }
    // Standard input redirected from the file named as the output.
    const ToolResult piped = RunPages({"-", "-o", ".tool-in", "--text"}, dir.Path(), good);
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.err, "drawmark-pages: cannot write .tool-in: it is the input file\n");
}

// A line of the data file as the program writes it: 1 to 6 drawn, 7 the bonus.
std::string DrawingLine() {
    std::string line;
    for (int number = 1; number <= 49; ++number) {
        line += number <= 6 ? " X" : number == 7 ? " B" : " -";
    }
    return line + "\n\r\r\n";
}

// A data file handed over in place of the printer stream is named as such, with the command
// that prints its reports; nothing is written. Files that only look a little like one are
// rendered as any bytes are.
TEST(CommandLine, ADataFileIsReferredToDrawmarkPrint) {
    ScratchDir dir;
    const std::string data = DrawingLine() + DrawingLine() + "\x1a";
    dir.Write("DRAWDATA", data);
    dir.Write("my data", data);
    dir.Write("LPT1.PRN", data);
    const std::vector<std::string> files{"DRAWDATA", "LPT1.PRN", "my data"};
    const struct {
        std::vector<std::string> arguments;
        std::string input;  // standard input
        std::string err;
    } cases[] = {
        {{"-o", "out.pdf", "DRAWDATA"},
         "",
         "drawmark-pages: DRAWDATA is a drawing data file, not a printer stream; to print its "
         "reports: drawmark print DRAWDATA -o - | drawmark-pages -o out.pdf -\n"},
        {{"--last-run", "--dpi", "30", "-o", "p.png", "--", "my data"},
         "",
         "drawmark-pages: my data is a drawing data file, not a printer stream; to print its "
         "reports: drawmark print 'my data' -o - | drawmark-pages --last-run --dpi 30 -o p.png "
         "-\n"},
        {{"-", "-o", "t.txt"},
         data,
         "drawmark-pages: standard input is a drawing data file, not a printer stream; to print "
         "its reports: drawmark print DATAFILE -o - | drawmark-pages -o t.txt -\n"},
        {{"--runs"},
         "",
         "drawmark-pages: LPT1.PRN is a drawing data file, not a printer stream; to print its "
         "reports: drawmark print LPT1.PRN -o - | drawmark-pages --runs -\n"},
    };
    for (const auto& c : cases) {
        const ToolResult result = RunPages(c.arguments, dir.Path(), c.input);
        EXPECT_EQ(result.status, 1) << c.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(Files(dir), files) << c.err;
    }
    const std::string line = DrawingLine();
    std::string lettered = line;
    lettered[0] = 'D';
    for (const std::string& bytes :
         {line.substr(0, 101), std::string("\x1b@").append(line), lettered}) {
        dir.Write("near.prn", bytes);
        const ToolResult result = RunPages({"-o", "near.pdf", "near.prn"}, dir.Path());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / "near.pdf"));
        std::filesystem::remove(dir.Path() / "near.pdf");
    }
}

// A name from the command line cannot move the cursor or recolour the terminal: control
// bytes and bad UTF-8 show as escapes, in every message that names it.
TEST(CommandLine, NamesAreShownWithTheirControlBytesVisible) {
    ScratchDir dir;
    dir.Write("ok.prn", "AB");
    dir.Write("data\x1b]0;x\a", DrawingLine());
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"-o", "x.pdf", "a\nb\x1b[31m\xff.prn"},
         "drawmark-pages: cannot read a\\nb\\x1b[31m\\xff.prn: no such file or directory\n"},
        {{"-o", "none\r/x.pdf", "ok.prn"},
         "drawmark-pages: cannot write none\\r/x.pdf: no such file or directory\n"},
        {{"-o", "none/x\t.png", "ok.prn"},
         "drawmark-pages: cannot write none/x\\t.png: no such file or directory\n"},
        {{"--co\x1blour", "ok.prn"},
         "drawmark-pages: unknown option --co\\x1blour (see drawmark-pages --help)\n"},
        {{"--pages", "1\n", "ok.prn"},
         "drawmark-pages: bad page list '1\\n' (see drawmark-pages --help)\n"},
        {{"-o", "x\a.doc", "ok.prn"},
         "drawmark-pages: cannot tell the format of x\\x07.doc: name it .pdf, .png or .txt, or "
         "give --format (see drawmark-pages --help)\n"},
        {{"--text", "data\x1b]0;x\a"},
         "drawmark-pages: data\\x1b]0;x\\x07 is a drawing data file, not a printer stream; to "
         "print its reports: drawmark print 'data\\x1b]0;x\\x07' -o - | drawmark-pages --text "
         "-\n"},
    };
    for (const auto& c : cases) {
        const ToolResult result = RunPages(c.arguments, dir.Path());
        EXPECT_NE(result.status, 0) << c.err;
        EXPECT_EQ(result.err, c.err);
    }
}

TEST(CommandLine, ReplacedOutputsKeepTheirModeAndLinks) {
    ScratchDir dir;
    dir.Write("good.prn", GoldenStream("report_d_three_lines"));
    const std::string text = RunPages({"good.prn"}, dir.Path()).out;
    ASSERT_FALSE(text.empty());
    std::filesystem::create_directory(dir.Path() / "kept");
    dir.Write("kept/real.txt", "old");
    dir.Write("plain.txt", "old");
    std::filesystem::create_symlink("kept/real.txt", dir.Path() / "link.txt");
    const mode_t mask = ::umask(022);  // so a new file would be 0644, not the kept 0600
    for (const char* name : {"kept/real.txt", "plain.txt"}) {
        std::filesystem::permissions(dir.Path() / name, std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
    }
    const ToolResult viaLink = RunPages({"-o", "link.txt", "good.prn"}, dir.Path());
    const ToolResult plain = RunPages({"-o", "plain.txt", "good.prn"}, dir.Path());
    ::umask(mask);
    EXPECT_EQ(viaLink.status, 0) << viaLink.err;
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "link.txt"));
    EXPECT_EQ(dir.Read("kept/real.txt"), text) << "the file the link leads to is written";
    EXPECT_EQ(dir.Read("plain.txt"), text);
    for (const char* name : {"kept/real.txt", "plain.txt"}) {
        struct stat info {};
        ASSERT_EQ(::stat((dir.Path() / name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << name;
    }
    EXPECT_EQ(Files(dir), (std::vector<std::string>{"good.prn", "kept", "link.txt", "plain.txt"}));
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "kept")) {
        kept.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(kept, std::vector<std::string>{"real.txt"});
}

TEST(CommandLine, AnOutputThatTakesNothingFails) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    ScratchDir dir;
    dir.Write("good.prn", GoldenStream("report_d_three_lines"));
    const std::vector<std::vector<std::string>> cases{
        {"--help"}, {"--version"}, {"--runs", "good.prn"}, {"--text", "good.prn"}};
    for (const auto& arguments : cases) {
        const ToolResult result = RunPages(arguments, dir.Path(), "", "/dev/full");
        EXPECT_EQ(result.status, 1) << arguments[0];
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
            << arguments[0] << ": " << result.err;
        EXPECT_EQ(result.err.rfind("drawmark-pages: ", 0), 0u) << arguments[0];
    }
}

// A disk that takes no more, or a file-size limit: the message names the file and why.
TEST(CommandLine, AWriteThatFailsNamesTheFileAndTheReason) {
    ScratchDir dir;
    dir.Write("good.prn", GoldenStream("report_ab_1_drawing"));
    ToolLimits tiny;
    tiny.fileSize = 100;  // room for the message on standard error, not for a page
    const struct {
        std::vector<std::string> arguments;
        std::filesystem::path out;
        ToolLimits limits;
        const char* err;
    } cases[] = {
        {{"--text", "good.prn"},
         "/dev/full",
         {},
         "drawmark-pages: cannot write standard output: no space left on device\n"},
        {{"-o", "out.txt", "good.prn"},
         {},
         tiny,
         "drawmark-pages: cannot write out.txt: file too large\n"},
        {{"-o", "out.pdf", "good.prn"},
         {},
         tiny,
         "drawmark-pages: cannot write out.pdf: file too large\n"},
        {{"-o", "out.png", "good.prn"},
         {},
         tiny,
         "drawmark-pages: cannot write out-1.png: file too large\n"},
    };
    for (const auto& c : cases) {
        if (c.out == "/dev/full" && !std::filesystem::exists(c.out)) {
            continue;
        }
        const ToolResult result = RunPages(c.arguments, dir.Path(), "", c.out, c.limits);
        EXPECT_EQ(result.status, 1) << c.arguments[1];
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(Files(dir), std::vector<std::string>{"good.prn"}) << c.arguments[1];
    }
}

// Every signal that would end it and can be caught: interrupted, it takes its temporary
// files with it and dies by the signal, so its caller sees how it ended. SIGXFSZ is ignored
// (a file-size limit fails the write instead), so that run ends whole.
const int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT,     SIGUSR1, SIGUSR2,
                              SIGALRM, SIGPIPE, SIGXCPU,   SIGVTALRM,   SIGPROF, SIGXFSZ,
                              SIGPWR,  SIGIO,   SIGSTKFLT, SIGRTMIN + 1};

bool WaitFor(const ScratchDir& dir, std::size_t files) {
    for (int wait = 0; wait < 5000; ++wait) {
        if (Files(dir).size() >= files) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// PDF and text files, read from a pipe the test holds open: the signal comes while the
// output is half written, every time.
TEST(CommandLine, ASignalWhileWritingAFileLeavesNothingBehind) {
    ScratchDir dir;
    const std::string run = WithExit(GoldenStream("report_ab_1_drawing"));
    const auto fifo = dir.Path() / "in";
    for (const char* output : {"out.pdf", "out.txt"}) {
        for (const int signal : kEndingSignals) {
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            const pid_t pid = StartTool(DRAWMARK_PAGES_BINARY, {"-o", output, "-"}, dir.Path(),
                                        fifo, "/dev/null", "/dev/null");
            {
                std::ofstream in(fifo, std::ios::binary);
                in << run << std::flush;
                EXPECT_TRUE(WaitFor(dir, 2)) << "no temporary file appeared";
                ::kill(pid, signal);
                if (signal == SIGXFSZ) {
                    in << run;
                }
            }
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            std::filesystem::remove(fifo);
            if (signal == SIGXFSZ) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
                EXPECT_EQ(Files(dir), std::vector<std::string>{output}) << output;
                std::filesystem::remove(dir.Path() / output);
            } else {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
                    << output << ", signal " << signal << ", status " << status;
                EXPECT_EQ(Files(dir), std::vector<std::string>{}) << output << ", " << signal;
            }
        }
    }
}

// A set of PNG pages appears whole or not at all, whenever the signal comes: while the
// pages are drawn or while they take their names.
TEST(CommandLine, ASignalLeavesAPngSetWholeOrAbsent) {
    ScratchDir dir;
    std::string stream;
    for (int run = 0; run < 60; ++run) {
        stream += WithExit(GoldenStream("report_ab_1_drawing"));
    }
    dir.Write("LPT1.PRN", stream);
    const std::size_t pages = 120;
    int whole = 0;
    int absent = 0;
    for (std::size_t i = 0; i < 3 * std::size(kEndingSignals); ++i) {
        const int signal = kEndingSignals[i % std::size(kEndingSignals)];
        const pid_t pid = StartTool(DRAWMARK_PAGES_BINARY, {"--dpi", "12", "-o", "s.png"},
                                    dir.Path(), "/dev/null", "/dev/null", "/dev/null");
        // Spread over the run, the later ones near the renames at its end.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 * (i % 20)));
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        const std::size_t files = Files(dir).size() - 1;
        EXPECT_TRUE(files == 0 || files == pages) << files << " pages, signal " << signal;
        if (files == 0) {
            ++absent;
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        } else {
            ++whole;
        }
        for (const std::string& name : Files(dir)) {
            if (name != "LPT1.PRN") {
                std::filesystem::remove(dir.Path() / name);
            }
        }
    }
    EXPECT_GT(absent, 0) << "no signal came before the end";
}

TEST(CommandLine, UnknownSequencesAreToldOnceEach) {
    ScratchDir dir;
    const ToolResult result =
        RunPages({"-"}, dir.Path(), std::string("AB\x1b~\x1b~C\x1bK\x01\x00xD", 14));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "ABCD\n");
    EXPECT_EQ(result.err,
              "drawmark-pages: warning: ESC ~ at byte offset 2 is not understood; skipped\n"
              "drawmark-pages: warning: ESC K at byte offset 7 is not understood; skipped\n");
}

// What the form puts below the sheet's edge is told on paper, never cut without a word; the
// text form has no sheet. The quarter inch at the top gives way first: a full 66-line form
// fits an 11-inch sheet, and only a longer form loses lines.
TEST(CommandLine, CharactersOffTheSheetAreTold) {
    ScratchDir dir;
    // X on the line of a form that many lines long (ESC C n).
    const auto onLine = [](int line, int form = 66) {
        return "\x1b@\x1b"
               "C" +
               std::string(1, static_cast<char>(form)) + std::string(line - 1, '\n') + "X\f";
    };
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string stream;
        std::string err;
    } cases[] = {
        {"line 66 on the form", {"-o", "f.pdf"}, onLine(66), ""},
        {"line 65 on Letter, as PNG",
         {"--paper", "letter", "--dpi", "10", "-o", "l.png"},
         onLine(65),
         ""},
        {"line 64 on the form", {"-o", "f.pdf"}, onLine(64), ""},
        {"line 66 on A4", {"--paper", "a4", "-o", "a.pdf"}, onLine(66), ""},
        {"line 66 as text", {"--text"}, onLine(66), ""},
        {"line 67 of a longer form",
         {"-o", "f.pdf"},
         onLine(67, 70),
         "drawmark-pages: warning: page 1, line 67: characters fall off the form sheet\n"},
        {"lines 1 and 70 of a longer form, as PNG",
         {"--dpi", "10", "-o", "p.png"},
         "\x1b@\x1b"
         "CPA" +
             std::string(69, '\n') + "X\f",
         "drawmark-pages: warning: page 1, line 70: characters fall off the form sheet\n"},
        {"line 70 of a longer form on A4", {"--paper", "a4", "-o", "a.pdf"}, onLine(70, 72), ""},
        {"line 71 of a longer form on A4",
         {"--paper", "a4", "-o", "a.pdf"},
         onLine(71, 72),
         "drawmark-pages: warning: page 1, line 71: characters fall off the a4 sheet\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("-");
        const ToolResult result = RunPages(arguments, dir.Path(), c.stream);
        EXPECT_EQ(result.status, 0) << c.name;
        EXPECT_EQ(result.err, c.err) << c.name;
    }
    const ToolResult text = RunPages({"--text", "-"}, dir.Path(), onLine(66));
    EXPECT_EQ(text.out, std::string(65, '\n') + "X\n");
    // Page after page off the sheet: the first is named, the rest counted.
    const ToolResult many = RunPages({"-o", "m.pdf", "-"}, dir.Path(),
                                     onLine(66) + onLine(68, 70) + onLine(67, 70) + onLine(69, 70));
    EXPECT_EQ(many.err,
              "drawmark-pages: warning: page 2, line 68: characters fall off the form sheet\n"
              "drawmark-pages: warning: characters fall off the form sheet on 2 more pages\n");
}

// A stream of more pages than one output holds: an output file is refused whole (PNG pages
// before any is drawn), text on standard output stops at the limit; pages chosen from it
// within the limit are written.
TEST(CommandLine, AnOutputOfMoreThanAHundredThousandPagesIsRefused) {
    ScratchDir dir;
    dir.Write("many.prn", std::string(100001, '\f'));  // a page for each form feed
    const std::string refused =
        "drawmark-pages: more than 100000 pages chosen, the most one output holds: choose "
        "fewer with --pages or --last-run\n";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-o", "m.txt", "many.prn"},
          std::vector<std::string>{"--dpi", "10", "-o", "m.png", "many.prn"},
          std::vector<std::string>{"--last-run", "-o", "m.txt", "many.prn"}}) {
        const ToolResult result = RunPages(arguments, dir.Path());
        EXPECT_EQ(result.status, 1) << arguments[1];
        EXPECT_EQ(result.err, refused);
        EXPECT_EQ(Files(dir), std::vector<std::string>{"many.prn"}) << arguments[1];
    }
    const ToolResult shown = RunPages({"many.prn"}, dir.Path());
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.err, refused);
    EXPECT_EQ(shown.out, std::string(99999, '\f')) << "the first 100000 pages, no more";
    const ToolResult chosen = RunPages({"--pages", "2-", "-o", "m.txt", "many.prn"}, dir.Path());
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(dir.Read("m.txt"), std::string(99999, '\f'));
    const ToolResult typo =
        RunPages({"--pages", "1-1000000", "-o", "m.txt", "many.prn"}, dir.Path());
    EXPECT_EQ(typo.status, 2);
    EXPECT_EQ(typo.err,
              "drawmark-pages: page list '1-1000000' chooses more than 100000 pages, the most one "
              "output holds (see drawmark-pages --help)\n");
}

// A reader that stops early (`| head`) ends the run quietly: by SIGPIPE as cat does, or,
// with SIGPIPE ignored, with success.
TEST(CommandLine, AClosedPipeEndsQuietly) {
    ScratchDir dir;
    std::string stream;
    for (int run = 0; run < 60; ++run) {
        stream += WithExit(GoldenStream("report_ab_9_drawings"));
    }
    dir.Write("LPT1.PRN", stream);
    const auto fifo = dir.Path() / "out";
    for (const bool ignored : {false, true}) {
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        ToolLimits setup;
        setup.ignorePipeSignal = ignored;
        const pid_t pid = StartTool(DRAWMARK_PAGES_BINARY, {"--text"}, dir.Path(), "/dev/null",
                                    fifo, dir.Path() / "err", setup);
        {
            std::ifstream head(fifo, std::ios::binary);
            std::string line;
            ASSERT_TRUE(std::getline(head, line));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        std::filesystem::remove(fifo);
        if (ignored) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
        }
        EXPECT_EQ(dir.Read("err"), "") << "SIGPIPE ignored: " << ignored;
    }
}

TEST(CommandLine, HelpAndVersion) {
    ScratchDir dir;
    const ToolResult help = RunPages({"--help"}, dir.Path());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--last-run"), std::string::npos);
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << "wider than a terminal: " << line;
    }
    const ToolResult version = RunPages({"--version"}, dir.Path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("drawmark-pages ", 0), 0u);
}

}  // namespace
}  // namespace drawmark::testing
