#include "app/published_choice.h"

#include <utility>

namespace drawmark {

namespace {

std::string Drawings(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " drawing" : " drawings");
}

std::string EraName(const ChosenGame& game, std::size_t era) {
    const ChosenGame::Era& e = game.eras[era];
    return e.from.empty() ? e.formatText : e.formatText + " from " + e.from;
}

}  // namespace

PublishedChoice ChoosePublishedDrawings(const PublishedHistory& history, const ChosenGame& game,
                                        const EraChoice& choice, const std::string& fileName,
                                        const std::string& shownName) {
    PublishedChoice result;
    if (history.drawings.empty()) {
        result.refusal = shownName + ": holds no drawing" +
                         (history.passedOver > 0 ? " between --since and --until" : "");
        return result;
    }
    std::size_t era = game.EraOn(history.drawings.back().date.IsoText());
    if (choice.inForceOn) {
        era = game.EraOn(choice.inForceOn->IsoText());
        if (era == ChosenGame::kNoEra) {
            result.refusal = "--era " + choice.inForceOn->IsoText() + ": " + game.Label() +
                             " has no era before " + game.eras.front().from;
            return result;
        }
    }
    std::vector<std::uint64_t> perEra(game.eras.size(), 0);
    for (const PublishedDrawing& drawing : history.drawings) {
        ++perEra[drawing.era];
    }
    if (perEra[era] == 0) {
        result.refusal = shownName + ": holds no drawing of the era " + EraName(game, era);
        return result;
    }
    std::uint64_t skip = 0;
    if (choice.newest) {
        if (*choice.newest > perEra[era]) {
            result.refusal = "--drawings " + std::to_string(*choice.newest) + ": " + shownName +
                             " holds only " + Drawings(perEra[era]) + " of the era " +
                             EraName(game, era);
            return result;
        }
        skip = perEra[era] - *choice.newest;
    }

    const ChosenGame::Era& chosen = game.eras[era];
    std::vector<std::string> names(
        game.extraNames.begin(),
        game.extraNames.begin() + static_cast<long>(chosen.format.extras.size()));
    DrawingCollector collector(fileName, chosen.format, names);
    GameIdentity& identity = collector.Game();
    identity.dataFile = false;
    identity.name = game.name;
    identity.eraFrom = chosen.from;
    for (std::size_t e = 0; e < game.eras.size(); ++e) {
        if (e != era && perEra[e] > 0) {
            identity.leftOutEras.push_back({game.eras[e].formatText, game.eras[e].from, perEra[e]});
        }
    }
    std::optional<LabelledDrawings> machines, ballSets;
    for (auto [named, labelled] :
         {std::pair{history.hasMachines, &machines}, std::pair{history.hasBallSets, &ballSets}}) {
        if (named) {
            *labelled = LabelledDrawings{};
            (*labelled)->mainCount = chosen.format.mainCount;
            (*labelled)->highest = chosen.format.mainHigh;
        }
    }
    std::uint64_t seen = 0;
    for (const PublishedDrawing& drawing : history.drawings) {
        if (drawing.era != era || seen++ < skip) {
            continue;
        }
        if (machines) {
            machines->Add(drawing.machine, drawing.main);
        }
        if (ballSets) {
            ballSets->Add(drawing.ballSet, drawing.main);
        }
        NamedDrawing named{drawing.date, drawing.main, drawing.extras};
        const std::string checksumText = ChecksumLine(named);
        collector.Add(std::move(named), checksumText, drawing.line);
    }
    result.drawings = collector.Finish();
    result.drawings->machines = std::move(machines);
    result.drawings->ballSets = std::move(ballSets);
    return result;
}

}  // namespace drawmark
