// Report C: the counts of every two numbers drawn together, its two printed blocks and its
// progress screen (its place in a run: reports_in_a_run_test.cpp).
#include "reports/paired_numbers_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/golden.h"
#include "support/harness.h"
#include "support/screen_checks.h"

namespace drawmark::testing {
namespace {

// Turns both lists into drawing texts and hands them to PutLoadedDrawings, so a test needs neither
// a data file nor a typed count. The tests that go through a file set DataFileName instead.
void Load(Program& program, const std::vector<Drawing>& drawings,
          const std::vector<Drawing>& behindMarker = {}) {
    auto texts = [](const std::vector<Drawing>& list) {
        std::vector<std::string> result;
        for (const Drawing& drawing : list) {
            result.push_back(DrawingText(drawing.regular, drawing.bonus));
        }
        return result;
    };
    PutLoadedDrawings(program, texts(drawings), texts(behindMarker));
}

// The printed table: for each block, the 49 rows that follow the "  BASE" line.
struct Table {
    std::vector<std::vector<std::string>> blocks;

    // The two characters printed for base b and partner p.
    std::string Cell(int base, int partner) const {
        // Block 0 holds partners 1 to 25 and block 1 holds 26 to 49. A row has 7 characters before
        // its first cell and 3 for each cell, so base 8 with partner 30 is row index 7 of block 1,
        // k = 4, characters 19 and 20. This holds only while no earlier cell in the row has
        // overflowed its width.
        const std::size_t block = partner <= 25 ? 0 : 1;
        const int k = partner - (partner <= 25 ? 1 : 26);
        return blocks[block][static_cast<std::size_t>(base - 1)].substr(
            static_cast<std::size_t>(7 + 3 * k), 2);
    }
};

Table PrintedTable(const std::string& bytes) {
    Table table;
    const std::vector<std::string> lines = Split(bytes, "\r\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "  BASE" && i + 49 < lines.size()) {
            table.blocks.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                      lines.begin() + static_cast<std::ptrdiff_t>(i + 50));
        }
    }
    EXPECT_EQ(table.blocks.size(), 2u) << "two blocks of 49 rows";
    // EXPECT_EQ does not stop the test, so missing blocks are filled with question marks to keep
    // Cell within bounds. The 82 characters are 7 plus 25 cells of 3.
    if (table.blocks.size() != 2) {
        table.blocks.resize(2, std::vector<std::string>(49, std::string(82, '?')));
    }
    return table;
}

const Drawing kOneDrawing = {{3, 10, 22, 30, 41, 49}, 17};

TEST(PairedNumbersReportGolden, OneDrawing) {
    TestMachine machine;
    Program& program = machine.NewProgram();
    Load(program, {kOneDrawing});
    RunPairedNumbersReport(program);
    EXPECT_TRUE(MatchesGolden("report_c_one_drawing", PrintedBytes(machine, program)));
}

// Each bonus number meets regular numbers of its own drawing and of the others.
TEST(PairedNumbersReportGolden, BonusNumbersPairLikeRegularOnes) {
    TestMachine machine;
    Program& program = machine.NewProgram();
    Load(program,
         {{{1, 2, 3, 26, 27, 49}, 4}, {{4, 5, 6, 26, 30, 40}, 1}, {{2, 4, 26, 28, 29, 31}, 49}});
    RunPairedNumbersReport(program);
    EXPECT_TRUE(MatchesGolden("report_c_bonus_pairs", PrintedBytes(machine, program)));
}

// The golden file is the one from OneDrawing. Since kOneDrawing also stands behind the marker,
// counting past it would turn its ones into twos.
TEST(PairedNumbersReportMarker, DrawingsBehindTheMarkerAreNotCounted) {
    TestMachine machine;
    Program& program = machine.NewProgram();
    Load(program, {kOneDrawing}, {{{1, 2, 4, 5, 6, 7}, 8}, kOneDrawing});
    RunPairedNumbersReport(program);
    EXPECT_TRUE(MatchesGolden("report_c_one_drawing", PrintedBytes(machine, program)));
}

TEST(PairedNumbersReportMarker, MarkerFirstGivesATableWithoutCounts) {
    TestMachine machine;
    Program& program = machine.NewProgram();
    Load(program, {}, {kOneDrawing});
    RunPairedNumbersReport(program);
    const Table table = PrintedTable(PrintedBytes(machine, program));
    for (int base = 1; base <= 49; ++base) {
        for (int partner = 1; partner <= 49; ++partner) {
            ASSERT_EQ(table.Cell(base, partner), " -") << base << "," << partner;
        }
    }
}

// 100 alike drawings: the seven numbers' counts overflow "##" and lengthen their rows.
TEST(PairedNumbersReportLayout, CountOfAHundredUsesTheOverflowForm) {
    TestMachine machine;
    Program& program = machine.NewProgram();
    Load(program, std::vector<Drawing>(100, {{1, 2, 3, 4, 5, 6}, 7}));
    RunPairedNumbersReport(program);
    // Whole lines are compared here because Cell's positions no longer hold: each overflowing cell
    // takes five characters instead of three, so the seven of them push the rest of the row 14
    // characters to the right.
    const std::vector<std::string> lines = Split(PrintedBytes(machine, program), "\r\n");

    std::string first = "   1   ";
    for (int k = 0; k < 7; ++k) {
        first += "%100 ";
    }
    for (int k = 7; k < 25; ++k) {
        first += " - ";
    }
    // Number 8 is in none of the drawings, so its row keeps the normal width.
    std::string eighth = "   8   ";
    for (int k = 0; k < 25; ++k) {
        eighth += " - ";
    }
    // The first "  BASE" line opens the block of partners 1 to 25, and the row of base b stands b
    // lines below it.
    const auto at = std::find(lines.begin(), lines.end(), "  BASE");
    ASSERT_LT(at + 8, lines.end());
    EXPECT_EQ(at[1], first);
    EXPECT_EQ(at[8], eighth);
}

// 200 drawings of seven distinct numbers from a fixed pseudo-random sequence.
std::vector<Drawing> GeneratedDrawings() {
    // Unsigned 32-bit arithmetic wraps by definition, so the sequence is the same on every
    // platform. The shift drops the low bits, which repeat after short periods in such a
    // generator.
    std::uint32_t seed = 20261222;
    auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    std::vector<Drawing> drawings;
    for (int d = 0; d < 200; ++d) {
        // Each drawing starts from a full pool and removes what it picks, so no number can repeat
        // and no retry is needed. The pool shrinks from 49 to 43 before the last pick, which
        // becomes the bonus.
        std::vector<int> pool;
        for (int n = 1; n <= 49; ++n) {
            pool.push_back(n);
        }
        std::vector<int> picked;
        for (int i = 0; i < 7; ++i) {
            const int at = next(static_cast<int>(pool.size()));
            picked.push_back(pool[static_cast<std::size_t>(at)]);
            pool.erase(pool.begin() + at);
        }
        drawings.push_back({{picked.begin(), picked.begin() + 6}, picked[6]});
    }
    return drawings;
}

TEST(PairedNumbersReportCounts, SymmetricTableWithEachNumbersTotalOnTheDiagonal) {
    const std::vector<Drawing> drawings = GeneratedDrawings();
    // The typed 200 equals the number of generated drawings, so the expected counts below can be
    // taken over the whole list.
    TestMachine machine(Typed("200\r"));
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes(drawings));
    Program& program = machine.NewProgram();
    program.state.session.DataFileName = "C:DRAW.DAT";
    RunPairedNumbersReport(program);
    const Table table = PrintedTable(PrintedBytes(machine, program));

    // Indexed by the number itself, so slot 0 stays unused.
    std::vector<std::array<bool, 50>> drawn(drawings.size());
    for (std::size_t d = 0; d < drawings.size(); ++d) {
        for (int number : drawings[d].regular) {
            drawn[d][static_cast<std::size_t>(number)] = true;
        }
        drawn[d][static_cast<std::size_t>(drawings[d].bonus)] = true;
    }
    for (int b = 1; b <= 49; ++b) {
        for (int p = 1; p <= 49; ++p) {
            // With b equal to p this counts the drawings that hold b, which is the diagonal's
            // total. A count of 0 is expected as " -", 7 as " 7" and 12 as "12". Seven of 49
            // numbers in 200 drawings give about 29 on the diagonal, far from the three digits
            // that would shift the columns.
            int together = 0;
            for (const std::array<bool, 50>& numbers : drawn) {
                together +=
                    numbers[static_cast<std::size_t>(b)] && numbers[static_cast<std::size_t>(p)];
            }
            std::string printed = together == 0 ? "-" : std::to_string(together);
            if (printed.size() < 2) {
                printed = std::string(1, ' ').append(printed);
            }
            ASSERT_EQ(table.Cell(b, p), printed) << b << "," << p;
        }
    }
}

TEST(PairedNumbersReportScreen, ProgressLineAfterTheLastBase) {
    TestMachine machine(Typed("1\r"));
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({kOneDrawing}));
    Program& program = machine.NewProgram();
    program.state.session.DataFileName = "C:DRAW.DAT";
    RunPairedNumbersReport(program);
    // What the terminal was last shown: the screen after the last progress line.
    const ScreenBuffer& screen = machine.terminal.LastShown();

    const std::string progress = "Base  49  complete  - 0  More to go";
    // The progress text is 35 characters long, so ten blanks must follow it, up to column 68. The
    // next check covers the 13 columns just left of it, 11 to 23.
    EXPECT_EQ(CellsAt(screen, 6, 24, 45), progress + std::string(45 - progress.size(), ' '))
        << "the blanks wipe the load's notice";
    EXPECT_EQ(CellsAt(screen, 6, 11, 13), std::string(13, ' '));
    for (int c = 24; c < 24 + static_cast<int>(progress.size()); ++c) {
        EXPECT_EQ(screen.At(6, c).colour, 15) << c;
    }
    EXPECT_EQ(CellsAt(screen, 22, 3, 28), "This takes time  -Be patient");
    EXPECT_EQ(screen.At(22, 3).colour, 15);
    // The lines above are shown in colour 15, but the report has to leave the console at colour 7
    // when it returns.
    EXPECT_EQ(program.console.CurrentColour(), 7);
}

}  // namespace
}  // namespace drawmark::testing
