// Trimtab as it runs: the window on the event loop's clock, the real serial port adapter, and
// radiosim on a pseudo-terminal; its messages in real message boxes. Every wait is bounded.

#include "setuptool/widgets/trimtab_window.h"

#include "platform/programming_port.h"
#include "platform/qt_clock.h"
#include "testsupport/listed_ports.h"
#include "testsupport/process/radiosim_process.h"
#include "testsupport/qt/file_contents.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/modal_answerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace corvane;

namespace {

// Bounds the waits for the memory file to show what a write put there.
constexpr int kStartMs = 5000;
// Bounds each read or write, including the wait for its completion message box.
constexpr int kOperationMs = 20000;

using testing::Radiosim;

} // namespace

class TrimtabSerialTest : public QObject
{
    Q_OBJECT

private slots:
    void readAndWriteThroughAPseudoTerminal();
};

void TrimtabSerialTest::readAndWriteThroughAPseudoTerminal()
{
    QTemporaryDir folder;
    const QString memory = folder.filePath(QStringLiteral("radio.bin"));
    Radiosim radio({"--password", "77", "--memory", memory});
    // radiosim serves on a pseudo-terminal, whose path must lie under /dev/; the failure message
    // shows the path it did report.
    QVERIFY2(radio.path.startsWith(QStringLiteral("/dev/")), qPrintable(radio.path));

    platform::QtClock clock;
    platform::ProgrammingPort port(clock, {});
    const std::string device = radio.path.toStdString();
    testing::ListedPorts lister;
    // The lister reports only the pseudo-terminal, so the window takes it as its start port, as
    // checked below.
    lister.set({device.c_str()});
    // A fixed date keeps the window's start values the same whatever day the test runs.
    const model::FixedDateSource today({2026, 3, 9});
    setuptool::TrimtabWindow window({clock, port, lister, today, folder.filePath("mysetup.ini").toStdString(),
                                     model::Language::English, nullptr});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.comPort(), radio.path.toStdString());
    auto* read = window.findChild<QPushButton*>(QStringLiteral("readButton"));
    auto* write = window.findChild<QPushButton*>(QStringLiteral("writeButton"));

    // Read: the fields fill; the settle wait leaves the event loop running.
    int ticks = 0;
    QTimer ticker;
    // Counts ticks seen while the link settles; ticks can only arrive if the event loop keeps
    // running during the wait.
    connect(&ticker, &QTimer::timeout, [&] { ticks += window.link().isSettling() ? 1 : 0; });
    ticker.start(50);
    // The answerer is set up before the click so that it can press OK on the completion box as
    // soon as that box opens.
    testing::ModalAnswerer readDone(testing::ModalAnswerer::clickButton(QStringLiteral("OK")), kOperationMs);
    QTest::mouseClick(read, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.link().isSettling(), kOperationMs);
    // While the link settles, the Read button stays disabled.
    QVERIFY(!read->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(readDone.answered(), kOperationMs);
    QCOMPARE(readDone.text(), QStringLiteral("Read Complete!"));
    QCOMPARE(readDone.title(), QStringLiteral("Trimtab"));
    // A blocked loop would not have ticked at all; about 60 ticks fit into the 3 s.
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    QVERIFY(read->isEnabled());
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("password"))->text(), QStringLiteral("77"));
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("serialNumber"))->text(),
             QStringLiteral("2024010100000001"));

    // Write: stun on, a new password.
    window.findChild<QCheckBox*>(QStringLiteral("optStun"))->setChecked(true);
    window.findChild<QLineEdit*>(QStringLiteral("password"))->setText(QStringLiteral("12"));
    testing::ModalAnswerer writeDone(testing::ModalAnswerer::clickButton(QStringLiteral("OK")), kOperationMs);
    QTest::mouseClick(write, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(writeDone.answered(), kOperationMs);
    QCOMPARE(writeDone.text(), QStringLiteral("Write Complete!"));
    // After the write, the serial number shows one more than the read gave.
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("serialNumber"))->text(),
             QStringLiteral("2024010100000002"));
    QTRY_COMPARE_WITH_TIMEOUT(testing::fileContents(memory).size(), 1024, kStartMs);
    // The password takes four bytes at 0x1EC, padded with zero bytes.
    QTRY_COMPARE_WITH_TIMEOUT(testing::fileContents(memory).mid(0x1EC, 4), QByteArray("12\0\0", 4), kStartMs);
    // With stun checked, the byte at 0x1B0 reads 0x40.
    QCOMPARE(int(static_cast<std::uint8_t>(testing::fileContents(memory).at(0x1B0))), 0x40);
    window.close();
}

int main(int argc, char* argv[])
{
    // Created before the application object and kept for the whole run, so the test works in its
    // own user folders.
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    // Closing the window must not end the application while QTest is still running.
    QApplication::setQuitOnLastWindowClosed(false);
    TrimtabSerialTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "trimtab_serial_test.moc"
