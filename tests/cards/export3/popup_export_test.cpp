// The entity rows and the export card on a headless root: the two lists, the row tooltips, one
// card per owner, the save dialog's filters (a fake zenity), a failed write, and the export into
// another workspace with its overwrite question.

#include <filesystem>
#include <fstream>

#include "cards/export3/entity_row.h"
#include "cards/export3/export3_test_support.h"
#include "cards/export3/popup_export.h"
#include "gui/popups/dialog_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/window.h"
#include "program/key_names.h"
#include "workspace/export3/export_to_workspace.h"
#include "workspace/shortcuts.h"
#include "workspace/workspace_cleanup.h"

namespace {

using export3_test::rowTexts;
using namespace export3_test::ids;
using export3_test::texts;
using exporter3::EntityData;
using exporter3::FileFormat;


class PopupExportTest : public export3_test::CardFixture {
protected:
    void TearDown() override {
        card.reset();
        CardFixture::TearDown();
    }

    void show(std::vector<EntityId> items, Optional<FileFormat> format = FileFormat::binary,
              exporter3::ExportTarget target = exporter3::ExportTarget::file) {
        exporter3::PopupExport::show({owner, *wsA, *root, card, std::move(items), format, target});
        settle();
    }

    std::vector<gui::DialogBox*> dialogBoxes() {
        std::vector<gui::DialogBox*> found;
        for (const Shared<gui::Widget>& child : root->children)
            if (child->getType() == gui::WidgetType::DialogBox) found.push_back(static_cast<gui::DialogBox*>(child.get()));
        return found;
    }

    // The tooltip of a row built for the entity, as laid out when hovered.
    std::vector<std::string> tooltipOf(const EntityData& entity, const exporter3::Selection& document) {
        exporter3::EntitySource resolver({}, &document, wsA.get());
        Shared<gui_test::TestWidget> box = add(*root, {0, 0}, {300, 300});
        Shared<exporter3::EntityRowDetails> details = exporter3::addEntityRow({owner, *box, resolver, document, entity, false, {}});
        EXPECT_NE(details, nullptr);
        Shared<gui_test::TestWidget> into = add(*root, {0, 0}, {300, 300});
        if (details) exporter3::buildEntityDetails(*details, *into);
        std::vector<std::string> out = texts(*into);
        box->removeFromParent();
        into->removeFromParent();
        return out;
    }

    // The card opens B itself; one program holds a workspace once.
    void closeB() {
        WatcherMaster scope;
        ws_test::run(*wsB, workspace::cleanup(*wsB, scope));
        wsB.reset();
    }

    uniqptr<exporter3::PopupExport> card;
};

TEST_F(PopupExportTest, RowsToggleSpellShortcutsAndTellTheirDetails) {
    initKeyNames();
    exporter3::Selection document;
    db::TagData tag = saveTag(*wsA, "Shot", {1, 0, 0});
    db::TagGroupData group = saveGroup(*wsA, "Attack", {tag.uuid});
    db::TaggingData tagging;
    tagging.uuid = Uuid::random();
    tagging.addEntity(export3_test::eventOf(tag.uuid, 1.0f, 2.0f));
    tagging.addEntity(export3_test::eventOf(tag.uuid, 3.0f, 4.0f));
    db::ShortcutData shortcut;
    shortcut.uuid = Uuid::random();
    shortcut.shortcut = "a";
    shortcut.mod_ctrl = true;
    document.records = {EntityData(tag), EntityData(group), EntityData(tagging), EntityData(shortcut),
                        EntityData(db::MatchData{})};

    // Row texts: a shortcut spells its stroke; a nameless tagging takes the translated word.
    Shared<gui_test::TestWidget> flow = add(*root, {0, 0}, {300, 300});
    exporter3::EntitySource resolver({}, &document, nullptr);
    std::vector<std::pair<bool, bool>> toggles;
    for (const EntityData& entity : document.records)
        exporter3::addEntityRow({owner, *flow, resolver, document, entity, true,
                                 [&](const EntityData&, bool checked) { toggles.push_back({checked, true}); }});
    settle();
    EXPECT_EQ(rowTexts(*flow), (std::vector<std::string>{"Shot", "Attack", "BOTTOM_BAR.CATEGORY_CELL.TAGGING",
                                                         "Ctrl+a"}))
        << "no row for the match";
    EXPECT_TRUE(toggles.empty()) << "building a ticked row calls nothing";
    auto* box = dynamic_cast<gui::CheckBox*>(flow->children.at(0).get());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->getState());
    box->toggle();
    ASSERT_TRUE(pumpUntil([&] { return !toggles.empty(); }));
    EXPECT_EQ(toggles, (std::vector<std::pair<bool, bool>>{{false, true}}));

    // The tooltip: kind, the tagging's tag count, the uuid, and who requires the entity.
    const std::vector<std::string> tagTip = tooltipOf(document.records[0], document);
    ASSERT_GE(tagTip.size(), 4u);
    EXPECT_EQ(tagTip[0], "tag");
    EXPECT_EQ(tagTip[1], "UUID: " + tag.uuid.toString());
    EXPECT_EQ(tagTip[2], "Required by:");
    EXPECT_EQ(tagTip[3], "Attack");
    const std::vector<std::string> taggingTip = tooltipOf(document.records[2], document);
    EXPECT_EQ(taggingTip, (std::vector<std::string>{"tagging", "TAGGING.TAG_COUNT: 2", "UUID: " + tagging.uuid.toString()}))
        << "nothing requires it";
}

TEST_F(PopupExportTest, ListsTheChosenAndTheirDependencies) {
    db::TagData lonely = saveTag(*wsA, "Lonely");
    show({tagId(lonely)});
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(rowTexts(*card->listFlow()), std::vector<std::string>{"Lonely"});
    EXPECT_EQ(rowTexts(*card->depsFlow()), std::vector<std::string>{"#EMPTY"});

    db::TagData shot = saveTag(*wsA, "Shot");
    db::TagData pass = saveTag(*wsA, "Pass");
    db::TagGroupData group = saveGroup(*wsA, "Attack", {shot.uuid, pass.uuid});
    show({groupId(group)});
    EXPECT_EQ(rowTexts(*card->listFlow()), std::vector<std::string>{"Attack"});
    EXPECT_EQ(rowTexts(*card->depsFlow()), (std::vector<std::string>{"Shot", "Pass"}));
    const EntityData* shotRecord = card->document().findRecord(shot.uuid);
    ASSERT_NE(shotRecord, nullptr);
    const std::vector<std::string> tip = tooltipOf(*shotRecord, card->document());
    ASSERT_EQ(tip.size(), 4u);
    EXPECT_EQ(tip[2], "Required by:");
    EXPECT_EQ(tip[3], "Attack");

    // Two opens from one owner left one card window.
    int windows = 0;
    for (const Shared<gui::Widget>& child : root->children)
        if (child->getType() == gui::WidgetType::Window) ++windows;
    EXPECT_EQ(windows, 1);
}

TEST_F(PopupExportTest, SaveDialogOffersTheFormatsFilterAndWritesTheFile) {
    db::TagData shot = saveTag(*wsA, "Shot");
    struct Case {
        FileFormat format;
        const char* name;
        const char* pattern;
    };
    for (const Case& c : {Case{FileFormat::binary, "Orvanta Export file (binary)", "*.zem3"},
                          Case{FileFormat::json, "Orvanta Export file (JSON)", "*.json"}}) {
        const std::string target = files / (std::string("out.") + (c.format == FileFormat::json ? "json" : "zem3"));
        const std::string argsLog = files / "args.txt";
        fakeZenity("printf '%s\\n' \"$@\" > '" + argsLog + "'\nprintf '%s\\n' '" + target + "'");
        show({tagId(shot)}, c.format);
        ASSERT_NE(card, nullptr);
        card->exportButton()->click();
        ASSERT_TRUE(pumpUntil([&] { return card == nullptr; })) << "a written file closes the card";
        const std::string args = [&] {
            std::ifstream in(argsLog);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        EXPECT_NE(args.find(c.name), std::string::npos) << args;
        EXPECT_NE(args.find(c.pattern), std::string::npos) << args;
        Expected<exporter3::Selection> read = exporter3::readDocumentFile(target);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->uuids, std::vector<Uuid>{shot.uuid});
    }
}

TEST_F(PopupExportTest, UnwritableTargetShowsTheErrorAndTheCardStays) {
    db::TagData shot = saveTag(*wsA, "Shot");
    const std::string blocker = files / "plain_file";
    std::ofstream(blocker) << "x";
    show({tagId(shot)});
    card->exportToFile(FileFormat::binary, blocker + "/out.zem3");
    settle();
    tick(4);
    ASSERT_NE(card, nullptr) << "the card stays";
    const std::vector<std::string> shown = notificationTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("ERROR: failed to open file for writing"), std::string::npos) << shown[0];
}

TEST_F(PopupExportTest, IntoAnotherWorkspaceAsksOnceAndBothAnswersSucceed) {
    db::TagData shot = saveTag(*wsA, "Shot");
    db::PlayerData ann = savePlayer(*wsA, "Ann");
    for (bool yes : {false, true}) {
        // B holds the tag already, changed.
        ASSERT_TRUE(exporter3::exportToWorkspace({wsA.get(), wsB.get(), {tagId(shot)}, true}));
        db::TagData changed;
        ASSERT_TRUE(workspace::tagGet(*wsB, *workspace::tagIdFromUuid(*wsB, shot.uuid), changed));
        changed.name = "Changed in B";
        ASSERT_TRUE(workspace::tagSave(*wsB, changed));

        closeB();

        show({tagId(shot), playerId(ann)}, {}, exporter3::ExportTarget::workspace);
        co::TaskRunner::spawn(wsA->taskRunner(), owner, card->actionOpenWorkspace(dirB.path()));
        ASSERT_TRUE(pumpUntil([&] { return dialogBoxes().size() == 1; })) << "the overwrite question";
        gui::DialogBox* question = dialogBoxes().front();
        question->buttons().at(yes ? 0 : 1).widget->click();
        gui::DialogBox* success = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            for (gui::DialogBox* box : dialogBoxes()) {
                const std::vector<std::string> shown = texts(*box);
                if (std::find(shown.begin(), shown.end(), "EXPORTED_TO_WORKSPACE_SUCCESSFULLY") != shown.end())
                    success = box;
            }
            return success != nullptr;
        })) << "the success message";
        pumpUntil([&] { return dialogBoxes().size() == 1; });
        EXPECT_EQ(dialogBoxes().size(), 1u) << "the question was asked once";
        success->buttons().at(0).widget->click();
        pumpUntil([&] { return dialogBoxes().empty(); });

        wsB = openWorkspace(dirB);
        db::TagData inB;
        ASSERT_TRUE(workspace::tagGet(*wsB, *workspace::tagIdFromUuid(*wsB, shot.uuid), inB));
        EXPECT_EQ(inB.name, yes ? "Shot" : "Changed in B");
        EXPECT_TRUE(workspace::playerIdFromUuid(*wsB, ann.uuid)) << "the new player came along";
    }
}

TEST_F(PopupExportTest, AnUnopenableTargetShowsItsMessage) {
    db::TagData shot = saveTag(*wsA, "Shot");
    show({tagId(shot)}, {}, exporter3::ExportTarget::workspace);
    const std::string blocker = files / "plain_file";
    std::ofstream(blocker) << "x";
    co::TaskRunner::spawn(wsA->taskRunner(), owner, card->actionOpenWorkspace(blocker + "/workspace"));
    ASSERT_TRUE(pumpUntil([&] { return dialogBoxes().size() == 1; }));
    const std::vector<std::string> shown = texts(*dialogBoxes().front());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "EXPORTED_TO_WORKSPACE_SUCCESSFULLY"), shown.end());
    EXPECT_EQ(dialogBoxes().front()->titleKind(), gui::NotificationTitle::ERROR);
    EXPECT_NE(card, nullptr);
}

}  // namespace
