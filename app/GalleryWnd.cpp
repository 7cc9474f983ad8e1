// SPDX-License-Identifier: MIT
#include "app/GalleryWnd.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/MainFrame.h"
#include "app/WindowBeside.h"
#include "explore/Presets.h"
#include "hosting/Thumbnails.h"
#include "hosting/ViewWindow.h"
#include "platform/ui/MessageBox.h"
#include "qtplatform/Text.h"

namespace {

// Data roles on each list item: whether it is shipped or the user's, and its index in the whole
// vector of that kind, not its row in the list.
constexpr int kKindRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;
// The number of the picture drawn for the item, which finds the item when the picture is ready.
constexpr int kPictureRole = Qt::UserRole + 2;
constexpr int kShippedKind = 0;
constexpr int kUserKind = 1;
// A column of pictures, with the room the list leaves around each; the window's frame, tab,
// scroll bar and margins around the columns.
constexpr int kColumnWidth = CGalleryWnd::kThumbnailWidth + 24;
// With the 184-pixel columns above, the four-column default width is 4 × 184 + 60 = 796 pixels.
constexpr int kAroundColumns = 60;
constexpr int kFewestColumns = 2;
constexpr int kMostColumns = 4;
// The name dialog shows this many average characters of a name at once, and leaves room
// beside its title for the title bar's icon and buttons.
constexpr int kShownNameCharacters = 48;
constexpr int kTitleBarButtons = 120;

// A function-local static, made on first use; an empty asker means the input dialog is used.
CPresetNameAsker& Asker() {
    static CPresetNameAsker asker;
    return asker;
}

std::optional<QString> AskWithInputDialog(QWidget* pParent, const QString& strTitle,
                                          const QString& strProposed) {
    const std::unique_ptr<QInputDialog> pDialog =
        MakePresetNameDialog(pParent, strTitle, strProposed);
    return pDialog->exec() == QDialog::Accepted ? std::optional(pDialog->textValue())
                                                : std::nullopt;
}

std::optional<QString> AskName(QWidget* pParent, const QString& strTitle,
                               const QString& strProposed) {
    const CPresetNameAsker& asker = Asker();
    // An installed asker replaces the dialog entirely; an empty std::function tests false.
    return asker ? asker(pParent, strTitle, strProposed)
                 : AskWithInputDialog(pParent, strTitle, strProposed);
}

QSize ThumbnailSize(qreal dRatio) {
    // In device pixels: at a ratio of 2 this is 320 × 240.
    return QSize(CGalleryWnd::kThumbnailWidth, CGalleryWnd::kThumbnailHeight) * dRatio;
}

// What an item shows until its picture is drawn: nothing, in the picture's place.
QPixmap BlankPicture(qreal dRatio) {
    QPixmap blank(ThumbnailSize(dRatio));
    blank.fill(Qt::transparent);
    // Setting the ratio makes the icon take up the logical 160 × 120 at any screen scale.
    blank.setDevicePixelRatio(dRatio);
    return blank;
}

// The preset drawn at kDrawScale times the thumbnail's size, shrunk smoothly: the finest
// curves (a dragon of 16 folds) need room to be drawn at all.
QPixmap ShrunkPicture(const QImage& drawn, qreal dRatio) {
    // From the 640 × 480 drawing (four times 160 × 120) down to the thumbnail's device size,
    // keeping the aspect ratio, so a drawing of another shape is fitted inside it.
    QImage shrunk =
        drawn.scaled(ThumbnailSize(dRatio), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shrunk.setDevicePixelRatio(dRatio);
    return QPixmap::fromImage(shrunk);
}

} // namespace

CPresetNameAsker SetPresetNameAsker(CPresetNameAsker asker) {
    // The previous asker is moved out before the new one is moved in, so the caller gets it back
    // intact.
    CPresetNameAsker previous = std::move(Asker());
    Asker() = std::move(asker);
    return previous;
}

std::unique_ptr<QInputDialog> MakePresetNameDialog(QWidget* pParent, const QString& strTitle,
                                                   const QString& strProposed) {
    auto pDialog = std::make_unique<QInputDialog>(pParent);
    pDialog->setWindowTitle(strTitle);
    pDialog->setInputMode(QInputDialog::TextInput);
    pDialog->setLabelText(QStringLiteral("Name:"));
    pDialog->setTextValue(strProposed);
    const QFontMetrics metrics(pDialog->font());
    // Title bars often set their text in bold.
    QFont titleFont = pDialog->font();
    titleFont.setBold(true);
    // The title's bold width plus the room for the title bar's icon and buttons.
    const int nTitle = QFontMetrics(titleFont).horizontalAdvance(strTitle) + kTitleBarButtons;
    // At least 48 average characters, or the whole proposed name when that is wider: with a
    // 7-pixel average that is 336 pixels.
    const int nName = std::max(metrics.averageCharWidth() * kShownNameCharacters,
                               metrics.horizontalAdvance(strProposed));
    // The dialog's layout sizes it around the line edit: the edit's frame and the layout's
    // margins come beside it.
    constexpr int kEditFrame = 12;
    constexpr int kAroundEdit = 24;
    if (auto* pEdit = pDialog->findChild<QLineEdit*>()) {
        // The edit's minimum width is whichever needs more: the name plus the edit's frame, or the
        // title less the room the layout puts around the edit. When no line edit is found, the
        // dialog keeps its own size.
        pEdit->setMinimumWidth(std::max(nName + kEditFrame, nTitle - kAroundEdit));
    }
    return pDialog;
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
        // One list per entry of the catalog, in catalog order, so a tab's index is the curve's
        // position used by Fill, GetList and ShowCurve.
        auto* pList = new QListWidget(m_pTabs);
        pList->setObjectName(QString::fromLatin1(info.pszRenderName));
        pList->setViewMode(QListView::IconMode);
        pList->setIconSize(QSize(kThumbnailWidth, kThumbnailHeight));
        pList->setResizeMode(QListView::Adjust);
        pList->setMovement(QListView::Static);
        pList->setWordWrap(true);
        pList->setSpacing(6);
        // A click only selects: renaming or deleting a preset leaves the picture alone. Enter
        // reaches the default button, Apply.
        connect(pList, &QListWidget::itemDoubleClicked, this, &CGalleryWnd::OnApply);
        connect(pList, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
        m_pTabs->addTab(pList, FromAnsi(info.pszTabName));
        m_lists.push_back(pList);
    }
    // Every list starts unfilled; each is filled when its tab is first shown.
    m_filled.assign(m_lists.size(), false);
    // Connected only after the tabs are added: adding the first tab makes it current, and Fill
    // must not run before m_filled has an entry for each list.
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int nIndex) {
        Fill(nIndex);
        UpdateButtons();
    });

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTabs, 1);
    AddButtons(pLayout);
    // Room for four columns; the height fits two rows of pictures with their labels, plus the
    // buttons. PlaceBesideFrame later sizes the window to where it goes.
    resize(kMostColumns * kColumnWidth + kAroundColumns, 2 * (kThumbnailHeight + 60) + 120);
    // The tab current at start raised no signal through the connection above, so it is filled
    // here.
    Fill(m_pTabs->currentIndex());
    UpdateButtons();
}

void CGalleryWnd::AddButtons(QVBoxLayout* pLayout) {
    m_btnApply = new QPushButton(QStringLiteral("A&pply"), this);
    m_btnAdd = new QPushButton(QStringLiteral("&Add the Picture Shown..."), this);
    m_btnRename = new QPushButton(QStringLiteral("&Rename..."), this);
    m_btnDelete = new QPushButton(QStringLiteral("&Delete"), this);
    auto* pClose = new QPushButton(QStringLiteral("Close"), this);
    m_btnApply->setDefault(true);
    m_btnApply->setToolTip(QStringLiteral("Gives the visible curve the selected preset"));
    m_btnAdd->setToolTip(
        QStringLiteral("Keeps the visible curve's record as a preset of your own"));
    // With nothing selected SelectedItem is null, and OnApply then does nothing.
    connect(m_btnApply, &QPushButton::clicked, this, [this] { OnApply(SelectedItem()); });
    connect(m_btnAdd, &QPushButton::clicked, this, &CGalleryWnd::OnAdd);
    connect(m_btnRename, &QPushButton::clicked, this, &CGalleryWnd::OnRename);
    connect(m_btnDelete, &QPushButton::clicked, this, &CGalleryWnd::OnDelete);
    connect(pClose, &QPushButton::clicked, this, &QDialog::close);
    // Two rows, so that the window is no wider than two columns of pictures.
    auto* pPresetButtons = new QHBoxLayout;
    pPresetButtons->addWidget(m_btnAdd);
    pPresetButtons->addWidget(m_btnRename);
    pPresetButtons->addWidget(m_btnDelete);
    pPresetButtons->addStretch(1);
    auto* pWindowButtons = new QHBoxLayout;
    pWindowButtons->addStretch(1);
    pWindowButtons->addWidget(m_btnApply);
    pWindowButtons->addWidget(pClose);
    pLayout->addLayout(pPresetButtons);
    pLayout->addLayout(pWindowButtons);
}

QListWidget* CGalleryWnd::GetList(int nPosition) const {
    // Null for any position outside the lists, such as -1 from a tab widget with no current tab.
    return nPosition >= 0 && std::size_t(nPosition) < m_lists.size()
               ? m_lists[std::size_t(nPosition)]
               : nullptr;
}

void CGalleryWnd::PlaceBesideFrame() {
    const QRect rcOwner = m_pFrame->frameGeometry();
    const QRect rcInside = m_pFrame->geometry();
    // The window manager frames this window as it frames the main window.
    const QMargins frame(rcInside.left() - rcOwner.left(), rcInside.top() - rcOwner.top(),
                         rcOwner.right() - rcInside.right(), rcOwner.bottom() - rcInside.bottom());
    const QScreen* pScreen = m_pFrame->screen();
    // With no screen known, the main window's own rectangle stands in for the screen.
    const QRect rcScreen = pScreen != nullptr ? pScreen->availableGeometry() : rcOwner;
    const QWidget* pPicture = m_pFrame->GetActiveViewWindow();
    const QRect rcPicture =
        pPicture != nullptr ? QRect(pPicture->mapToGlobal(QPoint()), pPicture->size()) : rcInside;
    // The wider of the two gaps between the main window and the screen's edges, less this window's
    // own frame.
    const int nRoom =
        std::max(rcScreen.right() - rcOwner.right(), rcOwner.left() - rcScreen.left()) -
        frame.left() - frame.right();
    const int nColumns =
        std::clamp((nRoom - kAroundColumns) / kColumnWidth, kFewestColumns, kMostColumns);
    const QSize size =
        QSize(nColumns * kColumnWidth + kAroundColumns,
              std::min(rcInside.height(), rcScreen.height() - frame.top() - frame.bottom()))
            .expandedTo(minimumSizeHint());
    resize(size);
    // The framed size is passed so the whole window, frame included, is placed; move positions the
    // frame's top-left corner.
    move(WindowBeside(rcOwner, rcPicture, size.grownBy(frame), rcScreen).topLeft());
}

void CGalleryWnd::ShowCurve(int nPosition) {
    if (GetList(nPosition) != nullptr) {
        m_pTabs->setCurrentIndex(nPosition);
        // Changing the tab fills it through currentChanged; when the tab was already current no
        // signal comes, so Fill is called here too, and it returns at once if the list is filled.
        Fill(nPosition);
    }
}

void CGalleryWnd::Fill(int nPosition) {
    QListWidget* pList = GetList(nPosition);
    // Lists are filled once; FillAnew clears the flags to force a refill.
    if (pList == nullptr || m_filled[std::size_t(nPosition)]) {
        return;
    }
    // Marked before the items are added; clear() deletes the old items, and any picture still
    // being drawn for them then finds no item.
    m_filled[std::size_t(nPosition)] = true;
    pList->clear();
    // Shipped presets come first, then the user's, each in the order of its own vector; the stored
    // index is the position in that vector.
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
    // The item starts with a blank picture of the thumbnail's size, so the grid keeps its layout
    // until the drawing arrives.
    auto* pItem = new QListWidgetItem(QIcon(BlankPicture(devicePixelRatioF())),
                                      QString::fromStdString(preset.strName), pList);
    pItem->setData(kKindRole, nKind);
    pItem->setData(kIndexRole, nIndex);
    pItem->setToolTip(nKind == kUserKind
                          ? QStringLiteral("Your own preset: double-click to apply it")
                          : QStringLiteral("Double-click to apply this preset"));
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
    // When no view can be made for the picture, the item keeps its blank picture.
    const std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(picture);
    if (pView == nullptr) {
        return;
    }
    // Each drawing gets a new number; the callback finds its item by this number instead of
    // holding pItem, which clear() may have deleted by then.
    const int nPicture = ++m_nPictures;
    pItem->setData(kPictureRole, nPicture);
    const qreal dRatio = devicePixelRatioF();
    // The list may have been filled again, or the preset deleted, by the time it is drawn.
    const QPointer<QListWidget> list(pList);
    // Drawn at four times the thumbnail size; the callback is given the finished image.
    m_pictures.Draw(*pView, kThumbnailWidth * kDrawScale, kThumbnailHeight * kDrawScale, 1.0,
                    [list, nPicture, dRatio](const QImage& drawn) {
                        // A QPointer becomes null once the list is destroyed; an item of a
                        // refilled list carries a newer number, so a stale drawing matches nothing
                        // and is dropped.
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
    // Null when the index falls outside the vector, as when the user presets shrank since the item
    // was made.
    return nIndex < presets.size() ? &presets[nIndex] : nullptr;
}

bool CGalleryWnd::IsUserPreset(const QListWidgetItem* pItem) {
    return pItem != nullptr && pItem->data(kKindRole).toInt() == kUserKind;
}

void CGalleryWnd::OnApply(QListWidgetItem* pItem) {
    if (const CRecipe* pPreset = PresetOf(pItem)) {
        // The label names the preset in the history step the main window records.
        m_pFrame->ApplyPicture(pPreset->picture, "Preset " + pPreset->strName);
    }
}

void CGalleryWnd::OnAdd() {
    const int nPosition = m_pFrame->GetActivePosition();
    const CNimbrelBaseView* pView = m_pFrame->GetView(nPosition);
    if (pView == nullptr) {
        return;
    }
    // The proposed name is "My " followed by the curve's tab name.
    const QString strProposed =
        QStringLiteral("My %1").arg(FromAnsi(FractalCatalog()[std::size_t(nPosition)].pszTabName));
    const std::optional<QString> strName =
        AskName(this, QStringLiteral("Add the Picture Shown"), strProposed);
    if (!strName) {
        return;
    }
    // The description is made without its framing before it becomes a recipe; the call returns an
    // error message, empty on success.
    const std::string strError =
        m_userPresets.Add(RecipeOfPicture(DescribeView(*pView).Unframed()), strName->toStdString());
    // Refilled even after an error, since a change loads the presets again and the stored indexes
    // may have moved.
    FillAnew();
    if (!Report(strError)) {
        return;
    }
    ShowCurve(nPosition);
    QListWidget* pList = GetList(nPosition);
    // Selects the last row, the last of this curve's user presets in the store's order.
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
    // The list and row are taken now: FillAnew clears this list, which deletes pItem.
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
    // Kept before Remove, which changes the vector pPreset points into.
    const int nPosition = pPreset->picture.nCurve;
    const std::string strQuestion = ToAnsi(
        QStringLiteral("Delete the preset \"%1\"?").arg(QString::fromStdString(pPreset->strName)));
    // Any answer other than IDOK leaves the preset alone.
    if (AfxMessageBox(strQuestion, MB_DELETECANCEL | MB_ICONQUESTION) != IDOK) {
        return;
    }
    const std::string strError = m_userPresets.Remove(std::size_t(pItem->data(kIndexRole).toInt()));
    FillAnew();
    Report(strError);
    // Shows the deleted preset's curve again, and the buttons follow the refilled list, where
    // nothing is selected.
    ShowCurve(nPosition);
    UpdateButtons();
}

void CGalleryWnd::FillAnew() {
    // A change loads the presets again, with those another program changed meanwhile: the
    // indexes of the lists have moved, so every list is filled anew.
    m_filled.assign(m_lists.size(), false);
    Fill(m_pTabs->currentIndex());
}

QListWidgetItem* CGalleryWnd::SelectedItem() const {
    const QListWidget* pList = GetList(m_pTabs->currentIndex());
    QListWidgetItem* pItem = pList != nullptr ? pList->currentItem() : nullptr;
    // An item can be current without being selected, for instance after a click that clears the
    // selection; only a selected one counts.
    return pItem != nullptr && pItem->isSelected() ? pItem : nullptr;
}

QListWidgetItem* CGalleryWnd::SelectedUserItem() const {
    QListWidgetItem* pItem = SelectedItem();
    return IsUserPreset(pItem) ? pItem : nullptr;
}

void CGalleryWnd::UpdateButtons() {
    m_btnApply->setEnabled(SelectedItem() != nullptr);
    const bool bUserPreset = SelectedUserItem() != nullptr;
    // Only the user's own presets can be renamed or deleted; shipped ones can only be applied.
    m_btnRename->setEnabled(bUserPreset);
    m_btnDelete->setEnabled(bUserPreset);
}

bool CGalleryWnd::Report(const std::string& strError) {
    if (strError.empty()) {
        return true;
    }
    // A warning box with only OK; the caller learns from the result whether anything failed.
    AfxMessageBox(ToAnsi(QString::fromStdString(strError)), MB_OK | MB_ICONWARNING);
    return false;
}
