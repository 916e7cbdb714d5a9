// The real program on a real terminal: tmux runs it in a pane of its own, the test types
// into the pane and reads the screen back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/harness.h"

namespace drawmark {
namespace {

using namespace std::chrono_literals;

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs a shell command and returns its standard output.
std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        std::size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
            text.append(buffer.data(), n);
        }
        pclose(pipe);
    }
    return text;
}

bool TmuxInstalled() {
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

// A line of the pane split into its characters (UTF-8 sequences), for column positions.
std::vector<std::string> Characters(const std::string& line) {
    std::vector<std::string> characters;
    for (unsigned char c : line) {
        if ((c & 0xC0) == 0x80 && !characters.empty()) {
            characters.back() += static_cast<char>(c);
        } else {
            characters.emplace_back(1, static_cast<char>(c));
        }
    }
    return characters;
}

std::vector<std::string> Lines(const std::string& text) {
    return testing::TextLines(text);
}

// A private tmux server with one pane of the given size running the program, then a shell
// command that reports how the program ended and the terminal's mode; killed in all cases.
class TmuxSession {
  public:
    TmuxSession(const testing::TempDir& dir, int columns, int rows)
        : socket_("drawmark-test-" + std::to_string(getpid()) + "-" + std::to_string(counter_++)) {
        // The shell outlives a Ctrl-C meant for the program (its trap is not inherited).
        const std::string script = "trap : INT; cd " + Quoted(dir.Path().string()) + " && " +
                                   Quoted(DRAWMARK_BINARY) +
                                   " --printer LPT1.PRN 2>stderr.txt; echo \"EXIT=$?\"; " +
                                   "stty -a; echo ALL-DONE; exec sleep 600";
        Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
             std::to_string(rows) + " " + Quoted(script));
    }
    ~TmuxSession() { Tmux("kill-server"); }

    std::string Tmux(const std::string& arguments) const {
        return Output("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
    }
    void Keys(const std::string& keys) const { Tmux("send-keys -t 0 " + keys); }
    void Literal(const std::string& text) const { Tmux("send-keys -t 0 -l " + Quoted(text)); }
    std::string Screen() const { return Tmux("capture-pane -p -t 0"); }
    std::string ScreenWithColours() const { return Tmux("capture-pane -p -e -t 0"); }

    // Waits (a bounded time, polling) until the pane shows the text; false if it never does.
    bool WaitFor(const std::string& text) const {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Screen().find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

  private:
    static inline int counter_ = 0;
    std::string socket_;
};

// Row r (from 1) of the screen as characters, padded to 80.
std::vector<std::string> Row(const std::string& screen, int r) {
    const auto lines = Lines(screen);
    std::vector<std::string> row =
        r <= static_cast<int>(lines.size()) ? Characters(lines[r - 1]) : std::vector<std::string>{};
    row.resize(80, " ");
    return row;
}

std::string TextAt(const std::string& screen, int r, int column, std::size_t length) {
    const auto row = Row(screen, r);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += row[column - 1 + i];
    }
    return text;
}

void ExpectTerminalGivenBack(const TmuxSession& session, const std::string& screen) {
    EXPECT_EQ(session.Tmux("display -p -t 0 '#{alternate_on}'"), "0\n");
    std::istringstream words(screen);
    bool echo = false;
    bool icanon = false;
    for (std::string word; words >> word;) {
        echo = echo || word == "echo";
        icanon = icanon || word == "icanon";
    }
    EXPECT_TRUE(echo) << screen;
    EXPECT_TRUE(icanon) << screen;
}

class TerminalTmuxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxInstalled()) {
            GTEST_SKIP() << "tmux is not installed";
        }
    }

    // Types through the start-up screens to the menu, with a new data file.
    void ToMenu(const TmuxSession& session) {
        ASSERT_TRUE(session.WaitFor("Press any key to continue.")) << session.Screen();
        session.Keys("x");
        ASSERT_TRUE(session.WaitFor("DISCLAIMER")) << session.Screen();
        session.Keys("Space");
        ASSERT_TRUE(session.WaitFor("Enter DEVICE:FILENAME")) << session.Screen();
        session.Literal("C:NEWDRAW");
        session.Keys("Enter");
        ASSERT_TRUE(session.WaitFor("Is this a new file?")) << session.Screen();
        session.Keys("y");
        ASSERT_TRUE(session.WaitFor("Press a number please")) << session.Screen();
    }

    testing::TempDir dir;
};

TEST_F(TerminalTmuxTest, StartsToTheMenuAndLeavesByChoiceNine) {
    TmuxSession session(dir, 80, 25);
    ToMenu(session);
    const std::string menu = session.Screen();
    const std::string block = "\u2593";
    EXPECT_EQ(TextAt(menu, 7, 39, 4), "MENU") << menu;
    EXPECT_EQ(TextAt(menu, 10, 9, 18), "1.  ENTER A NUMBER");
    EXPECT_EQ(TextAt(menu, 18, 9, 17), "9.  EXIT DRAWMARK");
    EXPECT_EQ(TextAt(menu, 22, 3, 21), "Press a number please");
    EXPECT_EQ(TextAt(menu, 2, 33, 16),
              block + block + block + block + "DRAWMARK" + block + block + block + block);
    for (int row : {1, 21, 24}) {
        for (int column = 1; column <= 80; ++column) {
            EXPECT_EQ(Row(menu, row)[column - 1], block) << "row " << row << " column " << column;
        }
    }
    for (int row = 2; row <= 23; ++row) {
        EXPECT_EQ(Row(menu, row)[0], block) << "row " << row;
        EXPECT_EQ(Row(menu, row)[79], block) << "row " << row;
    }
    EXPECT_EQ(TextAt(menu, 25, 1, 80), std::string(80, ' '));
    // Colour 9 for the heading and 15 for the choices: light blue and bright white.
    const auto coloured = Lines(session.ScreenWithColours());
    ASSERT_GE(coloured.size(), 10u);
    EXPECT_NE(coloured[6].find("\x1b[94mMENU"), std::string::npos) << coloured[6];
    EXPECT_NE(coloured[9].find("\x1b[97m1.  ENTER"), std::string::npos) << coloured[9];

    session.Keys("5");  // ignored
    session.Keys("9");
    ASSERT_TRUE(session.WaitFor("ALL-DONE")) << session.Screen();
    const std::string after = session.Screen();
    EXPECT_NE(after.find("EXIT=0"), std::string::npos) << after;
    EXPECT_EQ(after.find("MENU"), std::string::npos) << after;
    ExpectTerminalGivenBack(session, after);
    EXPECT_FALSE(dir.Exists("LPT1.PRN"));  // nothing printed, the printer never opened
    EXPECT_FALSE(dir.Exists("NEWDRAW"));   // created by the first drawing only
    EXPECT_EQ(dir.ReadFile("stderr.txt"), "");
}

TEST_F(TerminalTmuxTest, CtrlCEndsInOrderAndGivesTheTerminalBack) {
    TmuxSession session(dir, 80, 25);
    ToMenu(session);
    session.Keys("C-c");
    ASSERT_TRUE(session.WaitFor("ALL-DONE")) << session.Screen();
    const std::string after = session.Screen();
    EXPECT_NE(after.find("EXIT=130"), std::string::npos) << after;
    ExpectTerminalGivenBack(session, after);
}

// Row 25 is never written, so the 24 rows a terminal opens with by default show every
// screen cell for cell as 25 do.
TEST_F(TerminalTmuxTest, TwentyFourRowsShowTheSameScreens) {
    testing::TempDir tallDir;
    TmuxSession tall(tallDir, 80, 25);
    TmuxSession usual(dir, 80, 24);
    ToMenu(tall);
    ToMenu(usual);
    const auto expectSameRows = [&](const char* what) {
        const std::string wanted = tall.Screen();
        const std::string shown = usual.Screen();
        ASSERT_EQ(Lines(shown).size(), 24u) << shown;
        for (int row = 1; row <= 24; ++row) {
            EXPECT_EQ(Row(shown, row), Row(wanted, row)) << what << ", row " << row;
        }
        EXPECT_EQ(Lines(usual.ScreenWithColours()), [&] {
            auto lines = Lines(tall.ScreenWithColours());
            lines.resize(24);
            return lines;
        }()) << what;
    };
    expectSameRows("the menu");

    // Choice 1 and a first number typed: a line being typed, with its cursor.
    for (const TmuxSession* session : {&tall, &usual}) {
        session->Keys("1");
        ASSERT_TRUE(session->WaitFor("Enter 1st lotto number")) << session->Screen();
        session->Literal("17");
        ASSERT_TRUE(session->WaitFor("17")) << session->Screen();
    }
    expectSameRows("drawing entry");
    const std::string cursor = "display -p -t 0 '#{cursor_flag} #{cursor_y} #{cursor_x}'";
    EXPECT_EQ(usual.Tmux(cursor), tall.Tmux(cursor));

    for (const TmuxSession* session : {&tall, &usual}) {
        session->Keys("C-c");
        ASSERT_TRUE(session->WaitFor("ALL-DONE")) << session->Screen();
    }
    EXPECT_EQ(dir.ReadFile("stderr.txt"), "");
}

TEST_F(TerminalTmuxTest, TooSmallTerminalIsRefused) {
    for (const auto& [columns, rows] : {std::pair{80, 23}, std::pair{79, 24}, std::pair{70, 20}}) {
        SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
        testing::TempDir runDir;
        TmuxSession session(runDir, columns, rows);
        ASSERT_TRUE(session.WaitFor("ALL-DONE")) << session.Screen();
        const std::string after = session.Screen();
        EXPECT_NE(after.find("EXIT=1\n"), std::string::npos) << after;
        EXPECT_NE(runDir.ReadFile("stderr.txt")
                      .find("the terminal has " + std::to_string(columns) + " columns and " +
                            std::to_string(rows) +
                            " rows; DRAWMARK needs at least 80 columns "
                            "and 24 rows"),
                  std::string::npos)
            << runDir.ReadFile("stderr.txt");
        ExpectTerminalGivenBack(session, after);
    }
}

}  // namespace
}  // namespace drawmark
