#include "program/system_names.h"

#include <unistd.h>

#include <cstring>

std::string hostName() {
    char buffer[256] = {};
    // A failure leaves the buffer empty; POSIX does not promise a terminator for a name that
    // fills the buffer, so the length is bounded by the buffer size.
    (void)gethostname(buffer, sizeof buffer);
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

const char* platformName() { return "linux"; }
