#pragma once
// corvane-cli's channel-plan and comparison commands, over the exchange core (exchange/):
//
//   export-csv FILE.dat OUT.csv [--format corvane|generic] [--force]
//       the data file's channels as CSV
//   import-csv FILE.dat IN.csv --output OUT.dat [--accept-warnings] [--force]
//       the CSV's channels through the channel rules into a copy of the data file; the report
//       (one line per value not taken as given) goes to stdout; with warnings nothing is written
//       unless --accept-warnings is given (exit code 11)
//   diff A.dat B.dat [--json]
//   diff A.dat --port PORT [--json] [--password PW] [--retries N]
//       the named differences; with --port the radio is read (its own read, the file untouched)
//       and the lines say what writing A.dat would change. Exit 0 when equal, 1 when different,
//       as diff does; any other code is one of exit_codes.h.
//
// Messages go to stderr as the other commands' do; the CSV, the report and the differences are
// data (stdout, or the output file).

#include "cli/cli_commands.h"
#include "model/text_pair.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>

namespace corvane::cli {

bool isExchangeCommand(const QString& name);

// The options only these commands take; the tool's first pass over a command line must know them.
QList<QCommandLineOption> exchangeOnlyOptions();

// These commands' lines of the general usage text.
std::string exchangeCommandsUsage();

// Runs `command`. `withProgram` is the whole command line, the program's name first; `language`
// the one the tool chose. Its exit code.
int runExchangeCommand(const QString& command, const QStringList& withProgram, model::Language language,
                       const CliEnvironment& environment);

} // namespace corvane::cli
