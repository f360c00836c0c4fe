// The connection test's window over the virtual radio on a manual clock, with the device file's
// facts from a fake: rows filled in as the checks run, the fix shown where one fails, Run Again,
// and Close ending a running test with the port closed.

#include "link/widgets/connection_doctor_window.h"

#include "simulator/simulated_port.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

// Reports a character device that exists under /dev/ with fixed owner, group and mode. Only
// mayReadWrite changes, which is what the tests flip to make the access check fail.
class FakeInspector : public link::DeviceInspector
{
public:
    link::DeviceFacts inspect(const std::string& portId) const override
    {
        link::DeviceFacts f;
        f.path = "/dev/" + portId;
        f.exists = true;
        f.isCharacterDevice = true;
        f.mayReadWrite = mayReadWrite;
        f.mode = 0660;
        f.owner = "root";
        f.group = "dialout";
        f.userName = "alice";
        return f;
    }
    bool mayReadWrite = true;
};

// Members are built in order, clock and radio before the port that refers to both, and are
// destroyed in reverse.
struct Bench
{
    link::ManualClock clock;
    sim::VirtualRadio radio;
    sim::SimulatedPort port{radio, clock};
    FakeInspector inspector;
};

// A missing label yields a "<no name>" text, so a lookup that fails shows up as a readable
// mismatch in QCOMPARE instead of a null dereference.
QString labelText(const QWidget& window, const QString& name)
{
    const auto* label = window.findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// A missing label counts as not shown.
bool labelShown(const QWidget& window, const QString& name)
{
    const auto* label = window.findChild<QLabel*>(name);
    return label != nullptr && label->isVisible();
}

} // namespace

class ConnectionDoctorWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void theRowsFillInAsTheChecksRun();
    void aFailedCheckShowsItsFixAndRunAgainRepeatsTheTest();
    void closingEndsARunningTest();
    void textsInChinese();
};

void ConnectionDoctorWindowTest::theRowsFillInAsTheChecksRun()
{
    Bench bench;
    link::ConnectionDoctorWindow window(bench.port, bench.clock, bench.inspector, "ttyUSB0",
                                        model::Language::English);
    QCOMPARE(window.windowTitle(), QStringLiteral("Connection Test"));
    // Before show() only the constructor's repaint has run, so the Answer row is still waiting.
    QCOMPARE(labelText(window, "verdictAnswer"), QStringLiteral("waiting"));
    window.show();
    // The test starts from the event loop once the window is up; the radio answers on the clock.
    QTRY_COMPARE(labelText(window, "verdictAnswer"), QStringLiteral("checking"));
    QCOMPARE(labelText(window, "findingAnswer"), QStringLiteral("Greeting the radio (up to 3 times, 1.5 s apart)..."));
    QVERIFY(!window.runAgainButton()->isEnabled());
    QCOMPARE(labelText(window, "portLine"), QStringLiteral("Port: ttyUSB0 (/dev/ttyUSB0)"));
    // Device, access and open complete as soon as the test starts. Only the answer waits on the
    // manual clock.
    QCOMPARE(labelText(window, "verdictDevice"), QStringLiteral("OK"));
    QCOMPARE(labelText(window, "findingDevice"),
             QStringLiteral("/dev/ttyUSB0 is there (crw-rw----, owner root, group dialout)."));
    QCOMPARE(labelText(window, "verdictOpen"), QStringLiteral("OK"));

    // One second on the manual clock lets the virtual radio reply to the first greeting.
    bench.clock.advance(1000ms);
    QCOMPARE(labelText(window, "verdictAnswer"), QStringLiteral("OK"));
    QCOMPARE(labelText(window, "findingAnswer"),
             QStringLiteral("ZT740-16 (Z740E), 400 - 480 MHz, firmware Z300; not killed, not stunned."));
    QVERIFY(!labelShown(window, "fixAnswer"));
    QVERIFY(window.doctor().result().finished);
    QVERIFY(window.runAgainButton()->isEnabled());
    // The doctor closes the port once the test has finished.
    QVERIFY(!bench.port.isOpen());
}

void ConnectionDoctorWindowTest::aFailedCheckShowsItsFixAndRunAgainRepeatsTheTest()
{
    Bench bench;
    // A silent radio never replies, so every greeting goes unanswered.
    bench.radio.faults().silent = true;
    link::ConnectionDoctorWindow window(bench.port, bench.clock, bench.inspector, "ttyUSB0",
                                        model::Language::English);
    window.show();
    QTRY_COMPARE(labelText(window, "verdictAnswer"), QStringLiteral("checking"));
    // Three greetings 1.5 s apart give 3 × 1.5 s = 4.5 s before the answer check gives up.
    bench.clock.advance(4500ms);
    QCOMPARE(labelText(window, "verdictAnswer"), QStringLiteral("FAIL"));
    QCOMPARE(labelText(window, "findingAnswer"), QStringLiteral("Nothing came back."));
    QVERIFY(labelShown(window, "fixAnswer"));
    QCOMPARE(labelText(window, "fixAnswer"),
             QStringLiteral("Fix: Check that the cable is plugged into the radio, that the radio is switched on and "
                            "that the right port is chosen."));

    // The user switches the radio on and runs the test again.
    bench.radio.faults().silent = false;
    QTest::mouseClick(window.runAgainButton(), Qt::LeftButton);
    // No QTRY here, because the click runs runTest directly and the rows change before it returns.
    QCOMPARE(labelText(window, "verdictAnswer"), QStringLiteral("checking"));
    bench.clock.advance(1000ms);
    QCOMPARE(labelText(window, "verdictAnswer"), QStringLiteral("OK"));
    QVERIFY(!labelShown(window, "fixAnswer"));

    // No rights on the device: the access row says why, and what follows is not checked.
    bench.inspector.mayReadWrite = false;
    // With access failing, the test ends without opening the port. The later checks stay SKIPPED
    // and the port stays closed.
    QTest::mouseClick(window.runAgainButton(), Qt::LeftButton);
    QCOMPARE(labelText(window, "verdictAccess"), QStringLiteral("FAIL"));
    QCOMPARE(labelText(window, "fixAccess"),
             QStringLiteral("Fix: Add the user to that group: sudo usermod -aG dialout $USER, then log out and log "
                            "in again."));
    QCOMPARE(labelText(window, "verdictOpen"), QStringLiteral("SKIPPED"));
    QCOMPARE(labelText(window, "verdictAnswer"), QStringLiteral("SKIPPED"));
    QVERIFY(!bench.port.isOpen());
}

void ConnectionDoctorWindowTest::closingEndsARunningTest()
{
    Bench bench;
    bench.radio.faults().silent = true;
    link::ConnectionDoctorWindow window(bench.port, bench.clock, bench.inspector, "ttyUSB0",
                                        model::Language::English);
    window.show();
    // The radio is silent, so the test stays running while the window is closed.
    QTRY_VERIFY(window.doctor().isRunning());
    QVERIFY(bench.port.isOpen());
    // Close is connected to reject, which reaches the done() override and stops the doctor before
    // the dialog hides.
    QTest::mouseClick(window.findChild<QPushButton*>("close"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.doctor().isRunning());
    QVERIFY(!bench.port.isOpen());
    // No greeting timer is left on the clock once the test is stopped.
    QVERIFY(!bench.clock.hasRunningTimers());
}

void ConnectionDoctorWindowTest::textsInChinese()
{
    Bench bench;
    // The port id "virtual" selects the built-in virtual radio, which has no device file.
    link::ConnectionDoctorWindow window(bench.port, bench.clock, bench.inspector, "virtual", model::Language::Chinese);
    QCOMPARE(window.windowTitle(), QStringLiteral("连接检测"));
    QCOMPARE(window.runAgainButton()->text(), QStringLiteral("重新检测(&R)"));
    QCOMPARE(window.findChild<QPushButton*>("close")->text(), QStringLiteral("关闭(&C)"));
    QCOMPARE(labelText(window, "checkOpen"), QStringLiteral("以 9600 8N1 打开"));
    QCOMPARE(labelText(window, "portLine"), QStringLiteral("端口：虚拟对讲机"));
    window.show();
    QTRY_COMPARE(labelText(window, "verdictAnswer"), QStringLiteral("检测中"));
    bench.clock.advance(1000ms);
    QCOMPARE(labelText(window, "verdictDevice"), QStringLiteral("通过"));
    QCOMPARE(labelText(window, "findingDevice"), QStringLiteral("内置的虚拟对讲机：没有设备文件。"));
    QCOMPARE(labelText(window, "findingAnswer"),
             QStringLiteral("ZT740-16（Z740E），400 - 480 MHz，固件 Z300；未遥毙，未遥晕。"));
}

// Creates the application object main needs to run every private slot as a test.
QTEST_MAIN(ConnectionDoctorWindowTest)
#include "connection_doctor_window_test.moc"
