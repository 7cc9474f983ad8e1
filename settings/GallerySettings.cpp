// SPDX-License-Identifier: MIT
#include "settings/GallerySettings.h"

#include <algorithm>
#include <optional>

#include "platform/registry/RegistryBatch.h"
#include "settings/RegistryFunctions.h"

namespace {

constexpr const char* kCountName = "GalleryPresets";

// Rows count from 0 while value names count from 1: row 0 is "GalleryPreset1", and row 99 is
// "GalleryPreset100".
std::string RowName(std::size_t nRow) {
    return "GalleryPreset" + std::to_string(nRow + 1);
}

// One row as read now: missing, unreadable (kept as it is), or its text ("" when emptied).
struct CRow {
    bool bExists = false;
    bool bReadable = false;
    std::string strText;

    // An unreadable row counts as in use so that nothing overwrites it; an emptied row, left by a
    // removal, is free to be reused.
    bool InUse() const { return bExists && (!bReadable || !strText.empty()); }
};

CRow ReadRow(std::size_t nRow) {
    CRow row;
    const long nResult = ReadRegistryLongString(kParameterKey, RowName(nRow), row.strText);
    // Only ERROR_FILE_NOT_FOUND means the row is missing; any other failure keeps the row as
    // existing but unreadable.
    row.bExists = nResult != ERROR_FILE_NOT_FOUND;
    row.bReadable = nResult == ERROR_SUCCESS;
    return row;
}

// Every row the count names, and those found after them up to the first missing one.
std::vector<CRow> ReadRows() {
    DWORD dwCount = 0;
    if (ReadRegistryDword(kParameterKey, kCountName, dwCount) != ERROR_SUCCESS) {
        // A missing or unreadable count reads as 0, so the scan below goes on until the first
        // missing row.
        dwCount = 0;
    }
    std::vector<CRow> rows;
    const std::size_t nCounted = std::min<std::size_t>(dwCount, kMaxGalleryPresets);
    for (std::size_t i = 0; i < kMaxGalleryPresets; ++i) {
        CRow row = ReadRow(i);
        // With a count of 3 and rows 1 to 5 present, five rows are read; with a count of 5 and row
        // 2 missing, the gap is kept as a row that does not exist, and the scan stops at the first
        // missing row after index 4.
        if (i >= nCounted && !row.bExists) {
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The row of the preset: its own while it holds the text, else the first that does.
std::optional<std::size_t> FindRow(const std::vector<CRow>& rows, const CStoredPreset& preset) {
    const auto holds = [&preset](const CRow& row) {
        return row.bReadable && row.strText == preset.strText;
    };
    // If the preset row was 4 but its text now sits at row 1, because another program rewrote the
    // store, the preset is found at row 1.
    if (preset.nRow < rows.size() && holds(rows[preset.nRow])) {
        return preset.nRow;
    }
    const auto it = std::find_if(rows.begin(), rows.end(), holds);
    if (it == rows.end()) {
        return std::nullopt;
    }
    return std::size_t(it - rows.begin());
}

// The count of rows up to the last one in use.
long WriteCount(const std::vector<CRow>& rows) {
    std::size_t nCount = rows.size();
    // Unused rows at the end are left out of the count, so [used, empty, empty] writes 1; a gap
    // before the last used row stays counted.
    while (nCount > 0 && !rows[nCount - 1].InUse()) {
        --nCount;
    }
    return WriteRegistryDword(kParameterKey, kCountName, REG_DWORD, DWORD(nCount));
}

// Runs the change in one transaction over the rows as they are now; nothing is kept unless
// every write of it succeeds.
template <class Change> long InOneTransaction(Change change) {
    CRegistryBatch batch;
    // When the store is busy with another program's write, the change gives up before reading
    // anything.
    if (batch.Status() == ERROR_SHARING_VIOLATION) {
        return batch.Status();
    }
    // The rows are read inside the transaction, so each change sees the writes other programs have
    // made up to this moment.
    std::vector<CRow> rows = ReadRows();
    const long nResult = change(rows);
    if (nResult != ERROR_SUCCESS) {
        batch.Discard();
        return nResult;
    }
    return batch.Commit();
}

} // namespace

std::vector<CStoredPreset> ReadStoredGalleryPresets() {
    std::vector<CStoredPreset> presets;
    const std::vector<CRow> rows = ReadRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Unreadable and emptied rows are skipped, but each preset keeps its real row index, which
        // Replace and Remove use later to look for it.
        if (rows[i].bReadable && !rows[i].strText.empty()) {
            presets.push_back({i, rows[i].strText});
        }
    }
    return presets;
}

std::vector<std::string> ReadGalleryPresets() {
    std::vector<std::string> texts;
    for (CStoredPreset& preset : ReadStoredGalleryPresets()) {
        texts.push_back(std::move(preset.strText));
    }
    return texts;
}

long AddGalleryPreset(const std::string& strText, bool* pbFull) {
    *pbFull = false;
    return InOneTransaction([&strText, pbFull](std::vector<CRow>& rows) {
        std::size_t nRow = rows.size();
        while (nRow > 0 && !rows[nRow - 1].InUse()) {
            --nRow;
        }
        // The free-row search happens only when the last used row is row 99; for example, with row
        // 37 emptied, the new text goes into row 37, while with fewer rows it is appended after
        // the last used one, even when earlier rows are free.
        if (nRow == kMaxGalleryPresets) {
            const auto it = std::find_if(rows.begin(), rows.end(),
                                         [](const CRow& row) { return !row.InUse(); });
            if (it == rows.end()) {
                *pbFull = true;
                return long(ERROR_SUCCESS);
            }
            nRow = std::size_t(it - rows.begin());
        }
        // Growing the vector lets WriteCount see the new row: with three rows read and nRow 3, the
        // size becomes 4 and the count becomes 4.
        rows.resize(std::max(rows.size(), nRow + 1));
        rows[nRow] = {true, true, strText};
        const long nResult = WriteRegistryLongString(kParameterKey, RowName(nRow), strText);
        // The count is written only after the row itself has been written.
        return nResult != ERROR_SUCCESS ? nResult : WriteCount(rows);
    });
}

long ReplaceGalleryPreset(const CStoredPreset& preset, const std::string& strText, bool* pbGone) {
    *pbGone = false;
    return InOneTransaction([&preset, &strText, pbGone](std::vector<CRow>& rows) {
        const std::optional<std::size_t> nRow = FindRow(rows, preset);
        if (!nRow) {
            *pbGone = true;
            return long(ERROR_SUCCESS);
        }
        // Only the row is written, and the count is left as it was read.
        return WriteRegistryLongString(kParameterKey, RowName(*nRow), strText);
    });
}

long RemoveGalleryPreset(const CStoredPreset& preset, bool* pbGone) {
    *pbGone = false;
    return InOneTransaction([&preset, pbGone](std::vector<CRow>& rows) {
        const std::optional<std::size_t> nRow = FindRow(rows, preset);
        if (!nRow) {
            *pbGone = true;
            return long(ERROR_SUCCESS);
        }
        // The row stays as an empty string rather than being deleted; clearing it in the vector as
        // well lets WriteCount shrink the count when this was the last row in use.
        rows[*nRow].strText.clear();
        const long nResult = WriteRegistryLongString(kParameterKey, RowName(*nRow), "");
        return nResult != ERROR_SUCCESS ? nResult : WriteCount(rows);
    });
}
