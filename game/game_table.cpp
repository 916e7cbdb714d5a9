// The games players ask for, each as the list of its formats through the years. Lotteries
// change their games (more balls, a second drum, a new number of stars); a history that
// crosses a change mixes two games, so every format carries the date of its first drawing.
//
// Each era names its source: the lottery's own rules or announcement where one was found,
// and the published history in which the change shows (the first drawing with a number
// beyond the old range, or with more numbers a row). Where the two disagree the lottery's
// word holds.
#include "game/game_table.h"

#include <algorithm>

namespace drawmark {

namespace {

const std::vector<NamedGame> kGames = {
    {"powerball",
     "Powerball (United States)",
     {"powerball"},
     {
         // The white balls from 59 with the red ball from 39 in the New York history's
         // first rows (2010); the game was 5/59+1/39 from its drawing of 2009-01-07.
         {"2009-01-07", "5/59+1/39",
          "Multi-State Lottery Association, game change of January 2009"},
         // The red ball from 35: announced for the drawing of 2012-01-15; the New York
         // history's first drawing after it is 2012-01-18.
         {"2012-01-15", "5/59+1/35",
          "Multi-State Lottery Association, game change of January 2012"},
         // 69 white balls and 26 red ones from the drawing of 2015-10-07 (the change was
         // made on 2015-10-04, a day without a drawing).
         {"2015-10-07", "5/69+1/26",
          "Multi-State Lottery Association, game change of October 2015"},
     }},
    {"mega-millions",
     "Mega Millions (United States)",
     {"mega"},
     {
         {"2002-05-17", "5/52+1/52",
          "Mega Millions' first drawing, 2002-05-17 (the New York history's first row)"},
         // The New York history's first row of the new format is 2005-06-24.
         {"2005-06-22", "5/56+1/46", "Mega Millions game change of June 2005"},
         // The last 5/56+1/46 drawing was 2013-10-18; the first 5/75+1/15 one 2013-10-22.
         {"2013-10-22", "5/75+1/15",
          "Mega Millions game change of October 2013, as reported at "
          "https://www.clickondetroit.com/news/mega-changes-to-the-mega-millions-lottery-"},
         // After the drawing of 2017-10-27: 70 white balls and 25 gold ones.
         {"2017-10-31", "5/70+1/25",
          "Mega Millions game change of October 2017, as reported at "
          "http://www.lotteryworld.com/mega-millions-changes-planned-october-2017/11922/"},
         {"2025-04-08", "5/70+1/24", "Mega Millions game change of April 2025"},
     }},
    {"euromillions",
     "EuroMillions",
     {"stars"},
     {
         {"2004-02-13", "5/50+2/9", "EuroMillions' first drawing, 2004-02-13"},
         // The second weekly drawing came with two more stars.
         {"2011-05-10", "5/50+2/11", "EuroMillions game change of May 2011"},
         {"2016-09-27", "5/50+2/12", "EuroMillions game change of September 2016"},
     }},
    {"uk-lotto",
     "Lotto (United Kingdom)",
     {"bonus"},
     {
         {"1994-11-19", "6/49+1", "The National Lottery's first drawing, 1994-11-19"},
         // The last 6/49 drawing was 2015-10-07.
         {"2015-10-10", "6/59+1", "The National Lottery, Lotto game change of October 2015"},
     }},
    {"oz-lotto",
     "Oz Lotto (Australia)",
     {"supplementary"},
     {
         {"1994-02-22", "6/45+2", "Oz Lotto's first drawing, 1994-02-22"},
         {"2005-10-18", "7/45+2", "Oz Lotto game change of October 2005"},
         {"2022-05-17", "7/47+3", "Oz Lotto game change of May 2022"},
     }},
    {"canada-649",
     "Lotto 6/49 (Canada)",
     {"bonus"},
     {
         {"1982-06-12", "6/49+1", "Lotto 6/49's first drawing, 1982-06-12"},
     }},
    {"mark-six",
     "Mark Six (Hong Kong)",
     {"extra"},
     {
         // Numbers up to 45 until 1995 and 47 until 2002-07-02 in the Jockey Club's own
         // history; up to 49 from draw 02/053 of 2002-07-04.
         {"2002-07-04", "6/49+1", "Hong Kong Jockey Club, Mark Six from 49 numbers, July 2002"},
     }},
    {"la-primitiva",
     "La Primitiva (Spain)",
     {"complementario"},
     {
         // The complementario is drawn from the 43 balls left; the reintegro digit is a
         // separate drawing of 0-9 that published histories often leave out.
         {"1985-10-17", "6/49+1", "Loterías y Apuestas del Estado, La Primitiva from 1985-10-17"},
     }},
    {"bonoloto",
     "Bonoloto (Spain)",
     {"complementario"},
     {
         {"1988-02-28", "6/49+1",
          "Loterías y Apuestas del Estado, Bonoloto's first drawing, 1988-02-28"},
     }},
    {"sa-lotto",
     "Lotto (South Africa)",
     {"bonus"},
     {
         {"2000-03-11", "6/49+1",
          "South African National Lottery, Lotto's first drawing, 2000-03-11"},
         // The last 49-ball drawing was 2017-07-29, as press reports of the change say; the
         // first number above 49 in the published history is on 2017-08-16.
         {"2017-07-30", "6/52+1", "Ithuba, Lotto from 52 balls, as reported in July 2017"},
     }},
    {"eurojackpot",
     "Eurojackpot",
     {"euro"},
     {
         {"2012-03-23", "5/50+2/8", "Eurojackpot's first drawing, 2012-03-23"},
         {"2014-10-10", "5/50+2/10", "Eurojackpot game change of October 2014"},
         {"2022-03-25", "5/50+2/12", "Eurojackpot game change of March 2022"},
     }},
    {"lotto-max",
     "Lotto Max (Canada)",
     {"bonus"},
     {
         {"2009-09-25", "7/49+1", "Lotto Max's first drawing, 2009-09-25"},
         {"2019-05-14", "7/50+1", "Lotto Max game change of May 2019"},
     }},
    {"superenalotto",
     "SuperEnalotto (Italy)",
     {"jolly", "superstar"},
     {
         // Until 2009-06-30 the six numbers and the Jolly were taken from the regional Lotto
         // drawings, a repeated number replaced by the next; the SuperStar, added in 2006,
         // from the national one. Since 2009-07-01 one drum gives the six and the Jolly, and
         // a second drum the SuperStar.
         {"1997-12-03", "6/90+1", "https://www.superenalottery.com/History.php"},
         {"2009-07-01", "6/90+1+1/90", "https://www.superenalottery.com/History.php"},
     }},
    {"lotto-6aus49",
     "Lotto 6 aus 49 (Germany)",
     {"superzahl"},
     {
         // Until then a Zusatzzahl from the same drum, and a Superzahl from the ticket.
         {"2013-05-04", "6/49+1/0-9", "Deutscher Lotto- und Totoblock, game change of May 2013"},
     }},
    {"saturday-lotto",
     "Saturday Lotto (Australia)",
     {"supplementary"},
     {
         {"1985-05-04", "6/45+2",
          "Saturday Lotto as one game of six from 45 with two supplementaries"},
     }},
};

}  // namespace

std::span<const NamedGame> GameTable() {
    return kGames;
}

const NamedGame* FindGame(std::string_view name) {
    const auto found = std::find_if(kGames.begin(), kGames.end(),
                                    [&](const NamedGame& game) { return game.name == name; });
    return found == kGames.end() ? nullptr : &*found;
}

}  // namespace drawmark
