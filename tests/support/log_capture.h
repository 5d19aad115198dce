#pragma once
// Captures every log line (threshold TRACE) written to the standard error stream while alive.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "util/log.h"

class LogCapture {
public:
    LogCapture() {
        setenv("LOG", "trace", 1);
        log::resetForTesting();
        ::testing::internal::CaptureStderr();
    }
    ~LogCapture() {
        if (!taken_) ::testing::internal::GetCapturedStderr();
        log::resetForTesting();
        unsetenv("LOG");
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything written so far; ends the capture.
    std::string take() {
        taken_ = true;
        return ::testing::internal::GetCapturedStderr();
    }

private:
    bool taken_ = false;
};
