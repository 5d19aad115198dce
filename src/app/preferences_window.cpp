#include "app/preferences_window.h"

#include "app/program.h"
#include "app/program_state.h"
#include "gui/root.h"
#include "util/text/font_library.h"

namespace app {

namespace {

PreferencesWindowOpener& preferencesWindowOpener() {
    static PreferencesWindowOpener opener;
    return opener;
}

}  // namespace

void registerPreferencesWindow(PreferencesWindowOpener opener) { preferencesWindowOpener() = std::move(opener); }

void Program::openPreferences(i32 tab) {
    if (!p_->guiReady || !preferencesWindowOpener()) return;
    preferencesWindowOpener()(*this, tab, p_->preferencesWindow);
}

void Program::closePreferences() { p_->preferencesWindow.reset(); }

const std::vector<std::string>& Program::releaseChannels() const { return p_->releaseChannels; }

void Program::applySettings(const Settings& settings) {
    if (!p_->guiRoot) return;
    p_->guiRoot->setAnimationsDisabled(settings.disable_animations);
    p_->guiRoot->setPowersave(settings.powersave_mode);
}

void Program::setTextRendering(bool antialias, bool autohint) {
    FontLibrary* fonts = p_->platform.fontLibrary;
    if (!fonts || (fonts->antialias() == antialias && fonts->autohint() == autohint)) return;
    fonts->setAntialias(antialias);
    fonts->setAutohint(autohint);
    // Glyph sizes may change: every text is measured again.
    if (p_->guiRoot) p_->guiRoot->onLanguageChanged();
}

}  // namespace app
