// What the pitch tools save is what a new tagging's pitch step offers: a hall drawn in the pitch
// creator and a football pitch generated from the template appear in the step's chooser.

#include <gtest/gtest.h>

#include <algorithm>

#include "cards/pitch_creator/card_pitch_creator.h"
#include "cards/pitch_creator/pitch_creator_test_support.h"
#include "cards/pitch_creator/pitch_from_template_card.h"
#include "cards/visual/select_pitch_popup.h"
#include "categories/tagging/tagging_pitch_step.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "visual/pitch/pitch.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

class PitchStepListsTheLibrary : public pitch_creator_test::ToolFixture {
protected:
    void closeTools() override {
        step.reset();
        creator.reset();
        fromTemplate.reset();
    }

    db::TaggingData tagging;
    uniqptr<categories::tagging::TaggingPitchStep> step;
    uniqptr<PitchCreatorWindowHandle> creator;
    uniqptr<PitchFromTemplateWindow> fromTemplate;
    WatcherMaster owner;
};

TEST_F(PitchStepListsTheLibrary, AHallAndAGeneratedFootballPitch) {
    registerPitchTemplates();
    host.translations["PITCH_NAME.FOOTBALL"] = "Football";
    openPitchCreatorWindow(*root, *ws, {}, creator);
    CardPitchCreator& card = *creator->card;
    card.dragLength().setValue(40, true);
    card.dragWidth().setValue(20, true);
    card.nameBox().setText("Hall", true);
    drain();
    card.saveToLibrary();
    openPitchFromTemplateWindow(*root, *ws, fromTemplate);
    fromTemplate->card->saveToLibrary();
    drain();

    step = std::make_unique<categories::tagging::TaggingPitchStep>(*root, ws.get(), tagging);
    step->withPitch(owner, [](Shared<visual::Pitch>) {});
    ASSERT_NE(step->chooser(), nullptr) << "a new tagging has no pitch: the step asks for one";
    std::vector<std::string> texts;
    for (const auto& item : step->chooser()->dropdown().items()) texts.push_back(item.text);
    for (const char* label : {"Hall (40m x 20m)", "Football (105m x 68m)"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
}

}  // namespace
