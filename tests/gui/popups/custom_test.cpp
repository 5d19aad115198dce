// The custom widget: the order of its drawing callables, their owners' lifetimes, and the watch
// of its first child's size.

#include <gtest/gtest.h>

#include "gui/painter.h"
#include "gui/root.h"
#include "gui/widgets/custom.h"
#include "gui/gui_test_support.h"
#include "util/co/watcher.h"

namespace {

using gui_test::RootFixture;
using gui_test::TestWidget;

class DrawLoggingChild : public TestWidget {
public:
    DrawLoggingChild(const Shared<gui::Widget>& parent, std::vector<std::string>& log) : TestWidget(parent), log_(log) {}
    void draw(gui::Painter& painter) override {
        log_.push_back("child");
        TestWidget::draw(painter);
    }

private:
    std::vector<std::string>& log_;
};

class CustomTest : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        holder = add(*root, {0, 0}, {400, 300});
        custom = gui::makeChild<gui::Custom>(*holder);
        custom->setRect({10, 20}, {100, 50});
        gui::makeChild<DrawLoggingChild>(*custom, log);
    }

    Shared<TestWidget> holder;
    Shared<gui::Custom> custom;
    std::vector<std::string> log;
};

TEST_F(CustomTest, BackgroundPaintsUnderTheChildrenAndDrawOverThemAtTheWidgetsCorner) {
    WatcherMaster owner;
    Vec2f corner{};
    custom->setOnDrawBackground(owner, [&](gui::Painter& painter) {
        log.push_back("background");
        corner = painter.currentTransform();
    });
    custom->setOnDraw(owner, [&](gui::Painter&) { log.push_back("draw"); });
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"background", "child", "draw"}));
    EXPECT_EQ(corner, (Vec2f{10, 20}));
}

TEST_F(CustomTest, ACallableWhoseOwnerIsGoneIsSkippedWhileTheOthersRun) {
    WatcherMaster kept;
    auto gone = std::make_unique<WatcherMaster>();
    custom->setOnDrawBackground(*gone, [&](gui::Painter&) { log.push_back("background"); });
    custom->setOnDraw(kept, [&](gui::Painter&) { log.push_back("draw"); });
    gone.reset();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"child", "draw"}));
}

TEST_F(CustomTest, WithoutCallablesItDrawsLikeAPlainWidget) {
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
}

TEST_F(CustomTest, NoTransformIsAskedForWithoutARenderTarget) {
    WatcherMaster owner;
    int calls = 0;
    custom->setOnTransform(owner, [&](gui::Painter&, const gui::RenderTarget&) {
        ++calls;
        return Mat4{};
    });
    frame();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
}

TEST_F(CustomTest, TheChildSizeWatchAsksTheParentForALayoutOncePerChange) {
    custom->trackChildSize();
    frame();
    const int afterFirst = holder->layoutCount;
    Shared<gui::Widget> child = custom->children.front();
    frame();
    EXPECT_EQ(holder->layoutCount, afterFirst) << "an unchanged child asks nothing";

    child->setDimensions({30, 10});
    frame();
    EXPECT_EQ(holder->layoutCount, afterFirst + 1);
    frame();
    EXPECT_EQ(holder->layoutCount, afterFirst + 1);
}

TEST_F(CustomTest, TheChildSizeWatchWithoutChildrenAsksNothing) {
    frame();
    custom->children.clear();
    custom->trackChildSize();
    custom->markDirty();
    const int before = holder->layoutCount;
    frame();
    EXPECT_EQ(holder->layoutCount, before);
}

}  // namespace
