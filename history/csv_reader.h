#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_system.h"

namespace drawmark {

// One record of a CSV file and the line it starts on (from 1).
struct CsvRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
    // Whether a line end (or the 0x1A that ends the text) closed it: the last record of a
    // file that was cut short has none.
    bool closed = false;
};

// Whether every field of the record is empty or blanks: a line a history passes over.
bool IsBlank(const CsvRecord& record);

// The file is no CSV text that can be read on: a control byte, an unclosed quote, a record
// beyond the length limit. Reading stops there.
class CsvError : public std::runtime_error {
  public:
    CsvError(std::size_t line, const std::string& what) : std::runtime_error(what), line_(line) {}
    std::size_t Line() const { return line_; }

  private:
    std::size_t line_;
};

// Reads CSV text record by record, streaming: a UTF-8 byte-order mark is skipped, the
// separator (comma, semicolon or tab) is the one the first line holds most of, quoting is
// that of RFC 4180 ("" inside quotes, separators and line ends inside quotes), and lines
// end with LF, CR LF, LF CR or CR. A 0x1A ends the text, as on old systems, where nothing
// but blanks and line ends follows it.
class CsvReader {
  public:
    static constexpr std::size_t kRecordLimit = 64 * 1024;

    CsvReader(FileSystem& files, std::string_view name);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next record; false at the end of the text.
    bool Next(CsvRecord& record);
    char Separator() const { return separator_; }
    void Close();

  private:
    bool Peek(char& byte);
    void Fill();
    void EndAtMark();

    std::unique_ptr<InputFile> file_;
    std::vector<char> buffer_;
    std::size_t filled_ = 0;
    std::size_t next_ = 0;
    bool ended_ = false;
    bool endMarkSeen_ = false;
    std::size_t line_ = 1;
    char separator_ = ',';
};

}  // namespace drawmark
