// The fault seam of the file writer (file_io_faults.h): tests make writes fail where a disk or
// a file system could, and watch each step.

#include <algorithm>

#include "support/file_error.h"
#include "support/file_io_faults.h"
#include "support/file_rewrite.h"

namespace {

/// The fault a test asked for: once `writesLetThrough` writes got through, writes fail at
/// `step`, for the data step after this many bytes of a file.
struct WriteFault {
    bool active = false;
    WriteFaultStep step = WriteFaultStep::kData;
    std::size_t bytesBeforeFailure = 0;
    int errorNumber = 0;
    int writesLetThrough = 0;
    int writesFailed = 0;
};

WriteFault& InjectedFault() {
    static WriteFault fault;
    return fault;
}

std::function<void(WriteFaultStep, const std::string&)>& Observer() {
    static std::function<void(WriteFaultStep, const std::string&)> observer;
    return observer;
}

void Observe(WriteFaultStep step, const std::string& path) {
    if (Observer()) {
        Observer()(step, path);
    }
}

bool FaultArmed(WriteFaultStep step) {
    const WriteFault& fault = InjectedFault();
    return fault.active && fault.step == step && fault.writesLetThrough == 0;
}

bool Strike() {
    ++InjectedFault().writesFailed;
    SetLastSystemError(InjectedFault().errorNumber);
    return true;
}

}  // namespace

void InjectWriteFault(std::size_t bytesBeforeFailure, int errorNumber) {
    const int failed = InjectedFault().writesFailed;
    InjectedFault() = {true, WriteFaultStep::kData, bytesBeforeFailure, errorNumber, 0, failed};
}

void InjectWriteFault(WriteFaultStep step, int errorNumber, int writesLetThrough) {
    const int failed = InjectedFault().writesFailed;
    InjectedFault() = {true, step, 0, errorNumber, writesLetThrough, failed};
}

void ClearWriteFault() {
    const int failed = InjectedFault().writesFailed;
    InjectedFault() = {};
    InjectedFault().writesFailed = failed;
}

int WritesFailedByFaults() {
    return InjectedFault().writesFailed;
}

void ObserveWriteSteps(std::function<void(WriteFaultStep step, const std::string& path)> observer) {
    Observer() = std::move(observer);
}

bool FaultStrikes(WriteFaultStep step, const std::string& path) {
    Observe(step, path);
    return FaultArmed(step) && Strike();
}

std::size_t StartDataStep(std::size_t size, const std::string& path) {
    Observe(WriteFaultStep::kData, path);
    return FaultArmed(WriteFaultStep::kData) ? std::min(size, InjectedFault().bytesBeforeFailure)
                                             : size;
}

bool DataFaultStrikes() {
    return Strike();
}

void WriteGotThrough() {
    WriteFault& fault = InjectedFault();
    if (fault.active && fault.writesLetThrough > 0) {
        --fault.writesLetThrough;
    }
}
