// SPDX-License-Identifier: MIT
// The output pane: the line format with its leading zeros, the context menu whose Copy
// and Clear leave the log alone, Hide, and the newest line kept in view.
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "app/OutputLine.h"
#include "app/OutputWnd.h"
#include "qtplatform/Text.h"
#include "resources/Resource.h"
#include "support/GuiTestSupport.h"

class COutputWndTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lineFormat_data();
    void lineFormat();
    void paneHoldsTheListInItsOneTab();
    void contextMenuItems();
    void copyPutsTheSelectedLinesOnTheClipboard();
    void clearEmptiesTheLog();
    void hideHidesThePaneAndKeepsItsLines();
    void newestLineStaysInView();

private:
    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<QMainWindow> m_pFrame;
    // The pane is parented to m_pFrame, which deletes it; this pointer is not an owner.
    COutputWnd* m_pOutput = nullptr;
};

namespace {

// Fills a tm field by field, with years counted from 1900 and months from 0, and without
// normalising it, so a month of 13 reaches the formatter as tm_mon 12.
std::tm LocalTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond) {
    std::tm time{};
    time.tm_year = nYear - 1900;
    time.tm_mon = nMonth - 1;
    time.tm_mday = nDay;
    time.tm_hour = nHour;
    time.tm_min = nMinute;
    time.tm_sec = nSecond;
    return time;
}

} // namespace

// The pane is docked at the bottom of a shown frame and the test waits until it is exposed, so the
// visibility checks below are meaningful.
void COutputWndTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pFrame = std::make_unique<QMainWindow>();
    m_pFrame->setCentralWidget(new QWidget);
    m_pOutput = new COutputWnd(m_pFrame.get());
    m_pFrame->addDockWidget(Qt::BottomDockWidgetArea, m_pOutput);
    m_pFrame->resize(600, 400);
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame.get()));
}

void COutputWndTest::cleanup() {
    m_pFrame.reset();
    m_pEnvironment.reset();
}

void COutputWndTest::lineFormat_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("line");
    // Day, hour, minute and second always take two digits, as in 09:03:07; the year is printed in
    // full, even with five digits; percent signs in the message are copied as they are.
    QTest::newRow("first of January before ten")
        << 2027 << 1 << 1 << 9 << 3 << 7 << "Nimbrel 2.0 StartUp successful .."
        << "01/Jan/2027 09:03:07: Nimbrel 2.0 StartUp successful ..";
    QTest::newRow("December") << 2026 << 12 << 9 << 4 << 5 << 1 << "x"
                              << "09/Dec/2026 04:05:01: x";
    QTest::newRow("midnight") << 2030 << 6 << 30 << 0 << 0 << 0 << ""
                              << "30/Jun/2030 00:00:00: ";
    QTest::newRow("percent signs stay") << 2027 << 3 << 15 << 23 << 59 << 59 << "100% %d %s"
                                        << "15/Mar/2027 23:59:59: 100% %d %s";
    QTest::newRow("year with five digits") << 12345 << 2 << 28 << 12 << 30 << 45 << "far"
                                           << "28/Feb/12345 12:30:45: far";
    // Month 13 is past the month-name table, and the row records the name the formatter gives it.
    QTest::newRow("month outside the table") << 2027 << 13 << 1 << 1 << 1 << 1 << "m"
                                             << "01/Dum/2027 01:01:01: m";
}

void COutputWndTest::lineFormat() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(QString, message);
    QFETCH(QString, line);
    // The message is converted to the ANSI form that the formatter takes, and the result is
    // converted back for comparison.
    QCOMPARE(FromAnsi(FormatOutputLine(LocalTime(year, month, day, hour, minute, second),
                                       ToAnsi(message))),
             line);
}

void COutputWndTest::paneHoldsTheListInItsOneTab() {
    QCOMPARE(m_pOutput->GetDlgCtrlID(), UINT(ID_OUTPUT_PANE));
    QCOMPARE(m_pOutput->windowTitle(), QStringLiteral("Output"));
    auto* pTabs = qobject_cast<QTabWidget*>(m_pOutput->widget());
    QVERIFY(pTabs != nullptr);
    QCOMPARE(pTabs->count(), 1);
    // A single tab, placed at the bottom (South), holding the pane's list.
    QCOMPARE(pTabs->tabText(0), QStringLiteral("Nimbrel 2.0"));
    QCOMPARE(pTabs->tabPosition(), QTabWidget::South);
    QCOMPARE(pTabs->widget(0), &m_pOutput->GetList());

    m_pOutput->AddMessage("Switch to View of Von Koch Curve.");
    const std::string strLine = m_pOutput->GetLine(0);
    const std::string strSuffix = ": Switch to View of Von Koch Curve.";
    // The timestamp prefix is 20 characters for a four-digit year: "dd/Mon/yyyy" is 11, a space is
    // 1 and "hh:mm:ss" is 8.
    QVERIFY(strLine.size() == 20 + strSuffix.size());
    QCOMPARE(strLine.substr(20), strSuffix);
}

void COutputWndTest::contextMenuItems() {
    const std::unique_ptr<QMenu> pMenu = m_pOutput->GetList().CreateContextMenu();
    QStringList texts;
    for (const QAction* pAction : pMenu->actions()) {
        texts << (pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
    }
    // The tests below reach Copy, Clear and Hide by position 0, 1 and 3, so this order is what
    // they rely on.
    QCOMPARE(texts, QStringList({"&Copy", "&Clear", "-", "&Hide"}));
}

void COutputWndTest::copyPutsTheSelectedLinesOnTheClipboard() {
    for (const char* pszMessage : {"one", "two", "three"}) {
        m_pOutput->AddMessage(pszMessage);
    }
    COutputList& list = m_pOutput->GetList();
    const std::unique_ptr<QMenu> pMenu = list.CreateContextMenu();
    // Nothing selected: the whole log.
    list.clearSelection();
    pMenu->actions().at(0)->trigger();
    // Every line, including the last, is followed by a newline.
    QCOMPARE(QGuiApplication::clipboard()->text(), list.item(0)->text() + u'\n' +
                                                       list.item(1)->text() + u'\n' +
                                                       list.item(2)->text() + u'\n');
    // The lines selected, in the log's order.
    list.item(2)->setSelected(true);
    // Item 2 is selected before item 0, yet the clipboard holds them in the log's order.
    list.item(0)->setSelected(true);
    pMenu->actions().at(0)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             list.item(0)->text() + u'\n' + list.item(2)->text() + u'\n');
    // Copying leaves the log at three lines and shows no message box.
    QCOMPARE(m_pOutput->GetLineCount(), 3);
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

void COutputWndTest::clearEmptiesTheLog() {
    m_pOutput->AddMessage("one");
    m_pOutput->AddMessage("two");
    const std::unique_ptr<QMenu> pMenu = m_pOutput->GetList().CreateContextMenu();
    // Clear is action 1; it empties the list but leaves the pane shown.
    pMenu->actions().at(1)->trigger();
    QCOMPARE(m_pOutput->GetLineCount(), 0);
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
    QVERIFY(m_pOutput->isVisible());
    // The log goes on afterwards.
    m_pOutput->AddMessage("three");
    QCOMPARE(m_pOutput->GetLineCount(), 1);
    QVERIFY(m_pOutput->GetLine(0).ends_with(": three"));
}

void COutputWndTest::hideHidesThePaneAndKeepsItsLines() {
    m_pOutput->AddMessage("before");
    const std::unique_ptr<QMenu> pMenu = m_pOutput->GetList().CreateContextMenu();
    // Hide is action 3; it hides only the pane, and lines added while hidden are kept in order.
    pMenu->actions().at(3)->trigger();
    QVERIFY(!m_pOutput->isVisible());
    QVERIFY(m_pEnvironment->messages.m_texts.empty());

    m_pOutput->AddMessage("while hidden");
    m_pOutput->show();
    QCOMPARE(m_pOutput->GetLineCount(), 2);
    QVERIFY(m_pOutput->GetLine(0).ends_with(": before"));
    QVERIFY(m_pOutput->GetLine(1).ends_with(": while hidden"));
}

void COutputWndTest::newestLineStaysInView() {
    COutputList& list = m_pOutput->GetList();
    // The 200 lines are more than the viewport can show, so the list has to scroll.
    for (int i = 0; i < 200; ++i) {
        // Wherever the user had scrolled to, the next line brings the newest into view.
        if (i == 100) {
            list.scrollToTop();
        }
        m_pOutput->AddMessage("line " + std::to_string(i));
        const QRect rcLast = list.visualItemRect(list.item(list.count() - 1));
        QVERIFY2(list.viewport()->rect().contains(rcLast), qPrintable(QString::number(i)));
    }
    // A scroll position above zero shows the list really scrolled to keep the newest line in view.
    QVERIFY(list.verticalScrollBar()->value() > 0);
}

QTEST_MAIN(COutputWndTest)
#include "OutputWndTest.moc"
