// The failures of the shared result types (Optional, Expected, AsyncResult).
#include "util/error.h"
#include "util/expected.h"
#include "util/optional.h"
#include "util/thread_info.h"

void emptyOptionalError() { throwRuntimeError("Tried to access an empty Optional value (Error not handled)"); }

void expectedErrorNotHandled() { throwRuntimeError("Error not handled"); }

void asyncResultNotSatisfied(const std::string& error) {
    verifyFailed(fmt::format("AsyncResult not satisfied: {}", error));
}
