// Remote pictures from a loopback HTTP server: one download per URL, the first requester first,
// requesters that went away skipped, failures answered at once, and the purge of unused entries.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "gui/gui_test_support.h"
#include "gui/physical_window.h"
#include "gui/widgets/remote_image_loader.h"
#include "util/image/codec.h"
#include "util/image/image.h"
#include "util/render/texture.h"

namespace {

using Entry = gui::RemoteImageLoader::Entry;

class RemoteImageTest : public gui_test::RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        ::Image picture = image::allocate(6, 4, Pixel::RGB24);
        for (std::size_t i = 0; i < static_cast<std::size_t>(picture.stride) * 4; ++i) picture.pixels.data()[i] = 200;
        uniqdata<unsigned char> webp = image::encode(picture, ImageFileType::WebP);
        webpBody.assign(reinterpret_cast<const char*>(webp.data()), webp.size());
        server.Get("/picture.webp", [this](const httplib::Request&, httplib::Response& response) {
            ++served;
            response.set_content(webpBody, "image/webp");
        });
        server.Get("/text", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("not a picture", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
        loader = std::make_unique<gui::RemoteImageLoader>(mainWindow().eventQueue(),
                                                          [this](Texture&, const ::Image&) { ++uploads; });
    }
    void TearDown() override {
        loader.reset();
        server.stop();
        serving.join();
        RootFixture::TearDown();
    }

    std::string url(const char* path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Runs the GUI thread's queue until the condition holds (a minute at most).
    template <class Condition>
    bool runUntil(Condition condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            root->tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return condition();
    }

    httplib::Server server;
    std::thread serving;
    int port = 0;
    std::string webpBody;
    std::atomic<int> served{0};
    int uploads = 0;
    uniqptr<gui::RemoteImageLoader> loader;
};

TEST_F(RemoteImageTest, OneDownloadServesEveryLiveRequesterFirstComeFirst) {
    WatcherMaster first, second;
    auto gone = std::make_unique<WatcherMaster>();
    std::vector<std::string> calls;
    Shared<Texture> firstTexture, secondTexture;
    loader->load(url("/picture.webp"), first, [&](const Entry& e) {
        calls.push_back("first");
        firstTexture = e.texture;
        EXPECT_TRUE(e.ok);
        EXPECT_EQ(e.size, (GenericVec::Vec2<i32>{6, 4}));
    });
    loader->load(url("/picture.webp"), *gone, [&](const Entry&) { calls.push_back("gone"); });
    loader->load(url("/picture.webp"), second, [&](const Entry& e) {
        calls.push_back("second");
        secondTexture = e.texture;
    });
    gone.reset();
    ASSERT_TRUE(runUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(served.load(), 1);
    EXPECT_EQ(loader->downloadCount(), 1u);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(firstTexture, secondTexture);

    // Done: a later request is answered at once.
    bool answered = false;
    loader->load(url("/picture.webp"), first, [&](const Entry& e) { answered = e.ok; });
    EXPECT_TRUE(answered);

    loader->purgeUnused();
    EXPECT_EQ(loader->entryCount(), 1u) << "still shown";
    firstTexture.reset();
    secondTexture.reset();
    loader->purgeUnused();
    EXPECT_EQ(loader->entryCount(), 0u);
}

TEST_F(RemoteImageTest, FailuresReachEveryRequesterAndAreNotRetried) {
    WatcherMaster owner;
    std::vector<bool> results;
    for (const char* path : {"/missing.webp", "/text"})
        loader->load(url(path), owner, [&](const Entry& e) { results.push_back(e.ok); });
    ASSERT_TRUE(runUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    loader->load(url("/missing.webp"), owner, [&](const Entry& e) { results.push_back(e.ok); });
    EXPECT_EQ(results.size(), 3u) << "answered at once";
    EXPECT_EQ(loader->downloadCount(), 2u);
    EXPECT_EQ(uploads, 0);
}

}  // namespace
