// Tagging files brought into the open tagging: old-format ".zemtagging" documents (versions 2
// and 3, written here with the project's MessagePack writer; a newer one refused), the
// program's own ".zem3" and JSON export files through the import card, and the import panel of
// the tagging category's media list.

#include "tagging_transfer_support.h"

#include "categories/tagging/tagging_import_panel.h"
#include "gui/widgets/flow.h"
#include "util/base64.h"
#include "util/fs/file.h"
#include "util/json/json.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace {

using namespace categories::tagging;

// A ".zemtagging" document: a tag "Shot" (id 11), a player (id 21) and one event at 1-3 s.
std::vector<u8> oldTaggingFile(int formVersion, const Uuid& tagUuid, const Uuid& playerUuid) {
    ojson::Object root;
    root.setString("type", "tagging");
    root.setDouble("version", 2);
    ojson::Object& tag = root.putObject("tags").putArray("tags").addObject();
    tag.setInt64("id", 11);
    tag.setString("uuid", tagUuid.toString());
    tag.setString("name", base64::encodeView("Shot"));
    tag.setString("description", base64::encodeView(""));
    tag.setString("color", "1 0 0");
    tag.setDouble("time_before", 2);
    tag.setDouble("time_after", 3);
    ojson::Object& players = root.putObject("players");
    ojson::Object& player = players.putArray("players").addObject();
    player.setInt64("id", 21);
    player.setString("uuid", playerUuid.toString());
    player.setString("name", "Ada");
    players.putArray("players_avatars");
    root.putObject("labels").putArray("labels");
    ojson::Object& teams = root.putObject("teams");
    teams.putArray("teams");
    teams.putArray("players_avatars");
    ojson::Object& tagging = root.putObject("tagging");
    tagging.setInt32("version", formVersion);
    ojson::Object& row = tagging.putArray("rows").addObject();
    ojson::Object& event = row.putArray("entities").addObject();
    event.setDouble("time_start", 1);
    event.setDouble("time_end", 3);
    if (formVersion < 3) {
        row.setInt32("tag_id", 11);
        event.putArray("player_ids").addNumber().setInt64(21);
    } else {
        row.setString("tag_uuid", tagUuid.toString());
        event.putArray("player_uuids").addString().payload() = playerUuid.toString();
    }
    std::vector<u8> bytes;
    root.writeMsgpack(bytes);
    return bytes;
}

class TaggingFilesTest : public taggingtest::TaggingTransferProgram {
protected:
    std::string write(const std::string& name, const std::vector<u8>& bytes) {
        const std::string path = files.path() + "/" + name;
        EXPECT_TRUE(writeFile(path, bytes.data(), bytes.size()));
        return path;
    }
    std::size_t shownWith(std::string_view text) {
        std::size_t count = 0;
        for (const std::string& shown : notifications()) count += shown.find(text) != std::string::npos;
        return count;
    }
    // Exports the open tagging as the program's own file through the save dialog.
    std::string exportTagging(const std::string& name, i32 format) {
        const std::string path = files.path() + "/" + name;
        answerSaveDialogsWith({path});
        editor()->exportTaggingToFile(false, format);
        EXPECT_TRUE(framesUntil([&] { return std::filesystem::exists(path); }));
        std::filesystem::remove(toolDir.path() + "/n");
        return path;
    }
};

TEST_F(TaggingFilesTest, OldFormatDocumentsAppendTheirEventsAndNewerOnesAreRefused) {
    openEditor();
    const Uuid tag = Uuid::random();
    const Uuid player = Uuid::random();
    const std::string v2 = write("v2.zemtagging", oldTaggingFile(2, tag, player));
    const std::string v3 = write("v3.zemtagging", oldTaggingFile(3, tag, player));

    // A cancelled dialog starts nothing.
    editor()->openOldTaggingFile();
    choose({});
    EXPECT_EQ(eventCount(), 0u);

    for (const std::string& path : {v2, v3, v3}) {
        editor()->openOldTaggingFile();
        choose({path});
    }
    EXPECT_TRUE(notifications().empty());
    ASSERT_EQ(eventCount(), 3u) << "each file appends its event, the same file twice appends twice";
    for (const tagging_data::EntityRef& ref : tagging().entitiesByTime()) {
        db::TagData record;
        ASSERT_TRUE(workspace::tagGetByUuid(ws(), ref.entity->tag, record));
        EXPECT_EQ(record.name, "Shot");
        EXPECT_EQ(ref.entity->timeStart, 1.0f);
        EXPECT_EQ(ref.entity->players.size(), 1u);
    }
    EXPECT_EQ(editor()->eventIndex().size(), 3u) << "the timeline shows them";

    // Refusals: one error each, and no event changes.
    const u64 counter = tagging().changeCounter;
    const struct {
        std::string path;
        const char* error;
    } refused[] = {
        {write("v9.zemtagging", oldTaggingFile(9, tag, player)), "newer version"},
        {write("text.zemtagging", {'n', 'o', 't'}), "Invalid MsgPack file"},
        {files.path() + "/gone.zemtagging", "Failed to load"},
    };
    for (const auto& c : refused) {
        const std::size_t before = shownWith(c.error);
        editor()->onOldTaggingFileChosen({c.path});
        frames(1);
        EXPECT_EQ(shownWith(c.error), before + 1) << c.path;
    }
    EXPECT_EQ(eventCount(), 3u);
    EXPECT_EQ(tagging().changeCounter, counter);
}

TEST_F(TaggingFilesTest, ExportFilesComeInThroughTheImportCardAndRefreshTheEditor) {
    openEditor();
    importXmlFixture("two_teams_sportscode.xml");
    ASSERT_EQ(eventCount(), 4u);
    const std::string zem3 = exportTagging("tagging.zem3", 1);
    const std::string json = exportTagging("tagging.json", 0);

    for (const std::string& path : {zem3, json}) {
        const std::size_t before = eventCount();
        editor()->openTaggingFile();
        choose({path});
        exporter3::PopupImport* card = editor()->transferSlots().importCard.get();
        ASSERT_NE(card, nullptr) << path;
        EXPECT_EQ(eventCount(), before) << "nothing changes before the confirm";
        card->actionConfirm();
        frames(2);
        EXPECT_EQ(eventCount(), before + 4) << path;
        EXPECT_EQ(editor()->eventIndex().size(), before + 4) << "the timeline was rebuilt";
    }
    const std::vector<std::vector<std::string>> asked{
        {"Orvanta Tagging (ZEM3)", "*.zem3", "Orvanta Tagging (JSON)", "*.json"},
        {"Orvanta Tagging (ZEM3)", "*.zem3", "Orvanta Tagging (JSON)", "*.json"}};
    EXPECT_EQ(selectorFilters, asked);
}

TEST_F(TaggingFilesTest, TheMediaListViewHoldsTheImportPanel) {
    program->openTagging(nullptr);
    frames(2);
    ASSERT_NE(category(), nullptr);
    ASSERT_NE(category()->mediaList(), nullptr);
    TaggingImportPanel* panel = category()->importPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->importButton.lock() && panel->exportButton.lock());
    EXPECT_TRUE(panel->importButton.lock()->isVisible());
    EXPECT_FALSE(panel->exportButton.lock()->isVisible());
}

TEST_F(TaggingFilesTest, TheMediaListPanelOffersImportOnlyAndTellsOfACompletedImport) {
    openEditor();
    importXmlFixture("two_teams_sportscode.xml");
    const std::string zem3 = exportTagging("tagging.zem3", 1);

    Shared<gui::Flow> parent = gui::makeChild<gui::Flow>(*program->guiRoot()->getTopWidget());
    auto panel = std::make_unique<TaggingImportPanel>(*parent, ws());
    ASSERT_TRUE(panel->importButton.lock() && panel->exportButton.lock());
    EXPECT_TRUE(panel->importButton.lock()->isVisible());
    EXPECT_FALSE(panel->exportButton.lock()->isVisible());
    int imported = 0;
    WatcherMaster scope;
    panel->imported.subscribe(scope, [&] { ++imported; });

    panel->importFile(zem3);
    exporter3::PopupImport* first = panel->importCard();
    ASSERT_NE(first, nullptr);
    panel->importFile(zem3);
    ASSERT_NE(panel->importCard(), nullptr);
    EXPECT_NE(panel->importCard(), first) << "a second file replaces the open card";
    EXPECT_EQ(imported, 0);
    panel->importCard()->actionConfirm();
    frames(2);
    EXPECT_EQ(imported, 1);

    // A card open when the panel goes is destroyed with it, and nobody hears from it.
    panel->importFile(zem3);
    panel.reset();
    frames(2);
    EXPECT_EQ(imported, 1);
    parent->removeFromParent();
}

}  // namespace
