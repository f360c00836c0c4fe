#pragma once
// The channel-plan and comparison commands of the main window, as modal dialog commands of the
// EditorRegistry: File "Import Channels..." (CSV through the channel rules, with the import
// report), "Export Channels..." (Corvane's columns), "Compare with File..." and Program "Compare
// with Radio" (the radio read in a read of its own; the document and the radio stay as they are).

#include "app/widgets/editor_registry.h"

namespace corvane::app {

void registerExchangeCommands(EditorRegistry& editors);

} // namespace corvane::app
