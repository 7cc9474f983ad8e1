// SPDX-License-Identifier: MIT
// The Animate command: the Animate dialog of the visible picture, open beside the window while
// the window goes on working. Its "Add Shown Picture" takes the window's picture as it is then;
// its Export runs as the Export command's exports do (app/AnimationExport.h).
#pragma once

class CAnimateDlg;
class CMainFrame;
class CViewWindow;

// Opens the dialog of pWindow's picture, or raises the one open. Nothing without a window.
void OnAnimatePicture(CMainFrame& frame, CViewWindow* pWindow);
// The frame's Animate dialog; null when none is open.
CAnimateDlg* AnimateDialogOf(const CMainFrame& frame);
