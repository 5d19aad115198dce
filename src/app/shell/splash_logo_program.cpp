// The program's splash logo: the environment of a running program (its sound output; the real
// date, clocks and dice).

#include "app/program.h"
#include "app/shell/splash_logo.h"

namespace app {

namespace {

SplashLogoEnvironment programEnvironment(Program& program) {
    SplashLogoEnvironment environment;
    environment.audio = program.audioOutput();
    return environment;
}

}  // namespace

SplashLogo::SplashLogo(Program& program, const Weak<gui::Widget>& parent)
    : SplashLogo(parent, programEnvironment(program)) {}

}  // namespace app
