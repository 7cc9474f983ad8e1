// SPDX-License-Identifier: MIT
// The command in a build made without the update check: nothing is fetched and nothing is
// stored; the user learns where to look instead.
#include "dialogs/UpdateCommand.h"

#include <string>

#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

void OnCheckForUpdate(QWidget*) {
    AfxMessageBox(std::string("This build of Nimbrel does not check for updates.\n\n"
                              "New versions are published on the product page:\n") +
                      kProductPage +
                      "\n\nA Nimbrel installed from a package is updated with the "
                      "system's other packages.",
                  MB_OK | MB_ICONINFORMATION);
}
