#include "tickets/match_classes.h"

#include <algorithm>
#include <string>

#include "stats/game_ledger.h"

namespace drawmark {

namespace {

double Hypergeometric(int hits, int marked, int total, int drawn) {
    return Choose(marked, hits) * Choose(total - marked, drawn - hits) / Choose(total, drawn);
}

// Extends the classes of the draws before extra draw d with every count of that draw.
void AddExtraDraw(const GameFormat& game, std::size_t d, std::vector<ClassChance>& classes) {
    const ExtraDraw& extra = game.extras[d];
    std::vector<ClassChance> next;
    for (const ClassChance& before : classes) {
        int unmatched = 0;  // the ticket's numbers of the drum this draw takes from, not yet hit
        int left = 0;       // the balls that drum still holds
        if (extra.drum == ExtraDraw::Drum::Same) {
            unmatched = game.mainCount - before.match.main;
            left = game.mainHigh - game.mainCount;
            for (std::size_t e = 0; e < d; ++e) {
                if (game.extras[e].drum == ExtraDraw::Drum::Same) {
                    unmatched -= before.match.extras[e];
                    left -= game.extras[e].count;
                }
            }
        } else {
            unmatched = extra.count;
            left = extra.high - extra.low + 1;
        }
        for (int hits = 0; hits <= std::min(extra.count, unmatched); ++hits) {
            const double p = Hypergeometric(hits, unmatched, left, extra.count);
            if (p <= 0) {
                continue;
            }
            ClassChance after = before;
            after.match.extras.push_back(hits);
            after.chance *= p;
            next.push_back(std::move(after));
        }
    }
    classes = std::move(next);
}

}  // namespace

std::vector<ClassChance> MatchClassChances(const GameFormat& game) {
    std::vector<ClassChance> classes;
    const int k = game.mainCount;
    const int n = game.mainHigh;
    for (int m = 0; m <= k; ++m) {
        const double p = Hypergeometric(m, k, n, k);
        if (p > 0) {
            classes.push_back({{m, {}}, p});
        }
    }
    for (std::size_t d = 0; d < game.extras.size(); ++d) {
        AddExtraDraw(game, d, classes);
    }
    std::sort(classes.begin(), classes.end(), [](const ClassChance& a, const ClassChance& b) {
        if (a.match.main != b.match.main) {
            return a.match.main < b.match.main;
        }
        return a.match.extras < b.match.extras;
    });
    return classes;
}

std::string MatchClassText(const MatchClass& match) {
    std::string text = std::to_string(match.main);
    for (int hits : match.extras) {
        text += '+';
        text += std::to_string(hits);
    }
    return text;
}

}  // namespace drawmark
