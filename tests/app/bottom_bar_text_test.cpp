// The bottom bar's network monitor texts.

#include <gtest/gtest.h>

#include "app/shell/bottom_bar.h"

namespace {

TEST(BottomBarText, BytesBelow4096ThenWholeKibibytes) {
    struct Case {
        u64 bytes;
        const char* text;
    };
    for (const Case c : {Case{0, "0 B/s"}, Case{4095, "4095 B/s"}, Case{4096, "4 KiB/s"}, Case{1048575, "1023 KiB/s"},
                         // Only the low 32 bits count.
                         Case{(u64{1} << 32) + 10, "10 B/s"}}) {
        EXPECT_EQ(app::networkSpeedText(c.bytes), c.text) << c.bytes;
    }
}

}  // namespace
