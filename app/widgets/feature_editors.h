#pragma once
// The radio-setting editors the main window opens as child windows: "Function Setup"
// (FrmOptFeatures), "Key Setting" (FrmKeyAssignm) and "Scan Information" (FrmScanInfo). Each
// factory builds its window over the run's AppState in the language current when it opens, with
// the main window's help and prompts; the optional-features window's "Alert Locked" reaches an
// open key window through the main window, so the feature windows never know each other.

#include "app/widgets/editor_registry.h"

namespace corvane::app {

void registerFeatureEditors(EditorRegistry& editors);

} // namespace corvane::app
