#pragma once

#include <vector>

#include "game/game_format.h"

namespace drawmark {

// How well a ticket did in one drawing: how many of its main numbers were drawn, and for
// each extra draw how many of its balls the ticket holds (for one from the main drum, among
// the ticket's main numbers not matched; for a drum of its own, among the numbers the
// ticket picked from that drum, as many as the drum gives).
struct MatchClass {
    int main = 0;
    std::vector<int> extras;

    bool operator==(const MatchClass&) const = default;
};

// A class with the exact chance that one fair drawing gives a ticket that class; every
// ticket has the same chances, however it was chosen.
struct ClassChance {
    MatchClass match;
    double chance = 0;
};

// Every class of the game, ordered as players rank them: by main numbers matched, then by
// the extras matched, draw by draw (5+0 is above 4+2), lowest first; their chances sum to 1.
//   P(m main) = C(K,m)·C(N−K,K−m)/C(N,K);
//   e of a same-drum draw of B balls among the ticket's U = K − m numbers not yet matched, out
//   of the L balls the drum still holds: C(U,e)·C(L−U,B−e)/C(L,B) (U and L then shrink by e
//   and B for the next same-drum draw);
//   j of a drum of its own of M balls from S, the ticket holding M of its numbers:
//   C(M,j)·C(S−M,M−j)/C(S,M).
std::vector<ClassChance> MatchClassChances(const GameFormat& game);

// "3", "5+bonus" style names are the outputs'; this is "5+1", "4+0+1": the main numbers,
// then each extra draw's count.
std::string MatchClassText(const MatchClass& match);

}  // namespace drawmark
