// The objects' strips on the drawing's real timeline: a strip per object with its range, row,
// limits, colour and label; the user's edits of a strip move its object; removal and stopframes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cards/timeline/timeline.h"
#include "cards/video_player/player_host.h"
#include "drawing_test_support.h"
#include "dynamic_drawing/document/object_strips.h"
#include "dynamic_drawing/objects/object.h"
#include "gui/gui_test_support.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "support/test_paths.h"
#include "util/co/watcher.h"
#include "util/text/font.h"
#include "workspace/media/media_kinds.h"
#include "workspace/workspace.h"
#include "workspace/workspace_test_support.h"

namespace {

using dynamic_drawing::Object;

class FakeHost final : public PlayerHost {
public:
    explicit FakeHost(gui::Root& root) : root_(root) {}
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settingsRecord; }
    KeybindingContainer& keybindings() override { return bindings; }
    Font& fontRegular() override { return regular; }
    Font& fontThick() override { return thick; }
    EntityShader* entityShader() override { return nullptr; }
    bool isVideoPlayerPlaying() override { return false; }
    void setVideoPlayerPaused(bool) override {}

    Settings settingsRecord;
    KeybindingContainer bindings{"root", ""};
    Font regular;
    Font thick;

private:
    gui::Root& root_;
};

// Two objects read from a stored drawing: an arrow "Run" of group "Attack" on row 2 limited to
// 1-6 s, and a ring at 0-1 s.
constexpr const char* kScene =
    R"({"objects":[{"type":"arrow","name":"UnVu","group_name":"QXR0YWNr",)"
    R"("entity":{"boundary_begin":2,"boundary_end":5,"row_index":2,"limit_begin":1,"limit_end":6}},)"
    R"({"type":"ring"}]})";

class ObjectStripsTest : public gui_test::RootFixture {
protected:
    void SetUp() override {
        std::ifstream theme(std::string(test_paths::sourceDir()) + "/resources/gui/color_themes/default.json");
        resources["gui/color_themes/default.json"] = std::string(std::istreambuf_iterator<char>(theme), {});
        RootFixture::SetUp();
        root->loadTheme();
        dd_test::registerOnce();
        host = std::make_unique<FakeHost>(*root);
        document = std::make_unique<dynamic_drawing::DrawingDocument>(nullptr, MediaID{7});
        dd_test::load(*document, kScene);
        document->attachObjectStrips(*host);
        strips = document->objectStrips();
        ASSERT_NE(strips, nullptr);
    }
    void TearDown() override {
        document.reset();
        host.reset();
        RootFixture::TearDown();
    }

    Object& arrow() { return *document->objectAt(0); }
    Object& ring() { return *document->objectAt(1); }
    Timeline& timeline() { return strips->timeline(); }
    u32 rowOf(const TimelineEntity* strip) { return timeline().trackIndex(strip->track); }

    uniqptr<FakeHost> host;
    uniqptr<dynamic_drawing::DrawingDocument> document;
    dynamic_drawing::ObjectStrips* strips = nullptr;
};

TEST_F(ObjectStripsTest, EveryObjectHasAStripLikeItsRange) {
    ASSERT_EQ(timeline().allEntities().size(), 2u);
    TimelineEntity* run = strips->stripOf(arrow());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(strips->objectOf(run), &arrow());
    EXPECT_FLOAT_EQ(run->start, 2.0f);
    EXPECT_FLOAT_EQ(run->end, 5.0f);
    EXPECT_EQ(rowOf(run), 2u);
    ASSERT_TRUE(run->minStartLimit && run->maxEndLimit);
    EXPECT_FLOAT_EQ(*run->minStartLimit, 1.0f);
    EXPECT_FLOAT_EQ(*run->maxEndLimit, 6.0f);
    EXPECT_EQ(run->color, arrow().timelineColor());
    EXPECT_EQ(timeline().entityLabel(run), "Run [Attack]");
    EXPECT_EQ(strips->iconPathOf(arrow()), arrow().icon());

    TimelineEntity* plain = strips->stripOf(ring());
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->end, 1.0f);
    EXPECT_FALSE(plain->minStartLimit);

    // Objects added later and renamed ones follow.
    Shared<Object> added = document->addCap(true);
    ASSERT_NE(strips->stripOf(*added), nullptr);
    arrow().setName("Press");
    document->updateTimelineEntity(arrow());
    EXPECT_EQ(timeline().entityLabel(run), "Press [Attack]");
}

TEST_F(ObjectStripsTest, EditingTheStripMovesTheObject) {
    std::vector<Object*> announced;
    WatcherMaster watchers;
    strips->objectRangeChanged.subscribe(watchers,
                                         [&announced](Object* const& object) { announced.push_back(object); });
    TimelineEntity* run = strips->stripOf(arrow());

    // A drag of 0.5 s, then one past the limit: the strip stops at 6 s, and so does the object.
    timeline().moveEntityBy(run, true, true, 0.5f);
    EXPECT_FLOAT_EQ(arrow().timeRange().start, 2.5f);
    EXPECT_FLOAT_EQ(arrow().timeRange().end, 5.5f);
    timeline().setEntityRange({run, 3.0f, 9.0f, true, true, nullptr, false});
    EXPECT_FLOAT_EQ(arrow().timeRange().start, 3.0f);
    EXPECT_FLOAT_EQ(arrow().timeRange().end, 6.0f);

    timeline().setEntityRow(run, 4, true);
    EXPECT_EQ(arrow().timeRange().row, 4);
    EXPECT_EQ(announced, (std::vector<Object*>{&arrow(), &arrow(), &arrow()}));

    // The moved range is what the drawing saves.
    const std::string saved = dd_test::saved(*document);
    EXPECT_NE(saved.find(R"("boundary_begin":3,"boundary_end":6,)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("row_index":4)"), std::string::npos) << saved;

    // Edits the document makes itself do not come back as the user's.
    announced.clear();
    arrow().timeRange().setRange(1.0f, 2.0f);
    document->syncObjectStrip(arrow());
    EXPECT_FLOAT_EQ(run->start, 1.0f);
    EXPECT_TRUE(announced.empty());
}

TEST_F(ObjectStripsTest, RemovalRemovesTheStrip) {
    const Object* gone = &arrow();
    const Object* kept = &ring();
    document->removeObjectAt(0);
    EXPECT_EQ(timeline().entityByOwner(reinterpret_cast<u64>(gone)), nullptr);
    ASSERT_EQ(timeline().allEntities().size(), 1u);
    EXPECT_EQ(strips->objectOf(timeline().allEntities().front()), kept);

    // Reading another drawing replaces every strip.
    dd_test::load(*document, R"({"objects":[{"type":"cap"}]})");
    ASSERT_EQ(timeline().allEntities().size(), 1u);
    EXPECT_EQ(strips->objectOf(timeline().allEntities().front()), &*document->objectAt(0));
}

TEST_F(ObjectStripsTest, InsertedStopframeMovesTheLaterStrips) {
    // 25 fps: a 2-second stopframe at source frame 25 (1 s) pushes what lies after it; the ring
    // ending there stays.
    document->addStopframe(25, 50, 25.0);
    TimelineEntity* run = strips->stripOf(arrow());
    EXPECT_FLOAT_EQ(run->start, 4.0f);
    EXPECT_FLOAT_EQ(run->end, 7.0f);
    EXPECT_FLOAT_EQ(strips->stripOf(ring())->start, 0.0f);
    EXPECT_FLOAT_EQ(strips->stripOf(ring())->end, 1.0f);
}

TEST_F(ObjectStripsTest, DrawingsOfAWorkspaceAWindowShowsGetStrips) {
    dynamic_drawing::registerLibrary([this](Workspace&) -> PlayerHost* { return host.get(); });
    ws_test::TempDir directory;
    ws_test::FakeHost workspaceHost;
    // Never opened: the media only keep its address here.
    Shared<Workspace> ws = workspace::makeWorkspace(&workspaceHost, directory.str());
    auto video = std::make_shared<media::File>(*ws, MediaID{900}, true);
    auto shown = std::make_shared<media::DynamicDrawing>(*ws, MediaID{901}, video);
    dynamic_drawing::registerLibrary();
    auto unshown = std::make_shared<media::DynamicDrawing>(*ws, MediaID{902}, video);

    dynamic_drawing::DrawingDocument* withWindow = dynamic_drawing::documentOf(shown->document());
    ASSERT_NE(withWindow, nullptr);
    ASSERT_NE(withWindow->objectStrips(), nullptr);
    EXPECT_EQ(&withWindow->objectStrips()->timeline().host(), host.get());
    dynamic_drawing::DrawingDocument* without = dynamic_drawing::documentOf(unshown->document());
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without->objectStrips(), nullptr);
}

}  // namespace
