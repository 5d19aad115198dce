#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <cstring>

#include "program/key_names.h"
#include "program/system_names.h"

namespace {

TEST(PlatformNames, HostNameIsTheSystemsNameUnchanged) {
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    const std::string host = hostName();
    EXPECT_EQ(host, names.nodename);
    EXPECT_EQ(host.size(), std::strlen(names.nodename));
}

TEST(PlatformNames, PlatformIsLinuxInLowerCase) {
    EXPECT_STREQ(platformName(), "linux");
    EXPECT_NE(std::string_view(platformName()), "Linux");
}

TEST(KeyBindingKeyNames, NamesAndCodesMapBothWays) {
    EXPECT_EQ(getKeyName(0), "unknown");
    EXPECT_EQ(getKeyName(1), "escape");
    EXPECT_EQ(getKeyName(14), "num0");
    EXPECT_EQ(getKeyName(46), "z");
    EXPECT_EQ(getKeyName(71), "apostrophe");
    EXPECT_EQ(getKeyName(72), "");
    EXPECT_EQ(getKeyCode("return"), 58);
    EXPECT_EQ(getKeyCode("Return"), 0);
    EXPECT_EQ(getKeyCode("unknown"), 0);
    EXPECT_EQ(getKeyCode(""), 0);
    for (Key key = 1; key < kKeyCount; ++key) EXPECT_EQ(getKeyCode(getKeyName(key)), key) << int(key);
}

}  // namespace
