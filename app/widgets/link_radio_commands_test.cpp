// Corvane as it starts, with the radio commands over the programming link, against the
// in-process virtual radio ("virtual") on the event loop: whole reads and writes through the
// menu with their real message boxes and the modal progress window, the radio-information
// window, the port dialog and the status bar, one operation at a time, and the identity bits that
// "Setting.ini" keeps at exit. The virtual radio keeps its memory in the test's own folder.

#include "app/widgets/write_options_dialog.h"
#include "features/widgets/embedded_information_view.h"
#include "link/widgets/connection_doctor_window.h"
#include "link/widgets/password_dialog.h"
#include "link/widgets/port_dialog.h"
#include "model/document_files.h"
#include "model/new_document.h"
#include "model/profile_file.h"
#include "platform/resource_paths.h"
#include "platform/widgets/help_viewer.h"
#include "platform/window_geometry_store.h"
#include "platform/write_options_store.h"
#include "testsupport/app/corvane_under_test.h"
#include "testsupport/qt/file_contents.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/modal_script.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace corvane;
using features::emg::InfoField;
using testing::ModalAnswerer;
using testing::ModalScript;

namespace {

// Corvane with the write options registered, its port as configured in "mysetup.ini" (none:
// the resource folder's default).
struct Corvane : testing::CorvaneUnderTest
{
    explicit Corvane(std::optional<std::string> comPort = "virtual")
        : CorvaneUnderTest({.editors = app::registerWriteOptions, .comPort = std::move(comPort)})
    {
    }
};

QString fileTitle(const QString& name)
{
    return QStringLiteral("Corvane[ZT740-16:400 - 480 MHz][File Name:%1]").arg(name);
}

} // namespace

class LinkRadioCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        platform::writeMainWindowGeometry({});
        platform::writeWriteSafeguards({});
    }

    void aReadThroughTheMenuGivesANewUntitledDocument();
    void aWriteThroughTheMenuPutsTheDocumentIntoTheRadio();
    void writeOptionsSwitchTheBackupAndTheCheck();
    void localMessageShowsTheRadioInformationWhileOtherCommandsWait();
    void aNewDocumentEndsARunningInformationRead();
    void setComChangesThePortPanel();
    void setComTestsTheChosenPortWithoutChangingIt();
    void passwordEnteredThroughTheMenuOpensAProtectedRadio();
};

void LinkRadioCommandsTest::aReadThroughTheMenuGivesANewUntitledDocument()
{
    Corvane corvane;
    app::MainWindow& window = corvane.window();
    // The document has a name of its own before the read.
    corvane.files->toSave.push_back(corvane.userFile(QStringLiteral("before.dat")));
    corvane.trigger("mnuFileSaveAs");
    QCOMPARE(window.windowTitle(), fileTitle(QStringLiteral("before.dat")));

    corvane.radio().identity().stunned = true; // a read does not mind; "Setting.ini" keeps it
    ModalScript script;
    script.message(QStringLiteral("Read data from radio.")).watch(testing::kProgressWindow);
    script.message(QStringLiteral("Read Data Completed."));
    corvane.trigger("mnuReadFromRadio"); // returns once the read is over: the progress window is modal
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), testing::kOperationTimeoutMs);
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(script.seen(), (QStringList{QStringLiteral("Read data from radio.\nDo you wish continue?"),
                                         QString::fromLatin1(testing::kProgressWindow),
                                         QStringLiteral("Read Data Completed.")}));
    QCOMPARE(corvane.commands->operations().lastResult(), link::OperationResult::Succeeded);

    // The radio's one channel, in a new untitled document shown in the channel grid.
    const model::ConfigDocument& document = corvane.state().model.document;
    QCOMPARE(document.channelCount, model::Integer(1));
    QCOMPARE(document.channels[0].rxFreq.value(), std::string("43500000"));
    QVERIFY(corvane.state().model.isUntitled);
    QCOMPARE(window.windowTitle(), fileTitle(QStringLiteral("new.dat")));
    QVERIFY(window.childWindow(app::ChildKind::ChannelGrid));
    QVERIFY(!corvane.commands->port().isOpen());

    // Save asks for a name rather than overwriting "before.dat".
    corvane.files->toSave.push_back(corvane.userFile(QStringLiteral("read.dat")));
    corvane.trigger("mnuFileSave");
    QCOMPARE(QFileInfo(corvane.files->presets.last()).fileName(), QStringLiteral("new.dat"));
    QCOMPARE(window.windowTitle(), fileTitle(QStringLiteral("read.dat")));
    QCOMPARE(testing::fileContents(corvane.userFile(QStringLiteral("read.dat"))).size(), 2019);

    // Exit: the status bits of the radio's identity reply go into "Setting.ini".
    window.close();
    QVERIFY(!window.isVisible());
    const QByteArray record = testing::fileContents(corvane.userFile(QStringLiteral("Setting.ini")));
    QCOMPARE(record.size(), 16);
    QCOMPARE(record.mid(12), QByteArray("\x01\x00\x00\x00", 4)); // stunned, not killed
}

void LinkRadioCommandsTest::aWriteThroughTheMenuPutsTheDocumentIntoTheRadio()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.state().model.document, 5, "43700000", "43712500");
    ModalScript script;
    script.message(QStringLiteral("Write data to radio.")).watch(testing::kProgressWindow);
    script.message(QStringLiteral("Write Data Completed.\nBackup of the radio before this write: "));
    // The phases the progress window names while it is open.
    QStringList phases;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (const link::ProgressWindow* window = corvane.commands->operationPrompts().progressWindow()) {
            const QString phase = window->phaseLabel()->text();
            if (!phase.isEmpty() && !phases.contains(phase)) {
                phases << phase;
            }
        }
    });
    watcher.start(5);
    corvane.trigger("mnuWriteToRadio"); // the write starts 100 ms later
    QVERIFY(corvane.commands->isBusy());
    corvane.trigger("mnuReadFromRadio"); // refused: one operation at a time
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), testing::kOperationTimeoutMs);
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(script.seen().size(), 3);
    QCOMPARE(corvane.commands->operations().lastResult(), link::OperationResult::Succeeded);
    // The backup, the write and the check, in one window; the message names the backup, which
    // lies in this user's backup folder.
    QCOMPARE(phases, (QStringList{QStringLiteral("Backing up (1/3)"), QStringLiteral("Writing (2/3)"),
                                  QStringLiteral("Checking (3/3)")}));
    const auto backup = corvane.commands->operations().lastBackupFile();
    QVERIFY(backup);
    QCOMPARE(platform::toQString(backup->parent_path()), platform::toQString(platform::backupFolder()));
    QVERIFY(script.seen().last().endsWith(platform::toQString(*backup)));
    QCOMPARE(testing::fileContents(platform::toQString(*backup)).size(), 2019);

    // Channel 5 in its slot, big-endian hertz: 437.00000 MHz receive, 437.12500 MHz transmit.
    const sim::RadioMemory& memory = corvane.radio().memory();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(memory.data() + 0x50), 8),
             QByteArray("\x1A\x0C\x17\x40\x1A\x0D\xFF\x88", 8));
    // ... and in the virtual radio's memory file of this run, nowhere else.
    const QByteArray stored = testing::fileContents(platform::toQString(corvane.memoryFile));
    QCOMPARE(stored.size(), 1024);
    QCOMPARE(stored.mid(0x50, 8), QByteArray("\x1A\x0C\x17\x40\x1A\x0D\xFF\x88", 8));
    // A write leaves the document's name alone.
    QCOMPARE(corvane.window().windowTitle(), fileTitle(QStringLiteral("new.dat")));
}

void LinkRadioCommandsTest::writeOptionsSwitchTheBackupAndTheCheck()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.state().model.document, 5, "43700000", "43712500");
    QVERIFY(corvane.window().menuAction("mnuWriteOptions")->isEnabled());
    // Cancel keeps the stored choice; OK stores the boxes as they stand.
    bool shownOn = false;
    QString folderShown;
    ModalScript script;
    script.window("corvane::app::WriteOptionsDialog", [&](QWidget* modal) {
        auto* dialog = static_cast<app::WriteOptionsDialog*>(modal);
        shownOn = dialog->backupBox()->isChecked() && dialog->verifyBox()->isChecked();
        folderShown = dialog->folderLabel()->text();
        dialog->backupBox()->setChecked(false);
        dialog->cancelButton()->click();
    });
    script.window("corvane::app::WriteOptionsDialog", [](QWidget* modal) {
        auto* dialog = static_cast<app::WriteOptionsDialog*>(modal);
        dialog->backupBox()->setChecked(false);
        dialog->verifyBox()->setChecked(false);
        dialog->okButton()->click();
    });
    corvane.trigger("mnuWriteOptions");
    QVERIFY(shownOn);
    QCOMPARE(folderShown, platform::toQString(platform::backupFolder()));
    QCOMPARE(platform::readWriteSafeguards(), (platform::WriteSafeguards{true, true}));
    corvane.trigger("mnuWriteOptions");
    QVERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(platform::readWriteSafeguards(), (platform::WriteSafeguards{false, false}));

    // Both off: the plain write, its plain message, no backup.
    const QString folder = platform::toQString(platform::backupFolder());
    const QStringList backupsBefore = QDir(folder).entryList(QDir::Files);
    script.message(QStringLiteral("Write data to radio.")).watch(testing::kProgressWindow);
    script.message(QStringLiteral("Write Data Completed."));
    corvane.trigger("mnuWriteToRadio");
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), testing::kOperationTimeoutMs);
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(script.seen().last(), QStringLiteral("Write Data Completed."));
    QCOMPARE(corvane.commands->operations().lastResult(), link::OperationResult::Succeeded);
    QVERIFY(!corvane.commands->operations().lastBackupFile());
    QCOMPARE(QDir(folder).entryList(QDir::Files), backupsBefore);
}

void LinkRadioCommandsTest::localMessageShowsTheRadioInformationWhileOtherCommandsWait()
{
    Corvane corvane;
    sim::RadioMemory& memory = corvane.radio().memory();
    const char serial[16] = {'8', '7', '6', '5', '4', '3', '2', '1', 0, ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::copy(serial, serial + 16, memory.begin() + 0x1C0);
    memory[0x1B6] = 0; // the information block's band

    QMap<InfoField, QString> shown;
    QString title;
    bool helpAt3800 = false;
    ModalScript script;
    script.window("corvane::features::FrmEMG", [&](QWidget* modal) {
        auto* view = static_cast<features::FrmEMG*>(modal);
        title = view->windowTitle();
        for (const auto& row : features::emg::kFieldTable) {
            shown[row.field] = view->fieldText(row.field);
        }
        QTest::mouseClick(view->helpButton(), Qt::LeftButton);
        if (platform::HelpWindow* help = testing::shownHelpWindow()) {
            helpAt3800 = help->topic() == 3800;
            help->close();
        }
        view->closeButton()->click();
    });
    corvane.trigger("mnuEMG");
    // No modal window holds the main window during the information read: the commands that
    // would replace the document or start a transfer are disabled until it ends.
    QVERIFY(corvane.commands->isBusy());
    const char* waiting[] = {"mnuFileNew",      "mnuFileOpen",     "mnuFileSave", "mnuFileSaveAs",
                             "mnuReadFromRadio", "mnuWriteToRadio", "mnuEMG",      "mnuComm",
                             "MnuProPassWord",   "mnuLanguage"};
    for (const char* item : waiting) {
        QVERIFY2(!corvane.window().menuAction(item)->isEnabled(), item);
    }
    QVERIFY(!corvane.window().toolbarAction("打开")->isEnabled());
    QVERIFY(corvane.window().menuAction("mnuHelpAbout")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), testing::kOperationTimeoutMs);
    for (const char* item : waiting) {
        QVERIFY2(corvane.window().menuAction(item)->isEnabled(), item);
    }
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(script.seen(), QStringList{QStringLiteral("corvane::features::FrmEMG")});
    QCOMPARE(corvane.commands->operations().lastResult(), link::OperationResult::Succeeded);

    QCOMPARE(title, QStringLiteral("Embedded Message"));
    QCOMPARE(shown[InfoField::SerialNumber], QStringLiteral("87654321"));
    QCOMPARE(shown[InfoField::Band], QStringLiteral("136 - 174 MHz"));
    QCOMPARE(shown[InfoField::RadioType], QStringLiteral("ZT740-16"));
    QCOMPARE(shown[InfoField::BatchCode], QStringLiteral("01-1-E-1"));
    QCOMPARE(shown[InfoField::ProductionDate], QStringLiteral("2024-01-01"));
    QVERIFY(helpAt3800);
    // The information read changes nothing of the document.
    QCOMPARE(corvane.state().model.document.channelCount, model::Integer(0));
    QVERIFY(!model::documentChanged(corvane.state().model));
}

void LinkRadioCommandsTest::aNewDocumentEndsARunningInformationRead()
{
    Corvane corvane;
    ModalScript script;
    corvane.trigger("mnuEMG");
    QVERIFY(corvane.commands->isBusy());
    QVERIFY(corvane.commands->port().isOpen());
    // New waits while the read runs; a new document made all the same (a hand-over, a start)
    // sets the link back to idle at once.
    QVERIFY(!corvane.window().toolbarAction("新建")->isEnabled());
    corvane.window().LoadNewDoc();
    QVERIFY(!corvane.commands->isBusy());
    QVERIFY(corvane.window().toolbarAction("新建")->isEnabled());
    QVERIFY(!corvane.commands->port().isOpen());
    // Nothing of the abandoned read turns up later; the next one runs from the start.
    script.window("corvane::features::FrmEMG", ModalAnswerer::accept());
    corvane.trigger("mnuEMG");
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), testing::kOperationTimeoutMs);
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(script.seen().size(), 1);
}

void LinkRadioCommandsTest::setComChangesThePortPanel()
{
    Corvane corvane(std::nullopt);
    const QString before = corvane.window().portPanel()->text();
    QVERIFY(before != QStringLiteral("COM virtual radio"));
    ModalScript script;
    script.window("corvane::link::PortDialog", [](QWidget* modal) {
        auto* dialog = static_cast<link::PortDialog*>(modal);
        QComboBox* list = dialog->portList();
        list->setCurrentIndex(list->findData(QStringLiteral("virtual")));
        ModalAnswerer::clickButton(QStringLiteral("OK"))(dialog);
    });
    corvane.trigger("mnuComm");
    QVERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(corvane.state().comPort, std::string("virtual"));
    QCOMPARE(corvane.window().portPanel()->text(), QStringLiteral("COM virtual radio"));
    QCOMPARE(model::readIniString(corvane.paths.setupFile(), "language", "comPort"), std::string("virtual"));
}

void LinkRadioCommandsTest::setComTestsTheChosenPortWithoutChangingIt()
{
    Corvane corvane("ttyS0");
    QString portLine;
    QString answer;
    ModalScript script;
    script.window("corvane::link::PortDialog", [](QWidget* modal) {
        auto* dialog = static_cast<link::PortDialog*>(modal);
        dialog->portList()->lineEdit()->setText(QStringLiteral("virtual"));
        // Clicked from the event loop: the test's window runs modally over the dialog.
        QTimer::singleShot(0, dialog->testButton(), &QAbstractButton::click);
    });
    script.window("corvane::link::ConnectionDoctorWindow", [&](QWidget* modal) {
        auto* window = static_cast<link::ConnectionDoctorWindow*>(modal);
        QTRY_VERIFY_WITH_TIMEOUT(window->doctor().result().finished, testing::kOperationTimeoutMs);
        portLine = window->findChild<QLabel*>(QStringLiteral("portLine"))->text();
        answer = window->findChild<QLabel*>(QStringLiteral("findingAnswer"))->text();
        QWidget* portDialog = window->parentWidget();
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
        QTimer::singleShot(0, portDialog, [portDialog] {
            ModalAnswerer::clickButton(QStringLiteral("Cancel"))(portDialog);
        });
    });
    corvane.trigger("mnuComm");
    QVERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(portLine, QStringLiteral("Port: virtual radio"));
    QCOMPARE(answer, QStringLiteral("ZT740-16 (Z740E), 400 - 480 MHz, firmware Z300; not killed, not stunned."));
    // The test chose nothing and left nothing open.
    QCOMPARE(corvane.state().comPort, std::string("ttyS0"));
    QVERIFY(!corvane.commands->port().isOpen());
    QVERIFY(!corvane.commands->isBusy());
}

void LinkRadioCommandsTest::passwordEnteredThroughTheMenuOpensAProtectedRadio()
{
    Corvane corvane;
    corvane.radio().setPassword("7a");
    ModalScript script;
    script.window("corvane::link::PasswordDialog", [](QWidget* modal) {
        static_cast<link::PasswordDialog*>(modal)->field()->setText(QStringLiteral("7a"));
        ModalAnswerer::clickButton(QStringLiteral("OK"))(modal);
    });
    corvane.trigger("MnuProPassWord");
    QCOMPARE(corvane.state().link.enteredPassword, std::string("7a"));
    // The read then goes through without the dialog.
    script.message(QStringLiteral("Read data from radio.")).watch(testing::kProgressWindow);
    script.message(QStringLiteral("Read Data Completed."));
    corvane.trigger("mnuReadFromRadio");
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), testing::kOperationTimeoutMs);
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(corvane.commands->operations().lastResult(), link::OperationResult::Succeeded);
}

int main(int argc, char* argv[])
{
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    LinkRadioCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "link_radio_commands_test.moc"
