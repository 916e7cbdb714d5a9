#include "drawings/drawing_count_selection.h"

#include <cmath>
#include <cstdint>

#include "drawings/drawing_count.h"
#include "flow/screen_helpers.h"

namespace drawmark {

namespace {

// No drawing to report on: say so and leave the choice for the next report.
bool RefuseEmptyFile(Program& program) {
    Console& console = program.console;
    ClearMessageLine(program);
    console.Locate(23, 3);
    console.Colour(15);
    console.Text("There are no drawings in the file  -Press any key to continue");
    WaitForKey(program);
    console.Colour(7);
    ClearMessageLine(program);
    ClearMessageLine(program, 23);
    program.state.countChoice.CountChosen = false;
    return false;
}

void StartRefusal(Program& program) {
    ClearMessageLine(program, 23);
    program.console.Locate(23, 3);
}

// Shows on row 23 why the answer is refused; false when it is accepted. The tests run in
// this order, so 250 for a file of 10 gets the 200-records message.
bool Refused(Program& program, float wanted, float total) {
    Console& console = program.console;
    if (wanted >= 201) {
        StartRefusal(program);
        console.Text("I can't process more than 200 records  -Try again");
    } else if (wanted <= 0) {
        StartRefusal(program);
        console.Text("You can't choose 0 drawings  -Try again");
    } else if (wanted > total) {
        StartRefusal(program);
        console.Text("You want us to include ");
        console.Number(wanted);
        console.Text(" when there are only ");
        console.Number(total);
        console.Text("  -Try again");
    } else if (std::floor(wanted) != wanted) {
        // The reports pass over whole lines: a fraction of a drawing cannot be covered.
        StartRefusal(program);
        console.Text("Please enter a whole number of drawings  -Try again");
    } else {
        return false;
    }
    console.EndLine();
    return true;
}

}  // namespace

bool SelectDrawingCount(Program& program) {
    ProgramState& state = program.state;
    if (state.countChoice.CountChosen) {
        return true;
    }
    state.countChoice.CountChosen = true;
    state.countChoice.SkipCount = 0;

    Console& console = program.console;
    console.Locate(22, 3);
    console.Colour(15);
    console.Text("We are checking how many drawings there are - Be patient");
    console.EndLine();
    console.Colour(7);
    console.Refresh();
    // Counted whole, so that even a huge file gives its full count. The count keeps where the
    // newest drawings begin, so that the load can start there.
    state.countChoice.NewestDrawingStarts = CountItems(program.files, state.dialogue.DataFileName);
    state.countChoice.SkipCount = static_cast<float>(state.countChoice.NewestDrawingStarts.total);
    const float total = state.countChoice.SkipCount;
    if (total == 0) {
        return RefuseEmptyFile(program);
    }

    do {
        ClearMessageLine(program);
        console.Locate(22, 3);
        console.Colour(15);
        console.Text("We have ");
        console.Number(total);
        console.Text(" drawings  -  How many do you want to include?  ");
        state.countChoice.DrawingsWanted = console.NumberInput();
    } while (Refused(program, state.countChoice.DrawingsWanted, total));

    state.countChoice.SkipCount = total - state.countChoice.DrawingsWanted;
    console.Colour(7);
    ClearMessageLine(program);
    ClearMessageLine(program, 23);
    return true;
}

}  // namespace drawmark
