#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace drawmark {

// One draw beside the main numbers: more numbers from the main drum, after the main ones
// (a bonus, supplementaries), or numbers from a drum of its own (a powerball, stars).
struct ExtraDraw {
    enum class Drum { Same, Own };
    Drum drum = Drum::Same;
    int count = 1;  // how many different numbers it draws
    int low = 1;    // its own drum's range; for the same drum, the main range
    int high = 49;

    bool operator==(const ExtraDraw&) const = default;
};

// A lotto game as drawn: K different numbers from 1..N, then each extra draw in turn.
struct GameFormat {
    int mainCount = 6;  // K
    int mainHigh = 49;  // N
    std::vector<ExtraDraw> extras;

    bool operator==(const GameFormat&) const = default;

    // How many numbers of the main drum the same-drum extras take, after the main ones.
    int SameDrumCount() const;
};

// The largest game the statistics take.
inline constexpr int kMostMainNumbers = 20;
inline constexpr int kHighestNumber = 99;

// A FORMAT that cannot be read, with a message that names the part that is wrong.
class GameFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a FORMAT: `K/N`, then `+B` for each extra draw from the same drum and `+M/HI` or
// `+M/LO-HI` for each from a drum of its own ("6/49+1", "5/69+1/26", "6/90+1+1/90").
GameFormat ParseGameFormat(std::string_view text);

// The FORMAT of a game, as ParseGameFormat reads it; an own drum from 1 is written `M/HI`.
std::string FormatText(const GameFormat& game);

}  // namespace drawmark
