// The pitch-from-template window on a headless root over a workspace: one window per
// workspace, the registered template selected at build, and saving a generated football pitch
// into the library, where the choosers list it.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include "cards/pitch_creator/pitch_creator_test_support.h"
#include "cards/pitch_creator/pitch_from_template_card.h"
#include "cards/visual/pitch_dropdown.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/flow.h"
#include "visual/pitch/pitch.h"
#include "workspace/pitches.h"

namespace {

class PitchFromTemplateTest : public pitch_creator_test::ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        registerPitchTemplates();
        host.translations["PITCH_NAME.FOOTBALL"] = "Football";
    }
    void closeTools() override { slot.reset(); }

    PitchFromTemplateCard& open() {
        openPitchFromTemplateWindow(*root, *ws, slot);
        drain();
        return *slot->card;
    }

    // The football template's two drags, in the settings flow.
    std::vector<gui::Drag*> drags(PitchFromTemplateCard& card) {
        std::vector<gui::Drag*> out;
        std::vector<gui::Widget*> stack{&card.settingsFlow()};
        while (!stack.empty()) {
            gui::Widget* widget = stack.back();
            stack.pop_back();
            if (auto* drag = dynamic_cast<gui::Drag*>(widget)) out.push_back(drag);
            for (auto it = widget->children.rbegin(); it != widget->children.rend(); ++it) stack.push_back(it->get());
        }
        return out;
    }

    std::vector<std::string> choosersList() {
        std::vector<std::string> labels;
        visual::enumeratePitches(
            ws.get(),
            [&](const visual::Pitch&, std::string_view, std::string_view label) { labels.emplace_back(label); }, false,
            true);
        return labels;
    }

    uniqptr<PitchFromTemplateWindow> slot;
};

TEST_F(PitchFromTemplateTest, OneWindowWithTheFootballTemplateSelected) {
    open();
    PitchFromTemplateCard& card = open();
    EXPECT_EQ(windowCount(), 1u);
    ASSERT_EQ(card.dropdown().items().size(), 1u);
    EXPECT_EQ(card.dropdown().getSelectedKey(), "FOOTBALL");
    ASSERT_NE(dynamic_cast<PitchTemplateFootball*>(card.currentTemplate()), nullptr);
    EXPECT_EQ(drags(card).size(), 2u) << "the settings flow holds the two drag values";
    EXPECT_EQ(pitchTemplateRegistry().size(), 1u);
    registerPitchTemplates();
    EXPECT_EQ(pitchTemplateRegistry().size(), 1u) << "registering again changes nothing";
}

TEST_F(PitchFromTemplateTest, SavingAddsALibraryRowEveryChooserListsAndClosesTheWindow) {
    PitchFromTemplateCard& card = open();
    const std::vector<gui::Drag*> sizes = drags(card);
    ASSERT_EQ(sizes.size(), 2u);
    sizes[0]->setValue(105, true);
    sizes[1]->setValue(68, true);
    card.saveToLibrary();
    EXPECT_EQ(notificationTexts(), std::vector<std::string>{"Saved pitch to library: Football (105x68)"});
    drain();
    EXPECT_EQ(windowCount(), 0u) << "saving closes the window";
    EXPECT_EQ(choosersList(), std::vector<std::string>{"Football (105m x 68m)"});

    // The stored pitch is the generator's, with its outline made from its match segments.
    const std::vector<PitchListEntry> rows = workspace::pitchList(*ws);
    ASSERT_EQ(rows.size(), 1u);
    visual::Pitch stored;
    visual::PitchRef ref;
    ref.id = rows[0].id;
    ASSERT_TRUE(visual::Pitch::loadFrom(stored, ws.get(), ref));
    EXPECT_EQ(stored.outlineGenerationMode(), visual::OutlineGenerationMode::fromMatchSegments);
    EXPECT_TRUE(stored.groundTextureName.empty());
    EXPECT_FALSE(stored.points().empty());

    // Two saves of the same size make two rows of the same name.
    open().saveToLibrary();
    open().saveToLibrary();
    EXPECT_EQ(workspace::pitchList(*ws).size(), 3u);
}

TEST_F(PitchFromTemplateTest, AFailingDatabaseIsShownAndTheWindowStays) {
    PitchFromTemplateCard& card = open();
    {
        SQLite::Database raw(dir.file("workspace.db"), SQLite::OPEN_READWRITE);
        raw.exec("DROP TABLE pitches");
    }
    card.saveToLibrary();
    ASSERT_EQ(notificationTexts().size(), 1u);
    EXPECT_NE(notificationTexts()[0].find("pitches"), std::string::npos) << notificationTexts()[0];
    drain();
    EXPECT_EQ(windowCount(), 1u);
}

}  // namespace
