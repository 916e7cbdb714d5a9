#include "app/output_choice.h"

#include <memory>

#include "app/exit_status.h"
#include "app/file_error_text.h"
#include "runtime/run_time_error.h"

namespace drawmark {

std::optional<std::string> ReadPageFile(const Arguments& arguments,
                                        std::optional<std::string>& html) {
    html = arguments.Value("--html");
    if (html == "-") {
        return std::string("--html needs a FILE; standard output takes the summary, CSV or JSON");
    }
    return std::nullopt;
}

std::optional<std::string> CsvJsonConflict(bool csv, bool json) {
    if (csv && json) {
        return std::string("--csv and --json cannot go together");
    }
    return std::nullopt;
}

void WriteChosenOutput(FileSystem& files, const std::optional<std::string>& html, bool csv,
                       bool json, const OutputTexts& texts, const CommandOutput& output) {
    if (html) {
        // Made only now, so that its temporary file lives for one write, not the work before it.
        try {
            const std::unique_ptr<ReplacementFile> page = files.CreateReplacement(*html);
            page->Write(texts.page());
            page->Commit();
        } catch (const RunTimeError& error) {
            throw NamedFileError(*html, error);
        }
    }
    if (csv) {
        output.out(texts.csv());
    } else if (json) {
        output.out(texts.json());
    } else {
        output.out(texts.summary());
    }
}

int TellFileFailure(const NamedFileError& error, const std::optional<std::string>& html,
                    const CommandOutput& output) {
    const bool page = html && error.FileName() == *html;
    output.messages(FileErrorLine(error.FileName(), error) +
                    (page ? "; no page was written\n" : "\n"));
    return kExitFailed;
}

}  // namespace drawmark
