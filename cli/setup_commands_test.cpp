// corvane-cli's set-up commands as a service shop's script runs them: the program in its own
// process against radiosim on a pseudo-terminal, followed by the programming commands that must
// honour what the set-up commands wrote. Every wait is bounded; nothing sleeps.

#include "testsupport/process/cli_sandbox.h"
#include "testsupport/process/radiosim_process.h"
#include "testsupport/qt/file_contents.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace corvane;

namespace {

using testing::CliSandbox;
using testing::ProcessResult;
using testing::Radiosim;

// The byte is read as unsigned, so values above 0x7F compare as positive ints against the expected
// hex values.
int byteAt(const QByteArray& memory, int address)
{
    return static_cast<unsigned char>(memory.at(address));
}

} // namespace

// Each test runs the command-line program as a separate process inside a CliSandbox, so exit codes
// and streams are checked as a script would see them.
class SetupCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void usageErrors_data();
    void usageErrors();
    void helpListsTheSetupCommands();
    void aServiceShopRepasswordsStunsAndRevivesARadio();
    void aRadioOfAnotherModelIsLeftAlone();
};

// Each row gives the arguments after the program name and a piece of text stderr must contain.
void SetupCommandsTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no port") << QStringList{"setup-read"} << "--port is required";
    QTest::newRow("stun neither on nor off")
        << QStringList{"setup-write", "--port", "virtual", "--stun", "yes"} << "--stun takes on or off";
    QTest::newRow("kill neither on nor off")
        << QStringList{"setup-write", "--port", "virtual", "--kill", "1"} << "--kill takes on or off";
    QTest::newRow("password and clear-password")
        << QStringList{"setup-write", "--port", "virtual", "--password", "12", "--clear-password"}
        << "either --password or --clear-password";
    QTest::newRow("password too long")
        << QStringList{"setup-write", "--port", "virtual", "--password", "12345"} << "--password";
    // The read command's parser does not know --stun, so the parser's error names it.
    QTest::newRow("a write option for a read") << QStringList{"setup-read", "--port", "virtual", "--stun", "on"}
                                               << "stun";
    // A set-up option given to another command must be rejected too, so the tool's first pass over
    // the arguments has to know about these options.
    QTest::newRow("a set-up option for another command")
        << QStringList{"read", "--port", "virtual", "--output", "x.dat", "--kill", "on"} << "kill";
    QTest::newRow("an argument too many") << QStringList{"setup-read", "--port", "virtual", "extra"}
                                          << "unexpected argument \"extra\"";
}

// Every usage error must exit with 2, write nothing to stdout and never create the virtual radio's
// memory file. Checking the memory file shows the arguments are checked before any port is opened,
// even in rows that name --port virtual.
void SetupCommandsTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    CliSandbox sandbox;
    const ProcessResult result = sandbox.run(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    QVERIFY(!QFile::exists(sandbox.file(QStringLiteral("data/Corvane/virtual-radio.bin"))));
}

// The general help must carry setupCommandsUsage's lines word for word. The command's own help
// must start with the parser's usage line and include the exit-code section.
void SetupCommandsTest::helpListsTheSetupCommands()
{
    CliSandbox sandbox;
    const ProcessResult general = sandbox.run({"--help"});
    QCOMPARE(general.exitCode, 0);
    QVERIFY(general.out.contains(QStringLiteral("  setup-read --port PORT [--json]\n")));
    QVERIFY(general.out.contains(
        QStringLiteral("  setup-write --port PORT [--stun on|off] [--kill on|off] [--password PW | --clear-password]")));
    const ProcessResult write = sandbox.run({"setup-write", "--help"});
    QCOMPARE(write.exitCode, 0);
    QVERIFY2(write.out.startsWith(QStringLiteral("Usage: corvane-cli [options] setup-write\n")), qPrintable(write.out));
    QVERIFY(write.out.contains(QStringLiteral("--clear-password")));
    QVERIFY(write.out.contains(QStringLiteral("Exit codes:")));
}

void SetupCommandsTest::aServiceShopRepasswordsStunsAndRevivesARadio()
{
    CliSandbox sandbox;
    const QString memory = sandbox.file(QStringLiteral("radio.bin"));
    // The simulated radio starts with password 77 and keeps its memory in a file, so each step can
    // be checked byte by byte.
    Radiosim radio({"--password", "77", "--memory", memory});
    QVERIFY2(radio.path.startsWith(QStringLiteral("/dev/")), qPrintable(radio.path));
    const QString port = radio.path;

    // What the radio holds, as Trimtab shows it.
    const ProcessResult info = sandbox.run({"setup-read", "--port", port, "--json"});
    QCOMPARE(info.exitCode, 0);
    QVERIFY2(info.err.contains(QStringLiteral("corvane-cli: Read Complete!")), qPrintable(info.err));
    const QJsonObject values = QJsonDocument::fromJson(info.out.toUtf8()).object();
    QCOMPARE(values.value(QStringLiteral("infoModelCode")).toString(), QStringLiteral("Z740E"));
    QCOMPARE(values.value(QStringLiteral("infoModelName")).toString(), QStringLiteral("ZT740-16"));
    QCOMPARE(values.value(QStringLiteral("infoBandText")).toString(), QStringLiteral("400 - 480 MHz"));
    QCOMPARE(values.value(QStringLiteral("infoSerialNumber")).toString(), QStringLiteral("2024010100000001"));
    QCOMPARE(values.value(QStringLiteral("infoBatchCode")).toString(), QStringLiteral("01-1-E-1"));
    QCOMPARE(values.value(QStringLiteral("optStun")).toInt(), 0);
    QCOMPARE(values.value(QStringLiteral("password")).toString(), QStringLiteral("set"));
    // The password 77 must not appear anywhere in the JSON.
    QVERIFY(!info.out.contains(QStringLiteral("77"))); // the password itself is never printed

    // A new password: the programming commands want it from now on. Kill and stun stay as they were.
    const ProcessResult repassword = sandbox.run({"setup-write", "--port", port, "--password", "12"});
    QCOMPARE(repassword.exitCode, 0);
    QVERIFY2(repassword.err.contains(QStringLiteral("corvane-cli: Write Complete!")), qPrintable(repassword.err));
    // After the write, the four bytes at 0x1EC hold "12" padded with zeros. The byte at 0x1B0
    // stays 0x00, since stun and kill were not named.
    QCOMPARE(testing::fileContents(memory).mid(0x1EC, 4), QByteArray("12\0\0", 4));
    QCOMPARE(byteAt(testing::fileContents(memory), 0x1B0), 0x00);
    // The read command now fails with exit code 6 without the new password and succeeds with it.
    QCOMPARE(sandbox.run({"read", "--port", port, "--output", sandbox.file("a.dat")}).exitCode, 6);
    QCOMPARE(sandbox.run({"read", "--port", port, "--output", sandbox.file("a.dat"), "--password", "12"}).exitCode,
             0);

    // Stunned, the radio refuses Corvane's write; the password is kept.
    QCOMPARE(sandbox.run({"setup-write", "--port", port, "--stun", "on"}).exitCode, 0);
    // After --stun on, the byte at 0x1B0 reads 0x40, and the password bytes are untouched.
    QCOMPARE(byteAt(testing::fileContents(memory), 0x1B0), 0x40);
    QCOMPARE(testing::fileContents(memory).mid(0x1EC, 4), QByteArray("12\0\0", 4));
    const ProcessResult refused =
        sandbox.run({"write", "--port", port, sandbox.file("a.dat"), "--password", "12"});
    QCOMPARE(refused.exitCode, 8);
    QVERIFY2(refused.err.contains(QStringLiteral("Radio is fainted,can't be written!")), qPrintable(refused.err));

    // Revived and the password removed: the write goes through without one.
    QCOMPARE(sandbox.run({"setup-write", "--port", port, "--stun", "off", "--clear-password"}).exitCode, 0);
    QCOMPARE(byteAt(testing::fileContents(memory), 0x1B0), 0x00);
    QCOMPARE(testing::fileContents(memory).mid(0x1EC, 4), QByteArray(4, '\0'));
    QCOMPARE(sandbox.run({"write", "--port", port, sandbox.file("a.dat")}).exitCode, 0);
}

// The simulated radio reports model Z940E. The write must end with exit code 7 and the Chinese
// message, without creating the memory file.
void SetupCommandsTest::aRadioOfAnotherModelIsLeftAlone()
{
    CliSandbox sandbox;
    const QString memory = sandbox.file(QStringLiteral("radio.bin"));
    Radiosim radio({"--model", "Z940E", "--memory", memory});
    QVERIFY(radio.path.startsWith(QStringLiteral("/dev/")));
    const ProcessResult result =
        sandbox.run({"--lang", "zh", "setup-write", "--port", radio.path, "--kill", "on"});
    QCOMPARE(result.exitCode, 7);
    QVERIFY2(result.err.contains(QStringLiteral("corvane-cli: 机型错误!")), qPrintable(result.err));
    QVERIFY(!QFile::exists(memory)); // nothing written: the memory never changed

    // A path that does not exist gives exit code 4 and the port message.
    const ProcessResult gone = sandbox.run({"setup-read", "--port", sandbox.file("no-such-device")});
    QCOMPARE(gone.exitCode, 4);
    QVERIFY2(gone.err.contains(QStringLiteral("Cannot Open Communication Port.")), qPrintable(gone.err));
}

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(SetupCommandsTest)

#include "setup_commands_test.moc"
