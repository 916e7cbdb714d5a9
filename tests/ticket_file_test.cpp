// The tickets file: what a line holds, and every way a line can fail to be a ticket of the game.
#include "tickets/ticket_file.h"

#include <gtest/gtest.h>

namespace drawmark {
namespace {

TicketList Read(std::string_view text, const char* format, std::vector<std::string> names = {}) {
    return ReadTickets(text, "T.txt", ParseGameFormat(format), names);
}

TEST(TicketFile, ReadsNumbersByBlanksAndCommasPassingOverCommentsAndBlankLines) {
    const TicketList list = Read(
        "# my numbers\n"
        "\n"
        "5 14 19 46 64 + 22\r\n"
        "  1,2 ,3,\t4 5 +26   # the birthdays\n"
        "   \n"
        "69 68 67 66 65+1",
        "5/69+1/26");
    ASSERT_EQ(list.faultCount, 0u) << list.faults.front();
    ASSERT_EQ(list.tickets.size(), 3u);
    EXPECT_EQ(list.tickets[0], (Ticket{3, {5, 14, 19, 46, 64}, {{22}}}));
    EXPECT_EQ(list.tickets[1], (Ticket{4, {1, 2, 3, 4, 5}, {{26}}}));
    EXPECT_EQ(list.tickets[2], (Ticket{6, {69, 68, 67, 66, 65}, {{1}}}));
    EXPECT_EQ(TicketMainText(list.tickets[0]), "5 14 19 46 64");
    EXPECT_EQ(TicketExtrasText(list.tickets[0], ParseGameFormat("5/69+1/26")), "22");
}

TEST(TicketFile, ASameDrumExtraIsNeverPickedAndADrumOfItsOwnIsOneGroupEach) {
    const TicketList bonus = Read("1 2 3 4 5 6\n", "6/49+1");
    ASSERT_EQ(bonus.tickets.size(), 1u);
    EXPECT_EQ(bonus.tickets[0].extras, (std::vector<std::vector<int>>{{}}));
    EXPECT_EQ(TicketExtrasText(bonus.tickets[0], ParseGameFormat("6/49+1")), "");
    // A bonus from the main drum, then a Superzahl of 0 to 9 from a drum of its own.
    const TicketList two = Read("1 2 3 4 5 6 + 0\n", "6/49+1+1/0-9");
    ASSERT_EQ(two.faultCount, 0u) << two.faults.front();
    EXPECT_EQ(two.tickets[0].extras, (std::vector<std::vector<int>>{{}, {0}}));
    const TicketList euro = Read("1 2 3 4 5 + 12 1\n", "5/50+2/12");
    ASSERT_EQ(euro.faultCount, 0u) << euro.faults.front();
    EXPECT_EQ(euro.tickets[0].extras, (std::vector<std::vector<int>>{{12, 1}}));
}

TEST(TicketFile, EveryFaultIsToldAtItsLineAndNoTicketIsKept) {
    const struct {
        const char* format;
        const char* line;
        const char* fault;
    } cases[] = {
        {"6/49+1", "1 2 3 4 5 50", "T.txt:2: the main number 50 is not from 1 to 49 (6/49+1)"},
        {"6/49+1", "0 2 3 4 5 6", "T.txt:2: the main number 0 is not from 1 to 49 (6/49+1)"},
        {"6/49+1", "1 2 3 4 5 5", "T.txt:2: the main number 5 comes twice"},
        {"6/49+1", "1 2 3 4 5", "T.txt:2: the ticket holds 5 main numbers, 6/49+1 takes 6"},
        {"6/49+1", "1 2 3 4 5 6 7", "T.txt:2: the ticket holds 7 main numbers, 6/49+1 takes 6"},
        {"6/49+1", "1 2 3 x 5 6", "T.txt:2: \"x\" among the main numbers is not a whole number"},
        {"6/49+1", "1 2 3 4.5 5 6",
         "T.txt:2: \"4.5\" among the main numbers is not a whole number"},
        {"6/49+1", "1 2 3 4 5 6 + 7",
         "T.txt:2: a + begins the numbers of a drum of its own, and 6/49+1 has none"},
        {"5/69+1/26", "1 2 3 4 5", "T.txt:2: the ticket lacks + and the powerball numbers"},
        {"5/69+1/26", "1 2 3 4 5 + 27",
         "T.txt:2: the powerball number 27 is not from 1 to 26 (5/69+1/26)"},
        {"5/69+1/26", "1 2 3 4 5 +",
         "T.txt:2: the ticket holds 0 powerball numbers, 5/69+1/26 takes 1"},
        {"5/69+1/26", "1 2 3 4 5 + 1 + 2",
         "T.txt:2: the ticket holds 2 groups after +, 5/69+1/26 has 1 drum of its own"},
        {"5/50+2/12", "1 2 3 4 5 + 3 3", "T.txt:2: the stars number 3 comes twice"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("# one line before\n") + c.line + "\n";
        const std::string format = c.format;
        const TicketList named =
            Read(text, c.format, {format == "5/50+2/12" ? "stars" : "powerball"});
        ASSERT_EQ(named.faultCount, 1u) << c.line;
        EXPECT_EQ(named.faults.front().substr(0, std::string(c.fault).size()), c.fault) << c.line;
        EXPECT_TRUE(named.tickets.empty()) << c.line;
    }
}

TEST(TicketFile, ALineWithSeveralFaultsTellsEachAndTheListIsInLineOrder) {
    const TicketList list = Read("1 1 2 3 4 99\n1 2 3 4 5 6\n7 8\n", "6/49+1");
    ASSERT_EQ(list.faultCount, 3u);
    EXPECT_EQ(list.faults[0], "T.txt:1: the main number 1 comes twice");
    EXPECT_EQ(list.faults[1], "T.txt:1: the main number 99 is not from 1 to 49 (6/49+1)");
    EXPECT_EQ(list.faults[2], "T.txt:3: the ticket holds 2 main numbers, 6/49+1 takes 6");
}

TEST(TicketFile, AByteOrderMarkBeforeTheFirstTicketIsPassedOver) {
    const TicketList list = Read(
        "\xef\xbb\xbf"
        "1 2 3 4 5 6\r\n",
        "6/49+1");
    ASSERT_EQ(list.faultCount, 0u) << list.faults.front();
    ASSERT_EQ(list.tickets.size(), 1u);
    EXPECT_EQ(list.tickets[0].main, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(TicketFile, AFileOfNothingButCommentsHoldsNoTicket) {
    const TicketList list = Read("# none yet\n\n   \n", "6/49+1");
    EXPECT_TRUE(list.tickets.empty());
    EXPECT_EQ(list.faultCount, 0u);
}

}  // namespace
}  // namespace drawmark
