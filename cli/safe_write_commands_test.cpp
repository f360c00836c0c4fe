// corvane-cli's write as a script runs it against radiosim on a pseudo-terminal: by default it
// backs the radio up before writing and reads it back after; --no-backup and --no-verify leave
// those sessions out; a radio that does not keep what it acknowledged fails the check (exit code
// 10); a cable pulled during the write names the backup; writing the backup puts the radio back.
// Every wait is bounded; nothing sleeps.

#include "model/document_files.h"
#include "model/new_document.h"
#include "testsupport/process/cli_sandbox.h"
#include "testsupport/process/radiosim_process.h"
#include "testsupport/qt/file_contents.h"
#include "testsupport/qt/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace corvane;

namespace {

// Frames the radio counts in a whole read session: greeting, 02, 06, R1E0, 06, 58 x (R, 06), E.
constexpr int kReadSessionFrames = 5 + 2 * 58 + 1;

using testing::ProcessResult;

// radiosim answering at once with its memory in a file; `extra` adds faults. Its frame log (with
// `--verbose`) is kept for the test: stop() returns it once the radio has stopped (its memory
// file is complete then).
struct Radiosim : testing::Radiosim
{
    explicit Radiosim(const QString& memoryFile, const QStringList& extra = {})
        : testing::Radiosim(QStringList{"--memory", memoryFile, "--verbose"} + extra, Pace::Instant,
                            Log::Kept)
    {
    }
};

struct Sandbox : testing::CliSandbox
{
    // Where corvane-cli keeps backups unless told otherwise.
    QString backupFolder() const { return file(QStringLiteral("data/Corvane/backups")); }
};

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

const model::FixedDateSource kNewDocumentDate({2026, 1, 1});

// Three channels and settings of several editors, priority channels as a radio gives them back
// (256: none), so the document read back from a radio written with it packs into the same bytes.
model::ModelState documentA()
{
    model::ModelState state;
    model::newDocument(state, {kNewDocumentDate, model::Language::English, {}});
    model::refreshRadioType(state.document.radioType, state.currentModel);
    model::appendChannelEntry(state.document, 1, "43000000", "43000000");
    model::appendChannelEntry(state.document, 3, "43512500", "44012500");
    model::appendChannelEntry(state.document, 9, "46000000", "FFFFFFFF");
    model::RadioSettings& s = state.document.settings;
    s.keys = {3, 12, 255, 7};
    s.scan = {1, 3, 256, 256, 256, 256, 256, 256, 256, 3, 5, 1, 4, 2};
    s.dtmf.selfId = "24680";
    s.embeddedMessage1 = "CORVANE";
    model::takeSnapshot(state);
    return state;
}

model::ModelState documentB()
{
    model::ModelState state = documentA();
    state.document.channels[1].txFreq = "44512500";
    state.document.settings.keys[0] = 4;
    state.document.settings.dtmf.selfId = "13579";
    return state;
}

bool saveDocument(model::ModelState state, const QString& path)
{
    testing::ScriptedPrompts prompts;
    return model::saveDocumentFile(state, path.toStdString(), prompts, model::Language::English);
}

// The backup a write names in its last lines: "Backup of the radio before this write: PATH".
QString backupNamedIn(const QString& err)
{
    static const QRegularExpression line(
        QStringLiteral("Backup of the radio before this write: (\\S+\\.dat)"));
    const QRegularExpressionMatch match = line.match(err);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The frames the PC sent, from radiosim's log ("pc>" lines hold the PC's bytes as they came), cut
// by the protocol's frame lengths: "PROGRAM", "02", "06", "R1E0", "W000", "S1", "E".
QStringList framesSent(const QString& log)
{
    QByteArray stream;
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("pc>"))) {
            for (const QString& hex : line.mid(3).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                stream.append(static_cast<char>(hex.toInt(nullptr, 16)));
            }
        }
    }
    QStringList frames;
    for (qsizetype at = 0; at < stream.size();) {
        const auto byte = static_cast<std::uint8_t>(stream[at]);
        const auto address = [&] {
            return QString::number(static_cast<std::uint8_t>(stream[at + 1]) * 256 +
                                       static_cast<std::uint8_t>(stream[at + 2]),
                                   16)
                .toUpper()
                .rightJustified(3, QLatin1Char('0'));
        };
        if (stream.mid(at, 7) == "PROGRAM") {
            frames << QStringLiteral("PROGRAM");
            at += 7;
        } else if (byte == 0x02 || byte == 0x06) {
            frames << QStringLiteral("0%1").arg(byte);
            at += 1;
        } else if (byte == 'E') {
            frames << QStringLiteral("E");
            at += 1;
        } else if (byte == 0x85 && at + 2 < stream.size()) {
            frames << QStringLiteral("S%1").arg(static_cast<int>(stream[at + 1]));
            at += 3;
        } else if ((byte == 'R' || byte == 'W') && at + 3 < stream.size()) {
            frames << QChar(byte) + address();
            at += byte == 'R' ? 4 : 4 + static_cast<std::uint8_t>(stream[at + 3]);
        } else {
            frames << QStringLiteral("?");
            at += 1;
        }
    }
    return frames;
}

QStringList writeSession()
{
    QStringList frames{"PROGRAM", "02", "06", "R1E0", "06", "R140", "06"};
    for (int address = 0; address < 0x3A0; address += 16) {
        if (address == 0x1B0) {
            frames << QStringLiteral("S1");
            address = 0x1F0;
            continue;
        }
        frames << QStringLiteral("W") +
                      QString::number(address, 16).toUpper().rightJustified(3, QLatin1Char('0'));
    }
    frames << QStringLiteral("S2") << QStringLiteral("E");
    return frames;
}

QList<int> percentages(const QString& err)
{
    static const QRegularExpression line(QStringLiteral("Completion percentage: (\\d+)%"));
    QList<int> out;
    for (auto it = line.globalMatch(err); it.hasNext();) {
        out << it.next().captured(1).toInt();
    }
    return out;
}

} // namespace

class SafeWriteCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void aWriteBacksUpAndChecksAndItsBackupPutsTheRadioBack();
    void withoutBothSafeguardsOnlyTheWriteSessionIsSent();
    void aBlockTheRadioDidNotKeepFailsTheCheckWithExitCode10_data();
    void aBlockTheRadioDidNotKeepFailsTheCheckWithExitCode10();
    void aCablePulledDuringTheWriteNamesTheBackup();
    void helpNamesTheOptionsAndTheExitCode();
};

void SafeWriteCommandsTest::aWriteBacksUpAndChecksAndItsBackupPutsTheRadioBack()
{
    Sandbox sandbox;
    const QString memory = sandbox.file(QStringLiteral("radio.bin"));
    const QString a = sandbox.file(QStringLiteral("a.dat"));
    const QString b = sandbox.file(QStringLiteral("b.dat"));
    QVERIFY(saveDocument(documentA(), a));
    QVERIFY(saveDocument(documentB(), b));
    {
        Radiosim radio(memory);
        QCOMPARE(sandbox.run({"write", "--port", radio.path, a, "--no-backup", "--no-verify"}).exitCode, 0);
    }
    const QByteArray asItWas = testing::fileContents(memory);
    QCOMPARE(asItWas.size(), 1024);

    Radiosim radio(memory);
    const ProcessResult write = sandbox.run({"write", "--port", radio.path, b, "--lang", "en"});
    QCOMPARE(write.exitCode, 0);
    QVERIFY2(write.err.contains(
                 QStringLiteral("corvane-cli: Write data to radio\ncorvane-cli: Backing up (1/3)\n")),
             qPrintable(write.err));
    QVERIFY(write.err.contains(QStringLiteral("corvane-cli: Writing (2/3)\n")));
    QVERIFY(write.err.contains(QStringLiteral("corvane-cli: Checking (3/3)\n")));
    const QList<int> percents = percentages(write.err);
    QVERIFY(std::is_sorted(percents.begin(), percents.end())); // one bar through the three phases
    QVERIFY(!percents.isEmpty() && percents.last() >= 99);
    const QString backup = backupNamedIn(write.err);
    QVERIFY2(write.err.endsWith(
                 QStringLiteral("corvane-cli: Write Data Completed. / Backup of the radio before this "
                                "write: ") +
                 backup + QStringLiteral("\n")),
             qPrintable(write.err));
    QCOMPARE(QFileInfo(backup).absolutePath(), sandbox.backupFolder());
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_ZT740-16_400-480\\.dat$"))
                 .match(QFileInfo(backup).fileName())
                 .hasMatch(),
             qPrintable(backup));
    QCOMPARE(testing::fileContents(backup).size(), 2019);
    QCOMPARE(testing::fileContents(backup.chopped(3) + QStringLiteral("NVD")).size(), 6);
    const QStringList sessions = framesSent(radio.stop());
    QCOMPARE(sessions.count(QStringLiteral("PROGRAM")), 3);
    QVERIFY(testing::fileContents(memory) != asItWas);

    // Restore: the backup is an ordinary data file, written back like any other.
    Radiosim again(memory);
    const ProcessResult restore = sandbox.run({"write", "--port", again.path, backup});
    QCOMPARE(restore.exitCode, 0);
    again.stop();
    QCOMPARE(testing::fileContents(memory), asItWas);
    QCOMPARE(filesIn(sandbox.backupFolder()).size(), 4); // the restore backed up the radio it changed
}

void SafeWriteCommandsTest::withoutBothSafeguardsOnlyTheWriteSessionIsSent()
{
    Sandbox sandbox;
    const QString b = sandbox.file(QStringLiteral("b.dat"));
    QVERIFY(saveDocument(documentB(), b));
    Radiosim radio(sandbox.file(QStringLiteral("radio.bin")));
    const ProcessResult write =
        sandbox.run({"write", "--port", radio.path, b, "--no-backup", "--no-verify", "--lang", "en"});
    QCOMPARE(write.exitCode, 0);
    QVERIFY2(write.err.endsWith(QStringLiteral("corvane-cli: Write Data Completed.\n")),
             qPrintable(write.err));
    QVERIFY(!write.err.contains(QStringLiteral("(1/")));
    QCOMPARE(framesSent(radio.stop()), writeSession());
    QVERIFY(!QFileInfo::exists(sandbox.backupFolder()));
}

void SafeWriteCommandsTest::aBlockTheRadioDidNotKeepFailsTheCheckWithExitCode10_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("failed");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("backupLine");
    // One line for the channel, its settings listed.
    QTest::newRow("English") << "en"
                             << "Check after writing failed"
                             << "  Channel 3: RX Frequency, TX Frequency, "
                             << "Backup of the radio before this write: ";
    QTest::newRow("Chinese") << "zh"
                             << "写入后校验失败"
                             << "  信道 3：接收频率、发射频率、"
                             << "写入前的对讲机备份：";
}

void SafeWriteCommandsTest::aBlockTheRadioDidNotKeepFailsTheCheckWithExitCode10()
{
    QFETCH(QString, language);
    QFETCH(QString, failed);
    QFETCH(QString, named);
    QFETCH(QString, backupLine);
    Sandbox sandbox;
    const QString b = sandbox.file(QStringLiteral("b.dat"));
    QVERIFY(saveDocument(documentB(), b));
    const QString folder = sandbox.file(QStringLiteral("kept"));
    // A fresh radio holds channel 1 only; channel 3's slot is acknowledged and forgotten.
    Radiosim radio(sandbox.file(QStringLiteral("radio.bin")), {"--unstored-block", "0x030"});
    const ProcessResult write =
        sandbox.run({"write", "--port", radio.path, b, "--backup-dir", folder, "--lang", language});
    QCOMPARE(write.exitCode, 10);
    QVERIFY2(write.err.contains(failed), qPrintable(write.err));
    QVERIFY2(write.err.contains(named), qPrintable(write.err.right(800)));
    QVERIFY2(write.err.contains(backupLine + folder + QStringLiteral("/")), qPrintable(write.err));
    QVERIFY(!write.err.contains(QStringLiteral("Write Data Completed.")));
    QVERIFY(!write.err.contains(QStringLiteral("写入数据完成。")));
    QCOMPARE(filesIn(folder).size(), 2);
    QVERIFY(!QFileInfo::exists(sandbox.backupFolder()));
}

void SafeWriteCommandsTest::aCablePulledDuringTheWriteNamesTheBackup()
{
    Sandbox sandbox;
    const QString b = sandbox.file(QStringLiteral("b.dat"));
    QVERIFY(saveDocument(documentB(), b));
    // Frame 19 of the write session is its twelfth write frame.
    Radiosim radio(sandbox.file(QStringLiteral("radio.bin")),
                   {"--pull-cable", QString::number(kReadSessionFrames + 19)});
    const ProcessResult write = sandbox.run({"write", "--port", radio.path, b, "--lang", "en"});
    QCOMPARE(write.exitCode, 5);
    const QString backup = backupNamedIn(write.err);
    QVERIFY2(write.err.contains(
                 QStringLiteral("corvane-cli: The write stopped part-way: the radio now holds a mix of "
                                "the new data and its previous data. / Backup of the radio before "
                                "this write: ") +
                 backup + QStringLiteral(" / To put the radio back as it was, open the backup")),
             qPrintable(write.err));
    QCOMPARE(testing::fileContents(backup).size(), 2019);
}

void SafeWriteCommandsTest::helpNamesTheOptionsAndTheExitCode()
{
    Sandbox sandbox;
    const ProcessResult help = sandbox.run({"write", "--help"});
    QCOMPARE(help.exitCode, 0);
    for (const char* expected :
         {"--no-backup", "--no-verify", "--backup-dir <DIR>", "\n  10  check after the write failed"}) {
        QVERIFY2(help.out.contains(QString::fromUtf8(expected)), expected);
    }
    const ProcessResult general = sandbox.run({"--help"});
    QVERIFY(general.out.contains(QStringLiteral("[--no-backup] [--no-verify]")));
}

QTEST_MAIN(SafeWriteCommandsTest)
#include "safe_write_commands_test.moc"
