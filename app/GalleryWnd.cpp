// SPDX-License-Identifier: MIT
#include "app/GalleryWnd.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/MainFrame.h"
#include "explore/Presets.h"
#include "hosting/Thumbnails.h"
#include "platform/ui/MessageBox.h"
#include "qtplatform/Text.h"

namespace {

constexpr int kKindRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;
// The number of the picture drawn for the item, which finds the item when the picture is ready.
constexpr int kPictureRole = Qt::UserRole + 2;
constexpr int kShippedKind = 0;
constexpr int kUserKind = 1;

CPresetNameAsker& Asker() {
    static CPresetNameAsker asker;
    return asker;
}

std::optional<QString> AskWithInputDialog(QWidget* pParent, const QString& strTitle,
                                          const QString& strProposed) {
    bool bOk = false;
    const QString strName = QInputDialog::getText(pParent, strTitle, QStringLiteral("Name:"),
                                                  QLineEdit::Normal, strProposed, &bOk);
    return bOk ? std::optional(strName) : std::nullopt;
}

std::optional<QString> AskName(QWidget* pParent, const QString& strTitle,
                               const QString& strProposed) {
    const CPresetNameAsker& asker = Asker();
    return asker ? asker(pParent, strTitle, strProposed)
                 : AskWithInputDialog(pParent, strTitle, strProposed);
}

QSize ThumbnailSize(qreal dRatio) {
    return QSize(CGalleryWnd::kThumbnailWidth, CGalleryWnd::kThumbnailHeight) * dRatio;
}

// What an item shows until its picture is drawn: nothing, in the picture's place.
QPixmap BlankPicture(qreal dRatio) {
    QPixmap blank(ThumbnailSize(dRatio));
    blank.fill(Qt::transparent);
    blank.setDevicePixelRatio(dRatio);
    return blank;
}

// The preset drawn at kDrawScale times the thumbnail's size, shrunk smoothly: the finest
// curves (a dragon of 16 folds) need room to be drawn at all.
QPixmap ShrunkPicture(const QImage& drawn, qreal dRatio) {
    QImage shrunk =
        drawn.scaled(ThumbnailSize(dRatio), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shrunk.setDevicePixelRatio(dRatio);
    return QPixmap::fromImage(shrunk);
}

} // namespace

CPresetNameAsker SetPresetNameAsker(CPresetNameAsker asker) {
    CPresetNameAsker previous = std::move(Asker());
    Asker() = std::move(asker);
    return previous;
}

CGalleryWnd::CGalleryWnd(CMainFrame* pFrame)
    : QDialog(pFrame)
    , m_pFrame(pFrame)
    , m_shipped(ShippedPresets())
    , m_pictures(this) {
    setObjectName(QStringLiteral("Gallery"));
    setWindowTitle(QStringLiteral("Gallery"));
    m_userPresets.Load();
    m_pTabs = new QTabWidget(this);
    m_pTabs->setUsesScrollButtons(true);
    for (const CFractalInfo& info : FractalCatalog()) {
        auto* pList = new QListWidget(m_pTabs);
        pList->setObjectName(QString::fromLatin1(info.pszRenderName));
        pList->setViewMode(QListView::IconMode);
        pList->setIconSize(QSize(kThumbnailWidth, kThumbnailHeight));
        pList->setResizeMode(QListView::Adjust);
        pList->setMovement(QListView::Static);
        pList->setWordWrap(true);
        pList->setSpacing(6);
        connect(pList, &QListWidget::itemClicked, this, &CGalleryWnd::OnApply);
        connect(pList, &QListWidget::itemActivated, this, &CGalleryWnd::OnApply);
        connect(pList, &QListWidget::currentItemChanged, this, [this] { UpdateButtons(); });
        m_pTabs->addTab(pList, FromAnsi(info.pszTabName));
        m_lists.push_back(pList);
    }
    m_filled.assign(m_lists.size(), false);
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int nIndex) {
        Fill(nIndex);
        UpdateButtons();
    });

    m_btnAdd = new QPushButton(QStringLiteral("&Add the Picture Shown..."), this);
    m_btnRename = new QPushButton(QStringLiteral("&Rename..."), this);
    m_btnDelete = new QPushButton(QStringLiteral("&Delete"), this);
    auto* pClose = new QPushButton(QStringLiteral("Close"), this);
    m_btnAdd->setToolTip(
        QStringLiteral("Keeps the visible curve's record as a preset of your own"));
    connect(m_btnAdd, &QPushButton::clicked, this, &CGalleryWnd::OnAdd);
    connect(m_btnRename, &QPushButton::clicked, this, &CGalleryWnd::OnRename);
    connect(m_btnDelete, &QPushButton::clicked, this, &CGalleryWnd::OnDelete);
    connect(pClose, &QPushButton::clicked, this, &QDialog::close);
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(m_btnAdd);
    pButtons->addWidget(m_btnRename);
    pButtons->addWidget(m_btnDelete);
    pButtons->addStretch(1);
    pButtons->addWidget(pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTabs, 1);
    pLayout->addLayout(pButtons);
    resize(4 * (kThumbnailWidth + 24) + 40, 2 * (kThumbnailHeight + 60) + 90);
    Fill(m_pTabs->currentIndex());
    UpdateButtons();
}

QListWidget* CGalleryWnd::GetList(int nPosition) const {
    return nPosition >= 0 && std::size_t(nPosition) < m_lists.size()
               ? m_lists[std::size_t(nPosition)]
               : nullptr;
}

void CGalleryWnd::ShowCurve(int nPosition) {
    if (GetList(nPosition) != nullptr) {
        m_pTabs->setCurrentIndex(nPosition);
        Fill(nPosition);
    }
}

void CGalleryWnd::Fill(int nPosition) {
    QListWidget* pList = GetList(nPosition);
    if (pList == nullptr || m_filled[std::size_t(nPosition)]) {
        return;
    }
    m_filled[std::size_t(nPosition)] = true;
    pList->clear();
    for (std::size_t i = 0; i < m_shipped.size(); ++i) {
        if (m_shipped[i].picture.nCurve == nPosition) {
            AddItem(pList, m_shipped[i], kShippedKind, int(i));
        }
    }
    const std::vector<CRecipe>& user = m_userPresets.All();
    for (std::size_t i = 0; i < user.size(); ++i) {
        if (user[i].picture.nCurve == nPosition) {
            AddItem(pList, user[i], kUserKind, int(i));
        }
    }
}

QListWidgetItem* CGalleryWnd::AddItem(QListWidget* pList, const CRecipe& preset, int nKind,
                                      int nIndex) {
    auto* pItem = new QListWidgetItem(QIcon(BlankPicture(devicePixelRatioF())),
                                      QString::fromStdString(preset.strName), pList);
    pItem->setData(kKindRole, nKind);
    pItem->setData(kIndexRole, nIndex);
    pItem->setToolTip(nKind == kUserKind ? QStringLiteral("Your own preset: click to apply it")
                                         : QStringLiteral("Click to apply this preset"));
    if (nKind == kUserKind) {
        QFont font = pItem->font();
        font.setItalic(true);
        pItem->setFont(font);
    }
    DrawPicture(pList, pItem, preset);
    return pItem;
}

void CGalleryWnd::DrawPicture(QListWidget* pList, QListWidgetItem* pItem, const CRecipe& preset) {
    CPictureDescription picture = preset.picture;
    picture.nSeed = kThumbnailClock;
    const std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(picture);
    if (pView == nullptr) {
        return;
    }
    const int nPicture = ++m_nPictures;
    pItem->setData(kPictureRole, nPicture);
    const qreal dRatio = devicePixelRatioF();
    // The list may have been filled again, or the preset deleted, by the time it is drawn.
    const QPointer<QListWidget> list(pList);
    m_pictures.Draw(*pView, kThumbnailWidth * kDrawScale, kThumbnailHeight * kDrawScale, 1.0,
                    [list, nPicture, dRatio](const QImage& drawn) {
                        for (int i = 0; !list.isNull() && i < list->count(); ++i) {
                            if (list->item(i)->data(kPictureRole).toInt() == nPicture) {
                                list->item(i)->setIcon(QIcon(ShrunkPicture(drawn, dRatio)));
                                return;
                            }
                        }
                    });
}

const CRecipe* CGalleryWnd::PresetOf(const QListWidgetItem* pItem) const {
    if (pItem == nullptr) {
        return nullptr;
    }
    const std::size_t nIndex = std::size_t(pItem->data(kIndexRole).toInt());
    const std::vector<CRecipe>& presets = IsUserPreset(pItem) ? m_userPresets.All() : m_shipped;
    return nIndex < presets.size() ? &presets[nIndex] : nullptr;
}

bool CGalleryWnd::IsUserPreset(const QListWidgetItem* pItem) {
    return pItem != nullptr && pItem->data(kKindRole).toInt() == kUserKind;
}

void CGalleryWnd::OnApply(QListWidgetItem* pItem) {
    if (const CRecipe* pPreset = PresetOf(pItem)) {
        m_pFrame->ApplyPicture(pPreset->picture, "Preset " + pPreset->strName);
    }
}

void CGalleryWnd::OnAdd() {
    const int nPosition = m_pFrame->GetActivePosition();
    const CNimbrelBaseView* pView = m_pFrame->GetView(nPosition);
    if (pView == nullptr) {
        return;
    }
    const QString strProposed =
        QStringLiteral("My %1").arg(FromAnsi(FractalCatalog()[std::size_t(nPosition)].pszTabName));
    const std::optional<QString> strName =
        AskName(this, QStringLiteral("Add the Picture Shown"), strProposed);
    if (!strName) {
        return;
    }
    const std::string strError =
        m_userPresets.Add(RecipeOfPicture(DescribeView(*pView).Unframed()), strName->toStdString());
    FillAnew();
    if (!Report(strError)) {
        return;
    }
    ShowCurve(nPosition);
    QListWidget* pList = GetList(nPosition);
    pList->setCurrentRow(pList->count() - 1);
}

void CGalleryWnd::OnRename() {
    QListWidgetItem* pItem = SelectedUserItem();
    const CRecipe* pPreset = PresetOf(pItem);
    if (pPreset == nullptr) {
        return;
    }
    const std::optional<QString> strName = AskName(this, QStringLiteral("Rename the Preset"),
                                                   QString::fromStdString(pPreset->strName));
    if (!strName) {
        return;
    }
    QListWidget* pList = pItem->listWidget();
    const int nRow = pList->row(pItem);
    const std::string strError =
        m_userPresets.Rename(std::size_t(pItem->data(kIndexRole).toInt()), strName->toStdString());
    FillAnew();
    if (Report(strError)) {
        pList->setCurrentRow(nRow);
    }
}

void CGalleryWnd::OnDelete() {
    QListWidgetItem* pItem = SelectedUserItem();
    const CRecipe* pPreset = PresetOf(pItem);
    if (pPreset == nullptr) {
        return;
    }
    const int nPosition = pPreset->picture.nCurve;
    const std::string strQuestion = ToAnsi(
        QStringLiteral("Delete the preset \"%1\"?").arg(QString::fromStdString(pPreset->strName)));
    if (AfxMessageBox(strQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return;
    }
    const std::string strError = m_userPresets.Remove(std::size_t(pItem->data(kIndexRole).toInt()));
    FillAnew();
    Report(strError);
    ShowCurve(nPosition);
    UpdateButtons();
}

void CGalleryWnd::FillAnew() {
    // A change loads the presets again, with those another program changed meanwhile: the
    // indexes of the lists have moved, so every list is filled anew.
    m_filled.assign(m_lists.size(), false);
    Fill(m_pTabs->currentIndex());
}

QListWidgetItem* CGalleryWnd::SelectedUserItem() const {
    const QListWidget* pList = GetList(m_pTabs->currentIndex());
    QListWidgetItem* pItem = pList != nullptr ? pList->currentItem() : nullptr;
    return IsUserPreset(pItem) ? pItem : nullptr;
}

void CGalleryWnd::UpdateButtons() {
    const bool bUserPreset = SelectedUserItem() != nullptr;
    m_btnRename->setEnabled(bUserPreset);
    m_btnDelete->setEnabled(bUserPreset);
}

bool CGalleryWnd::Report(const std::string& strError) {
    if (strError.empty()) {
        return true;
    }
    AfxMessageBox(ToAnsi(QString::fromStdString(strError)), MB_OK | MB_ICONWARNING);
    return false;
}
