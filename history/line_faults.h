#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drawmark {

// The faults found in a history's rows, each at its line (0 for one of the whole file),
// told in line order as NAME:LINE: what is wrong, as import and stats both list them.
class LineFaults {
  public:
    // Kept as text at the most; Count() counts them all.
    static constexpr std::size_t kStoredFaults = 1000;

    void Add(std::size_t line, std::string text) { faults_.push_back({line, std::move(text)}); }
    bool Empty() const { return faults_.empty(); }
    std::size_t Count() const { return faults_.size(); }
    // NAME:LINE: what (NAME: what for a fault of no line), in line order, at most
    // kStoredFaults of them.
    std::vector<std::string> Lines(std::string_view name) const;

  private:
    struct Fault {
        std::size_t line;
        std::string text;
    };
    std::vector<Fault> faults_;
};

}  // namespace drawmark
