#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/game_choice.h"
#include "history/published_history.h"
#include "stats/chosen_drawings.h"
#include "stats/history_statistics.h"

namespace drawmark {

// The drawings of a published history the statistics take: one era's, never a mix.
struct EraChoice {
    std::optional<CalendarDate> inForceOn;  // --era: the era of that date; else the newest's
    std::optional<std::uint64_t> newest;    // --drawings: only so many of its newest
};

// The drawings of the chosen era, or why there are none to take.
struct PublishedChoice {
    std::optional<ChosenDrawings> drawings;
    std::string refusal;  // when drawings is none: one line, without the program's name
};

// The drawings of the chosen era of a history read by ReadPublishedHistory, oldest first,
// each with its date and line; the drawings of every other era are named as left out.
PublishedChoice ChoosePublishedDrawings(const PublishedHistory& history, const ChosenGame& game,
                                        const EraChoice& choice, const std::string& fileName,
                                        const std::string& shownName);

}  // namespace drawmark
