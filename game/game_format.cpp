#include "game/game_format.h"

#include <charconv>

namespace drawmark {

namespace {

// A whole number of at most three digits at the front of text, taken off it (the ranges are
// checked after, so that 100 is named as too large); false when there is none.
bool TakeNumber(std::string_view& text, int& value) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        ++digits;
    }
    if (digits == 0 || digits > 3) {
        return false;
    }
    std::from_chars(text.data(), text.data() + digits, value);
    text.remove_prefix(digits);
    return true;
}

[[noreturn]] void Refuse(std::string_view format, const std::string& why) {
    throw GameFormatError("the game format '" + std::string(format) + "' " + why);
}

std::string Part(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted += '\'';
    return quoted;
}

}  // namespace

int GameFormat::SameDrumCount() const {
    int count = 0;
    for (const ExtraDraw& extra : extras) {
        if (extra.drum == ExtraDraw::Drum::Same) {
            count += extra.count;
        }
    }
    return count;
}

GameFormat ParseGameFormat(std::string_view format) {
    GameFormat game;
    game.extras.clear();
    const std::size_t plus = format.find('+');
    std::string_view main = format.substr(0, plus);
    std::string_view rest = plus == std::string_view::npos ? "" : format.substr(plus);
    const std::string_view mainText = main;
    const bool countRead = TakeNumber(main, game.mainCount);
    const bool slash = countRead && !main.empty() && main.front() == '/';
    if (slash) {
        main.remove_prefix(1);
    }
    if (!slash || !TakeNumber(main, game.mainHigh) || !main.empty()) {
        Refuse(format, "does not begin with its main draw K/N, as in 6/49 (the part " +
                           Part(mainText) + ")");
    }
    if (game.mainCount < 1 || game.mainCount > kMostMainNumbers) {
        Refuse(format, "draws " + std::to_string(game.mainCount) +
                           " main numbers: from 1 to 20 are taken (the part " + Part(mainText) +
                           ")");
    }
    if (game.mainHigh < 2 || game.mainHigh > kHighestNumber) {
        Refuse(format, "draws from 1 to " + std::to_string(game.mainHigh) +
                           ": the highest number must be from 2 to 99 (the part " + Part(mainText) +
                           ")");
    }
    if (game.mainCount >= game.mainHigh) {
        Refuse(format, "draws " + std::to_string(game.mainCount) + " different numbers of " +
                           std::to_string(game.mainHigh) + " (the part " + Part(mainText) + ")");
    }
    int left = game.mainHigh - game.mainCount;  // what the main drum still holds
    while (!rest.empty()) {
        rest.remove_prefix(1);  // the '+'
        const std::size_t next = rest.find('+');
        std::string_view part = rest.substr(0, next);
        const std::string_view partText = part;
        rest = next == std::string_view::npos ? "" : rest.substr(next);
        ExtraDraw extra;
        if (!TakeNumber(part, extra.count) || extra.count < 1) {
            Refuse(format, "has an extra draw " + Part(partText) +
                               " that does not begin with how many numbers it draws, as in "
                               "+1 or +2/12");
        }
        if (part.empty()) {
            extra.drum = ExtraDraw::Drum::Same;
            extra.low = 1;
            extra.high = game.mainHigh;
            if (extra.count > left) {
                Refuse(format, "draws " + std::to_string(extra.count) +
                                   " more from the main drum (the part " + Part(partText) +
                                   "), which holds only " + std::to_string(left) + " more");
            }
            left -= extra.count;
            game.extras.push_back(extra);
            continue;
        }
        // A drum of its own: "/HI" or "/LO-HI".
        extra.drum = ExtraDraw::Drum::Own;
        int first = 0;
        bool read = part.front() == '/';
        if (read) {
            part.remove_prefix(1);
            read = TakeNumber(part, first);
        }
        extra.low = 1;
        extra.high = first;
        if (read && !part.empty()) {
            read = part.front() == '-';
            if (read) {
                part.remove_prefix(1);
                extra.low = first;
                read = TakeNumber(part, extra.high) && part.empty();
            }
        }
        if (!read) {
            Refuse(format, "has an extra draw " + Part(partText) +
                               " not of the form +B, +M/HI or +M/LO-HI");
        }
        if (extra.high > kHighestNumber || extra.low > extra.high) {
            Refuse(format, "has an extra drum " + Part(partText) +
                               " whose range is not within 0 to 99, lowest first");
        }
        if (extra.count > extra.high - extra.low + 1) {
            Refuse(format, "draws " + std::to_string(extra.count) +
                               " different numbers from a drum of " +
                               std::to_string(extra.high - extra.low + 1) + " (the part " +
                               Part(partText) + ")");
        }
        game.extras.push_back(extra);
    }
    return game;
}

std::string FormatText(const GameFormat& game) {
    std::string text = std::to_string(game.mainCount);
    text += '/';
    text += std::to_string(game.mainHigh);
    for (const ExtraDraw& extra : game.extras) {
        text += '+';
        text += std::to_string(extra.count);
        if (extra.drum == ExtraDraw::Drum::Own) {
            text += '/';
            if (extra.low != 1) {
                text += std::to_string(extra.low);
                text += '-';
            }
            text += std::to_string(extra.high);
        }
    }
    return text;
}

}  // namespace drawmark
