#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "game/game_format.h"

namespace drawmark {

// What the strategies may know of one drum before a drawing: the counts of its numbers and
// pairs over the last W drawings, the current gaps over all the drawings before, and those
// drawings' own numbers, newest first. Nothing of the drawing being matched is in it.
class PoolPast {
  public:
    PoolPast(int low, int high, int draws, std::uint64_t window);

    int Low() const { return low_; }
    int Size() const { return size_; }
    int Draws() const { return draws_; }  // how many of its numbers a drawing holds
    // How often the number came in the window (the last W drawings, or all when fewer).
    std::uint32_t Count(int number) const { return counts_[Index(number)]; }
    // How often the two numbers came together in the window (0 for a number with itself).
    std::uint32_t Pair(int a, int b) const {
        return pairs_[Index(a) * static_cast<std::size_t>(size_) + Index(b)];
    }
    // Pair(a, x) for every x of the drum, lowest first.
    std::span<const std::uint32_t> PairsOf(int a) const {
        return std::span<const std::uint32_t>(pairs_).subspan(
            Index(a) * static_cast<std::size_t>(size_), static_cast<std::size_t>(size_));
    }
    // The drawings since the number last came; all the drawings before for one never drawn.
    std::uint64_t Gap(int number) const { return seen_ - lastSeen_[Index(number)]; }
    // The drum's numbers by their count in the window, most first, the smaller first on a tie.
    std::span<const int> ByCount() const { return byCount_; }
    // The first count of the drum's numbers by their gap, longest first, the smaller first
    // on a tie.
    void LongestGaps(std::size_t count, std::vector<int>& into) const;
    // The most frequent pair of the drum's numbers in the window, the smaller on a tie (by its
    // first number, then its second).
    std::pair<int, int> MostFrequentPair() const;
    // The numbers of the drawing that many back (1: the previous one), ascending, while it is
    // in the window.
    std::span<const int> Back(std::uint64_t back) const;
    std::uint64_t InWindow() const { return seen_ < window_ ? seen_ : window_; }

    // The walker's part: a drawing becomes the past only once it has been matched.
    void Add(std::span<const int> numbers);

  private:
    std::size_t Index(int number) const { return static_cast<std::size_t>(number - low_); }
    std::uint64_t CountKey(int number) const;
    // The number's count went up or down by one: it moves to its place in byCount_.
    void Rise(int number);
    void Fall(int number);
    int low_;
    int size_;
    int draws_;
    std::uint64_t window_;
    std::uint64_t seen_ = 0;
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint32_t> pairs_;  // [a * size + b] and [b * size + a], as indices
    // Of each row a, the largest Pair(a, b) for b > a, so that the most frequent pair needs
    // no scan of every pair; a row a count of which fell from its largest is stale until the
    // pair is asked for. An increase never makes it stale.
    mutable std::vector<std::uint32_t> rowMost_;
    mutable std::vector<char> rowStale_;
    std::vector<std::uint64_t> lastSeen_;  // the drawing (from 1) it last came in; 0: never
    // Both rankings, kept in order one drawing at a time rather than sorted for each.
    std::vector<int> byCount_;
    std::vector<std::uint64_t> byCountKey_;  // CountKey of each, in the same order
    std::vector<std::size_t> countPlace_;    // where each number stands in byCount_
    // The numbers by gap as a list of indices, a drawn number moved to its end: the next
    // and the one before, index size standing for the list's ends.
    std::vector<std::size_t> gapNext_;
    std::vector<std::size_t> gapPrev_;
    std::vector<int> ring_;  // the window's drawings, draws numbers each
};

// The past before a drawing, as a strategy sees it: the main drum's, then each drum of its
// own's (same-drum extras are never counted: only main numbers are).
class PastView {
  public:
    PastView(const GameFormat& game, std::uint64_t window);

    const GameFormat& Game() const { return game_; }
    std::uint64_t Drawings() const { return drawings_; }  // how many came before
    // 0: the main numbers; then one for each extra draw from a drum of its own, in order.
    std::size_t PoolCount() const { return pools_.size(); }
    const PoolPast& Pool(std::size_t pool) const { return pools_[pool]; }
    // The extra draw (index into the game's extras) of pool p > 0.
    std::size_t ExtraOfPool(std::size_t pool) const { return extraOf_[pool]; }

  private:
    friend class PastWalker;
    GameFormat game_;
    std::uint64_t drawings_ = 0;
    std::vector<PoolPast> pools_;
    std::vector<std::size_t> extraOf_;
};

// Walks forward: the view holds the drawings added so far and no other. The walk adds a
// drawing after it has been matched, so a strategy cannot look ahead.
class PastWalker {
  public:
    PastWalker(const GameFormat& game, std::uint64_t window) : view_(game, window) {}
    const PastView& View() const { return view_; }
    // One drawing: its main numbers and each extra draw's, in any order.
    void Add(std::span<const int> main, std::span<const std::vector<int>> extras);

  private:
    PastView view_;
};

}  // namespace drawmark
