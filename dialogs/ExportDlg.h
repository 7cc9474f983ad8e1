// SPDX-License-Identifier: MIT
// The Export dialog: a picture of the visible curve at any size, given in pixels (with the
// window's aspect ratio kept if asked) or as a sheet of paper at a resolution; the whole
// picture or what the window shows; the file. It shows the pixel size and the expected file
// size before anything starts, and refuses a size beyond what an export draws. An SVG or PDF
// is drawn at its own resolution: at a pixel size, or on a sheet in millimetres with margins,
// with the background or strokes only (in black or the curve's colour). Every picture has a
// line width: in pixels, or in millimetres on paper.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QDialog>
#include <QSize>
#include <QString>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

enum class EExportFormat { Png, Svg, Pdf };

// What the dialog chose.
struct CExportChoice {
    int nWidth = 0;
    int nHeight = 0;
    bool bWindowPart = false; // what the window shows (its zoom and pan), else the whole picture
    QString strPath;
    EExportFormat format = EExportFormat::Png;
    // An SVG or PDF on paper: the sheet as placed (turned when landscape), else nWidth x
    // nHeight pixels.
    bool bPaper = false;
    QSizeF sheetMm;
    double fMarginMm = 10;
    double fStrokeMm = 0.3;
    bool bBackground = true; // else strokes only, for plotters and cutters
    // Strokes only: in black, else in the curve's colour.
    bool bBlackStrokes = true;
    // The pens' scale of a picture in pixels (the description's): a one-pixel line's width.
    int nPenScale = 1;
};

// The line width that keeps a picture of picture pixels looking as the window of window pixels
// does when each is seen whole: as wide, compared with the picture, as the window's one-pixel
// lines are compared with the window. The picture's scale over the window's (the smaller of the
// two sides' ratios, as the curve is fitted), rounded, at least 1 and at most kMaxPenScale.
int PosterPenScale(QSize picture, QSize window);

// The sheets offered, in the order of the dialog's list.
enum class EPaper { A4, A3, A2, A1, A0, Letter, Tabloid, Custom };
// A sheet's pixels at nDpi dots per inch, portrait unless bLandscape; customMm is the Custom
// sheet's width and height in millimetres.
QSize PaperPixels(EPaper paper, int nDpi, bool bLandscape, QSizeF customMm = QSizeF());
// The sheet in millimetres, portrait unless bLandscape.
QSizeF PaperMillimetres(EPaper paper, bool bLandscape, QSizeF customMm = QSizeF());

// The file suffix of a format: "png", "svg", "pdf".
QString FormatSuffix(EExportFormat format);

struct CVectorPage;
// The page of an SVG or PDF choice: the sheet with its margins, or the pixels; *pError says
// when the margins leave no room.
CVectorPage VectorPageOf(const CExportChoice& choice, std::string* pError);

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
    // Whether the Browse button's file dialog chose strPath and asked already whether to replace
    // the file of that name.
    bool ReplaceConfirmed(const QString& strPath) const;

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
    QDoubleSpinBox* m_pMargin;
    // The line width: in pixels for a picture by size, in millimetres on paper (for a PNG the
    // pixels at its resolution, for vectors every stroke's width). Each follows its default
    // until it is changed.
    QSpinBox* m_pLineWidth;
    QDoubleSpinBox* m_pStrokeWidth;
    QCheckBox* m_pBackground;
    QComboBox* m_pStrokeColour;
    QRadioButton* m_pWhole;
    QRadioButton* m_pWindowPart;
    QLineEdit* m_pFile;

private:
    // The constructor's steps: the controls, a group each, their defaults, the layout, the
    // estimate's timer and the signals.
    void CreateFormatList();
    void CreateSizeControls();
    void CreatePaperControls();
    void CreateVectorControls();
    void CreateLineWidthControls();
    void CreatePartControls();
    // The size's pair of choices and the part's, each exclusive on its own.
    void GroupChoices();
    void CreateFileControls(const QString& strProposedPath);
    void LayOutControls();
    // Every field's spoken name: what its label says, for a screen reader that would otherwise
    // read a bare number.
    void NameControls();
    void CreateEstimateTimer();
    void ConnectControls();

    QSize PixelSize() const;
    bool IsVector() const;
    // The pens' scale of a PNG on paper: the millimetres' pixels at its resolution.
    int PaperPenScale() const;
    // The line widths the user has not changed, set to their defaults for the choices.
    void UpdateDefaultWidths();
    // The file's name with the suffix of the format chosen, when it had another format's.
    void OnFormatChanged();
    void OnSideChanged(bool bWidth);
    void OnChanged();
    void OnBrowse();
    void UpdateSummary();

    QSize m_windowSize;
    CEstimate m_estimate;
    QPushButton* m_pBrowse;
    QLabel* m_pSummary;
    QDialogButtonBox* m_pButtons;
    QPushButton* m_pExport;
    QTimer* m_pEstimateTimer;
    QString m_strEstimate; // the last estimate's words, for the size it was made for
    QSize m_estimated;
    QString m_strBrowsed; // the name the file dialog last chose
    bool m_bAdjusting = false;
    // Whether the user changed a line width: it no longer follows its default.
    bool m_bLineWidthChosen = false;
    bool m_bStrokeWidthChosen = false;
};
