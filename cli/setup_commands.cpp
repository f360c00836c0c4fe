/*
 * Parses and runs the two set-up commands, setup-read and setup-write. One SetupOptions set is
 * registered into a QCommandLineParser by setUp, and optionsOf adds either the read or the write
 * extras. runSetupCommand checks the arguments, then builds a serial port, a clock, prompts and a
 * CliSetupShell, and drives a SetupLink through runOperation on the event loop. The shell must be
 * given the link pointer before the operation runs, because a write merges the requested changes
 * into the block the link holds. The outcome becomes an exit code through exitCodeOf. A successful
 * read is turned into a DumpValue tree by describeSetupInfo and printed as text or JSON.
 */
#include "cli/setup_commands.h"

#include "cli/cli_prompts.h"
#include "cli/cli_texts.h"
#include "cli/command_line.h"
#include "cli/command_session.h"
#include "cli/document_dump.h"
#include "cli/exit_codes.h"
#include "model/code_page.h"
#include "platform/programming_port.h"
#include "platform/qt_clock.h"
#include "platform/system_locale.h"
#include "setuptool/setup_link.h"

#include <QCommandLineParser>
#include <QJsonDocument>

#include <cstdio>
#include <optional>

namespace corvane::cli {

namespace {

using model::Language;
using setuptool::SetupOutcome;

// These two names are matched by isSetupCommand and also appear as the positional name in each
// command's help, so both places change together.
constexpr const char* kSetupRead = "setup-read";
constexpr const char* kSetupWrite = "setup-write";

// The {} is filled with the option's name by texts::withValue, giving for example "--stun takes on
// or off", which the tests look for.
constexpr model::TextPair kBadSwitch{"{} takes on or off", "{} 只能是 on 或 off"};
constexpr model::TextPair kPasswordTwice{"give either --password or --clear-password",
                                         "--password 与 --clear-password 只能给出其一"};
// Data, not a message: the same words in both languages, for scripts.
constexpr std::string_view kPasswordSet = "set";
// Whatever the language, the output holds only one of these two words for the password and never
// its value.
constexpr std::string_view kPasswordNotSet = "not set";

// Each function builds its own instance; optionsOf decides which of these options a given command
// accepts.
struct SetupOptions
{
    QCommandLineOption lang{QStringLiteral("lang"), QStringLiteral("Language of the messages: en or zh."),
                            QStringLiteral("en|zh")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Show the program's version.")};
    QCommandLineOption port{{QStringLiteral("p"), QStringLiteral("port")},
                            QStringLiteral("The port: a device path (/dev/ttyUSB0), a name as \"ports\" lists "
                                           "it, or \"virtual\" for the built-in virtual radio."),
                            QStringLiteral("PORT")};
    QCommandLineOption json{QStringLiteral("json"), QStringLiteral("Print JSON instead of text.")};
    QCommandLineOption stun{QStringLiteral("stun"), QStringLiteral("Set (on) or clear (off) the radio's stun option."),
                            QStringLiteral("on|off")};
    QCommandLineOption kill{QStringLiteral("kill"), QStringLiteral("Set (on) or clear (off) the radio's kill option."),
                            QStringLiteral("on|off")};
    QCommandLineOption password{QStringLiteral("password"),
                                QStringLiteral("The new programming password (up to 4 characters)."),
                                QStringLiteral("PW")};
    QCommandLineOption clearPassword{QStringLiteral("clear-password"),
                                     QStringLiteral("Remove the radio's programming password.")};
};

// Returns pointers into o, so o must outlive every use of the vector. setup-read gets only port
// and json, so a write option such as --stun makes its parse fail.
std::vector<const QCommandLineOption*> optionsOf(const SetupOptions& o, bool write)
{
    if (write) {
        return {&o.port, &o.stun, &o.kill, &o.password, &o.clearPassword};
    }
    return {&o.port, &o.json};
}

void setUp(QCommandLineParser& parser, const SetupOptions& o, bool write)
{
    // With ParseAsLongOptions, a single-dash word such as -port is read as the long option port
    // rather than as a run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // lang, help and version are accepted by both commands, so their presence in the whole command
    // line does not make the parse fail.
    for (const QCommandLineOption* option : {&o.lang, &o.help, &o.version}) {
        parser.addOption(*option);
    }
    for (const QCommandLineOption* option : optionsOf(o, write)) {
        parser.addOption(*option);
    }
}

std::string commandHelp(const SetupOptions& o, bool write)
{
    // A fresh parser set up exactly as runSetupCommand's parser, so the help lists just the
    // options that command accepts.
    QCommandLineParser parser;
    setUp(parser, o, write);
    parser.setApplicationDescription(
        write ? QStringLiteral("Write the radio's stun and kill options and its programming password; every "
                               "value not named keeps the radio's current value.")
              : QStringLiteral("Read the radio's information block as the set-up tool Trimtab shows it."));
    // The positional entry makes the usage line end in the command's name, for example
    // "setup-write".
    parser.addPositionalArgument(QLatin1String(write ? kSetupWrite : kSetupRead), QStringLiteral("The command."));
    return commandHelpText(parser);
}

// Only the exact lowercase words match; "yes", "1" or "ON" give nullopt, which the caller reports
// as a usage error.
std::optional<bool> onOff(const QString& value)
{
    if (value == QLatin1String("on")) {
        return true;
    }
    if (value == QLatin1String("off")) {
        return false;
    }
    return std::nullopt;
}

// ---- the link of one command --------------------------------------------------------------------

// The window's side of the link without a window: a write takes the named changes over the
// values the radio's block holds; nothing is shown.
class CliSetupShell : public setuptool::SetupShell
{
public:
    // The port id, language and changes are taken at construction; the link is supplied later
    // through setLink, because the link itself is built with this shell.
    CliSetupShell(std::string portId, Language language, setuptool::SetupChanges changes)
        : m_portId(std::move(portId)), m_language(language), m_changes(std::move(changes))
    {
    }
    // GetDataByShow reads through m_link, so this must be called before any operation starts.
    void setLink(const setuptool::SetupLink* link) { m_link = link; }

    std::string portId() override { return m_portId; }
    Language language() override { return m_language; }
    // The values to write are the radio's current block with only the named changes applied; that
    // is how unnamed values keep their current setting.
    void GetDataByShow(setuptool::SetupInfo& info) override
    {
        setuptool::applySetupChanges(m_link->block(), m_changes, info);
    }
    // Nothing is displayed here; a read's values are taken from link.info() once the operation has
    // ended.
    void ShowByData(const setuptool::SetupInfo&) override {}

private:
    std::string m_portId;
    Language m_language;
    setuptool::SetupChanges m_changes;
    const setuptool::SetupLink* m_link = nullptr;
};

// None, and any value not listed, falls through to Failure. For example, ModelError becomes
// Mismatch.
ExitCode exitCodeOf(SetupOutcome outcome)
{
    switch (outcome) {
    case SetupOutcome::Completed:
        return ExitCode::Success;
    case SetupOutcome::PortNotOpened:
        return ExitCode::PortNotOpened;
    case SetupOutcome::NoAnswer:
        return ExitCode::NoAnswer;
    case SetupOutcome::ModelError:
        return ExitCode::Mismatch;
    case SetupOutcome::None:
        break;
    }
    return ExitCode::Failure;
}

// Runs the operation on the event loop until it has ended, settle wait included.
SetupOutcome runOperation(setuptool::SetupLink& link, bool write)
{
    // If the link refuses to start, no event loop runs, and the outcome the link recorded is
    // returned directly.
    if (!(write ? link.startSetupWrite() : link.startSetupRead())) {
        return link.lastOutcome();
    }
    // The Qt event loop is spun until isBusy turns false, so the link's timers and port events are
    // processed inside this call.
    runEventLoopWhile([&link] { return link.isBusy(); });
    return link.lastOutcome();
}

// ---- what setup-read prints ---------------------------------------------------------------------

DumpValue numberValue(std::int64_t n)
{
    DumpValue v;
    v.kind = DumpValue::Kind::Number;
    v.number = n;
    return v;
}

// Block text is stored as code-page bytes and is converted to UTF-8 for printing.
DumpValue textValue(const std::string& codePageBytes)
{
    DumpValue v;
    v.kind = DumpValue::Kind::Text;
    v.text = model::codePageToUtf8(codePageBytes);
    return v;
}

// Fields are added in a fixed order. The add lambda's optional shown and shownKey parameters give
// a readable form of a value under its own key, such as infoModelName beside infoModelCode.
DumpValue describeSetupInfo(const setuptool::SetupInfo& info)
{
    using setuptool::shownText;
    DumpValue root;
    root.kind = DumpValue::Kind::Object;
    auto add = [&](std::string name, DumpValue value, std::string shown = {}, std::string shownKey = {}) {
        root.fields.push_back(DumpField{std::move(name), std::move(value), std::move(shown), std::move(shownKey)});
    };
    add("optRadio", numberValue(info.optRadio));
    add("optUpend", numberValue(info.optUpend));
    add("optFactory", numberValue(info.optFactory));
    add("optSquelch2", numberValue(info.optSquelch2));
    add("optRemoteAlarm", numberValue(info.optRemoteAlarm));
    add("optStun", numberValue(info.optStun));
    add("optKill", numberValue(info.optKill));
    add("infoModelCode", textValue(info.infoModelCode), model::codePageToUtf8(setuptool::setupModelName(info.infoModelCode)),
        "infoModelName");
    // The band index is also given as text under infoBandText; the test expects "400 - 480 MHz"
    // for the simulated radio.
    add("infoBandIndex", numberValue(info.infoBandIndex), setuptool::GetFreStr(info.infoBandIndex), "infoBandText");
    add("infoSalesArea", textValue(info.infoSalesArea));
    add("infoSerialNumber", textValue(shownText(info.infoSerialNumber)));
    add("infoProductionDate", textValue(shownText(info.infoProductionDate)));
    add("infoBatchCode", textValue(shownText(info.infoBatchCode)));
    DumpValue password;
    password.kind = DumpValue::Kind::Text;
    // Only whether the shown password text is empty decides the word, so the password itself never
    // reaches the output.
    password.text = shownText(info.infoPassword).empty() ? kPasswordNotSet : kPasswordSet;
    add("password", password);
    return root;
}

} // namespace

bool isSetupCommand(const QString& name)
{
    return name == QLatin1String(kSetupRead) || name == QLatin1String(kSetupWrite);
}

// Copies of the options are returned, so the caller does not depend on the local SetupOptions
// outliving this call.
QList<QCommandLineOption> setupOnlyOptions()
{
    const SetupOptions o;
    return {o.stun, o.kill, o.clearPassword};
}

// The wording must match the strings helpListsTheSetupCommands looks for in the general help.
std::string setupCommandsUsage()
{
    return "  setup-read --port PORT [--json]\n"
           "      Read the radio's information block as Trimtab shows it (the password only as set or\n"
           "      not set).\n"
           "  setup-write --port PORT [--stun on|off] [--kill on|off] [--password PW | --clear-password]\n"
           "      Write the radio's stun and kill options and its programming password; every value not\n"
           "      named keeps the radio's current value.\n";
}

int runSetupCommand(const QString& command, const QStringList& withProgram, Language language,
                    const CliEnvironment& environment)
{
    const SetupOptions o;
    // Prints one usage line in the chosen language and returns the Usage code; the tests expect
    // exit code 2.
    const auto fail = [&](const model::TextPair& text, std::string_view value = {}) {
        usageLine(environment, texts::withValue(model::pick(text, language), value));
        return static_cast<int>(ExitCode::Usage);
    };
    // Any other name is treated as setup-read; the caller is expected to pass only names that
    // isSetupCommand accepts.
    const bool write = command == QLatin1String(kSetupWrite);

    QCommandLineParser parser;
    setUp(parser, o, write);
    // Unknown options, such as --stun given to setup-read, fail here with the parser's own error
    // text, which names the option.
    if (!parser.parse(withProgram)) {
        usageLine(environment, parser.errorText().toStdString());
        return static_cast<int>(ExitCode::Usage);
    }
    // Help is checked before the port, so --help works without --port.
    if (parser.isSet(o.help)) {
        const std::string text = commandHelp(o, write);
        std::fwrite(text.data(), 1, text.size(), environment.out);
        return static_cast<int>(ExitCode::Success);
    }
    // The first positional argument is the command name itself, so mid(1) skips it. For
    // "setup-read --port virtual extra", rest is ["extra"].
    const QStringList rest = parser.positionalArguments().mid(1);
    if (!rest.isEmpty()) {
        return fail(texts::kUnexpectedArgument, rest.first().toStdString());
    }
    // An empty value counts as missing, the same as leaving the option out.
    const std::string port = parser.value(o.port).toStdString();
    if (port.empty()) {
        return fail(texts::kOptionNeeded, "--port");
    }

    // Fields left unset here are the ones the write takes from the radio's block.
    setuptool::SetupChanges changes;
    if (write) {
        // Each tuple ties an option to its optional target and its name. A value onOff rejects
        // leaves the target empty and fails with that option's name.
        for (const auto& [option, target, name] :
             {std::tuple{&o.stun, &changes.stun, "--stun"}, std::tuple{&o.kill, &changes.kill, "--kill"}}) {
            if (parser.isSet(*option)) {
                *target = onOff(parser.value(*option));
                if (!*target) {
                    return fail(kBadSwitch, name);
                }
            }
        }
        // Giving both password options is rejected before the password's value is checked.
        if (parser.isSet(o.password) && parser.isSet(o.clearPassword)) {
            return fail(kPasswordTwice);
        }
        if (parser.isSet(o.password)) {
            const std::string password = parser.value(o.password).toStdString();
            if (!isPasswordText(password)) {
                return fail(texts::kBadPassword);
            }
            changes.password = password;
        } else if (parser.isSet(o.clearPassword)) {
            // An empty string, unlike an unset optional, asks the write to remove the password.
            changes.password = std::string();
        }
    }

    const model::LanguageState languageState = model::startupLanguageState(language == Language::Chinese);
    CliPrompts prompts(languageState, environment.err, environment.errIsTerminal, 0);
    // The port argument is resolved against the listed ports; when no port lister exists, an empty
    // list is used.
    const std::string portId =
        portIdForArgument(port, environment.ports != nullptr ? environment.ports->listPorts() : link::PortList{});
    platform::QtClock clock;
    platform::ProgrammingPort serial(clock, environment.virtualRadioMemory);
    const platform::SystemDateSource dates;
    CliSetupShell shell(portId, language, changes);
    // The clock, serial port and shell must exist before the link, which refers to them. Locals
    // are destroyed in reverse order, so the link goes first.
    setuptool::SetupLink link(serial, clock, prompts, shell, setuptool::startSetupInfo(dates));
    shell.setLink(&link);

    const ExitCode code = exitCodeOf(runOperation(link, write));
    // A write, or any failure, prints nothing on stdout; messages go to stderr through the
    // prompts.
    if (code == ExitCode::Success && !write) {
        const DumpValue values = describeSetupInfo(link.info());
        const std::string out = parser.isSet(o.json)
                                    ? QJsonDocument(renderJson(values)).toJson(QJsonDocument::Indented).toStdString()
                                    : renderText(values);
        std::fwrite(out.data(), 1, out.size(), environment.out);
    }
    // Flushed on every path, so stdout is complete before the exit code is returned.
    std::fflush(environment.out);
    return static_cast<int>(code);
}

} // namespace corvane::cli
