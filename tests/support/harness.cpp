#include "support/harness.h"

#include <gtest/gtest.h>

#include <sstream>

#include "flow/run_program.h"

namespace drawmark::testing {

KeyList StartUpKeys(std::string_view fileName) {
    return KeyList{" ", " "} + Typed(fileName) + keys::kEnter;
}

::testing::AssertionResult KeysLasted(const ScriptedTerminal& terminal) {
    if (const auto& report = terminal.RunOutReport()) {
        return ::testing::AssertionFailure() << *report;
    }
    if (const auto& report = terminal.TallScreenReport()) {
        return ::testing::AssertionFailure() << *report;
    }
    return ::testing::AssertionSuccess();
}

TestMachine::TestMachine(KeyList keys)
    : terminal(std::move(keys)),
      files(dir.Path().string()),
      platform{terminal, printer, files, clock} {}

int TestMachine::Run() {
    const int status = RunDrawmark(platform);
    EXPECT_TRUE(KeysLasted(terminal));
    return status;
}

Program& TestMachine::NewProgram() {
    program_ = std::make_unique<Program>(platform);
    return *program_;
}

std::string DrawingLineBytes(const std::vector<int>& regular, int bonus) {
    std::string cells(49, '-');
    for (int number : regular) {
        cells[static_cast<std::size_t>(number - 1)] = 'X';
    }
    cells[static_cast<std::size_t>(bonus - 1)] = 'B';
    std::string line;
    for (char cell : cells) {
        line += ' ';
        line += cell;
    }
    return line + "\n\r\r\n";
}

std::string DataFileBytes(const std::vector<Drawing>& drawings) {
    std::string bytes;
    for (const Drawing& drawing : drawings) {
        bytes += DrawingLineBytes(drawing.regular, drawing.bonus);
    }
    return bytes + '\x1a';
}

std::vector<Drawing> SteppedDrawings(int count) {
    std::vector<Drawing> drawings;
    for (int i = 0; i < count; ++i) {
        Drawing drawing;
        for (int j = 0; j < 6; ++j) {
            drawing.regular.push_back((i + 7 * j) % 49 + 1);
        }
        drawing.bonus = (i + 42) % 49 + 1;
        drawings.push_back(drawing);
    }
    return drawings;
}

std::string DrawingText(const std::vector<int>& regular, int bonus) {
    std::string text = DrawingLineBytes(regular, bonus);
    text.erase(0, 1);
    text.resize(97);
    return text;
}

void PutLoadedDrawings(Program& program, const std::vector<std::string>& texts,
                       const std::vector<std::string>& behindMarker) {
    std::size_t index = 0;
    for (const std::string& text : texts) {
        program.state.drawings.LoadedDrawings.at(index++) = text;
    }
    program.state.drawings.LoadedDrawings.at(index++).assign(1, 'E');
    for (const std::string& text : behindMarker) {
        program.state.drawings.LoadedDrawings.at(index++) = text;
    }
    program.state.drawings.DrawingsLoaded = true;
}

std::string PrintedBytes(TestMachine& machine, Program& program) {
    program.printer.Flush();
    return machine.printer.bytes;
}

PatternCells CellsOf(const std::vector<int>& regular, int bonus) {
    PatternCells cells;
    cells.fill(kEmptyCell);
    for (int k : regular) {
        cells[static_cast<std::size_t>(k - 1)] = kRegularCell;
    }
    cells[static_cast<std::size_t>(bonus - 1)] = kBonusCell;
    return cells;
}

std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace drawmark::testing
