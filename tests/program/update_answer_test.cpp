// The update service's answers read from replies that hold numbers beyond the integer range: valid
// JSON, read as the saturated 64-bit value and then narrowed like any other number.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "program/updater/check_answer.h"
#include "program/updater/gradual_release.h"
#include "support/file_text.h"
#include "support/test_paths.h"
#include "util/curl/curl_results.h"
#include "util/json/json.h"

namespace {

std::string hostileReply(const char* name) {
    const std::string text =
        test_files::readText(std::string(test_paths::sourceDir()) + "/tests/program/hostile/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

curl_utils::JsonResult completedReply(const std::string& body) {
    curl_utils::JsonResult result;
    result.ok = true;
    result.httpCode = 200;
    auto object = std::make_shared<ojson::Object>();
    object->parse(body);
    result.json = std::move(object);
    return result;
}

class GradualIndex : public testing::Test {
protected:
    void TearDown() override { updater::gradualReleaseIndex = saved_; }

private:
    int saved_ = updater::gradualReleaseIndex;
};

// A huge percent and a huge negative major read exactly as the integers at the ends of the range.
TEST_F(GradualIndex, CheckAnswerWithNumbersBeyondTheRangeReadsAsTheSaturatedIntegers) {
    const std::string hostile = hostileReply("update_check_answer_float_cast.json");
    const std::string saturated = R"({"status":"outdated","percent":9223372036854775807,)"
                                  R"("newest_version_major":-9223372036854775808})";
    for (int index : {0, 1, 100}) {
        updater::gradualReleaseIndex = index;
        const updater::CheckAnswer answer = updater::parseCheckAnswer(completedReply(hostile));
        const updater::CheckAnswer expected = updater::parseCheckAnswer(completedReply(saturated));
        EXPECT_EQ(answer.message, expected.message) << index;
        EXPECT_EQ(answer.updateAvailable, expected.updateAvailable) << index;
        EXPECT_EQ(answer.canLaunch, expected.canLaunch) << index;
        EXPECT_EQ(answer.newestMajor, expected.newestMajor) << index;
    }
    // Narrowed to int, the saturated percent is negative and so offers the update to nobody but an
    // installation whose slot was never drawn.
    updater::gradualReleaseIndex = 0;
    const updater::CheckAnswer unslotted = updater::parseCheckAnswer(completedReply(hostile));
    EXPECT_TRUE(unslotted.updateAvailable);
    EXPECT_EQ(unslotted.newestMajor, 0);
    EXPECT_EQ(unslotted.message, "Update available. Current: 1.11.26, Newest: 0.0.0");
    updater::gradualReleaseIndex = 1;
    EXPECT_EQ(updater::parseCheckAnswer(completedReply(hostile)).message, "Up to date.");
}

TEST(VersionInfoReply, AMajorBeyondTheRangeReadsAsTheSaturatedInteger) {
    const Optional<updater::VersionInfo> version =
        updater::parseVersionInfo(completedReply(hostileReply("update_version_info_float_cast.json")));
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->major, static_cast<int>(std::numeric_limits<i64>::max()));
    EXPECT_EQ(version->minor, 0);
    EXPECT_EQ(version->url, "x");

    const Optional<updater::VersionInfo> negative =
        updater::parseVersionInfo(completedReply(R"({"major":-1e300,"minor":2.9,"patch":-1e19,"url":"y"})"));
    ASSERT_TRUE(negative.has_value());
    EXPECT_EQ(negative->major, static_cast<int>(std::numeric_limits<i64>::min()));
    EXPECT_EQ(negative->minor, 2);
    EXPECT_EQ(negative->patch, static_cast<int>(std::numeric_limits<i64>::min()));
}

}  // namespace
