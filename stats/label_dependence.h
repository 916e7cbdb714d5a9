#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace drawmark {

// How often each main number came under each label (a drawing machine, a ball set): the
// table behind the test of whether a number's count depends on the label.
class LabelTable {
  public:
    LabelTable(std::size_t labels, int highest);

    // One drawing under its label; no allocation, so that a twin can count millions.
    void Add(std::size_t label, std::span<const int> main);
    void Clear();

    std::size_t Labels() const { return drawings_.size(); }
    int Highest() const { return highest_; }
    std::uint64_t Drawings(std::size_t label) const { return drawings_[label]; }
    std::uint64_t Cell(std::size_t label, int number) const {
        return cells_[label * static_cast<std::size_t>(highest_) +
                      static_cast<std::size_t>(number - 1)];
    }
    // Number's count over every label.
    std::uint64_t Count(int number) const { return counts_[static_cast<std::size_t>(number - 1)]; }

  private:
    int highest_;
    std::vector<std::uint64_t> cells_;  // label * highest + number - 1
    std::vector<std::uint64_t> counts_;
    std::vector<std::uint64_t> drawings_;
};

// Pearson's statistic of the table against the counts expected were number and label
// independent: number j's count times label l's share of the drawings (each drawing holds
// the same K main numbers, so that is also label l's share of the numbers). A number never
// drawn expects nothing anywhere and adds nothing.
double LabelChiSquare(const LabelTable& table);

// A drawing without a label, in LabelledDrawings::sequence.
inline constexpr std::uint32_t kUnlabelled = UINT32_MAX;

// The drawings of a history with the label each was drawn under, as the test takes them.
struct LabelledDrawings {
    std::vector<std::string> labels;     // in the order they first come
    std::vector<std::uint32_t> labelOf;  // per labelled drawing, an index into labels
    std::vector<int> main;               // mainCount numbers per labelled drawing
    int mainCount = 6;
    int highest = 49;
    std::uint64_t unlabelled = 0;  // drawings with an empty label, left out of the test
    // Every drawing's label, oldest first, kUnlabelled for none: what a twin keeps.
    std::vector<std::uint32_t> sequence;

    // The drawing's main numbers under its label's text; an empty one counts as unlabelled.
    void Add(const std::string& label, std::span<const int> numbers);
    std::size_t Count() const { return labelOf.size(); }
    // Whether the labels can be tested: two of them at least.
    bool Testable() const { return labels.size() >= 2; }
};

// What the test of one kind of label found.
struct LabelTest {
    std::vector<std::string> labels;
    std::uint64_t drawings = 0;    // the labelled drawings tested
    std::uint64_t unlabelled = 0;  // left out
    double statistic = 0;
    std::uint64_t permutations = 0;
    std::optional<double> p;  // none without permutations
};

// The statistic of the real labels, and its p by permuting them: permutation i shuffles the
// labels across the drawings with a generator seeded by TwinSeed of a seed made of seed and
// stream, and i; p = (1 + those at least the real statistic) / (permutations + 1), where
// "at least" allows a relative 1e-9 so that values equal in exact arithmetic tie. The
// permutations are shared out among threads; the result is the same whatever their number.
LabelTest TestLabels(const LabelledDrawings& drawings, std::uint64_t permutations,
                     std::uint64_t seed, std::uint64_t stream, unsigned threads);

// Whether a permuted statistic counts as at least the real one.
bool AtLeast(double permuted, double real);

}  // namespace drawmark
