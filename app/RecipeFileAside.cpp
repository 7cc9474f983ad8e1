// SPDX-License-Identifier: MIT
#include "app/RecipeFileAside.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "explore/RecipeFile.h"
#include "qtplatform/QtBusyWait.h"

namespace {

// What the reading thread and the window share: it outlives whichever of them ends last.
struct CPendingRead {
    // The mutex guards result. The reading thread sets result and notifies while holding it, so
    // the waiter's predicate cannot miss the wake-up that comes between its check and its sleep.
    std::mutex mutex;
    std::condition_variable ended;
    std::optional<CRecipeResult> result;
};

} // namespace

CRecipeResult ReadRecipeFileAside(const std::string& strPath) {
    // Both the detached thread and this call share ownership. A read still running when the limit
    // passes writes into an object that is still alive, and the last owner to finish frees it.
    const auto pRead = std::make_shared<CPendingRead>();
    try {
        // strPath is captured by value, because the thread may outlive the caller's string.
        std::thread([pRead, strPath] {
            CRecipeResult result = ReadRecipeFile(strPath);
            const std::lock_guard lock(pRead->mutex);
            pRead->result = std::move(result);
            pRead->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to read on: the read is bounded, so it is made here.
        return ReadRecipeFile(strPath);
    }
    CQtBusyWait busyWait;
    const CBusyWaitScope scope(&busyWait);
    const CWaitCursor wait;
    WaitWhileBusy(
        [&pRead](std::chrono::milliseconds slice) {
            // Each slice sleeps at most `slice`. It returns true as soon as result holds a value,
            // and false when the slice ends with the read still running.
            std::unique_lock lock(pRead->mutex);
            return pRead->ended.wait_for(lock, slice,
                                         [&pRead] { return pRead->result.has_value(); });
        },
        kRecipeReadLimit);
    // The lock is taken again because a read that overran the limit may still be writing result on
    // its thread.
    const std::lock_guard lock(pRead->mutex);
    if (!pRead->result) {
        return {std::nullopt, "The file did not answer within " +
                                  std::to_string(kRecipeReadLimit.count()) +
                                  " seconds: it may be on a share or a device that does not "
                                  "respond."};
    }
    // result is set once, in full, under the lock, so it can be moved out here.
    return std::move(*pRead->result);
}
