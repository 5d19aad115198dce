#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <cstring>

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

}  // namespace
