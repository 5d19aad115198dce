// The button's pointing-hand cursor and its web link.

#include <string>
#include <vector>

#include "gui/open_url.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"

namespace {

using gui::Button;

class ButtonLinkTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        button = gui::makeChild<Button>(*root);
        button->setRect({100, 100}, {128, 24});
        frame();
        gui::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        gui::setUrlOpener({});
        SyntheticEvents::TearDown();
    }

    bool handShown() const {
        Shared<u8> cursor = window.cursor.lock();
        return cursor && *cursor == 1;
    }

    Shared<Button> button;
    std::vector<std::string> opened;
};

TEST_F(ButtonLinkTest, TheHandShowsWhileHoveredAndGoesOnLeaveDisableAndHide) {
    hover({150, 110});
    EXPECT_TRUE(handShown());
    hover({10, 10});
    EXPECT_FALSE(handShown());

    hover({150, 110});
    button->setEnabled(false);
    EXPECT_FALSE(handShown());

    button->setEnabled(true);
    hover({10, 10});
    hover({150, 110});
    ASSERT_TRUE(handShown());
    button->setVisible(false);
    EXPECT_FALSE(handShown());
}

TEST_F(ButtonLinkTest, ALinkOpensOnClickAndOnlyWebAddressesLeave) {
    button->setHref("https://example.org/help");
    clickAt({150, 110});
    runPosted();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/help"}));

    button->setHref("file:///etc/passwd");
    clickAt({150, 110});
    runPosted();
    EXPECT_EQ(opened.size(), 1u);
}

TEST(OpenUrl, OnlyHttpAndHttpsAddressesAreWebAddresses) {
    struct Case {
        const char* url;
        bool web;
    } const cases[] = {
        {"https://example.org", true}, {"HTTP://example.org/a?b", true}, {"http://", false},
        {"https:", false},             {"file:///tmp/x", false},          {"javascript:alert(1)", false},
        {"ftp://host/file", false},    {"", false},                        {"example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(gui::isWebAddress(c.url), c.web) << c.url;
}

}  // namespace
