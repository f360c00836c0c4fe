/*
 * Parses the command line in two passes and runs one command. The first pass knows every command's
 * options, so `--lang` is read early and no option's value is taken for the command name. It then
 * answers `--version`, hands setup, print and exchange commands to their own runners, and answers
 * `--help`. The second pass knows only the chosen command's options; its values are checked one by
 * one into a Request. The Request and a CommandSession go to the command's run function, whose
 * ExitCode becomes the process result.
 */
#include "cli/cli_commands.h"

#include "app/core/app_state.h"
#include "app/core/startup_settings.h"
#include "cli/cli_texts.h"
#include "cli/command_line.h"
#include "cli/command_session.h"
#include "cli/doctor_command.h"
#include "cli/document_dump.h"
#include "cli/exchange_commands.h"
#include "cli/exit_codes.h"
#include "cli/print_command.h"
#include "cli/setup_commands.h"
#include "link/operations.h"
#include "link/password.h"
#include "link/protocol.h"
#include "model/document_files.h"
#include "model/new_document.h"
#include "model/number_text.h"
#include "model/shared_texts.h"
#include "platform/native_path.h"
#include "platform/system_locale.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QJsonDocument>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#ifndef CORVANE_VERSION
// Used for the `--version` line when the macro is not defined at compile time.
#define CORVANE_VERSION "0"
#endif

namespace corvane::cli {

namespace {

namespace fs = std::filesystem;
using model::Language;

// Upper bound of `--retries`. A negative value, a value above this or text that is not an integer
// is a usage error (kBadRetries).
constexpr int kMaxRetries = 1000;

// ---- the command line ---------------------------------------------------------------------------

enum class Command { Ports, Read, Write, Info, Dump, Doctor };

// One row of the command table, which ties a command to its name on the command line, its help
// summary and its positional argument.
struct CommandInfo
{
    Command command;
    const char* name;
    const char* summary;
    // When null, the command takes nothing after its name and any extra positional is
    // kUnexpectedArgument. Otherwise exactly one is required (kOneFileNeeded), and its text is the
    // placeholder shown in the command's help.
    const char* fileArgument; // the positional data file, or nullptr
};

// findCommand searches in this order, and the first parsing pass collects options command by
// command in this order.
constexpr CommandInfo kCommands[] = {
    {Command::Ports, "ports", "List the serial ports (name, tab, description) and the virtual radio.",
     nullptr},
    {Command::Read, "read", "Read the whole radio and save it as a data file with its flags file.", nullptr},
    {Command::Write, "write", "Open a data file as Corvane does and write it to the radio.", "FILE.dat"},
    {Command::Info, "info", "Read the radio's information block and print its values.", nullptr},
    {Command::Dump, "dump", "Print a data file and its flags file: every record and field.", "FILE.dat"},
    {Command::Doctor, "doctor", "Check the port and the radio step by step; say how to fix what fails.", nullptr},
};

// Exact, case-sensitive match of the first positional against the table's names. Null is reported
// by runCli as kUnknownCommand.
const CommandInfo* findCommand(const QString& name)
{
    for (const CommandInfo& info : kCommands) {
        if (name == QLatin1String(info.name)) {
            return &info;
        }
    }
    return nullptr;
}

// One instance per run. commandOptions hands out pointers into it and commandTakes compares by
// address, so every lookup must use the same Options object.
struct Options
{
    QCommandLineOption lang{QStringLiteral("lang"),
                            QStringLiteral("Language of the messages: en or zh (default: the system's)."),
                            QStringLiteral("en|zh")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Show the program's version.")};
    QCommandLineOption port{
        {QStringLiteral("p"), QStringLiteral("port")},
        QStringLiteral("The port: a device path (/dev/ttyUSB0), a name as \"ports\" lists it, "
                       "or \"virtual\" for the built-in virtual radio."),
        QStringLiteral("PORT")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                              QStringLiteral("The data file to save (its flags file is written beside it)."),
                              QStringLiteral("FILE.dat")};
    QCommandLineOption force{QStringLiteral("force"),
                             QStringLiteral("Replace existing output files (otherwise they are left alone).")};
    QCommandLineOption password{QStringLiteral("password"),
                                QStringLiteral("The radio's programming password (up to 4 characters)."),
                                QStringLiteral("PW")};
    // The default value "0" makes parser.value return "0" when the option is absent, so an absent
    // option parses as zero retries.
    QCommandLineOption retries{
        QStringLiteral("retries"),
        QStringLiteral("Answer \"Check Connection. Retry or Cancel?\" with Retry up to N "
                       "times, then Cancel (default 0)."),
        QStringLiteral("N"), QStringLiteral("0")};
    QCommandLineOption json{QStringLiteral("json"), QStringLiteral("Print JSON instead of text.")};
    QCommandLineOption noBackup{QStringLiteral("no-backup"),
                                QStringLiteral("Do not read and keep a backup of the radio before writing.")};
    QCommandLineOption noVerify{QStringLiteral("no-verify"),
                                QStringLiteral("Do not read the radio back after writing to check it.")};
    QCommandLineOption backupDir{QStringLiteral("backup-dir"),
                                 QStringLiteral("Keep the backup in DIR (default: Corvane's backup folder)."),
                                 QStringLiteral("DIR")};
};

// The options a command takes besides --lang, --help and --version.
std::vector<const QCommandLineOption*> commandOptions(const Options& o, Command command)
{
    // The pointers name the options a command accepts. runCli also uses them as markers, for
    // example `&o.backupDir` as the sign that safe-write options apply.
    switch (command) {
    case Command::Ports:
        return {};
    case Command::Read:
        return {&o.port, &o.output, &o.force, &o.password, &o.retries};
    case Command::Write:
        return {&o.port, &o.password, &o.retries, &o.noBackup, &o.noVerify, &o.backupDir};
    case Command::Info:
        return {&o.port, &o.retries, &o.json};
    case Command::Dump:
        return {&o.json};
    case Command::Doctor:
        return {&o.port};
    }
    // Reached only by a value outside the enum; such a command accepts no extra options.
    return {};
}

void setUpParser(QCommandLineParser& parser, const Options& o,
                 const std::vector<const QCommandLineOption*>& extra)
{
    // A single dash followed by a word (as in `-port`) is read as a long option, not as a cluster
    // of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(o.lang);
    parser.addOption(o.help);
    parser.addOption(o.version);
    for (const QCommandLineOption* option : extra) {
        parser.addOption(*option);
    }
}

// The top-level help: the built-in commands, then the usage text that the setup, print and
// exchange modules supply, then the exit-code table from exitCodeHelp.
std::string generalHelp()
{
    std::string text =
        "Usage: corvane-cli [--lang en|zh] COMMAND [options]\n"
        "Reads, writes and inspects ZT740-16 radios and data files from the command line, with the\n"
        "same checks and messages as Corvane.\n"
        "\n"
        "Commands:\n"
        "  ports\n"
        "      List the serial ports, one a line (name, a tab, description), then the virtual radio.\n"
        "  read --port PORT --output FILE.dat [--force] [--password PW] [--retries N]\n"
        "      Read the whole radio and save it as Corvane's Save As does (the flags file beside it).\n"
        "      Existing files (FILE.dat or its flags file) are left alone unless --force is given;\n"
        "      the set is then replaced all or nothing (never half-written). Whether the files can\n"
        "      be written is checked before the radio is read.\n"
        "  write --port PORT FILE.dat [--password PW] [--retries N] [--no-backup] [--no-verify]\n"
        "        [--backup-dir DIR]\n"
        "      Open the data file as Corvane does (same checks and messages) and write it to the radio:\n"
        "      first the radio is read and kept as a backup data file (in Corvane's backup folder or\n"
        "      DIR), after the write it is read back and compared with what was sent (exit code 10\n"
        "      when it differs). --no-backup and --no-verify leave either step out.\n"
        "  info --port PORT [--json] [--retries N]\n"
        "      Read the radio's information block and print its values.\n"
        "  dump FILE.dat [--json]\n"
        "      Print the whole document and its flags file, as text or as JSON named like the records.\n"
        "  doctor --port PORT\n"
        "      Check, in order, that the device exists, that this user may open it, that it opens at\n"
        "      9600 8N1 and that the radio answers (and as what); one line per check, with the fix for\n"
        "      one that fails. Exit code 0 when the radio answers.\n" +
        setupCommandsUsage() + printCommandUsage() + exchangeCommandsUsage() +
        "\n"
        "PORT is a device path (/dev/ttyUSB0, a pseudo-terminal), a name as \"ports\" lists it, or\n"
        "\"virtual\" for the built-in virtual radio (the one Corvane offers, with the same memory).\n"
        "\n"
        "Nothing is asked on the keyboard: the read or write confirmation is answered OK; \"Check\n"
        "Connection. Retry or Cancel?\" is answered Retry up to N times (--retries, default 0), then\n"
        "Cancel; the version question is answered No (no other program is started); a radio whose\n"
        "password is not given or wrong fails. Messages, answers and the progress go to stderr,\n"
        "data to stdout.\n"
        "\n"
        "In Corvane's factory test mode (its access file TestData.ini) read also saves the test-data\n"
        "file (.ted) beside the data file, write sends its table as the radio's test-data block and\n"
        "dump prints the table.\n"
        "\n"
        "Options:\n"
        "  --lang en|zh   Language of the messages (default: the system's, as Corvane).\n"
        "  -h, --help     Show this help; \"corvane-cli COMMAND --help\" shows a command's options.\n"
        "  --version      Show the program's version.\n"
        "\n"
        "Exit codes:\n";
    return text + exitCodeHelp();
}

// Help for `COMMAND --help`. A parser holding only this command's options and positional names
// produces the option list, so the help matches what the second pass accepts.
std::string commandHelp(const CommandInfo& info, const Options& o)
{
    QCommandLineParser parser;
    setUpParser(parser, o, commandOptions(o, info.command));
    parser.setApplicationDescription(QString::fromUtf8(info.summary));
    parser.addPositionalArgument(QString::fromUtf8(info.name), QStringLiteral("The command."));
    if (info.fileArgument != nullptr) {
        parser.addPositionalArgument(QString::fromUtf8(info.fileArgument), QStringLiteral("The data file."));
    }
    return commandHelpText(parser);
}

// ---- the commands -------------------------------------------------------------------------------

struct Request
{
    // Filled by runCli from the second pass; each run function reads only the fields its command
    // uses.
    Command command = Command::Ports;
    std::string portId;
    fs::path file; // write, dump: the data file; read: the output (the bytes as given)
    bool force = false;
    bool json = false;
    std::optional<std::string> password;
    // Set only when the command takes `--backup-dir`, which is only write.
    link::SafeWriteOptions safeWrite; // write
};

// QString::toStdString converts to UTF-8, the encoding messages and paths are passed on in.
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Pretty-printed with indentation. The data goes through run.print, so it reaches stdout like the
// text form.
void printJson(CommandSession& run, const QJsonObject& object)
{
    run.print(QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString());
}

// Fails without output when the environment has no port lister. A virtual entry prints its id and
// the localised virtual-radio name; a real port prints its device name and details.
ExitCode runPorts(CommandSession& run)
{
    if (run.env.ports == nullptr) {
        return ExitCode::Failure;
    }
    for (const link::PortEntry& entry : run.env.ports->listPorts()) {
        const std::string name = entry.isVirtual() ? entry.id : entry.deviceName;
        const std::string description = entry.isVirtual()
                                            ? std::string(model::pick(link::kVirtualPortName, run.language()))
                                            : link::portDetailsText(entry, run.language());
        // Always the tab, also before an empty description: scripts split the line on it.
        run.print(name + "\t" + description + "\n");
    }
    return ExitCode::Success;
}

// The order matters: every check on the output files runs before the radio is read, and the files
// are written only after a successful read.
ExitCode runRead(CommandSession& run, const Request& request)
{
    // Checked before the radio is read, so a long read is not wasted on files that cannot be
    // saved: every file the save would replace (the data file and its companions).
    std::error_code ec;
    // An absolute path is needed to find the parent folder and to compare with the file set. A
    // failure here is reported as a file write error for the path as given.
    const fs::path output = fs::absolute(request.file, ec);
    if (ec) {
        run.prompts.say(model::fileErrorText({model::FileFailure::Action::Write, request.file, ec}, run.language()));
        return ExitCode::FileError;
    }
    // is_directory also gives false when the status cannot be read, so an unreadable parent counts
    // as a missing folder.
    if (!fs::is_directory(output.parent_path(), ec)) {
        run.say(texts::kOutputFolderMissing, request.file.native());
        return ExitCode::FileError;
    }
    // The data file and its companions. Which files belong to the set depends on whether test mode
    // is on.
    const std::vector<fs::path> files = model::documentFileSet(output, run.state.model.testModeOn);
    for (const fs::path& file : files) {
        // symlink_status makes a dangling symlink count as an existing file. The message shows the
        // argument as typed for the data file itself and the full path for a companion.
        if (!request.force && fs::exists(fs::symlink_status(file, ec))) {
            run.say(texts::kOutputExists, file == output ? request.file.native() : file.native());
            return ExitCode::FileError;
        }
    }
    // Runs only after the existence check has passed for every file, so with `--force` existing
    // files must still be writable.
    for (const fs::path& file : files) {
        if (const auto failure = model::checkWritable(file)) {
            run.prompts.say(model::fileErrorText(*failure, run.language()));
            return ExitCode::FileError;
        }
    }

    // As at Corvane's start: the new document from the template of the resource folder, whose
    // fields without a place in the radio's memory the read leaves as they are.
    platform::SystemDateSource dates;
    // The document starts from the template, as the application does at start. Fields the radio's
    // memory does not hold keep their template values after the read.
    model::newDocument(run.state.model,
                       {dates, run.state.language.startupLanguage,
                        model::makeTemplateLoader(run.env.resourceFolder, run.prompts, run.state.language)});

    // RadioLink drives the read through the session's prompts. Any code other than Success is
    // returned before saving, so a failed or cancelled read leaves no files.
    RadioLink link(run, request.portId);
    const ExitCode code = link.run(&link::RadioOperations::startRead);
    if (code != ExitCode::Success) {
        return code;
    }
    // saveDocumentFile reports its own failure through the prompts; this only maps it to
    // FileError.
    if (!model::saveDocumentFile(run.state.model, output, run.prompts, run.language())) {
        return ExitCode::FileError;
    }
    return ExitCode::Success;
}

// The file is opened with the application's checks first. A file that fails them ends the command
// before any port is touched.
ExitCode runWrite(CommandSession& run, const Request& request)
{
    if (!run.openDataFile(request.file)) {
        return ExitCode::FileError;
    }
    RadioLink link(run, request.portId);
    // Set before run so that the backup, verify and backup-folder choices apply to this write.
    link.operations().setWriteOptions(request.safeWrite);
    return link.run(&link::RadioOperations::startWrite);
}

// The read stores the information block in run.state.model.radioInfo, which is then described and
// printed as JSON or text.
ExitCode runInfo(CommandSession& run, const Request& request)
{
    RadioLink link(run, request.portId);
    const ExitCode code = link.run(&link::RadioOperations::startRadioInfoRead);
    if (code != ExitCode::Success) {
        return code;
    }
    const DumpValue info = describeRadioInfo(run.state.model.radioInfo);
    request.json ? printJson(run, renderJson(info)) : run.print(renderText(info));
    return ExitCode::Success;
}

// No radio is involved. The document is opened as write would open it and then printed.
ExitCode runDump(CommandSession& run, const Request& request)
{
    if (!run.openDataFile(request.file)) {
        return ExitCode::FileError;
    }
    const DumpValue document = describeDocument(run.state.model, request.file, run.language());
    request.json ? printJson(run, renderJson(document)) : run.print(renderText(document));
    return ExitCode::Success;
}

} // namespace

// The argument is returned unchanged when it equals the virtual port id or contains a '/' (a
// device path). Otherwise the first non-virtual listed entry whose device name or id equals it
// wins. With no match, entryForDevice builds the id, so an unlisted name is still tried.
std::string portIdForArgument(const std::string& port, const link::PortList& listed)
{
    if (port == link::kVirtualPortId || port.find('/') != std::string::npos) {
        return port;
    }
    for (const link::PortEntry& entry : listed) {
        if (!entry.isVirtual() && (entry.deviceName == port || entry.id == port)) {
            return entry.id;
        }
    }
    return link::entryForDevice(port).id;
}

// Returns the int value of an ExitCode. Usage errors are reported with usageLine and return
// ExitCode::Usage.
int runCli(const QStringList& arguments, const CliEnvironment& environment)
{
    const Options o;
    // Prints one usage line, the localised text with an optional value filled in, and gives the
    // Usage code for an early return.
    auto fail = [&](Language language, const model::TextPair& text, std::string_view value = {}) {
        usageLine(environment, texts::withValue(model::pick(text, language), value));
        return static_cast<int>(ExitCode::Usage);
    };
    // The default message language when `--lang` is not given, and the language used to report a
    // bad `--lang`.
    const Language systemLanguage =
        environment.systemLocaleIsChinesePrc ? Language::Chinese : Language::English;

    // First pass over every option of every command, so that an option's value is never taken for
    // the command; the second pass knows only the command's own options.
    QCommandLineParser all;
    {
        // Commands share options such as `--port`. Duplicates are skipped because addOption
        // refuses a name that is already added.
        std::vector<const QCommandLineOption*> every;
        for (const CommandInfo& info : kCommands) {
            for (const QCommandLineOption* option : commandOptions(o, info.command)) {
                if (std::find(every.begin(), every.end(), option) == every.end()) {
                    every.push_back(option);
                }
            }
        }
        setUpParser(all, o, every);
        // The setup, exchange and print commands' own options are added as well, so their
        // arguments do not fail the first pass.
        for (const QCommandLineOption& option : setupOnlyOptions() + exchangeOnlyOptions()) {
            all.addOption(option);
        }
        for (const QCommandLineOption& option : printOnlyOptions()) {
            all.addOption(option);
        }
    }
    // QCommandLineParser::parse treats the first element as the program name, so one is put in
    // front of the caller's arguments.
    QStringList withProgram = arguments;
    withProgram.prepend(QStringLiteral("corvane-cli"));
    const bool parsed = all.parse(withProgram);

    // `--lang` is examined before the parse result, so a bad language value is reported, in the
    // system language, ahead of any parse error.
    Language language = systemLanguage;
    if (all.isSet(o.lang)) {
        const QString lang = all.value(o.lang);
        if (lang == QLatin1String("en")) {
            language = Language::English;
        } else if (lang == QLatin1String("zh")) {
            language = Language::Chinese;
        } else {
            return fail(systemLanguage, texts::kBadLanguage);
        }
    }
    if (!parsed) {
        usageLine(environment, utf8(all.errorText()));
        return static_cast<int>(ExitCode::Usage);
    }

    const QStringList positional = all.positionalArguments();
    const CommandInfo* info = positional.isEmpty() ? nullptr : findCommand(positional.first());
    // `--version` wins over any command and over `--help`. The program version comes from the same
    // startup values the application uses.
    if (all.isSet(o.version)) {
        app::AppState started;
        app::initialiseStartupValues(started, false);
        const std::string text = std::string("corvane-cli ") + CORVANE_VERSION + " (program version " +
                                 started.model.currentModel.programVersion + ")\n";
        std::fwrite(text.data(), 1, text.size(), environment.out);
        return static_cast<int>(ExitCode::Success);
    }
    // The setup, print and exchange commands receive the whole argument list and parse it
    // themselves. They are checked before `--help`, so a `--help` given with them is left to their
    // runners.
    if (!positional.isEmpty() && isSetupCommand(positional.first())) {
        return runSetupCommand(positional.first(), withProgram, language, environment);
    }
    if (!positional.isEmpty() && isPrintCommand(positional.first())) {
        return runPrintCommand(withProgram, language, environment);
    }
    if (!positional.isEmpty() && isExchangeCommand(positional.first())) {
        return runExchangeCommand(positional.first(), withProgram, language, environment);
    }
    // A recognised command gets its own option list; otherwise, including when no command is
    // given, the general help is shown.
    if (all.isSet(o.help)) {
        const std::string text = info != nullptr ? commandHelp(*info, o) : generalHelp();
        std::fwrite(text.data(), 1, text.size(), environment.out);
        return static_cast<int>(ExitCode::Success);
    }
    if (positional.isEmpty()) {
        return fail(language, texts::kNoCommand);
    }
    if (info == nullptr) {
        return fail(language, texts::kUnknownCommand, utf8(positional.first()));
    }

    // Second pass with only this command's options, so an option that belongs to another command
    // is now a usage error.
    QCommandLineParser parser;
    setUpParser(parser, o, commandOptions(o, info->command));
    if (!parser.parse(withProgram)) {
        usageLine(environment, utf8(parser.errorText()));
        return static_cast<int>(ExitCode::Usage);
    }
    // Drops the command name, leaving the positional arguments after it.
    const QStringList rest = parser.positionalArguments().mid(1);

    Request request;
    request.command = info->command;
    if (info->fileArgument != nullptr) {
        if (rest.size() != 1) {
            return fail(language, texts::kOneFileNeeded);
        }
        request.file = platform::pathFromArgument(rest.first());
    } else if (!rest.isEmpty()) {
        return fail(language, texts::kUnexpectedArgument, utf8(rest.first()));
    }
    // True when the option's address is in the command's list, meaning this command accepts it.
    const auto commandTakes = [&](const QCommandLineOption& option) {
        const auto options = commandOptions(o, info->command);
        return std::find(options.begin(), options.end(), &option) != options.end();
    };
    // `--port` is required wherever it is accepted; an absent option also gives an empty value.
    // The listed ports are used only when a lister exists.
    if (commandTakes(o.port)) {
        const std::string port = utf8(parser.value(o.port));
        if (port.empty()) {
            return fail(language, texts::kOptionNeeded, "--port");
        }
        request.portId = portIdForArgument(port, environment.ports != nullptr ? environment.ports->listPorts()
                                                                              : link::PortList{});
    }
    // Read keeps its output in request.file, the same field that write and dump use for their
    // input.
    if (commandTakes(o.output)) {
        request.file = platform::pathFromArgument(parser.value(o.output));
        if (request.file.empty()) {
            return fail(language, texts::kOptionNeeded, "--output");
        }
    }
    int retries = 0;
    if (commandTakes(o.retries)) {
        const auto value = model::parseInteger(utf8(parser.value(o.retries)));
        if (!value || *value < 0 || *value > kMaxRetries) {
            return fail(language, texts::kBadRetries);
        }
        retries = static_cast<int>(*value);
    }
    // Optional, but a given value must pass isPasswordText, or the command stops with
    // kBadPassword.
    if (commandTakes(o.password) && parser.isSet(o.password)) {
        const std::string password = utf8(parser.value(o.password));
        if (!isPasswordText(password)) {
            return fail(language, texts::kBadPassword);
        }
        request.password = password;
    }
    // Only write takes `--backup-dir`. Backup and verify are on unless their `--no-` options are
    // given, and the folder is the environment's unless `--backup-dir` names another one. An empty
    // `--backup-dir` value is refused.
    if (commandTakes(o.backupDir)) {
        request.safeWrite.backup = !parser.isSet(o.noBackup);
        request.safeWrite.verify = !parser.isSet(o.noVerify);
        request.safeWrite.backupFolder = environment.backupFolder;
        if (parser.isSet(o.backupDir)) {
            request.safeWrite.backupFolder = platform::pathFromArgument(parser.value(o.backupDir));
            if (request.safeWrite.backupFolder.empty()) {
                return fail(language, texts::kOptionNeeded, "--backup-dir");
            }
        }
    }
    // Both flags stay false for commands that do not list them.
    request.force = commandTakes(o.force) && parser.isSet(o.force);
    request.json = commandTakes(o.json) && parser.isSet(o.json);

    // The session carries the language and the retry count that its prompts use to answer the
    // retry question.
    CommandSession run(environment, language, retries);
    if (request.password) {
        // As if typed into the password dialog before the operation.
        run.state.link.enteredPassword = link::passwordFromEntry(*request.password);
    }
    // Stays Failure only when the command value matches none of the cases below.
    ExitCode code = ExitCode::Failure;
    switch (request.command) {
    case Command::Ports:
        code = runPorts(run);
        break;
    case Command::Read:
        code = runRead(run, request);
        break;
    case Command::Write:
        code = runWrite(run, request);
        break;
    case Command::Info:
        code = runInfo(run, request);
        break;
    case Command::Dump:
        code = runDump(run, request);
        break;
    case Command::Doctor:
        // Doctor does not use the session. It gets the port id, the language and the environment
        // and opens the port itself.
        code = runDoctor(request.portId, run.language(), environment);
        break;
    }
    // Flushes stdout before returning, so the data is complete when the caller exits.
    std::fflush(environment.out);
    return static_cast<int>(code);
}

} // namespace corvane::cli
