// The import card on a headless root: the roots ticked at first, the dependency list as the
// ticks change, the overwrite switch, the merge into an open tagging, a failed import that leaves
// the workspace unchanged and can be confirmed again, and the whole way from one workspace
// through the export card and a file into another.

#include <SQLiteCpp/Database.h>

#include <fstream>

#include "cards/export3/export3_test_support.h"
#include "cards/export3/popup_export.h"
#include "cards/export3/popup_import.h"
#include "gui/popups/dialog_box.h"
#include "gui/widgets/flow.h"
#include "workspace/export3/export_builder.h"
#include "workspace/taggings.h"

namespace {

using export3_test::rowTexts;
using namespace export3_test::ids;
using export3_test::texts;
using exporter3::FileFormat;


class PopupImportTest : public export3_test::CardFixture {
protected:
    void TearDown() override {
        importCard.reset();
        exportCard.reset();
        CardFixture::TearDown();
    }

    std::string writeExport(std::vector<EntityId> ids, FileFormat format = FileFormat::binary,
                            const std::string& name = "export.zem3") {
        const std::string path = files / name;
        Expected<EmptyType> written = exporter3::writeFile(path, {wsA.get(), std::move(ids), {}, format});
        EXPECT_TRUE(written) << (written ? "" : written.error().message);
        return path;
    }

    void open(const std::string& path, db::TaggingData* taggingTarget = nullptr) {
        exporter3::PopupImport::open({&owner, wsB.get(), root.get(), &importCard, path, taggingTarget,
                                      [this] { ++imported; }});
        settle();
    }

    // The check boxes of the roots, in order.
    std::vector<gui::CheckBox*> rootBoxes() {
        std::vector<gui::CheckBox*> boxes;
        for (const Shared<gui::Widget>& child : importCard->listFlow()->children)
            if (auto* box = dynamic_cast<gui::CheckBox*>(child.get())) boxes.push_back(box);
        return boxes;
    }

    void untick(gui::CheckBox& box) {
        box.toggle();
        drainFrames();
    }

    void drainFrames() {
        for (int i = 0; i < 4; ++i) {
            tick();
            wsA->taskRunner()->poll();
        }
    }

    // The confirm click; a successful import closes the card on a later frame.
    void confirm() {
        importCard->confirmButton()->click();
        drainFrames();
    }

    std::string tagName(Workspace& ws, const Uuid& uuid) {
        auto id = workspace::tagIdFromUuid(ws, uuid);
        if (!id) return "<none>";
        db::TagData tag;
        workspace::tagGet(ws, *id, tag);
        return tag.name;
    }

    void renameTag(Workspace& ws, const Uuid& uuid, const std::string& name) {
        db::TagData tag;
        ASSERT_TRUE(workspace::tagGet(ws, *workspace::tagIdFromUuid(ws, uuid), tag));
        tag.name = name;
        ASSERT_TRUE(workspace::tagSave(ws, tag));
    }

    uniqptr<exporter3::PopupImport> importCard;
    uniqptr<exporter3::PopupExport> exportCard;
    int imported = 0;
};

TEST_F(PopupImportTest, RootsTickedDependenciesFollowAndEmptyWhenNoneIsTicked) {
    db::TagData shared = saveTag(*wsA, "Shared");
    db::TagData own = saveTag(*wsA, "Own");
    db::TagGroupData first = saveGroup(*wsA, "First", {shared.uuid, own.uuid});
    db::TagGroupData second = saveGroup(*wsA, "Second", {shared.uuid});
    open(writeExport({groupId(first), groupId(second)}));
    ASSERT_NE(importCard, nullptr);
    EXPECT_EQ(rowTexts(*importCard->listFlow()), (std::vector<std::string>{"First", "Second"}));
    for (gui::CheckBox* box : rootBoxes()) EXPECT_TRUE(box->getState());
    EXPECT_EQ(importCard->selection().size(), 2u);
    EXPECT_EQ(rowTexts(*importCard->depsFlow()), (std::vector<std::string>{"Shared", "Own"})) << "shared listed once";

    untick(*rootBoxes()[0]);
    EXPECT_EQ(rowTexts(*importCard->depsFlow()), std::vector<std::string>{"Shared"});
    untick(*rootBoxes()[1]);
    EXPECT_EQ(rowTexts(*importCard->depsFlow()), std::vector<std::string>{"#EMPTY"});
    EXPECT_TRUE(importCard->selection().empty());

    confirm();
    EXPECT_EQ(importCard, nullptr) << "an empty import succeeds and closes the card";
    EXPECT_EQ(imported, 1);
    EXPECT_EQ(tagName(*wsB, shared.uuid), "<none>");
}

TEST_F(PopupImportTest, ARootGivenTwiceShowsTwoRowsAndOneSelectionEntry) {
    db::TagData shot = saveTag(*wsA, "Shot");
    const std::string path = writeExport({tagId(shot), tagId(shot)});
    Expected<exporter3::Selection> read = exporter3::readDocumentFile(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->uuids.size(), 2u) << "the file names the root twice";
    open(path);
    EXPECT_EQ(rowTexts(*importCard->listFlow()), (std::vector<std::string>{"Shot", "Shot"}));
    EXPECT_EQ(importCard->selection().size(), 1u);
    untick(*rootBoxes()[1]);
    EXPECT_TRUE(importCard->selection().empty()) << "either row removes it";
}

TEST_F(PopupImportTest, UnreadableFileShowsItsErrorAndLeavesTheSlot) {
    open(files / "missing.zem3");
    EXPECT_EQ(importCard, nullptr);
    bool found = false;
    for (const Shared<gui::Widget>& child : root->children)
        if (child->getType() == gui::WidgetType::DialogBox)
            for (const std::string& text : texts(*child))
                if (text.find("Failed to import file: File not found") != std::string::npos) found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(imported, 0);
}

TEST_F(PopupImportTest, OverwriteKeepsOrReplacesTheWorkspacesTagUnderItsId) {
    db::TagData shot = saveTag(*wsA, "Shot");
    const std::string path = writeExport({tagId(shot)});
    open(path);
    confirm();
    const auto firstId = workspace::tagIdFromUuid(*wsB, shot.uuid);
    ASSERT_TRUE(firstId);
    for (bool overwrite : {false, true}) {
        renameTag(*wsB, shot.uuid, "Changed in B");
        open(path);
        importCard->setOverwrite(overwrite);
        confirm();
        ASSERT_EQ(importCard, nullptr);
        EXPECT_EQ(tagName(*wsB, shot.uuid), overwrite ? "Shot" : "Changed in B") << overwrite;
        EXPECT_EQ(*workspace::tagIdFromUuid(*wsB, shot.uuid), *firstId) << "same row";
    }
}

TEST_F(PopupImportTest, FromTheTaggingEditorTheFilesTaggingsMergeIntoTheOpenOne) {
    db::TagData shot = saveTag(*wsA, "Shot");
    db::TaggingData source;
    source.name = "Match";
    source.addEntity(export3_test::eventOf(shot.uuid, 1.0f, 2.0f));
    source.addEntity(export3_test::eventOf(shot.uuid, 3.0f, 4.0f));
    workspace::taggingSave(*wsA, source);
    ASSERT_TRUE(source.id);
    db::TaggingData open_;
    open_.addEntity(export3_test::eventOf(shot.uuid, 9.0f, 10.0f));
    open(writeExport({taggingId(source)}), &open_);
    ASSERT_NE(importCard, nullptr);
    confirm();
    EXPECT_EQ(importCard, nullptr);
    EXPECT_EQ(open_.entities.liveCount(), 3u);
    EXPECT_TRUE(workspace::taggingListIds(*wsB, false).empty()) << "no tagging row in the workspace";
}

TEST_F(PopupImportTest, AFailedImportChangesNothingAndConfirmRetries) {
    db::TagData shot = saveTag(*wsA, "Shot");
    db::PlayerData ann = savePlayer(*wsA, "Ann");
    db::TaggingData merged;
    open(writeExport({tagId(shot), playerId(ann)}), &merged);
    {
        SQLite::Database db(dirB / "workspace.db", SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER refuse_players BEFORE INSERT ON players BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    confirm();
    ASSERT_NE(importCard, nullptr) << "the card stays";
    EXPECT_EQ(imported, 0);
    EXPECT_EQ(tagName(*wsB, shot.uuid), "<none>") << "the tag saved before the failure is rolled back";
    const std::vector<std::string> shown = notificationTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("ERROR: "), std::string::npos) << shown.back();
    {
        SQLite::Database db(dirB / "workspace.db", SQLite::OPEN_READWRITE);
        db.exec("DROP TRIGGER refuse_players");
    }
    confirm();
    EXPECT_EQ(importCard, nullptr);
    EXPECT_EQ(imported, 1);
    EXPECT_EQ(tagName(*wsB, shot.uuid), "Shot");
    EXPECT_TRUE(workspace::playerIdFromUuid(*wsB, ann.uuid));
}

// As a user would: three tags (one in a tag group), a player and a coding board exported from A
// through the export card, imported into B through the import card, in both file forms.
TEST_F(PopupImportTest, EndToEndThroughBothCardsAndBothForms) {
    db::TagData shot = saveTag(*wsA, "Shot", {1, 0, 0});
    db::TagData pass = saveTag(*wsA, "Pass", {0, 1, 0});
    db::TagData foul = saveTag(*wsA, "Foul", {0, 0, 1});
    db::TagGroupData attack = saveGroup(*wsA, "Attack", {pass.uuid});
    (void)attack;
    db::PlayerData ann = savePlayer(*wsA, "Ann");
    db::CodingBoardData board;
    board.name = "Board";
    db::CodingBoardObject button;
    button.tagUuid = foul.uuid;
    board.objects.emplace(board.nextObjectKey++, button);
    ASSERT_TRUE(workspace::codingBoardSave(*wsA, board));
    const std::vector<EntityId> chosen = {tagId(shot), tagId(pass), tagId(foul), playerId(ann), boardId(board)};

    for (FileFormat format : {FileFormat::binary, FileFormat::json}) {
        const std::string path = files / (format == FileFormat::json ? "e2e.json" : "e2e.zem3");
        fakeZenity("printf '%s\\n' '" + path + "'");
        exporter3::PopupExport::show({owner, *wsA, *root, exportCard, chosen, format, exporter3::ExportTarget::file});
        settle();
        exportCard->exportButton()->click();
        ASSERT_TRUE(pumpUntil([&] { return exportCard == nullptr; }));

        for (bool overwrite : {false, true}) {
            if (tagName(*wsB, shot.uuid) != "<none>") renameTag(*wsB, shot.uuid, "Changed in B");
            open(path);
            ASSERT_NE(importCard, nullptr);
            EXPECT_EQ(rowTexts(*importCard->listFlow()),
                      (std::vector<std::string>{"Shot", "Pass", "Foul", "Ann", "Board"}));
            importCard->setOverwrite(overwrite);
            confirm();
            ASSERT_EQ(importCard, nullptr);
            for (const db::TagData* tag : {&pass, &foul}) EXPECT_EQ(tagName(*wsB, tag->uuid), tag->name);
            EXPECT_TRUE(workspace::playerIdFromUuid(*wsB, ann.uuid));
            EXPECT_TRUE(workspace::codingBoardIdFromUuid(*wsB, board.uuid));
        }
        // Shot was new in the first pass of the binary form; after that it was renamed before each
        // import, and the last import overwrote it.
        EXPECT_EQ(tagName(*wsB, shot.uuid), "Shot");
        renameTag(*wsB, shot.uuid, "Changed in B");
        open(path);
        confirm();
        EXPECT_EQ(tagName(*wsB, shot.uuid), "Changed in B") << "overwrite off keeps B's change";
    }
}

}  // namespace
