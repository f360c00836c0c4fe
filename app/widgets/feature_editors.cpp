/*
 * Fills the editor registry with one factory per feature ChildKind. Each factory, given the main
 * window, builds its editor over that window's AppState and prompts, and hands it a help command
 * that shows topics through the same window. The optional-features editor also gets a callback
 * that looks up the key window through the main window on each call and, when one is open, has it
 * reload with SetShowData.
 */
#include "app/widgets/feature_editors.h"

#include "app/widgets/main_window.h"
#include "features/widgets/key_assignment_window.h"
#include "features/widgets/optional_features_window.h"
#include "features/widgets/scan_settings_window.h"

#include <QMdiSubWindow>

namespace corvane::app {

namespace {

// The lambda holds the main window by reference, so the command is usable only while that window
// lives.
features::HelpCommand helpOf(MainWindow& window)
{
    return [&window](int contextId) { window.showHelpTopic(contextId); };
}

// The key window, when it is open.
features::FrmKeyAssignm* openKeyWindow(const MainWindow& window)
{
    QMdiSubWindow* frame = window.childWindow(ChildKind::KeyAssignment);
    // Null when no key frame is open, or when its widget is not an FrmKeyAssignm.
    return frame ? qobject_cast<features::FrmKeyAssignm*>(frame->widget()) : nullptr;
}

} // namespace

void registerFeatureEditors(EditorRegistry& editors)
{
    editors.children[ChildKind::OptionalFeatures] = [](MainWindow& window) -> QWidget* {
        return new features::FrmOptFeatures(channelContext(window.state(), window.prompts()), helpOf(window),
                                            [&window] {
                                                if (features::FrmKeyAssignm* keys = openKeyWindow(window)) {
                                                    keys->SetShowData();
                                                }
                                            });
    };
    editors.children[ChildKind::KeyAssignment] = [](MainWindow& window) -> QWidget* {
        AppState& state = window.state();
        return new features::FrmKeyAssignm(state.model, state.language.language, window.prompts(), helpOf(window));
    };
    editors.children[ChildKind::ScanInformation] = [](MainWindow& window) -> QWidget* {
        AppState& state = window.state();
        return new features::FrmScanInfo(state.model, state.channelViews, state.language.language, window.prompts(),
                                         helpOf(window));
    };
}

} // namespace corvane::app
