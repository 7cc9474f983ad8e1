// SPDX-License-Identifier: MIT
// Start-up as the user sees it, for the start-up benchmark: with NIMBREL_STARTUP_PROBE set,
// the program writes "started" to its standard output once the main window shows its first
// picture and every thumbnail of the Selection View, then closes as by its close button.
#pragma once

class CMainFrame;

// Whether the environment asks for the probe.
bool StartupProbeRequested();
// Watches the frame from its event loop until it has started, then reports and closes it.
void CloseOnceStarted(CMainFrame& frame);
