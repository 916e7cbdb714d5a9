#pragma once

#include <string>

#include "runtime/screen_buffer.h"

namespace drawmark {

// Keys: a one-character string for a key with a character code (Enter is "\r", Backspace
// "\b", Esc "\x1b"), a two-character string for keys without one: a NUL and the PC
// keyboard's scan code.
namespace keys {
inline const std::string kEnter = "\r";
inline const std::string kBackspace = "\b";
inline const std::string kEscape = "\x1b";
inline std::string Extended(char scanCode) {
    return std::string{'\0', scanCode};
}
inline const std::string kUp = Extended(72);
inline const std::string kDown = Extended(80);
inline const std::string kLeft = Extended(75);
inline const std::string kRight = Extended(77);
inline const std::string kHome = Extended(71);
inline const std::string kEnd = Extended(79);
inline const std::string kPageUp = Extended(73);
inline const std::string kPageDown = Extended(81);
inline const std::string kInsert = Extended(82);
inline const std::string kDelete = Extended(83);
// F1 to F10 are scan codes 59 to 68; F11 and F12 are 133 and 134.
inline std::string Function(int n) {
    return Extended(static_cast<char>(n <= 10 ? 58 + n : 122 + n));
}
}  // namespace keys

// The console and keyboard as the program sees them. The real one draws on a terminal; the
// scripted one of the tests records a snapshot at every key wait.
class TerminalDevice {
  public:
    virtual ~TerminalDevice() = default;

    // Brings what the user sees up to date with the screen (cursor included).
    virtual void Show(const ScreenBuffer& screen) = 0;

    // Blocks until a key arrives and returns it; uses no CPU while it waits. Throws
    // InputEnded when no key can come any more.
    virtual std::string WaitKey() = 0;
};

}  // namespace drawmark
