/*
 * Starts the whole application for tests in a temporary user folder, and offers helpers that
 * trigger menu items and find widgets. The constructor writes any requested setup and test-mode
 * access files, then fills StartupSeams: the port check, a StandInGrid for the channel grid, a
 * ScriptedFiles chooser and, if asked, LinkRadioCommands. It then calls app::startup. runOperation
 * reads the commands pointer that the radioCommands seam stores.
 */
#include "testsupport/app/corvane_under_test.h"

#include "app/widgets/test_mode_seams.h"
#include "model/profile_file.h"
#include "platform/resource_paths.h"
#include "platform/widgets/help_viewer.h"
#include "testsupport/qt/modal_script.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeWidget>

namespace corvane::testing {

// When views are given, the grid registers with them, and the destructor removes it again.
StandInGrid::StandInGrid(channels::ChannelViews* views) : m_views(views)
{
    setWindowTitle(QStringLiteral("Channel Information"));
    if (m_views != nullptr) {
        m_views->setGrid(this);
    }
}

StandInGrid::~StandInGrid()
{
    if (m_views != nullptr) {
        m_views->remove(this);
    }
}

CorvaneUnderTest::CorvaneUnderTest(CorvaneSetup setup)
{
    // Resources come from the install's resource folder and user files from the temporary user
    // folder.
    paths = {platform::resourceFolder(), platform::toPath(user.path())};
    memoryFile = platform::toPath(user.filePath(QStringLiteral("virtual-radio.bin")));
    if (setup.comPort) {
        // The language folder is created before the comPort value is written to the setup file.
        QDir(user.path()).mkpath(QStringLiteral("language"));
        model::writeIniString(paths.setupFile(), "language", "comPort", *setup.comPort);
    }
    if (setup.testModeAccess) {
        QFile access(user.filePath(QStringLiteral("TestData.ini")));
        if (access.open(QIODevice::WriteOnly)) {
            access.write(setup.testModeAccess->data(), static_cast<qint64>(setup.testModeAccess->size()));
        }
    }
    if (setup.beforeStart) {
        setup.beforeStart(user.path());
    }

    app::StartupSeams seams;
    // The port check returns the configured port unchanged.
    seams.portCheck = [](const std::string& configured) { return configured; };
    seams.editors.children[app::ChildKind::ChannelGrid] =
        [this, asView = setup.gridIsChannelView](app::MainWindow& window) {
            // The grid registers with the window's channel views only when gridIsChannelView is
            // set.
            standInGrid = new StandInGrid(asView ? &window.state().channelViews : nullptr);
            return standInGrid.data();
        };
    if (setup.editors) {
        setup.editors(seams.editors);
    }
    // files keeps a raw pointer, while ownership of the chooser moves into the seams.
    auto chooser = std::make_unique<ScriptedFiles>();
    files = chooser.get();
    seams.files = std::move(chooser);
    if (setup.linkRadioCommands) {
        seams.radioCommands = [this](app::AppState& state) {
            auto made = std::make_unique<app::LinkRadioCommands>(state, paths, memoryFile);
            commands = made.get();
            return made;
        };
    }
    // The splash time is long, so the splash stays up until it is closed below or by the test.
    seams.splashMilliseconds = 60000;
    if (setup.testModeAccess) {
        app::addTestMode(seams, paths);
    }
    if (setup.seams) {
        setup.seams(seams);
    }
    run = app::startup(paths, setup.chinese, std::move(seams));
    if (setup.showMainWindow) {
        run->splash->close();
        window().show();
        window().activateWindow();
        // The wait result is ignored, so the test goes on even if activation times out.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window());
    }
}

void CorvaneUnderTest::trigger(std::string_view item)
{
    window().menuAction(item)->trigger();
}

// The script expects the question, a progress window and then the completion message. Success
// requires the script to be done, the commands to be idle within the timeout, no unexpected
// dialogs and a last result of Succeeded. On failure, what came up is logged.
bool CorvaneUnderTest::runOperation(std::string_view item, const QString& question, const QString& completed)
{
    ModalScript script;
    script.message(question).watch(kProgressWindow);
    script.message(completed);
    trigger(item);
    const bool ended =
        QTest::qWaitFor([&] { return script.done() && !commands->isBusy(); }, kOperationTimeoutMs);
    const bool succeeded = ended && script.errors().isEmpty() &&
                           commands->operations().lastResult() == link::OperationResult::Succeeded;
    if (!succeeded) {
        qWarning("%.*s did not succeed; came up: %s; unexpected: %s", static_cast<int>(item.size()),
                 item.data(), qPrintable(script.seen().join(QStringLiteral(" | "))),
                 qPrintable(script.errors().join(QStringLiteral(" | "))));
    }
    return succeeded;
}

// "N0" selects the root; any other key is matched against the UserRole+1 data of the root's direct
// children, and nullptr is returned when none matches.
QTreeWidgetItem* treeNode(const QTreeWidget* tree, const QString& key)
{
    QTreeWidgetItem* root = tree->topLevelItem(0);
    if (key == QLatin1String("N0")) {
        return root;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->data(0, Qt::UserRole + 1).toString() == key) {
            return root->child(i);
        }
    }
    return nullptr;
}

// Returns the first visible HelpWindow among the top-level widgets, or nullptr.
platform::HelpWindow* shownHelpWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<platform::HelpWindow*>(top); help && help->isVisible()) {
            return help;
        }
    }
    return nullptr;
}

} // namespace corvane::testing
