// The main window driven offscreen over an in-memory document: its menus, toolbar, tree, title
// and status bar; the document commands with their questions; the channel-edit visibility; the
// language switch; the splitter; the stored geometry; the radio-command seam; the error guard;
// the about boxes and the help. Child editors are small stand-ins registered like the real ones.

#include "app/core/startup_settings.h"
#include "app/widgets/main_window.h"
#include "model/document_files.h"
#include "model/language_choice.h"
#include "model/new_document.h"
#include "model/shared_texts.h"
#include "platform/data_file_folder.h"
#include "platform/resource_paths.h"
#include "platform/widgets/editor_window.h"
#include "platform/widgets/help_viewer.h"
#include "platform/widgets/twips.h"
#include "platform/window_geometry_store.h"
#include "testsupport/app/corvane_under_test.h"
#include "testsupport/qt/file_contents.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/modal_answerer.h"
#include "testsupport/qt/scripted_prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <deque>
#include <filesystem>
#include <set>
#include <stdexcept>

using namespace corvane;
using model::MessageAnswer;
using testing::treeNode;

namespace {

// Stand-in for the channel grid: counts commits and channel-edit commands.
class FakeGrid : public QWidget, public platform::EditorWindow, public platform::ChannelEditTarget
{
public:
    // Gives the grid a single named line edit with its own help context, so the focus, F1 and
    // commit tests have a real control inside the child to aim at. The window title is also the
    // caption the Window menu lists for it ("&1 Channel Information").
    FakeGrid()
    {
        setWindowTitle(QStringLiteral("Channel Information"));
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("gridField"));
        // The field carries 3108, but helpFollowsTheFocusedControl expects topic 3100 when F1 is
        // pressed in it. As that test says, the column's topic falls back to the grid's.
        platform::setHelpContext(field, 3108);
        (new QVBoxLayout(this))->addWidget(field);
    }
    // Only counts. writeCommitsTheFocusedControlsFirst expects exactly one call per Write, made by
    // the main window before the radio's startWrite runs.
    void commitFocusedControl() override { ++commits; }
    // Appends each channel-edit letter in arrival order. Cut, Delete, Copy and Paste through menu
    // and toolbar therefore read back as "XDCV", and a command that never reached the grid leaves
    // the string unchanged.
    void SetCHEdit(char command) override { commands += command; }

    // Public so that tests can focus it and send keys to it directly.
    QLineEdit* field;
    // Number of commitFocusedControl calls; zero until the first Write.
    int commits = 0;
    // The letters received so far, oldest first.
    std::string commands;
};

// Stand-in for a feature editor that commits its field when the field is left.
QWidget* makeFeatureEditor(app::AppState& state)
{
    // A plain QWidget, not a platform::EditorWindow, so it has no commitFocusedControl of its own.
    // Its text reaches the document only when editingFinished fires. The Write test checks that
    // the main window makes that happen before the write starts.
    auto* editor = new QWidget;
    editor->setWindowTitle(QStringLiteral("Function Setup"));
    auto* field = new QLineEdit(editor);
    field->setObjectName(QStringLiteral("beepField"));
    // Captures the AppState by reference. This holds because Harness declares `state` before
    // `window`, so the state is destroyed after the window that owns this editor.
    QObject::connect(field, &QLineEdit::editingFinished, editor, [field, &state] {
        // QString::toInt gives 0 for empty or non-numeric text. Typing "0" and clearing the field
        // both store 0, which differs from the new document's beep value of 1.
        state.model.document.settings.options.beep = static_cast<model::Integer>(field->text().toInt());
    });
    (new QVBoxLayout(editor))->addWidget(field);
    // Returned without a parent; the main window wraps it in its sub-window.
    return editor;
}

// Records the name of every command it receives in `calls`, in call order. It offers every
// command, so the only thing that disables the radio items here is the busy flag.
class FakeRadio : public app::RadioCommands
{
public:
    // Holds the same AppState the window uses, so its reads and port changes are visible to the
    // window at once.
    explicit FakeRadio(app::AppState& state) : m_state(state) {}

    // Returning true for every command keeps Read, Write, Password, COM and the radio-info items
    // enabled while idle. unbuiltEditorsAndRadioCommandsAreDisabled uses
    // app::UnavailableRadioCommands for the opposite case.
    bool offers(app::RadioCommand) const override { return true; }
    bool isBusy() const override { return busy; }
    // Mirrors what a finished read leaves behind, in the same order. All children close first so
    // no editor still shows the old document. The document is then changed and marked untitled,
    // and showReadDocument comes last, reopening the grid. That last step is why
    // saveOnADocumentReadFromTheRadioAsksForAName sees gridsMade at 2.
    void startRead(app::RadioShell& shell) override
    {
        calls.push_back("read");
        // As a completed read does: a new untitled document that differs from its saved copy.
        shell.CloseCurAllWindows();
        // Beep 0 plus an added channel make the document differ from its saved copy.
        // documentChanged is then true and Save must ask for a name.
        m_state.model.document.settings.options.beep = 0;
        model::appendChannelEntry(m_state.model.document, 1, "43612500", "43612500");
        model::markUntitled(m_state.model);
        shell.showReadDocument();
    }
    // Only records the call and the beep value; no document change.
    void startWrite(app::RadioShell&) override
    {
        calls.push_back("write");
        // The beep value at the moment the write begins. writeCommitsTheFocusedControlsFirst
        // compares it with what was typed but not yet committed.
        beepAtWrite = m_state.model.document.settings.options.beep;
    }
    // The radio-info command is reached both by the mnuEMG menu item and by tree node N9.
    void startRadioInfoRead(app::RadioShell&) override { calls.push_back("radioInfo"); }
    void showPasswordDialog(app::RadioShell&) override { calls.push_back("password"); }
    // Changes the port the way a confirmed port dialog would, so the test can check that the
    // status bar's port panel is refreshed afterwards.
    void showPortDialog(app::RadioShell&) override
    {
        calls.push_back("port");
        // With the default "virtual", the panel must read "COM virtual radio"; with "ttyUSB0" it
        // must read "COM ttyUSB0".
        m_state.comPort = portAfterDialog;
    }
    // The window calls this once while it opens, so right after open() `calls` is exactly
    // {"reset"}. Tests that count later commands clear `calls` first.
    void resetToIdle() override { calls.push_back("reset"); }
    void closePort() override {}
    // Returns whatever the test put in `identity`. shutdownWritesTheSettingRecord sets it before
    // closing, and its values end up in the setting record.
    app::IdentityStatus lastIdentityStatus() const override { return identity; }
    // As an operation starting or ending tells the main window.
    void setBusy(bool value)
    {
        busy = value;
        notifyBusyChanged();
    }

    std::vector<std::string> calls;
    bool busy = false;
    // -1 means no write has started yet; any write overwrites it with the document's beep value.
    int beepAtWrite = -1;
    // Port written by showPortDialog; tests may change it before triggering COM again.
    std::string portAfterDialog = "virtual";
    app::IdentityStatus identity;

private:
    app::AppState& m_state;
};

// Claims no path is a program and starts nothing, so nothing outside the test process is launched.
class NoLauncher : public model::ProgramLauncher
{
public:
    bool isProgram(const std::filesystem::path&) const override { return false; }
    bool startProgram(const std::filesystem::path&) override { return false; }
    void endThisProgram() override {}
};

// Lists only the actions a user would see, with separators as "-" and captions with their "&"
// kept. Menus can then be compared exactly, hidden entries such as the test-data item left out.
QStringList visibleCaptions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        if (action->isVisible()) {
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
    }
    return captions;
}

// Reads only the first top-level item and its direct children, so the tree must have been built.
// Deeper levels are not compared.
QStringList treeTexts(const QTreeWidget* tree)
{
    QStringList texts;
    // The root is the model node ("ZT740"); the editors hang directly below it.
    const QTreeWidgetItem* root = tree->topLevelItem(0);
    texts << root->text(0);
    for (int i = 0; i < root->childCount(); ++i) {
        texts << root->child(i)->text(0);
    }
    return texts;
}

// The whole file as bytes, embedded NULs included. It is empty when Qt cannot read the file by
// that name, which namesThatAreNotUtf8OpenAndSaveUnderTheirBytes relies on.
std::string bytesOf(const QString& path)
{
    return testing::fileContents(path).toStdString();
}

// Clicks the item the way a user would, so the window's own click handling is tested rather than a
// direct call.
void clickNode(QTreeWidget* tree, const QString& key)
{
    QTreeWidgetItem* item = treeNode(tree, key);
    // If the key names no node, this fails and ends only this helper; the calling test goes on to
    // its next check.
    QVERIFY2(item, qPrintable(key));
    // Scrolling first makes visualItemRect describe an on-screen rectangle, so the click lands on
    // the item.
    tree->scrollToItem(item);
    // The position is in viewport coordinates, which is what visualItemRect returns.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// One main window with its services, over a temporary user folder.
struct Harness
{
    // Prepares everything the window needs before open(). The start values come in the chosen
    // language, and port "1" makes the port panel read "COM1" (or "通信口1"). The version table comes
    // from the resource folder, while settings go to a temporary user folder. Editors are
    // registered by kind, and MainWindowServices copies the registry when the window is built. Any
    // factory a test replaces must therefore be set before open().
    explicit Harness(bool chinese = false, bool withFeatureEditor = true)
    {
        app::initialiseStartupValues(state, chinese);
        state.comPort = "1";
        paths = {platform::resourceFolder(), platform::toPath(userFolder.path())};
        versions = model::loadVersionTable(model::versionTableFile(paths.resourceFolder));
        // Counts grids and remembers the newest one, so tests can tell a reused grid from a
        // freshly built one. The lambda captures `this`, so the Harness must stay where it is
        // while the window lives.
        editors.children[app::ChildKind::ChannelGrid] = [this](app::MainWindow&) {
            ++gridsMade;
            lastGrid = new FakeGrid;
            return lastGrid;
        };
        // When false, no features editor is registered, so that editor cannot be opened.
        if (withFeatureEditor) {
            editors.children[app::ChildKind::OptionalFeatures] = [this](app::MainWindow&) {
                return makeFeatureEditor(state);
            };
        }
        // A factory that always throws. errorGuardKeepsTheWindowUsable expects the guard to show
        // "frmMain_mnuKeyAssignm_Click" or "frmMain_TreeView1_NodeClick", depending on where the
        // command came from.
        editors.children[app::ChildKind::KeyAssignment] = [](app::MainWindow&) -> QWidget* {
            throw std::runtime_error("editor failed to load");
        };
    }

    // Builds the window with this Harness's services. A test can pass other radio commands;
    // otherwise the FakeRadio is used. thisProgramFile is left as an empty path. The
    // system-information starter reads systemInfoStarts at the moment it is called, so a test may
    // flip it after the window is open.
    app::MainWindow& open(app::RadioCommands* radioCommands = nullptr)
    {
        window =
            std::make_unique<app::MainWindow>(app::MainWindowServices{state,
                                                                      paths,
                                                                      prompts,
                                                                      versions,
                                                                      launcher,
                                                                      {},
                                                                      dates,
                                                                      radioCommands ? *radioCommands : radio,
                                                                      files,
                                                                      editors,
                                                                      [this] { return systemInfoStarts; }});
        // The constructor leaves the window hidden; showing and activating it lets layout, focus
        // and the first-show fitting take place.
        window->show();
        window->activateWindow();
        // The result is not checked here; tests that need focus wait for activation themselves
        // with qWaitForWindowActive.
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window.get());
        return *window;
    }

    // QAction::trigger does nothing on a disabled action, so triggering a disabled item through
    // this shows exactly what a click would (nothing). The busy test relies on this.
    void trigger(std::string_view name) { window->menuAction(name)->trigger(); }
    QString titleNow() const { return window->windowTitle(); }

    // Declared first, so it is destroyed last: the window's own teardown can still write into the
    // user folder.
    QTemporaryDir userFolder;
    app::AppState state;
    app::SettingsPaths paths;
    testing::ScriptedPrompts prompts;
    model::VersionTable versions;
    NoLauncher launcher;
    // A fixed date, so anything the window dates does not depend on the day the test runs.
    model::FixedDateSource dates{{2026, 3, 4}};
    // Built from `state`, which is declared above it and so exists first.
    FakeRadio radio{state};
    testing::ScriptedFiles files;
    app::EditorRegistry editors;
    bool systemInfoStarts = false;
    // The newest grid. It is owned by its sub-window, so tests use it only while that grid is
    // still open.
    FakeGrid* lastGrid = nullptr;
    int gridsMade = 0;
    // Declared last, so it is destroyed first, before the state, prompts, radio and folder it
    // refers to.
    std::unique_ptr<app::MainWindow> window;
};

// Cascade with the grid and the features window open: one title bar apart, each inside the
// client area, sizes kept.
void checkCascade(Harness& h, app::MainWindow& window)
{
    // A size of its own for the features window before cascading, so the check can show that the
    // cascade moves windows without resizing them.
    window.childWindow(app::ChildKind::OptionalFeatures)->resize(300, 200);
    h.trigger("mnuWindowCascade");
    // Both rectangles are in the MDI viewport's coordinates.
    const QRect grid = window.childWindow(app::ChildKind::ChannelGrid)->geometry();
    const QRect features = window.childWindow(app::ChildKind::OptionalFeatures)->geometry();
    // The window further back in the stacking order starts the cascade at the origin; the active
    // grid comes after it.
    QCOMPARE(features.topLeft(), QPoint(0, 0)); // behind, at the start of the cascade
    // Equal x and y offsets mean the grid sits one step down the diagonal, not beside the features
    // window.
    QVERIFY(grid.x() > 0 && grid.x() == grid.y());
    QCOMPARE(features.size(), QSize(300, 200));
    // The cascade must not push the grid's corner outside the visible client area.
    QVERIFY(window.mdiArea()->viewport()->rect().contains(grid.topLeft()));
}

// A new document's title in each language; the file part names the untitled document new.dat.
const QString kEnglishTitle = QStringLiteral("Corvane[ZT740-16:400 - 480 MHz][File Name:new.dat]");
const QString kChineseTitle = QStringLiteral("Corvane[ZT740-16:400 - 480 MHz][文件名:new.dat]");

} // namespace

// Each slot builds its own Harness, so tests share no window. They do share the per-user stores,
// which init resets.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Writes a default geometry before every test, so a position stored by one test (the restart
    // test) does not move the next test's window.
    void init() { platform::writeMainWindowGeometry({}); }

    void startShowsANewDocumentWithTheChannelGrid();
    void theFirstGridKeepsItsDesignedSizeWhenTheWindowAppears();
    void menusAreBuiltAsListed();
    void unbuiltEditorsAndRadioCommandsAreDisabled();
    void channelEditFollowsTheActiveChild();
    void editorsOpenOnce();
    void newAsksAndResets();
    void toolbarNewAsksOnlyWithUnsavedChanges();
    void openWithUnsavedChangesAndCancelChangesNothing();
    void openLoadsTheChosenFile();
    void saveOnADocumentReadFromTheRadioAsksForAName();
    void saveOnANamedDocumentAsksToOverwrite();
    void aFailedSaveNamesTheFileAndChangesNone();
    void namesThatAreNotUtf8OpenAndSaveUnderTheirBytes();
    void fileDialogsStartInTheLastDataFileFolder();
    void exitAsksAboutUnsavedChanges_data();
    void exitAsksAboutUnsavedChanges();
    void languageSwitchRebuildsTheWindow();
    void activationAppliesALanguageChangedElsewhere();
    void testModeShowsTestData();
    void viewTogglesAndTreePanelClose();
    void splitterRefusesWidthsUnder300Twips();
    void geometrySurvivesARestart();
    void minimisedWindowLeavesTheStoredGeometry();
    void radioCommandsGoThroughTheSeam();
    void writeCommitsTheFocusedControlsFirst();
    void shortcutsReachTheirCommands();
    void busyRadioDisablesCommandsAndBlocksExit();
    void shutdownWritesTheSettingRecord();
    void errorGuardKeepsTheWindowUsable();
    void portPanelText_data();
    void portPanelText();
    void windowMenuListsTheOpenChildren();
    void aboutBoxes();
    void chineseAboutBoxSystemInformation();
    void helpFollowsTheFocusedControl();
};

// Checks the state right after open(): title, both status panels, an untitled document, one radio
// reset, and the grid active with its channel-edit menu and buttons shown.
void MainWindowTest::startShowsANewDocumentWithTheChannelGrid()
{
    Harness h;
    app::MainWindow& window = h.open();

    QCOMPARE(window.windowTitle(), kEnglishTitle);
    QCOMPARE(window.modelPanel()->text(), QStringLiteral("ZT740-16[400 - 480 MHz]"));
    QCOMPARE(window.portPanel()->text(), QStringLiteral("COM1"));
    QVERIFY(h.state.model.isUntitled);
    // open() leads to exactly one radio call, the reset.
    QCOMPARE(h.radio.calls, std::vector<std::string>{"reset"});

    // The channel grid is open and active: its menu and toolbar buttons show.
    QCOMPARE(h.gridsMade, 1);
    QCOMPARE(window.mdiArea()->activeSubWindow(), window.childWindow(app::ChildKind::ChannelGrid));
    QVERIFY(window.menuAction("mnuCHEdit")->isVisible());
    for (const char* key : {"CHCut", "CHCopy", "CHPaste", "CHDelete"}) {
        QVERIFY2(window.toolbarAction(key)->isVisible(), key);
    }

    // English: Help offers only About; no test data without the test mode.
    QCOMPARE(visibleCaptions(window.menu("mnuHelp")), QStringList{QStringLiteral("&About Corvane")});
    QVERIFY(!window.menuAction("mnuTestData")->isVisible());

    QCOMPARE(treeTexts(window.tree()),
             (QStringList{"ZT740", "Channel Information", "Function Setup", "Key Setting", "Scan Information",
                          "DTMF", "Embedded Message", "Local Message"}));
    // N0 is the root. N9 exists, but N10 appears only in test mode, as testModeShowsTestData
    // shows.
    QVERIFY(treeNode(window.tree(), "N0")->isExpanded());
    QVERIFY(treeNode(window.tree(), "N9"));
    QVERIFY(!treeNode(window.tree(), "N10"));

    // Tooltips are the menu captions, "&" included.
    QCOMPARE(window.toolbarAction("新建")->toolTip(), QStringLiteral("&New"));
    QCOMPARE(window.toolbarAction("CommSet")->toolTip(), QStringLiteral("Set &COM"));
    QCOMPARE(window.toolbarAction("CHPaste")->toolTip(), QStringLiteral("Paste(&V)"));
    QCOMPARE(window.toolbarAction("About")->toolTip(), QStringLiteral("&About Corvane"));

    // Clicking the root does nothing.
    clickNode(window.tree(), "N0");
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
}

// The grid opens while the main window is still hidden (its client area not laid out yet); it
// must not be shrunk to that provisional area and then shown clipped.
void MainWindowTest::theFirstGridKeepsItsDesignedSizeWhenTheWindowAppears()
{
    // The grid factory is replaced before open(), because the window keeps its own copy of the
    // registry. The grid is resized to its designed size inside the factory, which runs while the
    // main window is still hidden.
    Harness h;
    const QSize designed(560, 380);
    QWidget* grid = nullptr;
    h.editors.children[app::ChildKind::ChannelGrid] = [&](app::MainWindow&) {
        grid = new FakeGrid;
        grid->resize(designed);
        return grid;
    };
    app::MainWindow& window = h.open();
    QVERIFY(grid);
    // Once shown, the client area is larger than the grid in both directions, so shrinking the
    // grid would not have been needed at all.
    QVERIFY(window.mdiArea()->viewport()->width() > designed.width());
    QVERIFY(window.mdiArea()->viewport()->height() > designed.height());
    // Polled with QTRY because the size settles only after the window has been shown and laid out.
    QTRY_COMPARE(grid->size(), designed);
    QVERIFY(window.mdiArea()->viewport()->rect().contains(
        window.childWindow(app::ChildKind::ChannelGrid)->geometry()));
}

void MainWindowTest::menusAreBuiltAsListed()
{
    // Chinese start: the Help menu then also offers the help topics item.
    Harness h(true);
    app::MainWindow& window = h.open();
    const QStringList bar = [&] {
        QStringList titles;
        for (QAction* action : window.menuBar()->actions()) {
            titles << action->text();
        }
        return titles;
    }();
    // Menu-bar captions exactly as built, mnemonics included, in left-to-right order.
    QCOMPARE(bar, (QStringList{"文件&F", "机型(&M)", "信道编辑(&C)", "编辑(E)", "编程(&P)", "设置(&S)",
                               "视图(&V)", "窗口(&W)", "帮助(&H)"}));
    QCOMPARE(visibleCaptions(window.menu("mnuFile")),
             (QStringList{"新建(&N)", "打开(&O)", "保存(&S)", "另存为(&A)", "-", "导入信道(&I)...",
                          "导出信道(&E)...", "与文件比较(&C)...", "-", "打印(&P)", "-", "退出(&X)"}));
    QCOMPARE(visibleCaptions(window.menu("mnuEdit")),
             (QStringList{"信道信息(&C)", "-", "功能设定(&O)", "键设置(&K)", "扫描信息(&S)", "-",
                          "DTMF(双音多频)(&D)", "-", "嵌入信息(&M)", "本机信息(&L)"}));
    QCOMPARE(visibleCaptions(window.menu("mnuCHEdit")),
             (QStringList{"剪切(&X)", "复制(&C)", "粘帖(&V)", "删除(&D)"}));
    QCOMPARE(
        visibleCaptions(window.menu("mnuProgram")),
        (QStringList{"从对讲机读取数据(&R)", "向对讲机写入数据(&W)", "与对讲机比较(&C)", "-", "密码(&P)"}));
    QCOMPARE(visibleCaptions(window.menu("mnuView")),
             (QStringList{"树视图(&V)", "-", "工具栏(&T)", "状态栏(&S)"}));
    QCOMPARE(visibleCaptions(window.menu("mnuHelp")), (QStringList{"帮助主题(&H)", "-", "关于 Corvane(&A)"}));

    // One row per item: its name, its shortcut text and its help context number. An empty shortcut
    // text becomes an empty QKeySequence, so those items must have no shortcut.
    struct Key
    {
        const char* item;
        const char* shortcut;
        int help;
    };
    // Menus themselves (mnuFile, mnuCHEdit) are included, since menuAction also finds a menu's own
    // action.
    for (const Key& key :
         {Key{"mnuFileNew", "Ctrl+N", 101}, Key{"mnuFileOpen", "Ctrl+O", 102},
          Key{"mnuFileSave", "Ctrl+S", 103}, Key{"mnuFileSaveAs", "", 104}, Key{"mnuFilePrint", "", 0},
          Key{"MnuCHCut", "Ctrl+X", 0}, Key{"MnuCHDelete", "Del", 0}, Key{"mnuChannelInfo", "", 3100},
          Key{"mnuEMG", "", 3800}, Key{"mnuReadFromRadio", "Ctrl+R", 401},
          Key{"mnuWriteToRadio", "Ctrl+W", 402}, Key{"mnuLanguage", "", 502}, Key{"mnuCloseAll", "", 702},
          Key{"mnuHelpAbout", "", 802}, Key{"mnuFile", "", 100}, Key{"mnuCHEdit", "", 0}}) {
        QAction* action = window.menuAction(key.item);
        QVERIFY2(action, key.item);
        QCOMPARE(action->shortcut(), QKeySequence(QString::fromLatin1(key.shortcut)));
        QCOMPARE(platform::helpContext(action), key.help);
    }
    // The three view toggles start checked, matching the tree, toolbar and status bar being
    // visible.
    for (const char* toggle : {"mnuTreeView", "mnuViewToolbar", "mnuViewStatusBar"}) {
        QVERIFY2(window.menuAction(toggle)->isChecked(), toggle);
    }
}

// The window is given app::UnavailableRadioCommands instead of the FakeRadio, and only the grid,
// features and key editors are registered. Items for editors with no factory, printing, and every
// radio command must then be disabled. The registered editors, Open, Language and About stay
// enabled.
void MainWindowTest::unbuiltEditorsAndRadioCommandsAreDisabled()
{
    Harness h;
    app::UnavailableRadioCommands none;
    app::MainWindow& window = h.open(&none);
    for (const char* item : {"mnuScanInfo", "mnuDTMF", "mnuEmbeddedMsg", "mnuModelInfo", "mnuFilePrint",
                             "mnuReadFromRadio", "mnuWriteToRadio", "mnuEMG", "MnuProPassWord", "mnuComm"}) {
        QVERIFY2(!window.menuAction(item)->isEnabled(), item);
    }
    for (const char* item :
         {"mnuChannelInfo", "mnuOptFeature", "mnuFileOpen", "mnuLanguage", "mnuHelpAbout"}) {
        QVERIFY2(window.menuAction(item)->isEnabled(), item);
    }
    for (const char* key : {"打印", "ReadRadio", "CommSet", "WriteRadio"}) {
        QVERIFY2(!window.toolbarAction(key)->isEnabled(), key);
    }
    // The matching tree nodes lose Qt::ItemIsEnabled, so a click on them does nothing.
    for (const char* key : {"N4", "N5", "N8", "N9"}) {
        QVERIFY2(!(treeNode(window.tree(), key)->flags() & Qt::ItemIsEnabled), key);
    }
    // A click on a disabled node must leave the grid as the only sub-window.
    clickNode(window.tree(), "N5");
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
}

// Channel-edit commands reach the grid only while it is the active child. Menu and toolbar share
// the grid, so X from the menu and D from the toolbar land in one string.
void MainWindowTest::channelEditFollowsTheActiveChild()
{
    Harness h;
    app::MainWindow& window = h.open();
    FakeGrid* grid = h.lastGrid;
    h.trigger("MnuCHCut");
    window.toolbarAction("CHDelete")->trigger();
    QCOMPARE(grid->commands, std::string("XD"));

    h.trigger("mnuOptFeature");
    // With the features window active, the channel-edit menu and its four buttons are hidden.
    QVERIFY(!window.menuAction("mnuCHEdit")->isVisible());
    for (const char* key : {"CHCut", "CHCopy", "CHPaste", "CHDelete"}) {
        QVERIFY2(!window.toolbarAction(key)->isVisible(), key);
    }
    h.trigger("MnuCHPaste"); // the grid is not the active child: nothing happens
    QCOMPARE(grid->commands, std::string("XD"));

    // Activating the grid again brings the menu back and routes C and V to the same grid instance.
    window.mdiArea()->setActiveSubWindow(window.childWindow(app::ChildKind::ChannelGrid));
    QVERIFY(window.menuAction("mnuCHEdit")->isVisible());
    h.trigger("MnuCHCopy");
    window.toolbarAction("CHPaste")->trigger();
    QCOMPARE(grid->commands, std::string("XDCV"));

    window.childWindow(app::ChildKind::ChannelGrid)->close();
    // Polled with QTRY rather than checked at once, since the menu hides when the MDI area reports
    // the change of active window after the close.
    QTRY_VERIFY(!window.menuAction("mnuCHEdit")->isVisible());
}

// Each editor is asked for once from the menu and once from the tree. Only two sub-windows exist
// and only one grid was built; the later request only brings the grid to the front.
void MainWindowTest::editorsOpenOnce()
{
    Harness h;
    app::MainWindow& window = h.open();
    h.trigger("mnuOptFeature");
    clickNode(window.tree(), "N2");
    h.trigger("mnuChannelInfo");
    clickNode(window.tree(), "N1");
    QCOMPARE(window.mdiArea()->subWindowList().size(), 2);
    QCOMPARE(h.gridsMade, 1);
    QCOMPARE(window.mdiArea()->activeSubWindow(), window.childWindow(app::ChildKind::ChannelGrid));

    checkCascade(h, window);
    // A failure inside checkCascade returns only from that helper, so the test stops here itself
    // rather than going on from a broken state.
    if (QTest::currentTestFailed()) {
        return;
    }

    h.trigger("mnuCloseAll");
    QVERIFY(!window.childWindow(app::ChildKind::ChannelGrid));
    QVERIFY(!window.childWindow(app::ChildKind::OptionalFeatures));
    clickNode(window.tree(), "N1");
    // After Close All, the next request builds a new grid, so the count goes from 1 to 2.
    QCOMPARE(h.gridsMade, 2);
}

// New always asks first. Cancel keeps the edited document and its open editor. OK clears the
// changes, closes every child, reopens only the grid (the second grid built) and restores the
// new-document title.
void MainWindowTest::newAsksAndResets()
{
    Harness h;
    app::MainWindow& window = h.open();
    h.trigger("mnuOptFeature");
    h.state.model.document.settings.options.beep = 0;
    // A full copy of the edited document, so the Cancel case can be compared field by field.
    const model::ConfigDocument edited = h.state.model.document;

    h.prompts.expect("All data will be cleared.", MessageAnswer::Cancel);
    h.trigger("mnuFileNew");
    QVERIFY(h.state.model.document == edited);
    QVERIFY(window.childWindow(app::ChildKind::OptionalFeatures));

    h.prompts.expect("All data will be cleared.", MessageAnswer::Ok);
    h.trigger("mnuFileNew");
    QVERIFY(h.prompts.allAnswered());
    QCOMPARE(h.prompts.shown().back().icon, model::MessageIcon::Exclamation);
    QCOMPARE(h.prompts.shown().back().buttons, model::MessageButtons::OkCancel);
    QVERIFY(!model::documentChanged(h.state.model));
    // The new document's beep is 1 again, replacing the 0 set above.
    QCOMPARE(h.state.model.document.settings.options.beep, model::Integer(1));
    QVERIFY(!window.childWindow(app::ChildKind::OptionalFeatures));
    QVERIFY(window.childWindow(app::ChildKind::ChannelGrid));
    QCOMPARE(h.gridsMade, 2);
    QCOMPARE(window.windowTitle(), kEnglishTitle);
}

// The toolbar New asks only when documentChanged would be true. The first click, on an untouched
// document, goes straight through and rebuilds the grid (count 2). After keys[1] is set to 3,
// Cancel keeps it, and OK resets and builds grid 3.
void MainWindowTest::toolbarNewAsksOnlyWithUnsavedChanges()
{
    Harness h;
    app::MainWindow& window = h.open();
    QAction* button = window.toolbarAction("新建");

    button->trigger(); // nothing to lose: one click
    QCOMPARE(h.gridsMade, 2);

    h.state.model.document.settings.keys[1] = 3;
    h.prompts.expect("All data will be cleared.", MessageAnswer::Cancel);
    button->trigger();
    QCOMPARE(h.state.model.document.settings.keys[1], model::Integer(3));
    QCOMPARE(h.gridsMade, 2);

    h.prompts.expect("All data will be cleared.", MessageAnswer::Ok);
    button->trigger();
    QVERIFY(!model::documentChanged(h.state.model));
    QCOMPARE(h.gridsMade, 3);
    QVERIFY(h.prompts.allAnswered());
}

// Open on a changed document first asks whether to save. Cancel shows no file dialog at all. No
// shows the dialog, and an empty answer is a cancel. In both cases the document, its saved copy,
// its name, its untitled flag, the grid widget and the title stay as they were.
void MainWindowTest::openWithUnsavedChangesAndCancelChangesNothing()
{
    Harness h;
    app::MainWindow& window = h.open();
    h.state.model.document.settings.options.beep = 0;
    const model::ModelState before = h.state.model;
    FakeGrid* grid = h.lastGrid;

    h.prompts.expect("File has been modify,save it now?", MessageAnswer::Cancel);
    h.trigger("mnuFileOpen");
    QCOMPARE(h.prompts.shown().back().buttons, model::MessageButtons::YesNoCancel);
    QCOMPARE(h.prompts.shown().back().icon, model::MessageIcon::Exclamation);
    QVERIFY(h.files.asked.empty());

    // No, then a cancelled file dialog: still nothing changes.
    h.prompts.expect("File has been modify,save it now?", MessageAnswer::No);
    // An empty string in toOpen is how ScriptedFiles answers a file dialog with Cancel.
    h.files.toOpen.push_back(QString());
    h.trigger("mnuFileOpen");
    QCOMPARE(h.files.asked.size(), std::size_t(1));
    QCOMPARE(h.files.asked.back().filter, QStringLiteral("Data File (*.dat)"));

    QVERIFY(h.state.model.document == before.document);
    QVERIFY(h.state.model.savedDocument == before.savedDocument);
    QCOMPARE(h.state.model.documentFileName, before.documentFileName);
    QCOMPARE(h.state.model.isUntitled, before.isUntitled);
    // The very same grid widget is still in place, so a cancelled Open did not even reopen the
    // grid.
    QCOMPARE(window.childWindow(app::ChildKind::ChannelGrid)->widget(), static_cast<QWidget*>(grid));
    QCOMPARE(window.windowTitle(), kEnglishTitle);
    QVERIFY(h.prompts.allAnswered());
}

// Saves an edited document (beep 0) under radio1.dat, starts a new one, then opens the file. The
// document must equal the saved one, and the title must name the file. No question is expected,
// because the new document had no changes.
void MainWindowTest::openLoadsTheChosenFile()
{
    Harness h;
    app::MainWindow& window = h.open();
    const QString path = h.userFolder.filePath(QStringLiteral("radio1.dat"));
    h.state.model.document.settings.options.beep = 0;
    h.files.toSave.push_back(path);
    QVERIFY(h.window->saveAsCommand());
    const model::ConfigDocument saved = h.state.model.document;

    h.prompts.expect("All data will be cleared.", MessageAnswer::Ok);
    h.trigger("mnuFileNew");
    QCOMPARE(h.state.model.document.settings.options.beep, model::Integer(1));

    h.files.toOpen.push_back(path);
    h.trigger("mnuFileOpen"); // no unsaved changes: no question
    QVERIFY(h.state.model.document == saved);
    QVERIFY(!h.state.model.isUntitled);
    QCOMPARE(window.windowTitle(), QStringLiteral("Corvane[ZT740-16:400 - 480 MHz][File Name:radio1.dat]"));
    QVERIFY(window.childWindow(app::ChildKind::ChannelGrid));

    // A file that is refused leaves the document and reopens its grid.
    const QString broken = h.userFolder.filePath(QStringLiteral("short.dat"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 2018 bytes, one fewer than the 2019 that a save writes (see the Save test). The file is
    // rejected with "file version error."
    file.write(QByteArray(2018, '\0'));
    file.close();
    h.files.toOpen.push_back(broken);
    h.prompts.expect("file version error.");
    h.trigger("mnuFileOpen");
    // After the rejected file, the document and title still belong to radio1.dat, and a grid is
    // open again.
    QVERIFY(h.state.model.document == saved);
    QVERIFY(window.childWindow(app::ChildKind::ChannelGrid));
    QCOMPARE(window.windowTitle(), QStringLiteral("Corvane[ZT740-16:400 - 480 MHz][File Name:radio1.dat]"));
    QVERIFY(h.prompts.allAnswered());
}

// After a read the document is untitled and changed, so Save acts like Save As. The dialog is
// titled "Save As" with the data-file filter, and its preset name ends in new.dat. Cancelling
// keeps the document untitled. A name then writes a 2019-byte data file with its .NVD flags file
// beside it, and renames the window.
void MainWindowTest::saveOnADocumentReadFromTheRadioAsksForAName()
{
    Harness h;
    app::MainWindow& window = h.open();
    h.trigger("mnuReadFromRadio");
    QVERIFY(h.state.model.isUntitled);
    QVERIFY(model::documentChanged(h.state.model));
    QCOMPARE(h.gridsMade, 2); // the read reopened the grid

    h.files.toSave.push_back(QString()); // cancelled: nothing happens
    h.trigger("mnuFileSave");
    QVERIFY(h.state.model.isUntitled);
    QVERIFY(h.files.presets.last().endsWith(QStringLiteral("/new.dat")));
    QCOMPARE(h.files.asked.back().filter, QStringLiteral("Data File (*.dat)"));
    QCOMPARE(h.files.asked.back().title, QStringLiteral("Save As"));

    const QString path = h.userFolder.filePath(QStringLiteral("fleet.dat"));
    h.files.toSave.push_back(path);
    h.trigger("mnuFileSave");
    QVERIFY(!h.state.model.isUntitled);
    QVERIFY(!model::documentChanged(h.state.model));
    // The data file's size for this model, as this test pins it.
    QCOMPARE(bytesOf(path).size(), std::size_t(2019));
    QVERIFY(QFile::exists(h.userFolder.filePath(QStringLiteral("fleet.NVD"))));
    QCOMPARE(window.windowTitle(), QStringLiteral("Corvane[ZT740-16:400 - 480 MHz][File Name:fleet.dat]"));
    QVERIFY(h.prompts.allAnswered());
}

// On a document that already has a file, Save asks before overwriting, naming the file in quotes,
// with a question icon and OK/Cancel. Cancel leaves the bytes on disk untouched; OK rewrites them
// and clears the changed state.
void MainWindowTest::saveOnANamedDocumentAsksToOverwrite()
{
    Harness h;
    h.open();
    const QString path = h.userFolder.filePath(QStringLiteral("radio1.dat"));
    h.files.toSave.push_back(path);
    h.trigger("mnuFileSaveAs");
    QCOMPARE(h.state.model.documentFileName, platform::toPath(path).string());
    const std::string first = bytesOf(path);

    h.state.model.document.settings.options.beep = 0;
    h.prompts.expect("\"radio1.dat\"file will be Overwrite,Continue?", MessageAnswer::Cancel);
    h.trigger("mnuFileSave");
    QCOMPARE(h.prompts.shown().back().icon, model::MessageIcon::Question);
    QCOMPARE(h.prompts.shown().back().buttons, model::MessageButtons::OkCancel);
    QCOMPARE(bytesOf(path), first);

    h.prompts.expect("\"radio1.dat\"file will be Overwrite,Continue?", MessageAnswer::Ok);
    h.trigger("mnuFileSave");
    QVERIFY(bytesOf(path) != first);
    QVERIFY(!model::documentChanged(h.state.model));

    // Save As offers the document's own path.
    h.files.toSave.push_back(QString());
    h.trigger("mnuFileSaveAs");
    // Save As presets the document's current path, not new.dat.
    QCOMPARE(h.files.presets.last(), path);
    QVERIFY(h.prompts.allAnswered());
}

// Save As into a place where the flags file cannot be written: "file error." with the file and
// the reason, the data file that was there byte for byte as before, the document still unsaved.
void MainWindowTest::aFailedSaveNamesTheFileAndChangesNone()
{
    // A directory named like the flags file makes writing that file fail. The message must name
    // the flags path and give the system's reason, and the old data file must keep its bytes. The
    // document stays untitled and changed, and the title stays the same.
    Harness h;
    app::MainWindow& window = h.open();
    const QString path = h.userFolder.filePath(QStringLiteral("radio1.dat"));
    const QString flags = h.userFolder.filePath(QStringLiteral("radio1.NVD"));
    QFile previous(path);
    QVERIFY(previous.open(QIODevice::WriteOnly));
    previous.write("the previous file");
    previous.close();
    QVERIFY(QDir(h.userFolder.path()).mkdir(QStringLiteral("radio1.NVD")));
    h.state.model.document.settings.options.beep = 0;

    h.files.toSave.push_back(path);
    // The reason text is the operating system's description of writing to a directory.
    h.prompts.expect("file error.\r\ncannot write " + flags.toStdString() + ": Is a directory");
    QVERIFY(!window.saveAsCommand());
    QCOMPARE(bytesOf(path), std::string("the previous file"));
    QVERIFY(h.state.model.isUntitled);
    QVERIFY(model::documentChanged(h.state.model));
    QCOMPARE(window.windowTitle(), kEnglishTitle);

    // In Chinese, the same in Chinese.
    h.state.language.language = model::Language::Chinese;
    h.files.toSave.push_back(path);
    h.prompts.expect("文件错误。\r\n无法写入 " + flags.toStdString() + "：Is a directory");
    QVERIFY(!window.saveAsCommand());
    QVERIFY(h.prompts.allAnswered());
}

// A GBK-named data file, as a file dialog answers with it (Qt shows the bytes as U+FFFD), opens,
// and Save writes it back under its own bytes, its flags file beside it.
void MainWindowTest::namesThatAreNotUtf8OpenAndSaveUnderTheirBytes()
{
    // The file name is given as raw native bytes that are not UTF-8. The file is first saved
    // through the model directly, with a flag value of 1 that the open must bring back.
    Harness h;
    app::MainWindow& window = h.open();
    const std::filesystem::path folder = platform::toPath(h.userFolder.path());
    const std::filesystem::path file = folder / "\xB5\xE7\xCC\xA8.dat";
    h.state.model.flags.bandExtension = 1;
    QVERIFY(model::saveDocumentFile(h.state.model, file, h.prompts, model::Language::English));
    const std::string before = bytesOf(platform::toQString(file));
    // Converting those bytes to a QString loses them, so Qt cannot open the file by its shown name
    // and reads nothing.
    QVERIFY(before.empty()); // Qt cannot even reach the file by its shown name
    h.prompts.expect("All data will be cleared.", MessageAnswer::Ok);
    h.trigger("mnuFileNew");

    // QFile::decodeName produces the same lossy name a file dialog would return. The window must
    // still reach the original file.
    h.files.toOpen.push_back(QFile::decodeName(QByteArray::fromStdString(file.native())));
    h.trigger("mnuFileOpen");
    QVERIFY(!h.state.model.isUntitled);
    // The document's file name keeps the original bytes, not the lossy form.
    QCOMPARE(h.state.model.documentFileName, file.native());
    QCOMPARE(h.state.model.flags.bandExtension, model::Integer(1));

    h.state.model.document.settings.options.beep = 0;
    // A named document, so Save asks about overwriting first; OK lets it write.
    h.prompts.expect("file will be Overwrite", MessageAnswer::Ok);
    QVERIFY(window.saveCommand());
    // The folder must then hold exactly the original-byte .dat and .NVD names, with no second copy
    // under a lossy name.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".dat" || entry.path().extension() == ".NVD") {
            names.insert(entry.path().filename().native());
        }
    }
    QCOMPARE(names, (std::set<std::string>{"\xB5\xE7\xCC\xA8.dat", "\xB5\xE7\xCC\xA8.NVD"}));
    QVERIFY(!model::documentChanged(h.state.model));
    // Removed by their byte names, since Qt's directory cleanup may not reach them.
    std::filesystem::remove(file);
    std::filesystem::remove(folder / "\xB5\xE7\xCC\xA8.NVD");
}

// Open and Save As start in the folder last used for a data file, else in Documents when it
// exists, else at home: never in a folder that is not there.
void MainWindowTest::fileDialogsStartInTheLastDataFileFolder()
{
    // HOME points at an empty temporary folder, so Documents does not exist yet and the dialogs
    // must start at home. Creating Documents moves the start there. A Save As into dealer makes
    // that folder the start for both dialogs, and it is also stored as the last data-file folder.
    // Removing dealer falls back to Documents again.
    QTemporaryDir home;
    const QByteArray homeBefore = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    Harness h;
    app::MainWindow& window = h.open();

    h.files.toSave.push_back(QString());
    QVERIFY(!window.saveAsCommand());
    // With no folder yet, Save As presets new.dat inside the start folder.
    QCOMPARE(h.files.presets.last(), QDir(home.path()).filePath(QStringLiteral("new.dat")));
    h.files.toOpen.push_back(QString());
    h.trigger("mnuFileOpen");
    // QDir comparison matches paths that differ only in form, such as a trailing separator.
    QCOMPARE(QDir(h.files.folders.last()), QDir(home.path()));

    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    h.files.toOpen.push_back(QString());
    h.trigger("mnuFileOpen");
    QCOMPARE(QDir(h.files.folders.last()), QDir(home.filePath(QStringLiteral("Documents"))));

    // A save elsewhere makes that folder the start, for this and the next run.
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("dealer")));
    const QString saved = home.filePath(QStringLiteral("dealer/fleet.dat"));
    h.files.toSave.push_back(saved);
    QVERIFY(window.saveAsCommand());
    h.files.toSave.push_back(QString());
    QVERIFY(!window.saveAsCommand());
    QCOMPARE(h.files.presets.last(), saved);
    // The stored folder is what a later run would start in.
    QCOMPARE(platform::lastDataFileFolder(), platform::toPath(home.filePath(QStringLiteral("dealer"))));
    h.files.toOpen.push_back(QString());
    h.trigger("mnuFileOpen");
    QCOMPARE(QDir(h.files.folders.last()), QDir(home.filePath(QStringLiteral("dealer"))));

    // Once that folder is gone, Documents again.
    QVERIFY(QDir(home.filePath(QStringLiteral("dealer"))).removeRecursively());
    h.files.toOpen.push_back(QString());
    h.trigger("mnuFileOpen");
    QCOMPARE(QDir(h.files.folders.last()), QDir(home.filePath(QStringLiteral("Documents"))));
    qputenv("HOME", homeBefore);
}

// Exit on a changed, untitled document. Cancel stays. No leaves without a file. Yes goes to Save
// As: a chosen name saves the file and leaves, while a cancelled dialog keeps the window open and
// writes nothing.
void MainWindowTest::exitAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialogAnswered"); // Yes goes through Save As: the name or a cancel
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Cancel stays") << int(MessageAnswer::Cancel) << false << false << false;
    QTest::newRow("No leaves without saving") << int(MessageAnswer::No) << false << true << false;
    QTest::newRow("Yes saves, then leaves") << int(MessageAnswer::Yes) << true << true << true;
    QTest::newRow("Yes, save cancelled: stays") << int(MessageAnswer::Yes) << false << false << false;
}

// Each row answers the question and, for Yes, the following save dialog. Whether the window is
// still visible and whether the file exists then show which way Exit went.
void MainWindowTest::exitAsksAboutUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, saveDialogAnswered);
    QFETCH(bool, closes);
    QFETCH(bool, saved);

    Harness h;
    app::MainWindow& window = h.open();
    const QString path = h.userFolder.filePath(QStringLiteral("kept.dat"));
    h.state.model.document.settings.options.beep = 0;
    h.prompts.expect("File has been modify,save it now?", static_cast<MessageAnswer>(answer));
    if (static_cast<MessageAnswer>(answer) == MessageAnswer::Yes) {
        h.files.toSave.push_back(saveDialogAnswered ? path : QString());
    }
    h.trigger("mnuFileExit");
    QCOMPARE(!window.isVisible(), closes);
    QCOMPARE(QFile::exists(path), saved);
    QVERIFY(h.prompts.allAnswered());

    // Without changes Exit asks nothing.
    if (!closes) {
        h.prompts.expect("All data will be cleared.", MessageAnswer::Ok);
        h.trigger("mnuFileNew");
        h.trigger("mnuFileExit");
        QVERIFY(!window.isVisible());
    }
}

// Starts in Chinese with the features editor open, then switches languages through the language
// dialog. Switching rebuilds titles, panels, menus, tooltips and the tree, switches Qt's own
// dialog texts, and closes every child except a newly built grid. Choosing the language already in
// use closes and rebuilds nothing.
void MainWindowTest::languageSwitchRebuildsTheWindow()
{
    Harness h(true);
    app::MainWindow& window = h.open();
    QCOMPARE(window.windowTitle(), kChineseTitle);
    QCOMPARE(window.portPanel()->text(), QStringLiteral("通信口1"));
    QCOMPARE(treeTexts(window.tree()),
             (QStringList{"ZT740", "信道信息(C)", "功能设定(O)", "键设置(K)", "扫描信息(S)",
                          "DTMF(双音多频)(D)", "嵌入信息(M)", "本机信息(L)"}));
    QVERIFY(window.menuAction("mnuHelpTopic")->isVisible());
    // Qt's own dialogs (the file dialogs) speak Chinese too: Qt's Chinese catalogue is installed
    // on the system (scripts/install-deps.sh) and in the application.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("文件名称(&N)："));
    h.trigger("mnuOptFeature");

    // ModalAnswerer handles the next modal dialog: it picks the list entry and presses OK, and
    // answered() reports whether a dialog came at all.
    auto choose = [&](int index) {
        testing::ModalAnswerer answer([index](QWidget* modal) {
            modal->findChild<QComboBox*>(QStringLiteral("languageList"))->setCurrentIndex(index);
            modal->findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
        });
        h.trigger("mnuLanguage");
        QVERIFY(answer.answered());
    };

    choose(0); // English
    QCOMPARE(window.windowTitle(), kEnglishTitle);
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    QCOMPARE(window.portPanel()->text(), QStringLiteral("COM1"));
    QCOMPARE(window.menuAction("mnuFile")->text(), QStringLiteral("&File"));
    QCOMPARE(window.menuAction("mnuDTMF")->text(), QStringLiteral("&DTMF"));
    QCOMPARE(window.toolbarAction("保存")->toolTip(), QStringLiteral("&Save"));
    QCOMPARE(treeTexts(window.tree()).at(5), QStringLiteral("DTMF"));
    QCOMPARE(visibleCaptions(window.menu("mnuHelp")), QStringList{QStringLiteral("&About Corvane")});
    QVERIFY(!window.childWindow(app::ChildKind::OptionalFeatures));
    QVERIFY(window.childWindow(app::ChildKind::ChannelGrid));
    // Grid 2 is the one rebuilt by the switch; the features window is gone.
    QCOMPARE(h.gridsMade, 2);
    QCOMPARE(h.state.language.appliedLanguage, model::Language::English);

    // Choosing the language in use changes nothing and closes nothing.
    h.trigger("mnuOptFeature");
    choose(0);
    QVERIFY(window.childWindow(app::ChildKind::OptionalFeatures));
    QCOMPARE(h.gridsMade, 2);

    choose(1); // back to Chinese
    QCOMPARE(window.windowTitle(), kChineseTitle);
    QCOMPARE(window.menuAction("mnuFile")->text(), QStringLiteral("文件&F"));
    QCOMPARE(window.portPanel()->text(), QStringLiteral("通信口1"));
    QCOMPARE(treeTexts(window.tree()).at(1), QStringLiteral("信道信息(C)"));
    QVERIFY(window.menuAction("mnuHelpTopic")->isVisible());
    // Switching back builds grid 3, since that is a real change.
    QCOMPARE(h.gridsMade, 3);
}

// A language chosen outside the window is not applied until the window receives an activation
// change. It is applied then, rebuilding the grid once; a second activation finds nothing to
// apply.
void MainWindowTest::activationAppliesALanguageChangedElsewhere()
{
    Harness h(true);
    app::MainWindow& window = h.open();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // applyLanguageChoice returns true because the language really changes from Chinese to
    // English.
    QVERIFY(model::applyLanguageChoice(h.state.language, model::Language::English));
    QCOMPARE(window.windowTitle(), kChineseTitle); // not before the window becomes active again

    // The event is sent directly rather than by switching focus, so the moment it arrives is under
    // the test's control.
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(&window, &activation);
    QCOMPARE(window.windowTitle(), kEnglishTitle);
    QCOMPARE(h.gridsMade, 2);
    QApplication::sendEvent(&window, &activation); // nothing left to apply
    QCOMPARE(h.gridsMade, 2);
}

// With test mode on before open, the test-data item appears with its caption. Its tree node (N10)
// sits between Embedded Message and Local Message, and clicking it runs the registered dialog.
void MainWindowTest::testModeShowsTestData()
{
    Harness h;
    h.state.model.testModeOn = true;
    bool shown = false;
    h.editors.dialogs[app::DialogKind::TestData] = [&shown](app::MainWindow&) { shown = true; };
    app::MainWindow& window = h.open();
    QVERIFY(window.menuAction("mnuTestData")->isVisible());
    QCOMPARE(window.menuAction("mnuTestData")->text(), QStringLiteral("Test Data &Information"));
    QCOMPARE(treeTexts(window.tree()).mid(6),
             (QStringList{"Embedded Message", "Test Data Information", "Local Message"}));
    clickNode(window.tree(), "N10");
    QVERIFY(shown);
}

// The tree-view item and the panel's own close button both hide the tree panel and leave the item
// unchecked. The toolbar and status-bar items toggle their bars the same way.
void MainWindowTest::viewTogglesAndTreePanelClose()
{
    Harness h;
    app::MainWindow& window = h.open();
    QAction* treeView = window.menuAction("mnuTreeView");
    treeView->trigger();
    QVERIFY(!window.treePanel()->isVisible());
    QVERIFY(!treeView->isChecked());
    treeView->trigger();
    QVERIFY(window.treePanel()->isVisible());

    // The panel's close button is the last action of its toolbar.
    window.treePanel()->findChild<QToolBar*>(QStringLiteral("treeToolbar"))->actions().last()->trigger();
    QVERIFY(!window.treePanel()->isVisible());
    QVERIFY(!treeView->isChecked());

    window.menuAction("mnuViewToolbar")->trigger();
    QVERIFY(!window.toolbar()->isVisible());
    QVERIFY(!window.menuAction("mnuViewToolbar")->isChecked());
    window.menuAction("mnuViewStatusBar")->trigger();
    QVERIFY(!window.statusBar()->isVisible());
    window.menuAction("mnuViewStatusBar")->trigger();
    QVERIFY(window.statusBar()->isVisible());
    QVERIFY(window.menuAction("mnuViewStatusBar")->isChecked());
}

// The tree panel cannot be made narrower than 300 twips, converted to pixels for this window.
// Dragging far left stops exactly at that width. +60 then -59 ends one pixel above it, one more
// pixel reaches it, and a further pixel is refused. Dragging far right still leaves room for the
// handle.
void MainWindowTest::splitterRefusesWidthsUnder300Twips()
{
    Harness h;
    app::MainWindow& window = h.open();
    QWidget* handle = window.splitter()->handle(1);
    const int minimum = platform::pixelsFromTwipsX(300, &window);
    // Press, move and release on the handle itself, as a real drag would be delivered.
    auto drag = [&](int dx) {
        const QPoint start(handle->width() / 2, handle->height() / 2);
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        QTest::mouseMove(handle, start + QPoint(dx, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(dx, 0));
    };
    drag(-2000);
    QCOMPARE(window.treePanel()->width(), minimum);
    drag(60);
    QCOMPARE(window.treePanel()->width(), minimum + 60);
    drag(-59);
    QCOMPARE(window.treePanel()->width(), minimum + 1);
    drag(-1);
    QCOMPARE(window.treePanel()->width(), minimum);
    drag(-1);
    QCOMPARE(window.treePanel()->width(), minimum);
    // Nor wider than the client area.
    drag(5000);
    QVERIFY(window.treePanel()->width() + window.splitter()->handleWidth() <= window.splitter()->width());
}

// The first window is moved, resized and closed inside its own scope. The store then holds the
// position and size in twips, and a second window opened later comes back at the same pixel
// rectangle. Pixels to twips and back must round-trip exactly.
void MainWindowTest::geometrySurvivesARestart()
{
    QRect placed;
    {
        Harness h;
        app::MainWindow& window = h.open();
        window.move(123, 77);
        window.resize(701, 523);
        placed = QRect(window.pos(), window.size());
        // Closing, not destruction, writes the geometry; the scope end then destroys the Harness.
        window.close();
        QVERIFY(!window.isVisible());
    }
    const platform::WindowGeometryTwips stored = platform::readMainWindowGeometry();
    QCOMPARE(stored.left, platform::twipsFromPixelsX(placed.x()));
    QCOMPARE(stored.width, platform::twipsFromPixelsX(placed.width()));
    Harness again;
    app::MainWindow& window = again.open();
    QCOMPARE(QRect(window.pos(), window.size()), placed);
}

// A stored size of 9000 by 6000 twips is restored. A window that is moved and then closed while
// minimised must leave that stored record exactly as it was.
void MainWindowTest::minimisedWindowLeavesTheStoredGeometry()
{
    const platform::WindowGeometryTwips stored{1500, 1200, 9000, 6000};
    platform::writeMainWindowGeometry(stored);
    Harness h;
    app::MainWindow& window = h.open();
    QCOMPARE(window.size(), QSize(platform::pixelsFromTwipsX(9000), platform::pixelsFromTwipsY(6000)));
    window.move(300, 200);
    window.setWindowState(Qt::WindowMinimized);
    window.close();
    QCOMPARE(platform::readMainWindowGeometry(), stored);
}

// Every radio command goes to the RadioCommands object, and the expected call order is radioInfo
// twice (menu item and node N9), then password, port, write and read. Read comes last because it
// replaces the document. After each port change the port panel reflects the new port.
void MainWindowTest::radioCommandsGoThroughTheSeam()
{
    Harness h;
    app::MainWindow& window = h.open();
    // Drops the reset made during open() so only these calls are counted.
    h.radio.calls.clear();
    h.trigger("mnuEMG");
    clickNode(window.tree(), "N9");
    h.trigger("MnuProPassWord");
    window.toolbarAction("CommSet")->trigger();
    QCOMPARE(window.portPanel()->text(), QStringLiteral("COM virtual radio"));
    window.toolbarAction("WriteRadio")->trigger();
    window.toolbarAction("ReadRadio")->trigger();
    QCOMPARE(h.radio.calls,
             (std::vector<std::string>{"radioInfo", "radioInfo", "password", "port", "write", "read"}));
    h.radio.portAfterDialog = "ttyUSB0";
    h.trigger("mnuComm");
    QCOMPARE(window.portPanel()->text(), QStringLiteral("COM ttyUSB0"));
}

// A value typed into the features editor is not in the document until its field is left. Write
// must commit the open editors before starting: the radio sees beep 0 and the grid commits once.
// The focus stays in the field, so the user's editing is not interrupted.
void MainWindowTest::writeCommitsTheFocusedControlsFirst()
{
    Harness h;
    app::MainWindow& window = h.open();
    // Without an active window the field cannot take keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    h.trigger("mnuOptFeature");
    auto* field = window.childWindow(app::ChildKind::OptionalFeatures)
                      ->findChild<QLineEdit*>(QStringLiteral("beepField"));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("0"));
    QCOMPARE(h.state.model.document.settings.options.beep, model::Integer(1)); // not yet committed

    h.trigger("mnuWriteToRadio");
    QCOMPARE(h.radio.beepAtWrite, 0);
    QCOMPARE(h.lastGrid->commits, 1); // the grid commits its own way
    QVERIFY(field->hasFocus());       // the edit goes on where it was
}

// Keys pressed inside the grid reach the main window's commands. Ctrl+W starts a write and does
// not close the child window. Delete and Ctrl+C become the grid's D and C. Ctrl+N asks the New
// question, answered with Cancel here.
void MainWindowTest::shortcutsReachTheirCommands()
{
    Harness h;
    app::MainWindow& window = h.open();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    FakeGrid* grid = h.lastGrid;
    grid->setFocusPolicy(Qt::StrongFocus);
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    h.radio.calls.clear();
    // Ctrl+W must go to Write and not to the sub-window's own close shortcut; the grid is checked
    // to still be open below.
    QTest::keyClick(grid, Qt::Key_W, Qt::ControlModifier); // not the child frame's Close
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(h.radio.calls, std::vector<std::string>{"write"});
    QCOMPARE(grid->commands, std::string("DC"));
    QVERIFY(window.childWindow(app::ChildKind::ChannelGrid));

    h.prompts.expect("All data will be cleared.", MessageAnswer::Cancel);
    QTest::keyClick(grid, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(h.prompts.allAnswered());
}

// While a radio operation runs, what would change or replace the document or start another
// transfer is disabled (menu item, toolbar button, tree node), not silently ignored; the window
// does not close. Everything comes back when the operation ends.
void MainWindowTest::busyRadioDisablesCommandsAndBlocksExit()
{
    // ModelInformation gets a do-nothing dialog so that mnuModelInfo is enabled when idle. Without
    // a registration it would stay disabled for that reason alone, and the busy check could not
    // tell the two apart.
    Harness h;
    h.editors.dialogs[app::DialogKind::ModelInformation] = [](app::MainWindow&) {};
    app::MainWindow& window = h.open();
    h.radio.calls.clear();
    const QStringList waiting{"mnuFileNew",       "mnuFileOpen",     "mnuFileSave", "mnuFileSaveAs",
                              "mnuReadFromRadio", "mnuWriteToRadio", "mnuEMG",      "mnuModelInfo",
                              "mnuComm",          "MnuProPassWord",  "mnuLanguage"};
    const QStringList waitingButtons{"新建", "打开", "保存", "ReadRadio", "WriteRadio", "CommSet"};
    const QStringList staying{"mnuFileExit", "mnuChannelInfo", "mnuOptFeature", "mnuHelpAbout"};
    // `busy` true expects every item in the two waiting lists disabled and node N9 disabled. Exit,
    // the editors, About and node N2 must stay enabled either way.
    auto check = [&](bool busy) {
        for (const QString& item : waiting) {
            QVERIFY2(window.menuAction(item.toStdString())->isEnabled() == !busy, qPrintable(item));
        }
        for (const QString& key : waitingButtons) {
            QVERIFY2(window.toolbarAction(key.toStdString())->isEnabled() == !busy, qPrintable(key));
        }
        for (const QString& item : staying) {
            QVERIFY2(window.menuAction(item.toStdString())->isEnabled(), qPrintable(item));
        }
        QCOMPARE(bool(treeNode(window.tree(), QStringLiteral("N9"))->flags() & Qt::ItemIsEnabled), !busy);
        QVERIFY(treeNode(window.tree(), QStringLiteral("N2"))->flags() & Qt::ItemIsEnabled);
    };

    h.radio.setBusy(true);
    check(true);
    for (const QString& item : waiting) {
        // Disabled items do nothing when triggered, and their shortcuts below reach nothing
        // either.
        h.trigger(item.toStdString()); // a disabled item, its shortcut included, reaches nothing
    }
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    clickNode(window.tree(), QStringLiteral("N9"));
    QVERIFY(h.radio.calls.empty());
    QVERIFY(h.files.asked.empty()); // no file dialog under a running operation
    // A close request while busy is refused: the window stays visible.
    window.close();
    QVERIFY(window.isVisible());

    h.radio.setBusy(false);
    check(false);
    // A language change rebuilds the tree: the states hold there too.
    h.radio.setBusy(true);
    // The tree is rebuilt here while busy; its nodes must come back with the busy states, not all
    // enabled.
    window.Change_Language();
    check(true);
    h.radio.setBusy(false);
    window.close();
    QVERIFY(!window.isVisible());
}

// Values set just before closing end up in the setting record file that the close writes into the
// user folder.
void MainWindowTest::shutdownWritesTheSettingRecord()
{
    Harness h;
    app::MainWindow& window = h.open();
    h.state.model.radioInfo.infoFlags = {1, 0, 1};
    h.radio.identity = {true, false};
    window.close();
    const std::string record = bytesOf(platform::toQString(h.paths.settingRecordFile()));
    // Compared byte for byte over 16 bytes; the length is given explicitly so the embedded zero
    // bytes count.
    QCOMPARE(record, std::string("\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00", 16));
}

// The key editor's factory throws. The menu path shows "frmMain_mnuKeyAssignm_Click", while the
// tree path (N3) shows "frmMain_TreeView1_NodeClick" and adds no sub-window. The features editor
// still opens afterwards, so the window stays usable.
void MainWindowTest::errorGuardKeepsTheWindowUsable()
{
    Harness h;
    app::MainWindow& window = h.open();
    h.prompts.expect("frmMain_mnuKeyAssignm_Click");
    h.trigger("mnuKeyAssignm");
    QCOMPARE(h.prompts.shown().back().text, std::string("frmMain_mnuKeyAssignm_Click"));
    h.prompts.expect("frmMain_TreeView1_NodeClick");
    clickNode(window.tree(), "N3");
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);

    h.trigger("mnuOptFeature"); // still working
    QVERIFY(window.childWindow(app::ChildKind::OptionalFeatures));
    QVERIFY(h.prompts.allAnswered());
}

// Numeric ports print after the port label. An empty port gives COM0, a device name follows the
// label after a space, and "virtual" becomes the virtual radio in either language.
void MainWindowTest::portPanelText_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("text");
    QTest::newRow("COM3") << "3" << false << "COM3";
    QTest::newRow("COM12 in Chinese") << "12" << true << "通信口12";
    QTest::newRow("none") << "" << false << "COM0";
    QTest::newRow("device") << "ttyACM0" << false << "COM ttyACM0";
    QTest::newRow("virtual radio") << "virtual" << false << "COM virtual radio";
    QTest::newRow("virtual radio in Chinese") << "virtual" << true << "通信口 虚拟对讲机";
}

// Calls the free function directly, without a window.
void MainWindowTest::portPanelText()
{
    QFETCH(QString, port);
    QFETCH(bool, chinese);
    QFETCH(QString, text);
    QCOMPARE(
        app::portPanelText(port.toStdString(), chinese ? model::Language::Chinese : model::Language::English),
        text);
}

// The Window menu is filled when it is about to show: Cascade, Close All, then one numbered entry
// per open child in order, the active child checked. Choosing an entry activates that child. After
// Close All only the fixed entries remain.
void MainWindowTest::windowMenuListsTheOpenChildren()
{
    Harness h;
    app::MainWindow& window = h.open();
    h.trigger("mnuOptFeature");
    QMenu* menu = window.menu("mnuWindow");
    // Emitting the signal fills the menu without popping it up.
    emit menu->aboutToShow();
    QCOMPARE(visibleCaptions(menu), (QStringList{"&Cascade", "-", "Close All &Windows", "-",
                                                 "&1 Channel Information", "&2 Function Setup"}));
    QVERIFY(menu->actions().last()->isChecked());
    // The second-to-last action is the grid's entry.
    menu->actions().at(menu->actions().size() - 2)->trigger();
    QCOMPARE(window.mdiArea()->activeSubWindow(), window.childWindow(app::ChildKind::ChannelGrid));

    checkCascade(h, window);
    if (QTest::currentTestFailed()) {
        return;
    }

    h.trigger("mnuCloseAll");
    emit menu->aboutToShow();
    QCOMPARE(visibleCaptions(menu), (QStringList{"&Cascade", "-", "Close All &Windows"}));
}

// The English box shows the model line and no system-information button, and the Chinese box the
// reverse. Both show a version label followed by three dot-separated numbers, and a non-empty
// disclaimer.
void MainWindowTest::aboutBoxes()
{
    struct Expected
    {
        bool chinese;
        QString title;
        QString versionLabel;
        QString description;
        bool forModel;
    };
    for (const Expected& expected :
         {Expected{false, "About Corvane", "Version ", "Corvane RADIO PROGRAMMING SOFTWARE", true},
          Expected{true, "关于 Corvane", "版本 ", "Corvane 对讲机编程软件 ", false}}) {
        Harness h(expected.chinese);
        app::MainWindow& window = h.open();
        QString title, version, description, disclaimer;
        bool forModel = false, systemInfo = false;
        // Reads the box while it is modal, then closes it with OK so that trigger() returns.
        testing::ModalAnswerer answer([&](QWidget* box) {
            title = box->windowTitle();
            version = box->findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
            description = box->findChild<QLabel*>(QStringLiteral("lblDescription"))->text();
            disclaimer = box->findChild<QLabel*>(QStringLiteral("lblDisclaimer"))->text();
            const QLabel* model = box->findChild<QLabel*>(QStringLiteral("lblForModel"));
            forModel = model && model->text() == QLatin1String("FOR ZT740");
            systemInfo = box->findChild<QPushButton*>(QStringLiteral("cmdSysInfo")) != nullptr;
            box->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        window.toolbarAction("About")->trigger();
        QVERIFY(answer.answered());
        QCOMPARE(title, expected.title);
        QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(expected.versionLabel) +
                                    QStringLiteral("\\d+\\.\\d+\\.\\d+$"))
                     .match(version)
                     .hasMatch(),
                 qPrintable(version));
        QCOMPARE(description, expected.description);
        QCOMPARE(forModel, expected.forModel);
        QCOMPARE(systemInfo, expected.chinese);
        QVERIFY(!disclaimer.isEmpty());
    }
}

// With the starter returning false, the Chinese box's system-information button shows a message
// that the information is not available. With it returning true, the box closes with no message.
void MainWindowTest::chineseAboutBoxSystemInformation()
{
    Harness h(true);
    h.open();
    h.prompts.expect("此时系统信息不可用");
    testing::ModalAnswerer answer([](QWidget* box) {
        box->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
        box->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    h.trigger("mnuHelpAbout");
    QVERIFY(answer.answered());
    QVERIFY(h.prompts.allAnswered());

    h.systemInfoStarts = true; // a system-information program started: no message
    testing::ModalAnswerer again([](QWidget* box) {
        box->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
        box->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    h.trigger("mnuHelpAbout");
    QVERIFY(again.answered());
}

// In Chinese, F1 in the grid field opens the help window at the grid's topic, on the Chinese page.
// The Help Topics item reuses the same window at topic 0, and F1 on a highlighted menu item shows
// that item's topic and closes the menu. The help window ends with its main window. In English F1
// opens nothing, while an editor's Help button still opens the English page.
void MainWindowTest::helpFollowsTheFocusedControl()
{
    {
        Harness h(true);
        app::MainWindow& window = h.open();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        h.lastGrid->field->setFocus();
        QTRY_VERIFY(h.lastGrid->field->hasFocus());
        QTest::keyClick(h.lastGrid->field, Qt::Key_F1);
        platform::HelpWindow* help = testing::shownHelpWindow();
        QVERIFY(help);
        QCOMPARE(help->topic(), 3100); // the column's own topic falls back to the grid's
        QVERIFY(help->page().endsWith(QStringLiteral("help/zh/index.html")));
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("信道信息")));

        h.trigger("mnuHelpTopic");
        QCOMPARE(testing::shownHelpWindow(), help);
        QCOMPARE(help->topic(), 0);

        // A highlighted menu item has its own topic.
        QMenu* file = window.menu("mnuFile");
        file->popup(window.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(file->isVisible());
        file->setActiveAction(window.menuAction("mnuFileOpen"));
        QTest::keyClick(file, Qt::Key_F1);
        // 102 is the help context that menusAreBuiltAsListed expects for mnuFileOpen.
        QCOMPARE(help->topic(), 102);
        QVERIFY(!file->isVisible());
    }
    // Checked after the first Harness, and with it the main window, has been destroyed.
    QVERIFY(!testing::shownHelpWindow()); // it ended with the main window
    {
        Harness h(false);
        app::MainWindow& window = h.open();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        h.lastGrid->field->setFocus();
        QTRY_VERIFY(h.lastGrid->field->hasFocus());
        QTest::keyClick(h.lastGrid->field, Qt::Key_F1); // English: no help file attached
        QVERIFY(!testing::shownHelpWindow());
        window.showHelpTopic(3600); // an editor's Help button
        QVERIFY(testing::shownHelpWindow());
        QCOMPARE(testing::shownHelpWindow()->topic(), 3600);
        QVERIFY(testing::shownHelpWindow()->page().endsWith(QStringLiteral("help/en/index.html")));
    }
}

int main(int argc, char* argv[])
{
    // Created before QApplication and destroyed after it, so the whole run uses these folders.
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    // Several tests close their main window; this keeps those closes from asking the application
    // to quit during the run.
    QApplication::setQuitOnLastWindowClosed(false);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
