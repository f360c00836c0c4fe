/*
 * Fills three entries of the main window's editor registry. The DTMF and embedded-message children
 * edit the settings of the open document, and the model-information dialog edits the current model
 * and the radio type. A confirmed band change in the dialog reaches back into the main window
 * through the callback, which runs LoadNewDoc under a wait cursor.
 */
#include "app/widgets/dtmf_message_model_editors.h"

#include "app/widgets/main_window.h"
#include "features/widgets/dtmf_window.h"
#include "features/widgets/embedded_message_window.h"
#include "features/widgets/model_information_dialog.h"

#include <QApplication>

namespace corvane::app {

namespace {

// The main window is busy while the new document for another band is made: the wait cursor
// shows it, also when the making fails.
class BusyCursor
{
public:
    // The override cursor is pushed here and popped in the destructor, so it comes off on every
    // way out of the scope, an exception included.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time, popping an override that this object never
    // pushed.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

void registerDtmfMessageAndModelEditors(EditorRegistry& editors)
{
    editors.children[ChildKind::Dtmf] = [](MainWindow& main) -> QWidget* {
        AppState& state = main.state();
        // The window is given the settings of the document open at this moment; a new document
        // closes it (see the tests), so it never outlives the settings it was given.
        return new features::FrmDTMF(state.model.document.settings, state.language.language, main.prompts(),
                                     [&main](int contextId) { main.showHelpTopic(contextId); });
    };
    editors.children[ChildKind::EmbeddedMessage] = [](MainWindow& main) -> QWidget* {
        AppState& state = main.state();
        return new features::FrmEmbMsg(state.model.document.settings, state.language.language, main.prompts(),
                                       [&main](int contextId) { main.showHelpTopic(contextId); });
    };
    // The dialog is a local and modal: exec() blocks until it closes, and nothing changes unless
    // the callback runs.
    editors.dialogs[DialogKind::ModelInformation] = [](MainWindow& main) {
        AppState& state = main.state();
        features::FrmModelInfo dialog(state.model.currentModel, state.model.document.radioType,
                                      state.language.language, main.prompts(),
                                      [&main] {
                                          // The busy cursor lives only for the LoadNewDoc call and
                                          // is gone before the dialog closes.
                                          const BusyCursor busy;
                                          main.LoadNewDoc();
                                      },
                                      &main);
        dialog.exec();
    };
}

} // namespace corvane::app
