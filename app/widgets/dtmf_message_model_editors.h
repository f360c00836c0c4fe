#pragma once
// The DTMF window, the embedded-message window and the model-information dialog, as the main
// window opens them: their entries of the EditorRegistry.

#include "app/widgets/editor_registry.h"

namespace corvane::app {

// ChildKind::Dtmf, ChildKind::EmbeddedMessage and DialogKind::ModelInformation. A confirmed new
// band in the model-information dialog starts the new document through MainWindow::LoadNewDoc
// (channel grid reopened, title and status bar for the new band).
void registerDtmfMessageAndModelEditors(EditorRegistry& editors);

} // namespace corvane::app
