// SPDX-License-Identifier: MIT
// The Export dialog: a picture of the visible curve at any size, given in pixels (with the
// window's aspect ratio kept if asked) or as a sheet of paper at a resolution; the whole
// picture or what the window shows; the file. It shows the pixel size and the expected file
// size before anything starts, and refuses a size beyond what an export draws.
#pragma once

#include <cstdint>
#include <functional>

#include <QDialog>
#include <QSize>
#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

// What the dialog chose.
struct CExportChoice {
    int nWidth = 0;
    int nHeight = 0;
    bool bWindowPart = false; // what the window shows (its zoom and pan), else the whole picture
    QString strPath;
};

// The sheets offered, in the order of the dialog's list.
enum class EPaper { A4, A3, A2, A1, A0, Letter, Tabloid, Custom };
// A sheet's pixels at nDpi dots per inch, portrait unless bLandscape; customMm is the Custom
// sheet's width and height in millimetres.
QSize PaperPixels(EPaper paper, int nDpi, bool bLandscape, QSizeF customMm = QSizeF());

class CExportDlg : public QDialog {
    Q_OBJECT

public:
    // The expected file's bytes for a choice; the dialog asks a moment after the last change.
    using CEstimate = std::function<std::uint64_t(const CExportChoice&)>;

    // windowSize is what the window shows, in device pixels: the first size offered and the
    // aspect ratio kept.
    CExportDlg(QWidget* pParent, QSize windowSize, const QString& strProposedPath,
               CEstimate estimate);

    CExportChoice Choice() const;
    // The line under the choices: the pixel size and the expected file size, or why the size
    // is refused.
    QString Summary() const;
    bool CanExport() const;

    // The controls, for tests that drive the dialog through its object.
    QComboBox* m_pFormat;
    QRadioButton* m_pBySize;
    QSpinBox* m_pWidth;
    QSpinBox* m_pHeight;
    QCheckBox* m_pKeepRatio;
    QRadioButton* m_pByPaper;
    QComboBox* m_pPaper;
    QDoubleSpinBox* m_pCustomWidth;
    QDoubleSpinBox* m_pCustomHeight;
    QSpinBox* m_pDpi;
    QComboBox* m_pOrientation;
    QRadioButton* m_pWhole;
    QRadioButton* m_pWindowPart;
    QLineEdit* m_pFile;

private:
    QSize PixelSize() const;
    void OnSideChanged(bool bWidth);
    void OnChanged();
    void OnBrowse();
    void UpdateSummary();

    QSize m_windowSize;
    CEstimate m_estimate;
    QLabel* m_pSummary;
    QPushButton* m_pExport;
    QTimer* m_pEstimateTimer;
    QString m_strEstimate; // the last estimate's words, for the size it was made for
    QSize m_estimated;
    bool m_bAdjusting = false;
};
