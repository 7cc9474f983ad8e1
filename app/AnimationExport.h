// SPDX-License-Identifier: MIT
// The Animate dialog's Export: the animation's frames to a folder of PNG files, an APNG, a
// WebP, a GIF, an MP4 or a WebM, chosen with the save dialog, drawn on the pool by the frame
// job through the Export command's run (its progress dialog, Cancel that leaves no file, one
// export at a time, the outcome logged). A file or folder of the name chosen is replaced only
// when the user says so.
#pragma once

#include <QString>

class CAnimateDlg;
class CMainFrame;

// The save dialog's filters, the folder of PNG files first.
QString AnimationFilters();
// Asks for the file and starts the export of the dialog's animation as it is now.
void ExportAnimation(CMainFrame& frame, CAnimateDlg& dlg);
