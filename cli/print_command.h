#pragma once
// corvane-cli's print command: the report Corvane prints, as a PDF file, without a display, for
// dealers who keep a PDF of every radio they program.
//
//   print FILE.dat --pdf OUT.pdf [--sections LIST] [--paper a4|letter] [--force]
//
// LIST is a comma list of channels, features, keys, scan, dtmf, message, local (default: the six
// sections of the document, without local). The data file is opened as Corvane's File Open does
// (same checks and messages); an existing OUT.pdf is replaced, in one step, only with --force.
// Exit codes as the other commands': 2 for a bad command line, 3 for a file that cannot be read,
// refused or written.

#include "cli/cli_commands.h"
#include "model/text_pair.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>

namespace corvane::cli {

bool isPrintCommand(const QString& name);

// The options only the print command takes; the tool's first pass over a command line must know
// them.
QList<QCommandLineOption> printOnlyOptions();

// The print command's lines of the general usage text.
std::string printCommandUsage();

// Whether the command line runs the print command: its program then needs a QGuiApplication
// (fonts), on the offscreen platform when there is no display.
bool needsGuiApplication(const QStringList& arguments);

// Runs the print command. `withProgram` is the whole command line, the program's name first;
// `language` is the one the tool chose. Its exit code.
int runPrintCommand(const QStringList& withProgram, model::Language language, const CliEnvironment& environment);

} // namespace corvane::cli
