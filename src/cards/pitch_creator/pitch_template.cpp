#include "cards/pitch_creator/pitch_template.h"

#include "gui/layout/xml_layout.h"
#include "gui/widgets/drag.h"
#include "util/error.h"
#include "visual/pitch/football_pitch.h"
#include "visual/pitch/pitch.h"

void PitchTemplateFootball::buildSettings(gui::Widget& flow) {
    gui::XmlLayout layout = gui::loadLayout(flow, SettingsLayout);
    width_ = layout.get<gui::Drag>("drag_width");
    height_ = layout.get<gui::Drag>("drag_height");
}

Shared<visual::Pitch> PitchTemplateFootball::generatePitch() {
    const Shared<gui::Drag> width = width_.lock();
    const Shared<gui::Drag> height = height_.lock();
    if (!width || !height) throwRuntimeError("The football template has no settings");
    Shared<visual::Pitch> pitch = visual::makeFootballPitch(false, {width->getValue(), height->getValue()});
    pitch->setOutlineGenerationMode(visual::OutlineGenerationMode::fromMatchSegments);
    return pitch;
}

std::map<std::string, PitchTemplateFactory, std::less<>>& pitchTemplateRegistry() {
    static std::map<std::string, PitchTemplateFactory, std::less<>> registry;
    return registry;
}

void registerPitchTemplates() {
    pitchTemplateRegistry().try_emplace(std::string(PitchTemplateFootball::Key),
                                        [] { return std::make_unique<PitchTemplateFootball>(); });
}
