#pragma once

#include <cstdio>
#include <string>

namespace drawmark::printout {

// An output file that appears whole or not at all: written to a temporary file beside it
// and renamed over the name at Commit. Dropped without Commit, the temporary file goes.
// Throws std::runtime_error with a message naming the file.
class OutputFile {
  public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* Stream() const { return stream_; }
    const std::string& Path() const { return path_; }
    // Closes the temporary file; Rename then puts it in place.
    void Close();
    void Rename();
    void Commit() {
        Close();
        Rename();
    }

  private:
    std::string path_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
    bool renamed_ = false;
};

}  // namespace drawmark::printout
