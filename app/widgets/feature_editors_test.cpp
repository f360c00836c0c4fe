// Corvane as it starts, with its Function Setup, Key Setting and Scan Information editors: opened
// from the menu and the tree, one instance each, in the language current when they open; "Alert
// Locked" reaching the open key window and "Freqency Band Extension" the open channel views; the
// scan window among the channel views while it is open; and one changed setting of each window
// surviving Save and Open, and Write to the virtual radio and Read.

#include "app/widgets/feature_editors.h"
#include "features/widgets/key_assignment_window.h"
#include "features/widgets/optional_features_window.h"
#include "features/widgets/scan_settings_window.h"
#include "model/new_document.h"
#include "platform/window_geometry_store.h"
#include "testsupport/app/corvane_under_test.h"
#include "testsupport/qt/isolated_user_folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace corvane;
using features::opt::Setting;

namespace {

// Corvane with the feature editors registered; the stand-in channel grid is among the channel
// views, so the refreshes asked of it are counted.
struct Corvane : testing::CorvaneUnderTest
{
    Corvane() : CorvaneUnderTest({.editors = app::registerFeatureEditors, .gridIsChannelView = true}) {}

    template <class Editor>
    Editor* open(std::string_view item, app::ChildKind kind)
    {
        // Triggering the menu item opens the editor, or keeps the one already open. child then
        // fetches the widget of that kind's frame as Editor.
        trigger(item);
        return child<Editor>(kind);
    }
    features::FrmOptFeatures* openFeatures()
    {
        return open<features::FrmOptFeatures>("mnuOptFeature", app::ChildKind::OptionalFeatures);
    }
    features::FrmKeyAssignm* openKeys() { return open<features::FrmKeyAssignm>("mnuKeyAssignm", app::ChildKind::KeyAssignment); }
    features::FrmScanInfo* openScan() { return open<features::FrmScanInfo>("mnuScanInfo", app::ChildKind::ScanInformation); }

    // One setting of each window, chosen as a user would: TOT "600", "Alert Locked" cleared,
    // PF1 "Monitor", priority "Fixd" with priority channel 1.
    void changeOneSettingInEachWindow()
    {
        features::FrmOptFeatures* options = openFeatures();
        QVERIFY(options);
        // End picks the last TOT item, which the document stores as 40 and the window shows as
        // "600", as checked below and after reopening.
        QTest::keyClick(options->list(Setting::TotTime), Qt::Key_End);
        QCheckBox* locked = options->check(Setting::AlertLocked);
        QVERIFY(locked->isChecked()); // a new document's alert function is locked
        // Clicks near the left edge, halfway down, as a user clicks the box. Clearing Alert Locked
        // turns alertEnabled to 1, which is why the flag is compared with 1 below.
        QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(6, locked->height() / 2));

        features::FrmKeyAssignm* keys = openKeys();
        QVERIFY(keys);
        // Home and then two Downs leave PF1 on index 2, which is stored as 2 and shown as
        // "Monitor".
        QTest::keyClick(keys->keyList(0), Qt::Key_Home);
        QTest::keyClick(keys->keyList(0), Qt::Key_Down);
        QTest::keyClick(keys->keyList(0), Qt::Key_Down);

        features::FrmScanInfo* scan = openScan();
        QVERIFY(scan);
        // One Down moves priority to "Fixd" (stored as 1). Home puts the priority channel on its
        // first item, "1", also stored as 1.
        QTest::keyClick(scan->priorityList(), Qt::Key_Down);
        QTest::keyClick(scan->priorityChannelList(), Qt::Key_Home);

        // These checks run before any save or write, so a later mismatch lies in the round trip
        // and not in the edit.
        QCOMPARE(document().settings.options.totTime, model::Integer(40));
        QCOMPARE(state().model.flags.alertEnabled, model::Integer(1));
        QCOMPARE(document().settings.keys[0], model::Integer(2));
        QCOMPARE(document().settings.scan[0], model::Integer(1));
        QCOMPARE(document().settings.scan[1], model::Integer(1));
    }

    // The changed settings, in the document and in each window opened again.
    void expectTheChangedSettings()
    {
        // The document is checked first. Reopening each window then shows that the stored values
        // are also what the editors display.
        QCOMPARE(document().settings.options.totTime, model::Integer(40));
        QCOMPARE(state().model.flags.alertEnabled, model::Integer(1));
        QCOMPARE(document().settings.keys[0], model::Integer(2));
        QCOMPARE(document().settings.scan[0], model::Integer(1));
        QCOMPARE(document().settings.scan[1], model::Integer(1));
        features::FrmOptFeatures* options = openFeatures();
        QVERIFY(options);
        QCOMPARE(options->list(Setting::TotTime)->currentText(), QStringLiteral("600"));
        QVERIFY(!options->check(Setting::AlertLocked)->isChecked());
        features::FrmKeyAssignm* keys = openKeys();
        QVERIFY(keys);
        QCOMPARE(keys->keyList(0)->currentText(), QStringLiteral("Monitor"));
        features::FrmScanInfo* scan = openScan();
        QVERIFY(scan);
        QCOMPARE(scan->priorityList()->currentText(), QStringLiteral("Fixd"));
        QCOMPARE(scan->priorityChannelList()->currentText(), QStringLiteral("1"));
    }

    // The defaults of a new document are TOT 4, PF1 255 and priority 0, with every feature editor
    // closed and no scan window among the channel views. This means a passing round trip cannot
    // come from state left over from before.
    void expectANewDocument()
    {
        QVERIFY(!window().childWindow(app::ChildKind::OptionalFeatures));
        QVERIFY(!window().childWindow(app::ChildKind::KeyAssignment));
        QVERIFY(!window().childWindow(app::ChildKind::ScanInformation));
        QVERIFY(!state().channelViews.scanWindowOpen());
        QCOMPARE(document().settings.options.totTime, model::Integer(4));
        QCOMPARE(document().settings.keys[0], model::Integer(255));
        QCOMPARE(document().settings.scan[0], model::Integer(0));
    }
};

} // namespace

class FeatureEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    // Writes an empty main-window geometry, so a layout saved by one test does not carry into the
    // next.
    void init() { platform::writeMainWindowGeometry({}); }

    void menuItemsAndTreeNodesOpenEachEditorOnce();
    void editorsOpenInTheLanguageCurrentThen();
    void alertLockedRefreshesTheOpenKeyWindow();
    void bandExtensionRefreshesTheOpenGrid();
    void scanWindowIsAChannelViewWhileOpen();
    void settingsSurviveSaveAndOpen();
    void settingsSurviveWriteAndRead();
};

void FeatureEditorsTest::menuItemsAndTreeNodesOpenEachEditorOnce()
{
    Corvane corvane;
    app::MainWindow& window = corvane.window();
    // Each row pairs a menu item and a tree node with the ChildKind and the title of the editor
    // they open.
    const struct
    {
        const char* item;
        const char* node;
        app::ChildKind kind;
        const char* title;
    } editors[] = {
        {"mnuOptFeature", "N2", app::ChildKind::OptionalFeatures, "Function Setup"},
        {"mnuKeyAssignm", "N3", app::ChildKind::KeyAssignment, "Key Setting"},
        {"mnuScanInfo", "N4", app::ChildKind::ScanInformation, "Scan Information"},
    };
    for (const auto& editor : editors) {
        // On a new document, both the item and the node must be enabled before they are triggered.
        QVERIFY2(window.menuAction(editor.item)->isEnabled(), editor.item);
        QTreeWidgetItem* node = testing::treeNode(window.tree(), QString::fromLatin1(editor.node));
        QVERIFY2(node && (node->flags() & Qt::ItemIsEnabled), editor.node);
        corvane.trigger(editor.item);
        QMdiSubWindow* frame = window.childWindow(editor.kind);
        QVERIFY2(frame, editor.item);
        QCOMPARE(frame->widget()->windowTitle(), QString::fromUtf8(editor.title));
        // A second trigger must find the same frame, not open another one.
        corvane.trigger(editor.item);
        QCOMPARE(window.childWindow(editor.kind), frame);
    }
    // Three editors plus the channel grid's frame.
    QCOMPARE(window.mdiArea()->subWindowList().size(), 4); // with the channel grid

    // Close closes the child frame.
    auto* keys = qobject_cast<features::FrmKeyAssignm*>(window.childWindow(app::ChildKind::KeyAssignment)->widget());
    QTest::mouseClick(keys->closeButton(), Qt::LeftButton);
    // QTRY_VERIFY keeps running events until the frame is gone or the wait times out.
    QTRY_VERIFY(!window.childWindow(app::ChildKind::KeyAssignment));
}

void FeatureEditorsTest::editorsOpenInTheLanguageCurrentThen()
{
    Corvane corvane;
    QVERIFY(corvane.openFeatures());
    QVERIFY(corvane.openScan());
    model::LanguageState& language = corvane.state().language;
    // Changing the language state and then applying it closes the open Function Setup and scan
    // windows. The windows opened afterwards carry the Chinese texts.
    language.language = model::Language::Chinese;
    language.languageFile = "chinese.ini";
    QVERIFY(corvane.window().applyLanguageIfChanged());
    QVERIFY(!corvane.window().childWindow(app::ChildKind::OptionalFeatures));
    QVERIFY(!corvane.state().channelViews.scanWindowOpen());

    features::FrmOptFeatures* options = corvane.openFeatures();
    QVERIFY(options);
    QCOMPARE(options->windowTitle(), QStringLiteral("功能设定"));
    QCOMPARE(options->list(Setting::VoicePrompt)->itemText(0), QStringLiteral("关"));
    features::FrmScanInfo* scan = corvane.openScan();
    QCOMPARE(scan->windowTitle(), QStringLiteral("扫描信息"));
    features::FrmKeyAssignm* keys = corvane.openKeys();
    QCOMPARE(keys->keyList(1)->currentText(), QStringLiteral("取消静噪"));
}

void FeatureEditorsTest::alertLockedRefreshesTheOpenKeyWindow()
{
    Corvane corvane;
    // The alert is enabled, and PF1 and PF3 are on 15, which the key window shows as "Alert Key".
    corvane.state().model.flags.alertEnabled = 1;
    corvane.document().settings.keys = {15, 1, 15, 3};
    features::FrmKeyAssignm* keys = corvane.openKeys();
    QVERIFY(keys);
    QCOMPARE(keys->keyList(0)->currentText(), QStringLiteral("Alert Key"));
    features::FrmOptFeatures* options = corvane.openFeatures();
    QVERIFY(options);
    QCheckBox* locked = options->check(Setting::AlertLocked);
    // With alertEnabled at 1 the box starts cleared. Checking it locks the alert: the flag turns
    // to 0, every key on 15 turns to 0, and the open key window shows "None" at once.
    QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(6, locked->height() / 2));
    QCOMPARE(corvane.state().model.flags.alertEnabled, model::Integer(0));
    QCOMPARE(corvane.document().settings.keys, (std::array<model::Integer, 4>{0, 1, 0, 3}));
    QCOMPARE(keys->keyList(0)->currentText(), QStringLiteral("None"));
    QCOMPARE(keys->keyList(2)->currentText(), QStringLiteral("None"));

    // Without a key window the keys are cleared all the same.
    QTest::mouseClick(keys->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!corvane.window().childWindow(app::ChildKind::KeyAssignment));
    // Unlocks, puts the fourth key on 15 and locks again. The document's key is cleared even
    // though no key window is open.
    QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(6, locked->height() / 2));
    corvane.document().settings.keys[3] = 15;
    QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(6, locked->height() / 2));
    QCOMPARE(corvane.document().settings.keys[3], model::Integer(0));
}

void FeatureEditorsTest::bandExtensionRefreshesTheOpenGrid()
{
    Corvane corvane;
    // Adds channel 1 at 50000000 for both frequencies; clearing the extension rewrites its tx
    // frequency below.
    model::appendChannelEntry(corvane.document(), 1, "50000000", "50000000");
    QVERIFY(corvane.standInGrid);
    features::FrmOptFeatures* options = corvane.openFeatures();
    QVERIFY(options);
    QCheckBox* extension = options->check(Setting::BandExtension);
    QVERIFY(extension->isEnabled());
    QTest::mouseClick(extension, Qt::LeftButton, {}, QPoint(6, extension->height() / 2));
    QCOMPARE(corvane.state().model.flags.bandExtension, model::Integer(1));
    QCOMPARE(corvane.standInGrid->refreshes, 1);
    // Clearing the box turns the tx frequency from 50000000 into 48000000 and refreshes the grid a
    // second time.
    QTest::mouseClick(extension, Qt::LeftButton, {}, QPoint(6, extension->height() / 2));
    QCOMPARE(corvane.document().channels[0].txFreq.value(), std::string("48000000"));
    QCOMPARE(corvane.standInGrid->refreshes, 2);
}

void FeatureEditorsTest::scanWindowIsAChannelViewWhileOpen()
{
    Corvane corvane;
    QVERIFY(!corvane.state().channelViews.scanWindowOpen());
    features::FrmScanInfo* scan = corvane.openScan();
    QVERIFY(scan);
    // Opening the scan window adds it to the channel views. Close All and LoadNewDoc each take it
    // out again.
    QVERIFY(corvane.state().channelViews.scanWindowOpen());
    corvane.trigger("mnuCloseAll");
    QTRY_VERIFY(!corvane.window().childWindow(app::ChildKind::ScanInformation));
    QVERIFY(!corvane.state().channelViews.scanWindowOpen());

    QVERIFY(corvane.openScan());
    corvane.window().LoadNewDoc();
    QVERIFY(!corvane.state().channelViews.scanWindowOpen());
}

void FeatureEditorsTest::settingsSurviveSaveAndOpen()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.document(), 1, "43500000", "43500000");
    corvane.changeOneSettingInEachWindow();
    const QString file = corvane.userFile(QStringLiteral("features.dat"));
    // Queued file names answer the Save As and Open dialogs. The empty queue after Open shows that
    // the dialog took the name.
    corvane.files->toSave.push_back(file);
    corvane.trigger("mnuFileSaveAs");

    // LoadNewDoc between the save and the open, checked by expectANewDocument, makes sure the
    // settings seen afterwards came from the file.
    corvane.window().LoadNewDoc();
    corvane.expectANewDocument();

    corvane.files->toOpen.push_back(file);
    corvane.trigger("mnuFileOpen");
    QVERIFY(corvane.files->toOpen.empty());
    corvane.expectTheChangedSettings();
}

void FeatureEditorsTest::settingsSurviveWriteAndRead()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.document(), 1, "43500000", "43500000");
    corvane.changeOneSettingInEachWindow();
    // runOperation runs the menu command and expects the given start and completion messages. The
    // read must then bring back the settings the write sent.
    QVERIFY(corvane.runOperation("mnuWriteToRadio", QStringLiteral("Write data to radio."),
                                 QStringLiteral("Write Data Completed.")));
    corvane.window().LoadNewDoc();
    corvane.expectANewDocument();
    QVERIFY(corvane.runOperation("mnuReadFromRadio", QStringLiteral("Read data from radio."),
                                 QStringLiteral("Read Data Completed.")));
    corvane.expectTheChangedSettings();
}

int main(int argc, char* argv[])
{
    // Created before QApplication and kept alive for the whole run.
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    // Without this, Qt would quit the application when a test closes the last window it shows.
    QApplication::setQuitOnLastWindowClosed(false);
    FeatureEditorsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "feature_editors_test.moc"
