// SPDX-License-Identifier: MIT
#include "app/GrammarPane.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/GrammarEditor.h"
#include "app/PictureExport.h"
#include "app/RecipeOpen.h"
#include "lsystem/LSystemFile.h"
#include "lsystem/LSystemPlan.h"
#include "platform/fs/AtomicFile.h"
#include "platform/ui/MessageBox.h"
#include "resources/Resource.h"

namespace {

// Two filters separated by ";;", as file dialogs take them: the .l files first, then every file.
const QString kGrammarFilters = QStringLiteral("L-systems (*.l);;All files (*)");
// The error list shows this many lines before it scrolls.
constexpr int kErrorLines = 4;

// Where an error list item points in the text.
constexpr int kLineRole = Qt::UserRole;
constexpr int kColumnRole = Qt::UserRole + 1;

QString ErrorText(const CLSystemError& error) {
    return QStringLiteral("Line %1, column %2: %3")
        .arg(error.nLine)
        .arg(error.nColumn)
        .arg(QString::fromStdString(error.strMessage));
}

// What the level draws: its segments, and whether exactly; a level beyond the walk's limit
// says which level is drawn instead.
QString CountText(const CLSystemEntry& entry, int nLevel) {
    const CLSystemPlan plan(entry);
    // A level outside 0..kMaxLSystemLevel is pulled to its nearer end before the plan is asked, so
    // a level of -2 asks for level 0.
    const int nAsked = std::clamp(nLevel, 0, kMaxLSystemLevel);
    // The plan may answer with a shallower level than the one asked. That happens when the asked
    // level would walk past kMaxLSystemSymbols, and it is the case the text below reports.
    const int nDrawn = plan.DeepestLevelWithin(nAsked);
    QString strText;
    if (nDrawn < nAsked) {
        strText = QStringLiteral("Level %1 walks more than %2 symbols: drawn at level %3, ")
                      .arg(nAsked)
                      .arg(QString::fromStdString(FormatLSystemCount(kMaxLSystemSymbols)))
                      .arg(nDrawn);
    } else {
        strText = QStringLiteral("Level %1: ").arg(nDrawn);
    }
    // The segments counted are those of the level actually drawn, not the one asked.
    strText += QStringLiteral("%1 segments, ")
                   .arg(QString::fromStdString(FormatLSystemCount(plan.Counts(nDrawn).nSegments)));
    strText += plan.IsApproximate() ? QStringLiteral("approximate (free angles or scaling)")
                                    : QStringLiteral("exact");
    return strText;
}

} // namespace

CGrammarPane::CGrammarPane(QWidget* pParent)
    : CDockablePane(ID_GRAMMAR_PANE, QStringLiteral("Grammar"), QStringLiteral("GrammarPane"),
                    pParent)
    , m_pEditor(new CGrammarEditor)
    , m_pEntries(new QComboBox)
    , m_pCount(new QLabel)
    , m_pErrors(new QListWidget) {
    // The editor, the count and the error list were made without a parent. Each layout that adds
    // them takes them over; the entry chooser is added by the toolbar's layout.
    auto* pContents = new QWidget(this);
    auto* pLayout = new QVBoxLayout(pContents);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addWidget(CreateToolBar());
    // Stretch 1 gives the editor all the height the other rows leave.
    pLayout->addWidget(m_pEditor, 1);
    m_pCount->setObjectName(QStringLiteral("GrammarCount"));
    m_pCount->setWordWrap(true);
    pLayout->addWidget(m_pCount);
    m_pErrors->setObjectName(QStringLiteral("GrammarErrors"));
    // Four text lines plus 8 pixels for the list's frame; more errors scroll.
    m_pErrors->setMaximumHeight(m_pErrors->fontMetrics().height() * kErrorLines + 8);
    // The error list stays hidden until ShowCheck has something to list.
    m_pErrors->setVisible(false);
    pLayout->addWidget(m_pErrors);
    setWidget(pContents);

    // Each text change restarts this single-shot timer, so CheckNow runs once, kTypingPauseMs
    // after the last keystroke.
    m_pause.setSingleShot(true);
    m_pause.setInterval(kTypingPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &CGrammarPane::CheckNow);
    connect(m_pEditor, &QPlainTextEdit::textChanged, this, &CGrammarPane::OnTextChanged);
    // A click and an activation (which the keyboard can also give) both move the cursor to the
    // error's line and column.
    connect(m_pErrors, &QListWidget::itemActivated, this, [this](QListWidgetItem* pItem) {
        m_pEditor->GoTo(pItem->data(kLineRole).toInt(), pItem->data(kColumnRole).toInt());
    });
    connect(m_pErrors, &QListWidget::itemClicked, this, [this](QListWidgetItem* pItem) {
        m_pEditor->GoTo(pItem->data(kLineRole).toInt(), pItem->data(kColumnRole).toInt());
    });
    // The chooser emits activated only for a user's choice, not for setCurrentIndex. For that
    // reason OpenFile calls OnEntryChosen itself.
    connect(m_pEntries, &QComboBox::activated, this, &CGrammarPane::OnEntryChosen);
}

QWidget* CGrammarPane::CreateToolBar() {
    auto* pBar = new QWidget;
    auto* pLayout = new QHBoxLayout(pBar);
    pLayout->setContentsMargins(0, 0, 0, 0);
    auto* pOpen = new QToolButton;
    pOpen->setObjectName(QStringLiteral("GrammarOpen"));
    pOpen->setText(QStringLiteral("Open..."));
    pOpen->setToolTip(QStringLiteral("Open an L-system file (.l) and choose one of its entries."));
    connect(pOpen, &QToolButton::clicked, this, &CGrammarPane::OnOpen);
    auto* pSave = new QToolButton;
    pSave->setObjectName(QStringLiteral("GrammarSave"));
    pSave->setText(QStringLiteral("Save As..."));
    pSave->setToolTip(QStringLiteral("Save the grammar as an L-system file (.l)."));
    connect(pSave, &QToolButton::clicked, this, &CGrammarPane::OnSaveAs);
    m_pEntries->setObjectName(QStringLiteral("GrammarEntries"));
    m_pEntries->setToolTip(QStringLiteral("The entries of the file opened: choose one to draw."));
    // The entry chooser stays hidden until a file has been opened.
    m_pEntries->setVisible(false);
    pLayout->addWidget(pOpen);
    pLayout->addWidget(pSave);
    pLayout->addWidget(m_pEntries, 1);
    pLayout->addStretch();
    return pBar;
}

std::string CGrammarPane::Text() const {
    return m_pEditor->toPlainText().toStdString();
}

void CGrammarPane::OnTextChanged() {
    // Text put by PutText is not typing, so it starts no pause.
    if (!m_bPutting) {
        m_pause.start();
    }
}

void CGrammarPane::PutText(const std::string& strText) {
    m_bPutting = true;
    m_pEditor->setPlainText(QString::fromStdString(strText));
    m_bPutting = false;
    // Stops a pause left over from earlier typing, so the replaced text is not checked and handed
    // on later as if the user had typed it.
    m_pause.stop();
}

void CGrammarPane::ShowRecord(const std::string& strGrammar, int nLevel) {
    const bool bLevelChanged = nLevel != m_nLevel;
    m_nLevel = nLevel;
    // A grammar other than the one last shown or handed on replaces the editor's text. Setting
    // m_strShown first means CheckNow will not emit the same grammar back.
    if (strGrammar != m_strShown) {
        m_strShown = strGrammar;
        PutText(strGrammar);
        ShowCheck(ParseLSystem(strGrammar), {});
    } else if (bLevelChanged && !m_pause.isActive()) {
        ShowCount(ParseLSystem(Text()));
    }
}

void CGrammarPane::CheckNow() {
    // Stopping the timer means a direct call is not followed by a second check when the pause
    // ends.
    m_pause.stop();
    const std::string strText = Text();
    if (strText.size() > kMaxLSystemGrammarBytes) {
        // An empty file with the message lists only that message, clears the marks and makes the
        // count say nothing is drawn. The text is not parsed at all.
        ShowCheck(CLSystemFile{}, "The grammar is longer than the " +
                                      std::to_string(kMaxLSystemGrammarBytes) +
                                      " bytes a grammar may have.");
        return;
    }
    const CLSystemFile grammar = ParseLSystem(strText);
    ShowCheck(grammar, {});
    // Hands the grammar on only when it has no error, has at least one entry and differs from what
    // was last shown. Recording it first lets ShowRecord, when it receives it back, leave the
    // typing alone.
    if (grammar.errors.empty() && !grammar.entries.empty() && strText != m_strShown) {
        m_strShown = strText;
        emit GrammarEdited(QString::fromStdString(strText));
    }
}

void CGrammarPane::ShowCheck(const CLSystemFile& grammar, const std::string& strTooLong) {
    m_pErrors->clear();
    for (const CLSystemError& error : grammar.errors) {
        auto* pItem = new QListWidgetItem(ErrorText(error), m_pErrors);
        // The line and column travel with the item so that a click can call GoTo.
        pItem->setData(kLineRole, error.nLine);
        pItem->setData(kColumnRole, error.nColumn);
    }
    if (!strTooLong.empty()) {
        // The too-long message carries no line or column.
        new QListWidgetItem(QString::fromStdString(strTooLong), m_pErrors);
    } else if (grammar.errors.empty() && grammar.entries.empty()) {
        new QListWidgetItem(
            QStringLiteral("The grammar has no entry: a name and {, its statements, then }."),
            m_pErrors);
    }
    m_pErrors->setVisible(m_pErrors->count() > 0);
    // An empty error list clears the earlier marks.
    m_pEditor->MarkErrors(grammar.errors);
    ShowCount(grammar);
}

void CGrammarPane::ShowCount(const CLSystemFile& grammar) {
    if (!grammar.errors.empty() || grammar.entries.empty()) {
        m_pCount->setText(QStringLiteral("Nothing is drawn until the grammar is mended."));
        return;
    }
    // Only the first entry is counted, at the level the record last gave.
    m_pCount->setText(CountText(grammar.entries.front(), m_nLevel));
}

std::string CGrammarPane::OpenFile(const QString& strPath) {
    const CLSystemText read = ReadLSystemText(strPath.toStdString());
    if (!read.text) {
        // A read failure returns the reader's own message, and the chooser and editor stay as they
        // were.
        return read.strError;
    }
    const CLSystemFile file = ParseLSystem(*read.text);
    // A file with no entry also leaves the chooser and the entries it listed before untouched,
    // because they are cleared only below.
    if (file.entries.empty()) {
        return "It holds no entry.";
    }
    m_entryTexts.clear();
    m_pEntries->clear();
    int nFirstValid = -1;
    for (const CLSystemEntry& entry : file.entries) {
        QString strLabel = QString::fromStdString(entry.strName);
        if (!entry.bValid) {
            strLabel += QStringLiteral(" (has an error)");
        } else if (entry.bApproximate) {
            strLabel += QStringLiteral(" (approximate)");
        }
        if (entry.bValid && nFirstValid < 0) {
            // Keeps the index of the first entry without an error; later valid entries leave it
            // alone.
            nFirstValid = int(m_entryTexts.size());
        }
        m_pEntries->addItem(strLabel);
        m_entryTexts.push_back(entry.strText);
    }
    m_pEntries->setVisible(true);
    // With no valid entry the first one is chosen anyway. Entries [bad, good, good] choose 1;
    // [bad, bad] choose 0.
    const int nChosen = std::max(nFirstValid, 0);
    m_pEntries->setCurrentIndex(nChosen);
    // Puts the chosen entry's text and checks it at once, emitting GrammarEdited if it is valid.
    OnEntryChosen(nChosen);
    return {};
}

void CGrammarPane::OnEntryChosen(int nIndex) {
    // Guards against -1 from an emptied chooser and against any index past the stored texts.
    if (nIndex < 0 || std::size_t(nIndex) >= m_entryTexts.size()) {
        return;
    }
    PutText(m_entryTexts[std::size_t(nIndex)]);
    // The check runs without waiting for a typing pause.
    CheckNow();
}

std::string CGrammarPane::SaveFile(const QString& strPath) const {
    std::string strText = Text();
    // A non-empty text gets a final newline; an empty text is written empty.
    if (!strText.empty() && strText.back() != '\n') {
        strText += '\n';
    }
    return WriteFileAtomically(strPath.toStdString(), strText);
}

void CGrammarPane::OnOpen() {
    const QString strPath = ChooseFileToOpen(this, kGrammarFilters);
    // An empty path means the dialog was cancelled.
    if (strPath.isEmpty()) {
        return;
    }
    const std::string strError = OpenFile(strPath);
    if (!strError.empty()) {
        AfxMessageBox("Nothing was opened from " + strPath.toStdString() + ".\n" + strError,
                      MB_OK | MB_ICONERROR);
    }
}

void CGrammarPane::OnSaveAs() {
    const CLSystemFile grammar = ParseLSystem(Text());
    // The proposed name comes from the first entry even if the grammar has errors. An entry named
    // "Dragon" proposes "Dragon.l"; with no entry, "grammar.l".
    const QString strName =
        grammar.entries.empty()
            ? QStringLiteral("grammar.l")
            : QString::fromStdString(grammar.entries.front().strName) + QStringLiteral(".l");
    const QString strPath = ChooseFileToSaveGrammar(
        this, ProposedFolder() + QLatin1Char('/') + strName, kGrammarFilters);
    if (strPath.isEmpty()) {
        return;
    }
    const std::string strError = SaveFile(strPath);
    if (!strError.empty()) {
        AfxMessageBox("The grammar was not saved to " + strPath.toStdString() + ".\n" + strError,
                      MB_OK | MB_ICONERROR);
    }
}
