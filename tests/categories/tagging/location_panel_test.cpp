// The tagging editor's location panel over a fake editor: the pitch asked for once, an answer
// that comes after the panel was released, one click placing every event created last with one
// undo point, a new event emptying the editor, a replaced pitch rebuilding the panel in the next
// update pass, and events removed meanwhile left alone.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "cards/location/location_test_support.h"
#include "categories/tagging/location_list_container.h"
#include "gui/widgets/controller_xy.h"
#include "workspace/tagging_document/location_frames.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using categories::tagging::LocationListContainer;
using location_test::findAll;
using tagging_data::EntityHandle;
using tagging_data::Location;

class FakeEditor final : public categories::tagging::LocationPanelHost {
public:
    explicit FakeEditor(Settings& settings) : settings_(settings) {}

    Settings& settings() override { return settings_; }
    db::TaggingData& tagging() override { return doc; }
    std::vector<EntityHandle> recentlyCreatedEvents() override { return recent; }
    void beginChange() override { ++undoPoints; }
    void markEventChanged(EntityHandle handle) override { marked.push_back(handle); }
    void withPitch(WatcherMaster& owner, std::function<void(Shared<visual::Pitch>)> continuation) override {
        if (pitch) {
            continuation(pitch);
            return;
        }
        // The chooser: one at a time, its answer bound to the caller.
        ++choosersOpened;
        chooser = {owner.makeWatcher(), std::move(continuation)};
    }
    void post(Func<void()> job, Shared<Watcher> watcher) override {
        jobs.push_back({std::move(job), std::move(watcher)});
    }
    Signal<>& pitchChanged() override { return pitchChangedSignal; }
    Signal<EntityHandle>& eventCreated() override { return eventCreatedSignal; }

    // The user picks a pitch in the open chooser.
    void choose(Shared<visual::Pitch> chosen) {
        pitch = chosen;
        auto [watcher, continuation] = std::move(chooser);
        chooser = {};
        if (watcher && watcher->isValid() && continuation) continuation(chosen);
    }
    void updatePass() {
        std::deque<std::pair<Func<void()>, Shared<Watcher>>> now;
        now.swap(jobs);
        for (auto& [job, watcher] : now)
            if (watcher->isValid()) job();
    }
    EntityHandle addEvent() {
        tagging_data::TagEntity event;
        event.timeStart = static_cast<float>(doc.entities.liveCount());
        const EntityHandle handle = doc.addEntity(std::move(event));
        recent.push_back(handle);
        eventCreatedSignal.emit(handle);
        return handle;
    }

    db::TaggingData doc;
    std::vector<EntityHandle> recent;
    Shared<visual::Pitch> pitch;
    int undoPoints = 0;
    std::vector<EntityHandle> marked;
    int choosersOpened = 0;
    std::pair<Shared<Watcher>, std::function<void(Shared<visual::Pitch>)>> chooser;
    std::deque<std::pair<Func<void()>, Shared<Watcher>>> jobs;
    Signal<> pitchChangedSignal;
    Signal<EntityHandle> eventCreatedSignal;

private:
    Settings& settings_;
};

class LocationPanelTest : public location_test::EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        settings.location_editor_horizontal = true;
        panel->setDimensions({400.0f, 320.0f});
    }

    // A press on the pitch at the frame point.
    void clickPitch(GenericVec::Vec2<float> frame) {
        settle();
        const auto view = tagging_data::PitchViewFrame{pitch->aspectRatio(), true, false}.viewFromFrame(frame);
        findAll<gui::ControllerXY>(*panel).at(0)->pressAt({view.x, view.y});
    }

    FakeEditor editor{settings};
    LocationListContainer container{editor};
};

TEST_F(LocationPanelTest, WithoutAPitchTheChooserOpensOnceAndClosingItLeavesThePanelEmpty) {
    container.build(*panel);
    EXPECT_EQ(editor.choosersOpened, 1);
    EXPECT_EQ(container.editor(), nullptr);
    EXPECT_TRUE(panel->children.empty());

    // Closed without a choice: no answer ever comes.
    editor.chooser = {};
    settle();
    EXPECT_EQ(container.editor(), nullptr);
    EXPECT_EQ(editor.choosersOpened, 1);

    // A panel released while its chooser is open drops the late answer.
    container.release();
    container.build(*panel);
    container.release();
    editor.choose(pitch);
    EXPECT_EQ(container.editor(), nullptr);
    EXPECT_TRUE(panel->children.empty());

    container.build(*panel);
    editor.choose(pitch);
    ASSERT_NE(container.editor(), nullptr);
    EXPECT_FALSE(container.editor()->location()) << "the panel's editor starts empty";
}

TEST_F(LocationPanelTest, OneClickPlacesEveryEventOfTheLastActionWithOneUndoPoint) {
    editor.pitch = pitch;
    container.build(*panel);
    ASSERT_NE(container.editor(), nullptr);
    // A button whose tag activates a second tag: two events from one action.
    const EntityHandle first = editor.addEvent();
    const EntityHandle second = editor.addEvent();
    clickPitch({0.6f, 0.4f});

    for (EntityHandle handle : {first, second}) {
        const tagging_data::TagEntity* event = editor.doc.entities.find(handle);
        ASSERT_TRUE(event && event->location && event->location->pitchView);
        EXPECT_NEAR(event->location->pitchView->pos.x, 0.6f, 1e-4f);
        EXPECT_NEAR(event->location->pitchView->pos.y, 0.4f, 1e-4f);
    }
    EXPECT_EQ(editor.undoPoints, 1);
    EXPECT_EQ(editor.marked, (std::vector<EntityHandle>{first, second}));

    // The clear button takes the location off both, as one more change.
    findAll<gui::Button>(*panel).back()->click();
    runPosted();
    EXPECT_FALSE(editor.doc.entities.find(first)->location);
    EXPECT_FALSE(editor.doc.entities.find(second)->location);
    EXPECT_EQ(editor.undoPoints, 2);
}

TEST_F(LocationPanelTest, ANewEventEmptiesTheEditorAndKeepsStoredLocations) {
    editor.pitch = pitch;
    container.build(*panel);
    const EntityHandle placed = editor.addEvent();
    clickPitch({0.4f, 0.3f});
    ASSERT_TRUE(container.editor()->location());

    editor.recent.clear();
    const EntityHandle next = editor.addEvent();
    EXPECT_FALSE(container.editor()->location());
    EXPECT_TRUE(editor.doc.entities.find(placed)->location) << "placed events keep their location";
    EXPECT_FALSE(editor.doc.entities.find(next)->location);
    EXPECT_EQ(editor.undoPoints, 1);
}

TEST_F(LocationPanelTest, AReplacedPitchRebuildsThePanelInTheNextUpdatePass) {
    editor.pitch = pitch;
    container.build(*panel);
    editor.addEvent();
    clickPitch({0.4f, 0.3f});
    const LocationEditor* old = container.editor();

    editor.pitch = visual::makeFootballPitch(false, {40.0f, 20.0f});
    editor.pitchChangedSignal.emit();
    EXPECT_EQ(container.editor(), old) << "nothing happens inside the signal";
    editor.updatePass();
    ASSERT_NE(container.editor(), nullptr);
    EXPECT_FALSE(container.editor()->location());
    settle();
    EXPECT_EQ(findAll<gui::ControllerXY>(*panel).size(), 1u) << "the old editor's widgets are gone";
    EXPECT_EQ(editor.choosersOpened, 0);

    // One rebuild per signal, and none once the panel is released.
    editor.pitchChangedSignal.emit();
    container.release();
    editor.updatePass();
    EXPECT_EQ(container.editor(), nullptr);
}

TEST_F(LocationPanelTest, AnEventRemovedMeanwhileIsNotTouched) {
    editor.pitch = pitch;
    container.build(*panel);
    const EntityHandle removed = editor.addEvent();
    const EntityHandle kept = editor.addEvent();
    editor.doc.removeEntities(std::vector<EntityHandle>{removed});
    // Its slot is taken again by an event of another action.
    tagging_data::TagEntity stranger;
    const EntityHandle reused = editor.doc.addEntity(stranger);
    ASSERT_EQ(reused.index, removed.index);

    clickPitch({0.25f, 0.25f});
    EXPECT_FALSE(editor.doc.entities.find(reused)->location);
    EXPECT_TRUE(editor.doc.entities.find(kept)->location);
    EXPECT_EQ(editor.marked, std::vector<EntityHandle>{kept});
}

}  // namespace
