#pragma once
// Corvane's factory test mode in the start-up sequence: the access file decides the mode for the
// run (in the resource folder or in the user folder), and the Test Data dialog is the main
// window's "Test Data &Information" / node "N10", which exist only while the mode is on.

#include "app/widgets/startup.h"

namespace corvane::app {

// Puts the test mode's start (initTestMode) and its dialog into the seams.
void addTestMode(StartupSeams& seams, const SettingsPaths& paths);

} // namespace corvane::app
