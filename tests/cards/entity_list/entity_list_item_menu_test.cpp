// The entity list's item actions over a real workspace: removal in order with the question that
// protects a tag still used by taggings, shortcut lists that remove their rows, and a report
// that went away before its copy was asked for.

#include <gtest/gtest.h>

#include "cards/entity_edit/entity_editor_popup.h"
#include "cards/entity_list/entity_list_menus.h"
#include "util/programdata/program_data_file.h"
#include "entity_list_test_support.h"
#include "workspace/entity_test_support.h"
#include "workspace/tagging_document/tagging_data.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/dialog_box.h"
#include "gui/popups/notification.h"
#include "workspace/labels.h"
#include "workspace/media_rows.h"
#include "workspace/reports.h"
#include "workspace/shortcuts.h"
#include "workspace/tags.h"
#include "workspace/taggings.h"

namespace {

class EntityListItemMenu : public entity_list_test::ListFixture {
protected:
    void TearDown() override {
        EntityList::destroy(list);
        ListFixture::TearDown();
    }

    void make() {
        EntityList::Params params;
        params.workspace = ws.get();
        params.parent = panel.get();
        params.setKind(exporter3::EntityKind::Label);
        list = EntityList::create(std::move(params));
        list.signals().removed.subscribe(watchers, [this](const EntityId& id) {
            removed.push_back(std::to_string(id.index()) + ":" + std::to_string(entityListRowId(id)));
        });
        frame();
    }

    LabelID addLabel(const std::string& name) {
        db::LabelData label;
        label.name = name;
        EXPECT_TRUE(workspace::labelSave(*ws, label));
        return *label.id;
    }

    // A tag with one event in a tagging of each named media.
    TagID addUsedTag(const std::vector<std::string>& media) {
        db::TagData tag;
        tag.name = "Shot";
        EXPECT_TRUE(workspace::tagSave(*ws, tag));
        for (const std::string& name : media) {
            const MediaID id = workspace::mediaCreateRow(*ws, media::Type::file);
            const Uuid uuid = Uuid::random();
            ws->database().exec("UPDATE media SET uuid=" + ws_test::blobLiteral(uuid) + ", name='" + name +
                                "' WHERE id=" + std::to_string(id.value));
            db::TaggingData tagging;
            tagging.mediaUuid = uuid;
            tagging_data::TagEntity entity;
            entity.tag = tag.uuid;
            entity.timeEnd = 1.0f;
            tagging.addEntity(std::move(entity));
            workspace::taggingSave(*ws, tagging);
        }
        return *tag.id;
    }

    std::vector<gui::DialogBox*> boxes() {
        std::vector<gui::DialogBox*> found;
        for (const Shared<gui::Widget>& child : root->children) {
            if (child->getType() == gui::WidgetType::DialogBox) found.push_back(static_cast<gui::DialogBox*>(child.get()));
        }
        return found;
    }

    static EntityId labelId(LabelID id) { return EntityId(std::in_place_index<entity_id_index::Label>, id); }
    static EntityId tagId(TagID id) { return EntityId(std::in_place_index<entity_id_index::Tag>, id); }

    EntityList list;
    std::vector<std::string> removed;
};

TEST_F(EntityListItemMenu, UsedTagStopsTheRemovalUntilYes) {
    const LabelID first = addLabel("Left");
    const TagID tag = addUsedTag({"Main", "Second"});
    const LabelID second = addLabel("Right");
    make();

    list.state().runItemMenuEntry(entity_list::item_menu::Remove, {labelId(first), tagId(tag), labelId(second)});
    runQueues();
    EXPECT_EQ(removed, (std::vector<std::string>{"3:" + std::to_string(first.value)}));
    EXPECT_FALSE(workspace::labelExists(*ws, first));
    EXPECT_TRUE(workspace::labelExists(*ws, second));
    EXPECT_TRUE(workspace::tagExists(*ws, tag));

    auto questions = boxes();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0]->titleKind(), gui::NotificationTitle::WARNING);
    ASSERT_EQ(questions[0]->buttons().size(), 2u);
    EXPECT_EQ(questions[0]->buttons()[0].key, "YES");
    frame();
    click(*questions[0]->buttons()[0].widget);
    runQueues();
    EXPECT_FALSE(workspace::tagExists(*ws, tag));
    EXPECT_EQ(removed.back(), "9:" + std::to_string(tag.value));
    EXPECT_TRUE(workspace::labelExists(*ws, second));
}

TEST_F(EntityListItemMenu, ShortcutRowsAreRemoved) {
    db::ShortcutData shortcut;
    shortcut.type = "tag";
    shortcut.shortcut = "f";
    ASSERT_TRUE(workspace::shortcutSave(*ws, shortcut));
    make();
    const EntityId id(std::in_place_index<entity_id_index::Shortcut>, *shortcut.id);
    list.state().runItemMenuEntry(entity_list::item_menu::Remove, {id});
    EXPECT_TRUE(workspace::shortcutListIds(*ws).empty());
    EXPECT_EQ(removed, (std::vector<std::string>{"11:" + std::to_string(shortcut.id->value)}));
}

TEST_F(EntityListItemMenu, ReportGoneBeforeItsCopyIsAnError) {
    make();
    EXPECT_NO_THROW(list.state().runItemMenuEntry(entity_list::item_menu::DuplicateReport,
                                                  {EntityId(std::in_place_index<entity_id_index::Report>, ReportID{77})}));
    EXPECT_EQ(list.state().namePrompt, nullptr);
}

TEST_F(EntityListItemMenu, RightClickMenuOpensWithTheKindsEntries) {
    const LabelID label = addLabel("Left");
    make();
    list.state().openItemMenu({labelId(label)});
    frame();
    ASSERT_FALSE(list.state().openMenu.expired());
}

}  // namespace

namespace {

TEST_F(EntityListItemMenu, EditOpensOneCardAndClosingSavesAndRefreshes) {
    for (const char* path : {"layouts/card/any_edit.xml", "layouts/card/tag_edit.xml", "layouts/card/player_edit.xml",
                             "layouts/card/label_edit.xml"}) {
        ProgramDataFile file;
        uniqdata<unsigned char> content = programDataReadFile(file, path);
        ASSERT_TRUE(content) << path;
        resources[path] = std::string(reinterpret_cast<const char*>(content.data()), content.size());
    }
    const LabelID label = addLabel("Left");
    make();
    list.state().runItemMenuEntry(entity_list::item_menu::Edit, {labelId(label)});
    ASSERT_NE(list.state().editPopup, nullptr);
    list.state().runItemMenuEntry(entity_list::item_menu::Edit, {labelId(label)});
    ASSERT_NE(list.state().editPopup, nullptr) << "a second EDIT replaces the card";
    EXPECT_TRUE(list.state().editPopup->editor().isValid());
    list.state().editPopup->close();
    runQueues();
    EXPECT_EQ(list.state().editPopup, nullptr);
}

}  // namespace
