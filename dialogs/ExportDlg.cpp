// SPDX-License-Identifier: MIT
#include "dialogs/ExportDlg.h"

#include <algorithm>
#include <cmath>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "picture/PaperSize.h"
#include "picture/VectorExport.h"
#include "platform/gdi/PngPieces.h"

namespace {

// The formats in the order of EExportFormat: the list's words, the file's suffix, the file
// dialog's filter.
struct CFormat {
    const char* pszName;
    const char* pszSuffix;
    const char* pszFilter;
};
// Indexed by int(EExportFormat) and by the format list's current index, so the rows must stay in
// the enum's order; FormatSuffix and OnBrowse index it that way, and OnFormatChanged scans every
// row.
constexpr CFormat kFormats[] = {
    {"PNG picture", "png", "PNG picture (*.png)"},
    {"SVG picture (vectors)", "svg", "SVG picture (*.svg)"},
    {"PDF document (vectors)", "pdf", "PDF document (*.pdf)"},
};

// A picture is drawn between these sizes a side.
constexpr int kMaxDpi = 9600;
// The stroke width of vectors on paper to begin with: a plotter's fine pen.
constexpr double kPlotterPenMm = 0.3;
// Converts between the dpi box and millimetres in PaperPixels, PaperPenScale and
// UpdateDefaultWidths.
constexpr double kMmPerInch = 25.4;

// Decimal units. Below a million bytes it shows whole kilobytes, never less than 1 KB: 400 bytes
// gives "1 KB", 250000 gives "250 KB". From there it shows megabytes, with one decimal below 100
// MB (12345678 gives "12.3 MB") and none above (250000000 gives "250 MB").
QString Megabytes(std::uint64_t nBytes) {
    if (nBytes < 1000 * 1000) {
        return QStringLiteral("%1 KB").arg(std::max<std::uint64_t>(1, nBytes / 1000));
    }
    return QStringLiteral("%1 MB").arg(double(nBytes) / 1e6, 0, 'f', nBytes < 100e6 ? 1 : 0);
}

} // namespace

// Indexes kFormats directly, so format must name one of its rows.
QString FormatSuffix(EExportFormat format) {
    return QString::fromLatin1(kFormats[int(format)].pszSuffix);
}

QSizeF PaperMillimetres(EPaper paper, bool bLandscape, QSizeF customMm) {
    // The sheets of EPaper before Custom are the known sheets, in their order.
    QSizeF mm = customMm;
    // Custom takes customMm as given; any other sheet replaces it, so customMm is ignored then.
    if (paper != EPaper::Custom) {
        const CPaperSize& sheet = PaperSizes()[std::size_t(paper)];
        mm = QSizeF(sheet.fWidthMm, sheet.fHeightMm);
    }
    // Landscape swaps the two sides, so 210 x 297 becomes 297 x 210.
    if (bLandscape) {
        mm.transpose();
    }
    return mm;
}

// How many times larger the picture is than the window, by the tighter of the two sides, rounded
// and clamped to 1..kMaxPenScale; an empty size on either side gives 1. A 4000 x 3000 picture from
// an 800 x 600 window gives min(5, 5) = 5; 4000 x 1000 gives min(5, 1.67), which rounds to 2.
int PosterPenScale(QSize picture, QSize window) {
    if (window.isEmpty() || picture.isEmpty()) {
        return 1;
    }
    const double fScale = std::min(double(picture.width()) / window.width(),
                                   double(picture.height()) / window.height());
    return int(std::clamp<long>(std::lround(fScale), 1, kMaxPenScale));
}

// Each side's millimetres times dpi over 25.4, rounded: 210 mm at 300 dpi is 210 * 300 / 25.4 =
// 2480.3, so 2480 pixels.
QSize PaperPixels(EPaper paper, int nDpi, bool bLandscape, QSizeF customMm) {
    const QSizeF mm = PaperMillimetres(paper, bLandscape, customMm);
    const auto pixels = [nDpi](double fMm) { return int(std::lround(fMm * nDpi / kMmPerInch)); };
    return QSize(pixels(mm.width()), pixels(mm.height()));
}

// The steps run in a fixed order: the Create steps make the widgets that GroupChoices,
// LayOutControls, NameControls and ConnectControls then use. Values set while creating fire no
// handlers, because the connections come afterwards, so the final OnChanged sets the enabling, the
// default widths and the summary once. An empty window size falls back to 800 x 600, so the ratio
// and pen-scale arithmetic never divides by zero.
CExportDlg::CExportDlg(QWidget* pParent, QSize windowSize, const QString& strProposedPath,
                       CEstimate estimate)
    : QDialog(pParent)
    , m_windowSize(windowSize.isEmpty() ? QSize(800, 600) : windowSize)
    , m_estimate(std::move(estimate)) {
    setWindowTitle(QStringLiteral("Export Picture"));
    CreateFormatList();
    CreateSizeControls();
    CreatePaperControls();
    CreateVectorControls();
    CreateLineWidthControls();
    CreatePartControls();
    GroupChoices();
    CreateFileControls(strProposedPath);
    LayOutControls();
    NameControls();
    CreateEstimateTimer();
    ConnectControls();
    OnChanged();
}

// One item per kFormats row, in order, so the list's current index doubles as the EExportFormat.
void CExportDlg::CreateFormatList() {
    m_pFormat = new QComboBox(this);
    for (const CFormat& format : kFormats) {
        m_pFormat->addItem(QString::fromLatin1(format.pszName));
    }
}

// Both sides range from 1 to kMaxStreamSide and start at the window's size, with the aspect ratio
// locked.
void CExportDlg::CreateSizeControls() {
    m_pBySize = new QRadioButton(QStringLiteral("Size in pixels"), this);
    m_pWidth = new QSpinBox(this);
    m_pHeight = new QSpinBox(this);
    for (QSpinBox* pBox : {m_pWidth, m_pHeight}) {
        pBox->setRange(1, kMaxStreamSide);
    }
    m_pWidth->setValue(m_windowSize.width());
    m_pHeight->setValue(m_windowSize.height());
    m_pKeepRatio = new QCheckBox(QStringLiteral("Keep the window's aspect ratio"), this);
    m_pKeepRatio->setChecked(true);
}

// The paper list holds PaperSizes() in order and then Custom, so its index converts to EPaper only
// while Custom follows the known sheets in the enum, as PaperMillimetres also assumes.
void CExportDlg::CreatePaperControls() {
    m_pByPaper = new QRadioButton(QStringLiteral("Paper"), this);
    m_pPaper = new QComboBox(this);
    for (const CPaperSize& sheet : PaperSizes()) {
        m_pPaper->addItem(QString::fromLatin1(sheet.pszName));
    }
    m_pPaper->addItem(QStringLiteral("Custom"));
    m_pCustomWidth = new QDoubleSpinBox(this);
    m_pCustomHeight = new QDoubleSpinBox(this);
    for (QDoubleSpinBox* pBox : {m_pCustomWidth, m_pCustomHeight}) {
        pBox->setRange(1, 10000);
        pBox->setSuffix(QStringLiteral(" mm"));
    }
    m_pCustomWidth->setValue(500);
    m_pCustomHeight->setValue(700);
    // The resolution runs from 10 to kMaxDpi, 300 to begin with; OnChanged enables it only for a
    // PNG sized by paper.
    m_pDpi = new QSpinBox(this);
    m_pDpi->setRange(10, kMaxDpi);
    m_pDpi->setValue(300);
    m_pDpi->setSuffix(QStringLiteral(" dpi"));
    // Index 1 is Landscape; every reader tests currentIndex() == 1.
    m_pOrientation = new QComboBox(this);
    m_pOrientation->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
}

void CExportDlg::CreateVectorControls() {
    // For vectors on paper: the margins; without the background, the strokes of a plotter or
    // a cutter in one colour, black unless the curve's is asked for.
    m_pMargin = new QDoubleSpinBox(this);
    m_pMargin->setRange(0, 1000);
    m_pMargin->setValue(10);
    m_pMargin->setSuffix(QStringLiteral(" mm"));
    m_pBackground = new QCheckBox(QStringLiteral("Background"), this);
    m_pBackground->setChecked(true);
    m_pBackground->setToolTip(
        QStringLiteral("Without the background only the strokes are written, for plotters and "
                       "cutters"));
    // Index 0 is Black; Choice derives bBlackStrokes from that index.
    m_pStrokeColour = new QComboBox(this);
    m_pStrokeColour->addItems({QStringLiteral("Black"), QStringLiteral("The curve's colour")});
    m_pStrokeColour->setToolTip(QStringLiteral("The colour of the strokes without the background"));
}

void CExportDlg::CreateLineWidthControls() {
    // The width of a one-pixel line of the window; the curve's wider pens grow alike.
    m_pLineWidth = new QSpinBox(this);
    // At its minimum of 1 the box shows the special text instead of a number.
    m_pLineWidth->setRange(1, kMaxPenScale);
    m_pLineWidth->setSuffix(QStringLiteral(" px"));
    m_pLineWidth->setSpecialValueText(QStringLiteral("as in the window"));
    m_pLineWidth->setToolTip(
        QStringLiteral("The width of the curve's lines in pixels; to begin with, as wide as they "
                       "look in the window when the picture is seen whole"));
    // Millimetres from 0.01 to 100 in steps of 0.05, starting at the plotter pen; QDoubleSpinBox
    // keeps two decimals by default.
    m_pStrokeWidth = new QDoubleSpinBox(this);
    m_pStrokeWidth->setRange(0.01, 100);
    m_pStrokeWidth->setSingleStep(0.05);
    m_pStrokeWidth->setValue(kPlotterPenMm);
    m_pStrokeWidth->setSuffix(QStringLiteral(" mm"));
    m_pStrokeWidth->setToolTip(QStringLiteral("The width of the curve's lines on the sheet"));
}

void CExportDlg::CreatePartControls() {
    m_pWhole = new QRadioButton(QStringLiteral("The whole picture"), this);
    m_pWindowPart = new QRadioButton(QStringLiteral("What the window shows"), this);
}

void CExportDlg::GroupChoices() {
    // Two choices of two, each pair exclusive on its own: pixels and the whole picture to
    // begin with.
    auto* pSizeGroup = new QButtonGroup(this);
    pSizeGroup->addButton(m_pBySize);
    pSizeGroup->addButton(m_pByPaper);
    auto* pWhatGroup = new QButtonGroup(this);
    pWhatGroup->addButton(m_pWhole);
    pWhatGroup->addButton(m_pWindowPart);
    m_pBySize->setChecked(true);
    m_pWhole->setChecked(true);
}

// Export is an accept-role button added to a Cancel-only box, so the box's accepted signal comes
// from it and UpdateSummary can disable it alone.
void CExportDlg::CreateFileControls(const QString& strProposedPath) {
    m_pFile = new QLineEdit(strProposedPath, this);
    m_pBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    m_pSummary = new QLabel(this);
    m_pSummary->setWordWrap(true);
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_pExport = m_pButtons->addButton(QStringLiteral("Export"), QDialogButtonBox::AcceptRole);
    m_pExport->setDefault(true);
}

void CExportDlg::LayOutControls() {
    // Controls side by side, in one row of the form.
    const auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* pRow = new QHBoxLayout;
        for (QWidget* pWidget : widgets) {
            pRow->addWidget(pWidget);
        }
        return pRow;
    };
    const auto label = [this](const char* pszText) {
        return new QLabel(QString::fromLatin1(pszText), this);
    };
    // The paper row and its custom-sheet row follow the size rows; the summary label and the
    // buttons sit under the form.
    auto* pForm = new QFormLayout;
    pForm->addRow(QStringLiteral("Format:"), m_pFormat);
    pForm->addRow(m_pBySize, row({m_pWidth, label("x"), m_pHeight}));
    pForm->addRow(QString(), m_pKeepRatio);
    pForm->addRow(m_pByPaper, row({m_pPaper, m_pOrientation, m_pDpi}));
    pForm->addRow(QStringLiteral("Custom sheet:"),
                  row({m_pCustomWidth, label("x"), m_pCustomHeight}));
    pForm->addRow(QStringLiteral("Line width:"),
                  row({m_pLineWidth, label("on paper"), m_pStrokeWidth}));
    pForm->addRow(QStringLiteral("Vectors:"), row({label("Margins"), m_pMargin, m_pBackground,
                                                   label("Strokes"), m_pStrokeColour}));
    pForm->addRow(QStringLiteral("Draw:"), row({m_pWhole, m_pWindowPart}));
    pForm->addRow(QStringLiteral("File:"), row({m_pFile, m_pBrowse}));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(m_pSummary);
    pLayout->addWidget(m_pButtons);
}

void CExportDlg::NameControls() {
    // The buttons and check boxes say their own text; the fields are named by their labels,
    // a value's unit read with the value. A list box's name is its label, by a label that names
    // it as its buddy (on Linux a list box's own name is its current item): one that is not
    // shown where the row says it already.
    const struct {
        QWidget* pWidget;
        const char* pszName;
    } names[] = {
        {m_pFormat, "Format"},
        {m_pWidth, "Width in pixels"},
        {m_pHeight, "Height in pixels"},
        {m_pPaper, "Paper sheet"},
        {m_pOrientation, "Orientation"},
        {m_pDpi, "Resolution"},
        {m_pCustomWidth, "Custom sheet width"},
        {m_pCustomHeight, "Custom sheet height"},
        {m_pMargin, "Margins"},
        {m_pLineWidth, "Line width in pixels"},
        {m_pStrokeWidth, "Line width on paper"},
        {m_pStrokeColour, "Strokes without the background"},
        {m_pFile, "File"},
    };
    // Each widget gets its accessible name, and each list box except the format list also gets a
    // label with that name as its buddy.
    for (const auto& name : names) {
        name.pWidget->setAccessibleName(QString::fromLatin1(name.pszName));
        auto* pList = qobject_cast<QComboBox*>(name.pWidget);
        // The format list is skipped because QFormLayout::addRow with a string already made a
        // visible "Format:" label with the list as its buddy; the other lists sit inside row
        // layouts and have none.
        if (pList != nullptr && pList != m_pFormat) {
            // Parented to the dialog and hidden, so it names the list without being drawn.
            auto* pLabel = new QLabel(pList->accessibleName(), this);
            pLabel->setBuddy(pList);
            pLabel->hide();
        }
    }
}

// Single-shot at 300 ms and restarted by each OnChanged, so the callback runs only after 300 ms
// without a change. It runs only for PNG, with an exportable choice and an estimate callback
// given. It records the size it estimated so that Summary shows the figure only while PixelSize
// still equals it.
void CExportDlg::CreateEstimateTimer() {
    // The estimate draws the picture small: asked for once the choices rest.
    m_pEstimateTimer = new QTimer(this);
    m_pEstimateTimer->setSingleShot(true);
    m_pEstimateTimer->setInterval(300);
    connect(m_pEstimateTimer, &QTimer::timeout, this, [this] {
        if (m_estimate && !IsVector() && CanExport()) {
            m_estimated = PixelSize();
            m_strEstimate = QStringLiteral("about ") + Megabytes(m_estimate(Choice()));
            UpdateSummary();
        }
    });
}

// Almost every control ends in OnChanged: the size boxes go through OnSideChanged first and the
// format through OnFormatChanged. The file field only refreshes the summary, since the path
// changes no enabling or default width.
void CExportDlg::ConnectControls() {
    connect(m_pWidth, &QSpinBox::valueChanged, this, [this] { OnSideChanged(true); });
    connect(m_pHeight, &QSpinBox::valueChanged, this, [this] { OnSideChanged(false); });
    for (QAbstractButton* pButton :
         {static_cast<QAbstractButton*>(m_pKeepRatio), static_cast<QAbstractButton*>(m_pBySize),
          static_cast<QAbstractButton*>(m_pByPaper), static_cast<QAbstractButton*>(m_pWhole),
          static_cast<QAbstractButton*>(m_pWindowPart),
          static_cast<QAbstractButton*>(m_pBackground)}) {
        connect(pButton, &QAbstractButton::toggled, this, &CExportDlg::OnChanged);
    }
    for (QComboBox* pBox : {m_pPaper, m_pOrientation, m_pStrokeColour}) {
        connect(pBox, &QComboBox::currentIndexChanged, this, &CExportDlg::OnChanged);
    }
    for (QDoubleSpinBox* pBox : {m_pCustomWidth, m_pCustomHeight, m_pMargin}) {
        connect(pBox, &QDoubleSpinBox::valueChanged, this, &CExportDlg::OnChanged);
    }
    // A width changed by the user stays as it is; the defaults are set with signals blocked.
    connect(m_pLineWidth, &QSpinBox::valueChanged, this, [this] {
        m_bLineWidthChosen = true;
        OnChanged();
    });
    connect(m_pStrokeWidth, &QDoubleSpinBox::valueChanged, this, [this] {
        m_bStrokeWidthChosen = true;
        OnChanged();
    });
    connect(m_pFormat, &QComboBox::currentIndexChanged, this, &CExportDlg::OnFormatChanged);
    connect(m_pDpi, &QSpinBox::valueChanged, this, &CExportDlg::OnChanged);
    connect(m_pFile, &QLineEdit::textChanged, this, &CExportDlg::UpdateSummary);
    connect(m_pBrowse, &QPushButton::clicked, this, &CExportDlg::OnBrowse);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Anything but PNG counts as vectors, read from the format list's index.
bool CExportDlg::IsVector() const {
    return m_pFormat->currentIndex() != int(EExportFormat::Png);
}

// Paper decides the pixel size only for PNG; for vectors on paper the size boxes still supply
// nWidth and nHeight.
QSize CExportDlg::PixelSize() const {
    if (m_pByPaper->isChecked() && !IsVector()) {
        return PaperPixels(EPaper(m_pPaper->currentIndex()), m_pDpi->value(),
                           m_pOrientation->currentIndex() == 1,
                           QSizeF(m_pCustomWidth->value(), m_pCustomHeight->value()));
    }
    return QSize(m_pWidth->value(), m_pHeight->value());
}

// Gathers the controls into one export request. Vectors on paper carry the sheet, margin and
// stroke millimetres and set no nPenScale. Every other case carries a pen scale: from the sheet
// and dpi for PNG on paper, otherwise from the line-width box. The background is forced on for
// PNG, and bBlackStrokes is read whatever the format.
CExportChoice CExportDlg::Choice() const {
    const QSize size = PixelSize();
    CExportChoice choice;
    choice.nWidth = size.width();
    choice.nHeight = size.height();
    choice.bWindowPart = m_pWindowPart->isChecked();
    choice.strPath = m_pFile->text();
    choice.format = EExportFormat(m_pFormat->currentIndex());
    if (IsVector() && m_pByPaper->isChecked()) {
        // Every stroke the sheet's width; the geometry in the window's pens.
        choice.bPaper = true;
        choice.sheetMm =
            PaperMillimetres(EPaper(m_pPaper->currentIndex()), m_pOrientation->currentIndex() == 1,
                             QSizeF(m_pCustomWidth->value(), m_pCustomHeight->value()));
        choice.fMarginMm = m_pMargin->value();
        choice.fStrokeMm = m_pStrokeWidth->value();
    } else {
        choice.nPenScale = m_pByPaper->isChecked() ? PaperPenScale() : m_pLineWidth->value();
    }
    choice.bBackground = !IsVector() || m_pBackground->isChecked();
    choice.bBlackStrokes = m_pStrokeColour->currentIndex() == 0;
    return choice;
}

// The pen scale for a PNG on paper. Until the user picks a stroke width, it is the poster scale of
// the sheet's pixels against the window. Otherwise the millimetres are turned into pixels: 0.3 mm
// at 300 dpi is 0.3 * 300 / 25.4 = 3.54, which rounds to 4, clamped to 1..kMaxPenScale.
int CExportDlg::PaperPenScale() const {
    const QSize pixels = PaperPixels(EPaper(m_pPaper->currentIndex()), m_pDpi->value(),
                                     m_pOrientation->currentIndex() == 1,
                                     QSizeF(m_pCustomWidth->value(), m_pCustomHeight->value()));
    // The default exactly, not as its millimetres show it.
    if (!m_bStrokeWidthChosen) {
        return PosterPenScale(pixels, m_windowSize);
    }
    return int(std::clamp<long>(std::lround(m_pStrokeWidth->value() * m_pDpi->value() / kMmPerInch),
                                1, kMaxPenScale));
}

// Refreshes only the widths the user has not touched, with signals blocked. The line width is the
// poster scale of the size boxes. The stroke width is the plotter pen for vectors, and for PNG the
// paper pen scale turned back into millimetres: a scale of 5 at 300 dpi shows 5 * 25.4 / 300 =
// 0.42 mm.
void CExportDlg::UpdateDefaultWidths() {
    if (!m_bLineWidthChosen) {
        const QSignalBlocker blocker(m_pLineWidth);
        m_pLineWidth->setValue(
            PosterPenScale(QSize(m_pWidth->value(), m_pHeight->value()), m_windowSize));
    }
    if (!m_bStrokeWidthChosen) {
        const QSignalBlocker blocker(m_pStrokeWidth);
        m_pStrokeWidth->setValue(IsVector() ? kPlotterPenMm
                                            : PaperPenScale() * kMmPerInch / m_pDpi->value());
    }
}

// Without paper, the page is the pixel size of the choice. With paper, it is the sheet's page, and
// any layout error is written to pError; CanExport and Summary judge the choice by whether that
// text stays empty.
CVectorPage VectorPageOf(const CExportChoice& choice, std::string* pError) {
    if (!choice.bPaper) {
        return PixelPage(choice.nWidth, choice.nHeight);
    }
    return PaperPage(choice.sheetMm.width(), choice.sheetMm.height(), choice.fMarginMm,
                     choice.fStrokeMm, pError);
}

// Needs a file name that is not blank. A vector sheet must lay out without error; anything else,
// vectors sized in pixels included, must be 1 to kMaxStreamSide pixels a side.
bool CExportDlg::CanExport() const {
    if (m_pFile->text().trimmed().isEmpty()) {
        return false;
    }
    const CExportChoice choice = Choice();
    if (choice.bPaper) {
        std::string strError;
        VectorPageOf(choice, &strError);
        return strError.empty();
    }
    const QSize size = PixelSize();
    return size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxStreamSide &&
           size.height() <= kMaxStreamSide;
}

// Follows CanExport's cases, so the text tells why Export is off: a sheet error, a size that is
// empty or too large, or no file.
QString CExportDlg::Summary() const {
    const CExportChoice choice = Choice();
    if (choice.bPaper) {
        std::string strError;
        const CVectorPage page = VectorPageOf(choice, &strError);
        if (!strError.empty()) {
            return QStringLiteral("The sheet is too small: ") + QString::fromStdString(strError) +
                   QStringLiteral(".");
        }
        // One paper unit in millimetres, the step vectors are drawn to; the picture's rectangle is
        // measured in these units.
        const double fMm = 1.0 / kPaperUnitsPerMm;
        QString strText = QStringLiteral("%1 x %2 mm sheet, the picture %3 x %4 mm, drawn to %5 mm")
                              .arg(choice.sheetMm.width(), 0, 'f', 1)
                              .arg(choice.sheetMm.height(), 0, 'f', 1)
                              .arg(page.rcPicture.Width() * fMm, 0, 'f', 1)
                              .arg(page.rcPicture.Height() * fMm, 0, 'f', 1)
                              .arg(fMm, 0, 'f', 2);
        if (m_pFile->text().trimmed().isEmpty()) {
            strText += QStringLiteral(". Choose a file.");
        }
        return strText;
    }
    const QSize size = PixelSize();
    // A PNG on paper is checked here too, since its pixels come from the sheet and the dpi.
    if (size.width() > kMaxStreamSide || size.height() > kMaxStreamSide || size.isEmpty()) {
        return QStringLiteral("%1 x %2 pixels is too large: a picture has at most %3 pixels a "
                              "side. Choose a smaller size or resolution.")
            .arg(size.width())
            .arg(size.height())
            .arg(kMaxStreamSide);
    }
    QString strText = QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height());
    // The estimate is appended only while it was made for the current size; OnChanged also clears
    // it, so an old figure does not linger.
    if (size == m_estimated && !m_strEstimate.isEmpty()) {
        strText += QStringLiteral(", ") + m_strEstimate;
    }
    if (m_pFile->text().trimmed().isEmpty()) {
        strText += QStringLiteral(". Choose a file.");
    }
    return strText;
}

void CExportDlg::OnSideChanged(bool bWidth) {
    // The window's aspect ratio kept: the other side follows the one changed.
    if (!m_bAdjusting && m_pKeepRatio->isChecked()) {
        QSpinBox* pChanged = bWidth ? m_pWidth : m_pHeight;
        QSpinBox* pOther = bWidth ? m_pHeight : m_pWidth;
        // With an 800 x 600 window, setting the width to 1000 sets the height to lround(1000 *
        // 0.75) = 750, and never below 1; OnChanged then runs once for each box.
        const double fRatio = bWidth ? double(m_windowSize.height()) / m_windowSize.width()
                                     : double(m_windowSize.width()) / m_windowSize.height();
        m_bAdjusting = true;
        pOther->setValue(std::max(1, int(std::lround(pChanged->value() * fRatio))));
        m_bAdjusting = false;
    }
    OnChanged();
}

// Recomputes every enabled state from the format, the size-or-paper choice and the chosen sheet,
// then refreshes the default widths. It then drops the old estimate, restarts its timer and
// updates the summary.
void CExportDlg::OnChanged() {
    const bool bBySize = m_pBySize->isChecked();
    for (QWidget* pWidget : {static_cast<QWidget*>(m_pWidth), static_cast<QWidget*>(m_pHeight),
                             static_cast<QWidget*>(m_pKeepRatio)}) {
        pWidget->setEnabled(bBySize);
    }
    // The custom sheet's sides can be edited only on paper with Custom chosen.
    const bool bCustom = !bBySize && m_pPaper->currentIndex() == int(EPaper::Custom);
    for (QWidget* pWidget : {static_cast<QWidget*>(m_pPaper), static_cast<QWidget*>(m_pDpi),
                             static_cast<QWidget*>(m_pOrientation)}) {
        pWidget->setEnabled(!bBySize);
    }
    // Vectors have no resolution: a sheet is drawn to a fiftieth of a millimetre.
    const bool bVector = IsVector();
    // Overrides the dpi enabling set just above: vectors on paper leave it off.
    m_pDpi->setEnabled(!bBySize && !bVector);
    m_pMargin->setEnabled(bVector && !bBySize);
    // A line width for every picture: in pixels by size, in millimetres on paper.
    m_pLineWidth->setEnabled(bBySize);
    m_pStrokeWidth->setEnabled(!bBySize);
    UpdateDefaultWidths();
    m_pBackground->setEnabled(bVector);
    // The stroke colour matters only for vectors without the background.
    m_pStrokeColour->setEnabled(bVector && !m_pBackground->isChecked());
    m_pCustomWidth->setEnabled(bCustom);
    m_pCustomHeight->setEnabled(bCustom);
    m_strEstimate.clear();
    m_pEstimateTimer->start();
    UpdateSummary();
}

// Replaces a known suffix at the end of the path, ignoring case, with the new format's suffix; a
// path with any other suffix, or none, is left as it is. For example, "plan.PNG" becomes
// "plan.svg" when SVG is chosen.
void CExportDlg::OnFormatChanged() {
    const QString strSuffix = FormatSuffix(EExportFormat(m_pFormat->currentIndex()));
    QString strPath = m_pFile->text();
    for (const CFormat& format : kFormats) {
        const QString strOld = QStringLiteral(".") + QString::fromLatin1(format.pszSuffix);
        if (strPath.endsWith(strOld, Qt::CaseInsensitive)) {
            strPath.chop(strOld.size());
            m_pFile->setText(strPath + QStringLiteral(".") + strSuffix);
            break;
        }
    }
    OnChanged();
}

// The file dialog starts at the typed path with the current format's filter; a path chosen there
// is remembered for ReplaceConfirmed.
void CExportDlg::OnBrowse() {
    const QString strChosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export Picture"), m_pFile->text(),
        QString::fromLatin1(kFormats[m_pFormat->currentIndex()].pszFilter));
    if (!strChosen.isEmpty()) {
        m_strBrowsed = strChosen;
        m_pFile->setText(strChosen);
    }
}

// True only for the exact path last returned by the save dialog; a path typed afterwards, even one
// differing only in case, does not match.
bool CExportDlg::ReplaceConfirmed(const QString& strPath) const {
    return !m_strBrowsed.isEmpty() && strPath == m_strBrowsed;
}

// Sets the text and the Export button's state together, so the two always reflect the same
// choices.
void CExportDlg::UpdateSummary() {
    m_pSummary->setText(Summary());
    m_pExport->setEnabled(CanExport());
}
