// The real program killed (SIGKILL) or stopped (SIGINT, SIGTERM) at moments spread over an
// import of a large history and over a run of entered drawings, into an existing and into a
// new data file: the file always reads as the old drawings or as the old and all the new
// ones, and a plain run again then leaves the whole history. DRAWMARK_KILLS sets how many
// kills each test makes (CI makes hundreds).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "support/binary_process.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

int Kills() {
    const char* text = std::getenv("DRAWMARK_KILLS");
    const int kills = text ? std::atoi(text) : 0;
    return kills > 0 ? kills : 24;
}

// Different drawings, in no order: any few in a row stand only once in the history.
std::vector<Drawing> RandomDrawings(int count) {
    std::uint64_t state = 20260101;
    std::vector<Drawing> drawings;
    for (int i = 0; i < count; ++i) {
        std::vector<int> picked;
        while (picked.size() < 7) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const int n = static_cast<int>((state >> 33) % 49) + 1;
            if (std::find(picked.begin(), picked.end(), n) == picked.end()) {
                picked.push_back(n);
            }
        }
        drawings.push_back({{picked.begin(), picked.begin() + 6}, picked[6]});
    }
    return drawings;
}

std::string HistoryCsv(const std::vector<Drawing>& drawings) {
    using namespace std::chrono;
    std::string csv = "date,n1,n2,n3,n4,n5,n6,bonus\n";
    sys_days day = sys_days(year{1900} / January / 1);
    for (const Drawing& d : drawings) {
        const year_month_day date(day);
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        csv += text;
        for (int n : d.regular) {
            csv += ',';
            csv += std::to_string(n);
        }
        csv += ',';
        csv += std::to_string(d.bonus);
        csv += '\n';
        day += days(1);
    }
    return csv;
}

// What a reader sees: everything before the first 0x1A.
std::string DataOf(const std::string& bytes) {
    return bytes.substr(0, bytes.find('\x1a'));
}

bool HasTemporaryFile(const TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().starts_with("D.DAT.")) {
            return true;
        }
    }
    return false;
}

void RemoveTemporaryFiles(const TempDir& dir) {
    std::vector<std::filesystem::path> temporaries;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().starts_with("D.DAT.")) {
            temporaries.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& path : temporaries) {
        std::filesystem::remove(path);
    }
}

constexpr int kSignals[] = {SIGKILL, SIGINT, SIGTERM};

// Runs the program, kills it after the delay with the signal, and waits for it.
void RunAndKill(const std::vector<std::string>& arguments, const std::string& in,
                const TempDir& dir, std::chrono::microseconds delay, int signalNumber) {
    const pid_t pid =
        StartBinary(arguments, in, (dir.Path() / "out").string(), (dir.Path() / "err").string());
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(delay);
    ::kill(pid, signalNumber);
    WaitForExit(pid);
}

// The bytes of the data file and of any file beside it under a longer name.
std::uintmax_t BytesWritten(const TempDir& dir) {
    std::uintmax_t bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path(), error)) {
        if (entry.path().filename().string().starts_with("D.DAT")) {
            bytes += entry.file_size(error);
        }
    }
    return bytes;
}

// How long a whole run takes, and when it starts to write the data file (watched every
// 100 microseconds). Kills are spread over the whole run and, for a run that writes in one
// go, every other pair of three over the few milliseconds from just before its writing.
struct RunTimes {
    std::chrono::microseconds whole{0};
    std::chrono::microseconds writing{0};

    std::chrono::microseconds Moment(int i, bool writesInOneGo) const {
        const double golden = 0.6180339887498949;
        const double share = i * golden - static_cast<int>(i * golden);
        if (writesInOneGo && (i / 3) % 2 == 1) {
            const auto from =
                std::max(writing - std::chrono::milliseconds(1), std::chrono::microseconds(0));
            return from + std::chrono::microseconds(static_cast<long>(share * 6000));
        }
        return std::chrono::microseconds(
            static_cast<long>(1.1 * share * static_cast<double>(whole.count())));
    }
};

RunTimes TimesOfWholeRun(const std::vector<std::string>& arguments, const std::string& in,
                         const TempDir& dir) {
    const std::uintmax_t before = BytesWritten(dir);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid =
        StartBinary(arguments, in, (dir.Path() / "out").string(), (dir.Path() / "err").string());
    RunTimes times;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (times.writing.count() == 0 && BytesWritten(dir) != before) {
            times.writing = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    times.whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.ReadFile("err");
    if (times.writing.count() == 0) {
        times.writing = times.whole / 2;
    }
    return times;
}

struct Tally {
    int old = 0;
    int whole = 0;
    int leftOver = 0;  // old, with what a killed append left after its 0x1A

    void Note(const std::string& bytes, const std::string& oldBytes) {
        if (DataOf(bytes) != DataOf(oldBytes)) {
            ++whole;
        } else if (bytes != oldBytes) {
            ++leftOver;
        } else {
            ++old;
        }
    }
    void Print(const char* what) const {
        std::cout << what << ": killed with the old file " << old << " times, with the old one "
                  << "and a cut-short append after it " << leftOver << " times, with the whole "
                  << "file " << whole << " times\n";
    }
};

TEST(AppendKill, AnImportKilledAtAnyMomentLeavesTheOldOrTheWholeFile) {
    TempDir shared;
    const std::vector<Drawing> history = RandomDrawings(40000);
    shared.WriteFile("h.csv", HistoryCsv(history));
    const std::string csv = (shared.Path() / "h.csv").string();
    const std::string old = DataFileBytes({history.begin(), history.begin() + 100});
    const std::string whole = DataFileBytes(history);

    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "an existing data file" : "a new data file");
        TempDir dir;
        const std::string data = (dir.Path() / "D.DAT").string();
        const std::vector<std::string> import = {"import", csv, data};
        if (exists) {
            dir.WriteFile("D.DAT", old);
        }
        const RunTimes times = TimesOfWholeRun(import, "/dev/null", dir);
        ASSERT_EQ(dir.ReadFile("D.DAT"), whole);
        const std::string oldBytes = exists ? old : "";
        Tally tally;
        for (int i = 0; i < Kills(); ++i) {
            const int signalNumber = kSignals[i % 3];
            SCOPED_TRACE(::testing::Message() << "kill " << i << " by signal " << signalNumber);
            std::filesystem::remove(data);
            if (exists) {
                dir.WriteFile("D.DAT", old);
            }
            RunAndKill(import, "/dev/null", dir, times.Moment(i, true), signalNumber);
            const bool there = std::filesystem::exists(data);
            const std::string bytes = there ? dir.ReadFile("D.DAT") : "";
            if (!exists && there) {
                ASSERT_EQ(bytes, whole) << "a new file appears only whole";
            }
            ASSERT_TRUE(DataOf(bytes) == DataOf(oldBytes) || DataOf(bytes) == DataOf(whole))
                << "neither the old nor the whole history: " << bytes.size() << " bytes";
            if (signalNumber != SIGKILL) {
                ASSERT_TRUE(bytes == oldBytes || bytes == whole) << "the signal came in between";
                ASSERT_FALSE(HasTemporaryFile(dir));
            }
            tally.Note(bytes, oldBytes);

            const pid_t again = StartBinary(import, "/dev/null", (dir.Path() / "out").string(),
                                            (dir.Path() / "err").string());
            ASSERT_EQ(WaitForExit(again), 0) << dir.ReadFile("err");
            const std::string after = dir.ReadFile("D.DAT");
            if (after != whole) {
                // Killed after the last line was part of the data, before the closing 0x1A:
                // nothing is left to append.
                ASSERT_EQ(after, whole.substr(0, whole.size() - 1));
            }
            if (dir.ReadFile("out").find("already current") == std::string::npos) {
                ASSERT_FALSE(HasTemporaryFile(dir)) << "a stale one is removed";
            } else {
                // A kill -9 between the new file's link and the removal of its temporary
                // name leaves that name; a run with nothing to write has no reason to look
                // for it. Gone before the next kill, so that one answers only for itself.
                RemoveTemporaryFiles(dir);
            }
        }
        tally.Print(exists ? "import into an existing file" : "import into a new file");
    }
}

// Keys that name the data file (answering the new-file question when it is missing) and
// enter the drawings at the menu, then end the program.
std::string KeysOf(const std::string& dataFile, bool exists, const std::vector<Drawing>& drawings) {
    std::string keys = "  " + dataFile + "\r" + (exists ? "" : "y");
    for (const Drawing& d : drawings) {
        keys += "1";
        for (int n : d.regular) {
            keys += std::to_string(n) + "\r";
        }
        keys += std::to_string(d.bonus) + "\ry";
    }
    return keys + "9";
}

TEST(AppendKill, EnteringDrawingsKilledAtAnyMomentLeavesWholeDrawings) {
    const std::vector<Drawing> all = RandomDrawings(103);
    const std::vector<Drawing> oldDrawings(all.begin(), all.begin() + 2);
    const std::vector<Drawing> entered(all.begin() + 2, all.end() - 1);
    const Drawing next = all.back();
    const std::string old = DataFileBytes(oldDrawings);

    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "an existing data file" : "a new data file");
        TempDir dir;
        const std::string data = (dir.Path() / "D.DAT").string();
        const std::vector<std::string> run = {"--printer", (dir.Path() / "LPT1.PRN").string()};
        dir.WriteFile("keys", KeysOf(data, exists, entered));
        const std::string keys = (dir.Path() / "keys").string();
        if (exists) {
            dir.WriteFile("D.DAT", old);
        }
        const RunTimes times = TimesOfWholeRun(run, keys, dir);
        std::vector<Drawing> expected = exists ? oldDrawings : std::vector<Drawing>{};
        expected.insert(expected.end(), entered.begin(), entered.end());
        ASSERT_EQ(dir.ReadFile("D.DAT"), DataFileBytes(expected));

        for (int i = 0; i < Kills(); ++i) {
            const int signalNumber = kSignals[i % 3];
            SCOPED_TRACE(::testing::Message() << "kill " << i << " by signal " << signalNumber);
            std::filesystem::remove(data);
            if (exists) {
                dir.WriteFile("D.DAT", old);
            }
            RunAndKill(run, keys, dir, times.Moment(i, false), signalNumber);
            const bool there = std::filesystem::exists(data);
            const std::string bytes = there ? dir.ReadFile("D.DAT") : "";
            // The drawings read back must be the old ones and the first few entered, whole.
            std::vector<Drawing> held = exists ? oldDrawings : std::vector<Drawing>{};
            std::size_t k = 0;
            while (DataOf(bytes).size() > DataOf(DataFileBytes(held)).size() &&
                   k < entered.size()) {
                held.push_back(entered[k++]);
            }
            const std::string heldBytes = held.empty() ? "" : DataFileBytes(held);
            ASSERT_EQ(DataOf(bytes), DataOf(heldBytes)) << "a drawing only in part";
            if (!exists && there) {
                ASSERT_FALSE(held.empty()) << "a new file appears with its first drawing";
            }
            if (signalNumber != SIGKILL) {
                ASSERT_EQ(bytes, heldBytes) << "the signal came in between";
            }

            // The next drawing goes right after them.
            dir.WriteFile("next", KeysOf(data, there, {next}));
            const pid_t again =
                StartBinary(run, (dir.Path() / "next").string(), (dir.Path() / "out").string(),
                            (dir.Path() / "err").string());
            ASSERT_EQ(WaitForExit(again), 0) << dir.ReadFile("err");
            held.push_back(next);
            ASSERT_EQ(dir.ReadFile("D.DAT"), DataFileBytes(held));
            ASSERT_FALSE(HasTemporaryFile(dir));
        }
    }
}

}  // namespace
}  // namespace drawmark::testing
