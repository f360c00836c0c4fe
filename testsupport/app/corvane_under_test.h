#pragma once
// Corvane as it starts, for the tests of its windows: the start-up sequence over a temporary user
// folder, the file dialogs answered by a script (ScriptedFiles), the radio commands over the
// in-process virtual radio with its memory file in that folder, and the editors a test registers
// as the program registers them. Until a test registers the channel grid, a stand-in takes its
// place. The main window is shown and active when the constructor returns, unless the test keeps
// the splash up to start the program the way a user does.
//
// Tests build it with a CorvaneSetup naming only what they differ in:
//   testing::CorvaneUnderTest corvane({.editors = app::registerFeatureEditors});

#include "app/widgets/link_radio_commands.h"
#include "app/widgets/startup.h"
#include "testsupport/qt/scripted_files.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QTreeWidget;
class QTreeWidgetItem;

namespace corvane::platform {
class HelpWindow;
}

namespace corvane::testing {

// Long enough for a safe write (three sessions) on a loaded machine; the operations end long before.
inline constexpr int kOperationTimeoutMs = 30000;
inline constexpr const char* kProgressWindow = "corvane::link::ProgressWindow";

// The channel grid's stand-in: a plain child window, or one that while it lives is the grid of
// the run's channel views and counts the refreshes asked of it.
class StandInGrid : public QWidget, public channels::ChannelObserver
{
public:
    explicit StandInGrid(channels::ChannelViews* views);
    ~StandInGrid() override;
    bool channelGridOpen() const override { return true; }
    void showAllGridRows() override { ++refreshes; }

    int refreshes = 0;

private:
    channels::ChannelViews* m_views;
};

struct CorvaneSetup
{
    // The registrations of the editors and dialogs under test (app::registerFeatureEditors ...);
    // a channel grid registered here replaces the stand-in.
    std::function<void(app::EditorRegistry&)> editors{};
    // The stand-in grid is among the run's channel views (refreshed as the real grid would be).
    bool gridIsChannelView = false;
    // The port of "mysetup.ini"; none: no settings file, the resource folder's default.
    std::optional<std::string> comPort = "virtual";
    // Corvane's radio commands over the link, the virtual radio's memory in the user folder;
    // false: no radio commands (their menu items stay disabled).
    bool linkRadioCommands = true;
    // The factory test mode wired as the program wires it, this text in the user folder's
    // access file.
    std::optional<std::string> testModeAccess{};
    // The system's locale is Chinese (PRC).
    bool chinese = false;
    // The splash is closed and the main window shown at once; false: the splash stays up, as it
    // does when the program starts.
    bool showMainWindow = true;
    // Anything else a test changes in the seams (the port check, a file to open, the splash time).
    std::function<void(app::StartupSeams&)> seams{};
    // Files a test puts into the user folder before the start ("Setting.ini" ...).
    std::function<void(const QString& userFolder)> beforeStart{};
};

class CorvaneUnderTest
{
public:
    explicit CorvaneUnderTest(CorvaneSetup setup = {});
    CorvaneUnderTest(const CorvaneUnderTest&) = delete;
    CorvaneUnderTest& operator=(const CorvaneUnderTest&) = delete;

    app::MainWindow& window() { return *run->mainWindow; }
    app::AppState& state() { return run->state; }
    model::ModelState& model() { return run->state.model; }
    model::ConfigDocument& document() { return run->state.model.document; }
    sim::VirtualRadio& radio() { return commands->port().virtualRadio(); }
    QString userFile(const QString& name) const { return user.filePath(name); }
    // Triggers the main window's menu item of that name ("mnuFileOpen").
    void trigger(std::string_view item);

    // The editor in the child frame of `kind`, or null while none is open.
    template <class Editor> Editor* child(app::ChildKind kind)
    {
        QMdiSubWindow* frame = window().childWindow(kind);
        return frame ? qobject_cast<Editor*>(frame->widget()) : nullptr;
    }

    // Runs a read or a write through the menu to its end, answering its confirmation (`question`)
    // and its completion message; true when it succeeded with nothing else coming up. What came
    // up instead is written to the test log.
    bool runOperation(std::string_view item, const QString& question, const QString& completed);

    QTemporaryDir user;
    app::SettingsPaths paths;
    std::filesystem::path memoryFile; // the virtual radio's memory
    ScriptedFiles* files = nullptr;
    QPointer<StandInGrid> standInGrid;          // null once the stand-in is closed
    app::LinkRadioCommands* commands = nullptr; // with linkRadioCommands
    std::unique_ptr<app::CorvaneRun> run;
};

// The main window's tree node with that key ("N2"; "N0" is the root), or null when it is not
// there.
QTreeWidgetItem* treeNode(const QTreeWidget* tree, const QString& key);

// The program's help window while it is shown, or null.
platform::HelpWindow* shownHelpWindow();

} // namespace corvane::testing
