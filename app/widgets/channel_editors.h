#pragma once
// The channel editors of Corvane in the main window's editor registry: the channel grid
// (frmCommChInfo), which opens the channel dialog itself. They work in the run's channel context
// (the main window's state and prompts) and register in its channel views while open.

#include "app/widgets/editor_registry.h"

namespace corvane::app {

void registerChannelEditors(EditorRegistry& editors);

} // namespace corvane::app
