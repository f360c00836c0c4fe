// Trimtab's window offscreen, over the virtual radio on a simulated cable and a manual clock, a
// fake port list that gains and loses ports, and its own mysetup.ini in a temporary folder.
// Refresh ticks are driven through the window's slot; no test waits for a timer.

#include "setuptool/widgets/trimtab_window.h"

#include "model/profile_file.h"
#include "platform/widgets/twips.h"
#include "simulator/simulated_port.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/scripted_prompts.h"
#include "testsupport/listed_ports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace corvane;
using setuptool::TrimtabWindow;

namespace {

// The fixed date drives the start values: a window opened on 2026-03-09 shows serial number
// "2026030900000001" and production date "2026/03/09" before anything is read.
const model::FixedDateSource kToday({2026, 3, 9});

// One window with everything it talks to.
struct Harness
{
    // With the default ports COM1 and COM3 and no mysetup.ini, the window starts on COM1, which
    // comPort() gives as "1".
    explicit Harness(const QString& folder, model::Language startLanguage = model::Language::English,
                     std::initializer_list<const char*> ports = {"COM1", "COM3"})
        : cable(radio, clock), setupFile(folder.toStdString() + "/mysetup.ini")
    {
        lister.set(ports);
        auto& m = radio.memory();
        // The other bits of this byte must survive a write, so the write test can check that only
        // stun and kill change.
        m[0x1B0] = 0b0101'0011; // stun, remote alarm, upend, radio
        m[0x1B6] = 5;           // a band code the list does not have
        // After a read, the area code field shows "86": the two trailing 0xFF bytes do not appear
        // in it.
        const std::pair<int, std::string_view> texts[] = {
            {0x1B8, "86\xFF\xFF"}, {0x1C0, "2025061800000041"}, {0x1D0, "2025-06-18"}, {0x1E0, "06-2-E-7"}};
        for (const auto& [at, text] : texts) {
            std::copy(text.begin(), text.end(), m.begin() + at);
        }
        // The read test expects this password back in the password field.
        radio.setPassword("77");
        language = startLanguage;
    }

    // Each call builds a new window from the harness's current members, so a test can change
    // lister, setupFile or language first.
    TrimtabWindow& open()
    {
        window = std::make_unique<TrimtabWindow>(
            setuptool::TrimtabServices{clock, cable, lister, kToday, setupFile, language, &prompts});
        return *window;
    }

    template <class T> T* find(const char* name) const { return window->findChild<T*>(QLatin1String(name)); }
    QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
    QComboBox* list(const char* name) const { return find<QComboBox>(name); }
    QCheckBox* box(const char* name) const { return find<QCheckBox>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    // The port is kept under key "comPort" in section "[language]", as the file texts in
    // thePortAtStart_data show.
    std::string storedPort() const { return model::readIniString(setupFile, "language", "comPort"); }

    link::ManualClock clock;
    sim::VirtualRadio radio;
    sim::SimulatedPort cable;
    testing::ListedPorts lister;
    std::filesystem::path setupFile;
    model::Language language = model::Language::English;
    testing::ScriptedPrompts prompts;
    std::unique_ptr<TrimtabWindow> window;
};

} // namespace

class TrimtabWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Every test shares this one temporary folder, so a test that needs a clean mysetup.ini must
    // remove it itself.
    void init() { QVERIFY(m_folder.isValid()); }
    void captionsFollowTheSystemLocale_data();
    void captionsFollowTheSystemLocale();
    void startShowsTheStartValues();
    void thePortAtStart_data();
    void thePortAtStart();
    void theRefreshKeepsThePortWhileItExistsAndWritesNothing();
    void readAndWriteNeedAPort();
    void readFillsTheFields();
    void writeTakesStunKillAndPasswordFromTheWindow();
    void theSettleWaitDisablesTheCommandsButNotTheEventLoop();
    void exitClosesThePort();

private:
    QTemporaryDir m_folder;
};

void TrimtabWindowTest::captionsFollowTheSystemLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("radioType");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("squelch");
    // Only Chinese (PRC) gets Chinese captions; the Taiwan row shows that another Chinese locale
    // falls back to English.
    QTest::newRow("0x0804 Chinese (PRC)") << QLocale(QLocale::Chinese, QLocale::China) << "机型" << "读出(&R)"
                                        << "静噪2(不选择为静噪1)";
    QTest::newRow("0x0404 Chinese (Taiwan)") << QLocale(QLocale::Chinese, QLocale::Taiwan) << "Radio Type"
                                           << "&Read" << "Squelch 2(Otherwise Squelch 1)";
    QTest::newRow("0x0409 English (US)") << QLocale(QLocale::English, QLocale::UnitedStates) << "Radio Type"
                                       << "&Read" << "Squelch 2(Otherwise Squelch 1)";
}

void TrimtabWindowTest::captionsFollowTheSystemLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, radioType);
    QFETCH(QString, read);
    QFETCH(QString, squelch);
    // trimtabLanguage turns the locale into the language passed to the window, so each row tests
    // both the mapping and the captions.
    Harness h(m_folder.path(), setuptool::trimtabLanguage(locale));
    TrimtabWindow& window = h.open();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), QStringLiteral("Trimtab"));
    QCOMPARE(h.find<QLabel>("radioTypeLabel")->text(), radioType);
    QCOMPARE(h.button("readButton")->text(), read);
    QCOMPARE(h.box("optSquelch2")->text(), squelch);
    // Chinese in both languages.
    QCOMPARE(h.find<QGroupBox>("machineGroup")->title(), QStringLiteral("机器配置"));
    QCOMPARE(h.button("exitButton")->text(), QStringLiteral("退出"));

    // Every caption stands left of its element, 50 twips before it, and names it.
    const int gap = platform::pixelsFromTwipsX(50, &window);
    for (const char* name : {"radioType", "frequency", "areaCode", "manufactureCode", "serialNumber",
                             "productionDate", "version", "password", "portList"}) {
        // The port list's caption is named "portLabel", not "portListLabel", so that one name is
        // special-cased.
        const auto* label = h.find<QLabel>((std::string(name == std::string("portList") ? "port" : name) + "Label").c_str());
        QWidget* element = window.findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(label && element, name);
        QCOMPARE(label->buddy(), element);
        QVERIFY2(!label->text().isEmpty(), name);
        const QPoint labelRight = label->mapTo(&window, QPoint(label->width(), 0));
        const QPoint elementLeft = element->mapTo(&window, QPoint(0, 0));
        // The distance is measured in window coordinates from the label's right edge to the
        // element's left edge.
        QCOMPARE(elementLeft.x() - labelRight.x(), gap);
        QVERIFY2(label->sizeHint().width() <= label->width(), name); // the caption is not clipped
    }
}

void TrimtabWindowTest::startShowsTheStartValues()
{
    Harness h(m_folder.path());
    h.open();
    QCOMPARE(h.list("radioType")->currentText(), QStringLiteral("ZT740-16"));
    QCOMPARE(h.list("frequency")->currentText(), QStringLiteral("400 - 480 MHz"));
    QCOMPARE(h.field("serialNumber")->text(), QStringLiteral("2026030900000001"));
    QCOMPARE(h.field("productionDate")->text(), QStringLiteral("2026/03/09"));
    QCOMPARE(h.field("manufactureCode")->text(), QStringLiteral("03-1-E-1"));
    QCOMPARE(h.field("version")->text(), QStringLiteral("V3.00"));
    QCOMPARE(h.field("password")->text(), QString());

    // Only the password, stun and kill can be changed; the password takes 4 characters.
    for (const char* name : {"areaCode", "manufactureCode", "serialNumber", "productionDate", "version"}) {
        QVERIFY2(!h.field(name)->isEnabled(), name);
    }
    QVERIFY(!h.list("radioType")->isEnabled());
    QVERIFY(!h.list("frequency")->isEnabled());
    for (const char* name : {"optRadio", "optUpend", "optFactory", "optSquelch2", "optRemoteAlarm"}) {
        QVERIFY2(!h.box(name)->isEnabled(), name);
    }
    QVERIFY(h.box("optStun")->isEnabled());
    QVERIFY(h.box("optKill")->isEnabled());
    QVERIFY(h.field("password")->isEnabled());
    // This length limit is what cuts the typed "12345" to "1234" in the write test.
    QCOMPARE(h.field("password")->maxLength(), 4);
    QCOMPARE(h.list("radioType")->count(), 1);
    // There is one radio type and three bands; after a read the band list still shows one of these
    // three entries.
    QCOMPARE(h.list("frequency")->count(), 3);
}

void TrimtabWindowTest::thePortAtStart_data()
{
    QTest::addColumn<QString>("file");        // mysetup.ini's text; empty: no file
    QTest::addColumn<QStringList>("listed");  // real ports; the virtual radio comes after them
    QTest::addColumn<QString>("comPort");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("stored");      // "comPort" afterwards; empty: none written
    // A configured "3" selects COM3: the file stores COM ports by number alone.
    QTest::newRow("configured port listed") << "[language]\ncomPort=3\n" << QStringList{"COM1", "COM3"} << "3"
                                            << "COM3" << "3";
    // A configured port that is not listed gives way to the first real port, and the new choice is
    // written back to the file.
    QTest::newRow("configured port gone") << "[language]\ncomPort=7\n" << QStringList{"COM1", "COM3"} << "1"
                                          << "COM1" << "1";
    QTest::newRow("the virtual radio") << "[language]\ncomPort=virtual\n" << QStringList{"COM1"} << "virtual"
                                       << "virtual radio" << "virtual";
    // A device name without the COM form, like ttyUSB0, is used and stored under its full name.
    QTest::newRow("no file") << "" << QStringList{"ttyUSB0"} << "ttyUSB0" << "ttyUSB0" << "ttyUSB0";
    QTest::newRow("no key") << "[language]\nIsFirstRun=1\n" << QStringList{"COM1"} << "1" << "COM1" << "1";
    QTest::newRow("not a port") << "[language]\ncomPort=two ports\n" << QStringList{"COM1"} << "1" << "COM1"
                                << "1";
    // With no real adapter the window selects nothing and stores "0"; the virtual radio is not
    // picked even though it is listed.
    QTest::newRow("no file, no adapter") << "" << QStringList{} << "" << "" << "0";
    QTest::newRow("none configured, no adapter") << "[language]\ncomPort=0\n" << QStringList{} << "" << ""
                                                 << "0";
}

void TrimtabWindowTest::thePortAtStart()
{
    QFETCH(QString, file);
    QFETCH(QStringList, listed);
    QFETCH(QString, comPort);
    QFETCH(QString, selected);
    QFETCH(QString, stored);
    Harness h(m_folder.path());
    // Earlier rows and tests leave mysetup.ini in the shared folder, so it is removed before the
    // row's own text is written.
    QFile::remove(QString::fromStdString(h.setupFile.string()));
    if (!file.isEmpty()) {
        QFile out(QString::fromStdString(h.setupFile.string()));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.toUtf8());
    }
    std::vector<std::string> names;
    for (const QString& name : listed) {
        names.push_back(name.toStdString());
    }
    // Replaces the ports set by the Harness constructor, so the list holds exactly the row's ports
    // followed by the virtual radio.
    h.lister.ports.clear();
    for (const std::string& name : names) {
        h.lister.ports.push_back(link::entryForDevice(name));
    }
    h.lister.ports.push_back(link::virtualPortEntry());

    TrimtabWindow& window = h.open();
    QCOMPARE(QString::fromStdString(window.comPort()), comPort);
    QCOMPARE(h.list("portList")->currentText(), selected);
    QCOMPARE(QString::fromStdString(h.storedPort()), stored);
    // The list shows every real port plus the one virtual radio entry.
    QCOMPARE(h.list("portList")->count(), static_cast<int>(listed.size()) + 1);
}

void TrimtabWindowTest::theRefreshKeepsThePortWhileItExistsAndWritesNothing()
{
    Harness h(m_folder.path());
    TrimtabWindow& window = h.open();
    // The interval equals kPortRefreshIntervalMs; the test then calls refreshPorts() directly
    // instead of waiting for the timer.
    QCOMPARE(window.portRefreshTimer()->interval(), 1000);
    QVERIFY(window.portRefreshTimer()->isActive());
    QComboBox* ports = h.list("portList");
    QCOMPARE(window.comPort(), std::string("1"));

    // The user chooses COM3: stored at once.
    ports->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // test emits it to act as the user.
    emit ports->activated(1);
    QCOMPARE(window.comPort(), std::string("3"));
    QCOMPARE(h.storedPort(), std::string("3"));

    // COM3 is pulled out: the first port takes over; the file keeps the user's choice.
    h.lister.set({"COM1"});
    window.refreshPorts();
    QCOMPARE(ports->currentText(), QStringLiteral("COM1"));
    QCOMPARE(window.comPort(), std::string("1"));
    // Falling back to COM1 on refresh does not touch the file; only a user's choice and the
    // start-up choice are stored.
    QCOMPARE(h.storedPort(), std::string("3"));

    // Every adapter gone: nothing selected, no port (the virtual radio is never chosen for the user).
    h.lister.set({});
    window.refreshPorts();
    QCOMPARE(ports->currentIndex(), -1);
    QCOMPARE(window.comPort(), std::string());
    // The one entry left is the virtual radio, which stays listed but unselected.
    QCOMPARE(ports->count(), 1);

    // An adapter plugged in shows up and is taken at the next tick.
    h.lister.set({"ttyUSB0"});
    window.refreshPorts();
    QCOMPARE(ports->currentText(), QStringLiteral("ttyUSB0"));
    QCOMPARE(window.comPort(), std::string("ttyUSB0"));
}

void TrimtabWindowTest::readAndWriteNeedAPort()
{
    // Chinese with no ports at all shows that the "No Com Port!" text stays English.
    Harness h(m_folder.path(), model::Language::Chinese, {});
    TrimtabWindow& window = h.open();
    QCOMPARE(window.comPort(), std::string());

    for (const char* command : {"readButton", "writeButton"}) {
        h.prompts.expect("No Com Port!"); // English in both languages
        QTest::mouseClick(h.button(command), Qt::LeftButton);
        QVERIFY(h.prompts.allAnswered());
        // A refused command sends nothing and leaves the link idle, so the same check can repeat
        // for the second button.
        QVERIFY(h.cable.writes().empty());
        QVERIFY(!window.link().isBusy());
    }

    // An adapter plugged in meanwhile: the refused command takes it for the next try, unselected.
    h.lister.set({"COM4"});
    h.prompts.expect("No Com Port!");
    QTest::mouseClick(h.button("readButton"), Qt::LeftButton);
    // The refused Read still looks again for ports and takes COM4 as "4", though the list stays
    // unselected.
    QCOMPARE(window.comPort(), std::string("4"));
    QCOMPARE(h.list("portList")->currentIndex(), -1);
    QTest::mouseClick(h.button("readButton"), Qt::LeftButton);
    // The second click starts a real read: one packet goes out on port "4"; closing the window
    // afterwards stops the exchange.
    QVERIFY(window.link().isBusy());
    QCOMPARE(h.cable.writes().size(), std::size_t{1});
    QCOMPARE(h.cable.settings().portId, std::string("4"));
    window.close();
}

void TrimtabWindowTest::readFillsTheFields()
{
    Harness h(m_folder.path());
    h.open();
    h.prompts.expect("Read Complete!");
    QTest::mouseClick(h.button("readButton"), Qt::LeftButton);
    // The manual clock only moves when told; runUntilIdle runs every pending timer, the settle
    // time included, so the read completes here.
    h.clock.runUntilIdle();
    QVERIFY(h.prompts.allAnswered());

    QCOMPARE(h.list("radioType")->currentText(), QStringLiteral("ZT740-16"));
    // Band code 5 from the radio's memory ends up shown as this entry.
    QCOMPARE(h.list("frequency")->currentText(), QStringLiteral("136 - 174 MHz")); // band code 5
    QCOMPARE(h.field("areaCode")->text(), QStringLiteral("86"));
    QCOMPARE(h.field("serialNumber")->text(), QStringLiteral("2025061800000041"));
    QCOMPARE(h.field("productionDate")->text(), QStringLiteral("2025-06-18"));
    QCOMPARE(h.field("manufactureCode")->text(), QStringLiteral("06-2-E-7"));
    QCOMPARE(h.field("password")->text(), QStringLiteral("77"));
    QCOMPARE(h.field("version")->text(), QStringLiteral("V3.00"));
    const std::pair<const char*, bool> boxes[] = {{"optRadio", true},        {"optUpend", true},
                                                  {"optFactory", false},     {"optSquelch2", false},
                                                  {"optRemoteAlarm", true},  {"optStun", true},
                                                  {"optKill", false}};
    for (const auto& [name, expected] : boxes) {
        QVERIFY2(h.box(name)->isChecked() == expected, name);
    }
}

void TrimtabWindowTest::writeTakesStunKillAndPasswordFromTheWindow()
{
    Harness h(m_folder.path());
    TrimtabWindow& window = h.open();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    h.prompts.expect("Read Complete!");
    QTest::mouseClick(h.button("readButton"), Qt::LeftButton);
    h.clock.runUntilIdle();

    // The password field selects its text when it gets the focus, so typing replaces it.
    QLineEdit* password = h.field("password");
    QTest::mouseClick(password, Qt::LeftButton);
    // QTRY_COMPARE keeps running the event loop until the selection appears, so a selection made
    // after the focus event still counts.
    QTRY_COMPARE(password->selectedText(), QStringLiteral("77"));
    QTest::keyClicks(password, "12345");
    QCOMPARE(password->text(), QStringLiteral("1234"));
    // Two backspaces turn "1234" into "12", the password written below.
    QTest::keyClick(password, Qt::Key_Backspace);
    QTest::keyClick(password, Qt::Key_Backspace);
    for (const char* name : {"optKill", "optStun"}) { // on the box itself, left in its cell
        // Clicking 6 pixels in from the left at half height hits the check indicator; each click
        // toggles the box, setting kill and clearing stun.
        QTest::mouseClick(h.box(name), Qt::LeftButton, {}, QPoint(6, h.box(name)->height() / 2));
    }
    QVERIFY(h.box("optKill")->isChecked());
    QVERIFY(!h.box("optStun")->isChecked());

    h.prompts.expect("Write Complete!");
    QTest::mouseClick(h.button("writeButton"), Qt::LeftButton);
    h.clock.runUntilIdle();
    QVERIFY(h.prompts.allAnswered());
    const auto& m = h.radio.memory();
    // Of 0b0101'0011 and 0b1001'0011, only the top two bits differ: bit 7 is set for kill and bit
    // 6 cleared for stun.
    QCOMPARE(int(m[0x1B0]), 0b1001'0011); // kill set, stun cleared, the radio's own bits kept
    QCOMPARE(int(m[0x1EC]), int('1'));
    QCOMPARE(int(m[0x1ED]), int('2'));
    // The two-character password leaves the rest of its four bytes as zero.
    QCOMPARE(int(m[0x1EE]), 0);
    QCOMPARE(int(m[0x1EF]), 0);
    QCOMPARE(std::string(m.begin() + 0x1C0, m.begin() + 0x1D0), std::string("2025061800000041"));
    // The radio keeps serial ...41, while the window moves on to ...42 after the write.
    QCOMPARE(h.field("serialNumber")->text(), QStringLiteral("2025061800000042"));
    QCOMPARE(h.list("frequency")->currentText(), QStringLiteral("136 - 174 MHz"));
}

void TrimtabWindowTest::theSettleWaitDisablesTheCommandsButNotTheEventLoop()
{
    Harness h(m_folder.path());
    TrimtabWindow& window = h.open();
    QTest::mouseClick(h.button("readButton"), Qt::LeftButton);
    // Steps the manual clock one due timer at a time until the link reaches its settle wait, or
    // stops when no timer remains.
    while (!window.link().isSettling() && h.clock.hasRunningTimers()) {
        h.clock.advanceTo(h.clock.nextDueTime());
    }
    QVERIFY(window.link().isSettling());
    QVERIFY(!h.button("readButton")->isEnabled());
    QVERIFY(!h.button("writeButton")->isEnabled());
    // While the radio settles, Read and Write are disabled and the window shows a busy cursor.
    QCOMPARE(window.cursor().shape(), Qt::BusyCursor);

    // The window goes on handling events while the radio settles.
    bool ticked = false;
    // A zero-delay timer runs only if the real event loop keeps turning, so it proves that the
    // settle wait does not block the loop.
    QTimer::singleShot(0, &window, [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    h.lister.set({"COM1", "COM7"});
    window.refreshPorts();
    // Three entries: COM1, COM7 and the virtual radio, refreshed while the radio settles.
    QCOMPARE(h.list("portList")->count(), 3);

    h.prompts.expect("Read Complete!");
    // Ending the settle time finishes the read: the completion prompt appears and the buttons and
    // cursor are restored.
    h.clock.advance(setuptool::kSettleTime);
    QVERIFY(h.prompts.allAnswered());
    QVERIFY(h.button("readButton")->isEnabled());
    QVERIFY(h.button("writeButton")->isEnabled());
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
}

void TrimtabWindowTest::exitClosesThePort()
{
    Harness h(m_folder.path());
    TrimtabWindow& window = h.open();
    window.show();
    // Clicking Write opens the cable and sends the first packet, so Exit has a port to close while
    // an exchange is still running.
    QTest::mouseClick(h.button("writeButton"), Qt::LeftButton);
    QVERIFY(h.cable.isOpen());
    QTest::mouseClick(h.button("exitButton"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(!h.cable.isOpen());
    QVERIFY(!window.portRefreshTimer()->isActive());
    QVERIFY(!window.link().isBusy());
    // Even after every pending timer runs, the cable still holds only the first packet, so no step
    // of the stopped write fires late.
    h.clock.runUntilIdle(); // nothing more is sent or shown
    QCOMPARE(h.cable.writes().size(), std::size_t{1});
}

int main(int argc, char* argv[])
{
    // Made before the application, so nothing the tests write lands in the real user folders.
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    // Without this, closing the window in exitClosesThePort would make the application quit in the
    // middle of the test run.
    QApplication::setQuitOnLastWindowClosed(false);
    TrimtabWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "trimtab_window_test.moc"
