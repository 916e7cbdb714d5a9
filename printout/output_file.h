#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "printout/file_identity.h"

namespace drawmark::printout {

// An output file that appears whole or not at all: written to a temporary file beside it
// and renamed over the name at Commit. Dropped without Commit, or on a signal that ends
// the program, the temporary file goes.
//
// Only a regular file is replaced, never a device, pipe or the like, nor the input file; a
// symbolic link leads to the file that is written. A replaced file keeps its permissions.
// Throws std::runtime_error with a message naming the file.
class OutputFile {
  public:
    explicit OutputFile(std::string path, std::optional<FileIdentity> input = std::nullopt);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws as the constructor would for path, making nothing.
    static void Check(const std::string& path, std::optional<FileIdentity> input);

    std::FILE* Stream() const { return stream_; }
    const std::string& Path() const { return path_; }
    // Throws, naming the file and the reason, when the bytes cannot all be written.
    void Write(const void* data, std::size_t size);
    // Closes the temporary file; Rename then puts it in place.
    void Close();
    void Rename();
    // Takes back a Rename: the new file goes (what it replaced is not restored).
    void RemoveRenamed();
    void Commit() {
        Close();
        Rename();
    }

  private:
    std::string path_;
    std::string target_;  // path_, or the file a symbolic link there leads to
    std::string temporary_;
    std::FILE* stream_ = nullptr;
    bool renamed_ = false;
};

}  // namespace drawmark::printout
