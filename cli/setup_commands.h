#pragma once
// corvane-cli's set-up commands, over the same set-up link as Trimtab (setuptool/setup_link.h),
// for service shops that stun, revive or re-password radios in a batch:
//
//   setup-read  --port PORT [--json]
//       the radio's information block: option bits, model, band, area, serial number,
//       production date, batch code; the password only as "set" / "not set"
//   setup-write --port PORT [--stun on|off] [--kill on|off] [--password PW | --clear-password]
//       writes stun, kill and password; every value not named keeps the radio's current value,
//       taken from the block as the write reads it just before writing
//
// Messages go to stderr as the other commands' do; the values read go to stdout. Exit codes are
// those of exit_codes.h (4 port, 5 no answer, 7 model error).

#include "cli/cli_commands.h"
#include "model/text_pair.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>

namespace corvane::cli {

bool isSetupCommand(const QString& name);

// The options only the set-up commands take; the tool's first pass over a command line must
// know them.
QList<QCommandLineOption> setupOnlyOptions();

// The set-up commands' lines of the general usage text.
std::string setupCommandsUsage();

// Runs `command` (setup-read or setup-write). `withProgram` is the whole command line, the
// program's name first; `language` is the one the tool chose (--lang or the system's). Its exit
// code.
int runSetupCommand(const QString& command, const QStringList& withProgram, model::Language language,
                    const CliEnvironment& environment);

} // namespace corvane::cli
