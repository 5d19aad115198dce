#pragma once
// The application's main loop behind four callbacks: init once, event once per SDL event, iterate
// once per loop iteration, quit once at the end. At the default rate the loop iterates
// continuously; at the "wait for events" rate an iteration runs only after an event arrived, and
// other threads wake the loop with wakeApp. Main thread only, except wakeApp.

#include "util/types.h"

union SDL_Event;

namespace sdl {

enum class AppResult { Continue, Success, Failure };

enum class CallbackRate {
    Default = 0,    // iterate continuously
    WaitEvent = 1,  // iterate only when an event (or a wake-up) arrives
};

struct AppCallbacks {
    Func<AppResult()> init;
    // Never null; SDL_Event is left incomplete here so that callers need no SDL header.
    Func<AppResult(const SDL_Event* event)> event;
    Func<AppResult()> iterate;
    Func<void(AppResult result)> quit;
};

// Runs until a callback returns Success or Failure; then quit runs with that result. Returns the
// process exit status: 0 for Success, 1 for Failure. Data that SDL allocates for an event (the
// path of a dropped file) is freed after the event callback.
int runApp(AppCallbacks& callbacks);

void setCallbackRate(CallbackRate rate);
CallbackRate callbackRate();

// Wakes the loop from any thread: the next iteration runs even at the "wait for events" rate.
void wakeApp();

}  // namespace sdl
