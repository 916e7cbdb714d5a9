#include "runtime/terminal/key_decoder.h"

#include <algorithm>

#include "runtime/code_page_437.h"
#include "runtime/terminal_device.h"

namespace drawmark {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr int kMaxParameterValue = 9999;
constexpr char kShiftTab = 15;

// The keys of "ESC [ n ~", by n.
std::string TildeKey(int n) {
    switch (n) {
        case 1:
        case 7:
            return keys::kHome;
        case 2:
            return keys::kInsert;
        case 3:
            return keys::kDelete;
        case 4:
        case 8:
            return keys::kEnd;
        case 5:
            return keys::kPageUp;
        case 6:
            return keys::kPageDown;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return keys::Function(n - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return keys::Function(n - 11);
        case 23:
        case 24:
            return keys::Function(n - 12);
        default:
            return {};
    }
}

// The keys whose final byte alone names them, in both the CSI and the SS3 form.
std::string LetterKey(unsigned char finalByte) {
    switch (finalByte) {
        case 'A':
            return keys::kUp;
        case 'B':
            return keys::kDown;
        case 'C':
            return keys::kRight;
        case 'D':
            return keys::kLeft;
        case 'H':
            return keys::kHome;
        case 'F':
            return keys::kEnd;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return keys::Function(finalByte - 'P' + 1);
        case 'Z':
            return keys::Extended(kShiftTab);
        default:
            return {};
    }
}

// The numeric keypad in application mode (SS3 only): Enter and the digits and signs.
std::string KeypadKey(unsigned char finalByte) {
    if (finalByte == 'M') {
        return keys::kEnter;
    }
    if (finalByte >= 'j' && finalByte <= 'y') {
        return std::string(1, "*+,-./0123456789"[finalByte - 'j']);
    }
    return {};
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
    for (char c : bytes) {
        Byte(static_cast<unsigned char>(c));
    }
    if (!bytes.empty()) {
        idleMs_ = 0;
    }
}

void KeyDecoder::Elapse(int elapsedMs) {
    if (state_ == State::Ground || elapsedMs <= 0) {
        return;
    }
    idleMs_ = std::min(idleMs_ + elapsedMs, kSequenceTimeoutMs);
    if (TimeoutMs() == 0) {
        Settle();
    }
}

void KeyDecoder::Finish() {
    Settle();
}

int KeyDecoder::TimeoutMs() const {
    switch (state_) {
        case State::Ground:
            return -1;
        case State::Escape:
            return std::max(0, kEscapeTimeoutMs - idleMs_);
        default:
            return std::max(0, kSequenceTimeoutMs - idleMs_);
    }
}

std::string KeyDecoder::TakeKey() {
    if (keys_.empty()) {
        return {};
    }
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void KeyDecoder::Emit(std::string key) {
    if (!key.empty()) {
        keys_.push_back(std::move(key));
    }
}

void KeyDecoder::Discard() {
    keys_.clear();
    afterCarriageReturn_ = false;
    Reset();
}

void KeyDecoder::Reset() {
    state_ = State::Ground;
    idleMs_ = 0;
    parameterCount_ = 0;
    parameterStarted_ = false;
    unusual_ = false;
    continuationLeft_ = 0;
    dropCharacter_ = false;
    rawCount_ = 0;
}

// A timeout or the end of input: a lone ESC was the Esc key; a broken sequence or
// character is dropped.
void KeyDecoder::Settle() {
    if (state_ == State::Escape) {
        Emit(keys::kEscape);
    }
    if (state_ == State::Utf8) {
        EmitUnreadable();
    }
    Reset();
}

void KeyDecoder::Byte(unsigned char byte) {
    const bool lineFeedAfterEnter = afterCarriageReturn_ && byte == '\n';
    afterCarriageReturn_ = false;
    if (lineFeedAfterEnter) {
        return;  // the CR of that line end was the Enter already
    }
    switch (state_) {
        case State::Ground:
            GroundByte(byte);
            break;
        case State::Escape:
            if (byte == '[') {
                state_ = State::Csi;
            } else if (byte == 'O') {
                state_ = State::Ss3;
            } else if (byte == kEsc) {
                // Esc pressed, then a key with a sequence (or Esc again).
                Emit(keys::kEscape);
                Reset();
                state_ = State::Escape;
            } else if (byte >= 0x80) {
                Reset();
                dropCharacter_ = true;
                Utf8Byte(byte);
            } else {
                Reset();  // Alt with a key
            }
            break;
        case State::Csi:
        case State::Ss3:
            SequenceByte(byte);
            break;
        case State::LinuxFunction:
            // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
            if (byte >= 'A' && byte <= 'E') {
                Emit(keys::Function(byte - 'A' + 1));
                Reset();
            } else {
                Reset();
                GroundByte(byte);
            }
            break;
        case State::Utf8:
            Utf8Byte(byte);
            break;
    }
}

void KeyDecoder::GroundByte(unsigned char byte) {
    if (byte == kEsc) {
        Reset();
        state_ = State::Escape;
    } else if (byte == '\r' || byte == '\n') {
        Emit(keys::kEnter);
        afterCarriageReturn_ = byte == '\r';
    } else if (byte == 0x7F || byte == 0x08) {
        Emit(keys::kBackspace);
    } else if (byte == 0) {
        // A NUL would read as the start of a two-character key.
    } else if (byte < 0x80) {
        Emit(std::string(1, static_cast<char>(byte)));
    } else {
        Utf8Byte(byte);
    }
}

void KeyDecoder::SequenceByte(unsigned char byte) {
    if (byte >= '0' && byte <= '9') {
        if (!parameterStarted_) {
            parameterStarted_ = true;
            if (parameterCount_ < kMaxParameters) {
                parameters_[parameterCount_] = 0;
            }
            ++parameterCount_;
        }
        if (parameterCount_ <= kMaxParameters) {
            int& value = parameters_[parameterCount_ - 1];
            value = std::min(value * 10 + (byte - '0'), kMaxParameterValue);
        }
    } else if (byte == ';' || byte == ':') {
        if (!parameterStarted_) {
            // An empty parameter keeps its place.
            if (parameterCount_ < kMaxParameters) {
                parameters_[parameterCount_] = -1;
            }
            ++parameterCount_;
        }
        parameterStarted_ = false;
        if (byte == ':') {
            unusual_ = true;
        }
    } else if (byte >= 0x3C && byte <= 0x3F) {
        unusual_ = true;  // private marker: < = > ?
    } else if (byte == '$' && state_ == State::Csi && parameterStarted_) {
        FinishSequence(byte);  // rxvt's shifted keys end in "$"
    } else if (byte >= 0x20 && byte <= 0x2F) {
        unusual_ = true;  // intermediate byte
    } else if (byte >= 0x40 && byte <= 0x7E) {
        FinishSequence(byte);
    } else {
        // A control byte or a non-ASCII byte breaks the sequence off; the sequence is
        // dropped and the byte read as the start of something new.
        Reset();
        GroundByte(byte);
    }
}

int KeyDecoder::Parameter(std::size_t index, int fallback) const {
    if (index >= parameterCount_ || index >= kMaxParameters || parameters_[index] < 0) {
        return fallback;
    }
    return parameters_[index];
}

void KeyDecoder::FinishSequence(unsigned char finalByte) {
    const bool ss3 = state_ == State::Ss3;
    std::string key;
    if (!unusual_ && parameterCount_ <= kMaxParameters) {
        if (ss3) {
            key = LetterKey(finalByte);
            if (key.empty()) {
                key = KeypadKey(finalByte);
            }
        } else if (finalByte == '~' || finalByte == '$' || finalByte == '^' || finalByte == '@') {
            // rxvt marks Shift with "$", Ctrl with "^" and both with "@" in place of "~".
            key = TildeKey(Parameter(0, 0));
        } else if (finalByte == '[' && parameterCount_ == 0) {
            Reset();
            state_ = State::LinuxFunction;
            return;
        } else {
            // "ESC [ 1 ; 5 A": the first parameter is 1 (or absent) when a modifier follows.
            const int first = Parameter(0, 1);
            if (first == 1) {
                key = LetterKey(finalByte);
            }
        }
    }
    Emit(std::move(key));
    Reset();
}

void KeyDecoder::Utf8Byte(unsigned char byte) {
    if (state_ == State::Utf8) {
        if ((byte & 0xC0) != 0x80) {
            // The character broke off: it was no UTF-8; read the byte afresh.
            EmitUnreadable();
            Reset();
            GroundByte(byte);
            return;
        }
        codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
        raw_[rawCount_++] = byte;
        if (--continuationLeft_ > 0) {
            return;
        }
        const char32_t c = codePoint_;
        const bool valid = c >= minimum_ && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        const bool drop = dropCharacter_;
        if (!valid) {
            EmitUnreadable();
        }
        Reset();
        if (valid && !drop) {
            // Only characters beyond ASCII: the glyphs of the control bytes stay glyphs. A
            // character the code page lacks shows as "?", so that it never vanishes unseen
            // from a typed name.
            const auto code = Cp437FromCodePoint(c);
            Emit(code && *code >= 0x80 ? std::string(1, static_cast<char>(*code)) : "?");
        }
        return;
    }
    const bool drop = dropCharacter_;
    if (byte >= 0xC2 && byte <= 0xDF) {
        codePoint_ = byte & 0x1F;
        continuationLeft_ = 1;
        minimum_ = 0x80;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        codePoint_ = byte & 0x0F;
        continuationLeft_ = 2;
        minimum_ = 0x800;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        codePoint_ = byte & 0x07;
        continuationLeft_ = 3;
        minimum_ = 0x10000;
    } else {
        // A stray continuation byte or one that never starts a character.
        Reset();
        raw_[rawCount_++] = byte;
        dropCharacter_ = drop;
        EmitUnreadable();
        Reset();
        return;
    }
    state_ = State::Utf8;
    dropCharacter_ = drop;
    raw_[0] = byte;
    rawCount_ = 1;
}

// The bytes of a character that was no UTF-8, read as Latin-1.
void KeyDecoder::EmitUnreadable() {
    if (dropCharacter_) {
        return;
    }
    for (std::size_t i = 0; i < rawCount_; ++i) {
        const auto code = Cp437FromCodePoint(raw_[i]);
        Emit(code && *code >= 0x80 ? std::string(1, static_cast<char>(*code)) : "?");
    }
}

}  // namespace drawmark
