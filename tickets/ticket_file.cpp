/*
 * Reads tickets from text, one a line, and writes their numbers back as text. ReadTickets cuts
 * each line at # and then at every +, and TakeNumbers checks each group against the draw it
 * belongs to. Faults are gathered over the whole text rather than stopping at the first, and a
 * single one empties the list of tickets. TicketMainText and TicketExtrasText use the same blanks
 * and + signs that the reader takes.
 */
#include "tickets/ticket_file.h"

#include <charconv>

#include "history/line_faults.h"

namespace drawmark {

namespace {

bool IsSeparator(char c) {
    // \r is among them so that lines ending in \r\n read like the others. A character not listed,
    // such as a semicolon, stays in its word and makes it a fault.
    return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\v' || c == '\f';
}

// The words of one part of a line, between blanks and commas.
std::vector<std::string_view> Words(std::string_view part) {
    // The words are views into the caller's text and live no longer than it. A run of separators
    // yields no empty word: "3, 7" gives 3 and 7, and a blank part gives none.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < part.size()) {
        while (i < part.size() && IsSeparator(part[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < part.size() && !IsSeparator(part[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(part.substr(start, i - start));
        }
    }
    return words;
}

std::string Plural(std::size_t count, const std::string& what) {
    return std::to_string(count) + " " + what + (count == 1 ? " number" : " numbers");
}

// The numbers of one draw of the ticket, each checked: false, with the faults added, when
// they do not fit.
bool TakeNumbers(const std::vector<std::string_view>& words, int wanted, int low, int high,
                 const std::string& what, const std::string& format, std::size_t line,
                 LineFaults& faults, std::vector<int>& numbers) {
    bool whole = true;
    // Indexed by the number, so low must not be negative and high must not pass kHighestNumber.
    std::vector<bool> seen(static_cast<std::size_t>(kHighestNumber) + 1, false);
    for (const std::string_view word : words) {
        int number = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        // The whole word has to be used up: "7x" stops at the x and is a fault, as is a number too
        // large for an int. "-3" does parse and is caught by the range below.
        if (error != std::errc() || end != word.data() + word.size()) {
            std::string text = "\"";
            text += word;
            text += "\" among the " + what + " numbers is not a whole number";
            faults.Add(line, std::move(text));
            whole = false;
            continue;
        }
        // Tested before seen is looked up, since a number out of range could index past its end.
        if (number < low || number > high) {
            faults.Add(line, "the " + what + " number " + std::to_string(number) + " is not from " +
                                 std::to_string(low) + " to " + std::to_string(high) + " (" +
                                 format + ")");
            whole = false;
        } else if (seen[static_cast<std::size_t>(number)]) {
            faults.Add(line, "the " + what + " number " + std::to_string(number) + " comes twice");
            whole = false;
        } else {
            seen[static_cast<std::size_t>(number)] = true;
        }
        // Kept even when out of range or repeated; the caller drops the ticket once the result is
        // false.
        numbers.push_back(number);
    }
    // Counts words, not numbers kept, so one unreadable word among the right many is reported once
    // and not as a missing number too.
    if (words.size() != static_cast<std::size_t>(wanted)) {
        faults.Add(line, "the ticket holds " + Plural(words.size(), what) + ", " + format +
                             " takes " + std::to_string(wanted));
        whole = false;
    }
    return whole;
}

}  // namespace

TicketList ReadTickets(std::string_view text, std::string_view name, const GameFormat& format,
                       const std::vector<std::string>& extraNames) {
    const std::string formatText = FormatText(format);
    std::vector<std::size_t> ownDraws;  // the extra draws a ticket picks numbers for
    for (std::size_t d = 0; d < format.extras.size(); ++d) {
        if (format.extras[d].drum == ExtraDraw::Drum::Own) {
            ownDraws.push_back(d);
        }
    }
    // Names may be fewer than the draws: a draw at index 1 without a name becomes "extra2".
    const auto DrawName = [&](std::size_t d) {
        return d < extraNames.size() ? extraNames[d] : "extra" + std::to_string(d + 1);
    };
    TicketList list;
    LineFaults faults;
    std::size_t line = 0;
    // A byte-order mark, as some editors begin a file, is no part of the first ticket.
    std::size_t at = text.starts_with("\xef\xbb\xbf") ? 3 : 0;
    while (at < text.size()) {
        // Raised before anything is skipped, so that blank and comment lines count and the faults
        // name the line an editor shows.
        ++line;
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view content = text.substr(at, end - at);
        // On a last line without a newline this goes one past the size, which ends the loop.
        at = end + 1;
        content = content.substr(0, std::min(content.find('#'), content.size()));
        std::vector<std::string_view> parts;
        // Each + adds a part, empty or not: "1 2 +" gives two, and the empty second one later
        // fails on its count of numbers.
        for (std::size_t from = 0;;) {
            const std::size_t plus = content.find('+', from);
            parts.push_back(content.substr(
                from, plus == std::string_view::npos ? std::string_view::npos : plus - from));
            if (plus == std::string_view::npos) {
                break;
            }
            from = plus + 1;
        }
        // Blank or only a comment. A line holding just a + has two parts and goes on to be
        // checked.
        if (parts.size() == 1 && Words(parts[0]).empty()) {
            continue;
        }
        if (parts.size() != ownDraws.size() + 1) {
            if (ownDraws.empty()) {
                faults.Add(line, "a + begins the numbers of a drum of its own, and " + formatText +
                                     " has none");
            } else if (parts.size() <= ownDraws.size()) {
                // parts.size() − 1 groups were given, which is also the index of the first one
                // lacking: with two drums, "1 2 + 3" names the second.
                faults.Add(line, "the ticket lacks + and the " +
                                     DrawName(ownDraws[parts.size() - 1]) + " numbers (" +
                                     formatText + ")");
            } else {
                faults.Add(line, "the ticket holds " + std::to_string(parts.size() - 1) +
                                     " groups after +, " + formatText + " has " +
                                     std::to_string(ownDraws.size()) +
                                     (ownDraws.size() == 1 ? " drum" : " drums") + " of its own");
            }
            continue;
        }
        Ticket ticket;
        ticket.line = line;
        // One entry for each extra draw, so that extras keeps the format's indices; those drawn
        // from the main drum stay empty.
        ticket.extras.resize(format.extras.size());
        bool whole = TakeNumbers(Words(parts[0]), format.mainCount, 1, format.mainHigh, "main",
                                 formatText, line, faults, ticket.main);
        for (std::size_t i = 0; i < ownDraws.size(); ++i) {
            const ExtraDraw& extra = format.extras[ownDraws[i]];
            // TakeNumbers stands before && whole so that it runs even after an earlier group
            // failed, and one pass reports the faults of every group.
            whole = TakeNumbers(Words(parts[i + 1]), extra.count, extra.low, extra.high,
                                DrawName(ownDraws[i]), formatText, line, faults,
                                ticket.extras[ownDraws[i]]) &&
                    whole;
        }
        if (whole) {
            list.tickets.push_back(std::move(ticket));
        }
    }
    // All or nothing: a caller never gets the good tickets of a text that also holds bad ones.
    if (!faults.Empty()) {
        list.tickets.clear();
        list.faults = faults.Lines(name);
        list.faultCount = faults.Count();
    }
    return list;
}

std::string TicketMainText(const Ticket& ticket) {
    std::string text;
    for (const int number : ticket.main) {
        text += text.empty() ? "" : " ";
        text += std::to_string(number);
    }
    return text;
}

std::string TicketExtrasText(const Ticket& ticket, const GameFormat& format) {
    std::string text;
    for (std::size_t d = 0; d < format.extras.size(); ++d) {
        // A draw from the main drum has no numbers on a ticket, so it gets no + either. Own draws
        // of 5 and of 7 9 give "5 + 7 9", and a game without such drums gives an empty text.
        if (format.extras[d].drum != ExtraDraw::Drum::Own) {
            continue;
        }
        text += text.empty() ? "" : " + ";
        std::string draw;
        for (const int number : ticket.extras[d]) {
            draw += draw.empty() ? "" : " ";
            draw += std::to_string(number);
        }
        text += draw;
    }
    return text;
}

}  // namespace drawmark
