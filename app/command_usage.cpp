#include "app/command_usage.h"

#include <array>

#include "runtime/shown_name.h"

namespace drawmark {

namespace {

struct CommandText {
    std::string_view name;
    // Each line begun by seven blanks, the width of "Usage: ", so that the lines stand under
    // one another both in the program's help and alone.
    std::string_view usage;
    // What the command does and its options, as the program's help lists it.
    std::string_view about;
};

constexpr std::array<CommandText, 7> kCommands{{
    {"import",
     "       drawmark import [--dry-run] [--append-all] [--columns LAYOUT]\n"
     "                       [--day-first | --month-first] HISTORY.csv DATAFILE\n",
     "  import          append the drawings of a CSV history (a header row names the\n"
     "                  date, six number and bonus columns) that DATAFILE does not\n"
     "                  hold yet; every row is checked first: a faulty file writes\n"
     "                  nothing\n"
     "    --dry-run     check and tell what would be appended, write nothing\n"
     "    --append-all  append the whole history, whatever DATAFILE holds\n"
     "    --columns LAYOUT  name the columns, e.g. date=1,numbers=3-8,bonus=9\n"
     "    --day-first, --month-first  how to read dates such as 05/11/2025\n"},
    {"export", "       drawmark export DATAFILE [OUT.csv]\n",
     "  export          write DATAFILE as CSV (drawing,n1,...,n6,bonus) to OUT.csv or\n"
     "                  to standard output (without OUT.csv, or when it is -)\n"},
    {"print",
     "       drawmark print [--drawings N] [--reports LETTERS] [--printer PATH | -o -]\n"
     "                      DATAFILE\n",
     "  print           print reports of DATAFILE without the menu, as menu choices\n"
     "                  2, 3 and 4 then 9 would; the printer's bytes are the same\n"
     "    --drawings N  the newest N, 1 to 200 (default 200, or all when fewer)\n"
     "    --reports LETTERS  any of ABCD (default all; A and B always come together)\n"
     "    --printer PATH  append the bytes to PATH (default LPT1.PRN)\n"
     "    -o -          write the bytes to standard output\n"},
    {"stats",
     "       drawmark stats [--drawings N] [--twins K] [--seed S] [--threads N]\n"
     "                      [--csv TABLE | --json] [--html FILE] DATAFILE\n"
     "       drawmark stats [--game NAME|FORMAT] [--era DATE] [--since DATE]\n"
     "                      [--until DATE] [--columns LAYOUT] [--day-first |\n"
     "                      --month-first] [options above] HISTORY.csv\n",
     "  stats           every count of DATAFILE, or of a history as a lottery\n"
     "                  publishes it, beside what chance gives, with a verdict; no\n"
     "                  figure predicts a drawing\n"
     "    --drawings N  the newest N drawings (default: all)\n"
     "    --twins K     compare with K random histories, 0 (none) to 1000000\n"
     "                  (default 1000); shuffle a history's machines and ball\n"
     "                  sets as many times\n"
     "    --seed S      the seed of the random histories (default 1)\n"
     "    --threads N   draw the random histories on N threads (default: every\n"
     "                  processor); the figures are the same whatever N\n"
     "    --csv TABLE   one table as CSV: numbers, pairs, shared or twins\n"
     "    --json        every figure as one JSON document\n"
     "    --html FILE   also write a page of charts for any browser\n"
     "    --game NAME|FORMAT  the history's game: a name of drawmark games, or a\n"
     "                  FORMAT such as 5/69+1/26 (default 6/49+1)\n"
     "    --era DATE    the era in force on DATE (default: the newest drawing's)\n"
     "    --since DATE, --until DATE  only the drawings of those dates\n"
     "    --columns LAYOUT  name the columns, e.g. date=1,numbers=2-6,powerball=7\n"
     "    --day-first, --month-first  how to read dates such as 05/11/2025\n"},
    {"backtest",
     "       drawmark backtest [--window W] [--tickets T] [--strategy NAME]...\n"
     "                         [--twins K] [--seed S] [--threads N]\n"
     "                         [--csv TABLE | --json] [--html FILE]\n"
     "                         [options of stats for the drawings] HISTORY\n",
     "  backtest        walk forward through a data file or a history: at each\n"
     "                  drawing after the first W, each strategy chooses its tickets\n"
     "                  from the drawings before only, then they are matched; each\n"
     "                  strategy beside the exact chance of any ticket, the best one\n"
     "                  corrected by random histories for trying them all; no\n"
     "                  strategy changes the chance of a ticket\n"
     "    --window W    the drawings each strategy counts (default 100)\n"
     "    --tickets T   tickets a drawing for each strategy, 1 to 1000 (default 1)\n"
     "    --strategy NAME  hot, cold, overdue, pairs, repeat, random or fixed:FILE\n"
     "                  (the tickets of FILE, as drawmark check reads them);\n"
     "                  repeatable (default: all but fixed)\n"
     "    --twins K     weigh the best against K random histories (default 1000)\n"
     "    --seed S      the seed of random and of the random histories (default 1)\n"
     "    --threads N   walk the random histories on N threads (default: every\n"
     "                  processor); the figures are the same whatever N\n"
     "    --csv TABLE   one table as CSV: classes or strategies\n"
     "    --json        every figure as one JSON document\n"
     "    --html FILE   also write a page of charts for any browser\n"
     "    --drawings N, --game NAME|FORMAT, --era DATE, --since DATE, --until DATE,\n"
     "    --columns LAYOUT, --day-first, --month-first  as for stats\n"},
    {"check",
     "       drawmark check [--drawings N] [--csv TABLE | --json] [--html FILE]\n"
     "                      [--game NAME|FORMAT] [--era DATE] [--since DATE]\n"
     "                      [--until DATE] [--columns LAYOUT] [--day-first |\n"
     "                      --month-first] TICKETS DATAFILE|HISTORY.csv\n",
     "  check           how your own tickets would have done in every drawing of\n"
     "                  DATAFILE or a history, beside the exact chances of any\n"
     "                  ticket; no ticket changes its chance. TICKETS holds one\n"
     "                  ticket a line, e.g. 5 14 19 46 64 + 22 (- for standard input)\n"
     "    --drawings N  the newest N drawings (default: all)\n"
     "    --csv TABLE   one table as CSV: classes or tickets\n"
     "    --json        every figure as one JSON document\n"
     "    --html FILE   also write a page of charts for any browser\n"
     "    --game, --era, --since, --until, --columns, --day-first, --month-first\n"
     "                  choose the drawings as for stats\n"},
    {"games", "       drawmark games [--json]\n",
     "  games           list the lotto games known by name, each with its formats\n"
     "                  through the years and where each date comes from\n"
     "    --json        the same as one JSON document\n"},
}};

constexpr std::string_view kProgramUsage = "Usage: drawmark [--printer PATH]\n";

constexpr std::string_view kProgramAbout =
    "       drawmark --help\n"
    "       drawmark --version\n"
    "\n"
    "DRAWMARK keeps the drawings of a 6-out-of-49 lottery with one bonus number in a\n"
    "data file, lets you enter each new drawing, and prints four analysis reports on\n"
    "an Epson compatible printer. It needs a terminal of at least 80 columns and 24\n"
    "rows.\n"
    "\n"
    "Commands (without one, the interactive program starts):\n";

constexpr std::string_view kProgramOptions =
    "\n"
    "Options:\n"
    "  --printer PATH  append the printer's bytes to PATH: a file (created if\n"
    "                  missing) or a device such as /dev/usb/lp0; default: LPT1.PRN\n"
    "                  in the current directory\n"
    "  -h, --help      show this text and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "The data file is asked for at start as DEVICE:FILENAME. A name with one drive\n"
    "letter and a colon, such as C:DRAWDATA, means the file after the colon\n"
    "(DRAWDATA) in the current directory; any other name is a path used as typed.\n";

constexpr std::string_view kCommandHelpOption = "    -h, --help    show this text and exit\n";

const CommandText& Command(std::string_view name) {
    for (const CommandText& command : kCommands) {
        if (command.name == name) {
            return command;
        }
    }
    return kCommands.front();
}

}  // namespace

std::string ProgramHelp() {
    std::string help(kProgramUsage);
    for (const CommandText& command : kCommands) {
        help += command.usage;
    }
    help += kProgramAbout;
    for (const CommandText& command : kCommands) {
        help += command.about;
    }
    return help += kProgramOptions;
}

std::string CommandUsage(std::string_view command) {
    // "Usage: " takes the place of the first line's seven blanks.
    return "Usage: " + std::string(Command(command).usage.substr(7));
}

std::string UsageFaultLine(std::string_view command, std::string_view fault) {
    const std::string named = command.empty() ? "drawmark" : "drawmark " + std::string(command);
    return named + ": " + ShownName(fault) + " (see " + named + " --help)\n";
}

std::string CommandHelp(std::string_view command) {
    return CommandUsage(command) + "\n" + std::string(Command(command).about) +
           std::string(kCommandHelpOption);
}

}  // namespace drawmark
