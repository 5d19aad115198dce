#include <gtest/gtest.h>

#include "program/preferences_db.h"
#include "program/program_exit.h"
#include "program/settings.h"
#include "program/startup_preferences.h"
#include "test_support.h"
#include "util/error.h"

namespace {

// Records the message box and the exit instead of showing and exiting.
class PreferencesStartupTest : public test_support::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        setErrorMessagePresenter([this](const std::string& text) { messages_.push_back(text); });
        setProgramExitHandler([this](int status) { exits_.push_back(status); });
    }
    void TearDown() override {
        setErrorMessagePresenter(nullptr);
        setProgramExitHandler(nullptr);
        TempDirTest::TearDown();
    }
    std::vector<std::string> messages_;
    std::vector<int> exits_;
};

TEST_F(PreferencesStartupTest, AnOpenStoreLoadsTheSettingsWithoutAMessage) {
    {
        PreferencesDb writer;
        Settings settings;
        ASSERT_TRUE(writer.open(settings, dir()));
        writer.set("settings", R"({"vsync":false})");
    }
    PreferencesDb store;
    Settings settings;
    EXPECT_TRUE(openPreferencesAtStartup(store, settings, dir()));
    EXPECT_FALSE(settings.vsync);
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(exits_.empty());
}

TEST_F(PreferencesStartupTest, AFailureShowsTheReasonAndEndsTheProgramWithStatusOne) {
    test_support::writeFile(dir_ / "database.db", std::string(2048, 'x'));
    PreferencesDb store;
    Settings settings;
    EXPECT_FALSE(openPreferencesAtStartup(store, settings, dir()));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "Cannot open database: " + dir() + "/database.db\nfile is not a database");
    EXPECT_EQ(exits_, std::vector<int>{1});
    EXPECT_FALSE(store.isOpen());
}

// Without a test handler the program really exits: status 1, no abort and no core dump.
TEST(PreferencesStartupDeathTest, WithoutAHandlerTheProcessExitsWithStatusOne) {
    const std::string dir = ::testing::TempDir() + "/services_startup_exit_" + std::to_string(::getpid());
    test_support::stdfs::create_directories(dir);
    test_support::writeFile(dir + "/database.db", std::string(2048, 'x'));
    EXPECT_EXIT(
        {
            setErrorMessagePresenter([](const std::string&) {});
            PreferencesDb store;
            Settings settings;
            openPreferencesAtStartup(store, settings, dir);
        },
        ::testing::ExitedWithCode(1), "");
    test_support::stdfs::remove_all(dir);
}

}  // namespace
