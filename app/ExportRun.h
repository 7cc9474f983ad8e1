// SPDX-License-Identifier: MIT
// The Export command: asks with the Export dialog, then draws the picture on every core off
// the user-interface thread while a progress dialog shows the percent, the strips done and
// the time left. The window keeps painting and answering; Cancel drops the file at once; one
// export runs at a time. An existing file is replaced only when the user says so. The outcome
// is logged, or shown when it failed, with what to do about it and the dialog offered again
// as the user left it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <QObject>
#include <QPointer>
#include <QString>

#include "views/PictureDescription.h"

class QProgressDialog;
class QTimer;
class CExportDlg;
class CMainFrame;
class CViewWindow;
class CExportJob;

// What a run is called in its progress dialog and in the output pane, and what it does when
// the file could not be written: a picture's export, unless said otherwise.
struct CRunWords {
    QString strTitle = QStringLiteral("Export Picture");
    // What the job's steps are ("strips").
    QString strSteps = QStringLiteral("strips");
    // Logged before the path once written.
    std::string strWritten = "Picture exported to ";
    // Told what went wrong; none offers the Export dialog again.
    std::function<void(const std::string& strError, const std::string& strPath)> failed;
};

class CExportRun : public QObject {
    Q_OBJECT

public:
    // The frame's run, made on first use; it ends with the frame, cancelling any export.
    static CExportRun& Of(CMainFrame& frame);
    ~CExportRun() override;

    // Until the threads of the last export have ended, even once it is cancelled.
    bool IsRunning() const { return m_pJob != nullptr; }
    // Asks with the dialog, which the run keeps until the picture of shown is written or the
    // user gives up, and starts the export chosen; a failure offers the dialog again.
    void AskAndStart(const CPictureDescription& shown, CExportDlg* pDialog);
    // Runs the job, writing strPath; the frame logs the words' strWritten and the path.
    void Start(std::unique_ptr<CExportJob> pJob, const std::string& strPath, CRunWords words = {});
    // The progress dialog's Cancel.
    void Cancel();
    QProgressDialog* GetProgressDialog() const { return m_pProgress; }

signals:
    // Once the export has ended: written, cancelled or failed (the message was shown).
    void Ended(bool bWritten);

private:
    explicit CExportRun(CMainFrame& frame);
    // Until an export starts or the user gives up: the dialog, the question before a file is
    // replaced, and the dialog again after a file that cannot be begun.
    void Ask();
    // The job of the dialog's choice; null with *pError set when the file cannot be begun.
    std::unique_ptr<CExportJob> MakeJob(const std::string& strPath, std::string* pError) const;
    void DropDialog();
    void OnTick();
    void End();

    CMainFrame& m_frame;
    // The dialog of the export being asked for or run, and the picture it exports.
    QPointer<CExportDlg> m_pDialog;
    CPictureDescription m_shown;
    std::unique_ptr<CExportJob> m_pJob;
    std::string m_strPath;
    CRunWords m_words;
    bool m_bCancelled = false;
    std::chrono::steady_clock::time_point m_start;
    QProgressDialog* m_pProgress = nullptr;
    QTimer* m_pTimer;
};

// The dialog the Export command asks: true to export. Tests answer it without a window.
using CExportDialogRunner = std::function<bool(CExportDlg& dlg)>;
// Installs the runner and returns the one installed before; an empty one brings back exec().
CExportDialogRunner SetExportDialogRunner(CExportDialogRunner runner);

// The Export command on the picture of pWindow, the visible view's. Nothing without a window.
void OnExportPicture(CMainFrame& frame, CViewWindow* pWindow);
