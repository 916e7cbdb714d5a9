#include "drawings/drawing_count_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawings/drawing_count.h"
#include "drawings/lottery_shape.h"
#include "screen/screen_helpers.h"

namespace drawmark {

namespace {

// No drawing to report on: say so and leave the choice for the next report.
bool RefuseEmptyFile(Console& console, DrawingCountChoice& choice) {
    ClearMessageLine(console);
    console.Locate(kSecondMessageRow, kMessageColumn);
    console.Colour(kBrightColour);
    console.Text("There are no drawings in the file  -Press any key to continue");
    WaitForKey(console);
    console.Colour(kNormalColour);
    ClearMessageLine(console);
    ClearMessageLine(console, kSecondMessageRow);
    choice.CountChosen = false;
    return false;
}

void StartRefusal(Console& console) {
    ClearMessageLine(console, kSecondMessageRow);
    console.Locate(kSecondMessageRow, kMessageColumn);
}

// Shows on row 23 why the answer is refused; false when it is accepted. The tests run in
// this order, so 250 for a file of 10 gets the 200-records message.
bool Refused(Console& console, float wanted, float total) {
    if (wanted >= kMostDrawings + 1) {
        StartRefusal(console);
        console.Text("I can't process more than 200 records  -Try again");
    } else if (wanted <= 0) {
        StartRefusal(console);
        console.Text("You can't choose 0 drawings  -Try again");
    } else if (wanted > total) {
        StartRefusal(console);
        console.Text("You want us to include ");
        console.Number(wanted);
        console.Text(" when there are only ");
        console.Number(total);
        console.Text("  -Try again");
    } else if (std::floor(wanted) != wanted) {
        // The reports pass over whole lines: a fraction of a drawing cannot be covered.
        StartRefusal(console);
        console.Text("Please enter a whole number of drawings  -Try again");
    } else {
        return false;
    }
    console.EndLine();
    return true;
}

// Counted whole, so that even a huge file gives its full count. The count keeps where the
// newest drawings begin, so that the load can start there.
void CountForChoice(FileSystem& files, const Session& session, DrawingCountChoice& choice) {
    choice.CountChosen = true;
    choice.SkipCount = 0;
    // A CSV given as the data file is said to be one, not counted line by line.
    choice.NewestDrawingStarts =
        CountItems(files, session.DataFileName, CountRules{.refuseForeignBytes = true});
    choice.SkipCount = static_cast<float>(choice.NewestDrawingStarts.total);
}

}  // namespace

bool SelectDrawingCount(Console& console, FileSystem& files, const Session& session,
                        DrawingCountChoice& choice) {
    if (choice.CountChosen) {
        return true;
    }

    console.Locate(kMessageRow, kMessageColumn);
    console.Colour(kBrightColour);
    console.Text("We are checking how many drawings there are - Be patient");
    console.EndLine();
    console.Colour(kNormalColour);
    console.Refresh();
    CountForChoice(files, session, choice);
    const float total = choice.SkipCount;
    if (total == 0) {
        return RefuseEmptyFile(console, choice);
    }

    do {
        ClearMessageLine(console);
        console.Locate(kMessageRow, kMessageColumn);
        console.Colour(kBrightColour);
        console.Text("We have ");
        console.Number(total);
        console.Text(" drawings  -  How many do you want to include?  ");
        choice.DrawingsWanted = console.NumberInput();
    } while (Refused(console, choice.DrawingsWanted, total));

    choice.SkipCount = total - choice.DrawingsWanted;
    console.Colour(kNormalColour);
    ClearMessageLine(console);
    ClearMessageLine(console, kSecondMessageRow);
    return true;
}

std::uint64_t ChooseDrawingCount(FileSystem& files, const Session& session,
                                 DrawingCountChoice& choice, int wanted) {
    CountForChoice(files, session, choice);
    const std::uint64_t total = choice.NewestDrawingStarts.total;
    const std::uint64_t chosen =
        wanted > 0 ? static_cast<std::uint64_t>(wanted)
                   : std::min<std::uint64_t>(total, static_cast<std::uint64_t>(kMostDrawings));
    if (total == 0 || chosen > total) {
        choice.CountChosen = false;
        return total;
    }
    choice.DrawingsWanted = static_cast<float>(chosen);
    // In single precision, as the question's answer is taken.
    choice.SkipCount = choice.SkipCount - choice.DrawingsWanted;
    return total;
}

}  // namespace drawmark
