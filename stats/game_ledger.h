#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace drawmark {

// The binomial coefficient C(n, k) for n up to 99 and k up to 20, as a double (exact while
// it fits a double's 53 bits).
double Choose(int n, int k);
// The same exactly, for n up to 99 and k up to 8, where every one fits 64 bits; 0 beyond.
std::uint64_t ChooseExactly(int n, int k);

// The largest main draw whose sets the ledger counts: beyond it the subsets of a drawing
// are too many to count for every drawing.
inline constexpr int kLedgerMostNumbers = 8;

// How many pairs of drawings of a K-of-N game share exactly m main numbers, m = 3..K, in
// time linear in the drawings: every m-set a drawing holds is counted, each new holder of a
// set pairs with all its earlier holders, and the pairs sharing more than m numbers are then
// taken out. The sets of a size are counted in a table of every possible set where that is
// small, else in a hashed table of the sets seen (no larger than the drawings' own sets).
class GameLedger {
  public:
    GameLedger(int mainCount, int highest);  // K <= kLedgerMostNumbers
    ~GameLedger();
    GameLedger(const GameLedger&) = delete;
    GameLedger& operator=(const GameLedger&) = delete;

    // The drawing's main numbers, each from 1 to highest, all different, in any order.
    void Add(std::span<const int> main);
    // Entry m - 3 for exactly m shared numbers, m = 3..K.
    std::vector<std::uint64_t> Observed() const;

  private:
    class Table;
    int mainCount_;
    int highest_;
    std::vector<std::unique_ptr<Table>> tables_;  // for sizes 3..K
    std::vector<std::uint64_t> sharedPairs_;      // per size, the pairs holding a common set
    std::vector<int> sorted_;
};

// Whether a ledger of sets of that size from 1..highest keeps every table of all its sets in
// memory once the history is long, none hashed throughout: a long history then costs it no
// more than those tables, and no hashing per drawing.
bool LedgerStaysTabled(int size, int highest);

// C(n,2)·P(m), P(m) = C(K,m)·C(N−K,K−m)/C(N,K): the pairs among n drawings expected to share
// exactly m main numbers.
double ExpectedGameSharedPairs(std::uint64_t drawings, int mainCount, int highest, int shared);

}  // namespace drawmark
