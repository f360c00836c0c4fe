/*
 * Helpers shared by every command: the prefixed stderr line for a bad command line, a command's
 * --help text with the program name and the exit codes, and the check of a password argument.
 */
#include "cli/command_line.h"

#include "cli/exit_codes.h"
#include "link/password.h"

#include <algorithm>
#include <cstdio>

namespace corvane::cli {

void usageLine(const CliEnvironment& env, std::string_view message)
{
    const std::string out = "corvane-cli: " + std::string(message) + "\n";
    std::fwrite(out.data(), 1, out.size(), env.err);
}

std::string commandHelpText(const QCommandLineParser& parser)
{
    std::string text = parser.helpText().toStdString();
    const std::string usage = "Usage: ";
    if (const auto end = text.find(" [options]"); text.starts_with(usage) && end != std::string::npos) {
        // Whatever stands between "Usage: " and " [options]" (the path the program was started
        // from) becomes "corvane-cli".
        text.replace(usage.size(), end - usage.size(), "corvane-cli");
    }
    return text + "\nExit codes:\n" + exitCodeHelp();
}

bool isPasswordText(std::string_view text)
{
    // Only characters 0x20 through 0x7E are allowed, with a length limit; an empty text passes.
    return text.size() <= link::kPasswordMaxLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

} // namespace corvane::cli
