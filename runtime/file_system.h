#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace drawmark {

// The disk as the program sees it. Every failure is raised as a numbered run-time error
// (see runtime/os_error_table.h for how the operating system's failures are numbered).

// What tells one state of a file from another: which file it is, its size and when it was
// last changed. Equal stamps mean the bytes can be taken as unchanged.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// A file open for reading, read from its first byte onwards.
class InputFile {
  public:
    virtual ~InputFile() = default;
    // Reads up to size bytes; returns how many, 0 at the end of the file.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    virtual void Close() = 0;
    // The file's stamp now; none when this kind of file cannot tell.
    virtual std::optional<FileStamp> Stamp() { return std::nullopt; }
    // Moves the read position to offset bytes from the first; false when this kind of file
    // cannot, and then the position is unchanged.
    virtual bool SeekTo(std::uint64_t /*offset*/) { return false; }
};

// A file open for reading and writing at any position.
class UpdateFile {
  public:
    virtual ~UpdateFile() = default;
    virtual std::uint64_t Size() = 0;
    virtual std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
    // Writes all of data at offset, or raises.
    virtual void WriteAt(std::uint64_t offset, std::string_view data) = 0;
    // Cuts (or extends) the file to length bytes.
    virtual void Truncate(std::uint64_t length) = 0;
    // Takes the advisory write lock for as long as the file is open, waiting a few seconds
    // for another program to let go of it; raises 70 when it is still held after that.
    virtual void Lock() = 0;
    // Makes the written bytes durable.
    virtual void Sync() = 0;
    virtual void Close() = 0;
};

// A new file written from its first byte under a temporary name beside the one it is for,
// and put in that one's place in one step, so the file is never seen half-written. Dropped
// without Commit, the temporary file is removed and the old one stays as it was.
class ReplacementFile {
  public:
    virtual ~ReplacementFile() = default;
    // Writes all of data after what was written before, or raises.
    virtual void Write(std::string_view data) = 0;
    // Makes the bytes durable and renames the file into place.
    virtual void Commit() = 0;
};

// A new file that appears under its name only whole: written under a temporary name beside
// it and linked to the name in one step. Dropped without Link, the temporary file is removed
// and no file appears.
class NewFile {
  public:
    virtual ~NewFile() = default;
    // Writes all of data after what was written before, or raises.
    virtual void Write(std::string_view data) = 0;
    // Makes the bytes durable and gives the file its name; false, and no file made, when a
    // file of that name appeared since (another program made it first). Where the disk has
    // no hard links, false too, once an empty file of that name is there (made by this one
    // or another), for the lines to be appended to as to any file.
    virtual bool Link() = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Raises 53 for a missing file, 75 when access is denied or the name is no regular file.
    virtual std::unique_ptr<InputFile> OpenForReading(std::string_view name) = 0;
    // Opens an existing file for reading and writing; none when there is no file of that
    // name. Raises 75 when the name is no regular file or access is denied.
    virtual std::unique_ptr<UpdateFile> OpenForUpdate(std::string_view name) = 0;
    // Starts the file that is to become name (see NewFile); raises 75 when its directory
    // takes no new file.
    virtual std::unique_ptr<NewFile> CreateNew(std::string_view name) = 0;
    // Whether the name stands for the file at hostPath, a path of this machine: the same
    // device and inode, or, where either does not exist, the same path once resolved. A
    // file system with no host paths names none of them.
    virtual bool IsSameFile(std::string_view /*name*/, const std::string& /*hostPath*/) {
        return false;
    }
    // The path of this machine that the name stands for; empty for a file system with no
    // host paths, or a name that stands for no file.
    virtual std::string HostPath(std::string_view /*name*/) { return ""; }
    // Starts the file that is to replace name (or become it, when there is none); raises 75
    // when name is something other than a regular file, or its directory takes no new file.
    virtual std::unique_ptr<ReplacementFile> CreateReplacement(std::string_view name) = 0;
};

}  // namespace drawmark
