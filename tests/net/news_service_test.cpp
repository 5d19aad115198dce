// The news requests against a loopback stand-in of the news service: the start-up check with the
// stored identifier, the index with its errors, and the content with its escaped identifier.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/services/news_requests.h"
#include "news_stand_in.h"
#include "program/preferences_db.h"
#include "program/settings.h"

namespace {

namespace stdfs = std::filesystem;
using namespace std::chrono_literals;
using news_test::NewsStandIn;

class NewsService : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = stdfs::temp_directory_path() / ("news_service_" + std::to_string(::getpid()));
        stdfs::create_directories(dir_);
        Settings settings;
        prefs.open(settings, dir_.string());
    }
    void TearDown() override { stdfs::remove_all(dir_); }

    template <class T>
    bool drainUntil(const Optional<T>& value) {
        const auto deadline = std::chrono::steady_clock::now() + net_test::kPatience;
        while (!value.has_value()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            queue->process(1000);
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    bool check(std::string_view address) {
        Optional<bool> unseen;
        EXPECT_TRUE(news::checkForNews(queue, scope, address, prefs, [&](bool u) { unseen = u; }));
        EXPECT_TRUE(drainUntil(unseen));
        return unseen.value_or(false);
    }

    std::string stored() {
        std::string text;
        return prefs.get("news_update_id", &text) ? text : "(absent)";
    }

    NewsStandIn service;
    SharedEventQueue queue = std::make_shared<EventQueueImpl<>>();
    WatcherMaster scope;
    PreferencesDb prefs;
    stdfs::path dir_;
};

TEST_F(NewsService, StartUpCheckAnnouncesEachRaisedIdentifierOnce) {
    const std::string brief = "/news/brief_v2.json";
    service.setReply(brief, {200, R"({"version":2,"update_id":5})"});
    EXPECT_TRUE(check(service.address()));
    EXPECT_EQ(stored(), "5");
    EXPECT_FALSE(check(service.address()));
    service.setReply(brief, {200, R"({"version":2,"update_id":6})"});
    EXPECT_TRUE(check(service.address()));
    EXPECT_EQ(stored(), "6");
    service.setReply(brief, {200, R"({"version":2,"update_id":4})"});
    EXPECT_FALSE(check(service.address()));
    EXPECT_EQ(stored(), "6");

    // Failures announce nothing and keep what is stored.
    for (const NewsStandIn::Reply& reply : {NewsStandIn::Reply{500, R"({"version":2,"update_id":9})"},
                                            NewsStandIn::Reply{200, "<html>"},
                                            NewsStandIn::Reply{200, R"({"version":3,"update_id":9})"}}) {
        service.setReply(brief, reply);
        EXPECT_FALSE(check(service.address())) << reply.body;
    }
    prefs.set("news_update_id", std::string("garbage"));
    service.setReply(brief, {200, R"({"version":2,"update_id":9})"});
    EXPECT_FALSE(check(service.address()));
    EXPECT_EQ(stored(), "garbage");
}

TEST_F(NewsService, NoAddressSendsNothing) {
    EXPECT_FALSE(news::checkForNews(queue, scope, "", prefs, [](bool) { ADD_FAILURE(); }));
    EXPECT_FALSE(news::requestIndex(queue, scope, "", [](news::IndexReply) { ADD_FAILURE(); }));
    EXPECT_TRUE(service.asked().empty());
}

TEST_F(NewsService, IndexGivesTheShownEntriesOrTheErrorText) {
    const auto index = [&] {
        Optional<news::IndexReply> reply;
        EXPECT_TRUE(news::requestIndex(queue, scope, service.base(), [&](news::IndexReply r) { reply = std::move(r); }));
        EXPECT_TRUE(drainUntil(reply));
        return reply.value_or(news::IndexReply{});
    };
    service.setReply("/news/index_v2.json", {200, R"({"version":2,"entries":[
        {"date":"1 May","title":"Release","content":"r1"},
        {"date":"2 May","title":"Other","content":"o1","platforms":["windows"]}]})"});
    news::IndexReply reply = index();
    EXPECT_EQ(reply.error, "");
    ASSERT_EQ(reply.entries.size(), 1u);
    EXPECT_EQ(reply.entries[0], (news::Entry{"1 May", "Release", "r1"}));

    service.setReply("/news/index_v2.json", {503, "{}"});
    EXPECT_EQ(index().error, "HTTP response code 503");
    service.setReply("/news/index_v2.json", {200, R"({"version":3,"entries":[]})"});
    EXPECT_EQ(index().error, "Exception: Unsupported news version. Please update your software.");
    service.setReply("/news/index_v2.json", {200, "nope"});
    EXPECT_EQ(index().error, "Exception: Invalid JSON");
}

TEST_F(NewsService, ContentIsAskedForWithTheEscapedIdAndTheBuildAndCapped) {
    const auto content = [&](const std::string& id) {
        Optional<news::ContentReply> reply;
        EXPECT_TRUE(news::requestContent(queue, scope, service.base(), {"d", "t", id},
                                         [&](news::ContentReply r) { reply = std::move(r); }));
        EXPECT_TRUE(drainUntil(reply));
        return reply.value_or(news::ContentReply{});
    };
    service.setReply("/news/content/a/b?x=1", {200, "<layout/>"});
    news::ContentReply reply = content("a/b?x=1");
    EXPECT_EQ(reply.error, "");
    EXPECT_EQ(reply.layout, "<layout/>");
    EXPECT_EQ(reply.entry.content, "a/b?x=1");
    const std::vector<NewsStandIn::Asked> asked = service.asked();
    ASSERT_EQ(asked.size(), 1u);
    // The id stays one segment: its "?" adds no parameter of its own.
    EXPECT_EQ(asked[0].path, "/news/content/a/b?x=1");
    const httplib::Params expected{{"branch", "release"}, {"major", "1"}, {"minor", "11"}, {"patch", "26"}};
    EXPECT_EQ(asked[0].params, expected);

    EXPECT_EQ(content("missing").error, "HTTP response code 404");
    service.setReply("/news/content/big", {200, std::string(news::kMaxContentBytes + 1, 'x')});
    EXPECT_NE(content("big").error, "");
}

TEST_F(NewsService, ClosingTheScopeDropsTheReply) {
    service.setReply("/news/index_v2.json", {200, R"({"version":2,"entries":[]})"});
    bool called = false;
    {
        WatcherMaster windowScope;
        EXPECT_TRUE(news::requestIndex(queue, windowScope, service.base(), [&](news::IndexReply) { called = true; }));
    }
    const auto until = std::chrono::steady_clock::now() + 500ms;
    while (std::chrono::steady_clock::now() < until) {
        queue->process(1000);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(called);
}

}  // namespace
