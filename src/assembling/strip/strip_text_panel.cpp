// The text strip's settings: the overlay text panel with its size row, loaded into the video
// editor's strip settings panel. Every edit refits the box, recolours and renames the bar and
// tells the editor.

#include "assembling/strip/strip_text.h"
#include "gui/widget.h"
#include "visual/text_settings_panel.h"

namespace assembling {

void StripText::createSettingsPanel(WatcherMaster&, gui::Widget& parent, StripPanelOwner& editor,
                                    gui::AnimatedSliderOptions&, Func<void()> done) {
    Weak<Strip> weak = weak_from_this();
    visual::buildTextSettingsPanel(appearance, {parent.weak_from_this(), true, [weak, &editor] {
                                                    const Shared<Strip> strip = weak.lock();
                                                    if (!strip) return;
                                                    static_cast<StripText&>(*strip).appearanceChanged();
                                                    editor.markChanged();
                                                }});
    done();
}

}  // namespace assembling
