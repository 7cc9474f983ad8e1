// SPDX-License-Identifier: MIT
// An animation's frames exported from the window to a folder of PNG files: drawn into a hidden
// folder beside it and moved in, with the animation's text, once every frame is written, so
// that a run cancelled or failed leaves nothing behind, and the folder gets frames only once
// they are all there.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "encoders/FrameJob.h"

class CFramesFolderSink : public CRowSink {
public:
    // The sink of the frames into strFolder (made if missing); null with *pError set when its
    // hidden folder cannot be made, or strFolder names something other than a folder.
    static std::unique_ptr<CFramesFolderSink> Open(std::shared_ptr<const CFrameSequence> pFrames,
                                                   const std::string& strFolder,
                                                   std::string* pError);
    // Removes the hidden folder unless its frames were moved in.
    ~CFramesFolderSink() override;
    CFramesFolderSink(const CFramesFolderSink&) = delete;
    CFramesFolderSink& operator=(const CFramesFolderSink&) = delete;

    void SetSlots(int nSlots) override;
    std::string PrepareRows(int nSlot, const std::uint32_t* pAbove, const std::uint32_t* pBits,
                            int nRows, int nStridePixels) override;
    std::string PrepareStrip(int nSlot, int nStrip, const std::uint32_t* pAbove,
                             const std::uint32_t* pBits, int nRows, int nStridePixels) override;
    std::string WriteStrip(int nSlot) override;
    // Writes the animation's text and moves every file into the folder.
    std::string Finish() override;
    void Abandon() override;

private:
    CFramesFolderSink(std::shared_ptr<const CFrameSequence> pFrames, std::filesystem::path folder,
                      std::filesystem::path staging);
    void RemoveStaging();

    std::shared_ptr<const CFrameSequence> m_pFrames;
    std::filesystem::path m_folder;
    std::filesystem::path m_staging;
    std::unique_ptr<CFrameSink> m_pFiles; // the frames' PNG files, in the hidden folder
    std::atomic<bool> m_bAbandoned{false};
    bool m_bMoved = false;
};
