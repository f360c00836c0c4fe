#pragma once
// The print selection dialog as the main window runs it (File -> Print and the toolbar): its
// entry of the EditorRegistry.

#include "app/widgets/editor_registry.h"

namespace corvane::app {

// DialogKind::PrintSelection. The printer and its page set-up are kept for the run. Printing a
// section closes that section's editor window first: the channel dialog for the channel section
// (when the document has channels), the feature windows for theirs.
void registerPrintSelection(EditorRegistry& editors);

} // namespace corvane::app
