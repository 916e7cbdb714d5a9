/*
 * Collects a file's bytes in pieces of up to 64 KiB, and turns a RunTimeError from the open, a
 * read or the close into one that carries the name.
 */
#include "app/whole_file.h"

#include <memory>

#include "history/history_import.h"
#include "runtime/run_time_error.h"

namespace drawmark {

std::string WholeFile(FileSystem& files, const std::string& name) {
    try {
        const std::unique_ptr<InputFile> file = files.OpenForReading(name);
        std::string bytes;
        std::string buffer(1 << 16, '\0');
        // A read of 0 bytes ends the loop; only the first got bytes count, as the rest may be left
        // from an earlier piece.
        while (const std::size_t got = file->Read(buffer.data(), buffer.size())) {
            bytes.append(buffer, 0, got);
        }
        file->Close();
        return bytes;
    } catch (const RunTimeError& error) {
        throw NamedFileError(name, error);
    }
}

}  // namespace drawmark
