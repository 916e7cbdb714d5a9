#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen_buffer.h"
#include "runtime/terminal_device.h"

namespace drawmark::testing {

// A list of keys. Typed("C:DRAW\r") gives one key per byte ("\r" is Enter); Extended keys
// come from runtime/terminal_device.h (keys::kUp, keys::Function(1), ...).
using KeyList = std::vector<std::string>;
KeyList Typed(std::string_view text);
KeyList operator+(KeyList a, const KeyList& b);
KeyList operator+(KeyList a, const std::string& key);

// Keys given one by one at every key wait; each wait keeps a snapshot of the screen. When
// the keys run out the wait ends the input (InputEnded), and unless running out was allowed
// the terminal keeps a report of it for its owner to act on.
class ScriptedTerminal : public TerminalDevice {
  public:
    explicit ScriptedTerminal(KeyList keys = {}) : keys_(std::move(keys)) {}
    // Keeps a report of the first screen that writes below the rows every terminal has.
    void Show(const ScreenBuffer& screen) override;
    std::string WaitKey() override;

    void AddKeys(const KeyList& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
    void AllowRunningOut() { mayRunOut_ = true; }
    std::size_t KeysLeft() const { return keys_.size() - next_; }

    // Which wait came after the keys ran out, with the screen then; empty while they last
    // or when running out was allowed.
    const std::optional<std::string>& RunOutReport() const { return runOut_; }
    // The first screen that wrote below row ScreenBuffer::kWrittenRows, which a 24-row
    // terminal has not got; empty while none did.
    const std::optional<std::string>& TallScreenReport() const { return tallScreen_; }

    // The screen as it was shown at key wait k (0 for the first key the program waited for);
    // std::out_of_range past the last wait.
    const ScreenBuffer& AtWait(std::size_t k) const;
    std::size_t Waits() const { return snapshots_.size(); }
    const ScreenBuffer& LastShown() const { return shown_; }

  private:
    KeyList keys_;
    std::size_t next_ = 0;
    bool mayRunOut_ = false;
    std::optional<std::string> runOut_;
    std::optional<std::string> tallScreen_;
    ScreenBuffer shown_;
    std::vector<ScreenBuffer> snapshots_;
};

}  // namespace drawmark::testing
