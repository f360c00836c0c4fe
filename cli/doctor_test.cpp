// corvane-cli doctor, and the causes the radio commands name when a port does not open, on real
// pseudo-terminals served by radiosim: a radio that answers, one that stays silent, one that sends
// garbage; a path that does not exist; a port another process holds exclusively; a device this
// user may not open. The last one needs a user without rights: as root the program runs as
// "nobody" through setpriv (root opens any device file whatever its mode); otherwise the device
// file's mode is set to 000 for the test's own user. Every wait is bounded; nothing sleeps.

#include "platform/qt_serial_port.h"
#include "testsupport/process/cli_sandbox.h"
#include "testsupport/process/radiosim_process.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;

namespace {

using testing::ProcessResult;
using testing::Radiosim;

// The program (or `wrapper` in front of it) with the arguments, in a sandbox of its own.
ProcessResult run(const QStringList& arguments, const QString& program = testing::corvaneCliProgram(),
                  const QStringList& wrapper = {})
{
    const testing::CliSandbox sandbox;
    if (wrapper.isEmpty()) {
        return sandbox.runProgram(program, arguments);
    }
    return sandbox.runProgram(wrapper.first(), wrapper.mid(1) + QStringList{program} + arguments);
}

QString skippedLines(int from)
{
    const QStringList names{QStringLiteral("Device"), QStringLiteral("Access"), QStringLiteral("Open at 9600 8N1"),
                            QStringLiteral("Radio answer")};
    QString out;
    for (int i = from; i < names.size(); ++i) {
        out += QStringLiteral("[SKIPPED] ") + names[i] + QStringLiteral(": Not checked: an earlier check failed.\n");
    }
    return out;
}

} // namespace

class DoctorTest : public QObject
{
    Q_OBJECT

private slots:
    void theRadioAnswersOrSaysWhatCameBack_data();
    void theRadioAnswersOrSaysWhatCameBack();
    void aPathThatDoesNotExist();
    void aPortHeldExclusivelyByAnotherProcess();
    void aDeviceThisUserMayNotOpen();
};

void DoctorTest::theRadioAnswersOrSaysWhatCameBack_data()
{
    QTest::addColumn<QStringList>("radio");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("answerLine");

    QTest::newRow("answers") << QStringList{} << "en" << 0
                             << "[OK] Radio answer: ZT740-16 (Z740E), 400 - 480 MHz, firmware Z300; not killed, not "
                                "stunned.\n";
    QTest::newRow("answers, Chinese") << QStringList{"--band", "0"} << "zh" << 0
                                      << "[通过] 对讲机应答：ZT740-16（Z740E），136 - 174 MHz，固件 Z300；未遥毙，"
                                         "未遥晕。\n";
    QTest::newRow("stunned") << QStringList{"--stunned", "--firmware", "V200"} << "en" << 0
                             << "[NOTE] Radio answer: ZT740-16 (Z740E), 400 - 480 MHz, firmware V200; stunned "
                                "remotely.\n    Fix: Corvane does not write to a killed or stunned radio.\n";
    QTest::newRow("silent") << QStringList{"--silent"} << "en" << 5
                            << "[FAIL] Radio answer: Nothing came back.\n    Fix: Check that the cable is plugged "
                               "into the radio, that the radio is switched on and that the right port is chosen.\n";
    QTest::newRow("garbage") << QStringList{"--babble"} << "en" << 5
                             << "[FAIL] Radio answer: Bytes came back, but not a valid reply: AA 55 13 AA 55 13 AA 55 "
                                "13.\n    Fix: Another radio model, a damaged cable or a wrong adapter setting can "
                                "cause this.\n";
}

void DoctorTest::theRadioAnswersOrSaysWhatCameBack()
{
    QFETCH(QStringList, radio);
    QFETCH(QString, lang);
    QFETCH(int, exitCode);
    QFETCH(QString, answerLine);

    Radiosim sim(radio);
    QVERIFY2(sim.path.startsWith(QStringLiteral("/dev/")), qPrintable(sim.path));
    const ProcessResult result =
        run({QStringLiteral("doctor"), QStringLiteral("--port"), sim.path, QStringLiteral("--lang"), lang});
    QCOMPARE(result.exitCode, exitCode);
    const QStringList lines = result.out.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), (lang == QLatin1String("en") ? QStringLiteral("Port: ") : QStringLiteral("端口："))
                                 + sim.path);
    QVERIFY2(lines.value(1).contains(sim.path + (lang == QLatin1String("en") ? QStringLiteral(" is there (")
                                                                             : QStringLiteral(" 存在（"))),
             qPrintable(result.out));
    QVERIFY2(result.out.endsWith(answerLine), qPrintable(result.out));
    QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
}

void DoctorTest::aPathThatDoesNotExist()
{
    const QString missing = QStringLiteral("/dev/serial/by-id/usb-corvane-test-no-such-adapter-if00-port0");
    const ProcessResult doctor = run({QStringLiteral("doctor"), QStringLiteral("--port"), missing,
                                      QStringLiteral("--lang"), QStringLiteral("en")});
    QCOMPARE(doctor.exitCode, 4);
    QCOMPARE(doctor.out, QStringLiteral("Port: ") + missing + QStringLiteral("\n[FAIL] Device: There is no device ") +
                             missing +
                             QStringLiteral(".\n    Fix: Plug in the programming cable and choose its port again. A "
                                            "/dev/serial/by-id/... name stays the same when the cable is plugged in "
                                            "again.\n") +
                             skippedLines(1));

    // A radio command names the same cause under the original message.
    const ProcessResult info = run({QStringLiteral("info"), QStringLiteral("--port"), missing,
                                    QStringLiteral("--lang"), QStringLiteral("zh")});
    QCOMPARE(info.exitCode, 4);
    QVERIFY2(info.err.startsWith(QStringLiteral("corvane-cli: 无法打开通信端口。 / 不存在设备 ") + missing +
                                 QStringLiteral("。 / 请插上编程线并重新选择其端口。")),
             qPrintable(info.err));
}

void DoctorTest::aPortHeldExclusivelyByAnotherProcess()
{
    Radiosim sim({});
    QVERIFY2(sim.path.startsWith(QStringLiteral("/dev/")), qPrintable(sim.path));
    // This test's process holds the port as Corvane would: exclusive, with its lock file.
    platform::QtSerialPort holder;
    link::LinkSettings settings;
    settings.portId = sim.path.toStdString();
    QVERIFY(holder.open(settings));

    const QString pid = QString::number(QCoreApplication::applicationPid());
    const ProcessResult doctor = run({QStringLiteral("doctor"), QStringLiteral("--port"), sim.path,
                                      QStringLiteral("--lang"), QStringLiteral("en")});
    QCOMPARE(doctor.exitCode, 4);
    const QString busy = QStringLiteral("[FAIL] Open at 9600 8N1: The port ") + sim.path +
                         QStringLiteral(" is busy: another program holds it (");
    QVERIFY2(doctor.out.contains(busy), qPrintable(doctor.out));
    QVERIFY2(doctor.out.contains(QStringLiteral("(pid ") + pid + QStringLiteral(")")), qPrintable(doctor.out));
    QVERIFY2(doctor.out.contains(QStringLiteral("    Fix: Close the other program")), qPrintable(doctor.out));
    QVERIFY2(doctor.out.endsWith(skippedLines(3)), qPrintable(doctor.out));

    const ProcessResult info = run({QStringLiteral("info"), QStringLiteral("--port"), sim.path,
                                    QStringLiteral("--lang"), QStringLiteral("en")});
    QCOMPARE(info.exitCode, 4);
    QVERIFY2(info.err.startsWith(QStringLiteral("corvane-cli: Cannot Open Communication Port. / The port ") + sim.path +
                                 QStringLiteral(" is busy")),
             qPrintable(info.err));

    // Let go, and the same port answers.
    holder.close();
    QCOMPARE(run({QStringLiteral("doctor"), QStringLiteral("--port"), sim.path}).exitCode, 0);
}

void DoctorTest::aDeviceThisUserMayNotOpen()
{
    Radiosim sim({});
    QVERIFY2(sim.path.startsWith(QStringLiteral("/dev/")), qPrintable(sim.path));
    const QByteArray device = sim.path.toLocal8Bit();

    QString program = testing::corvaneCliProgram();
    QStringList wrapper;
    QString expectedAccess;
    QTemporaryDir copyFolder;
    if (geteuid() == 0) {
        // Root may open any device file: the program runs as a user without rights instead.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        const passwd* nobody = getpwnam("nobody");
        const group* dialout = getgrnam("dialout");
        if (setpriv.isEmpty() || nobody == nullptr || dialout == nullptr) {
            QSKIP("running as root without setpriv, the user nobody or the group dialout: no user without rights "
                  "to run the program as");
        }
        // The device as udev makes a USB adapter's: crw-rw---- root:dialout; nobody is not in dialout.
        QVERIFY(::chown(device.constData(), 0, dialout->gr_gid) == 0);
        QVERIFY(::chmod(device.constData(), 0660) == 0);
        // A copy of the program where that user may run it (the build tree may be closed to it).
        QVERIFY(copyFolder.isValid());
        QVERIFY(::chmod(QFile::encodeName(copyFolder.path()).constData(), 0755) == 0);
        program = copyFolder.filePath(QStringLiteral("corvane-cli"));
        QVERIFY(QFile::copy(testing::corvaneCliProgram(), program));
        QVERIFY(::chmod(QFile::encodeName(program).constData(), 0755) == 0);
        wrapper = {setpriv, QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                   QStringLiteral("--regid=%1").arg(nobody->pw_gid), QStringLiteral("--clear-groups")};
        expectedAccess = QStringLiteral("[FAIL] Access: Permission denied: ") + sim.path +
                         QStringLiteral(" belongs to the group \"dialout\", and the user nobody is not in it.\n"
                                        "    Fix: Add the user to that group: sudo usermod -aG dialout $USER, then "
                                        "log out and log in again.\n");
    } else {
        // The terminal is this user's own: take the rights away from it.
        QVERIFY(::chmod(device.constData(), 0) == 0);
        expectedAccess = QStringLiteral("[FAIL] Access: Permission denied: the user ");
    }

    const ProcessResult doctor = run({QStringLiteral("doctor"), QStringLiteral("--port"), sim.path,
                                      QStringLiteral("--lang"), QStringLiteral("en")},
                                     program, wrapper);
    QCOMPARE(doctor.exitCode, 4);
    QVERIFY2(doctor.out.contains(QStringLiteral("[OK] Device: ") + sim.path), qPrintable(doctor.out + doctor.err));
    QVERIFY2(doctor.out.contains(expectedAccess), qPrintable(doctor.out));
    QVERIFY2(doctor.out.endsWith(skippedLines(2)), qPrintable(doctor.out));

    // The radio commands go through the serial-port library, and name the same cause.
    const ProcessResult info = run({QStringLiteral("info"), QStringLiteral("--port"), sim.path,
                                    QStringLiteral("--lang"), QStringLiteral("en")},
                                   program, wrapper);
    QCOMPARE(info.exitCode, 4);
    QVERIFY2(info.err.contains(QStringLiteral("corvane-cli: Cannot Open Communication Port. / Permission denied: ")),
             qPrintable(info.err));
    if (geteuid() == 0) {
        QVERIFY2(info.err.contains(QStringLiteral("sudo usermod -aG dialout $USER")), qPrintable(info.err));
    }
}

QTEST_GUILESS_MAIN(DoctorTest)
#include "doctor_test.moc"
