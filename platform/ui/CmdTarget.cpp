// SPDX-License-Identifier: MIT
#include "platform/ui/CmdTarget.h"

// Entries are tried in the order they were added, and the first whose inclusive range holds nID
// wins: with 100–110 added before 105 alone, command 105 runs the range's handler.
bool CCmdTarget::OnCmdMsg(UINT nID) {
    for (const CCommandEntry& entry : m_commands) {
        if (nID >= entry.nFirst && nID <= entry.nLast) {
            entry.handler(nID);
            return true;
        }
    }
    return false;
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI* pCmdUI) {
    for (const CUpdateEntry& entry : m_updates) {
        // Matches the exact identifier; when there are duplicates, the first one added runs.
        if (entry.nID == pCmdUI->m_nID) {
            entry.handler(pCmdUI);
            return true;
        }
    }
    return false;
}

bool CCmdTarget::HasCommandHandler(UINT nID) const {
    for (const CCommandEntry& entry : m_commands) {
        if (nID >= entry.nFirst && nID <= entry.nLast) {
            return true;
        }
    }
    return false;
}

void CCmdTarget::OnCommand(UINT nID, std::function<void()> handler) {
    // A single command is stored as the range nID..nID, with a wrapper that drops the identifier.
    m_commands.push_back({nID, nID, [handler = std::move(handler)](UINT) { handler(); }});
}

void CCmdTarget::OnCommandRange(UINT nFirst, UINT nLast, std::function<void(UINT)> handler) {
    m_commands.push_back({nFirst, nLast, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandUI(UINT nID, std::function<void(CCmdUI*)> handler) {
    m_updates.push_back({nID, std::move(handler)});
}
