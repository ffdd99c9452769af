#include "command_line_parser.h"

#include <algorithm>
#include <utility>

#include "quoted_text.h"

namespace pondermill {

namespace {

class CArgumentReader {
public:
    CArgumentReader(std::span<const OptionDefinition> table, std::span<const char* const> arguments)
        : m_table(table), m_arguments(arguments)
    {
    }

    ParsedArguments Read(std::span<const OptionConflict> conflicts)
    {
        while (m_next < m_arguments.size()) {
            const std::string_view argument = m_arguments[m_next++];
            if (m_afterOptions || argument == "-" || !argument.starts_with('-')) {
                Fail("unexpected argument " + Quoted(argument));
            } else if (argument == "--") {
                m_afterOptions = true;
            } else if (argument.starts_with("--")) {
                ReadLongOption(argument);
            } else {
                ReadShortOptions(argument.substr(1));
            }
        }
        if (m_parsed.error.empty()) {
            CheckConflicts(conflicts);
        }
        return std::move(m_parsed);
    }

private:
    void ReadLongOption(std::string_view argument)
    {
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const auto definition = std::find_if(
            m_table.begin(), m_table.end(), [name](const OptionDefinition& option) { return option.longName == name; });
        if (definition == m_table.end()) {
            return Fail("unknown option " + Quoted(name));
        }
        if (equals == std::string_view::npos) {
            return Use(*definition, name, TakeNextArgument(*definition, name));
        }
        if (definition->valueName.empty()) {
            return Fail(std::string(name) + " takes no value");
        }
        Use(*definition, name, argument.substr(equals + 1));
    }

    // A cluster such as "-hn3": flags, then perhaps one option whose value is the rest. An
    // option that shows a text counts only in a cluster read without fault, as "--help=5"
    // is refused rather than shown: "-h5" is a slip, not a call for help.
    void ReadShortOptions(std::string_view cluster)
    {
        const std::optional<std::size_t> textBefore = m_parsed.textOption;
        while (!cluster.empty()) {
            const char letter = cluster.front();
            cluster.remove_prefix(1);
            const std::string spelling = {'-', letter};
            const auto definition =
                std::find_if(m_table.begin(), m_table.end(),
                             [letter](const OptionDefinition& option) { return option.shortName == letter; });
            if (definition == m_table.end()) {
                m_parsed.textOption = textBefore;
                return Fail("unknown option " + Quoted(spelling));
            }
            if (!definition->valueName.empty()) {
                const std::optional<std::string_view> value =
                    cluster.empty() ? TakeNextArgument(*definition, spelling) : cluster;
                if (!value) {
                    m_parsed.textOption = textBefore;
                }
                return Use(*definition, spelling, value);
            }
            Use(*definition, spelling, "");
        }
    }

    // The value of an option that takes one is the next argument, whatever it looks like.
    std::optional<std::string_view> TakeNextArgument(const OptionDefinition& definition, std::string_view spelling)
    {
        if (definition.valueName.empty()) {
            return "";
        }
        if (m_next == m_arguments.size()) {
            Fail(std::string(spelling) + " needs a value");
            return std::nullopt;
        }
        return m_arguments[m_next++];
    }

    void Use(const OptionDefinition& definition, std::string_view spelling, std::optional<std::string_view> value)
    {
        if (!value) {
            return;
        }
        const auto option = static_cast<std::size_t>(&definition - m_table.data());
        if (definition.showsText) {
            m_parsed.textOption = m_parsed.textOption.value_or(option);
            return;
        }
        if (Given(option)) {
            return Fail(std::string(spelling) + " given twice");
        }
        if (value->empty() && !definition.valueName.empty()) {
            return Fail(std::string(spelling) + " has an empty value");
        }
        m_parsed.uses.push_back({option, std::string(spelling), std::string(*value)});
    }

    bool Given(std::size_t option) const
    {
        return std::any_of(m_parsed.uses.begin(), m_parsed.uses.end(),
                           [option](const OptionUse& use) { return use.option == option; });
    }

    void CheckConflicts(std::span<const OptionConflict> conflicts)
    {
        for (const OptionConflict& conflict : conflicts) {
            if (Given(conflict.first) && Given(conflict.second)) {
                return Fail(std::string(m_table[conflict.first].longName) + " and " +
                            std::string(m_table[conflict.second].longName) + " cannot be used together");
            }
        }
    }

    // Keeps the first problem, and reads on in case an option that shows a text follows.
    void Fail(std::string problem)
    {
        if (m_parsed.error.empty()) {
            m_parsed.error = std::move(problem);
        }
    }

    std::span<const OptionDefinition> m_table;
    std::span<const char* const> m_arguments;
    std::size_t m_next = 0;
    bool m_afterOptions = false;
    ParsedArguments m_parsed;
};

std::string Synopsis(const OptionDefinition& option)
{
    std::string synopsis = option.shortName != '\0' ? std::string{'-', option.shortName, ',', ' '} : "    ";
    synopsis.append(option.longName);
    if (!option.valueName.empty()) {
        synopsis.append(" ").append(option.valueName);
    }
    return synopsis;
}

}  // namespace

ParsedArguments ParseArguments(std::span<const OptionDefinition> table, std::span<const OptionConflict> conflicts,
                               std::span<const char* const> arguments)
{
    return CArgumentReader(table, arguments).Read(conflicts);
}

std::string DescribeOptions(std::span<const OptionDefinition> table)
{
    std::size_t width = 0;
    for (const OptionDefinition& option : table) {
        width = std::max(width, Synopsis(option).size());
    }
    std::string lines;
    for (const OptionDefinition& option : table) {
        const std::string synopsis = Synopsis(option);
        lines.append("  ").append(synopsis).append(width - synopsis.size() + 2, ' ');
        lines.append(option.description).append("\n");
    }
    return lines;
}

}  // namespace pondermill
