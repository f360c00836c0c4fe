/*
 * Parses and runs the export-csv, import-csv and diff commands of corvane-cli. runExchangeCommand
 * builds a parser that knows the shared options plus the chosen command's own (setUp, optionsOf),
 * checks the file count and option values, then hands off to runExport, runImport, runDiffFiles or
 * runDiffRadio. Each of these opens its own CommandSession, so no document is shared between
 * commands or between the two sides of a file diff. Data (CSV, import report, differences) goes to
 * env.out through print, while messages go through the session's prompts or usageLine. Every path
 * returns an ExitCode cast to int; for diff, Success means equal and Failure means different.
 */
#include "cli/exchange_commands.h"

#include "cli/cli_texts.h"
#include "cli/command_line.h"
#include "cli/command_session.h"
#include "exchange/channel_csv.h"
#include "exchange/configuration_compare.h"
#include "link/password.h"
#include "model/document_files.h"
#include "model/memory_image.h"
#include "model/number_text.h"
#include "model/safe_file.h"
#include "model/shared_texts.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <optional>

namespace corvane::cli {

namespace {

namespace fs = std::filesystem;
using model::Language;

// The command names. Every comparison here is exact, and anything that is neither export-csv nor
// import-csv is handled as diff by optionsOf, commandHelp and runExchangeCommand.
constexpr const char* kExportCsv = "export-csv";
constexpr const char* kImportCsv = "import-csv";
constexpr const char* kDiff = "diff";

// Each message is an English and Chinese pair, and model::pick selects one by language. A {} in
// the text, as in kCannotWrite, is filled by texts::withValue.
constexpr model::TextPair kTwoFilesNeeded{"give the data file and the CSV file (see --help)",
                                          "请给出数据文件和 CSV 文件（见 --help）"};
constexpr model::TextPair kSecondSideNeeded{"give a second data file or --port, not both (see --help)",
                                            "请给出第二个数据文件或 --port，二者只能其一（见 --help）"};
constexpr model::TextPair kBadFormat{"--format takes corvane or generic", "--format 只能是 corvane 或 generic"};
constexpr model::TextPair kCannotWrite{"{} cannot be written", "无法写入 {}"};
constexpr model::TextPair kNotImported{"nothing written: the file has warnings (give --accept-warnings to import it "
                                       "as reported)",
                                       "未写入：文件有警告（如按报告导入，请给出 --accept-warnings）"};

// Every option any of the three commands takes. Each parse registers only lang, help and version
// plus the command's own subset, so an option of another command fails the parse with "Unknown
// option".
struct ExchangeOptions
{
    QCommandLineOption lang{QStringLiteral("lang"), QStringLiteral("Language of the messages and lines: en or zh."),
                            QStringLiteral("en|zh")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Show the program's version.")};
    // The default "corvane" means parser.value returns it when --format is absent; the value is
    // still checked word for word in runExchangeCommand.
    QCommandLineOption format{QStringLiteral("format"),
                              QStringLiteral("The columns: corvane (every channel setting, the default) or generic "
                                             "(the columns other programming software exchanges)."),
                              QStringLiteral("corvane|generic"), QStringLiteral("corvane")};
    QCommandLineOption force{QStringLiteral("force"),
                             QStringLiteral("Replace an existing output file (otherwise it is left alone).")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                              QStringLiteral("The data file to save (its flags file is written beside it)."),
                              QStringLiteral("FILE.dat")};
    QCommandLineOption acceptWarnings{QStringLiteral("accept-warnings"),
                                      QStringLiteral("Import a file with warnings as the report says.")};
    QCommandLineOption port{{QStringLiteral("p"), QStringLiteral("port")},
                            QStringLiteral("Compare with the radio on this port: a device path, a name as \"ports\" "
                                           "lists it, or \"virtual\"."),
                            QStringLiteral("PORT")};
    QCommandLineOption password{QStringLiteral("password"),
                                QStringLiteral("The radio's programming password (up to 4 characters)."),
                                QStringLiteral("PW")};
    // The default "0" is parsed by model::parseInteger and must fall within 0..1000 before it
    // reaches the session.
    QCommandLineOption retries{QStringLiteral("retries"),
                               QStringLiteral("Answer \"Check Connection. Retry or Cancel?\" with Retry up to N "
                                              "times, then Cancel (default 0)."),
                               QStringLiteral("N"), QStringLiteral("0")};
    QCommandLineOption json{QStringLiteral("json"), QStringLiteral("Print JSON instead of text.")};
};

// diff gets the port, password, retries and json options; any other name not matched above gets
// them as well.
std::vector<const QCommandLineOption*> optionsOf(const ExchangeOptions& o, const QString& command)
{
    if (command == QLatin1String(kExportCsv)) {
        return {&o.format, &o.force};
    }
    if (command == QLatin1String(kImportCsv)) {
        return {&o.output, &o.acceptWarnings, &o.force};
    }
    return {&o.port, &o.password, &o.retries, &o.json};
}

// ParseAsLongOptions reads a single-dash word such as -port as the long option instead of a
// cluster of one-letter options.
void setUp(QCommandLineParser& parser, const ExchangeOptions& o, const QString& command)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption* option : {&o.lang, &o.help, &o.version}) {
        parser.addOption(*option);
    }
    for (const QCommandLineOption* option : optionsOf(o, command)) {
        parser.addOption(*option);
    }
}

// Builds a fresh parser with the same options as the real parse, so the help lists exactly what
// this command accepts. The command itself is the first positional, matching the mid(1) in
// runExchangeCommand. Only diff adds the note about its exit codes.
std::string commandHelp(const ExchangeOptions& o, const QString& command)
{
    QCommandLineParser parser;
    setUp(parser, o, command);
    parser.addPositionalArgument(command, QStringLiteral("The command."));
    std::string extra;
    if (command == QLatin1String(kExportCsv)) {
        parser.setApplicationDescription(QStringLiteral("Write the channels of a data file as CSV (UTF-8, header row)."));
        parser.addPositionalArgument(QStringLiteral("FILE.dat"), QStringLiteral("The data file."));
        parser.addPositionalArgument(QStringLiteral("OUT.csv"), QStringLiteral("The CSV file to write."));
    } else if (command == QLatin1String(kImportCsv)) {
        parser.setApplicationDescription(QStringLiteral(
            "Take the channels of a CSV file (Corvane's columns or the generic ones) through the channel rules into "
            "a copy of a data file. The channels of the CSV replace the file's channel list. The report goes to "
            "stdout; a file with warnings is written only with --accept-warnings."));
        parser.addPositionalArgument(QStringLiteral("FILE.dat"), QStringLiteral("The data file the channels go into."));
        parser.addPositionalArgument(QStringLiteral("IN.csv"), QStringLiteral("The CSV file."));
    } else {
        parser.setApplicationDescription(QStringLiteral(
            "Print the named differences of two data files, or of a data file and the radio (--port: the radio is "
            "read in a read of its own; the lines say what writing the file would change)."));
        parser.addPositionalArgument(QStringLiteral("A.dat"), QStringLiteral("The data file."));
        parser.addPositionalArgument(QStringLiteral("[B.dat]"), QStringLiteral("The second data file."));
        extra = "  diff exits 0 when the two are equal and 1 when they differ, as diff does; so for diff\n"
                "  1 does not mean an unexpected failure. Any other code is one of the table.\n";
    }
    return commandHelpText(parser) + extra;
}

// Writes the bytes as they are, with no newline added and no conversion; callers append "\n" where
// they want one.
void print(const CliEnvironment& env, std::string_view data)
{
    std::fwrite(data.data(), 1, data.size(), env.out);
}

// The test data is passed only while test mode is on, otherwise a null pointer. The result points
// into the session's model, so the session must outlive it.
exchange::Configuration configurationOf(const CommandSession& session)
{
    const model::ModelState& model = session.state.model;
    return {model.document, model.flags, model.testModeOn ? &model.testData : nullptr};
}

// Reads the radio on `portId` in a read of its own; the session's document stays as it is.
ExitCode readRadio(CommandSession& session, const std::string& portId,
                   std::optional<link::RadioReading>& reading)
{
    RadioLink radio(session, portId);
    return radio.run([&reading](link::RadioOperations& operations) {
        // The callback copies the finished reading into `reading`. If it never runs, the optional
        // stays empty, which runDiffRadio turns into Failure even when the link reports Success.
        return operations.startReadInto([&reading](const link::RadioReading& r) { reading = r; });
    });
}

// False (with the message out) when `path` may not be written.
bool outputAllowed(CommandSession& session, const std::string& path, bool force)
{
    std::error_code ec;
    // Making the path absolute gives a bare name such as "out.csv" a real parent folder for the
    // check below; a relative "out.csv" alone has an empty parent_path.
    const fs::path output = fs::absolute(fs::path(path), ec);
    if (ec) {
        session.prompts.say(texts::withValue(model::pick(kCannotWrite, session.language()), path));
        return false;
    }
    // An existing file or folder at the path is refused unless --force is given; with --force it
    // is left for the write to replace or fail on.
    if (fs::exists(output, ec) && !force) {
        session.prompts.say(texts::withValue(model::pick(texts::kOutputExists, session.language()), path));
        return false;
    }
    // The folder must already exist, because nothing here creates it. Whether the file itself can
    // be written is left to the write, which names its own failure.
    if (!fs::is_directory(output.parent_path(), ec)) {
        session.prompts.say(texts::withValue(model::pick(texts::kOutputFolderMissing, session.language()), path));
        return false;
    }
    return true;
}

// ---- the commands ----------------------------------------------------------------------------------

ExitCode runExport(CommandSession& session, const std::string& file, const std::string& out,
                   exchange::CsvFormat format, bool force)
{
    // The output is checked before the data file is opened, and || stops at the first failure.
    // Either failure gives FileError, which the tests see as exit 3.
    if (!outputAllowed(session, out, force) || !session.openDataFile(file)) {
        return ExitCode::FileError;
    }
    // writeFileChecked yields a failure only when the write went wrong; its text names the file
    // and the system's reason.
    if (const auto failure =
            model::writeFileChecked(fs::path(out), exchange::exportChannels(session.state.model, format))) {
        session.prompts.say(model::fileErrorText(*failure, session.language()));
        return ExitCode::FileError;
    }
    return ExitCode::Success;
}

ExitCode runImport(CommandSession& session, const std::string& file, const std::string& csvFile,
                   const std::string& out, bool acceptWarnings, bool force)
{
    // Same order as in runExport: the output path is checked first, then the data file is opened
    // into this session's model.
    if (!outputAllowed(session, out, force) || !session.openDataFile(file)) {
        return ExitCode::FileError;
    }
    // A pipe is fine too (a script's <(...)).
    const model::FileRead csv = model::readStreamChecked(fs::path(csvFile), exchange::kMaxPlanFileBytes);
    // When the read fails (missing file, or more than kMaxPlanFileBytes as with /dev/zero), there
    // are no bytes and `failure` holds the reason.
    if (!csv.bytes) {
        session.prompts.say(model::fileErrorText(*csv.failure, session.language()));
        return ExitCode::FileError;
    }
    const Language language = session.language();
    // The plan is computed against the opened document without changing it. An unusable plan ends
    // here with FileError, before any report line is printed.
    const exchange::ImportPlan plan = exchange::planImport(session.state.model, *csv.bytes);
    if (!plan.usable()) {
        session.prompts.say(exchange::failureText(plan, language));
        return ExitCode::FileError;
    }
    // The report and summary are printed before deciding whether to write, so a refused import and
    // an accepted one print the same lines.
    for (const exchange::ReportLine& line : plan.lines) {
        print(session.env, exchange::reportLineText(line, language) + "\n");
    }
    print(session.env, exchange::summaryText(plan, language) + "\n");
    // With warnings and no --accept-warnings, the document is neither changed nor saved, and the
    // code is ImportWarnings (exit 11 in the tests).
    if (plan.hasWarnings() && !acceptWarnings) {
        session.prompts.say(model::pick(kNotImported, language));
        return ExitCode::ImportWarnings;
    }
    // An observer with no views, because nothing is on screen. The context binds the session's
    // model, language, prompts and clipboard so applyImport changes the session's document in
    // place.
    channels::ChannelObserver noViews;
    channels::ChannelContext context{session.state.model, session.state.language.language, session.prompts,
                                     session.state.clipboard, noViews};
    exchange::applyImport(context, plan);
    std::error_code ec;
    // outputAllowed already resolved this same path. saveDocumentFile reports its own errors
    // through the prompts and also writes the flags file beside the data file.
    const fs::path output = fs::absolute(fs::path(out), ec);
    if (!model::saveDocumentFile(session.state.model, output.string(), session.prompts, language)) {
        return ExitCode::FileError;
    }
    return ExitCode::Success;
}

// The JSON form of the differences. Any kind other than Added or Removed is written as "changed",
// "text" is the same line the text output prints, and "equal" is true exactly when the list is
// empty.
QJsonObject differencesJson(const std::vector<exchange::Difference>& differences, Language language)
{
    QJsonArray list;
    for (const exchange::Difference& d : differences) {
        const char* kind = d.kind == exchange::Difference::Kind::Added     ? "added"
                           : d.kind == exchange::Difference::Kind::Removed ? "removed"
                                                                             : "changed";
        QJsonObject entry{
            {QStringLiteral("kind"), QString::fromLatin1(kind)},
            {QStringLiteral("key"), QString::fromStdString(d.key)},
            {QStringLiteral("subject"), QString::fromStdString(d.subject)},
            {QStringLiteral("field"), QString::fromStdString(d.field)},
            {QStringLiteral("before"), QString::fromStdString(d.before)},
            {QStringLiteral("after"), QString::fromStdString(d.after)},
            {QStringLiteral("text"), QString::fromStdString(exchange::differenceText(d, language))},
        };
        list.append(entry);
    }
    return QJsonObject{{QStringLiteral("equal"), differences.empty()}, {QStringLiteral("differences"), list}};
}

// In text mode, equal inputs print nothing. The exit code follows diff's convention: 0 when there
// are no differences, 1 (Failure) when there are any.
ExitCode printDifferences(const CliEnvironment& env, const std::vector<exchange::Difference>& differences,
                          Language language, bool json)
{
    if (json) {
        print(env, QJsonDocument(differencesJson(differences, language)).toJson(QJsonDocument::Indented).toStdString());
    } else {
        for (const exchange::Difference& d : differences) {
            print(env, exchange::differenceText(d, language) + "\n");
        }
    }
    return differences.empty() ? ExitCode::Success : ExitCode::Failure;
}

// Two independent sessions with no retries, since no radio is involved. Because || short-circuits,
// b is not opened when a fails, and either failure gives FileError before anything is compared.
ExitCode runDiffFiles(const CliEnvironment& env, Language language, const std::string& a, const std::string& b,
                      bool json)
{
    CommandSession first(env, language, 0);
    CommandSession second(env, language, 0);
    if (!first.openDataFile(a) || !second.openDataFile(b)) {
        return ExitCode::FileError;
    }
    const auto differences = exchange::compareConfigurations(configurationOf(first), configurationOf(second),
                                                             exchange::CompareScope::File, language);
    return printDifferences(env, differences, language, json);
}

// The file must pack into a radio image before the radio is touched; otherwise the result is
// NotWritable and no read happens. A given password is stored in the link state before the read.
ExitCode runDiffRadio(const CliEnvironment& env, Language language, const std::string& file, const std::string& portId,
                      const std::optional<std::string>& password, int retries, bool json)
{
    CommandSession session(env, language, retries);
    if (!session.openDataFile(file)) {
        return ExitCode::FileError;
    }
    if (const auto problem = model::checkPackable(session.state.model)) {
        session.prompts.say(model::packProblemText(*problem, language));
        return ExitCode::NotWritable;
    }
    if (password) {
        session.state.link.enteredPassword = link::passwordFromEntry(*password);
    }
    std::optional<link::RadioReading> reading;
    // Any non-Success code from the link is returned unchanged; the tests see exit 4 for a port
    // that does not exist.
    if (const ExitCode code = readRadio(session, portId, reading); code != ExitCode::Success) {
        return code;
    }
    if (!reading) {
        return ExitCode::Failure;
    }
    // Builds a model from the radio's image, model code and band code, with the session's model
    // passed as the base. Test data is copied only when the radio returned some.
    model::ModelState radio = exchange::readFromImage(session.state.model, reading->image, reading->modelCode,
                                                      reading->bandCode);
    if (reading->testData) {
        radio.testData = *reading->testData;
    }
    // The comparison may find a packing problem in the file and return NotWritable instead of
    // differences; otherwise the differences are printed as for two files.
    const exchange::RadioComparison comparison = exchange::compareWithRadio(session.state.model, radio, language);
    if (comparison.problem) {
        session.prompts.say(model::packProblemText(*comparison.problem, language));
        return ExitCode::NotWritable;
    }
    return printDifferences(env, comparison.differences, language, json);
}

} // namespace

bool isExchangeCommand(const QString& name)
{
    return name == QLatin1String(kExportCsv) || name == QLatin1String(kImportCsv) || name == QLatin1String(kDiff);
}

// Copies of the two options that no other command shares a name with here. The ExchangeOptions
// they come from is a temporary.
QList<QCommandLineOption> exchangeOnlyOptions()
{
    const ExchangeOptions o;
    return {o.format, o.acceptWarnings};
}

std::string exchangeCommandsUsage()
{
    return "  export-csv FILE.dat OUT.csv [--format corvane|generic] [--force]\n"
           "      Write the channels of the data file as CSV: Corvane's columns (every channel setting)\n"
           "      or the generic columns other programming software exchanges.\n"
           "  import-csv FILE.dat IN.csv --output OUT.dat [--accept-warnings] [--force]\n"
           "      Take the channels of a CSV file through the channel rules into a copy of the data file\n"
           "      (they replace its channel list). The report goes to stdout; a file with warnings\n"
           "      (clamped, refused or skipped values) is written only with --accept-warnings (exit 11).\n"
           "  diff A.dat B.dat [--json]\n"
           "  diff A.dat --port PORT [--json] [--password PW] [--retries N]\n"
           "      Print the named differences, one a line. With --port the radio is read in a read of its\n"
           "      own and the lines say what writing A.dat would change. Exit 0 when equal, 1 when\n"
           "      different (as diff does: for diff, 1 is not an unexpected failure).\n";
}

int runExchangeCommand(const QString& command, const QStringList& withProgram, Language language,
                       const CliEnvironment& environment)
{
    const ExchangeOptions o;
    // Prints one usage line (with `value` in place of {} when the text has one) and returns Usage,
    // which the tests see as exit 2.
    const auto fail = [&](const model::TextPair& text, std::string_view value = {}) {
        usageLine(environment, texts::withValue(model::pick(text, language), value));
        return static_cast<int>(ExitCode::Usage);
    };
    QCommandLineParser parser;
    setUp(parser, o, command);
    // A parse error, such as an option registered only for another command, gives the parser's own
    // message and Usage.
    if (!parser.parse(withProgram)) {
        usageLine(environment, parser.errorText().toStdString());
        return static_cast<int>(ExitCode::Usage);
    }
    // Help is checked before the file count, so "diff --help" works without any files.
    if (parser.isSet(o.help)) {
        print(environment, commandHelp(o, command));
        return static_cast<int>(ExitCode::Success);
    }
    // The first positional is the command name itself, so it is dropped here; what remains are the
    // file arguments in order.
    QStringList rest = parser.positionalArguments().mid(1);
    std::vector<std::string> files;
    for (const QString& argument : rest) {
        files.push_back(argument.toStdString());
    }

    ExitCode code = ExitCode::Failure;
    if (command == QLatin1String(kExportCsv) || command == QLatin1String(kImportCsv)) {
        // Both CSV commands need exactly two files: the data file and the CSV file. The session is
        // created only after this check, with 0 retries because no radio is read.
        if (files.size() != 2) {
            return fail(kTwoFilesNeeded);
        }
        CommandSession session(environment, language, 0);
        if (command == QLatin1String(kExportCsv)) {
            const QString format = parser.value(o.format);
            // The value must be exactly "corvane" or "generic"; "excel" or "Generic" are refused.
            if (format != QLatin1String("corvane") && format != QLatin1String("generic")) {
                return fail(kBadFormat);
            }
            code = runExport(session, files[0], files[1],
                             format == QLatin1String("generic") ? exchange::CsvFormat::Generic
                                                                : exchange::CsvFormat::Corvane,
                             parser.isSet(o.force));
        } else {
            const std::string out = parser.value(o.output).toStdString();
            // --output is required, and an empty value counts as missing.
            if (out.empty()) {
                return fail(texts::kOptionNeeded, "--output");
            }
            code = runImport(session, files[0], files[1], out, parser.isSet(o.acceptWarnings), parser.isSet(o.force));
        }
    } else {
        const bool withPort = parser.isSet(o.port);
        // Valid forms are one file with --port, or two files without it. For example, {a} alone,
        // {a,b} with --port, no files, or three files all fail.
        if (files.empty() || files.size() > 2 || (files.size() == 2) == withPort) {
            return fail(kSecondSideNeeded);
        }
        const bool json = parser.isSet(o.json);
        if (!withPort) {
            code = runDiffFiles(environment, language, files[0], files[1], json);
        } else {
            const std::string port = parser.value(o.port).toStdString();
            // --port was given, but with an empty value.
            if (port.empty()) {
                return fail(texts::kOptionNeeded, "--port");
            }
            const auto retries = model::parseInteger(parser.value(o.retries).toStdString());
            // Anything that is not an integer from 0 to 1000 inclusive is refused.
            if (!retries || *retries < 0 || *retries > 1000) {
                return fail(texts::kBadRetries);
            }
            std::optional<std::string> password;
            // The password is checked only when it is given; otherwise the session's link state is
            // left as it is.
            if (parser.isSet(o.password)) {
                password = parser.value(o.password).toStdString();
                if (!isPasswordText(*password)) {
                    return fail(texts::kBadPassword);
                }
            }
            // Maps the argument (a path, a name as listed, or "virtual") to a port ID. Without a
            // port lister the list is empty.
            const std::string portId = portIdForArgument(
                port, environment.ports != nullptr ? environment.ports->listPorts() : link::PortList{});
            code = runDiffRadio(environment, language, files[0], portId, password, static_cast<int>(*retries), json);
        }
    }
    // Flushes stdout before returning, so the data is out before the exit code is seen.
    std::fflush(environment.out);
    return static_cast<int>(code);
}

} // namespace corvane::cli
