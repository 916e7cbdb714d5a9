/*
 * Stands in for a user at the keyboard: Show keeps the latest screen, and WaitKey files a copy of
 * it before handing out the next key. Snapshot k is thus what the user saw when choosing key k.
 * Faults of the script or the screen are kept as text reports, and a wait without keys throws
 * InputEnded.
 */
#include "fakes/scripted_terminal.h"

#include <stdexcept>
#include <string>

#include "runtime/run_time_error.h"

namespace drawmark::testing {

KeyList Typed(std::string_view text) {
    KeyList keys;
    for (char c : text) {
        keys.emplace_back(1, c);
    }
    return keys;
}

KeyList operator+(KeyList a, const KeyList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

KeyList operator+(KeyList a, const std::string& key) {
    a.push_back(key);
    return a;
}

void ScriptedTerminal::Show(const ScreenBuffer& screen) {
    shown_ = screen;
    // Only the first offending screen is reported; later ones are still shown but no longer
    // scanned.
    if (tallScreen_) {
        return;
    }
    for (int row = ScreenBuffer::kWrittenRows + 1; row <= ScreenBuffer::kRows; ++row) {
        for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
            if (!(screen.At(row, column) == Cell{})) {
                tallScreen_ = "A screen wrote below row " +
                              std::to_string(ScreenBuffer::kWrittenRows) +
                              ", which a 24-row terminal has not got:\n" + screen.Text();
                return;
            }
        }
    }
}

std::string ScriptedTerminal::WaitKey() {
    // Taken before looking for a key, so the wait that runs out has its snapshot too. With two
    // keys, the third wait makes the size 3 and the report names key 3.
    snapshots_.push_back(shown_);
    if (next_ < keys_.size()) {
        return keys_[next_++];
    }
    // The first time tells where the script fell short; later waits add nothing to that.
    if (!mayRunOut_ && !runOut_) {
        runOut_ = "The program waited for key " + std::to_string(snapshots_.size()) +
                  " after the script ran out. Screen:\n" + shown_.Text();
    }
    throw InputEnded();
}

const ScreenBuffer& ScriptedTerminal::AtWait(std::size_t k) const {
    if (k >= snapshots_.size()) {
        throw std::out_of_range("no key wait " + std::to_string(k) + "; the program waited " +
                                std::to_string(snapshots_.size()) + " times");
    }
    return snapshots_[k];
}

}  // namespace drawmark::testing
