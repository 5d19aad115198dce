// The news window on the program: one window per program, its close button, the page built from
// a reply (or the error shown in its place) and the previous and next buttons' bounds; and, on the
// loopback stand-in of the service, the start-up check that opens the window once per raised
// identifier, and a window closed while its reply is on the way.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/services/news_requests.h"
#include "app/services/news_window.h"
#include "app_test_support.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "net/news_stand_in.h"
#include "program/preferences_db.h"
#include "program/settings.h"

namespace {

using namespace std::chrono_literals;

// The widgets of the window that the tests look at.
struct NewsView {
    gui::Widget* contentParent = nullptr;
    gui::Button* prev = nullptr;
    gui::Button* next = nullptr;
};

void findButtons(gui::Widget& widget, std::vector<gui::Button*>& out) {
    if (auto* button = dynamic_cast<gui::Button*>(&widget)) out.push_back(button);
    for (const auto& child : widget.children) findButtons(*child, out);
}

// What the content area shows: "loading", "page", or the error text.
std::string shown(const gui::Widget& contentParent) {
    if (contentParent.children.size() != 1) return "(" + std::to_string(contentParent.children.size()) + " children)";
    gui::Widget& only = *contentParent.children.front();
    if (auto* text = dynamic_cast<gui::Text*>(&only)) return text->getText();
    if (only.getType() == gui::WidgetType::ScrollBox) return "page";
    if (only.getType() == gui::WidgetType::Flow && only.children.size() == 1 &&
        only.children.front()->getType() == gui::WidgetType::Loading) {
        return "loading";
    }
    return "(something else)";
}

// The page flow of a built page, and its texts in order (header first).
gui::Flow& pageOf(const gui::Widget& contentParent) {
    auto& box = dynamic_cast<gui::ScrollBox&>(*contentParent.children.front());
    return dynamic_cast<gui::Flow&>(*box.getScrolledContent());
}

void collectTexts(gui::Widget& widget, std::vector<std::string>& out) {
    if (auto* text = dynamic_cast<gui::Text*>(&widget)) out.push_back(text->getText());
    for (const auto& child : widget.children) collectTexts(*child, out);
}

std::vector<std::string> pageTexts(const gui::Widget& contentParent) {
    std::vector<std::string> texts;
    collectTexts(pageOf(contentParent), texts);
    return texts;
}

class NewsWindowTest : public apptest::ProgramFixture {
protected:
    // The window closes before the program goes.
    void TearDown() override {
        own.reset();
        ProgramFixture::TearDown();
    }

    // The news window on the program's GUI root (the program's own: opened by the menu entry or
    // the start-up check), or null.
    Shared<gui::Window> programWindow() {
        for (const Shared<gui::Widget>& child : program->guiRoot()->children)
            if (child->getType() == gui::WidgetType::Window) return std::dynamic_pointer_cast<gui::Window>(child);
        return nullptr;
    }

    // A news window in a holder of the test's own, opened as the program opens its one.
    news::NewsManager& openOwn() {
        news::openWindow(*program, own);
        return *own->manager();
    }

    NewsView view(gui::Window& window) {
        NewsView v;
        // The first element of layouts/news.xml: the area the items are shown in.
        v.contentParent = window.getContent()->children.front().get();
        std::vector<gui::Button*> buttons;
        findButtons(*window.getContent(), buttons);
        // The window's own close button is not in the content; the layout's two are.
        if (buttons.size() == 2) {
            v.prev = buttons[0];
            v.next = buttons[1];
        }
        return v;
    }

    // Clicks, then runs what the click posted.
    void click(gui::Button& button) {
        button.click();
        settle();
        settle();
    }

    static news::ContentReply page(std::string layout, std::string title = "Title") {
        return {news::Entry{"1 May 2026", std::move(title), "c1"}, std::move(layout), {}};
    }

    uniqptr<news::NewsWindow> own;
};

TEST_F(NewsWindowTest, OneWindowPerProgramAndTheCloseButtonEmptiesTheHolder) {
    startProgram();
    // No service address: the start-up asks nothing and opens nothing.
    program->eventQueue()->process(1000);
    EXPECT_EQ(programWindow(), nullptr);

    program->openNews();
    Weak<gui::Window> first = programWindow();
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(first.lock()->parent.lock().get(), program->guiRoot());
    bool titleIsKey = false;
    EXPECT_EQ(first.lock()->titleText()->getText(&titleIsKey), "NEWS");
    EXPECT_TRUE(titleIsKey);
    EXPECT_FLOAT_EQ(first.lock()->dimensions.x, 816.0f);
    EXPECT_FLOAT_EQ(first.lock()->dimensions.y, 600.0f);
    // With no service the window says so instead of loading for ever.
    EXPECT_EQ(shown(*view(*first.lock()).contentParent), "Error: " + std::string(news::kNoNewsService));

    // The menu entry again: a new window replaces the first.
    program->openNews();
    settle();
    EXPECT_TRUE(first.expired() || !first.lock()->parent.lock());
    Weak<gui::Window> second = programWindow();
    ASSERT_FALSE(second.expired());
    std::size_t windows = 0;
    for (const auto& child : program->guiRoot()->children) windows += child->getType() == gui::WidgetType::Window;
    EXPECT_EQ(windows, 1u);

    click(*second.lock()->closeButton());
    EXPECT_EQ(programWindow(), nullptr);
    EXPECT_TRUE(second.expired() || !second.lock()->parent.lock());

    // The close button empties the holder.
    openOwn();
    click(*own->window()->closeButton());
    EXPECT_EQ(own, nullptr);
    EXPECT_EQ(programWindow(), nullptr);
}

TEST_F(NewsWindowTest, PrevAndNextStayWithinTheEntries) {
    startProgram();
    news::NewsManager& manager = openOwn();
    NewsView v = view(*own->window());
    ASSERT_NE(v.next, nullptr);

    // An empty index leaves the loading indicator; the buttons change nothing.
    manager.showIndex({});
    EXPECT_EQ(shown(*v.contentParent), "loading");
    click(*v.next);
    click(*v.prev);
    EXPECT_EQ(manager.current(), 0u);
    EXPECT_EQ(shown(*v.contentParent), "loading");

    manager.showIndex({{{"d0", "First", "a"}, {"d1", "Second", "b"}, {"d2", "Third", "c"}}, {}});
    ASSERT_EQ(manager.entries().size(), 3u);
    const std::pair<gui::Button*, u32> steps[] = {{v.prev, 0}, {v.next, 1}, {v.next, 2}, {v.next, 2}, {v.prev, 1}};
    for (const auto& [button, expected] : steps) {
        click(*button);
        EXPECT_EQ(manager.current(), expected) << (button == v.prev ? "prev" : "next");
    }
    // The index shows its first entry again when it arrives anew.
    manager.showIndex({{{"d0", "First", "a"}}, {}});
    EXPECT_EQ(manager.current(), 0u);
}

TEST_F(NewsWindowTest, APageIsBuiltUnderItsDateAndTitle) {
    startProgram();
    news::NewsManager& manager = openOwn();
    gui::Widget& area = manager.contentParent();

    manager.showContent(page(R"(<layout><text text="Body line"/><button text="Read more" dimensions="100 30"/></layout>)"));
    ASSERT_EQ(shown(area), "page");
    EXPECT_EQ(pageTexts(area), (std::vector<std::string>{"1 May 2026", "Title", "Body line", "Read more"}));
    gui::Flow& flow = pageOf(area);
    // Header, the page's two elements, and the space below them.
    ASSERT_EQ(flow.children.size(), 4u);
    EXPECT_EQ(flow.children.back()->getType(), gui::WidgetType::Empty);
    EXPECT_FLOAT_EQ(flow.children.back()->dimensions.y, 8.0f);
    // A small dimmed date over a large title; the page's texts take the window's default size.
    auto& header = *flow.children.front();
    auto& date = dynamic_cast<gui::Text&>(*header.children[1]);
    auto& title = dynamic_cast<gui::Text&>(*header.children[2]);
    EXPECT_EQ(date.getPtSize(), 10u);
    EXPECT_FLOAT_EQ(date.getColor().w, 0.75f);
    EXPECT_EQ(title.getPtSize(), 18u);
    EXPECT_EQ(dynamic_cast<gui::Text&>(*flow.children[1]).getPtSize(), 16u);

    // An error of the request replaces the page.
    manager.showContent({news::Entry{"d", "t", "c"}, {}, "HTTP response code 404"});
    EXPECT_EQ(shown(area), "Error: HTTP response code 404");
    manager.showIndex({{}, "Exception: Invalid JSON"});
    EXPECT_EQ(shown(area), "Error: Exception: Invalid JSON");
}

TEST_F(NewsWindowTest, ARefusedOrBrokenPageShowsWhyAndBuildsNothing) {
    startProgram();
    news::NewsManager& manager = openOwn();
    gui::Widget& area = manager.contentParent();

    struct Case {
        std::string layout;
        std::string shownStart;
    };
    const Case cases[] = {
        {R"(<layout><include path="layouts/main.xml"/></layout>)", "Error: News content may not include"},
        {R"(<layout><image src="/etc/passwd"/></layout>)", "Error: News content may not refer to"},
        {"<layout><text text=\"" + std::string(news::kMaxContentBytes, 'x') + "\"/></layout>",
         "Error: News content too large"},
        {"<layout><text text=\"open\"></layout>", "Error: XML parse error"},
        {"<page><text text=\"no layout\"/></page>", "Error: XML <layout> not found"},
    };
    for (const Case& c : cases) {
        manager.showContent(page(c.layout));
        const std::string text = shown(area);
        EXPECT_EQ(text.rfind(c.shownStart, 0), 0u) << text.substr(0, 200);
    }
    // The window still works: a good page after a refused one is built.
    manager.showContent(page(R"(<layout><text text="Fine"/></layout>)"));
    EXPECT_EQ(shown(area), "page");
}

// On the loopback stand-in of the service; run by CTest with the net label.
class NewsOnLoopback : public NewsWindowTest {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANTA_NEWS_LOOPBACK")) GTEST_SKIP() << "runs with the net label only";
        NewsWindowTest::SetUp();
        // The program reads its update service address from the stored settings.
        PreferencesDb prefs;
        Settings settings;
        ASSERT_TRUE(prefs.open(settings, userData.path()));
        settings.update_server_host = service.address();
        prefs.saveSettings(settings);
    }

    // Runs the program's queue and posted calls until the condition holds.
    template <class Condition>
    bool drainUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + net_test::kPatience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            program->eventQueue()->process(1000);
            settle();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    void drainFor(std::chrono::milliseconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < until) {
            program->eventQueue()->process(1000);
            settle();
            std::this_thread::sleep_for(5ms);
        }
    }

    std::string storedId() {
        std::string text;
        return program->preferences().get("news_update_id", &text) ? text : "(absent)";
    }

    std::size_t countAsked(const std::string& path) {
        std::size_t n = 0;
        for (const std::string& asked : service.askedPaths()) n += asked == path;
        return n;
    }

    news_test::NewsStandIn service;
};

TEST_F(NewsOnLoopback, AnUnseenIdOpensTheWindowOnceWithTheFirstEntry) {
    service.setReply("/news/brief_v2.json", {200, R"({"version":2,"update_id":5})"});
    service.setReply("/news/index_v2.json", {200, R"({"version":2,"entries":[
        {"date":"1 May","title":"Release","content":"first"},
        {"date":"2 May","title":"Elsewhere","content":"hidden","platforms":["windows"]},
        {"date":"3 May","title":"Tips","content":"second"}]})"});
    service.setReply("/news/content/first", {200, R"(<layout><text text="First page"/></layout>)"});
    service.setReply("/news/content/second", {200, R"(<layout><include path="layouts/main.xml"/></layout>)"});

    startProgram();
    ASSERT_TRUE(drainUntil([&] { return programWindow() != nullptr; }));
    EXPECT_EQ(storedId(), "5");
    NewsView v = view(*programWindow());
    ASSERT_TRUE(drainUntil([&] { return shown(*v.contentParent) == "page"; })) << shown(*v.contentParent);
    EXPECT_EQ(pageTexts(*v.contentParent), (std::vector<std::string>{"1 May", "Release", "First page"}));

    // Two entries shown (the other platform's left out): next fetches the second, whose page is
    // refused; next again asks nothing more.
    click(*v.next);
    EXPECT_EQ(shown(*v.contentParent), "loading");
    ASSERT_TRUE(drainUntil([&] { return shown(*v.contentParent) != "loading"; }));
    EXPECT_EQ(shown(*v.contentParent).rfind("Error: News content may not include", 0), 0u) << shown(*v.contentParent);
    click(*v.next);
    drainFor(100ms);
    EXPECT_EQ(countAsked("/news/content/second"), 1u);
    EXPECT_EQ(countAsked("/news/content/hidden"), 0u);
    click(*v.prev);
    ASSERT_TRUE(drainUntil([&] { return shown(*v.contentParent) == "page"; }));
    EXPECT_EQ(countAsked("/news/content/first"), 2u);

    // The next start with the same brief opens nothing.
    destroyProgram();
    startProgram();
    drainUntil([&] { return countAsked("/news/brief_v2.json") == 2; });
    drainFor(200ms);
    EXPECT_EQ(programWindow(), nullptr);
    EXPECT_EQ(storedId(), "5");
}

TEST_F(NewsOnLoopback, AnIndexErrorIsShownInPlaceOfTheItems) {
    service.setReply("/news/index_v2.json", {503, "busy"});
    startProgram();
    program->openNews();
    NewsView v = view(*programWindow());
    ASSERT_TRUE(drainUntil([&] { return shown(*v.contentParent) != "loading"; }));
    EXPECT_EQ(shown(*v.contentParent), "Error: HTTP response code 503");
}

TEST_F(NewsOnLoopback, ClosingTheWindowDropsTheReplyOnItsWay) {
    service.setReply("/news/index_v2.json",
                     {200, R"({"version":2,"entries":[{"date":"d","title":"t","content":"c"}]})", 300ms});
    startProgram();
    openOwn();
    // The content area outlives the window here only because the test holds it.
    Shared<gui::Widget> area = view(*own->window()).contentParent->shared_from_this();
    ASSERT_TRUE(drainUntil([&] { return countAsked("/news/index_v2.json") == 1; }));
    click(*own->window()->closeButton());
    ASSERT_EQ(own, nullptr);
    drainFor(600ms);
    EXPECT_EQ(shown(*area), "loading");
    EXPECT_EQ(countAsked("/news/content/c"), 0u);
}

}  // namespace
