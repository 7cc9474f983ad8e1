// SPDX-License-Identifier: MIT
// The docking "Grammar" pane: the own curve's grammar in a text editor with line numbers.
// As the user types, the grammar is checked once typing pauses: its errors are marked at
// their line and column and listed with their messages, or, without one, the grammar goes to
// the own curve (GrammarEdited), whose window draws it on the drawing pool while typing goes
// on. Below the text, the segments of the curve's level, and whether it is drawn exactly. A
// ".l" file opened lists its entries to choose from; the grammar is saved as a ".l" file.
#pragma once

#include <string>

#include <QTimer>

#include "widgets/DockablePane.h"

class QComboBox;
class QLabel;
class QListWidget;
class QToolButton;
class CGrammarEditor;
struct CLSystemFile;

class CGrammarPane : public CDockablePane {
    Q_OBJECT

public:
    // How long typing pauses before the grammar is checked and drawn: short, so that the
    // picture follows the typing within a tenth of a second.
    static constexpr int kTypingPauseMs = 80;

    explicit CGrammarPane(QWidget* pParent = nullptr);

    // The own curve's record as it is now: a grammar other than the one the pane last showed
    // or handed on (an undo, a preset, a recipe opened) replaces the text; the same one
    // leaves the user's typing alone. The level sets the count shown.
    void ShowRecord(const std::string& strGrammar, int nLevel);
    // Reads a ".l" file and lists its entries to choose from; the first without an error is
    // put in the editor and handed on. Empty when done, else why not, in a sentence.
    std::string OpenFile(const QString& strPath);
    // Writes the grammar as it is typed to a file; empty when done, else why not.
    std::string SaveFile(const QString& strPath) const;

    std::string Text() const;
    CGrammarEditor* GetEditor() const { return m_pEditor; }
    QComboBox* GetEntryChooser() const { return m_pEntries; }
    QListWidget* GetErrorList() const { return m_pErrors; }
    QLabel* GetCountLabel() const { return m_pCount; }
    // Checks the grammar now, as the pause after typing would.
    void CheckNow();

signals:
    // A grammar without an error, after typing paused or an entry was chosen.
    void GrammarEdited(const QString& strGrammar);

private:
    QWidget* CreateToolBar();
    void OnTextChanged();
    void OnEntryChosen(int nIndex);
    void OnOpen();
    void OnSaveAs();
    // The errors listed and marked, or none; the count of the level.
    void ShowCheck(const CLSystemFile& grammar, const std::string& strTooLong);
    void ShowCount(const CLSystemFile& grammar);
    void PutText(const std::string& strText);

    CGrammarEditor* m_pEditor;
    QComboBox* m_pEntries;
    QLabel* m_pCount;
    QListWidget* m_pErrors;
    QTimer m_pause;
    // The grammar last shown from the record or handed on.
    std::string m_strShown;
    int m_nLevel = 0;
    // The entries of the file opened last, by the chooser's index.
    std::vector<std::string> m_entryTexts;
    bool m_bPutting = false;
};
