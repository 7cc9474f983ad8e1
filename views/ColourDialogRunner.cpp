// SPDX-License-Identifier: MIT
#include "views/ColourDialogRunner.h"

#include <utility>

namespace {

// A function-local static, made on first use and empty until a runner is installed.
CColourDialogRunner& CurrentRunner() {
    static CColourDialogRunner runner;
    return runner;
}

} // namespace

int RunColourDialog(CPictureDescription& picture) {
    // An empty std::function converts to false.
    if (const CColourDialogRunner& runner = CurrentRunner()) {
        return runner(picture);
    }
    return IDCANCEL;
}

CColourDialogRunner SetColourDialogRunner(CColourDialogRunner runner) {
    // The previous runner is handed back, so a caller can restore it later.
    return std::exchange(CurrentRunner(), std::move(runner));
}
