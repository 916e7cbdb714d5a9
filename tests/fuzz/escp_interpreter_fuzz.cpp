// The ESC/P interpreter on any bytes at all: it must end, and the pages and characters it
// gives are bounded by the input: a page needs a byte that ends it (at most one more at the
// end of input), and a byte prints at most one character, a tab at most eight.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "printout/escp_interpreter.h"

namespace {

using namespace drawmark::printout;

class Counter : public PageEvents {
  public:
    void Character(const PrintedChar& c) override {
        ++characters;
        if (c.x < 0 || c.x + c.width > kLineWidth || c.y < 0 || c.width <= 0) {
            std::abort();  // off the line or off the form
        }
    }
    void PageEnd() override { ++pages; }
    void Initialised(bool) override {}
    void Skipped(std::uint64_t, std::string_view) override {}
    std::size_t characters = 0;
    std::size_t pages = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte splits the rest into two feeds, so sequences break across them.
    const std::string_view data(reinterpret_cast<const char*>(bytes + 1), size - 1);
    const std::size_t split = data.empty() ? 0 : bytes[0] % data.size();
    Counter counter;
    EscpInterpreter interpreter(counter);
    interpreter.Feed(data.substr(0, split));
    interpreter.Feed(data.substr(split));
    interpreter.Finish();
    if (counter.pages > data.size() + 1 || counter.characters > 8 * data.size()) {
        std::abort();
    }
    return 0;
}
