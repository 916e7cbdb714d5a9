#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drawmark {

// The command-line argument reader every drawmark command uses. A command lists the options
// it takes in a table, then reads its arguments against it:
//
//     constexpr OptionSpec kOptions[] = {
//         {"--dry-run"},                          // a flag
//         {"--printer", "", "a PATH"},            // takes a value: --printer P or --printer=P
//         {"--help", "-h"},                       // a flag with a short name
//     };
//     const Arguments arguments = ReadArguments(kOptions, "import", argv_after_command);
//     if (!arguments.fault.empty()) { /* one line: arguments.fault, exit status 2 */ }
//
// Rules: an argument that begins with '-' and is longer than "-" is an option; all others,
// "-" among them, are positionals, kept in order. An option with a value takes the next
// argument whatever it is, or the text after '='; an empty value counts as missing. An option
// given twice counts twice; Value() gives the last. Reading stops at the first fault.

struct OptionSpec {
    std::string_view name;       // "--printer"; the name Arguments reports it under
    std::string_view shortName;  // "-h", or empty
    // Empty for a flag; for an option with a value, what the "needs" message says it needs,
    // as in "--printer needs a PATH".
    std::string_view needs;
};

struct GivenOption {
    std::string_view name;  // the option's long name, whichever name was typed
    std::string value;      // empty for a flag
};

struct Arguments {
    std::vector<GivenOption> options;  // in the order given
    std::vector<std::string> positionals;
    std::string fault;  // empty when every argument was read
    // The arguments as typed, and where among them each positional stands, so that a
    // command can show them again in another order.
    std::vector<std::string> typed;
    std::vector<std::size_t> positionalAt;

    bool Has(std::string_view name) const;
    std::optional<std::string> Value(std::string_view name) const;
};

// Faults read "unknown option: -x", or "unknown option for import: -x" when the command is
// named; "--printer needs a PATH"; "--dry-run takes no value".
Arguments ReadArguments(std::span<const OptionSpec> options, std::string_view command,
                        std::span<const std::string> arguments);

}  // namespace drawmark
