#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace drawmark {

// Turns the bytes a terminal sends into the keys of runtime/terminal_device.h. Does no I/O:
// the caller feeds what it reads, in pieces of any size, and tells the time that passes.
//
// - Printable ASCII and control bytes are one-character keys; Enter is "\r" (also for
//   "\n", and for "\r\n" as a file written with CR LF line ends gives it), Backspace "\b"
//   (for 0x7F and 0x08). A NUL byte is dropped.
// - A lone ESC becomes the Esc key once kEscapeTimeoutMs pass without a further byte.
// - CSI (ESC [) and SS3 (ESC O) sequences for the cursor keys, Home, End, PgUp, PgDn, Ins,
//   Del, F1 to F12 and Shift-Tab become a NUL and the PC's scan code; modifiers are
//   ignored. Unknown or broken sequences are dropped whole, as is ESC followed by another
//   character (Alt with a key, which the PC keyboard gives no character for).
// - UTF-8 characters that code page 437 has beyond ASCII become that byte; others become
//   "?". Bytes that are no UTF-8 are read as Latin-1, as a terminal not set to UTF-8 sends
//   them: each becomes the code page 437 byte of its character, or "?" where there is none.
//   So no key typed vanishes unseen.
class KeyDecoder {
  public:
    static constexpr int kEscapeTimeoutMs = 50;
    // A sequence begun but not finished is given up (and dropped) after this long.
    static constexpr int kSequenceTimeoutMs = 500;

    // Bytes that arrived now. Resets the idle time.
    void Feed(std::string_view bytes);
    // elapsedMs passed with no byte; a pending ESC or sequence is settled once its timeout
    // is reached.
    void Elapse(int elapsedMs);
    // The input has ended: whatever is pending is settled at once.
    void Finish();

    // Milliseconds until a pending ESC or sequence is settled, or -1 when nothing is pending
    // (a timeout for poll()).
    int TimeoutMs() const;

    // Forgets every key not yet taken and any ESC, sequence or character begun.
    void Discard();

    bool HasKey() const { return !keys_.empty(); }
    // The oldest decoded key; the empty string when there is none.
    std::string TakeKey();

  private:
    enum class State { Ground, Escape, Csi, Ss3, LinuxFunction, Utf8 };

    void Byte(unsigned char byte);
    void GroundByte(unsigned char byte);
    void SequenceByte(unsigned char byte);
    void Utf8Byte(unsigned char byte);
    void EmitUnreadable();
    void FinishSequence(unsigned char finalByte);
    void Settle();
    void Reset();
    void Emit(std::string key);
    int Parameter(std::size_t index, int fallback) const;

    static constexpr std::size_t kMaxParameters = 8;

    State state_ = State::Ground;
    bool afterCarriageReturn_ = false;  // the last byte was a CR read as Enter
    int idleMs_ = 0;
    std::deque<std::string> keys_;

    // The sequence being read.
    std::array<int, kMaxParameters> parameters_{};
    std::size_t parameterCount_ = 0;
    bool parameterStarted_ = false;
    bool unusual_ = false;  // private marker, intermediate byte or too many parameters

    // The UTF-8 character being read.
    char32_t codePoint_ = 0;
    int continuationLeft_ = 0;
    char32_t minimum_ = 0;
    bool dropCharacter_ = false;          // Alt with a non-ASCII character
    std::array<unsigned char, 4> raw_{};  // its bytes so far
    std::size_t rawCount_ = 0;
};

}  // namespace drawmark
