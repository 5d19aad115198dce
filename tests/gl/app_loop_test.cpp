// The application-callback loop: results, the wait-for-events rate, wake-ups and event data.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

#include "gl_test_support.h"
#include "util/sdl/app_loop.h"

namespace {

using namespace std::chrono_literals;

class WindowAppLoop : public ::testing::Test {
protected:
    void SetUp() override {
        gltest::startVideo();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { sdl::setCallbackRate(sdl::CallbackRate::Default); }
};

TEST_F(WindowAppLoop, IteratesUntilACallbackEndsItAndQuitGetsTheResult) {
    int iterations = 0;
    sdl::AppResult quitResult = sdl::AppResult::Continue;
    sdl::AppCallbacks callbacks;
    callbacks.iterate = [&] { return ++iterations == 3 ? sdl::AppResult::Failure : sdl::AppResult::Continue; };
    callbacks.quit = [&](sdl::AppResult result) { quitResult = result; };
    EXPECT_EQ(sdl::runApp(callbacks), 1);
    EXPECT_EQ(iterations, 3);
    EXPECT_EQ(quitResult, sdl::AppResult::Failure);

    callbacks.init = [] { return sdl::AppResult::Success; };
    iterations = 0;
    EXPECT_EQ(sdl::runApp(callbacks), 0);
    EXPECT_EQ(iterations, 0);
    EXPECT_EQ(quitResult, sdl::AppResult::Success);
}

TEST_F(WindowAppLoop, WaitingForEventsIteratesOnlyWhenWokenOrAnEventArrives) {
    sdl::setCallbackRate(sdl::CallbackRate::WaitEvent);
    int iterations = 0;
    int events = 0;
    std::string dropped;
    sdl::AppCallbacks callbacks;
    callbacks.event = [&](const SDL_Event* event) {
        ++events;
        if (event->type == SDL_DROPFILE) dropped = event->drop.file;
        return sdl::AppResult::Continue;
    };
    callbacks.iterate = [&] { return ++iterations == 2 ? sdl::AppResult::Success : sdl::AppResult::Continue; };
    std::thread waker([] {
        std::this_thread::sleep_for(50ms);
        sdl::wakeApp();
        std::this_thread::sleep_for(50ms);
        SDL_Event drop{};
        drop.type = SDL_DROPFILE;
        drop.drop.file = SDL_strdup("/tmp/clip.mp4");  // the loop frees it after the callback
        SDL_PushEvent(&drop);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sdl::runApp(callbacks), 0);
    waker.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 90ms);
    EXPECT_EQ(iterations, 2);
    EXPECT_EQ(events, 1);  // the wake-up itself is not an event of the program
    EXPECT_EQ(dropped, "/tmp/clip.mp4");
}

}  // namespace
