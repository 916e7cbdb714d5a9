#include "support/harness.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "flow/run_program.h"

namespace drawmark::testing {

KeyList Typed(std::string_view text) {
    KeyList keys;
    for (char c : text) {
        keys.emplace_back(1, c);
    }
    return keys;
}

KeyList operator+(KeyList a, const KeyList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

KeyList operator+(KeyList a, const std::string& key) {
    a.push_back(key);
    return a;
}

KeyList StartUpKeys(std::string_view fileName) {
    return KeyList{" ", " "} + Typed(fileName) + keys::kEnter;
}

void ScriptedTerminal::Show(const ScreenBuffer& screen) {
    const auto written = [&screen] {
        for (int row = ScreenBuffer::kWrittenRows + 1; row <= ScreenBuffer::kRows; ++row) {
            for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
                if (!(screen.At(row, column) == Cell{})) {
                    return true;
                }
            }
        }
        return false;
    };
    if (written()) {
        ADD_FAILURE() << "A screen wrote below row " << ScreenBuffer::kWrittenRows
                      << ", which a 24-row terminal has not got:\n"
                      << screen.Text();
    }
    shown_ = screen;
}

std::string ScriptedTerminal::WaitKey() {
    snapshots_.push_back(shown_);
    if (next_ < keys_.size()) {
        return keys_[next_++];
    }
    if (!mayRunOut_) {
        ADD_FAILURE() << "The program waited for key " << snapshots_.size()
                      << " after the script ran out. Screen:\n"
                      << shown_.Text();
    }
    throw InputEnded();
}

const ScreenBuffer& ScriptedTerminal::AtWait(std::size_t k) const {
    if (k >= snapshots_.size()) {
        ADD_FAILURE() << "No key wait " << k << "; the program waited " << snapshots_.size()
                      << " times";
        static const ScreenBuffer empty;
        return empty;
    }
    return snapshots_[k];
}

void MemoryPrinter::Write(std::string_view data) {
    if (failing_ && bytes.size() + data.size() > limit_) {
        if (bytes.size() < limit_) {
            bytes.append(data.substr(0, limit_ - bytes.size()));
        }
        if (failuresLeft_ > 0 && --failuresLeft_ == 0) {
            failing_ = false;
        }
        throw RunTimeError(error_);
    }
    bytes.append(data);
}

void MemoryPrinter::FailFrom(std::size_t limit, ErrorNumber error, int times) {
    failing_ = true;
    failuresLeft_ = times;
    limit_ = limit;
    error_ = error;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "drawmark-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::WriteFile(std::string_view name, std::string_view bytes) const {
    std::ofstream out(path_ / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::ReadFile(std::string_view name) const {
    std::ifstream in(path_ / std::string(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempDir::Exists(std::string_view name) const {
    return std::filesystem::exists(path_ / std::string(name));
}

TestMachine::TestMachine(KeyList keys)
    : terminal(std::move(keys)),
      files(dir.Path().string()),
      platform{terminal, printer, files, clock} {}

int TestMachine::Run() {
    return RunDrawmark(platform);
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

}  // namespace drawmark::testing
