/*
 * Registers the factory for the channel grid child: each time the main window opens it, a new
 * FrmCommChInfo is built over the run's channel context, with help routed back to the main window.
 */
#include "app/widgets/channel_editors.h"

#include "app/widgets/main_window.h"
#include "channels/widgets/channel_grid_window.h"

namespace corvane::app {

void registerChannelEditors(EditorRegistry& editors)
{
    editors.children[ChildKind::ChannelGrid] = [](MainWindow& window) -> QWidget* {
        AppState& state = window.state();
        return new channels::FrmCommChInfo({channelContext(state, window.prompts()), state.channelViews,
                                            [&window](int contextId) { window.showHelpTopic(contextId); }});
    };
}

} // namespace corvane::app
