#include "stats/drawing_table.h"

namespace drawmark {

DrawingTable::DrawingTable(const GameFormat& format) : format_(format) {
    stride_ = static_cast<std::size_t>(format.mainCount);
    for (const ExtraDraw& extra : format.extras) {
        drawAt_.push_back(stride_);
        stride_ += static_cast<std::size_t>(extra.count);
    }
}

void DrawingTable::Add(std::span<const int> main, std::span<const std::vector<int>> extras,
                       std::optional<CalendarDate> date, std::uint64_t line) {
    for (const int number : main) {
        numbers_.push_back(static_cast<std::uint8_t>(number));
    }
    for (const std::vector<int>& draw : extras) {
        for (const int number : draw) {
            numbers_.push_back(static_cast<std::uint8_t>(number));
        }
    }
    if (date) {
        dates_.push_back(*date);
    }
    lines_.push_back(line);
}

std::span<const std::uint8_t> DrawingTable::Main(std::size_t drawing) const {
    return std::span<const std::uint8_t>(numbers_).subspan(
        drawing * stride_, static_cast<std::size_t>(format_.mainCount));
}

std::span<const std::uint8_t> DrawingTable::Extra(std::size_t drawing, std::size_t draw) const {
    return std::span<const std::uint8_t>(numbers_).subspan(
        drawing * stride_ + drawAt_[draw], static_cast<std::size_t>(format_.extras[draw].count));
}

std::optional<CalendarDate> DrawingTable::Date(std::size_t drawing) const {
    if (dates_.empty()) {
        return std::nullopt;
    }
    return dates_[drawing];
}

NamedDrawing DrawingTable::Named(std::size_t drawing) const {
    NamedDrawing named;
    named.date = Date(drawing);
    const std::span<const std::uint8_t> main = Main(drawing);
    named.main.assign(main.begin(), main.end());
    for (std::size_t d = 0; d < format_.extras.size(); ++d) {
        const std::span<const std::uint8_t> extra = Extra(drawing, d);
        named.extras.emplace_back(extra.begin(), extra.end());
    }
    return named;
}

}  // namespace drawmark
