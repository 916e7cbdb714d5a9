// The tickets file on any bytes. The first byte picks the game; the rest is the file. Every
// ticket read must fit the game (K different main numbers in range, each drum of its own's
// numbers different and in range, none picked for a draw of the main drum), stand on a line
// of the file, in order; a file with any fault gives no ticket and names each fault's line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_format.h"
#include "tickets/ticket_file.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckNumbers(std::vector<int> numbers, int count, int low, int high) {
    Check(numbers.size() == static_cast<std::size_t>(count));
    std::sort(numbers.begin(), numbers.end());
    Check(std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end());
    for (const int n : numbers) {
        Check(n >= low && n <= high);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kFormats[] = {"6/49+1",      "5/69+1/26",  "5/50+2/12", "7/47+3",
                                           "6/90+1+1/90", "6/49+1/0-9", "20/80",     "2/4"};
    if (size == 0) {
        return 0;
    }
    const drawmark::GameFormat format =
        drawmark::ParseGameFormat(kFormats[data[0] % (sizeof kFormats / sizeof *kFormats)]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const drawmark::TicketList list = drawmark::ReadTickets(text, "T", format, {"bonus", "drum"});
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (list.faultCount > 0) {
        Check(list.tickets.empty());
        Check(list.faults.size() <= list.faultCount);
        for (const std::string& fault : list.faults) {
            Check(fault.rfind("T:", 0) == 0);
        }
        return 0;
    }
    std::size_t previous = 0;
    for (const drawmark::Ticket& ticket : list.tickets) {
        Check(ticket.line > previous && ticket.line <= lines);
        previous = ticket.line;
        CheckNumbers(ticket.main, format.mainCount, 1, format.mainHigh);
        Check(ticket.extras.size() == format.extras.size());
        for (std::size_t d = 0; d < format.extras.size(); ++d) {
            const drawmark::ExtraDraw& extra = format.extras[d];
            if (extra.drum == drawmark::ExtraDraw::Drum::Same) {
                Check(ticket.extras[d].empty());
            } else {
                CheckNumbers(ticket.extras[d], extra.count, extra.low, extra.high);
            }
        }
        Check(!drawmark::TicketMainText(ticket).empty());
    }
    return 0;
}
