// corvane-cli in Corvane's factory test mode, run as a script runs it against radiosim on a
// pseudo-terminal: the access file of the user folder switches the mode on for the run; read
// then fetches the test-data block right after the identity checks and saves the ".ted" file,
// write sends the table first (its backup keeps the radio's table), dump prints it. Without the
// access file none of that happens. Every wait is bounded; nothing sleeps.

#include "model/companion_files.h"
#include "model/test_data_block.h"
#include "simulator/virtual_radio.h"
#include "testmode/access_file.h"
#include "testsupport/process/cli_sandbox.h"
#include "testsupport/process/radiosim_process.h"
#include "testsupport/qt/file_contents.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace corvane;

namespace {

using testing::ProcessResult;

// radiosim answering at once, logging every frame; its memory in `memoryFile`.
struct Radiosim : testing::Radiosim
{
    explicit Radiosim(const QString& memoryFile)
        : testing::Radiosim({"--memory", memoryFile, "--verbose"}, Pace::Instant, Log::Kept)
    {
    }

    // The read and write frames the PC sent since the last call, as "R1F0", "W000" ...
    QStringList transferFrames()
    {
        QStringList frames;
        const QString log = takeLog();
        for (const QString& line : log.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QStringLiteral("pc>"))) {
                continue;
            }
            const QStringList frame = line.mid(3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (frame.size() >= 4 && (frame[0] == QLatin1String("52") || frame[0] == QLatin1String("57"))) {
                const QChar command = frame[0] == QLatin1String("52") ? QLatin1Char('R') : QLatin1Char('W');
                const int address = frame[1].toInt(nullptr, 16) * 256 + frame[2].toInt(nullptr, 16);
                frames << command + QString::number(address, 16).toUpper().rightJustified(3, QLatin1Char('0'));
            }
        }
        return frames;
    }
};

// corvane-cli in English whose user folder (CORVANE_CONFIG_DIR) is the sandbox's "config".
struct Sandbox : testing::CliSandbox
{
    Sandbox()
    {
        QDir(path()).mkpath(QStringLiteral("config"));
        environment().insert(QStringLiteral("CORVANE_CONFIG_DIR"), file(QStringLiteral("config")));
        fixedArguments = {QStringLiteral("--lang"), QStringLiteral("en")};
    }

    QString accessFile() const { return file(QStringLiteral("config/TestData.ini")); }
};

QByteArray bytesOf(const std::string& bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

class TestModeCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void theAccessFileSwitchesTheModeOnForTheRun();
};

void TestModeCommandsTest::theAccessFileSwitchesTheModeOnForTheRun()
{
    Sandbox sandbox;
    const QString memory = sandbox.file(QStringLiteral("radio.bin"));
    Radiosim radio(memory);
    QVERIFY2(radio.path.startsWith(QStringLiteral("/dev/")), qPrintable(radio.path));
    const sim::RadioMemory factory = sim::VirtualRadio::factoryMemory({});
    const model::TestDataTable fromRadio =
        model::decodeTestDataBlock(std::span<const std::uint8_t>(factory).subspan(0x1F0, 16));

    // Off (an access file with another text): no test-data frames, no ".ted", nothing in the dump.
    QVERIFY(testing::writeFileContents(sandbox.accessFile(), "Z740E FACTORY TEST"));
    const QString plain = sandbox.file(QStringLiteral("plain.dat"));
    QCOMPARE(sandbox.run({"read", "--port", radio.path, "--output", plain}).exitCode, 0);
    QStringList frames = radio.transferFrames();
    QCOMPARE(frames.mid(0, 2), (QStringList{"R1E0", "R000"}));
    QCOMPARE(frames.count(QStringLiteral("R1F0")), 1); // the plan's own block
    QVERIFY(!QFile::exists(sandbox.file(QStringLiteral("plain.ted"))));
    const ProcessResult plainDump = sandbox.run({"dump", plain, "--json"});
    QCOMPARE(plainDump.exitCode, 0);
    QVERIFY(!QJsonDocument::fromJson(plainDump.out.toUtf8()).object().contains(QStringLiteral("testData")));

    // On: the read fetches the block right after the identity checks and again in its plan, and
    // saves the table beside the data file.
    QVERIFY(
        testing::writeFileContents(sandbox.accessFile(), QByteArray(testmode::kAccessText.data()) + "\n"));
    const QString file = sandbox.file(QStringLiteral("factory.dat"));
    QCOMPARE(sandbox.run({"read", "--port", radio.path, "--output", file}).exitCode, 0);
    frames = radio.transferFrames();
    QCOMPARE(frames.mid(0, 3), (QStringList{"R1E0", "R1F0", "R000"}));
    QCOMPARE(frames.count(QStringLiteral("R1F0")), 2);
    QCOMPARE(testing::fileContents(sandbox.file(QStringLiteral("factory.ted"))),
             bytesOf(model::serializeTestData(fromRadio)));

    // dump prints the table with the dialog's labels.
    const ProcessResult dump = sandbox.run({"dump", file, "--json"});
    QCOMPARE(dump.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(dump.out.toUtf8()).object();
    QCOMPARE(json.value(QStringLiteral("testDataFile")).toString(), sandbox.file(QStringLiteral("factory.ted")));
    const QJsonArray table = json.value(QStringLiteral("testData")).toArray();
    QCOMPARE(table.size(), 16);
    QCOMPARE(table[3].toObject().value(QStringLiteral("label")).toString(), QStringLiteral("VDV"));
    QCOMPARE(table[3].toObject().value(QStringLiteral("value")).toInt(), int(fromRadio[3]));
    QCOMPARE(table[3].toObject().value(QStringLiteral("hexText")).toString(), QStringLiteral("123"));
    QVERIFY(table[15].toObject().value(QStringLiteral("label")).isNull());
    const ProcessResult text = sandbox.run({"dump", file});
    QVERIFY2(text.out.contains(QStringLiteral("\"PGA GAIN\"")), qPrintable(text.out));

    // write sends the ".ted" table first, then the plan from 0x000. Around it, the backup read
    // and the check read fetch the radio's block as any read in the mode does.
    model::TestDataTable edited = fromRadio;
    edited[0] = 0x12;
    edited[8] = 0x3AB;
    edited[14] = 99; // never sent
    QVERIFY(testing::writeFileContents(sandbox.file(QStringLiteral("factory.ted")),
                                       bytesOf(model::serializeTestData(edited))));
    QCOMPARE(sandbox.run({"write", "--port", radio.path, file}).exitCode, 0);
    frames = radio.transferFrames();
    QCOMPARE(frames.mid(0, 3), (QStringList{"R1E0", "R1F0", "R000"}));
    const qsizetype tableSent = frames.indexOf(QStringLiteral("W1F0"));
    QVERIFY(tableSent > 1);
    QCOMPARE(frames.mid(tableSent - 2, 4), (QStringList{"R1E0", "R140", "W1F0", "W000"}));
    QCOMPARE(frames.count(QStringLiteral("R1F0")), 4);
    // The table of the file was sent, not the one the backup read fetched from the radio ...
    const model::TestDataBlock sent = model::encodeTestDataBlock(edited);
    QCOMPARE(testing::fileContents(memory).mid(0x1F0, 16),
             QByteArray(reinterpret_cast<const char*>(sent.data()), 16));
    // ... which the backup keeps beside its data file.
    const QStringList kept = QDir(sandbox.file(QStringLiteral("data/Corvane/backups")))
                                 .entryList({QStringLiteral("*.ted")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(testing::fileContents(sandbox.file(QStringLiteral("data/Corvane/backups/")) + kept.first()),
             bytesOf(model::serializeTestData(fromRadio)));
}

QTEST_GUILESS_MAIN(TestModeCommandsTest)
#include "test_mode_commands_test.moc"
