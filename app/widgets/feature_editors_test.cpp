// Corvane as it starts, with its Function Setup, Key Setting and Scan Information editors: opened
// from the menu and the tree, one instance each, in the language current when they open; "Alert
// Locked" reaching the open key window and "Freqency Band Extension" the open channel views; the
// scan window among the channel views while it is open; and one changed setting of each window
// surviving Save and Open, and Write to the virtual radio and Read.

#include "app/widgets/feature_editors.h"
#include "app/widgets/link_radio_commands.h"
#include "app/widgets/startup.h"
#include "features/widgets/key_assignment_window.h"
#include "features/widgets/optional_features_window.h"
#include "features/widgets/scan_settings_window.h"
#include "model/new_document.h"
#include "model/profile_file.h"
#include "platform/resource_paths.h"
#include "platform/window_geometry_store.h"
#include "testsupport/qt/isolated_user_folders.h"
#include "testsupport/qt/modal_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <deque>

using namespace corvane;
using features::opt::Setting;
using testing::ModalScript;

namespace {

constexpr int kOperationTimeoutMs = 30000;
constexpr const char* kProgressWindow = "corvane::link::ProgressWindow";

class ScriptedFiles : public platform::FileChooser
{
public:
    std::deque<QString> toOpen;
    std::deque<QString> toSave;

    std::optional<QString> chooseFileToOpen(QWidget*, const platform::FileDialogTexts&, const QString&) override
    {
        return next(toOpen);
    }
    std::optional<QString> chooseFileToSave(QWidget*, const platform::FileDialogTexts&, const QString&) override
    {
        return next(toSave);
    }

private:
    static std::optional<QString> next(std::deque<QString>& answers)
    {
        if (answers.empty()) {
            QTest::qFail("unexpected file dialog", __FILE__, __LINE__);
            return std::nullopt;
        }
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Stands for the channel grid: a plain child window that, while it lives, is the grid of the
// run's channel views and counts the refreshes asked of it.
class StandInGrid : public QWidget, public channels::ChannelObserver
{
public:
    explicit StandInGrid(channels::ChannelViews& views) : m_views(views)
    {
        setWindowTitle(QStringLiteral("Channel Information"));
        m_views.setGrid(this);
    }
    ~StandInGrid() override { m_views.remove(this); }
    bool channelGridOpen() const override { return true; }
    void showAllGridRows() override { ++refreshes; }

    int refreshes = 0;

private:
    channels::ChannelViews& m_views;
};

// A run of Corvane over a temporary user folder with the feature editors registered and the
// in-process virtual radio as its port.
struct Corvane
{
    Corvane()
    {
        paths = {platform::resourceFolder(), platform::toPath(user.path())};
        memoryFile = platform::toPath(user.filePath(QStringLiteral("virtual-radio.bin")));
        QDir(user.path()).mkpath(QStringLiteral("language"));
        model::writeIniString(paths.setupFile(), "language", "comPort", "virtual");
        app::StartupSeams seams;
        seams.portCheck = [](const std::string& configured) { return configured; };
        seams.editors.children[app::ChildKind::ChannelGrid] = [this](app::MainWindow& window) {
            grid = new StandInGrid(window.state().channelViews);
            return grid;
        };
        app::registerFeatureEditors(seams.editors);
        auto chooser = std::make_unique<ScriptedFiles>();
        files = chooser.get();
        seams.files = std::move(chooser);
        seams.radioCommands = [this](app::AppState& state) {
            auto made = std::make_unique<app::LinkRadioCommands>(state, paths, memoryFile);
            commands = made.get();
            return made;
        };
        seams.splashMilliseconds = 60000;
        run = app::startup(paths, false, std::move(seams));
        run->splash->close();
        window().show();
        window().activateWindow();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window());
    }

    app::MainWindow& window() { return *run->mainWindow; }
    app::AppState& state() { return run->state; }
    model::ConfigDocument& document() { return run->state.model.document; }
    void trigger(std::string_view item) { window().menuAction(item)->trigger(); }

    template <class Editor>
    Editor* open(std::string_view item, app::ChildKind kind)
    {
        trigger(item);
        QMdiSubWindow* frame = window().childWindow(kind);
        return frame ? qobject_cast<Editor*>(frame->widget()) : nullptr;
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
        QTest::keyClick(options->list(Setting::TotTime), Qt::Key_End);
        QCheckBox* locked = options->check(Setting::AlertLocked);
        QVERIFY(locked->isChecked()); // a new document's alert function is locked
        QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(6, locked->height() / 2));

        features::FrmKeyAssignm* keys = openKeys();
        QVERIFY(keys);
        QTest::keyClick(keys->keyList(0), Qt::Key_Home);
        QTest::keyClick(keys->keyList(0), Qt::Key_Down);
        QTest::keyClick(keys->keyList(0), Qt::Key_Down);

        features::FrmScanInfo* scan = openScan();
        QVERIFY(scan);
        QTest::keyClick(scan->priorityList(), Qt::Key_Down);
        QTest::keyClick(scan->priorityChannelList(), Qt::Key_Home);

        QCOMPARE(document().settings.options.totTime, model::Integer(40));
        QCOMPARE(state().model.flags.alertEnabled, model::Integer(1));
        QCOMPARE(document().settings.keys[0], model::Integer(2));
        QCOMPARE(document().settings.scan[0], model::Integer(1));
        QCOMPARE(document().settings.scan[1], model::Integer(1));
    }

    // The changed settings, in the document and in each window opened again.
    void expectTheChangedSettings()
    {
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

    QTemporaryDir user;
    app::SettingsPaths paths;
    std::filesystem::path memoryFile;
    ScriptedFiles* files = nullptr;
    StandInGrid* grid = nullptr;
    app::LinkRadioCommands* commands = nullptr;
    std::unique_ptr<app::CorvaneRun> run;
};

QTreeWidgetItem* treeNode(const QTreeWidget* tree, const QString& key)
{
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->data(0, Qt::UserRole + 1).toString() == key) {
            return root->child(i);
        }
    }
    return nullptr;
}

} // namespace

class FeatureEditorsTest : public QObject
{
    Q_OBJECT

private slots:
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
        QVERIFY2(window.menuAction(editor.item)->isEnabled(), editor.item);
        QTreeWidgetItem* node = treeNode(window.tree(), QString::fromLatin1(editor.node));
        QVERIFY2(node && (node->flags() & Qt::ItemIsEnabled), editor.node);
        corvane.trigger(editor.item);
        QMdiSubWindow* frame = window.childWindow(editor.kind);
        QVERIFY2(frame, editor.item);
        QCOMPARE(frame->widget()->windowTitle(), QString::fromUtf8(editor.title));
        corvane.trigger(editor.item);
        QCOMPARE(window.childWindow(editor.kind), frame);
    }
    QCOMPARE(window.mdiArea()->subWindowList().size(), 4); // with the channel grid

    // Close closes the child frame.
    auto* keys = qobject_cast<features::FrmKeyAssignm*>(window.childWindow(app::ChildKind::KeyAssignment)->widget());
    QTest::mouseClick(keys->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!window.childWindow(app::ChildKind::KeyAssignment));
}

void FeatureEditorsTest::editorsOpenInTheLanguageCurrentThen()
{
    Corvane corvane;
    QVERIFY(corvane.openFeatures());
    QVERIFY(corvane.openScan());
    model::LanguageState& language = corvane.state().language;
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
    corvane.state().model.flags.alertEnabled = 1;
    corvane.document().settings.keys = {15, 1, 15, 3};
    features::FrmKeyAssignm* keys = corvane.openKeys();
    QVERIFY(keys);
    QCOMPARE(keys->keyList(0)->currentText(), QStringLiteral("Alert Key"));
    features::FrmOptFeatures* options = corvane.openFeatures();
    QVERIFY(options);
    QCheckBox* locked = options->check(Setting::AlertLocked);
    QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(6, locked->height() / 2));
    QCOMPARE(corvane.state().model.flags.alertEnabled, model::Integer(0));
    QCOMPARE(corvane.document().settings.keys, (std::array<model::Integer, 4>{0, 1, 0, 3}));
    QCOMPARE(keys->keyList(0)->currentText(), QStringLiteral("None"));
    QCOMPARE(keys->keyList(2)->currentText(), QStringLiteral("None"));

    // Without a key window the keys are cleared all the same.
    QTest::mouseClick(keys->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!corvane.window().childWindow(app::ChildKind::KeyAssignment));
    QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(6, locked->height() / 2));
    corvane.document().settings.keys[3] = 15;
    QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(6, locked->height() / 2));
    QCOMPARE(corvane.document().settings.keys[3], model::Integer(0));
}

void FeatureEditorsTest::bandExtensionRefreshesTheOpenGrid()
{
    Corvane corvane;
    model::appendChannelEntry(corvane.document(), 1, "50000000", "50000000");
    QVERIFY(corvane.grid);
    features::FrmOptFeatures* options = corvane.openFeatures();
    QVERIFY(options);
    QCheckBox* extension = options->check(Setting::BandExtension);
    QVERIFY(extension->isEnabled());
    QTest::mouseClick(extension, Qt::LeftButton, {}, QPoint(6, extension->height() / 2));
    QCOMPARE(corvane.state().model.flags.bandExtension, model::Integer(1));
    QCOMPARE(corvane.grid->refreshes, 1);
    QTest::mouseClick(extension, Qt::LeftButton, {}, QPoint(6, extension->height() / 2));
    QCOMPARE(corvane.document().channels[0].txFreq.value(), std::string("48000000"));
    QCOMPARE(corvane.grid->refreshes, 2);
}

void FeatureEditorsTest::scanWindowIsAChannelViewWhileOpen()
{
    Corvane corvane;
    QVERIFY(!corvane.state().channelViews.scanWindowOpen());
    features::FrmScanInfo* scan = corvane.openScan();
    QVERIFY(scan);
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
    const QString file = corvane.user.filePath(QStringLiteral("features.dat"));
    corvane.files->toSave.push_back(file);
    corvane.trigger("mnuFileSaveAs");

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
    {
        ModalScript script;
        script.message(QStringLiteral("Write data to radio.")).watch(kProgressWindow);
        script.message(QStringLiteral("Write Data Completed."));
        corvane.trigger("mnuWriteToRadio");
        QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), kOperationTimeoutMs);
        QCOMPARE(script.errors(), QStringList());
    }
    corvane.window().LoadNewDoc();
    corvane.expectANewDocument();
    {
        ModalScript script;
        script.message(QStringLiteral("Read data from radio.")).watch(kProgressWindow);
        script.message(QStringLiteral("Read Data Completed."));
        corvane.trigger("mnuReadFromRadio");
        QTRY_VERIFY_WITH_TIMEOUT(script.done() && !corvane.commands->isBusy(), kOperationTimeoutMs);
        QCOMPARE(script.errors(), QStringList());
    }
    QCOMPARE(corvane.commands->operations().lastResult(), link::OperationResult::Succeeded);
    corvane.expectTheChangedSettings();
}

int main(int argc, char* argv[])
{
    const testing::IsolatedUserFolders userFolders;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    FeatureEditorsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "feature_editors_test.moc"
