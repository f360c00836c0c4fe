/*
 * Implements corvane-cli's print command. It parses its own options with QCommandLineParser and
 * validates them into a Request, then printReport checks the output path, opens the data file
 * through a CommandSession and writes the report PDF. A bad command line returns 2 before any file
 * is touched; output and data-file problems return 3. runPrintCommand needs a QGuiApplication to
 * exist already and returns 1 without one. PrintOptions is built fresh wherever it is needed, so
 * the help text, the first-pass option list and the real parser all come from one definition.
 */
#include "cli/print_command.h"

#include "cli/cli_texts.h"
#include "cli/command_line.h"
#include "cli/command_session.h"
#include "model/shared_texts.h"
#include "print/paint/report_painter.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

namespace corvane::cli {

namespace {

namespace fs = std::filesystem;
using model::Language;

// The command word. isPrintCommand compares a name to it, while needsGuiApplication looks for it
// anywhere in the arguments.
constexpr const char* kPrint = "print";

// Each pair holds an English and a Chinese text, and fail picks one with model::pick for the run's
// language.
constexpr model::TextPair kBadSections{"--sections takes a comma list of channels, features, keys, scan, dtmf, "
                                       "message, local",
                                       "--sections 须为以逗号分隔的 channels、features、keys、scan、dtmf、message、"
                                       "local"};
constexpr model::TextPair kBadPaper{"--paper takes a4 or letter", "--paper 只能是 a4 或 letter"};

struct PrintOptions
{
    QCommandLineOption lang{QStringLiteral("lang"), QStringLiteral("Language of the report and the messages: en or zh."),
                            QStringLiteral("en|zh")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Show the program's version.")};
    QCommandLineOption pdf{QStringLiteral("pdf"), QStringLiteral("The PDF file to write."), QStringLiteral("OUT.pdf")};
    QCommandLineOption sections{QStringLiteral("sections"),
                                QStringLiteral("The sections, a comma list of channels, features, keys, scan, dtmf, "
                                               "message, local (default: all but local)."),
                                QStringLiteral("LIST")};
    QCommandLineOption paper{QStringLiteral("paper"), QStringLiteral("The paper: a4 (default) or letter."),
                             QStringLiteral("a4|letter")};
    QCommandLineOption force{QStringLiteral("force"),
                             QStringLiteral("Replace an existing PDF file (otherwise it is left alone).")};
};

void setUp(QCommandLineParser& parser, const PrintOptions& o)
{
    // With this mode a single-dash word such as -pdf is read as the long option --pdf, not as a
    // cluster of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption* option : {&o.lang, &o.help, &o.version, &o.pdf, &o.sections, &o.paper, &o.force}) {
        parser.addOption(*option);
    }
}

// Builds a second parser only for --help, adding a description and the two positional arguments.
// The parser that reads the command line declares no positional arguments.
std::string commandHelp(const PrintOptions& o)
{
    QCommandLineParser parser;
    setUp(parser, o);
    parser.setApplicationDescription(
        QStringLiteral("Print a data file's report, as Corvane prints it, into a PDF file."));
    parser.addPositionalArgument(QString::fromLatin1(kPrint), QStringLiteral("The command."));
    parser.addPositionalArgument(QStringLiteral("FILE.dat"), QStringLiteral("The data file."));
    return commandHelpText(parser);
}

// The validated command line. sections and paper start at the defaults, and the options replace
// them only when given.
struct Request
{
    std::string file;
    fs::path output;
    print::SectionSet sections;
    QPageSize paper{QPageSize::A4};
    bool force = false;
};

ExitCode printReport(const Request& request, Language language, const CliEnvironment& env)
{
    CommandSession session(env, language, 0);

    // The output is checked before anything is read, as read --output does.
    std::error_code ec;
    // If the existence check itself errors, exists returns false and the run goes on to the folder
    // check.
    if (fs::exists(request.output, ec) && !request.force) {
        session.say(texts::kOutputExists, request.output.string());
        return ExitCode::FileError;
    }
    // The output path is absolute, so parent_path is a real folder even for a bare "out.pdf". A
    // missing folder gives 3 before the data file is read.
    if (!fs::is_directory(request.output.parent_path(), ec)) {
        session.say(texts::kOutputFolderMissing, request.output.string());
        return ExitCode::FileError;
    }
    if (!session.openDataFile(request.file)) {
        return ExitCode::FileError;
    }

    // No radio answers in this run: the header names the document's own band.
    const model::ModelState& model = session.state.model;
    const print::ReportInput input{model, language,
                                   print::headerBandCode(false, 0, model.currentModel.currentBand),
                                   print::currentStamp()};
    // An empty result means the PDF was written. A failure is turned into its file-error text in
    // the run's language, and the exit code is 3.
    if (const auto failure =
            print::writeReportPdfChecked(input, request.sections, request.output, request.paper)) {
        session.prompts.say(model::fileErrorText(*failure, language));
        return ExitCode::FileError;
    }
    return ExitCode::Success;
}

} // namespace

bool isPrintCommand(const QString& name)
{
    return name == QLatin1String(kPrint);
}

// Only the three options that carry print's own values; the shared ones such as --lang and --help
// are not returned.
QList<QCommandLineOption> printOnlyOptions()
{
    const PrintOptions o;
    return {o.pdf, o.sections, o.paper};
}

std::string printCommandUsage()
{
    return "  print FILE.dat --pdf OUT.pdf [--sections LIST] [--paper a4|letter] [--force]\n"
           "      Print the data file's report, as Corvane prints it, into a PDF file (no display\n"
           "      needed). LIST is a comma list of channels, features, keys, scan, dtmf, message, local\n"
           "      (default: all but local); an existing OUT.pdf is replaced only with --force.\n";
}

// True whenever any argument is exactly "print", not only the command word.
bool needsGuiApplication(const QStringList& arguments)
{
    return arguments.contains(QLatin1String(kPrint));
}

int runPrintCommand(const QStringList& withProgram, Language language, const CliEnvironment& environment)
{
    const PrintOptions o;
    // Writes the chosen text, with the value filled in, as a usage line and returns 2.
    auto fail = [&](const model::TextPair& text, std::string_view value = {}) {
        usageLine(environment, texts::withValue(model::pick(text, language), value));
        return static_cast<int>(ExitCode::Usage);
    };
    QCommandLineParser parser;
    setUp(parser, o);
    // An unknown option such as --json fails here, with Qt's error text and exit code 2.
    if (!parser.parse(withProgram)) {
        usageLine(environment, parser.errorText().toStdString());
        return static_cast<int>(ExitCode::Usage);
    }
    // Checked before the positional arguments, so "print --help" succeeds without a data file.
    if (parser.isSet(o.help)) {
        const std::string help = commandHelp(o);
        std::fwrite(help.data(), 1, help.size(), environment.out);
        return static_cast<int>(ExitCode::Success);
    }
    // The first positional argument is the command word itself, so mid(1) drops it. For "print
    // --pdf out.pdf" nothing is left, which gives the one-file message.
    const QStringList rest = parser.positionalArguments().mid(1);
    if (rest.size() != 1) {
        return fail(texts::kOneFileNeeded);
    }

    Request request;
    request.file = rest.first().toStdString();
    const std::string pdf = parser.value(o.pdf).toStdString();
    // A missing --pdf and an empty value give the same message.
    if (pdf.empty()) {
        return fail(texts::kOptionNeeded, "--pdf");
    }
    std::error_code ec;
    // If the path cannot be made absolute, this is reported the same way as a missing --pdf.
    request.output = fs::absolute(fs::path(pdf), ec);
    if (ec) {
        return fail(texts::kOptionNeeded, "--pdf");
    }
    request.sections = print::documentSections();
    // --sections replaces the default set as a whole. parseSectionList returns nothing for an
    // unknown name, as in "channels,radio".
    if (parser.isSet(o.sections)) {
        const std::optional<print::SectionSet> sections = print::parseSectionList(parser.value(o.sections).toStdString());
        if (!sections) {
            return fail(kBadSections);
        }
        request.sections = *sections;
    }
    if (parser.isSet(o.paper)) {
        const QString paper = parser.value(o.paper);
        // The comparison is exact and case-sensitive: "A4" is refused just as "a5" is.
        if (paper == QLatin1String("a4")) {
            request.paper = QPageSize(QPageSize::A4);
        } else if (paper == QLatin1String("letter")) {
            request.paper = QPageSize(QPageSize::Letter);
        } else {
            return fail(kBadPaper);
        }
    }
    request.force = parser.isSet(o.force);

    // Checked only after every command-line check, so usage errors still return 2 even without a
    // GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return static_cast<int>(ExitCode::Failure); // the program did not make the fonts available
    }
    const ExitCode code = printReport(request, language, environment);
    // Flushes the output stream before the exit code is handed back.
    std::fflush(environment.out);
    return static_cast<int>(code);
}

} // namespace corvane::cli
