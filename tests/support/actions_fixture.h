#pragma once
// The tagged events the actions category is tested on: two taggings of two videos (the first
// with an attached camera angle 2.5 s later), written through the tagging document's API, with
// tags, labels, players and teams, and a third tagging without a media that no search may visit.
// The videos are a generated 30 s test pattern.

#include <string>

#include "support/test_media.h"
#include "util/co/coro.h"
#include "util/uuid.h"
#include "workspace/labels.h"
#include "workspace/media/file.h"
#include "workspace/media_save.h"
#include "workspace/players.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace actions_test {

struct Fixture {
    db::TagData shot, pass;
    // A tag the events name but the workspace does not have (deleted).
    Uuid ghostTag = Uuid::random();
    db::LabelData labelA, labelB, labelC;
    db::PlayerData alice, bob;
    db::TeamData home, away;
    Shared<media::File> video1, video2, stream;
    Shared<db::TaggingData> tagging1, tagging2;
    static constexpr float StreamShift = 2.5f;
};

inline constexpr float VideoSeconds = 30.0f;

// A small 30 s test pattern with a running clock, so that thumbnails of events differ.
// The attached camera angle shows another pattern (and so is another file).
inline std::string patternVideo(const char* source = "testsrc") {
    return test_media::generate({"-f", "lavfi", "-i", std::string(source) + "=size=192x108:rate=10:duration=30",
                                 "-pix_fmt", "yuv420p", "-c:v", "mpeg4", "-q:v", "5", "-f", "mp4"},
                                "mp4");
}

inline co::Task<Shared<media::File>> savedVideo(Workspace& ws, std::string name, std::string path = patternVideo()) {
    Shared<media::File> file = workspace::createFileMedia(ws, {}, false);
    file->setPath(path);
    file->setName(name);
    WatcherMaster scope;
    AsyncResult<> saved = co_await workspace::mediaSave(ws, scope, file, {});
    if (!saved) throw std::runtime_error("saving the video failed: " + saved.errorText());
    co_return file;
}

inline tagging_data::TagEntity event(const Uuid& tag, float begin, float end) {
    tagging_data::TagEntity entity;
    entity.tag = tag;
    entity.timeStart = begin;
    entity.timeEnd = end;
    return entity;
}

// g++ 12 pairs the coroutine frame's aligned new with its sized delete and warns of a mismatch
// that is not there; kept out of line so that the silenced span is where the warning lands.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
[[gnu::noinline]] inline co::Task<Fixture> buildFixture(Workspace& ws) {
    Fixture f;
    auto tag = [&](db::TagData& t, const char* name, workspace::ColorRgb color) {
        t.name = name;
        t.color = color;
        t.uuid = Uuid::random();
        workspace::tagSave(ws, t);
    };
    tag(f.shot, "Shot", {1.0f, 0.2f, 0.2f});
    tag(f.pass, "Pass", {0.2f, 0.4f, 1.0f});
    auto label = [&](db::LabelData& l, const char* name) {
        l.name = name;
        l.uuid = Uuid::random();
        workspace::labelSave(ws, l);
    };
    label(f.labelA, "Left");
    label(f.labelB, "Header");
    label(f.labelC, "Counter");
    auto player = [&](db::PlayerData& p, const char* name) {
        p.name = name;
        p.uuid = Uuid::random();
        workspace::playerSave(ws, p);
    };
    player(f.alice, "Alice Archer");
    player(f.bob, "Bob Baker");
    auto team = [&](db::TeamData& t, const char* name) {
        t.name = name;
        t.uuid = Uuid::random();
        workspace::teamSave(ws, t);
    };
    team(f.home, "Home");
    team(f.away, "Away");

    f.video1 = co_await savedVideo(ws, "Match one");
    f.video2 = co_await savedVideo(ws, "Match two");
    f.stream = co_await savedVideo(ws, "Match one, behind the goal", patternVideo("testsrc2"));

    db::TaggingData one;
    one.name = "one";
    one.mediaUuid = f.video1->uuid().uuid;
    // Read back, the document lists its events by tag, each tag's in time order: Shot at 10,
    // then Pass at -1 and at 20.
    {
        tagging_data::TagEntity e = event(f.pass.uuid, -1, 2);
        e.labels = {{f.labelC.uuid, ""}};
        one.addEntity(std::move(e));
    }
    {
        tagging_data::TagEntity e = event(f.shot.uuid, 10, 14);
        e.players = {f.alice.uuid};
        e.labels = {{f.labelA.uuid, ""}, {f.labelB.uuid, "near post"}};
        e.team = f.home.uuid;
        e.commentId = one.addComment("Great FOUL by the keeper");
        one.addEntity(std::move(e));
    }
    {
        tagging_data::TagEntity e = event(f.pass.uuid, 20, 22);
        e.players = {f.bob.uuid};
        e.labels = {{f.labelA.uuid, ""}};
        e.team = f.away.uuid;
        e.commentId = one.addComment("quick pass");
        one.addEntity(std::move(e));
    }
    one.attachedStreams.emplace_back(f.stream->uuid().uuid, "behind the goal", Fixture::StreamShift);
    workspace::taggingSave(ws, one);

    db::TaggingData two;
    two.name = "two";
    two.mediaUuid = f.video2->uuid().uuid;
    {
        tagging_data::TagEntity e = event(f.shot.uuid, 5, 8);
        e.players = {f.bob.uuid, f.alice.uuid};
        e.labels = {{f.labelB.uuid, ""}};
        e.team = f.away.uuid;
        e.commentId = two.addComment("Éclair, a FÖUL? no: foul");
        two.addEntity(std::move(e));
    }
    {
        tagging_data::TagEntity e = event(f.ghostTag, 1, 2);
        e.commentId = two.addComment("foul of a deleted tag");
        two.addEntity(std::move(e));
    }
    workspace::taggingSave(ws, two);

    // No media: never searched.
    db::TaggingData orphan;
    orphan.name = "orphan";
    orphan.addEntity(event(f.shot.uuid, 1, 3));
    workspace::taggingSave(ws, orphan);

    f.tagging1 = workspace::taggingLoad(ws, *one.id);
    f.tagging2 = workspace::taggingLoad(ws, *two.id);
    co_return f;
}
#pragma GCC diagnostic pop

}  // namespace actions_test
