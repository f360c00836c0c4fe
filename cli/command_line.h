#pragma once
// The pieces of the command line every corvane-cli command shares: the line a bad command line
// gets on stderr, a command's --help text, the check of a password argument.

#include "cli/cli_commands.h"

#include <QCommandLineParser>

#include <string>
#include <string_view>

namespace corvane::cli {

// "corvane-cli: " + message, one line on stderr.
void usageLine(const CliEnvironment& env, std::string_view message);

// A command's --help: the parser's help text with its usage line naming the program as a user
// types it (not by the path it was started from), then the exit codes.
std::string commandHelpText(const QCommandLineParser& parser);

// Whether `text` can be given as a programming password: up to four printable ASCII characters.
bool isPasswordText(std::string_view text);

} // namespace corvane::cli
