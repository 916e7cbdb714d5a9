#pragma once

#include <string>

#include "runtime/file_system.h"

namespace drawmark {

// The file system of this machine. A name of the form X:NAME (one drive letter, either
// case) means NAME in the base directory; any other name is a path used as typed, relative
// names again from the base directory. Only regular files are opened: a directory, a FIFO
// or a device is refused with a run-time error, never waited on.
//
// Typed names are code page 437 bytes, as the screen shows them; the path is their UTF-8
// form, so that "C:caf\x82" opens "café". Names from the command line are this system's own
// bytes already and are taken as they are.
enum class NameBytes { CodePage437, Host };

class PosixFileSystem : public FileSystem {
  public:
    // How long a lock held by another program is waited for. The lock is held for one
    // append, well under a millisecond unless the disk is very slow.
    static constexpr int kLockWaitMs = 3000;

    // An empty base directory is the current directory.
    explicit PosixFileSystem(std::string baseDirectory = "", int lockWaitMs = kLockWaitMs,
                             NameBytes names = NameBytes::CodePage437);

    std::unique_ptr<InputFile> OpenForReading(std::string_view name) override;
    std::unique_ptr<UpdateFile> OpenForUpdate(std::string_view name) override;
    std::unique_ptr<NewFile> CreateNew(std::string_view name) override;
    bool IsSameFile(std::string_view name, const std::string& hostPath) override;
    std::string HostPath(std::string_view name) override;
    std::unique_ptr<ReplacementFile> CreateReplacement(std::string_view name) override;

    // The path of this system that a typed name stands for.
    std::string MapName(std::string_view name) const;

  private:
    std::string base_;
    int lockWaitMs_;
    NameBytes names_;
};

}  // namespace drawmark
