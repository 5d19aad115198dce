// The tagging editor's top panel and the operations on the selected events: the tool boxes and
// the selection menu as tables, camera angles attached to the tagging, the clips of every angle
// linked by event, the montage cells, the render of in-memory clips and the footage assignment.

#include <gtest/gtest.h>

#include "tagging_transfer_support.h"

#include "cards/name_builder/name_builder_popup.h"
#include "cards/name_builder/name_builder_rules.h"
#include "cards/pickers/media_dir_creator_dialog.h"
#include "categories/tagging/autocut_rules.h"
#include "categories/tagging/camera_angles.h"
#include "categories/tagging/drawing_entries.h"
#include "categories/tagging/selected_tags_ops.h"
#include "categories/tagging/top_menu.h"
#include "categories/tagging/top_menu_slots.h"
#include "clip/clip.h"
#include "gui/widgets/button.h"
#include "workspace/media/cut.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_load.h"
#include "workspace/media_metadata.h"
#include "workspace/media_rows.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace/streaming_videos.h"

namespace taggingtest {
namespace {

using namespace categories::tagging;

TEST(TaggingTopMenuTables, ButtonsPerModeAndFootageCaptionsAndMenuChoices) {
    EXPECT_EQ(leftToolboxButtons(TaggingMode::manual).size(), 4u);
    const std::vector<TopMenuButton> standard = leftToolboxButtons(TaggingMode::standard);
    ASSERT_EQ(standard.size(), 6u);
    EXPECT_EQ(standard[1].label, "TAGGING.SELECT_MATCH");
    EXPECT_EQ(standard[5].label, "TAGGING.WINDOWS");

    EXPECT_EQ(rightToolboxButtons(true).front().label, "EXPORT_AS");
    EXPECT_EQ(rightToolboxButtons(false).front().label, "TAGGING.ASSIGN_TO_VIDEO_FOOTAGE");
    EXPECT_EQ(rightToolboxButtons(false).size(), 3u);

    const std::string name32(32, 'm');
    EXPECT_EQ(matchButtonCaption(name32), name32);
    const std::string name33 = std::string(30, 'a') + "xyz";
    EXPECT_EQ(matchButtonCaption(name33), std::string(30, 'a') + "...");

    struct Case {
        u32 id;
        SelectionMenuChoice choice;
    };
    const std::vector<Case> cases{
        {1, {SelectionMenuAction::clips, {false, true, false}}},
        {2, {SelectionMenuAction::clips, {false, true, true}}},
        {3, {SelectionMenuAction::clips, {false, false, false}}},
        {4, {SelectionMenuAction::renderSelected, {}}},
        {5, {SelectionMenuAction::clips, {true, false, false}}},
        {6, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(selectionMenuChoice(c.id), c.choice) << "entry " << c.id;
    std::vector<u32> ids;
    for (const SelectionMenuRow& row : selectionMenuRows()) ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<u32>{1, 2, 5, 3, 4}));
}

// The editor on the 12 s video (angle A) with angle B: the same video from 1.5 s on, so that a
// moment t of A is at t - 1.5 in B.
class SelectedTagsTest : public TaggingTransferProgram {
protected:
    void SetUp() override {
        TaggingTransferProgram::SetUp();
        if (HasFatalFailure()) return;
        openEditor();
        if (HasFatalFailure()) return;
        videoA = *editor()->tagging().resolveMediaId(ws());
        const std::string shifted = test_media::generate(
            {"-ss", "1.5", "-i", twelveSecondVideo(), "-c:v", "mpeg4", "-pix_fmt", "yuv420p", "-f", "mp4"}, "mp4");
        ASSERT_FALSE(shifted.empty());
        videoB = importVideo(shifted);
    }

    Shared<media::Media> load(MediaID id) {
        workspace::MediaLoadResult loaded = run(workspace::mediaLoad(ws(), id));
        EXPECT_TRUE(loaded) << loaded.errorText();
        return loaded ? loaded.get() : nullptr;
    }

    db::TagData saveTag(const std::string& name) {
        db::TagData tag;
        tag.name = name;
        tag.color = {0.2f, 0.6f, 0.9f};
        EXPECT_TRUE(workspace::tagSave(ws(), tag));
        return tag;
    }

    tagging_data::EntityHandle addSelected(const db::TagData& tag, float start, float end) {
        tagging_data::TagEntity event;
        event.tag = tag.uuid;
        event.timeStart = start;
        event.timeEnd = end;
        tagging_data::EntityHandle handle = editor()->tagging().addEntity(event);
        // The timeline is rebuilt for every event, which drops the selection: all are selected again.
        added.push_back(handle);
        editor()->rebuildTimeline();
        for (const tagging_data::EntityHandle& each : added) editor()->setInstanceSelected(each, true);
        return handle;
    }
    std::vector<tagging_data::EntityHandle> added;

    std::vector<StreamMediaFile> anglesAB() { return {{load(videoA), "A", 0.0f}, {load(videoB), "B", -1.5f}}; }

    MediaID videoA{0};
    MediaID videoB{0};
};

TEST_F(SelectedTagsTest, TheToolBoxesShowTheMatchAndTheSelectionMenuFollowsFootage) {
    TaggingTopMenuSlots& menu = editor()->topMenu();
    ASSERT_NE(menu.rightToolbox, nullptr);
    ASSERT_EQ(menu.rightToolbox->buttons().size(), 3u);
    Shared<gui::Button> matchButton = menu.selectMatchButton.lock();
    ASSERT_NE(matchButton, nullptr);
    EXPECT_EQ(matchButton->label().getText(nullptr), "Final");
    EXPECT_EQ(editor()->matchOfTagging().name, "Final");

    // Nothing selected: the information, and no dialog.
    editor()->runSelectedTagsOperation({});
    frames(2);
    EXPECT_EQ(editor()->selectedTagsOps().nameBuilder(), nullptr);
}

TEST_F(SelectedTagsTest, AnglesAreAppendedWithTheirShiftAndAnAttachIsOneUndoStep) {
    db::TaggingData document;
    document.mediaUuid = editor()->tagging().mediaUuid;
    ASSERT_TRUE(run(appendStreamToTagging(ws(), document, videoB)));
    MediaDescription rowB;
    ASSERT_TRUE(workspace::mediaGetDescription(ws(), videoB, rowB));
    ASSERT_EQ(document.attachedStreams.size(), 1u);
    EXPECT_EQ(document.attachedStreams.back(), tagging_data::AttachedStream(rowB.uuid.uuid, rowB.name, 0.0f));
    EXPECT_FALSE(run(appendStreamToTagging(ws(), document, MediaID{987654})));
    EXPECT_EQ(document.attachedStreams.size(), 1u);

    // Two live recordings: the picked one started 2.5 s after the main one.
    const std::string pathA = std::static_pointer_cast<media::File>(load(videoA))->path();
    const std::string pathB = std::static_pointer_cast<media::File>(load(videoB))->path();
    Shared<StreamingVideo> main = workspace::startStreamingVideo(ws(), StreamingVideoParams{videoA, "main", pathA, {}});
    Shared<StreamingVideo> picked = workspace::startStreamingVideo(ws(),
                                                                   StreamingVideoParams{videoB, "picked", pathB, {}});
    main->setStartTime(36'000'000);
    picked->setStartTime(36'002'500);
    ASSERT_TRUE(run(appendStreamToTagging(ws(), document, videoB)));
    EXPECT_FLOAT_EQ(document.attachedStreams.back().timeShift, -2.5f);
    main->setStartTime(36'002'500);
    picked->setStartTime(36'000'000);
    ASSERT_TRUE(run(appendStreamToTagging(ws(), document, videoB)));
    EXPECT_FLOAT_EQ(document.attachedStreams.back().timeShift, 2.5f);
    workspace::removeStreamingVideo(ws(), main);
    workspace::removeStreamingVideo(ws(), picked);

    // Through the editor: the signal once, and undo takes the angle off again.
    int changed = 0;
    WatcherMaster scope;
    editor()->streamsChanged.subscribe(scope, [&changed] { ++changed; });
    run(editor()->attachStream(videoB));
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(editor()->tagging().attachedStreams.size(), 1u);
    EXPECT_TRUE(editor()->undo());
    EXPECT_TRUE(editor()->tagging().attachedStreams.empty());
}

TEST_F(SelectedTagsTest, ChosenAnglesResolveToTheirFilesAndAGoneMediaIsLeftOut) {
    MediaDescription rowA;
    MediaDescription rowB;
    ASSERT_TRUE(workspace::mediaGetDescription(ws(), videoA, rowA));
    ASSERT_TRUE(workspace::mediaGetDescription(ws(), videoB, rowB));
    StreamSelectorResult choice;
    choice.streams.emplace_back(rowA.uuid.uuid, "A", 0.0f);
    choice.streams.emplace_back(Uuid::random(), "gone", 0.0f);
    choice.streams.emplace_back(rowB.uuid.uuid, "B", -1.5f);
    std::vector<StreamMediaFile> files = run(mediaFilesFromStreamResult(ws(), choice));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "A");
    EXPECT_EQ(files[1].media->id(), videoB);
    EXPECT_FLOAT_EQ(files[1].timeShift, -1.5f);
}

TEST_F(SelectedTagsTest, ClipsOfBothAnglesPairByEventGoIntoTagDirectoriesAndLinkAsAltStreams) {
    const db::TagData shot = saveTag("Shot");
    const db::TagData pass = saveTag("Pass");
    // The first lies wholly before B's video begins: cut for A only.
    addSelected(shot, 0.2f, 1.0f);
    addSelected(shot, 2.0f, 3.0f);
    addSelected(pass, 4.0f, 5.0f);
    addSelected(shot, 6.0f, 7.0f);
    NameBuilderRules rules;
    rules.initForTaggingEditor(ws());
    rules.group_dirs_by = GroupDirsBy::tags;
    const std::vector<StreamMediaFile> streams = anglesAB();
    // The clips follow the tag list's order: chronological here, whatever tag order the rows wrote.
    editor()->tagListPanel().setSortMode(TagListSortMode::chronologically);
    editor()->selectedTagsOps().cutSelectionInStreams({}, ws().rootDirectory(), rules, streams);
    frames(20);
    ASSERT_NE(editor()->clip(), nullptr);
    EXPECT_GT(editor()->clip()->duration(), 10.0f);
    EXPECT_EQ(editor()->selectedEventHandles().size(), 4u);

    const std::vector<MediaCell>& cells = editor()->selectedTagsOps().lastCells();
    ASSERT_EQ(cells.size(), 7u);
    struct Expected {
        MediaID source;
        float begin;
        std::string tag;
    };
    const std::vector<Expected> expected{
        {videoA, 0.2f, "Shot"}, {videoA, 2.0f, "Shot"}, {videoB, 0.5f, "Shot"}, {videoA, 4.0f, "Pass"},
        {videoB, 2.5f, "Pass"}, {videoA, 6.0f, "Shot"}, {videoB, 4.5f, "Shot"},
    };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto cut = std::static_pointer_cast<media::Cut>(cells[i].media);
        SCOPED_TRACE(i);
        EXPECT_NE(cut->id().value, 0);
        EXPECT_NEAR(cut->cutBegin(), expected[i].begin, 1e-4);
        // The cut plays its angle's file (it keeps a source object of its own).
        EXPECT_EQ(cut->submedia()->path(), std::static_pointer_cast<media::File>(load(expected[i].source))->path());
        Shared<media::Directory> directory = cut->directory().lock();
        ASSERT_NE(directory, nullptr);
        EXPECT_EQ(directory->name(), expected[i].tag);
        EXPECT_NE(cut->name().find(expected[i].tag), std::string::npos) << cut->name();
    }
    // A's first clip has no partner: no document. Each pair lists both, belonging to itself.
    EXPECT_FALSE(workspace::mediaAltStreamsGet(ws(), cells[0].media->id()).has_value());
    for (std::size_t pair = 0; pair < 3; ++pair) {
        const Shared<media::Media>& a = cells[1 + 2 * pair].media;
        const Shared<media::Media>& b = cells[2 + 2 * pair].media;
        for (const Shared<media::Media>& clip : {a, b}) {
            Optional<AltStreams> streamsOf = workspace::mediaAltStreamsGet(ws(), clip->id());
            ASSERT_TRUE(streamsOf.has_value());
            ASSERT_TRUE(streamsOf->belongsTo.has_value());
            EXPECT_EQ(*streamsOf->belongsTo, clip->uuid().uuid);
            ASSERT_EQ(streamsOf->streams.size(), 2u);
            EXPECT_EQ(streamsOf->streams[0].uuid, a->uuid().uuid);
            EXPECT_EQ(streamsOf->streams[1].uuid, b->uuid().uuid);
        }
    }
}

TEST_F(SelectedTagsTest, MontageCellsFollowTheFirstAngleOnTagTracksAndRenderSavesNothing) {
    const db::TagData shot = saveTag("Shot");
    const db::TagData pass = saveTag("Pass");
    addSelected(shot, 2.0f, 3.0f);
    addSelected(pass, 4.0f, 5.0f);
    NameBuilderRules rules;
    rules.initForTaggingEditor(ws());
    program->settings().tagging_editor_export_group_tracks = true;
    media_util::recordedMontageFills().clear();
    editor()->selectedTagsOps().cutSelectionInStreams({false, true, false}, ws().rootDirectory(), rules, anglesAB());
    ASSERT_TRUE(framesUntil([] { return !media_util::recordedMontageFills().empty(); }));
    const std::vector<MediaCell>& montageCells = media_util::recordedMontageFills().back().cells;
    ASSERT_EQ(montageCells.size(), 2u);
    ASSERT_TRUE(montageCells[0].group.has_value());
    EXPECT_EQ(montageCells[0].group->name, "Shot");
    EXPECT_EQ(montageCells[1].group->name, "Pass");
    EXPECT_NEAR(std::static_pointer_cast<media::Cut>(montageCells[0].media)->cutBegin(), 2.0f, 1e-4);

    const std::size_t mediaRows = workspace::mediaListAll(ws()).size();
    editor()->selectedTagsOps().renderSelectionInStreams(rules, anglesAB());
    const std::vector<Shared<media::Media>>& rendered = editor()->selectedTagsOps().lastRenderMedia();
    ASSERT_EQ(rendered.size(), 4u);
    std::vector<float> begins;
    for (const Shared<media::Media>& media : rendered) {
        EXPECT_EQ(media->id().value, 0);
        begins.push_back(std::static_pointer_cast<media::Cut>(media)->cutBegin());
    }
    EXPECT_EQ(begins, (std::vector<float>{2.0f, 4.0f, 0.5f, 2.5f}));
    EXPECT_EQ(workspace::mediaListAll(ws()).size(), mediaRows);
}

TEST_F(SelectedTagsTest, DrawingEntriesCutTheRangeOrTakeTheCurrentFrame) {
    EXPECT_EQ(drawingCutName(65.0f, 72.0f, "name"), "[1:05 - 1:12] name");
    TaggingTopMenuSlots& slots = editor()->topMenu();
    run(editor()->actionGoToDynamicDrawing(2.0f, 2.4f));
    EXPECT_FALSE(slots.lastDrawingArgs.has_value());

    editor()->goToHybridDrawing();
    ASSERT_TRUE(slots.lastDrawingArgs.has_value());
    EXPECT_EQ(slots.lastDrawingArgs->mediaId, Optional<MediaID>(videoA));
    EXPECT_TRUE(slots.lastDrawingArgs->newSingleFrame);
    EXPECT_FLOAT_EQ(slots.lastDrawingTime, editor()->clip()->currentTime());

    const std::size_t rows = workspace::mediaListAll(ws()).size();
    run(editor()->actionGoToDynamicDrawing(2.0f, 4.0f));
    ASSERT_TRUE(slots.lastDrawingArgs->mediaId.has_value());
    EXPECT_FALSE(slots.lastDrawingArgs->newSingleFrame);
    EXPECT_EQ(workspace::mediaListAll(ws()).size(), rows + 1);
    MediaDescription cutRow;
    ASSERT_TRUE(workspace::mediaGetDescription(ws(), *slots.lastDrawingArgs->mediaId, cutRow));
    EXPECT_EQ(cutRow.name, drawingCutName(2.0f, 4.0f, editor()->clip()->media()->name()));
    EXPECT_EQ(cutRow.type, media::Type::cut);
}

// As a user: two "Shot" events selected, CUT_SELECTED, the name rules confirmed, then the target
// directory: two cuts named by the rules appear in it, each on its event's range.
TEST_F(SelectedTagsTest, CutSelectedThroughTheNameRulesAndTheDirectoryDialog) {
    const db::TagData shot = saveTag("Shot");
    addSelected(shot, 2.0f, 3.0f);
    addSelected(shot, 6.0f, 8.0f);
    Shared<media::Directory> target = ws().rootDirectory()->addChild();
    target->setName("Clips");
    editor()->runSelectedTagsOperation({});
    ASSERT_TRUE(framesUntil([&] { return editor()->selectedTagsOps().nameBuilder() != nullptr; }));
    ASSERT_NE(editor()->selectedTagsOps().nameBuilder()->card(), nullptr);
    editor()->selectedTagsOps().nameBuilder()->card()->emitConfirmed();
    ASSERT_TRUE(framesUntil([&] { return editor()->selectedTagsOps().directoryDialog() != nullptr; }));
    MediaDirCreatorDialog* dialog = editor()->selectedTagsOps().directoryDialog();
    dialog->setTargetDirectory(target);
    dialog->confirmButton().click();
    ASSERT_TRUE(framesUntil([&] { return editor()->selectedTagsOps().lastCells().size() == 2u; }));
    frames(10);

    NameBuilderRules rules;
    rules.initForTaggingEditor(ws());
    const std::vector<MediaCell>& cells = editor()->selectedTagsOps().lastCells();
    const float ranges[2][2] = {{2.0f, 3.0f}, {6.0f, 8.0f}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto cut = std::static_pointer_cast<media::Cut>(cells[i].media);
        EXPECT_EQ(cut->directory().lock(), target);
        EXPECT_FLOAT_EQ(cut->cutBegin(), ranges[i][0]);
        EXPECT_FLOAT_EQ(cut->cutEnd(), ranges[i][1]);
        MediaDescription row;
        ASSERT_TRUE(workspace::mediaGetDescription(ws(), cut->id(), row));
        EXPECT_EQ(row.name, cut->name());
        EXPECT_NE(row.name.find(nameBuilderTimeRange(ranges[i][0], ranges[i][1])), std::string::npos) << row.name;
    }
}

TEST_F(SelectedTagsTest, AssigningFootageSavesTheTaggingAndReentersTheCategory) {
    const Uuid taggingUuid = editor()->tagging().uuid;
    editor()->onFootageSelected(videoB);
    Shared<db::TaggingData> stored = workspace::taggingLoadOrCreateForMedia(ws(), videoB);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->uuid, taggingUuid);
    EXPECT_TRUE(framesUntil([&] { return editor() == nullptr; }));
}

}  // namespace
}  // namespace taggingtest

namespace taggingtest {
namespace {

using namespace categories::tagging;

TEST(AutocutRules, SpacingDuplicatesColoursAndTheResumeFrame) {
    // Reports at 0.3, 0.6, 1.0 and 1.2 s (10 fps): cells at 0.6 and 1.2 only.
    tagging_data::AutocutData data;
    AutocutRun run(10.0f);
    std::vector<AutocutReport> reports;
    for (int frame : {3, 6, 10, 12}) reports.push_back(run.report(data, frame, 1.0f));
    EXPECT_EQ(reports, (std::vector<AutocutReport>{AutocutReport::ignored, AutocutReport::added, AutocutReport::ignored,
                                                   AutocutReport::added}));
    ASSERT_EQ(data.cells.size(), 2u);
    EXPECT_FLOAT_EQ(data.finishedAt, 1.2f);

    // A second run meeting an existing cell: counted, nothing added, finished_at kept.
    data.finishedAt = 0.3f;
    AutocutRun again(10.0f);
    EXPECT_EQ(again.report(data, 6, 1.0f), AutocutReport::duplicate);
    EXPECT_EQ(data.cells.size(), 2u);
    EXPECT_FLOAT_EQ(data.finishedAt, 0.3f);

    struct ColourCase {
        float motion;
        Vec3f colour;
    };
    for (const ColourCase& c : std::vector<ColourCase>{{2.0f, {0.5f, 1.0f, 0.5f}},
                                                       {2.01f, {1.0f, 0.8f, 0.3f}},
                                                       {4.0f, {1.0f, 0.5f, 0.3f}},
                                                       {4.01f, {0.8f, 0.3f, 0.4f}}}) {
        const Vec3f colour = autocutColor(c.motion);
        EXPECT_FLOAT_EQ(colour.x, c.colour.x) << c.motion;
        EXPECT_FLOAT_EQ(colour.y, c.colour.y) << c.motion;
        EXPECT_FLOAT_EQ(colour.z, c.colour.z) << c.motion;
    }
    EXPECT_EQ(autocutStartFrame(12.0f, 25.0f), 300);
    EXPECT_EQ(autocutStartFrame(0.0f, 25.0f), 0);
}

}  // namespace
}  // namespace taggingtest
