// The DTMF window, the embedded-message window and the model-information dialog inside Corvane as
// it starts, with the in-process virtual radio: opened from the menu and the tree, the model
// information's new document for another band (title, status bar, limits, the channel grid
// reopened), and DTMF codes, autodial memories and both message lines through Save / Open and
// through Write / Read, typed into the windows and read back from them.

#include "app/widgets/dtmf_message_model_editors.h"

#include "features/widgets/dtmf_window.h"
#include "features/widgets/embedded_message_window.h"
#include "features/widgets/model_information_dialog.h"
#include "model/document_files.h"
#include "model/new_document.h"
#include "platform/widgets/help_viewer.h"
#include "platform/window_geometry_store.h"
#include "testsupport/app/corvane_under_test.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/modal_script.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace corvane;
using features::dtmf::Control;
using testing::ModalAnswerer;
using testing::ModalScript;

namespace {

// Corvane with the editors of these windows registered as the program registers them.
struct Corvane : testing::CorvaneUnderTest
{
    // Passes the program's own registration function, so the windows under test are built exactly
    // as main builds them.
    Corvane() : CorvaneUnderTest({.editors = app::registerDtmfMessageAndModelEditors}) {}

    // Each call goes through document() again, so after New, Open or a band change it reaches the
    // settings of the document now open.
    model::RadioSettings& settings() { return document().settings; }
    // Null while no DTMF window is open; the tests rely on this after New and after a band change.
    features::FrmDTMF* dtmf() { return child<features::FrmDTMF>(app::ChildKind::Dtmf); }
    features::FrmEmbMsg* messages() { return child<features::FrmEmbMsg>(app::ChildKind::EmbeddedMessage); }
};

// Focus comes first so the box takes the keys as a user's would; clear() makes the typed text
// replace what the box held instead of appending to it.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    box->clear();
    QTest::keyClicks(box, text);
}

// Memories are numbered from 1 and column 1 holds their digits: memory 5 is table row 4. Page 2 is
// selected first so the grid is on screen and the click lands on the cell.
void clickMemory(features::FrmDTMF* dtmf, int row)
{
    QTableWidget* grid = dtmf->autodialGrid();
    dtmf->pages()->setCurrentIndex(2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row - 1, 1)).center());
}

// What the user types into both windows; the last edit (message line 2) is still in its box
// when the command that follows runs.
void typeTheSettings(Corvane& corvane)
{
    corvane.trigger("mnuDTMF");
    features::FrmDTMF* dtmf = corvane.dtmf();
    QVERIFY(dtmf);
    // Page 0 holds the BOT and EOT codes and page 1 holds Self ID, Stun and Kill.
    dtmf->pages()->setCurrentIndex(0);
    typeInto(dtmf->textBox(Control::BotCode), QStringLiteral("1*2#"));
    // Typed in lower case; the window shows "#0AD" (see kTypedCodes).
    typeInto(dtmf->textBox(Control::EotCode), QStringLiteral("#0ad"));
    dtmf->pages()->setCurrentIndex(1);
    typeInto(dtmf->textBox(Control::SelfId), QStringLiteral("24680"));
    typeInto(dtmf->textBox(Control::StunCode), QStringLiteral("*1"));
    typeInto(dtmf->textBox(Control::KillCode), QStringLiteral("0123456789ABCD*#"));
    clickMemory(dtmf, 5);
    // Memory 5 is filled before memory 2, so first use puts 5 ahead of 2 in the settings' list.
    QTest::keyClicks(dtmf->autodialEditor(), QStringLiteral("123"));
    clickMemory(dtmf, 2);
    QTest::keyClicks(dtmf->autodialEditor(), QStringLiteral("*9#"));

    corvane.trigger("mnuEmbeddedMsg");
    features::FrmEmbMsg* messages = corvane.messages();
    QVERIFY(messages);
    typeInto(messages->lineBox(1), QStringLiteral("CORVANE DEALER 0123456789 ABCDEF"));
    // The box keeps the focus, so Save As or Write has to take the text from the box itself.
    typeInto(messages->lineBox(2), QStringLiteral("Call 555"));
}

// What the windows show after they are reopened, compared field by field against what was typed.
struct Shown
{
    QStringList codes;       // BOT, EOT, Self ID, Stun, Kill
    QStringList memories;    // the 16 rows
    QStringList lines;       // the two message lines
};

// Triggering the menus opens the windows, or brings up the ones already open. If either window is
// missing, an empty Shown is returned, so the comparisons fail instead of the test dereferencing
// null.
Shown reopenAndRead(Corvane& corvane)
{
    corvane.trigger("mnuDTMF");
    corvane.trigger("mnuEmbeddedMsg");
    Shown shown;
    features::FrmDTMF* dtmf = corvane.dtmf();
    features::FrmEmbMsg* messages = corvane.messages();
    if (!dtmf || !messages) {
        return shown;
    }
    // The same order as kTypedCodes.
    for (Control control : {Control::BotCode, Control::EotCode, Control::SelfId, Control::StunCode, Control::KillCode}) {
        shown.codes << dtmf->textBox(control)->text();
    }
    for (int row = 0; row < 16; ++row) {
        // Column 1, as in clickMemory.
        shown.memories << dtmf->autodialGrid()->item(row, 1)->text();
    }
    shown.lines << messages->lineBox(1)->text() << messages->lineBox(2)->text();
    return shown;
}

// Sixteen rows, all empty except "*9#" in row 2 and "123" in row 5.
QStringList typedMemories()
{
    QStringList rows;
    for (int row = 1; row <= 16; ++row) {
        rows << (row == 2 ? QStringLiteral("*9#") : row == 5 ? QStringLiteral("123") : QString());
    }
    return rows;
}

// "#0AD" rather than the typed "#0ad": the window shows the letters in upper case.
const QStringList kTypedCodes{"1*2#", "#0AD", "24680", "*1", "0123456789ABCD*#"};
const QStringList kTypedLines{"CORVANE DEALER 0123456789 ABCDEF", "Call 555"};

// Only the first dtmfMemoryCount entries are used. Their order shows how the list was kept: {5, 2}
// is the order of first use, {2, 5} is the order of slots.
std::vector<int> memoryNumbers(const model::RadioSettings& settings)
{
    std::vector<int> numbers;
    for (int i = 0; i < settings.dtmfMemoryCount; ++i) {
        numbers.push_back(settings.dtmfMemory[static_cast<std::size_t>(i)].number);
    }
    return numbers;
}

// Answers the model-information dialog: picks `band` and presses OK once the dialog's own loop
// runs (the question that may follow is a modal box of its own).
ModalScript::Action chooseBand(const QString& band, const char* button = "CommandOK")
{
    // findText gives -1 for a band the list lacks, which would leave no band selected.
    return [band, button](QWidget* modal) {
        auto* dialog = static_cast<features::FrmModelInfo*>(modal);
        dialog->bandList()->setCurrentIndex(dialog->bandList()->findText(band));
        // The click is queued, so it runs after this action returns, inside the dialog's exec
        // loop; "CommandCancel" presses the dialog's Cancel instead.
        QTimer::singleShot(0, dialog->findChild<QPushButton*>(QString::fromLatin1(button)), &QPushButton::click);
    };
}

// The title of an untitled document in `band`; the program starts in 400 - 480 MHz.
QString bandTitle(const QString& band)
{
    return QStringLiteral("Corvane[ZT740-16:%1][File Name:new.dat]").arg(band);
}

} // namespace

class DtmfMessageModelEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    // Writes empty geometry, so each test starts from the same window layout and not from the one
    // the last test saved.
    void init() { platform::writeMainWindowGeometry({}); }

    void editorsOpenOnceFromTheMenuAndTheTree();
    void theBandInUseChangesNothing();
    void anotherBandGivesANewDocumentForIt();
    void cancelInTheQuestionKeepsTheBandAndTheDocument();
    void settingsSurviveSaveAndOpen();
    void settingsSurviveWriteAndRead();
};

// Each window is opened twice, from the tree and then from the menu; three visible frames show
// that the second opening added none.
void DtmfMessageModelEditorsTest::editorsOpenOnceFromTheMenuAndTheTree()
{
    Corvane corvane;
    app::MainWindow& window = corvane.window();
    for (const char* item : {"mnuDTMF", "mnuEmbeddedMsg", "mnuModelInfo"}) {
        QVERIFY2(window.menuAction(item)->isEnabled(), item);
    }
    QTreeWidgetItem* root = window.tree()->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) {
        const QString text = root->child(i)->text(0);
        if (text == QStringLiteral("DTMF") || text == QStringLiteral("Embedded Message")) {
            QVERIFY(root->child(i)->flags() & Qt::ItemIsEnabled);
            // The signal is emitted directly, as a click on the item would emit it.
            window.tree()->itemClicked(root->child(i), 0);
        }
    }
    QVERIFY(corvane.dtmf());
    QVERIFY(corvane.messages());
    corvane.trigger("mnuDTMF");
    corvane.trigger("mnuEmbeddedMsg");
    int frames = 0;
    for (QMdiSubWindow* frame : window.mdiArea()->subWindowList()) {
        // Hidden frames are not counted.
        frames += !frame->isHidden();
    }
    QCOMPARE(frames, 3); // the channel grid and one of each
    QCOMPARE(window.childWindow(app::ChildKind::Dtmf)->windowTitle(), QStringLiteral("DTMF"));

    // Help opens the program's help at the window's topic.
    corvane.dtmf()->helpButton()->click();
    platform::HelpWindow* help = testing::shownHelpWindow();
    QVERIFY(help);
    // The topic of the DTMF window's help.
    QCOMPARE(help->topic(), 3600);
    help->close();

    // Close closes the window's frame.
    corvane.messages()->closeButton()->click();
    QVERIFY(!corvane.messages());
}

// Choosing the band already in use asks nothing and keeps the document: the message "KEEP" and the
// DTMF window both stay.
void DtmfMessageModelEditorsTest::theBandInUseChangesNothing()
{
    Corvane corvane;
    corvane.settings().embeddedMessage1 = "KEEP";
    corvane.trigger("mnuDTMF");
    ModalScript script;
    script.window("corvane::features::FrmModelInfo", chooseBand(QStringLiteral("400 - 480 MHz")));
    corvane.trigger("mnuModelInfo");
    QVERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(script.seen().size(), 1); // no question
    QCOMPARE(corvane.settings().embeddedMessage1.value(), std::string("KEEP"));
    QVERIFY(corvane.dtmf());
    QCOMPARE(corvane.window().windowTitle(), bandTitle(QStringLiteral("400 - 480 MHz")));
}

void DtmfMessageModelEditorsTest::anotherBandGivesANewDocumentForIt()
{
    Corvane corvane;
    // Gives the document frequency data, so the band change has to ask before clearing it.
    model::appendChannelEntry(corvane.state().model.document, 3, "43500000", "43500000");
    corvane.settings().embeddedMessage1 = "OLD";
    corvane.trigger("mnuDTMF");
    QString questionTitle;
    QMessageBox::Icon questionIcon = QMessageBox::NoIcon;
    ModalScript script;
    script.window("corvane::features::FrmModelInfo", chooseBand(QStringLiteral("136 - 174 MHz")));
    // The warning is checked and answered OK from inside the box's own loop; its title and icon
    // are recorded for the checks below.
    script.window("QMessageBox", [&](QWidget* modal) {
        auto* box = static_cast<QMessageBox*>(modal);
        questionTitle = box->windowTitle();
        questionIcon = box->icon();
        QCOMPARE(box->text(), QStringLiteral("Frequency data will be cleared."));
        ModalAnswerer::clickButton(QStringLiteral("OK"))(box);
    });
    corvane.trigger("mnuModelInfo");
    QVERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(questionTitle, QStringLiteral("Warning"));
    QCOMPARE(questionIcon, QMessageBox::Warning);

    const model::ModelState& model = corvane.state().model;
    QCOMPARE(model.currentModel.currentBand, std::string("136 - 174 MHz"));
    QCOMPARE(model.currentModel.bandLowMHz, 136.0);
    QCOMPARE(model.currentModel.bandHighMHz, 174.0);
    // The band 136 - 174 MHz has index 0.
    QCOMPARE(model.document.radioType.bandIndex, model::Integer(0));
    // A new untitled document, from the band's template, with nothing to save.
    QCOMPARE(model.document.channelCount, model::Integer(0));
    QCOMPARE(model.document.settings.embeddedMessage1.value(), std::string());
    QVERIFY(model.isUntitled);
    QVERIFY(!model::documentChanged(model));
    QCOMPARE(corvane.window().windowTitle(), bandTitle(QStringLiteral("136 - 174 MHz")));
    QCOMPARE(corvane.window().modelPanel()->text(), QStringLiteral("ZT740-16[136 - 174 MHz]"));
    // The windows of the old document are gone; the channel grid is open again.
    QVERIFY(!corvane.dtmf());
    QVERIFY(corvane.window().childWindow(app::ChildKind::ChannelGrid));
    // The BusyCursor was popped once LoadNewDoc returned.
    QVERIFY(!QApplication::overrideCursor());
}

void DtmfMessageModelEditorsTest::cancelInTheQuestionKeepsTheBandAndTheDocument()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.state().model.document, 3, "43500000", "43500000");
    // Copies taken before the dialog runs; both must come back equal after the two cancels.
    const model::ConfigDocument before = corvane.state().model.document;
    const model::CurrentModel modelBefore = corvane.state().model.currentModel;
    corvane.trigger("mnuDTMF");
    ModalScript script;
    script.window("corvane::features::FrmModelInfo", chooseBand(QStringLiteral("200 - 260 MHz")));
    script.message(QStringLiteral("Frequency data will be cleared."), QStringLiteral("Cancel"));
    corvane.trigger("mnuModelInfo");
    // The Cancel button of the dialog itself changes nothing either.
    script.window("corvane::features::FrmModelInfo", chooseBand(QStringLiteral("200 - 260 MHz"), "CommandCancel"));
    corvane.trigger("mnuModelInfo");
    QVERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    QVERIFY(corvane.state().model.document == before);
    QVERIFY(corvane.state().model.currentModel == modelBefore);
    QVERIFY(corvane.dtmf());
    QCOMPARE(corvane.window().windowTitle(), bandTitle(QStringLiteral("400 - 480 MHz")));
}

void DtmfMessageModelEditorsTest::settingsSurviveSaveAndOpen()
{
    Corvane corvane;
    // An empty script records any box that appears; the final check expects it saw none.
    ModalScript script; // no question comes up: the document is saved before New
    typeTheSettings(corvane);
    const QString file = corvane.userFile(QStringLiteral("dealer.dat"));
    // The name that Save As's file picker hands back.
    corvane.files->toSave.push_back(file);
    corvane.trigger("mnuFileSaveAs");
    QCOMPARE(memoryNumbers(corvane.settings()), (std::vector<int>{5, 2}));

    // New closes the windows and clears the settings (the document was just saved: no question).
    corvane.window().toolbarAction("新建")->trigger();
    QVERIFY(!corvane.dtmf());
    QVERIFY(!corvane.messages());
    QCOMPARE(corvane.settings().dtmfMemoryCount, model::Integer(0));
    QCOMPARE(corvane.settings().embeddedMessage2.value(), std::string());

    corvane.files->toOpen.push_back(file);
    corvane.trigger("mnuFileOpen");
    // The file keeps the list as it was made, in the order of first use.
    QCOMPARE(memoryNumbers(corvane.settings()), (std::vector<int>{5, 2}));
    const Shown shown = reopenAndRead(corvane);
    QCOMPARE(shown.codes, kTypedCodes);
    QCOMPARE(shown.memories, typedMemories());
    QCOMPARE(shown.lines, kTypedLines);
    QVERIFY(!model::documentChanged(corvane.state().model));
    QCOMPARE(script.seen(), QStringList());
}

void DtmfMessageModelEditorsTest::settingsSurviveWriteAndRead()
{
    Corvane corvane;
    // Gives the document one channel entry before the write.
    model::appendChannelEntry(corvane.state().model.document, 1, "43500000", "43500000");
    typeTheSettings(corvane);
    ModalScript script;
    // Also watches the progress window shown while the write runs.
    script.message(QStringLiteral("Write data to radio.")).watch(testing::kProgressWindow);
    script.message(QStringLiteral("Write Data Completed."));
    corvane.trigger("mnuWriteToRadio");
    // The operation runs asynchronously, so the test waits until every scripted box is answered
    // and the commands are idle.
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), testing::kOperationTimeoutMs);
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(corvane.commands->operations().lastResult(), link::OperationResult::Succeeded);

    // New asks this time: the document was written, not saved.
    script.message(QStringLiteral("All data will be cleared."));
    corvane.window().toolbarAction("新建")->trigger();
    QVERIFY(!corvane.dtmf());
    QCOMPARE(corvane.settings().dtmfMemoryCount, model::Integer(0));

    script.message(QStringLiteral("Read data from radio."));
    script.message(QStringLiteral("Read Data Completed."));
    corvane.trigger("mnuReadFromRadio");
    QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), testing::kOperationTimeoutMs);
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(corvane.commands->operations().lastResult(), link::OperationResult::Succeeded);

    // The radio holds its memories by number: read back in the order of their slots.
    QCOMPARE(memoryNumbers(corvane.settings()), (std::vector<int>{2, 5}));
    const Shown shown = reopenAndRead(corvane);
    QCOMPARE(shown.codes, kTypedCodes);
    QCOMPARE(shown.memories, typedMemories());
    QCOMPARE(shown.lines, kTypedLines);
}

int main(int argc, char* argv[])
{
    // The user folders are isolated before the application starts, for every test in the run.
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    // Closing a test's main window must not quit the application before the later tests run.
    QApplication::setQuitOnLastWindowClosed(false);
    DtmfMessageModelEditorsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "dtmf_message_model_editors_test.moc"
