// The renderer's fixed-size state stacks: bounds are checked, not overrun.

#include <gtest/gtest.h>

#include <stdexcept>

#include "util/render/state_stack.h"
#include "util/thread_info.h"

namespace {

class RendererStateStack : public ::testing::Test {
protected:
    void SetUp() override {
        previousMode = verifyFailureMode();
        setVerifyFailureMode(1);
    }
    void TearDown() override { setVerifyFailureMode(previousMode); }
    int previousMode = 0;
};

TEST_F(RendererStateStack, BasePlusSixtyTwoPushesFitAndTheNextOneIsRefused) {
    StateStack<int> stack("test");
    stack.push(100);  // the base, at depth 1
    for (int i = 0; i < 62; ++i) stack.push(i);
    EXPECT_EQ(stack.depth(), 63);
    EXPECT_THROW(stack.push(999), std::runtime_error);
    EXPECT_EQ(stack.depth(), 63);
    EXPECT_EQ(stack.top(), 61);
    for (int i = 61; i > 0; --i) EXPECT_EQ(stack.pop(), i - 1);
    EXPECT_EQ(stack.pop(), 100);
    EXPECT_EQ(stack.depth(), 1);
}

TEST_F(RendererStateStack, PoppingTheBaseOrAnEmptyStackIsRefused) {
    StateStack<int> stack("test");
    EXPECT_THROW(stack.pop(), std::runtime_error);
    stack.push(7);
    EXPECT_THROW(stack.pop(), std::runtime_error);
    EXPECT_EQ(stack.depth(), 1);
    EXPECT_EQ(stack.top(), 7);
    stack.replaceTop(8);
    EXPECT_EQ(stack.top(), 8);
}

}  // namespace
