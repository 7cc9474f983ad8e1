// SPDX-License-Identifier: MIT
#include "dialogs/AnimateDlg.h"

#include <algorithm>
#include <climits>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "animation/Frames.h"
#include "animation/Templates.h"
#include "animation/Timeline.h"
#include "animation/ZoomPath.h"
#include "dialogs/AnimationPreview.h"
#include "fractals/FractalCatalog.h"

namespace {

// The preview's area: frames of any size are shown within it, their aspect ratio kept.
constexpr QSize kPreviewSize(400, 300);
// The rate the dialog opens at; the spin box's range starts at 1, so the preview's 1000 / rate
// never divides by zero.
constexpr int kFirstFps = 30;

// The ready animations in the order of kAnimationTemplates, as the list shows them.
constexpr const char* kTemplateNames[] = {
    "Growth: level 1 to the shown level", "Draw-on: the curve drawn stroke by stroke",
    "Zoom: the whole picture to the shown framing", "Morph: a gallery preset to the shown picture"};
// The combo's row indexes both lists at once, in TemplateName and OnTemplateChanged, so the two
// must be the same length.
static_assert(std::size(kTemplateNames) == std::size(kAnimationTemplates));

// A zoomed window's picture starts as a zoom into it; any other as its growth.
int FirstTemplate(const CPictureDescription& shown) {
    // A framing whose layout differs from the picture's own size marks a zoomed picture: 800 x 600
    // shown of a 1600 x 1200 layout starts at row 2 (the zoom). A picture with no framing, or one
    // of its own size, starts at row 0 (the growth).
    const std::optional<CFraming> framing = FramingOf(shown);
    const bool bZoomed = framing && (framing->nLayoutWidth != shown.nWidth ||
                                     framing->nLayoutHeight != shown.nHeight);
    return bZoomed ? 2 : 0;
}

// Milliseconds as seconds with one decimal: 1500 reads "1.5 s".
QString Seconds(int nMs) {
    return QString::number(nMs / 1000.0, 'f', 1) + QStringLiteral(" s");
}

// A keyframe as the list shows it: its place, its curve and level, what is drawn of it, and
// how long it is held and moved from.
QString KeyframeText(std::size_t nIndex, const CKeyframe& key) {
    // A curve number outside the catalog reads "?" rather than indexing past it.
    const std::span<const CFractalInfo> catalog = FractalCatalog();
    const CPictureDescription& picture = key.picture;
    QString strText =
        QStringLiteral("%1. %2, level %3")
            .arg(nIndex + 1)
            .arg(picture.nCurve >= 0 && std::size_t(picture.nCurve) < catalog.size()
                     ? QString::fromLatin1(catalog[std::size_t(picture.nCurve)].pszTabName)
                     : QStringLiteral("?"))
            .arg(picture.record.nLevel);
    // Only a layout wider than the picture counts as a zoom, given to three significant digits: a
    // layout 1600 wide over a picture 800 wide reads "zoom 2x". The max keeps a zero width from
    // dividing by zero.
    const std::optional<CFraming> framing = FramingOf(picture);
    if (framing && framing->nLayoutWidth > picture.nWidth) {
        strText += QStringLiteral(", zoom %1x")
                       .arg(double(framing->nLayoutWidth) / std::max(1, picture.nWidth), 0, 'g', 3);
    }
    // The drawn share divided by 100 is shown as the percent, so 5000 reads "50% drawn"; a whole
    // picture adds nothing.
    if (picture.nDrawn != kDrawnWhole) {
        strText += QStringLiteral(", %1% drawn").arg(picture.nDrawn / 100);
    }
    return strText +
           QStringLiteral(": hold %1, move %2").arg(Seconds(key.nHoldMs), Seconds(key.nMoveMs));
}

} // namespace

// The preview is made before the controls, since ConnectControls wires the slider and the buttons
// to it.
CAnimateDlg::CAnimateDlg(QWidget* pParent, const CPictureDescription& shown, CDrawingPool* pPool)
    : QDialog(pParent)
    , m_shown(AsRecipeReadsIt(shown))
    , m_pPreview(new CAnimationPreview(this, pPool)) {
    setWindowTitle(QStringLiteral("Animate"));
    CreateChoiceControls();
    CreatePreviewControls();
    CreateKeyframeControls();
    CreateButtons();
    LayOutControls();
    NameControls();
    ConnectControls();
    // The combo's signal is already connected. Setting row 2 runs OnTemplateChanged through it,
    // and the call below runs it again. Setting row 0, already current, emits nothing, so the call
    // below is the only run that fills the keyframes.
    m_pTemplate->setCurrentIndex(FirstTemplate(m_shown));
    OnTemplateChanged();
}

QString CAnimateDlg::TemplateName() const {
    // The current row indexes kAnimationTemplates directly, as in OnTemplateChanged.
    const std::string_view name = kAnimationTemplates[std::size_t(m_pTemplate->currentIndex())];
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

void CAnimateDlg::CreateChoiceControls() {
    m_pTemplate = new QComboBox(this);
    for (const char* pszName : kTemplateNames) {
        m_pTemplate->addItem(QString::fromLatin1(pszName));
    }
    m_pFps = new QSpinBox(this);
    // Set before ConnectControls, so none of these values runs Remake yet.
    m_pFps->setRange(1, kMaxFps);
    m_pFps->setValue(kFirstFps);
    m_pFps->setSuffix(QStringLiteral(" frames a second"));
    m_pWidth = new QSpinBox(this);
    m_pHeight = new QSpinBox(this);
    for (QSpinBox* pBox : {m_pWidth, m_pHeight}) {
        pBox->setRange(1, kMaxFrameSide);
    }
    // The window's picture's size, the one its keyframes are made at.
    m_pWidth->setValue(std::clamp(m_shown.nWidth, 1, kMaxFrameSide));
    m_pHeight->setValue(std::clamp(m_shown.nHeight, 1, kMaxFrameSide));
}

void CAnimateDlg::CreatePreviewControls() {
    m_pPicture = new QLabel(this);
    m_pPicture->setFixedSize(kPreviewSize);
    m_pPicture->setAlignment(Qt::AlignCenter);
    m_pPicture->setFrameShape(QFrame::StyledPanel);
    m_pPlay = new QPushButton(QStringLiteral("Play"), this);
    m_pPause = new QPushButton(QStringLiteral("Pause"), this);
    m_pSlider = new QSlider(Qt::Horizontal, this);
    m_pFrameText = new QLabel(this);
}

void CAnimateDlg::CreateKeyframeControls() {
    m_pKeyframes = new QListWidget(this);
    // The list's width is fixed from below; lines longer than it are elided, with the whole text
    // in each item's tooltip (FillKeyframeList).
    m_pKeyframes->setMinimumWidth(360);
    // A long line is cut short; its tooltip gives it whole.
    m_pKeyframes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pKeyframes->setTextElideMode(Qt::ElideRight);
    m_pAddShown = new QPushButton(QStringLiteral("Add Shown Picture"), this);
    m_pAddShown->setToolTip(
        QStringLiteral("Add the picture the window shows now as the last keyframe"));
    m_pMoveUp = new QPushButton(QStringLiteral("Move Up"), this);
    m_pMoveDown = new QPushButton(QStringLiteral("Move Down"), this);
    m_pRemove = new QPushButton(QStringLiteral("Remove"), this);
}

void CAnimateDlg::CreateButtons() {
    m_pSummary = new QLabel(this);
    m_pSummary->setWordWrap(true);
    m_pExport = new QPushButton(QStringLiteral("Export..."), this);
    // Enter in the dialog presses Export.
    m_pExport->setDefault(true);
    m_pClose = new QPushButton(QStringLiteral("Close"), this);
}

void CAnimateDlg::LayOutControls() {
    auto* pPlayRow = new QHBoxLayout;
    pPlayRow->addWidget(m_pPlay);
    pPlayRow->addWidget(m_pPause);
    pPlayRow->addWidget(m_pSlider, 1);
    auto* pPreview = new QVBoxLayout;
    pPreview->addWidget(m_pPicture);
    pPreview->addLayout(pPlayRow);
    pPreview->addWidget(m_pFrameText);
    // The stretch keeps the preview at the top when the keyframe list makes the dialog taller.
    pPreview->addStretch(1);

    auto* pSize = new QHBoxLayout;
    pSize->addWidget(m_pWidth);
    pSize->addWidget(new QLabel(QStringLiteral("x"), this));
    pSize->addWidget(m_pHeight);
    pSize->addWidget(new QLabel(QStringLiteral("pixels"), this));
    pSize->addStretch(1);
    auto* pForm = new QFormLayout;
    pForm->addRow(QStringLiteral("Animation:"), m_pTemplate);
    pForm->addRow(QStringLiteral("Rate:"), m_pFps);
    pForm->addRow(QStringLiteral("Size:"), pSize);
    auto* pKeyButtons = new QGridLayout;
    pKeyButtons->addWidget(m_pAddShown, 0, 0, 1, 3);
    pKeyButtons->addWidget(m_pMoveUp, 1, 0);
    pKeyButtons->addWidget(m_pMoveDown, 1, 1);
    pKeyButtons->addWidget(m_pRemove, 1, 2);
    auto* pChoices = new QVBoxLayout;
    pChoices->addLayout(pForm);
    pChoices->addWidget(new QLabel(QStringLiteral("Keyframes:"), this));
    pChoices->addWidget(m_pKeyframes, 1);
    pChoices->addLayout(pKeyButtons);

    auto* pTop = new QHBoxLayout;
    pTop->addLayout(pPreview);
    pTop->addSpacing(12);
    // The choices, not the fixed-size preview, take any width the dialog gains.
    pTop->addLayout(pChoices, 1);
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(m_pSummary, 1);
    pButtons->addWidget(m_pExport);
    pButtons->addWidget(m_pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop, 1);
    pLayout->addLayout(pButtons);
}

void CAnimateDlg::NameControls() {
    // The fields are named by their labels, for a screen reader that would read a bare number.
    const struct {
        QWidget* pWidget;
        const char* pszName;
    } names[] = {
        {m_pTemplate, "Animation"},      {m_pFps, "Rate"},     {m_pWidth, "Width in pixels"},
        {m_pHeight, "Height in pixels"}, {m_pSlider, "Frame"}, {m_pKeyframes, "Keyframes"},
        {m_pPicture, "Preview"},
    };
    for (const auto& name : names) {
        name.pWidget->setAccessibleName(QString::fromLatin1(name.pszName));
    }
}

void CAnimateDlg::ConnectControls() {
    // A new template replaces every keyframe, those added by hand among them.
    connect(m_pTemplate, &QComboBox::currentIndexChanged, this, &CAnimateDlg::OnTemplateChanged);
    for (QSpinBox* pBox : {m_pFps, m_pWidth, m_pHeight}) {
        // A rate or size change refits the same keyframes, m_keys being left as made. The preview
        // restarts at frame 0 and the selected row is kept.
        connect(pBox, &QSpinBox::valueChanged, this,
                [this] { Remake(0, m_pKeyframes->currentRow()); });
    }
    connect(m_pPlay, &QPushButton::clicked, this, [this] {
        m_pPreview->Play();
        UpdateButtons();
    });
    connect(m_pPause, &QPushButton::clicked, this, [this] {
        m_pPreview->Pause();
        UpdateButtons();
    });
    // The slider's int value is taken as a frame number. Remake and OnFrameShown block the slider
    // while they set it, so only a user's move reaches ShowFrame.
    connect(m_pSlider, &QSlider::valueChanged, m_pPreview, &CAnimationPreview::ShowFrame);
    connect(m_pPreview, &CAnimationPreview::FrameShown, this, &CAnimateDlg::OnFrameShown);
    connect(m_pKeyframes, &QListWidget::currentRowChanged, this, &CAnimateDlg::UpdateButtons);
    // Taking the window's picture and exporting are left to whoever opened the dialog; the signals
    // are passed on as they are.
    connect(m_pAddShown, &QPushButton::clicked, this, &CAnimateDlg::AddShownPictureAsked);
    connect(m_pMoveUp, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_pMoveDown, &QPushButton::clicked, this, [this] { OnMove(1); });
    connect(m_pRemove, &QPushButton::clicked, this, &CAnimateDlg::OnRemove);
    connect(m_pExport, &QPushButton::clicked, this, &CAnimateDlg::ExportAsked);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::close);
}

void CAnimateDlg::OnTemplateChanged() {
    const std::string_view name = kAnimationTemplates[std::size_t(m_pTemplate->currentIndex())];
    // An unknown template name leaves no keyframes. Remake then disables Export, and the preview
    // starts no drawing.
    m_keys = AnimationTemplate(name, m_shown, m_pFps->value()).value_or(CAnimation{});
    Remake(0, -1);
}

void CAnimateDlg::AddKeyframe(const CPictureDescription& picture) {
    // At the cap the call does nothing; UpdateButtons has already disabled the Add button.
    if (m_keys.keyframes.size() >= std::size_t(kMaxKeyframes)) {
        return;
    }
    // The new keyframe copies the last one's hold and move, or a default keyframe's when the list
    // is empty; only the picture is replaced.
    CKeyframe key = m_keys.keyframes.empty() ? CKeyframe{} : m_keys.keyframes.back();
    key.picture = AsRecipeReadsIt(picture);
    m_keys.keyframes.push_back(key);
    // The preview stays on its frame, and the new last row is selected.
    Remake(m_pPreview->CurrentFrame(), int(m_keys.keyframes.size()) - 1);
}

void CAnimateDlg::OnMove(int nBy) {
    const int nRow = m_pKeyframes->currentRow();
    const int nTo = nRow + nBy;
    // Nothing is selected, or the move would leave the list: nothing moves.
    if (nRow < 0 || nTo < 0 || nTo >= int(m_keys.keyframes.size())) {
        return;
    }
    // The picture moves; each place keeps its hold and move, so the timing stays as it was.
    std::swap(m_keys.keyframes[std::size_t(nRow)].picture,
              m_keys.keyframes[std::size_t(nTo)].picture);
    Remake(m_pPreview->CurrentFrame(), nTo);
}

void CAnimateDlg::OnRemove() {
    const int nRow = m_pKeyframes->currentRow();
    // An animation keeps one keyframe at least.
    if (nRow < 0 || m_keys.keyframes.size() < 2) {
        return;
    }
    m_keys.keyframes.erase(m_keys.keyframes.begin() + nRow);
    // The row that took the removed one's place is selected, or the new last row when the last was
    // removed.
    Remake(m_pPreview->CurrentFrame(), std::min(nRow, int(m_keys.keyframes.size()) - 1));
}

void CAnimateDlg::Remake(std::int64_t nFrame, int nSelected) {
    // The fitting works on a copy, so m_keys keeps each keyframe at its own picture's size.
    // FitKeyframes returns an empty string on success or a message that takes the summary's place.
    CAnimation animation = m_keys;
    animation.nFps = m_pFps->value();
    animation.nWidth = m_pWidth->value();
    animation.nHeight = m_pHeight->value();
    const std::string strFit = FitKeyframes(animation);
    m_animation = animation;
    // The preview clamps nFrame into the new frame count itself.
    m_pPreview->SetAnimation(m_animation, nFrame);
    FillKeyframeList(nSelected);
    const std::int64_t nFrames = m_pPreview->FrameCount();
    {
        // Blocked so that setRange, which may clamp the value, and setValue do not call ShowFrame
        // back. The range's top is capped at INT_MAX because the slider takes an int.
        const QSignalBlocker blocker(m_pSlider);
        m_pSlider->setRange(0, int(std::min<std::int64_t>(nFrames - 1, INT_MAX)));
        m_pSlider->setValue(int(m_pPreview->CurrentFrame()));
    }
    m_pSummary->setText(
        strFit.empty()
            ? QStringLiteral("%1 frames, %2 at %3 frames a second, %4 x %5 pixels")
                  .arg(nFrames)
                  .arg(Seconds(int(std::min<std::int64_t>(AnimationMs(m_animation), INT_MAX))))
                  .arg(m_animation.nFps)
                  .arg(m_animation.nWidth)
                  .arg(m_animation.nHeight)
            : QString::fromStdString(strFit));
    // Export needs a fit without a message and at least one keyframe.
    m_pExport->setEnabled(strFit.empty() && !m_animation.keyframes.empty());
    UpdateButtons();
}

void CAnimateDlg::FillKeyframeList(int nSelected) {
    // Blocked so that clearing and refilling emit no currentRowChanged; Remake calls UpdateButtons
    // once the list is whole. A selection of -1 leaves no row selected.
    const QSignalBlocker blocker(m_pKeyframes);
    m_pKeyframes->clear();
    for (std::size_t i = 0; i < m_keys.keyframes.size(); ++i) {
        const QString strText = KeyframeText(i, m_keys.keyframes[i]);
        m_pKeyframes->addItem(strText);
        m_pKeyframes->item(int(i))->setToolTip(strText);
    }
    m_pKeyframes->setCurrentRow(nSelected);
}

void CAnimateDlg::UpdateButtons() {
    const int nRow = m_pKeyframes->currentRow();
    const int nCount = int(m_keys.keyframes.size());
    // Up needs a row above, Down a row below. Remove needs a row and a second keyframe, Add room
    // under kMaxKeyframes. Only one of Play and Pause is enabled at a time.
    m_pMoveUp->setEnabled(nRow > 0);
    m_pMoveDown->setEnabled(nRow >= 0 && nRow + 1 < nCount);
    m_pRemove->setEnabled(nRow >= 0 && nCount > 1);
    m_pAddShown->setEnabled(nCount < kMaxKeyframes);
    m_pPlay->setEnabled(!m_pPreview->IsPlaying());
    m_pPause->setEnabled(m_pPreview->IsPlaying());
}

void CAnimateDlg::OnFrameShown(std::int64_t nFrame, const QImage& image) {
    // Kept so that ShowImage can scale it again.
    m_image = image;
    {
        // Blocked so that the frame the preview reports does not go back to it as a request.
        const QSignalBlocker blocker(m_pSlider);
        m_pSlider->setValue(int(nFrame));
    }
    m_pFrameText->setText(
        QStringLiteral("Frame %1 of %2").arg(nFrame + 1).arg(m_pPreview->FrameCount()));
    ShowImage();
}

void CAnimateDlg::ShowImage() {
    // A null image is a frame not drawn yet.
    if (m_image.isNull()) {
        m_pPicture->setPixmap(QPixmap());
        m_pPicture->setText(QStringLiteral("Drawing..."));
        return;
    }
    // Scaled in device pixels and marked with their ratio. At a ratio of 2, a 400 x 300 content
    // area takes an image fitted within 800 x 600, which shows at 400 x 300 and sharp.
    const qreal fRatio = devicePixelRatioF();
    QImage scaled = m_image.scaled(m_pPicture->contentsRect().size() * fRatio, Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(fRatio);
    m_pPicture->setPixmap(QPixmap::fromImage(scaled));
}
