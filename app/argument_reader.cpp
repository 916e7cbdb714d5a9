#include "app/argument_reader.h"

#include <algorithm>

namespace drawmark {

bool Arguments::Has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(),
                       [name](const GivenOption& given) { return given.name == name; });
}

std::optional<std::string> Arguments::Value(std::string_view name) const {
    for (auto given = options.rbegin(); given != options.rend(); ++given) {
        if (given->name == name) {
            return given->value;
        }
    }
    return std::nullopt;
}

namespace {

const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view name) {
    for (const OptionSpec& option : options) {
        if (name == option.name || (!option.shortName.empty() && name == option.shortName)) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

Arguments ReadArguments(std::span<const OptionSpec> options, std::string_view command,
                        std::span<const std::string> arguments) {
    Arguments read;
    read.typed.assign(arguments.begin(), arguments.end());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-') {
            read.positionals.push_back(argument);
            read.positionalAt.push_back(i);
            continue;
        }
        // Only long names take "=value".
        const std::size_t equals =
            argument.starts_with("--") ? argument.find('=') : std::string::npos;
        const std::string_view name = std::string_view(argument).substr(0, equals);
        const OptionSpec* option = FindOption(options, name);
        if (option == nullptr) {
            read.fault = "unknown option" +
                         (command.empty() ? std::string() : " for " + std::string(command)) + ": " +
                         argument;
            return read;
        }
        GivenOption given{option->name, ""};
        if (option->needs.empty()) {
            if (equals != std::string::npos) {
                read.fault = std::string(name) + " takes no value";
                return read;
            }
        } else {
            if (equals != std::string::npos) {
                given.value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                given.value = arguments[++i];
            }
            if (given.value.empty()) {
                read.fault = std::string(name) + " needs " + std::string(option->needs);
                return read;
            }
        }
        read.options.push_back(std::move(given));
    }
    return read;
}

}  // namespace drawmark
