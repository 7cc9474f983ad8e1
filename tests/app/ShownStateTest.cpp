// SPDX-License-Identifier: MIT
// The window shows the state it is in, read from what it paints: each group of frame, grain
// and orientation buttons shows one mark, the one of the value the curve has, and the screen
// holds what each button paints now (none goes on looking pressed); the selection pane shows
// one chosen thumbnail, the curve shown, whatever switched to it. Runs on the offscreen
// platform and on Xvfb under openbox, where the screen is the X server's.
#include <map>
#include <vector>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QtTest>

#include "app/NimbrelApp.h"
#include "app/RecipeOpen.h"
#include "app/RibbonLayout.h"
#include "hosting/ViewWindow.h"
#include "resources/Resource.h"
#include "support/GuiTestSupport.h"
#include "widgets/ListCtrl.h"

namespace {

// The buttons or check boxes of a curve's panel that set one value: each shows a mark
// when the curve has its value.
struct CMarkGroup {
    int nPosition;
    std::string strPanel;
    std::vector<UINT> ids;
};

std::vector<CMarkGroup> MarkGroups() {
    std::vector<CMarkGroup> groups;
    for (const CFractalInfo& info : FractalCatalog()) {
        const CRibbonCategoryData& category =
            RibbonLayout().categories[std::size_t(1 + info.nPosition)];
        for (const CRibbonPanelData& panel : category.panels) {
            CMarkGroup group{info.nPosition, panel.pszName, {}};
            for (const CRibbonElementData& element : panel.elements) {
                if (element.kind == ERibbonElementKind::SmallButton ||
                    element.kind == ERibbonElementKind::CheckBox) {
                    group.ids.push_back(element.nID);
                }
            }
            if (group.ids.size() > 1) {
                groups.push_back(std::move(group));
            }
        }
    }
    return groups;
}

QImage Opaque(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// What the screen holds where the widget is: the offscreen platform's copy of the window,
// or the X server's pixels.
QImage OnScreen(const QWidget* pWidget) {
    const QWidget* pWindow = pWidget->window();
    const QPoint at = pWidget->mapTo(pWindow, QPoint());
    return Opaque(
        pWindow->screen()
            ->grabWindow(pWindow->winId(), at.x(), at.y(), pWidget->width(), pWidget->height())
            .toImage());
}

// What the window paints there now, its state as it is.
QImage PaintedNow(QWidget* pWidget) {
    QWidget* pWindow = pWidget->window();
    return Opaque(
        pWindow->grab(QRect(pWidget->mapTo(pWindow, QPoint()), pWidget->size())).toImage());
}

// The same picture, but for the last bit or two of a gradient, which a window's paint and a
// paint into a picture of its own may round apart.
bool LookAlike(const QImage& a, const QImage& b) {
    constexpr int kTolerance = 4;
    if (a.size() != b.size()) {
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > kTolerance || qAbs(qGreen(p) - qGreen(q)) > kTolerance ||
                qAbs(qBlue(p) - qBlue(q)) > kTolerance) {
                return false;
            }
        }
    }
    return true;
}

// Every paint waiting is done, and on an X server the pixels have arrived.
void FlushPaints() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// How each item of a list was last painted: selected, bold, on a background of its own.
class CPaintedItems : public QStyledItemDelegate {
public:
    struct CItemLook {
        bool bSelected;
        bool bBold;
        bool bBackground;
    };

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem look(option);
        initStyleOption(&look, index);
        m_looks[index.row()] = {look.state.testFlag(QStyle::State_Selected), look.font.bold(),
                                look.backgroundBrush.style() != Qt::NoBrush};
        QStyledItemDelegate::paint(pPainter, option, index);
    }

    // The rows painted as chosen: selected, bold or set apart by a background.
    QList<int> ChosenRows(QListWidget* pList) {
        m_looks.clear();
        pList->viewport()->grab();
        QList<int> rows;
        for (const auto& [nRow, look] : m_looks) {
            if (look.bSelected || look.bBold || look.bBackground) {
                rows << nRow;
            }
        }
        return rows;
    }

private:
    mutable std::map<int, CItemLook> m_looks;
};

// Tooltips would come up over the buttons the screen is read from.
class CNoToolTips : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        return pEvent->type() == QEvent::ToolTip || QObject::eventFilter(pWatched, pEvent);
    }
};

} // namespace

class CShownStateTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachGroupShowsOneMarkAsPainted_data();
    void eachGroupShowsOneMarkAsPainted();
    void oneThumbnailLooksChosenWhateverSwitched_data();
    void oneThumbnailLooksChosenWhateverSwitched();
    void theKeyboardMovesOnlyTheHighlight();
    void aCurveWithoutViewLeavesTheShownOneChosen();

private:
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    QWidget* Widget(UINT nID) const { return Frame()->GetRibbon().FindByID(nID)->GetWidget(); }
    CListCtrl* List() const { return Frame()->GetSelectionPane().GetListCtrl(); }
    void ShowFractal(int nPosition);
    void ClickRow(int nRow);

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
    CNoToolTips m_noToolTips;
};

void CShownStateTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    qApp->installEventFilter(&m_noToolTips);
    m_pApp = std::make_unique<CNimbrelApp>();
    QVERIFY(m_pApp->InitInstance());
    Frame()->resize(1100, 800);
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
}

void CShownStateTest::cleanup() {
    m_pApp.reset();
    qApp->removeEventFilter(&m_noToolTips);
    m_pEnvironment.reset();
}

void CShownStateTest::ShowFractal(int nPosition) {
    Frame()->ActivateCategory(FractalCatalog()[std::size_t(nPosition)].pszTabName);
    QVERIFY(Frame()->SwitchToFractal(nPosition));
}

void CShownStateTest::ClickRow(int nRow) {
    List()->scrollToItem(List()->item(nRow));
    const QRect rcItem = List()->visualItemRect(List()->item(nRow));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, rcItem.center());
    QCOMPARE(Frame()->GetActivePosition(), nRow);
}

void CShownStateTest::eachGroupShowsOneMarkAsPainted_data() {
    QTest::addColumn<int>("nPosition");
    QTest::addColumn<QList<UINT>>("ids");
    for (const CMarkGroup& group : MarkGroups()) {
        QTest::addRow("%s %s", FractalCatalog()[std::size_t(group.nPosition)].pszRenderName,
                      group.strPanel.c_str())
            << group.nPosition << QList<UINT>(group.ids.begin(), group.ids.end());
    }
}

// Each button of the group in turn, then the first again and twice: after every click the
// clicked one alone is marked, and the screen shows each as it paints now, the one released
// included.
void CShownStateTest::eachGroupShowsOneMarkAsPainted() {
    QFETCH(int, nPosition);
    QFETCH(QList<UINT>, ids);
    ShowFractal(nPosition);
    QList<UINT> clicks = ids;
    clicks << ids.front() << ids.front() << ids.back();
    for (const UINT nClicked : clicks) {
        QTest::mouseClick(Widget(nClicked), Qt::LeftButton);
        FlushPaints();
        for (const UINT nID : ids) {
            const auto* pButton = qobject_cast<const QAbstractButton*>(Widget(nID));
            QVERIFY(pButton != nullptr);
            QCOMPARE(pButton->isChecked(), nID == nClicked);
            QVERIFY2(LookAlike(OnScreen(Widget(nID)), PaintedNow(Widget(nID))),
                     qPrintable(QStringLiteral("%1 after a click on %2")
                                    .arg(TooltipName(Widget(nID)), TooltipName(Widget(nClicked)))));
        }
    }
    // The mark shows: a marked button paints otherwise than when it is released.
    const QImage marked = PaintedNow(Widget(ids.back()));
    QTest::mouseClick(Widget(ids.front()), Qt::LeftButton);
    FlushPaints();
    QVERIFY(!LookAlike(OnScreen(Widget(ids.back())), marked));
}

void CShownStateTest::oneThumbnailLooksChosenWhateverSwitched_data() {
    QTest::addColumn<QString>("how");
    for (const char* pszHow : {"click", "undo", "redo", "paste", "open"}) {
        QTest::newRow(pszHow) << QString::fromLatin1(pszHow);
    }
}

// A change on the Mandelbrot curve, then a click on the Sierpinski curve; whatever switches
// away from that then, the thumbnail of the curve shown is the one painted as chosen.
void CShownStateTest::oneThumbnailLooksChosenWhateverSwitched() {
    QFETCH(QString, how);
    CPaintedItems painted;
    List()->setItemDelegate(&painted);
    QCOMPARE(painted.ChosenRows(List()), QList<int>{0});

    ClickRow(1);
    Frame()->RouteCommand(ID_MANDELBROT_GRAIN_CLIPPED);
    QCOMPARE(painted.ChosenRows(List()), QList<int>{1});
    if (how == QLatin1String("redo")) {
        Frame()->RouteCommand(ID_EDIT_UNDO);
    }
    const QString strRecipe = QString::fromStdString(Frame()->GetViewWindow(9)->PictureNote());
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("dragon.txt"));
    QFile file(strFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(strRecipe.toUtf8());
    file.close();
    ClickRow(5);
    QCOMPARE(painted.ChosenRows(List()), QList<int>{5});

    int nShown = 1;
    if (how == QLatin1String("click")) {
        ClickRow(nShown = 3);
    } else if (how == QLatin1String("undo")) {
        Frame()->RouteCommand(ID_EDIT_UNDO);
    } else if (how == QLatin1String("redo")) {
        Frame()->RouteCommand(ID_EDIT_REDO);
    } else if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(strRecipe);
        Frame()->RouteCommand(ID_EDIT_PASTE);
        nShown = 9;
    } else {
        QVERIFY(OpenRecipeFile(*Frame(), strFile));
        nShown = 9;
    }
    QCOMPARE(Frame()->GetActivePosition(), nShown);
    QCOMPARE(painted.ChosenRows(List()), QList<int>{nShown});
    // A new thumbnail size keeps it chosen.
    Frame()->RouteCommand(ID_IMG_LARGE);
    List()->scrollToItem(List()->item(nShown));
    QCOMPARE(painted.ChosenRows(List()), QList<int>{nShown});
    List()->setItemDelegate(nullptr);
}

// The arrow keys move the highlight; the thumbnail chosen stays the curve shown until Return.
void CShownStateTest::theKeyboardMovesOnlyTheHighlight() {
    CPaintedItems painted;
    List()->setItemDelegate(&painted);
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Right);
    QTest::keyClick(List(), Qt::Key_Down);
    const int nHighlighted = List()->currentRow();
    QVERIFY(nHighlighted > 0);
    QCOMPARE(Frame()->GetActivePosition(), 0);
    QCOMPARE(painted.ChosenRows(List()), QList<int>{0});
    QTest::keyClick(List(), Qt::Key_Return);
    QCOMPARE(Frame()->GetActivePosition(), nHighlighted);
    QCOMPARE(painted.ChosenRows(List()), QList<int>{nHighlighted});
    List()->setItemDelegate(nullptr);
}

// A click on a curve whose view could not be made switches nothing, and the curve shown
// stays the chosen one.
void CShownStateTest::aCurveWithoutViewLeavesTheShownOneChosen() {
    m_pApp.reset();
    CMainFrame frame;
    QVERIFY(frame.Create());
    frame.CreateViews(
        [](int nPosition) { return nPosition == 4 ? nullptr : CreateFractalView(nPosition); });
    QCOMPARE(m_pEnvironment->messages.m_texts,
             std::vector<std::string>{
                 "Unable to Create CMinkowskiView !!! Please Contact Korvat to Report Error ..."});
    m_pEnvironment->messages.m_texts.clear();
    frame.resize(1100, 800);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVERIFY(frame.SwitchToFractal(2));
    CListCtrl* pList = frame.GetSelectionPane().GetListCtrl();
    CPaintedItems painted;
    pList->setItemDelegate(&painted);
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                      pList->visualItemRect(pList->item(4)).center());
    QCOMPARE(frame.GetActivePosition(), 2);
    QCOMPARE(painted.ChosenRows(pList), QList<int>{2});
    pList->setItemDelegate(nullptr);
}

QTEST_MAIN(CShownStateTest)
#include "ShownStateTest.moc"
