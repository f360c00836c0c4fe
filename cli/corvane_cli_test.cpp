// corvane-cli as a script runs it: the program in its own process against radiosim on a
// pseudo-terminal (the real serial path through QSerialPort), checked by its exit code, stdout,
// stderr and the files it leaves. Data files are made with the program's own save code. Every
// wait is bounded; nothing sleeps.

#include "model/data_file.h"
#include "model/document_files.h"
#include "model/new_document.h"
#include "testsupport/process/cli_sandbox.h"
#include "testsupport/process/radiosim_process.h"
#include "testsupport/qt/file_contents.h"
#include "testsupport/qt/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>
#include <filesystem>
#include <set>

using namespace corvane;

namespace {

using testing::CliSandbox;
using testing::ProcessResult;
using testing::Radiosim;

// The program started by a shell script, with "$0" = the program and "$1" = the sandbox: for
// arguments that are bytes rather than text, which QProcess cannot pass.
ProcessResult runScript(const CliSandbox& sandbox, const QString& script)
{
    // sh -c takes the first argument after the script as $0 and the next as $1, so the script sees
    // the program as $0 and the sandbox as $1.
    return sandbox.runProgram(QStringLiteral("/bin/sh"),
                              {QStringLiteral("-c"), script, testing::corvaneCliProgram(), sandbox.path()});
}

// The sandbox's entries as the system's bytes.
std::set<std::string> entries(const CliSandbox& sandbox)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.path().toStdString())) {
        // native() keeps the file name's bytes as the system holds them, so a name that is not
        // UTF-8 is compared byte for byte.
        names.insert(entry.path().filename().native());
    }
    return names;
}

// A fixed date source, so every call to distinctiveDocument makes the same document.
const model::FixedDateSource kNewDocumentDate({2026, 1, 1});

// A document as File New makes it, with values that differ from the defaults: three channels out
// of order, tones of every kind, a DTMF memory, a spare and a fleet entry, both message lines.
model::ModelState distinctiveDocument()
{
    model::ModelState state;
    model::newDocument(state, {kNewDocumentDate, model::Language::English, {}});
    // The radio type is refreshed from the current model after File New, as the GUI does, before
    // any value is changed.
    model::refreshRadioType(state.document.radioType, state.currentModel);
    model::RadioSettings& s = state.document.settings;
    struct Channel
    {
        int number;
        const char* rx;
        const char* tx;
        const char* rxTone;
        const char* txTone;
        int power;
    };
    // Channel numbers are stored out of order (7, 1, 16). The second channel has an all-F transmit
    // frequency, which the JSON dump shows as a null MHz value.
    const Channel channels[] = {
        {7, "43512500", "44012500", "0108", "FFFF", 0},
        {1, "40000000", "FFFFFFFF", "FFFF", "0201", 1},
        {16, "47999000", "47000000", "82A3", "0301", 1},
    };
    for (const Channel& c : channels) {
        const int position =
            model::appendChannelEntry(state.document, static_cast<model::Integer>(c.number), c.rx, c.tx);
        model::ChannelRecord& record = model::channelAt(state.document, position);
        record.rxTone = c.rxTone;
        record.txTone = c.txTone;
        record.txPower = static_cast<model::Integer>(c.power);
    }
    s.options.squelchLevel = 7;
    // 255 is checked back in the dump, at index 2 of keys.
    s.keys = {3, 12, 255, 7};
    s.dtmf.stunCode = "12E4";
    s.dtmfMemoryCount = 1;
    s.dtmfMemory[0].number = 5;
    s.dtmfMemory[0].digits = "5551212";
    s.spareListCount = 1;
    s.spareList[0].number = 3;
    s.spareList[0].text1 = "SPARE-A";
    s.spareList[0].text2 = "SPARE-B";
    s.spareList[0].value1 = 11;
    // A negative value, to show that the dump keeps the sign.
    s.spareList[0].value2 = -2;
    s.fleetListCount = 1;
    s.fleetList[0].row = 1;
    s.fleetList[0].fleet = 0;
    s.fleetList[0].id = 255;
    s.fleetSig.ownId = 123456;
    s.embeddedMessage1 = "CORVANE CLI";
    s.embeddedMessage2 = "Line two";
    // Two flags set to 1, which later land in the flags file and in the dump's flags object.
    state.flags.bandExtension = 1;
    state.flags.alertEnabled = 1;
    model::takeSnapshot(state);
    return state;
}

bool saveDocument(model::ModelState state, const QString& path)
{
    // The save may ask questions; the scripted prompts answer them without a window.
    testing::ScriptedPrompts prompts;
    return model::saveDocumentFile(state, path.toStdString(), prompts, model::Language::English);
}

std::set<QString> keysOf(const QJsonObject& object)
{
    // The keys as a set, so the checks below ignore key order.
    const QStringList keys = object.keys();
    return {keys.begin(), keys.end()};
}

std::set<QString> names(std::initializer_list<const char*> list)
{
    std::set<QString> out;
    for (const char* name : list) {
        out.insert(QString::fromLatin1(name));
    }
    return out;
}

int greetingsIn(const QString& radioLog)
{
    // Counts the program's greeting frame in radiosim's verbose log, one match per greeting sent.
    return static_cast<int>(radioLog.count(QStringLiteral("pc>    50 52 4F 47 52 41 4D")));
}

} // namespace

class CorvaneCliTest : public QObject
{
    Q_OBJECT

private slots:
    void usageErrorsExitWithTheUsageCode_data();
    void usageErrorsExitWithTheUsageCode();
    void helpDocumentsTheExitCodes();
    void portsListsTheVirtualRadioLast();
    void readWriteReadLeavesIdenticalDataFiles();
    void theVirtualRadioKeepsCorvanesMemory();
    void aSilentRadioGetsThreeGreetingsThenNoAnswer();
    void retriesAnswerTheRetryQuestion();
    void thePasswordComesFromTheCommandLine_data();
    void thePasswordComesFromTheCommandLine();
    void identityChecksRefuseTheWrite_data();
    void identityChecksRefuseTheWrite();
    void refusalsBeforeTheRadioIsReached_data();
    void refusalsBeforeTheRadioIsReached();
    void readChecksEveryFileItWouldSaveFirst_data();
    void readChecksEveryFileItWouldSaveFirst();
    void fileNamesThatAreNotUtf8KeepTheirBytes();
    void infoPrintsTheInformationBlock();
    void dumpJsonListsEveryField();
    void dumpTextShowsWhatTheWindowsShow();
    void badDataFilesExitWithTheFileCode_data();
    void badDataFilesExitWithTheFileCode();
};

void CorvaneCliTest::usageErrorsExitWithTheUsageCode_data()
{
    // Each row gives the arguments and a part of the usage message they must produce.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList{} << "no command given";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "unknown command \"frobnicate\"";
    QTest::newRow("read without port") << QStringList{"read", "--output", "x.dat"} << "--port is required";
    QTest::newRow("read without output")
        << QStringList{"read", "--port", "virtual"} << "--output is required";
    QTest::newRow("dump without file") << QStringList{"dump"} << "exactly one data file";
    QTest::newRow("write with two files")
        << QStringList{"write", "--port", "virtual", "a.dat", "b.dat"} << "exactly one data file";
    // --port belongs to another command; dump must reject it instead of ignoring it.
    QTest::newRow("option of another command") << QStringList{"dump", "a.dat", "--port", "virtual"} << "port";
    QTest::newRow("ports with an argument")
        << QStringList{"ports", "extra"} << "unexpected argument \"extra\"";
    QTest::newRow("retries not a number")
        << QStringList{"info", "--port", "virtual", "--retries", "x"} << "--retries";
    QTest::newRow("negative retries")
        << QStringList{"info", "--port", "virtual", "--retries", "-1"} << "--retries";
    // Five characters, one more than the password check allows, so this is a usage error.
    QTest::newRow("password too long")
        << QStringList{"read", "--port", "virtual", "--output", "x.dat", "--password", "12345"}
        << "--password";
    QTest::newRow("unknown language") << QStringList{"--lang", "fr", "ports"} << "--lang takes en or zh";
    // With --lang zh the usage message itself comes out in Chinese.
    QTest::newRow("in Chinese") << QStringList{"--lang", "zh", "frobnicate"} << "未知命令";
}

void CorvaneCliTest::usageErrorsExitWithTheUsageCode()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    CliSandbox sandbox;
    const ProcessResult result = sandbox.run(arguments);
    // 2 is the usage exit code. No row may print data to stdout or create the virtual radio's
    // memory.
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.startsWith(QStringLiteral("corvane-cli: ")), qPrintable(result.err));
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    // A usage error stops before any radio is reached, so the virtual radio's memory file never
    // appears.
    QVERIFY(!QFile::exists(sandbox.file(QStringLiteral("data/Corvane/virtual-radio.bin"))));
}

void CorvaneCliTest::helpDocumentsTheExitCodes()
{
    CliSandbox sandbox;
    const ProcessResult general = sandbox.run({"--help"});
    QCOMPARE(general.exitCode, 0);
    // The general help must list every exit code with its text, each on a line of its own.
    for (const char* line :
         {"\nExit codes:\n", "\n   0  success", "\n   2  bad usage", "\n   3  file error",
          "\n   4  the port cannot be opened", "\n   5  no answer from the radio",
          "\n   6  programming password refused", "\n   7  model, band (write) or firmware version mismatch",
          "\n   8  radio killed or stunned", "\n   9  document not writable"}) {
        QVERIFY2(general.out.contains(QString::fromUtf8(line)), line);
    }
    const ProcessResult read = sandbox.run({"read", "--help"});
    QCOMPARE(read.exitCode, 0);
    // The usage line names the program as a user types it, not by the path it was started from.
    QVERIFY2(read.out.startsWith(QStringLiteral("Usage: corvane-cli [options] read\n")),
             qPrintable(read.out));
    QVERIFY(read.out.contains(QStringLiteral("--output")));
    QVERIFY(read.out.contains(QStringLiteral("--force")));
    QVERIFY(read.out.contains(QStringLiteral("Exit codes:")));
    // Options of other commands do not show up in a command's help.
    QVERIFY(!read.out.contains(QStringLiteral("--json")));
}

void CorvaneCliTest::portsListsTheVirtualRadioLast()
{
    CliSandbox sandbox;
    // In both languages the virtual radio comes last, described in that language.
    for (const auto& [lang, name] : {std::pair{"en", "virtual radio"}, std::pair{"zh", "虚拟对讲机"}}) {
        const ProcessResult result = sandbox.run({"--lang", lang, "ports"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.err.isEmpty());
        const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.last(), QStringLiteral("virtual\t") + QString::fromUtf8(name));
        // Every line is a name, a tab and a description (empty when the system knows none).
        for (const QString& line : lines) {
            // Exactly one tab per line, so a script can split each line into name and description.
            QCOMPARE(line.count(QLatin1Char('\t')), 1);
        }
    }
}

void CorvaneCliTest::readWriteReadLeavesIdenticalDataFiles()
{
    CliSandbox sandbox;
    const QString source = sandbox.file(QStringLiteral("source.dat"));
    QVERIFY(saveDocument(distinctiveDocument(), source));
    Radiosim radio({"--memory", sandbox.file(QStringLiteral("radio.bin"))});
    // radiosim serves on a pseudo-terminal, so the program reaches it through its real serial
    // path.
    QVERIFY2(radio.path.startsWith(QStringLiteral("/dev/")), qPrintable(radio.path));

    // The plain write, without the backup before it and the check after it.
    const ProcessResult first =
        sandbox.run({"write", "--port", radio.path, source, "--lang", "en", "--no-backup", "--no-verify"});
    QCOMPARE(first.exitCode, 0);
    // The confirmation's line break shows as " / " and its answer follows on the same line.
    QVERIFY2(first.err.contains(QStringLiteral("corvane-cli: Write data to radio. / Do you wish continue? "
                                               "[answered OK]")),
             qPrintable(first.err));
    QVERIFY(first.err.endsWith(QStringLiteral("corvane-cli: Write Data Completed.\n")));
    // Not a terminal: one line per percentage, none on stdout.
    QVERIFY(
        first.err.contains(QStringLiteral("corvane-cli: Completion percentage: 45%\ncorvane-cli: Completion "
                                          "percentage: 55%\n")));
    QVERIFY(first.out.isEmpty());

    const QString a = sandbox.file(QStringLiteral("a.dat"));
    const QString b = sandbox.file(QStringLiteral("b.dat"));
    // Read into a, write a back with backup and check, then read into b: both reads must give the
    // same bytes.
    const ProcessResult readA = sandbox.run({"read", "--port", radio.path, "--output", a, "--lang", "en"});
    QCOMPARE(readA.exitCode, 0);
    QVERIFY(readA.err.contains(QStringLiteral("corvane-cli: Read Data Completed.")));
    QCOMPARE(sandbox.run({"write", "--port", radio.path, a, "--lang", "en"}).exitCode, 0);
    QCOMPARE(sandbox.run({"read", "--port", radio.path, "--output", b, "--lang", "en"}).exitCode, 0);

    // A data file is 2019 bytes and its flags file 6.
    QCOMPARE(testing::fileContents(a).size(), 2019);
    QCOMPARE(testing::fileContents(a), testing::fileContents(b));
    QCOMPARE(testing::fileContents(sandbox.file(QStringLiteral("a.NVD"))).size(), 6);
    QCOMPARE(testing::fileContents(sandbox.file(QStringLiteral("a.NVD"))),
             testing::fileContents(sandbox.file(QStringLiteral("b.NVD"))));

    // What came back is the source's radio data: channels, flags, messages.
    const auto parsed = model::parseDocument(testing::fileContents(a).toStdString());
    QVERIFY(parsed.ok());
    const model::ModelState expected = distinctiveDocument();
    QCOMPARE(parsed.document.channelCount, 3);
    for (int i = 0; i < 3; ++i) {
        const model::ChannelRecord& back = parsed.document.channels[static_cast<std::size_t>(i)];
        // Channels are matched by number and not by position, since their order may change on the
        // way back.
        const int position = model::findChannel(expected.document, back.number);
        // A positive position means the channel was found in the document that was sent.
        QVERIFY(position > 0);
        const model::ChannelRecord& sent = model::channelAt(expected.document, position);
        QCOMPARE(back.rxFreq.value(), sent.rxFreq.value());
        QCOMPARE(back.txFreq.value(), sent.txFreq.value());
        QCOMPARE(back.rxTone.value(), sent.rxTone.value());
        QCOMPARE(back.txTone.value(), sent.txTone.value());
        QCOMPARE(back.txPower, sent.txPower);
    }
    QCOMPARE(parsed.document.settings.embeddedMessage1.value(), std::string("CORVANE CLI"));
    // The flags file must hold exactly these bytes.
    QCOMPARE(testing::fileContents(sandbox.file(QStringLiteral("a.NVD"))),
             QByteArray::fromHex("010000000100"));

    // An existing output is left alone (the radio is not even asked) unless --force is given.
    const QByteArray before = testing::fileContents(a);
    QVERIFY(testing::writeFileContents(a, "keep me"));
    const ProcessResult refused = sandbox.run({"read", "--port", radio.path, "--output", a, "--lang", "en"});
    // Exit 3 (file error) before the radio is asked: the confirmation line never appears.
    QCOMPARE(refused.exitCode, 3);
    QVERIFY2(refused.err.contains(QStringLiteral("a.dat exists: give --force to replace it")),
             qPrintable(refused.err));
    QVERIFY(!refused.err.contains(QStringLiteral("Read data from radio")));
    QCOMPARE(testing::fileContents(a), QByteArray("keep me"));
    // With --force the read replaces the file, and since the radio has not changed the bytes match
    // the earlier read.
    QCOMPARE(sandbox.run({"read", "--port", radio.path, "--output", a, "--force"}).exitCode, 0);
    QCOMPARE(testing::fileContents(a), before);
}

void CorvaneCliTest::theVirtualRadioKeepsCorvanesMemory()
{
    CliSandbox sandbox;
    const QString file = sandbox.file(QStringLiteral("virtual.dat"));
    // The built-in virtual radio gives a full 2019-byte data file and takes it back.
    QCOMPARE(sandbox.run({"read", "--port", "virtual", "--output", file}).exitCode, 0);
    QCOMPARE(testing::fileContents(file).size(), 2019);
    QCOMPARE(sandbox.run({"write", "--port", "virtual", file}).exitCode, 0);
    // Corvane's own place for the virtual radio's memory.
    QCOMPARE(testing::fileContents(sandbox.file(QStringLiteral("data/Corvane/virtual-radio.bin"))).size(),
             1024);
}

void CorvaneCliTest::aSilentRadioGetsThreeGreetingsThenNoAnswer()
{
    CliSandbox sandbox;
    // A radio that never answers, with its log kept so the greetings can be counted.
    Radiosim radio({"--silent", "--verbose"}, Radiosim::Pace::Instant, Radiosim::Log::Kept);
    const QString output = sandbox.file(QStringLiteral("never.dat"));
    const ProcessResult result =
        sandbox.run({"read", "--port", radio.path, "--output", output, "--lang", "en"});
    // Without --retries the first retry question is answered Cancel, which gives exit 5, no answer
    // from the radio.
    QCOMPARE(result.exitCode, 5);
    QVERIFY2(result.err.contains(
                 QStringLiteral("corvane-cli: Check Connection. Retry or Cancel? [answered Cancel]")),
             qPrintable(result.err));
    // The program's own waits for an answer take real time, so even with an instant simulator the
    // run lasts at least 4400 ms.
    QVERIFY2(result.elapsedMs >= 4400, qPrintable(QString::number(result.elapsedMs)));
    QVERIFY(!result.err.contains(QStringLiteral("Completed")));
    QVERIFY(!QFile::exists(output));
    // Exactly three greetings: the first round, with no retry after it.
    QCOMPARE(greetingsIn(radio.stop()), 3);
}

void CorvaneCliTest::retriesAnswerTheRetryQuestion()
{
    CliSandbox sandbox;
    // The first three greetings go unanswered. With --retries 2, the one retry question is
    // answered "retry 1" and the fourth greeting succeeds, so the question appears once and four
    // greetings are counted.
    Radiosim radio({"--unanswered-greetings", "3", "--verbose"}, Radiosim::Pace::Instant,
                   Radiosim::Log::Kept);
    const QString output = sandbox.file(QStringLiteral("second-try.dat"));
    const ProcessResult result =
        sandbox.run({"read", "--port", radio.path, "--output", output, "--retries", "2", "--lang", "en"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains(QStringLiteral("Check Connection. Retry or Cancel? [answered OK: retry 1]")),
             qPrintable(result.err));
    QCOMPARE(result.err.count(QStringLiteral("Check Connection")), 1);
    QCOMPARE(testing::fileContents(output).size(), 2019);
    QCOMPARE(greetingsIn(radio.stop()), 4);
}

void CorvaneCliTest::thePasswordComesFromTheCommandLine_data()
{
    QTest::addColumn<QStringList>("password");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("none given") << QStringList{} << 6
                                << "The radio has a programming password: give it with --password.";
    QTest::newRow("wrong") << QStringList{"--password", "9999"} << 6 << "corvane-cli: PassWord Failure!";
    // The same letters in another case are refused: the password comparison counts case.
    QTest::newRow("case counts") << QStringList{"--password", "ab12"} << 6 << "PassWord Failure!";
    QTest::newRow("right") << QStringList{"--password", "AB12"} << 0 << "Read Data Completed.";
}

void CorvaneCliTest::thePasswordComesFromTheCommandLine()
{
    QFETCH(QStringList, password);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    CliSandbox sandbox;
    Radiosim radio({"--password", "AB12"});
    const QString output = sandbox.file(QStringLiteral("locked.dat"));
    const ProcessResult result =
        sandbox.run(QStringList{"read", "--port", radio.path, "--output", output, "--lang", "en"} + password);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    // The output file exists only when the read succeeded.
    QCOMPARE(QFile::exists(output), exitCode == 0);
}

void CorvaneCliTest::identityChecksRefuseTheWrite_data()
{
    QTest::addColumn<QStringList>("radio");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Each row changes one thing about radiosim's identity so the write's checks refuse it.
    QTest::newRow("other band") << QStringList{"--band", "0"} << 7
                                << "corvane-cli: Frequency band is different,Overwrite?";
    QTest::newRow("other model") << QStringList{"--model", "AB123"} << 7
                                 << "Model type is wrong. / PC is ZT740-16 / Radio is AB123";
    // The version question is answered No, so no hand-over happens and the exit is 7.
    QTest::newRow("other version") << QStringList{"--firmware", "V200"} << 7 << "[answered No]";
    // A radio both killed and stunned gets the killed message.
    QTest::newRow("killed") << QStringList{"--killed", "--stunned"} << 8
                            << "Radio is killed,can't be written!";
    QTest::newRow("stunned") << QStringList{"--stunned"} << 8 << "Radio is fainted,can't be written!";
}

void CorvaneCliTest::identityChecksRefuseTheWrite()
{
    QFETCH(QStringList, radio);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    CliSandbox sandbox;
    const QString source = sandbox.file(QStringLiteral("source.dat"));
    QVERIFY(saveDocument(distinctiveDocument(), source));
    const QString memory = sandbox.file(QStringLiteral("radio.bin"));
    Radiosim simulator(QStringList{"--memory", memory} + radio);
    const ProcessResult result = sandbox.run({"write", "--port", simulator.path, source, "--lang", "en"});
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(!result.err.contains(QStringLiteral("Completed")));
    simulator.stop();
    // With nothing written, radiosim never creates its memory file.
    QVERIFY2(!QFile::exists(memory), "nothing was written into the radio");
}

void CorvaneCliTest::refusalsBeforeTheRadioIsReached_data()
{
    QTest::addColumn<QStringList>("arguments"); // "FILE" stands for the prepared data file
    QTest::addColumn<QString>("document");      // which one
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // A device path that does not exist, so opening the port fails with exit 4.
    const QString missing = QStringLiteral("/dev/corvane-no-such-port");
    QTest::newRow("read, no such port") << QStringList{"read", "--port", missing, "--output", "OUT"} << ""
                                        << 4 << "corvane-cli: Cannot Open Communication Port.";
    QTest::newRow("write, no such port") << QStringList{"write", "--port", missing, "FILE"} << "channels" << 4
                                         << "Cannot Open Communication Port.";
    QTest::newRow("info, no such port, Chinese")
        << QStringList{"--lang", "zh", "info", "--port", missing} << "" << 4 << "无法打开通信端口。";
    // A missing output folder is a file error found before the port is opened.
    QTest::newRow("read into a missing folder")
        << QStringList{"read", "--port", "virtual", "--output", "/nonexistent-folder/x.dat"} << "" << 3
        << "the folder of /nonexistent-folder/x.dat does not exist";
    // A document with no channel cannot be written: exit 9.
    QTest::newRow("write without a channel")
        << QStringList{"write", "--port", "virtual", "FILE"} << "empty" << 9
        << "Only when it at least has data of one channel,  can it be writed.";
    // A display text stored where a tone code belongs cannot be packed; the message names the
    // value.
    QTest::newRow("write of a value that does not pack")
        << QStringList{"write", "--port", "virtual", "FILE"} << "bad tone" << 9 << "88.5";
}

void CorvaneCliTest::refusalsBeforeTheRadioIsReached()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, document);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    CliSandbox sandbox;
    const QString file = sandbox.file(QStringLiteral("document.dat"));
    // An empty document column means no data file is prepared for that row.
    if (!document.isEmpty()) {
        model::ModelState state = distinctiveDocument();
        if (document == QLatin1String("empty")) {
            state.document.channelCount = 0;
        } else if (document == QLatin1String("bad tone")) {
            state.document.channels[0].rxTone = "88.5";
        }
        QVERIFY(saveDocument(state, file));
    }
    // The FILE and OUT placeholders become paths in the sandbox.
    arguments.replaceInStrings(QStringLiteral("FILE"), file);
    arguments.replaceInStrings(QStringLiteral("OUT"), sandbox.file(QStringLiteral("out.dat")));
    const ProcessResult result = sandbox.run(QStringList{"--lang", "en"} + arguments);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    // No refusal may create the read's output or write to the virtual radio.
    QVERIFY(!QFile::exists(sandbox.file(QStringLiteral("out.dat"))));
    QVERIFY2(!QFile::exists(sandbox.file(QStringLiteral("data/Corvane/virtual-radio.bin"))),
             "the virtual radio was not written");
}

// Every file a read would save (the data file and its flags file) is checked before the radio is
// read: one that exists needs --force, one that cannot be written fails with its name and the
// system's reason. Nothing is replaced and the radio is never asked.
void CorvaneCliTest::readChecksEveryFileItWouldSaveFirst_data()
{
    QTest::addColumn<QString>("output");   // "DIR/" stands for the sandbox
    QTest::addColumn<QString>("prepare");  // "dat": k.dat exists; "nvd": k.NVD exists; "nvd/": k.NVD is a folder
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("message");
    QTest::newRow("existing flags file") << "DIR/k.dat" << "nvd" << false
                                         << "DIR/k.NVD exists: give --force to replace it";
    QTest::newRow("flags file's place is a folder")
        << "DIR/k.dat" << "dat nvd/" << true << "file error. / cannot write DIR/k.NVD: Is a directory";
    QTest::newRow("folder that takes no file")
        << "/proc/corvane-test.dat" << "" << true << "file error. / cannot write /proc/corvane-test.dat: ";
}

void CorvaneCliTest::readChecksEveryFileItWouldSaveFirst()
{
    QFETCH(QString, output);
    QFETCH(QString, prepare);
    QFETCH(bool, force);
    QFETCH(QString, message);
    CliSandbox sandbox;
    const QString folder = sandbox.path();
    output.replace(QStringLiteral("DIR"), folder);
    message.replace(QStringLiteral("DIR"), folder);
    // "dat" occurs only in rows that prepare k.dat; "nvd" does not contain it.
    if (prepare.contains(QStringLiteral("dat"))) {
        QVERIFY(testing::writeFileContents(sandbox.file(QStringLiteral("k.dat")), "keep me"));
    }
    // "nvd/" is tested before "nvd", because every "nvd/" row also contains "nvd".
    if (prepare.contains(QStringLiteral("nvd/"))) {
        QVERIFY(QDir(folder).mkdir(QStringLiteral("k.NVD")));
    } else if (prepare.contains(QStringLiteral("nvd"))) {
        QVERIFY(testing::writeFileContents(sandbox.file(QStringLiteral("k.NVD")), "flags!"));
    }
    // The folder's listing, taken before the run, must be the same after it: nothing is created or
    // removed.
    const std::set<std::string> before = entries(sandbox);
    QStringList arguments{"--lang", "en", "read", "--port", "virtual", "--output", output};
    if (force) {
        arguments << QStringLiteral("--force");
    }
    const ProcessResult result = sandbox.run(arguments);
    QCOMPARE(result.exitCode, 3);
    // The message must be the first thing on stderr, coming before any radio step.
    QVERIFY2(result.err.startsWith(QStringLiteral("corvane-cli: ") + message), qPrintable(result.err));
    QVERIFY(!result.err.contains(QStringLiteral("Read data from radio")));
    QCOMPARE(entries(sandbox), before);
    if (prepare.contains(QStringLiteral("dat"))) {
        QCOMPARE(testing::fileContents(sandbox.file(QStringLiteral("k.dat"))), QByteArray("keep me"));
    }
    // Checked only for the bare "nvd" row; in "dat nvd/" k.NVD is a folder and has no contents to
    // check.
    if (prepare == QLatin1String("nvd")) {
        QCOMPARE(testing::fileContents(sandbox.file(QStringLiteral("k.NVD"))), QByteArray("flags!"));
    }
}

// A GBK name ("电台" from an old Windows share) given on the command line is saved, found and
// opened under exactly its bytes, its flags file beside it.
void CorvaneCliTest::fileNamesThatAreNotUtf8KeepTheirBytes()
{
    CliSandbox sandbox;
    // The bytes the saved names must carry.
    const std::string gbk = "\xB5\xE7\xCC\xA8";
    // The shell's printf produces the name's bytes itself, so they reach the program without ever
    // passing through a QString.
    const QString name = QStringLiteral("\"$1/$(printf '\\265\\347\\314\\250').dat\"");
    const ProcessResult read =
        runScript(sandbox, QStringLiteral("exec \"$0\" read --port virtual --output ") + name);
    QVERIFY2(read.exitCode == 0, qPrintable(read.err));
    // Exactly the data file and its flags file, each under the given bytes.
    QCOMPARE(entries(sandbox), (std::set<std::string>{gbk + ".dat", gbk + ".NVD"}));
    // dump opens the file by the same bytes and prints nothing on stderr.
    const ProcessResult dump = runScript(sandbox, QStringLiteral("exec \"$0\" dump --json ") + name);
    QCOMPARE(dump.exitCode, 0);
    QVERIFY2(dump.err.isEmpty(), qPrintable(dump.err));
}

void CorvaneCliTest::infoPrintsTheInformationBlock()
{
    CliSandbox sandbox;
    // A password is set, yet info succeeds without --password.
    Radiosim radio({"--password", "77"}); // the information read asks for none
    const ProcessResult text = sandbox.run({"info", "--port", radio.path});
    QCOMPARE(text.exitCode, 0);
    // Text output: a field name, spaces, then the value; strings appear in quotes.
    QVERIFY2(text.out.contains(QRegularExpression(QStringLiteral("^infoSerialNumber +\"2024010100000001\"$"),
                                                  QRegularExpression::MultilineOption)),
             qPrintable(text.out));
    // The band index is followed by the band's text.
    QVERIFY(text.out.contains(QRegularExpression(QStringLiteral("^infoBandIndex +2 +400 - 480 MHz$"),
                                                 QRegularExpression::MultilineOption)));
    QVERIFY(text.err.isEmpty());

    const ProcessResult json = sandbox.run({"info", "--port", radio.path, "--json"});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject info = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // The JSON object carries exactly these keys.
    QCOMPARE(keysOf(info), names({"infoFlags", "infoModelCode", "infoModelName", "infoBandIndex",
                                  "infoBandText", "infoSalesArea", "infoSerialNumber", "infoProductionDate",
                                  "infoBatchCode", "infoCustomerCode"}));
    QCOMPARE(info.value(QStringLiteral("infoModelCode")).toString(), QStringLiteral("Z740E"));
    QCOMPARE(info.value(QStringLiteral("infoProductionDate")).toString(), QStringLiteral("2024-01-01"));
    QCOMPARE(info.value(QStringLiteral("infoFlags")).toArray().size(), 3);
}

void CorvaneCliTest::dumpJsonListsEveryField()
{
    CliSandbox sandbox;
    const QString file = sandbox.file(QStringLiteral("radio1.dat"));
    QVERIFY(saveDocument(distinctiveDocument(), file));
    const ProcessResult result = sandbox.run({"dump", file, "--json"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.err.isEmpty());
    QJsonParseError error{};
    const QJsonObject root = QJsonDocument::fromJson(result.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    // Exactly these top-level keys, no more.
    QCOMPARE(keysOf(root),
             names({"file", "flagsFile", "channelCount", "channels", "radioType", "settings", "flags"}));
    // The flags file sits beside the data file, with .NVD in place of .dat.
    QCOMPARE(root.value(QStringLiteral("flagsFile")).toString(), sandbox.file(QStringLiteral("radio1.NVD")));
    const QJsonArray channels = root.value(QStringLiteral("channels")).toArray();
    QCOMPARE(root.value(QStringLiteral("channelCount")).toInt(), 3);
    QCOMPARE(channels.size(), 3);
    // Every channel carries the same fields: stored values plus display texts such as MHz and tone
    // text.
    const std::set<QString> channelFields = names(
        {"number",         "inUse",          "rxFreq",         "txFreq",  "reserved36", "txCleared",
         "rxTone",         "txTone",         "spUnmute",       "txPower", "spacing",    "busyLockout",
         "pttId",          "autodialMemory", "reserved68",     "scanAdd", "reserved72", "reverse",
         "talkAround",     "optSignal",      "signalRelation", "call1",   "call2",      "rxFrequencyMHz",
         "txFrequencyMHz", "rxToneText",     "txToneText"});
    for (const QJsonValue& channel : channels) {
        QCOMPARE(keysOf(channel.toObject()), channelFields);
    }
    const QJsonObject first = channels.at(0).toObject();
    // The dump keeps the stored order, so channel 7 comes first.
    QCOMPARE(first.value(QStringLiteral("number")).toInt(), 7);
    QCOMPARE(first.value(QStringLiteral("rxFreq")).toString(), QStringLiteral("43512500"));
    QCOMPARE(first.value(QStringLiteral("rxFrequencyMHz")).toString(), QStringLiteral("435.12500"));
    QCOMPARE(first.value(QStringLiteral("rxToneText")).toString(), QStringLiteral("88.5"));
    QCOMPARE(first.value(QStringLiteral("txToneText")).toString(), QStringLiteral("None"));
    const QJsonObject second = channels.at(1).toObject();
    QCOMPARE(second.value(QStringLiteral("txFreq")).toString(), QStringLiteral("FFFFFFFF"));
    // An all-F transmit frequency has no MHz value and is shown as null.
    QVERIFY(second.value(QStringLiteral("txFrequencyMHz")).isNull());
    QCOMPARE(second.value(QStringLiteral("txToneText")).toString(), QStringLiteral("D023N"));
    QCOMPARE(channels.at(2).toObject().value(QStringLiteral("rxToneText")).toString(),
             QStringLiteral("67.5"));
    QCOMPARE(channels.at(2).toObject().value(QStringLiteral("txToneText")).toString(),
             QStringLiteral("D023I"));

    const QJsonObject radioType = root.value(QStringLiteral("radioType")).toObject();
    QCOMPARE(keysOf(radioType), names({"modelCode", "bandIndex", "modelName", "bandText"}));
    QCOMPARE(radioType.value(QStringLiteral("bandText")).toString(), QStringLiteral("400 - 480 MHz"));

    const QJsonObject settings = root.value(QStringLiteral("settings")).toObject();
    QCOMPARE(keysOf(settings), names({"options", "keys", "scan", "dtmf", "fleetSig", "dtmfMemoryCount",
                                      "dtmfMemory", "spareListCount", "spareList", "embeddedMessage1",
                                      "embeddedMessage2", "fleetListCount", "fleetList"}));
    QCOMPARE(keysOf(settings.value(QStringLiteral("options")).toObject()),
             names({"totTime",           "totWarning",     "squelchLevel",  "micSensitivity",
                    "voicePrompt",       "batterySave",    "beep",          "scramblerActivation",
                    "scramblerBackup",   "pttIdType",      "pttIdMode",     "pttIdBotCode",
                    "pttIdEotCode",      "voxFunction",    "voxLevel",      "voxDelay",
                    "cancelOperation",   "voxProceedTone", "frequencyShow", "cloneMode",
                    "noSignalTailElim",  "tailElimType",   "callResponse",  "compander",
                    "micNoiseReduction", "resetAllowed"}));
    QCOMPARE(keysOf(settings.value(QStringLiteral("dtmf")).toObject()),
             names({"dtmfSpeed", "firstDigitTime", "firstDigitDelay", "starHashTone", "dCodeAssignment",
                    "sideTone", "selfId", "groupCode", "autoResetTimer", "callAlert", "decodingResponse",
                    "clearToTranspond", "inhibitCode", "inhibitType", "dtmfPttId", "botCode", "eotCode",
                    "stunCode", "killCode"}));
    QCOMPARE(keysOf(settings.value(QStringLiteral("fleetSig")).toObject()),
             names({"ownFleet", "ownId", "fsBaudRate", "dataTxDelay", "messageModeTimer", "pttIdSideTone"}));
    QCOMPARE(keysOf(settings.value(QStringLiteral("dtmfMemory")).toArray().at(0).toObject()),
             names({"number", "digits"}));
    QCOMPARE(keysOf(settings.value(QStringLiteral("spareList")).toArray().at(0).toObject()),
             names({"number", "text1", "text2", "value1", "value2"}));
    QCOMPARE(keysOf(settings.value(QStringLiteral("fleetList")).toArray().at(0).toObject()),
             names({"row", "fleet", "id"}));
    QCOMPARE(settings.value(QStringLiteral("keys")).toArray().size(), 4);
    // scan is always shown as an array of 14, whatever is set.
    QCOMPARE(settings.value(QStringLiteral("scan")).toArray().size(), 14);
    QCOMPARE(settings.value(QStringLiteral("keys")).toArray().at(2).toInt(), 255);
    QCOMPARE(settings.value(QStringLiteral("fleetSig")).toObject().value(QStringLiteral("ownId")).toInt(),
             123456);
    QCOMPARE(settings.value(QStringLiteral("dtmf")).toObject().value(QStringLiteral("stunCode")).toString(),
             QStringLiteral("12E4"));
    QCOMPARE(settings.value(QStringLiteral("spareList"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("value2"))
                 .toInt(),
             -2);
    QCOMPARE(settings.value(QStringLiteral("embeddedMessage2")).toString(), QStringLiteral("Line two"));

    const QJsonObject flags = root.value(QStringLiteral("flags")).toObject();
    QCOMPARE(keysOf(flags), names({"alertEnabled", "functionEnabled", "bandExtension"}));
    QCOMPARE(flags.value(QStringLiteral("alertEnabled")).toInt(), 1);
    QCOMPARE(flags.value(QStringLiteral("bandExtension")).toInt(), 1);
}

void CorvaneCliTest::dumpTextShowsWhatTheWindowsShow()
{
    CliSandbox sandbox;
    const QString file = sandbox.file(QStringLiteral("radio1.dat"));
    QVERIFY(saveDocument(distinctiveDocument(), file));
    auto line = [](const QString& pattern) {
        return QRegularExpression(pattern, QRegularExpression::MultilineOption);
    };
    const ProcessResult english = sandbox.run({"dump", file, "--lang", "en"});
    QCOMPARE(english.exitCode, 0);
    // Text output: a section header per channel, then indented lines with name, stored value and
    // display text.
    QVERIFY2(english.out.contains(line(QStringLiteral("^channels\\[1\\]\n  number +7$"))),
             qPrintable(english.out));
    QVERIFY(english.out.contains(line(QStringLiteral("^  rxFreq +\"43512500\" +435\\.12500$"))));
    QVERIFY(english.out.contains(line(QStringLiteral("^  txTone +\"FFFF\" +None$"))));
    QVERIFY(english.out.contains(line(QStringLiteral("^  txPower +0 +Low$"))));
    // The stored code and its display form differ, and both are shown.
    QVERIFY(english.out.contains(line(QStringLiteral("^    stunCode +\"12E4\" +12\\*4$"))));
    QVERIFY(english.out.contains(line(QStringLiteral("^  keys +3, 12, 255, 7$"))));
    QVERIFY(english.out.contains(line(QStringLiteral("^  bandExtension +1$"))));
    const ProcessResult chinese = sandbox.run({"dump", file, "--lang", "zh"});
    QCOMPARE(chinese.exitCode, 0);
    // The display texts follow --lang; the stored values stay as they are.
    QVERIFY(chinese.out.contains(line(QStringLiteral("^  txTone +\"FFFF\" +无$"))));
    QVERIFY(chinese.out.contains(line(QStringLiteral("^  txPower +0 +低$"))));
}

void CorvaneCliTest::badDataFilesExitWithTheFileCode_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    model::ModelState state = distinctiveDocument();
    // Serialized straight from the document, so each row can change known bytes.
    const QByteArray good = QByteArray::fromStdString(model::serializeDocument(state.document));
    QByteArray otherModel = good;
    // Five bytes at offset 994 are replaced, which gives a model code the program does not know.
    otherModel.replace(994, 5, "ABCDE");
    QByteArray tooManyChannels = good;
    // The first byte is set to 17, which the message reports as a channel count outside 0..16.
    tooManyChannels[0] = 17;
    // One byte short and one byte over both give the version error, so the length must be exactly
    // 2019.
    QTest::newRow("2018 bytes") << good.left(2018) << "en"
                                << "corvane-cli: file version error.\n";
    QTest::newRow("2020 bytes") << good + '\0' << "en"
                                << "corvane-cli: file version error.\n";
    QTest::newRow("2018 bytes, Chinese") << good.left(2018) << "zh"
                                         << "corvane-cli: 文件版本错误。\n";
    // An empty byte array means no file is written at all, so the read fails with the system's
    // reason.
    QTest::newRow("missing") << QByteArray() << "en"
                             << "corvane-cli: file error. / cannot read FILE: No such file or directory\n";
    QTest::newRow("missing, Chinese") << QByteArray() << "zh"
                                      << "corvane-cli: 文件错误。 / 无法读取 FILE：No such file or directory\n";
    QTest::newRow("unknown model code") << otherModel << "zh"
                                        << "corvane-cli: Model Error!\n";
    QTest::newRow("count past its list")
        << tooManyChannels << "en"
        << "corvane-cli: file error. / FILE: the record's lists do not hold together (channel count 17 outside "
           "0..16)\n";
}

void CorvaneCliTest::badDataFilesExitWithTheFileCode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, language);
    QFETCH(QString, message);
    CliSandbox sandbox;
    const QString file = sandbox.file(QStringLiteral("bad.dat"));
    // An empty row writes no file, which leaves the path missing.
    if (!bytes.isEmpty()) {
        QVERIFY(testing::writeFileContents(file, bytes));
    }
    message.replace(QStringLiteral("FILE"), file);
    // Text and JSON dump give the same message, exit 3, and nothing on stdout.
    for (const bool json : {false, true}) {
        QStringList arguments{"--lang", language, "dump", file};
        if (json) {
            arguments << QStringLiteral("--json");
        }
        const ProcessResult result = sandbox.run(arguments);
        QCOMPARE(result.exitCode, 3);
        QCOMPARE(result.err, message);
        QVERIFY(result.out.isEmpty());
    }
    // The write opens the file the same way and never reaches the port.
    const ProcessResult write =
        sandbox.run({"--lang", language, "write", "--port", "/dev/corvane-no-such-port", file});
    QCOMPARE(write.exitCode, 3);
    QCOMPARE(write.err, message);
}

// A main built on QCoreApplication; the program under test runs in processes of its own.
QTEST_GUILESS_MAIN(CorvaneCliTest)
#include "corvane_cli_test.moc"
