#include "util/sdl/app_loop.h"

#include <SDL.h>

#include <atomic>

#include "util/sdl/message_box.h"

namespace sdl {
namespace {

std::atomic<CallbackRate> rate{CallbackRate::Default};
// The SDL user event type of wake-ups, registered once.
std::atomic<Uint32> wakeEventType{0};

Uint32 wakeType() {
    Uint32 type = wakeEventType.load();
    if (type == 0) {
        const Uint32 registered = SDL_RegisterEvents(1);
        if (wakeEventType.compare_exchange_strong(type, registered)) type = registered;
    }
    return type;
}

void releaseEventData(SDL_Event& event) {
    if ((event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) && event.drop.file) {
        SDL_free(event.drop.file);
        event.drop.file = nullptr;
    }
}

AppResult dispatch(AppCallbacks& callbacks, SDL_Event& event) {
    AppResult result = AppResult::Continue;
    if (event.type != wakeType() && callbacks.event) result = callbacks.event(&event);
    releaseEventData(event);
    return result;
}

}  // namespace

int runApp(AppCallbacks& callbacks) {
    useErrorMessageBox();
    wakeType();
    AppResult result = callbacks.init ? callbacks.init() : AppResult::Continue;
    while (result == AppResult::Continue) {
        SDL_Event event;
        if (rate.load() == CallbackRate::WaitEvent && SDL_WaitEvent(&event)) {
            result = dispatch(callbacks, event);
        }
        while (result == AppResult::Continue && SDL_PollEvent(&event)) result = dispatch(callbacks, event);
        if (result != AppResult::Continue) break;
        result = callbacks.iterate ? callbacks.iterate() : AppResult::Continue;
    }
    if (callbacks.quit) callbacks.quit(result);
    return result == AppResult::Failure ? 1 : 0;
}

void setCallbackRate(CallbackRate newRate) {
    rate.store(newRate);
}

CallbackRate callbackRate() {
    return rate.load();
}

void wakeApp() {
    SDL_Event event{};
    event.type = wakeType();
    SDL_PushEvent(&event);
}

}  // namespace sdl
