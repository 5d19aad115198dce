// The changelog text: versions at "=" header lines, the text before the first, and the service's
// Base64 value.

#include <gtest/gtest.h>

#include "app/services/changelog_text.h"
#include "util/base64.h"

namespace {

TEST(ChangelogText, SectionsStartAtHeaderLines) {
    const app::Changelog log = app::parseChangelog("=== 2.4.0 ===\nFaster export\n\nNew icons\n=== 2.3.1 ===\nFix\n");
    EXPECT_EQ(log.preface, "");
    ASSERT_EQ(log.sections.size(), 2u);
    EXPECT_EQ(log.sections[0].title, "2.4.0");
    // Empty lines inside a section stay.
    EXPECT_EQ(log.sections[0].body, "Faster export\n\nNew icons\n");
    EXPECT_EQ(log.sections[1].title, "2.3.1");
    EXPECT_EQ(log.sections[1].body, "Fix\n");
}

TEST(ChangelogText, InnerEqualsSignsGoSpacesAroundThemStayAndTheLastHeaderMayBeEmpty) {
    const app::Changelog log = app::parseChangelog("Intro\n== 2.0 = beta ==\nline\n=== 1.9 ===");
    EXPECT_EQ(log.preface, "Intro\n");
    ASSERT_EQ(log.sections.size(), 2u);
    EXPECT_EQ(log.sections[0].title, "2.0  beta");
    EXPECT_EQ(log.sections[1].title, "1.9");
    EXPECT_EQ(log.sections[1].body, "");
}

TEST(ChangelogText, WithoutHeadersEverythingIsThePreface) {
    const app::Changelog log = app::parseChangelog("a\nb");
    EXPECT_EQ(log.preface, "a\nb\n");
    EXPECT_TRUE(log.sections.empty());
}

TEST(ChangelogText, ServiceValueIsBase64WithoutLineBreaks) {
    const std::string text = "=== 1.0 ===\nFirst\n";
    const auto decoded = app::decodeChangelog(base64::encodeView(text, true));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->sections.at(0).title, "1.0");
    std::string broken = base64::encodeView(text);
    broken.insert(4, "\n");
    EXPECT_FALSE(app::decodeChangelog(broken).has_value());
    EXPECT_FALSE(app::decodeChangelog("not base64!").has_value());
}

}  // namespace
