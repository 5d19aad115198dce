#include <gtest/gtest.h>

#include <thread>

#include "util/error.h"

namespace {

std::string messageOf(auto&& fn) {
    try {
        fn();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(Errors, RaisedTextsAndTheLastErrorText) {
    EXPECT_EQ(messageOf([] { throwErrorText("{{braces}} kept single"); }), "{braces} kept single");
    EXPECT_EQ(messageOf([] { throwErrorText("Cannot fetch element {}", "but_ok"); }), "Cannot fetch element but_ok");
    EXPECT_EQ(lastErrorText(), "Cannot fetch element but_ok");
    EXPECT_EQ(messageOf([] { unreachable(); }), "Reached unreachable function");

    std::thread other([] { EXPECT_EQ(lastErrorText(), ""); });
    other.join();
}

TEST(Errors, ShowErrorMessageLogsAndCutsTo4095Bytes) {
    std::string shown;
    setErrorMessagePresenter([&](const std::string& text) { shown = text; });
    std::string longText(5000, 'a');
    ::testing::internal::CaptureStderr();
    showErrorMessage("%s", longText.c_str());
    std::string err = ::testing::internal::GetCapturedStderr();
    setErrorMessagePresenter(nullptr);

    EXPECT_EQ(shown, std::string(4095, 'a'));
    EXPECT_NE(err.find("Error: " + std::string(4095, 'a') + "\n"), std::string::npos);
}

}  // namespace
