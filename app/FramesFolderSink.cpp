// SPDX-License-Identifier: MIT
#include "app/FramesFolderSink.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "encoders/PngSequenceSink.h"
#include "platform/fs/AtomicFile.h"

namespace fs = std::filesystem;

std::unique_ptr<CFramesFolderSink>
CFramesFolderSink::Open(std::shared_ptr<const CFrameSequence> pFrames, const std::string& strFolder,
                        std::string* pError) {
    // A path ending in a separator, such as "out/frames/", has no file name, so its parent
    // "out/frames" stands for the folder; without this the hidden folder's name would have nothing
    // before ".partial".
    fs::path folder = fs::path(strFolder);
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    std::error_code error;
    // A folder that does not exist yet is fine: Finish makes it. Only an existing non-folder is
    // refused here.
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) {
        *pError = "cannot write the frames into " + folder.string() + ": it is a file";
        return nullptr;
    }
    // Beside the folder, on the same file system, so that each file is moved by a rename.
    std::string strHidden = ".";
    strHidden += folder.filename().string();
    strHidden += ".partial-XXXXXX";
    // For "out/frames" this gives "out/.frames.partial-XXXXXX"; mkdtemp replaces the six X
    // characters in place with a unique suffix and makes that folder.
    const std::string strTemplate = (folder.parent_path() / strHidden).string();
    // mkdtemp writes into its argument, so the template is copied into a writable, NUL-terminated
    // buffer.
    std::vector<char> name(strTemplate.begin(), strTemplate.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        *pError = "cannot make a folder beside " + folder.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<CFramesFolderSink>(
        new CFramesFolderSink(std::move(pFrames), folder, fs::path(name.data())));
}

// Members are set up in declaration order, so m_pFrames copies pFrames before m_pFiles's
// initializer moves it, and m_staging is already set when its string is passed to the PNG sink.
CFramesFolderSink::CFramesFolderSink(std::shared_ptr<const CFrameSequence> pFrames,
                                     std::filesystem::path folder, std::filesystem::path staging)
    : m_pFrames(pFrames)
    , m_folder(std::move(folder))
    , m_staging(std::move(staging))
    , m_pFiles(std::make_unique<CPngSequenceSink>(std::move(pFrames), m_staging.string())) {}

CFramesFolderSink::~CFramesFolderSink() {
    // The frames' files, and a frame a thread wrote after the folder was abandoned.
    if (!m_bMoved) {
        RemoveStaging();
    }
}

void CFramesFolderSink::SetSlots(int nSlots) {
    m_pFiles->SetSlots(nSlots);
}

std::string CFramesFolderSink::PrepareRows(int nSlot, const std::uint32_t* pAbove,
                                           const std::uint32_t* pBits, int nRows,
                                           int nStridePixels) {
    return m_pFiles->PrepareRows(nSlot, pAbove, pBits, nRows, nStridePixels);
}

std::string CFramesFolderSink::PrepareStrip(int nSlot, int nStrip, const std::uint32_t* pAbove,
                                            const std::uint32_t* pBits, int nRows,
                                            int nStridePixels) {
    // Drawing threads may still be preparing strips after Abandon has removed the hidden folder;
    // this stops them from starting new ones.
    if (m_bAbandoned) {
        return "cancelled";
    }
    return m_pFiles->PrepareStrip(nSlot, nStrip, pAbove, pBits, nRows, nStridePixels);
}

std::string CFramesFolderSink::WriteStrip(int nSlot) {
    return m_pFiles->WriteStrip(nSlot);
}

std::string CFramesFolderSink::Finish() {
    if (std::string strError = m_pFiles->Finish(); !strError.empty()) {
        return strError;
    }
    // The text goes into the hidden folder first, so that it is moved in with the frames and only
    // once they are all written.
    if (std::string strError =
            WriteFileAtomically((m_staging / kAnimationFileName).string(), m_pFrames->strText);
        !strError.empty()) {
        return strError;
    }
    std::error_code error;
    // This does nothing when the folder already exists.
    fs::create_directories(m_folder, error);
    if (error) {
        return "cannot make the folder " + m_folder.string() + ": " + error.message();
    }
    // The animation's text is moved first, then one file for each frame number, named as the PNG
    // sink named them.
    std::vector<std::string> names = {kAnimationFileName};
    for (const std::int64_t nFrame : m_pFrames->frames) {
        names.push_back(FrameFileName(nFrame));
    }
    for (const std::string& strName : names) {
        fs::rename(m_staging / strName, m_folder / strName, error);
        if (error) {
            return "cannot move " + strName + " into " + m_folder.string() + ": " + error.message();
        }
    }
    // Set only once every rename succeeded; after a failed one the destructor removes the hidden
    // folder and whatever is left in it.
    m_bMoved = true;
    // The hidden folder should be empty by now, and an error removing it is ignored.
    fs::remove(m_staging, error);
    return {};
}

void CFramesFolderSink::Abandon() {
    m_bAbandoned = true;
    RemoveStaging();
}

void CFramesFolderSink::RemoveStaging() {
    std::error_code error;
    fs::remove_all(m_staging, error);
}
