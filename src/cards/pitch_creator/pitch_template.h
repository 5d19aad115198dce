#pragma once
// Pitch templates: named recipes that make a pitch of a standard sport in chosen dimensions.
// Each builds its own settings controls and generates a pitch from their values. The registry
// is filled once at program start (registerPitchTemplates); the dropdown lists it in key order.

#include <map>
#include <memory>
#include <string>

#include "util/types.h"

namespace gui {
class Drag;
class Widget;
}  // namespace gui

namespace visual {
class Pitch;
}

class PitchTemplate {
public:
    virtual ~PitchTemplate() = default;
    // Loads the template's controls into the flow and keeps references to them; raises "Cannot
    // fetch element {}" for a missing one.
    virtual void buildSettings(gui::Widget& flow) = 0;
    // A new pitch made from the controls' current values.
    virtual Shared<visual::Pitch> generatePitch() = 0;
};

// Length (`drag_width`) and width (`drag_height`) in metres.
class PitchTemplateFootball final : public PitchTemplate {
public:
    static constexpr std::string_view Key = "FOOTBALL";
    static constexpr std::string_view SettingsLayout = "layouts/card/generate_pitch_from_template/football.xml";

    void buildSettings(gui::Widget& flow) override;
    // The football generator's pitch, without a ground picture, its outline drawn from its match
    // segments; named "PITCH_NAME.FOOTBALL" (a translation key).
    Shared<visual::Pitch> generatePitch() override;

private:
    // Owned by the widget tree.
    Weak<gui::Drag> width_;
    Weak<gui::Drag> height_;
};

using PitchTemplateFactory = Func<uniqptr<PitchTemplate>()>;

// Key -> factory, ordered by plain byte comparison of the keys.
std::map<std::string, PitchTemplateFactory, std::less<>>& pitchTemplateRegistry();

// Registers the shipped templates ("FOOTBALL"); calling it again changes nothing.
void registerPitchTemplates();
