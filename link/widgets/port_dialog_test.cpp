// The port dialog over a fake port list that gains and loses ports between refresh ticks. The
// ticks are driven through the dialog's refresh slot, so no test waits for the 1000 ms timer.

#include "link/widgets/port_dialog.h"
#include "model/profile_file.h"
#include "testsupport/listed_ports.h"
#include "testsupport/qt/shown_texts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace corvane;
using testing::comboItems;

namespace {

// Finds a push button by its exact caption, mnemonic ampersand included, and returns null when no
// button has that caption.
QPushButton* button(QWidget* dialog, const QString& caption)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text() == caption) {
            return b;
        }
    }
    return nullptr;
}

} // namespace

class PortDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void opensOnTheConfiguredPortAndStoresTheChoiceOnOk();
    void opensOnTheFirstPortWhenTheConfiguredOneIsGone();
    void refreshKeepsTheChoiceWhileItsPortExists();
    void anEmptyListSelectsNothingAndOkClearsThePortWithoutWriting();
    void cancelChangesNothing();
    void theRefreshTimerTicksEverySecondUntilTheDialogCloses();
    void captionsFollowTheLanguage();
    void nt60OffersAFixedListWithoutRefresh();
    void eachPortShowsWhatTheSystemKnowsOfItsAdapter();
    void aTypedDevicePathIsKeptThroughRefreshesAndStored();
    void theTestButtonTestsThePortChosenNow();
    void theHintShowsTheExamplePathWhole_data();
    void theHintShowsTheExamplePathWhole();

private:
    // Reads the comPort entry back from the setup file, so a test can check what accept wrote.
    std::string storedPort() const { return model::readIniString(m_setupFile, "language", "comPort"); }

    QTemporaryDir m_folder;
    std::filesystem::path m_setupFile;
    testing::ListedPorts m_lister;
    std::string m_comPort;
};

// Runs before every test. It leaves a fresh setup file holding "4" while m_comPort is "10", so a
// test can tell "nothing written" apart from any value the dialog stores.
void PortDialogTest::init()
{
    QVERIFY(m_folder.isValid());
    m_setupFile = std::filesystem::path(m_folder.path().toStdString()) / "language" / "mysetup.ini";
    // Removing the folder drops any file an earlier test left behind.
    std::filesystem::remove_all(m_setupFile.parent_path());
    model::writeIniString(m_setupFile, "language", "comPort", "4");
    // The tests show these names listed with the ids "1" and "10".
    m_lister.set({"COM1", "COM10"});
    m_comPort = "10";
}

void PortDialogTest::opensOnTheConfiguredPortAndStoresTheChoiceOnOk()
{
    m_comPort = "1";
    link::PortDialog dialog(m_lister, m_comPort, m_setupFile, model::Language::English);
    dialog.show();
    // The virtual radio is listed after the system's ports.
    QCOMPARE(comboItems(dialog.portList()), (QStringList{"COM1", "COM10", "virtual radio"}));
    QCOMPARE(dialog.portList()->currentText(), QStringLiteral("COM1"));
    QCOMPARE(dialog.selectedPort(), std::string("1"));

    // setCurrentIndex emits currentIndexChanged, which updates selectedPort the same way a user's
    // pick would.
    dialog.portList()->setCurrentIndex(1); // the user picks COM10
    QCOMPARE(dialog.selectedPort(), std::string("10"));
    QTest::mouseClick(button(&dialog, QStringLiteral("&OK")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_comPort, std::string("10"));
    QCOMPARE(storedPort(), std::string("10"));
    // Closing emitted finished, which stopped the refresh timer.
    QVERIFY(!dialog.refreshTimer()->isActive());

    // The virtual radio is chosen only by the user.
    link::PortDialog again(m_lister, m_comPort, m_setupFile, model::Language::English);
    // Index 2 is the virtual radio, whose id is "virtual".
    again.portList()->setCurrentIndex(2);
    again.accept();
    QCOMPARE(m_comPort, std::string("virtual"));
    QCOMPARE(storedPort(), std::string("virtual"));
}

void PortDialogTest::opensOnTheFirstPortWhenTheConfiguredOneIsGone()
{
    // "7" is not among the listed ports, so the dialog falls back to the first one.
    m_comPort = "7";
    link::PortDialog dialog(m_lister, m_comPort, m_setupFile, model::Language::English);
    QCOMPARE(dialog.portList()->currentText(), QStringLiteral("COM1"));
    QCOMPARE(dialog.selectedPort(), std::string("1"));
    QCOMPARE(m_comPort, std::string("7")); // nothing changes before OK

    // With no real port, nothing is selected, even though the virtual radio is listed.
    m_lister.set({});
    link::PortDialog empty(m_lister, m_comPort, m_setupFile, model::Language::English);
    QCOMPARE(empty.portList()->count(), 1);
    QCOMPARE(empty.portList()->currentIndex(), -1);
    QCOMPARE(empty.selectedPort(), std::string());
}

void PortDialogTest::refreshKeepsTheChoiceWhileItsPortExists()
{
    m_lister.set({"COM1", "COM3"});
    m_comPort = "1";
    link::PortDialog dialog(m_lister, m_comPort, m_setupFile, model::Language::English);
    dialog.show();
    dialog.portList()->setCurrentIndex(1); // COM3
    QCOMPARE(dialog.selectedPort(), std::string("3"));

    m_lister.set({"COM1", "COM3", "COM5"}); // an adapter is plugged in
    // Called directly as one timer tick, so the test does not wait a second.
    dialog.refreshPorts();
    QCOMPARE(comboItems(dialog.portList()), (QStringList{"COM1", "COM3", "COM5", "virtual radio"}));
    // COM3 stays selected even though COM5 now also appears after it.
    QCOMPARE(dialog.portList()->currentText(), QStringLiteral("COM3"));
    QCOMPARE(dialog.selectedPort(), std::string("3"));

    m_lister.set({"COM1", "COM5"}); // the chosen one is pulled out
    dialog.refreshPorts();
    QCOMPARE(comboItems(dialog.portList()), (QStringList{"COM1", "COM5", "virtual radio"}));
    // With COM3 gone, the selection falls back to the first port.
    QCOMPARE(dialog.portList()->currentText(), QStringLiteral("COM1"));
    QCOMPARE(dialog.selectedPort(), std::string("1"));

    m_lister.set({"COM1", "COM3", "COM5"}); // back again: the choice is now COM1 and stays
    dialog.refreshPorts();
    QCOMPARE(dialog.selectedPort(), std::string("1"));

    // With COM1, COM3 and COM5 listed, index 3 is the virtual radio.
    dialog.portList()->setCurrentIndex(3); // the virtual radio survives refreshes too
    dialog.refreshPorts();
    QCOMPARE(dialog.selectedPort(), std::string("virtual"));
    dialog.accept();
    QCOMPARE(m_comPort, std::string("virtual"));
}

void PortDialogTest::anEmptyListSelectsNothingAndOkClearsThePortWithoutWriting()
{
    link::PortDialog dialog(m_lister, m_comPort, m_setupFile, model::Language::English);
    dialog.show();
    QCOMPARE(dialog.selectedPort(), std::string("10"));
    // The count of 0 below shows that with false the lister returns no entries at all, not even
    // the virtual radio.
    m_lister.set({}, false); // the system lists nothing at all
    dialog.refreshPorts();
    QCOMPARE(dialog.portList()->count(), 0);
    QCOMPARE(dialog.portList()->currentIndex(), -1);
    QCOMPARE(dialog.selectedPort(), std::string());
    QTest::mouseClick(button(&dialog, QStringLiteral("&OK")), Qt::LeftButton);
    QCOMPARE(m_comPort, std::string());
    // Still the "4" written by init, because an empty choice writes nothing.
    QCOMPARE(storedPort(), std::string("4")); // nothing written
}

void PortDialogTest::cancelChangesNothing()
{
    link::PortDialog dialog(m_lister, m_comPort, m_setupFile, model::Language::English);
    dialog.show();
    // The selection changes, but Cancel must still leave both the caller's value and the file
    // alone.
    dialog.portList()->setCurrentIndex(0);
    QTest::mouseClick(button(&dialog, QStringLiteral("&Cancel")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_comPort, std::string("10"));
    QCOMPARE(storedPort(), std::string("4"));
    QVERIFY(!dialog.refreshTimer()->isActive());
}

void PortDialogTest::theRefreshTimerTicksEverySecondUntilTheDialogCloses()
{
    link::PortDialog dialog(m_lister, m_comPort, m_setupFile, model::Language::English);
    dialog.show();
    QTimer* timer = dialog.refreshTimer();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(!timer->isSingleShot());
    // The timer's tick is the refresh: a port that appears is listed once it fires (fired here
    // by hand instead of waiting a second).
    m_lister.set({"COM1", "COM10", "COM2"});
    // Emits the timer's timeout signal by name, which runs refreshPorts through the constructor's
    // connection.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    // Three system ports plus the virtual radio.
    QCOMPARE(dialog.portList()->count(), 4);
    dialog.reject();
    QVERIFY(!timer->isActive());
}

void PortDialogTest::captionsFollowTheLanguage()
{
    link::PortDialog english(m_lister, m_comPort, m_setupFile, model::Language::English);
    QCOMPARE(english.windowTitle(), QStringLiteral("Set COM"));
    // findChild returns the caption because it is the first QLabel the constructor creates.
    QVERIFY(english.findChild<QLabel*>()->text() == QStringLiteral("Comm Port"));
    QVERIFY(button(&english, QStringLiteral("&OK")) != nullptr);
    QVERIFY(button(&english, QStringLiteral("&Cancel")) != nullptr);

    link::PortDialog chinese(m_lister, m_comPort, m_setupFile, model::Language::Chinese);
    QCOMPARE(chinese.windowTitle(), QStringLiteral("串口设置"));
    QCOMPARE(chinese.findChild<QLabel*>()->text(), QStringLiteral("串口"));
    QVERIFY(button(&chinese, QStringLiteral("确定(&O)")) != nullptr);
    QVERIFY(button(&chinese, QStringLiteral("取消(&C)")) != nullptr);
    // Index 2 is the virtual radio, after COM1 and COM10.
    QCOMPARE(chinese.portList()->itemText(2), QStringLiteral("虚拟对讲机"));

    // The label stands left of the list.
    chinese.show();
    QVERIFY(chinese.findChild<QLabel*>()->geometry().right() < chinese.portList()->geometry().left());
}

void PortDialogTest::nt60OffersAFixedListWithoutRefresh()
{
    m_comPort = "200";
    // The last argument selects the fixed list instead of the lister's.
    link::PortDialog dialog(m_lister, m_comPort, m_setupFile, model::Language::English, true);
    // 255 items, COM1 to COM255, and no virtual radio after them.
    QCOMPARE(dialog.portList()->count(), 255);
    QCOMPARE(dialog.portList()->itemText(0), QStringLiteral("COM1"));
    QCOMPARE(dialog.portList()->itemText(254), QStringLiteral("COM255"));
    // "200" is among the fixed entries, so it opens selected.
    QCOMPARE(dialog.selectedPort(), std::string("200"));
    QVERIFY(!dialog.refreshTimer()->isActive());
}

void PortDialogTest::eachPortShowsWhatTheSystemKnowsOfItsAdapter()
{
    link::PortEntry ftdi = link::entryForDevice("ttyUSB0", "FT232R USB UART");
    ftdi.manufacturer = "FTDI";
    ftdi.vendorId = 0x0403;
    ftdi.productId = 0x6001;
    ftdi.serialNumber = "A10K3XYZ";
    // Assigning ports directly replaces the whole list, so the virtual entry is added here by
    // hand.
    m_lister.ports = {ftdi, link::entryForDevice("ttyS0"), link::virtualPortEntry()};
    m_comPort = "ttyS0";
    link::PortDialog dialog(m_lister, m_comPort, m_setupFile, model::Language::Chinese);
    // One item per port, the details beside its name.
    QCOMPARE(comboItems(dialog.portList()),
             (QStringList{"ttyUSB0 (FT232R USB UART; FTDI; USB 0403:6001; 序列号 A10K3XYZ)", "ttyS0",
                          "虚拟对讲机"}));
    // The tooltip holds only the details, without the port name.
    QCOMPARE(dialog.portList()->itemData(0, Qt::ToolTipRole).toString(),
             QStringLiteral("FT232R USB UART; FTDI; USB 0403:6001; 序列号 A10K3XYZ"));
    QCOMPARE(dialog.selectedPort(), std::string("ttyS0"));
    dialog.portList()->setCurrentIndex(0);
    QCOMPARE(dialog.selectedPort(), std::string("ttyUSB0"));
}

void PortDialogTest::aTypedDevicePathIsKeptThroughRefreshesAndStored()
{
    const QString byId = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3XYZ-if00-port0");
    link::PortDialog dialog(m_lister, m_comPort, m_setupFile, model::Language::English);
    dialog.show();
    QLineEdit* field = dialog.portList()->lineEdit();
    QVERIFY(field != nullptr);
    // Selecting everything first makes the keystrokes replace "COM10" instead of adding to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("/dev/serial/by-id/usb-FTDI"));
    // Each keystroke emits editTextChanged, which updates the selection as the user types.
    QCOMPARE(dialog.selectedPort(), std::string("/dev/serial/by-id/usb-FTDI"));

    // A refresh while the user types changes the list beneath, never the text or the cursor.
    m_lister.set({"COM1", "COM10", "COM4"});
    // The cursor is set mid-text so the test can tell whether the refresh restored it.
    field->setCursorPosition(5);
    dialog.refreshPorts();
    // The list really changed, so fillList rebuilt it and the text had to be put back.
    QCOMPARE(dialog.portList()->count(), 4);
    QCOMPARE(field->text(), QStringLiteral("/dev/serial/by-id/usb-FTDI"));
    QCOMPARE(field->cursorPosition(), 5);
    field->setCursorPosition(field->text().size());
    QTest::keyClicks(field, QStringLiteral("_FT232R_USB_UART_A10K3XYZ-if00-port0"));
    // The refresh after typing leaves the full typed path as the selection.
    dialog.refreshPorts();
    QCOMPARE(dialog.selectedPort(), byId.toStdString());
    // NoInsert keeps the typed path out of the items.
    QCOMPARE(comboItems(dialog.portList()),
             (QStringList{"COM1", "COM10", "COM4", "virtual radio"})); // nothing added

    QTest::mouseClick(button(&dialog, QStringLiteral("&OK")), Qt::LeftButton);
    QCOMPARE(m_comPort, byId.toStdString());
    QCOMPARE(storedPort(), byId.toStdString());

    // Opened again, the path is there as typed though no listed port has it.
    link::PortDialog again(m_lister, m_comPort, m_setupFile, model::Language::English);
    // The stored path is not an item, so it opens in the field with no current item.
    QCOMPARE(again.portList()->currentIndex(), -1);
    QCOMPARE(again.portList()->currentText(), byId);
    QCOMPARE(again.selectedPort(), byId.toStdString());
    again.refreshPorts();
    QCOMPARE(again.selectedPort(), byId.toStdString());

    // A listed port's name typed in is that port; picking an item again leaves typing behind.
    again.portList()->lineEdit()->setText(QStringLiteral("COM4"));
    // setText emits editTextChanged, and the listed name maps to its id.
    QCOMPARE(again.selectedPort(), std::string("4"));
    // Picking an item replaces the typed text with the item's own text, so the field is no longer
    // typed.
    again.portList()->setCurrentIndex(1);
    QCOMPARE(again.portList()->currentText(), QStringLiteral("COM10"));
    QCOMPARE(again.selectedPort(), std::string("10"));
}

void PortDialogTest::theTestButtonTestsThePortChosenNow()
{
    link::PortDialog plain(m_lister, m_comPort, m_setupFile, model::Language::English);
    plain.show();
    // No connection test has been set, so the button stays hidden.
    QVERIFY(!plain.testButton()->isVisible()); // nothing to run it with

    link::PortDialog dialog(m_lister, m_comPort, m_setupFile, model::Language::English);
    std::vector<std::string> tested;
    QWidget* parentSeen = nullptr;
    dialog.setConnectionTest([&](const std::string& portId, QWidget* parent) {
        tested.push_back(portId);
        parentSeen = parent;
    });
    dialog.show();
    QVERIFY(dialog.testButton()->isVisible());
    QCOMPARE(dialog.testButton()->text(), QStringLiteral("&Test"));
    // The first click tests "10", the selection the dialog opened with.
    QTest::mouseClick(dialog.testButton(), Qt::LeftButton);
    // setText emits editTextChanged, so the second click tests the typed path.
    dialog.portList()->lineEdit()->setText(QStringLiteral("/dev/pts/9"));
    QTest::mouseClick(dialog.testButton(), Qt::LeftButton);
    QCOMPARE(tested, (std::vector<std::string>{"10", "/dev/pts/9"}));
    // The dialog passes itself as the parent for anything the test shows.
    QCOMPARE(parentSeen, &dialog);
    // Testing chooses nothing: the dialog is still open and the port unchanged.
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_comPort, std::string("10"));

    link::PortDialog chinese(m_lister, m_comPort, m_setupFile, model::Language::Chinese);
    QCOMPARE(chinese.testButton()->text(), QStringLiteral("检测(&T)"));
}

void PortDialogTest::theHintShowsTheExamplePathWhole_data()
{
    QTest::addColumn<model::Language>("language");
    QTest::newRow("English") << model::Language::English;
    QTest::newRow("Chinese") << model::Language::Chinese;
}

// With only short port names the dialog is narrow: the hint's example device path must not be
// broken across lines ("/" then "dev/serial/...").
void PortDialogTest::theHintShowsTheExamplePathWhole()
{
    QFETCH(model::Language, language);
    // Only short names, so the list does not widen the dialog.
    m_lister.ports = {link::entryForDevice("ttyS0"), link::virtualPortEntry()};
    m_comPort = "ttyS0";
    link::PortDialog dialog(m_lister, m_comPort, m_setupFile, language);
    dialog.show();
    // Waiting for exposure lets the layout give the hint its final width before it is measured.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto* hint = dialog.findChild<QLabel*>(QStringLiteral("portHint"));
    QVERIFY(hint);
    const QFontMetrics metrics(hint->font());
    // The hint texts break the line before the example path themselves, so each piece is measured
    // separately.
    const QStringList lines = hint->text().split(QLatin1Char('\n'));
    QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.contains(QStringLiteral("/dev/serial/by-id/..."));
    }));
    for (const QString& line : lines) {
        // Every line fits within the label's content width, so word wrap never needed to break it.
        QVERIFY2(metrics.horizontalAdvance(line) <= hint->contentsRect().width(), qPrintable(line));
    }
}

QTEST_MAIN(PortDialogTest)
#include "port_dialog_test.moc"
