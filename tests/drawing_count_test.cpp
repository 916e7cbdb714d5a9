// The count that builds no items, on files edited by hand, and the load that starts where the
// count found the newest drawings.
#include "drawings/drawing_count.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>

#include "drawings/drawing_file.h"
#include "reports/report_preparation.h"
#include "runtime/run_time_error.h"
#include "support/count_check.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

using namespace std::string_literals;

// A line is 102 bytes: a blank and a cell for each of the 49 numbers, which makes 98, then LF CR
// CR LF. The offsets and byte counts in these tests rest on that size.
const std::string kLine = DrawingLineBytes({3, 10, 22, 30, 41, 49}, 17);
const std::string kOtherLine = DrawingLineBytes({1, 2, 3, 4, 5, 6}, 49);

std::string Repeated(const std::string& part, int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i) {
        bytes += part;
    }
    return bytes;
}

// Each file is read by the item reader first and then by the count, and both must agree on the
// items and on the error. The reader thus sets the standard for the count.
class EditedFiles : public ::testing::Test {
  protected:
    // How many items the reader finds, after checking that the count agrees with it.
    std::size_t Items(std::string_view bytes) {
        dir.WriteFile("F.DAT", bytes);
        std::vector<std::string> items;
        int error = 0;
        DrawingReader reader(files, "C:F.DAT");
        try {
            while (!reader.AtEnd()) {
                items.push_back(reader.ReadItem());
            }
        } catch (const RunTimeError& e) {
            error = e.Number();
        }
        reader.Close();
        ExpectCountAgrees(files, "C:F.DAT", items, error);
        // After an error the result is the largest size_t, so a read that stopped early cannot
        // pass for a short list of items.
        return error == 0 ? items.size() : ~std::size_t{0};
    }

    // The directory must stay declared before the file system, whose initializer takes its path.
    TempDir dir;
    PosixFileSystem files{dir.Path().string()};
};

TEST_F(EditedFiles, BothPathsAgree) {
    const std::string cells = kLine.substr(0, 98);
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t items;
    };
    // 700 times 98 bytes is 68,600, more than the 64 KiB the reader keeps of one item, so the
    // one-item cases also show that counting goes on past that limit. In the case with a NUL after
    // the LF, the first CR no longer follows an LF directly and ends the item; the second then
    // ends an empty one, hence 2 * 700 = 1400.
    const std::vector<Case> cases = {
        {"no line ends at all", Repeated(cells, 700) + "\x1a", 1},
        {"single LFs only", Repeated(cells + "\n", 700), 1},
        {"a quoted item over many lines", "\"" + Repeated(kLine, 700) + "\" \r\n" + kOtherLine, 2},
        {"a quote never closed", kLine + "\"" + Repeated(kLine, 700), 2},
        {"CR-only lines", Repeated(cells + "\r", 700), 700},
        {"CR CR ends an empty item as well", Repeated(cells + "\r\r", 700), 1400},
        {"LF CR CR without the last LF", Repeated(cells + "\n\r\r", 700), 700},
        {"a NUL between the LF and the CR ends the item there",
         Repeated(cells + "\n\0\r\r\n"s, 700), 1400},
        {"NULs in the cells and before the line", Repeated("\0"s + cells + "\0\n\r\r\n"s, 700),
         700},
        {"commas in every line", Repeated(" 1, 2 ,3\r\n", 700), 2100},
        {"the system's lines and CR LF lines mixed",
         Repeated(kLine + cells + "\r\n" + " \"q\r\n\" \r\n", 300) + "\x1a", 900},
        {"blanks before the 0x1A", Repeated(kLine, 700) + "   \x1a", ~std::size_t{0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Items(c.bytes), c.items);
    }
}

TEST_F(EditedFiles, A1AAtEveryPositionOfASmallFile) {
    // Six items: the first line, 1, the quoted 2 with its line end, x, the a after a NUL, and the
    // last line. The s suffix keeps the bytes after the NUL, which a plain C string would lose.
    const std::string whole = kLine + " 1,\"2\r\n\" ,x\n\r\r\n" + "\0a\r"s + kOtherLine;
    for (std::size_t at = 0; at <= whole.size(); ++at) {
        SCOPED_TRACE(at);
        std::string bytes = whole;
        bytes.insert(at, 1, '\x1a');
        const std::size_t items = Items(bytes);
        // Only the two outer positions have a fixed number of items. Everywhere between them the
        // check is that reader and count agree, which Items makes itself.
        if (at == 0) {
            EXPECT_EQ(items, 0u);
        }
        if (at == whole.size()) {
            EXPECT_EQ(items, 6u);
        }
    }
}

class LoadFromTheCount : public ::testing::Test {
  protected:
    // Only one answer is queued, so a test that prepares several reports also shows that the
    // question is not put again.
    Program& Start(int drawings, const std::string& answer) {
        machine.dir.WriteFile("D.DAT", DataFileBytes(SteppedDrawings(drawings)));
        machine.terminal.AddKeys(Typed(answer + "\r"));
        program = std::make_unique<Program>(machine.platform);
        program->state.session.DataFileName = "C:D.DAT";
        return *program;
    }

    // The loaded texts are those of drawings first to first + count - 1, then the marker.
    void ExpectLoaded(int first, int count) {
        // This relies on a longer stepped series beginning with the same drawings as a shorter
        // one. The index first is zero-based: 800 means that 800 older drawings were skipped.
        const std::vector<Drawing> all = SteppedDrawings(first + count);
        // ASSERT leaves only this helper, not the calling test, but it keeps the loop below from
        // indexing past the loaded lines.
        ASSERT_EQ(LoadedLineCount(program->state.drawings), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const Drawing& drawing = all[static_cast<std::size_t>(first + i)];
            ASSERT_EQ(program->state.drawings.LoadedDrawings[static_cast<std::size_t>(i)],
                      DrawingText(drawing.regular, drawing.bonus))
                << i;
        }
        EXPECT_EQ(program->state.drawings.LoadedDrawings[static_cast<std::size_t>(count)], "E");
    }

    TestMachine machine;
    FaultInjectingFileSystem& files = machine.files;
    // Declared last, the program is destroyed before the machine whose platform it uses.
    std::unique_ptr<Program> program;
};

TEST_F(LoadFromTheCount, TheLoadReadsOnlyTheNewestLines) {
    Program& p = Start(1000, "200");
    ASSERT_TRUE(RunPrepareReport(p, LoadMode::LoadOnly));
    ExpectLoaded(800, 200);
    ASSERT_EQ(files.bytesRead.size(), 2u);
    EXPECT_EQ(files.bytesRead[0], 102001u) << "the count reads the file once";
    EXPECT_EQ(files.bytesRead[1], 200u * 102u + 1) << "the load reads its 200 lines and no more";

    // Nothing changed: the next load neither counts again nor reads more.
    ASSERT_TRUE(RunPrepareReport(p, LoadMode::LoadOnly));
    ExpectLoaded(800, 200);
    ASSERT_EQ(files.bytesRead.size(), 3u);
    // A third entry of 20,401 bytes, with no fourth, shows that the second report opened the file
    // for reading once and went straight to the known start.
    EXPECT_EQ(files.bytesRead[2], 200u * 102u + 1);
}

TEST_F(LoadFromTheCount, ADrawingEnteredSinceIsCountedOnTheLoadsOwnOpen) {
    Program& p = Start(300, "150");
    ASSERT_TRUE(RunPrepareReport(p, LoadMode::LoadOnly));
    ExpectLoaded(150, 150);
    // Element 300 of 301 is the drawing that follows the 300 already in the file, so the grown
    // file is again a plain stepped series.
    const Drawing next = SteppedDrawings(301)[300];
    PatternCells cells;
    cells.fill(kEmptyCell);
    for (int number : next.regular) {
        cells[static_cast<std::size_t>(number - 1)] = kRegularCell;
    }
    cells[static_cast<std::size_t>(next.bonus - 1)] = kBonusCell;
    AppendDrawingLine(files, "C:D.DAT", cells);

    ASSERT_TRUE(RunPrepareReport(p, LoadMode::LoadOnly));
    // The choice is kept as drawings to skip, not as drawings to show: 150 stay skipped and the
    // new one is added, giving 151.
    ExpectLoaded(150, 151);
    ASSERT_EQ(files.bytesRead.size(), 3u);
    // One open covers both passes: 30,703 bytes to count 301 lines and 15,403 to load the newest
    // 151.
    EXPECT_EQ(files.bytesRead[2], 301u * 102u + 1 + 151u * 102u + 1)
        << "counted, then the newest read";
}

TEST_F(LoadFromTheCount, AFileGrownBetweenCountAndLoadGivesTheNewest200) {
    Program& p = Start(250, "200");
    // Another program adds three drawings while the question is answered.
    std::function<void()> grow = [this] {
        machine.dir.WriteFile("D.DAT", DataFileBytes(SteppedDrawings(253)));
    };
    // The count opens the file first; the load's open comes second.
    files.beforeOpenForReading = [this, grow] { files.beforeOpenForReading = grow; };
    ASSERT_TRUE(RunPrepareReport(p, LoadMode::LoadOnly));
    EXPECT_EQ(p.state.drawings.countChoice.SkipCount, 50);
    // Skipping 50 of 253 would leave 203, over the limit of 200, so the load starts at 253 - 200 =
    // 53 while SkipCount keeps its 50.
    ExpectLoaded(53, 200);
}

TEST_F(LoadFromTheCount, ARewriteOfTheSameSizeIsCountedAgain) {
    Program& p = Start(210, "200");
    ASSERT_TRUE(RunPrepareReport(p, LoadMode::LoadOnly));
    ExpectLoaded(10, 200);
    // The same size, the data ended by its first byte: the old starts would find drawings.
    std::string bytes = DataFileBytes(SteppedDrawings(210));
    // One byte added in front and the old end mark dropped at the back leave the size at 21,421
    // bytes, so the size cannot reveal the change.
    bytes.insert(bytes.begin(), '\x1a');
    bytes.pop_back();
    machine.dir.WriteFile("D.DAT", bytes);
    const std::filesystem::path path = machine.dir.Path() / "D.DAT";
    // A rewrite this soon could get the same time stamp on a coarse clock. Moving it by an hour
    // makes the change certain to be visible.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::hours(1));

    ASSERT_TRUE(RunPrepareReport(p, LoadMode::LoadOnly));
    // No drawing is left, so the marker stands at index 0, and preparing the report still succeeds
    // because the choice was made earlier.
    ExpectLoaded(0, 0);
}

}  // namespace
}  // namespace drawmark::testing
