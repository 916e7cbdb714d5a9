// Every distinct screen of the program, whole, against the fixtures in data/screens: found in
// a run by what it shows, never by how many key waits came before it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/screen_fixture.h"

namespace drawmark::testing {
namespace {

// A screen of a run: the fixture it must match and what finds it, the first screen that shows
// it (after the first one that showed after, when after is given).
struct ScreenOfRun {
    const char* fixture;
    Shown what;
    std::optional<Shown> after = std::nullopt;
};

struct ScreenRun {
    const char* name;
    KeyList keys;
    std::function<void(TestMachine&)> setUp;
    std::vector<ScreenOfRun> screens;
};

KeyList Answers(const std::vector<std::string>& values) {
    KeyList keys;
    for (const std::string& value : values) {
        keys = keys + Typed(value) + keys::kEnter;
    }
    return keys;
}

const std::vector<Drawing> kThreeDrawings = {
    {{1, 2, 3, 10, 11, 12}, 13}, {{1, 2, 3, 20, 21, 22}, 23}, {{1, 2, 20, 21, 22, 40}, 41}};

void ThreeDrawings(TestMachine& machine) {
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes(kThreeDrawings));
}

const Shown kMenu = {22, 3, "Press a number please"};
const Shown kPrompt = {6, 4, "Enter DEVICE:FILENAME TO BE USED:                 (eg."};
// The first prompt of the entry with nothing typed yet.
const Shown kFirstEntryPrompt = {9, 27, "Enter 1st lotto number:          "};
const Shown kProgress = {6, 27, "***  REPORT IN PROGRESS  ***"};

const ScreenRun kRuns[] = {
    {"StartUpToTheMenu",
     StartUpKeys("C:DRAW.DAT") + "9",
     ThreeDrawings,
     {{"introduction", {22, 6, "Press any key to continue."}},
      {"disclaimer", {8, 36, "DISCLAIMER"}},
      {"data_file_prompt", kPrompt},
      {"menu", kMenu}}},
    {"NewFileNoRetryAbort",
     StartUpKeys("C:NEW.DAT") + "n" + "r" + Typed("C:NEW.DAT\r") + "n" + "a",
     nullptr,
     {{"new_file_question", {22, 3, "Is this a new file?"}},
      {"file_not_found_prompt", {22, 3, "File not found / File path invalid"}},
      // Retry writes the prompt again over the old answer, on the same screen.
      {"data_file_prompt", kPrompt, Shown{22, 3, "File not found / File path invalid"}}}},
    {"DriveNotReady",
     StartUpKeys("A:DRAW.DAT") + " " + "9",
     [](TestMachine& machine) {
         ThreeDrawings(machine);
         machine.files.Fail(FileCall::OpenForReading, 1, ErrorNumber::DiskNotReady);
     },
     {{"drive_not_ready", {22, 3, "Drive not ready"}}, {"menu", kMenu}}},
    {"GeneralPromptAtTheProbe",
     StartUpKeys("C:DRAW.DAT") + "a",
     [](TestMachine& machine) {
         machine.files.Fail(FileCall::OpenForReading, 1, ErrorNumber::PermissionDenied);
     },
     {{"error_prompt_data_file", {22, 3, "Disk is write protected"}}}},
    {"DrawingEntry",
     StartUpKeys("C:DRAW.DAT") + "1" + Answers({"50", "3", "10", "22", "30", "41", "49", "17"}) +
         "n" + Answers({"1", "2", "3", "4", "5", "6", "6"}) + "y" + " " +
         Answers({"3", "10", "22", "30", "41", "49", "17"}) + "y" + "9",
     ThreeDrawings,
     {{"entry_first_prompt", kFirstEntryPrompt},
      {"entry_invalid_number", {22, 3, "Invalid number  -Retry"}},
      {"entry_bonus_prompt", {15, 27, "Enter bonus number"}},
      {"entry_verify", {22, 3, "Verify if the numbers are correct"}},
      // "N" and the identical-numbers message both give the first prompt on a fresh screen.
      {"entry_first_prompt", kFirstEntryPrompt, Shown{22, 3, "Verify if"}},
      {"entry_identical_numbers", {22, 3, "You have two or more identical numbers"}},
      {"entry_first_prompt", kFirstEntryPrompt, Shown{22, 3, "You have two"}},
      {"menu", kMenu, Shown{22, 3, "You have two"}}}},
    {"EntryRedoFromStart",
     StartUpKeys("C:DRAW.DAT") + "1" + Answers({"abc", "3", "10", "22", "30", "41", "49", "17"}) +
         "y" + "9",
     ThreeDrawings,
     {{"entry_redo_from_start", {10, 1, "?Redo from start"}}}},
    {"NumbersDrawnReport",
     StartUpKeys("C:DRAW.DAT") + "2" + Answers({"250", "3"}) + "9",
     ThreeDrawings,
     {{"count_checking", {22, 3, "We are checking how many drawings there are"}},
      {"count_question", {22, 3, "We have  3  drawings"}},
      {"count_refused", {23, 3, "I can't process more than 200 records"}},
      {"report_in_progress", kProgress},
      {"menu", kMenu, kProgress}}},
    {"PrinterFailsInReportA",
     StartUpKeys("C:DRAW.DAT") + "2" + Answers({"3"}) + "a" + "a",
     [](TestMachine& machine) {
         ThreeDrawings(machine);
         machine.printer.FailFrom(0, ErrorNumber::OutOfPaper);
     },
     {{"error_prompt_printer", {22, 3, "Printer not ready"}}}},
    {"PairedNumbersReport",
     StartUpKeys("C:DRAW.DAT") + "3" + Answers({"3"}) + "9",
     ThreeDrawings,
     {{"report_in_progress", kProgress},
      {"report_c_progress", {6, 24, "Base  49  complete  - 0  More to go"}},
      {"menu", kMenu, kProgress}}},
    {"CombinationsReport",
     StartUpKeys("C:DRAW.DAT") + "4" + Answers({"3"}) + "9",
     ThreeDrawings,
     {{"report_in_progress", kProgress},
      {"report_d_started", {22, 3, "Report in progress"}},
      // The second of the two combinations: 1 2 20 21 22 of drawings 2 and 3.
      {"report_d_combination", {6, 11, " 1       2       20 "}},
      {"menu", kMenu, kProgress}}},
    {"ACsvAsTheDataFile",
     StartUpKeys("C:DRAW.DAT") + "2" + "a",
     [](TestMachine& machine) {
         machine.dir.WriteFile("DRAW.DAT", "date,n1,n2,n3,n4,n5,n6,bonus\r\n");
     },
     {{"error_prompt_not_a_drawing_file", {22, 3, "Not a drawing file"}}}},
    {"AFileWhoseLinesRunTogether",
     StartUpKeys("C:DRAW.DAT") + "1" + Answers({"3", "10", "22", "30", "41", "49", "17"}) + "y" +
         "a",
     [](TestMachine& machine) { machine.dir.WriteFile("DRAW.DAT", " X - B\n - X\n"); },
     {{"error_prompt_cannot_add", {22, 3, "Cannot add to this file"}}}},
    {"NoDrawingsInTheFile",
     StartUpKeys("C:DRAW.DAT") + "2" + " " + "9",
     [](TestMachine& machine) { machine.dir.WriteFile("DRAW.DAT", DataFileBytes({})); },
     {{"count_no_drawings", {23, 3, "There are no drawings in the file"}},
      {"menu", kMenu, Shown{23, 3, "There are no drawings"}}}},
};

void PrintTo(const ScreenRun& run, std::ostream* out) {
    *out << run.name;
}

class WholeScreens : public ::testing::TestWithParam<ScreenRun> {};

TEST_P(WholeScreens, EachScreenMatchesItsFixture) {
    const ScreenRun& c = GetParam();
    RecordedRun run(c.keys);
    if (c.setUp) {
        c.setUp(run.machine);
    }
    run.Run(/*mayRunOut=*/true);
    EXPECT_EQ(run.terminal.KeysLeft(), 0u) << "every key was read";
    for (const ScreenOfRun& screen : c.screens) {
        SCOPED_TRACE(std::string(screen.fixture) + ", found by \"" + screen.what.text + "\"");
        EXPECT_TRUE(MatchesScreen(
            screen.fixture,
            screen.after ? run.ShowingAfter(*screen.after, screen.what)
                         : run.Showing(screen.what.row, screen.what.column, screen.what.text)));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, WholeScreens, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drawmark::testing
