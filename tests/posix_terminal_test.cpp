// The live terminal in this process, on a pseudo-terminal of its own: what happens to keys
// that arrive while the notice of a too small terminal hides the screen. The terminal is no
// process's controlling terminal, so a resize is signalled here by hand.
#include "runtime/terminal/posix_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "runtime/write_all.h"

namespace drawmark {
namespace {

using namespace std::chrono_literals;

class PosixTerminalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        SetSize(80, 25);
        slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(slave_, 0);
    }
    void TearDown() override {
        for (int fd : {slave_, master_}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }

    void SetSize(int columns, int rows) const {
        const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns),
                           0, 0};
        ioctl(master_, TIOCSWINSZ, &size);
    }
    // A resize as a window gives it: the new size, then SIGWINCH.
    void Resize(int columns, int rows) const {
        SetSize(columns, rows);
        raise(SIGWINCH);
    }
    void Type(const std::string& bytes) const { WriteAll(master_, bytes.data(), bytes.size()); }
    // What the program wrote to the terminal since the last call.
    std::string Shown() {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

    int master_ = -1;
    int slave_ = -1;
};

// A screen that shows MENU in its top left corner.
ScreenBuffer Menu() {
    ScreenBuffer screen;
    const std::string text = "MENU";
    for (std::size_t i = 0; i < text.size(); ++i) {
        screen.At(1, 1 + static_cast<int>(i)).character = static_cast<std::uint8_t>(text[i]);
    }
    return screen;
}

constexpr char kNoticeEnd[] = "Keys are ignored until it is larger.";

// Keys typed behind the notice while the program works, not waiting for a key, are still
// unread when the screen comes back at its next update; they are dropped then, and the
// first key typed after it is the first the program gets.
TEST_F(PosixTerminalTest, KeysTypedBehindTheNoticeDuringWorkAreDroppedWhenTheScreenReturns) {
    PosixTerminal terminal(slave_, slave_);
    const ScreenBuffer screen = Menu();
    terminal.Show(screen);
    ASSERT_NE(Shown().find("MENU"), std::string::npos);

    Resize(60, 20);
    terminal.Show(screen);
    ASSERT_NE(Shown().find(kNoticeEnd), std::string::npos);
    Type("1\x1b[A9");
    Resize(80, 25);
    terminal.Show(screen);
    ASSERT_NE(Shown().find("MENU"), std::string::npos);
    Type("k");
    EXPECT_EQ(terminal.WaitKey(), "k");
}

// Keys from a pipe are a script, not someone typing at the notice: none is lost, and none
// is taken while the notice is up; they wait in the pipe until the screen is back.
TEST_F(PosixTerminalTest, PipedKeysWaitUnreadWhileTheNoticeIsUp) {
    int keys[2];
    ASSERT_EQ(pipe2(keys, O_CLOEXEC), 0);
    {
        PosixTerminal terminal(keys[0], slave_);
        const ScreenBuffer screen = Menu();
        Resize(60, 20);
        terminal.Show(screen);
        ASSERT_NE(Shown().find(kNoticeEnd), std::string::npos);
        ASSERT_EQ(write(keys[1], "19", 2), 2);

        std::atomic<bool> returned = false;
        auto first = std::async(std::launch::async, [&] {
            std::string key = terminal.WaitKey();
            returned = true;
            return key;
        });
        std::this_thread::sleep_for(300ms);
        EXPECT_FALSE(returned) << "a key was taken behind the notice";
        int unread = 0;
        ioctl(keys[0], FIONREAD, &unread);
        EXPECT_EQ(unread, 2);

        Resize(80, 25);
        ASSERT_EQ(first.wait_for(5s), std::future_status::ready);
        EXPECT_EQ(first.get(), "1");
        EXPECT_EQ(terminal.WaitKey(), "9");
        EXPECT_NE(Shown().find("MENU"), std::string::npos);
    }
    close(keys[0]);
    close(keys[1]);
}

}  // namespace
}  // namespace drawmark
