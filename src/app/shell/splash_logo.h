#pragma once
// SplashLogo: the animated product logo that a screen places inside one of its containers. The
// program icon is drawn through the "animated_background" shader into a framebuffer of its own,
// which an image widget made as the container's child shows; the picture leans toward the mouse,
// zooms in at the first appearance of a run and, from 20 to 31 December, has snow drifting over
// it. The owner holds it by a unique pointer; destroying it takes the image out of the container
// and releases the framebuffer and the textures.
//
// Without a renderer (headless runs) the logo still makes its image and ticks, but draws nothing.

#include <vector>

#include "app/shell/splash_timing.h"
#include "util/date.h"
#include "util/optional.h"
#include "util/signal.h"
#include "util/tick_timer.h"
#include "util/types.h"

class Audio;
class Framebuffer;
class Renderer;
class Texture;
namespace gui {
class Image;
class Root;
class Widget;
}  // namespace gui

namespace app {

class Program;
class SplashShader;

// What the logo takes from outside besides its container; tests replace the clocks and the dice.
struct SplashLogoEnvironment {
    // Plays the start-up sound with the run's zoom-in; silent without one.
    Audio* audio = nullptr;
    // The local date of the snow decision; Date::today when empty.
    Func<Date()> today;
    // The dice of the snow; the C library's rand when empty.
    Func<int()> random;
    // The clock of the logo's tick timer; the program's tick clock when null.
    TickTimer::Clock clock = nullptr;
    // Whether the window has the input focus; the root's main window is asked when empty.
    Func<bool()> windowFocused;
};

class SplashLogo {
public:
    static constexpr float TicksPerSecond = 60.0f;
    // Ticks caught up in a row at most before the backlog is dropped.
    static constexpr u32 MaxCatchUpTicks = 10;

    // The program's logo: its sound output, the real date, clocks and dice.
    SplashLogo(Program& program, const Weak<gui::Widget>& parent);
    // Raises std::bad_weak_ptr when the container no longer exists.
    SplashLogo(const Weak<gui::Widget>& parent, SplashLogoEnvironment environment);
    ~SplashLogo();
    SplashLogo(const SplashLogo&) = delete;
    SplashLogo& operator=(const SplashLogo&) = delete;

    // One frame's step, run from the root's frame signal while animations are enabled: nothing
    // without the window's focus or before the next tick is due; otherwise the zoom, the snow
    // (decided on the first tick), a render and the clock.
    void tick();
    // Draws the picture into the framebuffer at the image's current size.
    void render();

    const gui::Image& image() const { return *image_; }
    // The picture's widget, for screens that animate its scale and tint.
    gui::Image& image() { return *image_; }
    bool isTicking() const { return tickConnection_.isConnected(); }
    bool isSnowing() const { return snow_.enabled; }
    const std::vector<SplashFlake>& flakes() const { return flakes_; }
    Vec2f mouseShift() const { return mouseShift_; }

private:
    gui::Root* root() const;
    bool windowFocused();
    int roll();
    void playStartupSound();
    void drawFlakes(Renderer& renderer);

    SplashLogoEnvironment environment_;
    Weak<gui::Widget> parent_;
    Shared<gui::Image> image_;
    Renderer* renderer_ = nullptr;
    Shared<Texture> icon_;
    uniqptr<Framebuffer> framebuffer_;
    uniqptr<SplashShader> shader_;
    TickTimer timer_;
    SignalConnection<> tickConnection_;
    Vec2f mouseShift_{0.0f, 0.0f};
    SplashSnow snow_;
    Shared<Texture> snowflake_;
    Shared<Texture> shine_;
    std::vector<SplashFlake> flakes_;
    Optional<u64> startupVoice_;
};

}  // namespace app
