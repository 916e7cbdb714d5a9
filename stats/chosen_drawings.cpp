#include "stats/chosen_drawings.h"

#include <optional>

#include "drawings/drawing_file.h"
#include "stats/whole_drawing.h"

namespace drawmark {

DrawingCollector::DrawingCollector(std::string file, const GameFormat& format,
                                   std::vector<std::string> extraNames)
    : chosen_{format,
              std::move(extraNames),
              {},
              NewFingerprint(std::move(file)),
              DrawingTable(format),
              {},
              {}} {
    chosen_.game.format = FormatText(format);
}

void DrawingCollector::Add(NamedDrawing drawing, std::string_view checksumText,
                           std::uint64_t line) {
    chosen_.drawings.Add(drawing.main, drawing.extras, drawing.date, line);
    AddToFingerprint(chosen_.data, std::move(drawing), checksumText);
}

ChosenDrawings ReadDataFileDrawings(FileSystem& files, std::string_view fileName,
                                    std::uint64_t skip, std::uint64_t take) {
    DrawingCollector collector(std::string(fileName), ParseGameFormat("6/49+1"), {"bonus"});
    DrawingReader reader(files, fileName);
    std::uint64_t passed = 0;
    std::uint64_t taken = 0;
    // Blanks after the last drawing are no drawing: left out, not an error.
    while (taken < take && !reader.AtDataEnd()) {
        const std::string text = reader.ReadItem();
        if (passed < skip) {
            ++passed;
            continue;
        }
        ++taken;
        const std::optional<WholeDrawing> drawing = ReadWholeDrawing(text);
        if (!drawing) {
            collector.LeaveOut();
            continue;
        }
        collector.Add(
            NamedDrawing{std::nullopt,
                         std::vector<int>(drawing->regular.begin(), drawing->regular.end()),
                         {{drawing->bonus}}},
            text, passed + taken);
    }
    reader.Close();
    return collector.Finish();
}

HistoryStatistics CountChosen(const ChosenDrawings& chosen) {
    GameCounter counter(chosen.format, chosen.extraNames);
    for (std::size_t i = 0; i < chosen.drawings.Size(); ++i) {
        const NamedDrawing drawing = chosen.drawings.Named(i);
        counter.Add(drawing.main, drawing.extras);
    }
    HistoryStatistics statistics;
    statistics.data = chosen.data;
    statistics.game = chosen.game;
    statistics.counts = counter.Finish();
    statistics.extremes = ExtremesOf(statistics.counts);
    statistics.machines = chosen.machines;
    statistics.ballSets = chosen.ballSets;
    return statistics;
}

}  // namespace drawmark
