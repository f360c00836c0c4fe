// corvane-cli's channel-plan and comparison commands as a dealer's script runs them: the program
// in its own process, against radiosim on a pseudo-terminal where a radio is needed. Every wait
// is bounded; nothing sleeps.

#include "testsupport/process/cli_sandbox.h"
#include "testsupport/process/radiosim_process.h"
#include "testsupport/qt/file_contents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace corvane;

namespace {

using testing::ProcessResult;
using testing::Radiosim;

// corvane-cli in English, in a sandbox of its own.
struct Sandbox : testing::CliSandbox
{
    // Every run gets "--lang en", so the messages the tests look for are the English ones.
    Sandbox() { fixedArguments = {QStringLiteral("--lang"), QStringLiteral("en")}; }

    // Writes into the sandbox's own folder under `name`; the return value says whether it
    // succeeded.
    bool write(const QString& name, const QByteArray& bytes) const
    {
        return testing::writeFileContents(file(name), bytes);
    }
};

// Empty lines are skipped, so a trailing newline adds no entry.
QStringList lines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Header row of Corvane's columns, ending in CRLF; the tests append their rows to it.
const QByteArray kHeader = "Channel,RX Frequency,TX Frequency,CTCSS/DCS Decode,CTCSS/DCS Encode,TX Power,"
                           "Channel Spacing,Scan Add\r\n";

} // namespace

class ExchangeCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void usageErrors_data();
    void usageErrors();
    void helpTellsWhatDiffsExitCodesMean();
    void aPlanGoesOutAndComesBackUnchanged();
    void aFileWithWarningsIsWrittenOnlyWhenAccepted();
    void diffNamesEachChangeAndSaysSoByItsExitCode();
    void diffAgainstTheRadioAfterAWriteIsEmpty();
    void csvFilesThatCannotBeReadOrWrittenAreNamed();
};

// Each row gives the arguments and a part of the stderr message; every row expects exit 2 (Usage).
// The last row passes import-csv's --accept-warnings to diff, which never registered it.
void ExchangeCommandsTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("diff without files") << QStringList{"diff"} << "give a second data file or --port";
    QTest::newRow("diff, file and port") << QStringList{"diff", "a.dat", "b.dat", "--port", "virtual"}
                                         << "give a second data file or --port";
    QTest::newRow("export, one file") << QStringList{"export-csv", "a.dat"} << "give the data file and the CSV file";
    QTest::newRow("export, bad format") << QStringList{"export-csv", "a.dat", "a.csv", "--format", "excel"}
                                        << "--format takes corvane or generic";
    QTest::newRow("import without output") << QStringList{"import-csv", "a.dat", "a.csv"} << "--output is required";
    QTest::newRow("diff, option of another command") << QStringList{"diff", "a.dat", "b.dat", "--accept-warnings"}
                                                     << "Unknown option";
}

void ExchangeCommandsTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Sandbox sandbox;
    const ProcessResult result = sandbox.run(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
}

// The general help must hold each command's usage line, exit 11's row in the table, and the same
// number inside import-csv's description.
void ExchangeCommandsTest::helpTellsWhatDiffsExitCodesMean()
{
    Sandbox sandbox;
    const ProcessResult general = sandbox.run({"--help"});
    QCOMPARE(general.exitCode, 0);
    for (const char* command : {"export-csv FILE.dat OUT.csv", "import-csv FILE.dat IN.csv", "diff A.dat B.dat",
                                "diff A.dat --port PORT", "11  import-csv",
                                "written only with --accept-warnings (exit 11)"}) {
        QVERIFY2(general.out.contains(QLatin1String(command)), command);
    }
    // The command's description names the exit code the table gives it, not another.
    QVERIFY(!general.out.contains(QStringLiteral("--accept-warnings (exit 10)")));
    const ProcessResult diff = sandbox.run({"diff", "--help"});
    QCOMPARE(diff.exitCode, 0);
    QVERIFY(diff.out.contains(QStringLiteral("1 does not mean an unexpected failure")));
}

// A round trip: a.dat is read from the virtual radio, the plan is imported into b.dat, then for
// each format b.dat is exported, imported again into c, and diffed against b.dat.
void ExchangeCommandsTest::aPlanGoesOutAndComesBackUnchanged()
{
    Sandbox sandbox;
    const QString a = sandbox.file(QStringLiteral("a.dat"));
    QVERIFY(sandbox.write(QStringLiteral("plan.csv"), kHeader + "3,435.12500,440.12500,D023N,67.5,Low,"
                                                                "12.5K(Narrow),Del\r\n"
                                                                "7,436.00000,,None,None,High,25K(Wide),Add\r\n"));
    // "virtual" needs no device, so a.dat here is a plain starting document.
    QCOMPARE(sandbox.run({"read", "--port", "virtual", "--output", a}).exitCode, 0);
    const ProcessResult imported = sandbox.run(
        {"import-csv", a, sandbox.file(QStringLiteral("plan.csv")), "--output", sandbox.file("b.dat")});
    QCOMPARE(imported.exitCode, 0);
    // A plan without warnings prints no report lines, only the summary.
    QCOMPARE(lines(imported.out),
             QStringList{"2 channels from 2 rows of the file. They replace the channel list of the document."});

    for (const char* format : {"corvane", "generic"}) {
        const QString csv = sandbox.file(QStringLiteral("out-%1.csv").arg(QLatin1String(format)));
        const QString c = sandbox.file(QStringLiteral("c-%1.dat").arg(QLatin1String(format)));
        QCOMPARE(sandbox.run({"export-csv", sandbox.file("b.dat"), csv, "--format", format}).exitCode, 0);
        const ProcessResult again = sandbox.run({"import-csv", sandbox.file("b.dat"), csv, "--output", c});
        QCOMPARE(again.exitCode, 0);
        const ProcessResult diff = sandbox.run({"diff", sandbox.file("b.dat"), c});
        // Corvane's columns carry every channel setting, so nothing differs and diff exits 0.
        if (QLatin1String(format) == QLatin1String("corvane")) {
            QVERIFY2(diff.out.isEmpty(), qPrintable(diff.out));
            QCOMPARE(diff.exitCode, 0);
        } else {
            // The generic columns carry no power: everything else comes back.
            QCOMPARE(lines(diff.out), QStringList{"Channel 3: TX Power Low → High"});
            QCOMPARE(diff.exitCode, 1);
        }
        // An existing output is left alone.
        QCOMPARE(sandbox.run({"export-csv", sandbox.file("b.dat"), csv}).exitCode, 3);
    }
}

// A generic CSV with 17 rows: every row uses the same tone line, except row 3, and a frequency
// "44" + k%10 + ".500000" (k=1 gives 441.500000, k=10 gives 440.500000), except row 2, which gets
// 600.000000.
void ExchangeCommandsTest::aFileWithWarningsIsWrittenOnlyWhenAccepted()
{
    Sandbox sandbox;
    const QString a = sandbox.file(QStringLiteral("a.dat"));
    QCOMPARE(sandbox.run({"read", "--port", "virtual", "--output", a}).exitCode, 0);
    QByteArray csv = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,"
                     "Skip,Colour\r\n";
    // Row numbers count the header as row 1, so location k is row k+1. The 17th location is row
    // 18, one more than the 16 channels the radio holds.
    for (int k = 1; k <= 17; ++k) {
        const QByteArray frequency = k == 2 ? "600.000000" : "44" + QByteArray::number(k % 10) + ".500000";
        const QByteArray tone = k == 3 ? "TSQL,88.5,1000.x" : "TSQL,88.5,100.0";
        csv += QByteArray::number(k) + ",CH," + frequency + ",,0," + tone + ",023,NN,FM,,red\r\n";
    }
    QVERIFY(sandbox.write(QStringLiteral("plan.csv"), csv));
    const QString out = sandbox.file(QStringLiteral("b.dat"));
    const QStringList arguments{"import-csv", a, sandbox.file(QStringLiteral("plan.csv")), "--output", out};

    const ProcessResult refused = sandbox.run(arguments);
    // Warnings without acceptance: exit 11, "nothing written" on stderr, and no output file.
    QCOMPARE(refused.exitCode, 11);
    QVERIFY2(refused.err.contains(QStringLiteral("nothing written")), qPrintable(refused.err));
    QVERIFY(!QFile::exists(out));
    const QStringList expected{
        "2 columns ignored (no place in the radio): Name, Colour",
        "Row 3, channel 2: Frequency 600.000000 is out of range; stored as RX Frequency 520.00000, TX Frequency "
        "480.00000.",
        "Row 4, channel 3: cToneFreq \"1000.x\" is not a value the channel takes; kept CTCSS/DCS Decode None, "
        "CTCSS/DCS Encode None.",
        "Row 18: the radio holds 16 channels, all given above; the row is not imported.",
        "16 channels from 17 rows of the file. They replace the channel list of the document.",
    };
    QCOMPARE(lines(refused.out), expected);

    // With --accept-warnings the same report is printed, and both the data file and its flags file
    // b.NVD appear.
    const ProcessResult accepted = sandbox.run(arguments + QStringList{"--accept-warnings"});
    QCOMPARE(accepted.exitCode, 0);
    QCOMPARE(lines(accepted.out), expected);
    QVERIFY(QFile::exists(out));
    QVERIFY(QFile::exists(sandbox.file(QStringLiteral("b.NVD"))));
}

// a.dat is given one channel and b.dat a changed channel 5 plus a new channel 9, so the diff has
// exactly two lines.
void ExchangeCommandsTest::diffNamesEachChangeAndSaysSoByItsExitCode()
{
    Sandbox sandbox;
    const QString a = sandbox.file(QStringLiteral("a.dat"));
    const QString b = sandbox.file(QStringLiteral("b.dat"));
    QVERIFY(sandbox.write(QStringLiteral("a.csv"), kHeader + "5,435.00000,435.00000,None,None,High,25K(Wide),Add\r\n"));
    QVERIFY(sandbox.write(QStringLiteral("b.csv"), kHeader + "5,436.12500,435.00000,None,None,High,25K(Wide),Add\r\n"
                                                             "9,437.00000,437.00000,None,None,High,25K(Wide),Add\r\n"));
    QCOMPARE(sandbox.run({"read", "--port", "virtual", "--output", a, "--force"}).exitCode, 0);
    // Import into its own input with --force: the output is the same path as the data file that
    // was read.
    QCOMPARE(sandbox.run({"import-csv", a, sandbox.file("a.csv"), "--output", a, "--force"}).exitCode, 0);
    QCOMPARE(sandbox.run({"import-csv", a, sandbox.file("b.csv"), "--output", b}).exitCode, 0);

    // A file compared with itself prints nothing and exits 0.
    const ProcessResult same = sandbox.run({"diff", a, a});
    QCOMPARE(same.exitCode, 0);
    QVERIFY(same.out.isEmpty());

    const ProcessResult text = sandbox.run({"diff", a, b});
    QCOMPARE(text.exitCode, 1);
    QCOMPARE(lines(text.out), (QStringList{"Channel 5: RX Frequency 435.00000 → 436.12500", "Channel 9 added"}));

    // The JSON lists the differences in the same order as the text lines, the first keyed
    // channel.5.rxFreq.
    const ProcessResult json = sandbox.run({"diff", a, b, "--json"});
    QCOMPARE(json.exitCode, 1);
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(object.value(QStringLiteral("equal")).toBool(true), false);
    const QJsonArray differences = object.value(QStringLiteral("differences")).toArray();
    QCOMPARE(differences.size(), 2);
    QCOMPARE(differences.at(0).toObject().value(QStringLiteral("key")).toString(), QStringLiteral("channel.5.rxFreq"));
    QCOMPARE(differences.at(1).toObject().value(QStringLiteral("kind")).toString(), QStringLiteral("added"));

    // A second file that does not exist is a file error: exit 3.
    const ProcessResult missing = sandbox.run({"diff", a, sandbox.file(QStringLiteral("none.dat"))});
    QCOMPARE(missing.exitCode, 3);
}

// Reads the simulated radio into a.dat, imports one channel into b.dat, and diffs b.dat against
// the radio before and after writing it.
void ExchangeCommandsTest::diffAgainstTheRadioAfterAWriteIsEmpty()
{
    Sandbox sandbox;
    const QString memory = sandbox.file(QStringLiteral("radio.bin"));
    Radiosim simulator({"--memory", memory});
    QVERIFY(!simulator.path.isEmpty());
    const QString a = sandbox.file(QStringLiteral("a.dat"));
    const QString b = sandbox.file(QStringLiteral("b.dat"));
    QCOMPARE(sandbox.run({"read", "--port", simulator.path, "--output", a}).exitCode, 0);
    QVERIFY(sandbox.write(QStringLiteral("b.csv"), kHeader + "2,460.02500,465.02500,D023N,D023N,Low,12.5K(Narrow),Del\r\n"));
    QCOMPARE(sandbox.run({"import-csv", a, sandbox.file("b.csv"), "--output", b}).exitCode, 0);

    // Before the write, the radio lacks channel 2. stderr shows the read starting but no
    // completion message and nothing about writing.
    const ProcessResult before = sandbox.run({"diff", b, "--port", simulator.path});
    QCOMPARE(before.exitCode, 1);
    QVERIFY2(before.out.contains(QStringLiteral("Channel 2 added")), qPrintable(before.out));
    QVERIFY2(before.err.contains(QStringLiteral("Read data from radio.")), qPrintable(before.err));
    QVERIFY(!before.err.contains(QStringLiteral("Read Data Completed.")));
    QVERIFY2(!before.err.contains(QStringLiteral("Write")), "a comparison writes nothing");

    // After writing b.dat, the radio matches it: no lines, exit 0, and "equal" true in JSON.
    QCOMPARE(sandbox.run({"write", "--port", simulator.path, b}).exitCode, 0);
    const ProcessResult after = sandbox.run({"diff", b, "--port", simulator.path});
    QVERIFY2(after.out.isEmpty(), qPrintable(after.out));
    QCOMPARE(after.exitCode, 0);
    const ProcessResult json = sandbox.run({"diff", b, "--port", simulator.path, "--json"});
    QCOMPARE(json.exitCode, 0);
    QVERIFY(QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("equal")).toBool());

    // A port path that does not exist gives exit 4 from the radio link.
    const ProcessResult noPort = sandbox.run({"diff", b, "--port", "/dev/corvane-no-such-port"});
    QCOMPARE(noPort.exitCode, 4);
}

// "file error." names the CSV file and the system's reason; an endless input (/dev/zero) is
// refused instead of filling the memory, while a pipe such as a shell's <(...) is read.
void ExchangeCommandsTest::csvFilesThatCannotBeReadOrWrittenAreNamed()
{
    Sandbox sandbox;
    const QString a = sandbox.file(QStringLiteral("a.dat"));
    QCOMPARE(sandbox.run({"read", "--port", "virtual", "--output", a}).exitCode, 0);
    const QString out = sandbox.file(QStringLiteral("b.dat"));

    // /dev/zero never ends, so the size limit stops the read with "File too large" and exit 3, and
    // no output is written.
    const ProcessResult endless = sandbox.run({"import-csv", a, "/dev/zero", "--output", out});
    QCOMPARE(endless.exitCode, 3);
    QVERIFY2(endless.err.contains(QStringLiteral("file error. / cannot read /dev/zero: File too large")),
             qPrintable(endless.err));
    QVERIFY(!QFile::exists(out));

    const ProcessResult missing =
        sandbox.run({"import-csv", a, sandbox.file(QStringLiteral("none.csv")), "--output", out});
    QCOMPARE(missing.exitCode, 3);
    QVERIFY2(missing.err.contains(QStringLiteral("cannot read ") + sandbox.file(QStringLiteral("none.csv")) +
                                  QStringLiteral(": No such file or directory")),
             qPrintable(missing.err));

    // A folder where the CSV should go: --force gets it past the existence check, so the write
    // itself fails and names the path.
    QVERIFY(QDir().mkpath(sandbox.file(QStringLiteral("taken.csv"))));
    const ProcessResult unwritable =
        sandbox.run({"export-csv", a, sandbox.file(QStringLiteral("taken.csv")), "--force"});
    QCOMPARE(unwritable.exitCode, 3);
    QVERIFY2(unwritable.err.contains(QStringLiteral("file error. / cannot write ") +
                                     sandbox.file(QStringLiteral("taken.csv")) + QStringLiteral(": ")),
             qPrintable(unwritable.err));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(ExchangeCommandsTest)
#include "exchange_commands_test.moc"
