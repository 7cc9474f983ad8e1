// SPDX-License-Identifier: MIT
// An export that runs on threads of its own while the window goes on: started once, watched
// from the window's thread, cancelled from it.
#pragma once

#include <string>

class CExportJob {
public:
    virtual ~CExportJob() = default;

    // Starts the threads; at most once.
    virtual void Start() = 0;
    // Stops the threads soon and leaves no file behind.
    virtual void Cancel() = 0;
    virtual bool IsFinished() const = 0;
    // Once finished: empty when the file is complete, else what went wrong ("cancelled" after
    // Cancel).
    virtual std::string Result() const = 0;
    // How far it is: StepsDone() of Steps(); no count when Steps() is 0.
    virtual int Steps() const = 0;
    virtual int StepsDone() const = 0;
};
