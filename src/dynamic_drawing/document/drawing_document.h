#pragma once
// dynamic_drawing::DrawingDocument: the drawing of one dynamic-drawing media, saved as the "scene"
// object of that media's JSON. It holds the drawing objects, the stopframes that freeze the video
// with the mapping between drawing frames and source frames, the pitch, team colours, hidden
// groups, the sun and shadow settings and the composition filters.
//
// All operations run on the program's main thread.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dynamic_drawing/document/stopframe.h"
#include "dynamic_drawing/objects/object_kind.h"
#include "util/math/generic_vec.h"
#include "util/signal.h"
#include "workspace/media/drawing_document_base.h"

class PlayerHost;
class VideoFilters;

namespace gui {
class AnimationContext;
}

namespace ojson {
class Array;
}

namespace visual {
class Pitch;
struct PitchRef;
}  // namespace visual

namespace dynamic_drawing {

class ColorKeying;
class Object;
class ObjectStrips;
class Player;
class PlayerList;
class ShadowManager;

class DrawingDocument final : public media::DrawingDocumentBase {
public:
    DrawingDocument(Workspace* workspace, MediaID mediaId);
    ~DrawingDocument() override;
    DrawingDocument(const DrawingDocument&) = delete;
    DrawingDocument& operator=(const DrawingDocument&) = delete;

    // ---- persistence of the "scene" object ----
    void save(ojson::Object& out, const media::FillJSONParams& params) const override;
    // Reads every key it knows; never fails as a whole.
    bool load(const ojson::Object& in) override;

    // ---- accessors ----
    Workspace* workspace() const { return workspace_; }
    MediaID mediaId() const { return mediaId_; }
    gui::AnimationContext& animationContext() const;
    ShadowManager& shadowManager() const;
    ColorKeying& colorKeying() const;
    VideoFilters& compositionData() const;
    i32* frameOffset() const;

    visual::Pitch* pitch() const;
    Shared<visual::Pitch> sharedPitch() const;
    void setPitch(Shared<visual::Pitch> pitch);
    // The pitch's reference as stored; kept when the pitch could not be loaded, so a drawing
    // moved to a workspace without that pitch does not lose it.
    const visual::PitchRef& pitchRef() const;

    void setCopyOrigin(MediaID original) override { copyOrigin_ = original; }
    // The drawing this one was duplicated from; its positions rows are read too.
    Optional<MediaID> copyOrigin() const { return copyOrigin_; }

    bool isSingleFrameMode() const override;
    i32 singleFrameModeIndex() const override;
    void setSingleFrameModeIndex(Optional<i32> index);

    Observable<float>& seekForwardDuration() const;
    float pitchModeObjectScale() const;
    void setPitchModeObjectScale(float scale);
    Vec4f pitchModeLinesColor() const;
    void setPitchModeLinesColor(Vec4f rgba);
    bool playerNamesVisible() const;
    void setPlayerNamesVisible(bool visible);

    Optional<Vec3f> hostsColor() const;
    Optional<Vec3f> guestsColor() const;
    void setHostsColor(Vec3f rgb);
    void setGuestsColor(Vec3f rgb);

    // ---- players ----
    std::size_t playerCount() const;
    // Raises std::out_of_range for an index not below the count.
    const Shared<Player>& playerAt(std::size_t index) const;
    PlayerList& players() const;
    PlayerList& analysisTrackEntities() const;
    // The first player (analysis entities are not searched) with the id, or null.
    Player* findPlayer(i32 id) const;
    Shared<Player> addPlayer(bool assignId);
    // Announces the player, lets every object drop its link, then removes it.
    void removePlayerAt(std::size_t index);
    void removePlayer(const Player* player);
    void copyPlayersFrom(const DrawingDocument& other);

    // ---- hidden groups ----
    std::set<std::string> groupNames() const;
    const std::set<std::string>& hiddenGroups() const;
    void hideGroup(const std::string& name);
    void showGroup(const std::string& name);
    bool isObjectHidden(const Object& object) const;

    // ---- render users ----
    u32 acquireRenderResources();
    // A release without an acquisition is a programming error.
    void releaseRenderResources();
    u32 renderUsers() const;

    // ---- objects ----
    std::size_t objectCount() const;
    // The caller guarantees index < objectCount().
    Shared<Object>& objectRef(std::size_t index);
    Shared<Object> objectAt(std::size_t index) const;
    // Appends an object of the kind with its time range; with updateLabel its label is set now.
    Shared<Object> addObject(ObjectKind kind, u8 variant, bool updateLabel);
    Shared<Object> addArrow(bool updateLabel) { return addObject(ObjectKind::arrow, 0, updateLabel); }
    Shared<Object> addBillboard(bool updateLabel) { return addObject(ObjectKind::billboard, 0, updateLabel); }
    Shared<Object> addGhost(bool updateLabel) { return addObject(ObjectKind::ghost, 0, updateLabel); }
    Shared<Object> addGlimpse(bool updateLabel) { return addObject(ObjectKind::glimpse, 0, updateLabel); }
    Shared<Object> addHighlight(bool updateLabel) { return addObject(ObjectKind::highlight, 0, updateLabel); }
    Shared<Object> addLines(bool updateLabel) { return addObject(ObjectKind::lines, 0, updateLabel); }
    Shared<Object> addMagnifier(bool updateLabel) { return addObject(ObjectKind::magnifier, 0, updateLabel); }
    Shared<Object> addMeasure(bool updateLabel, u8 variant) {
        return addObject(ObjectKind::measure, variant, updateLabel);
    }
    Shared<Object> addNumbering(bool updateLabel) { return addObject(ObjectKind::numbering, 0, updateLabel); }
    Shared<Object> addPolygon(bool updateLabel, u8 variant) {
        return addObject(ObjectKind::polygon, variant, updateLabel);
    }
    Shared<Object> addRing(bool updateLabel) { return addObject(ObjectKind::ring, 0, updateLabel); }
    Shared<Object> addSpeedometer(bool updateLabel, u8 variant) {
        return addObject(ObjectKind::speedometer, variant, updateLabel);
    }
    Shared<Object> addSplash(bool updateLabel) { return addObject(ObjectKind::splash, 0, updateLabel); }
    Shared<Object> addTrail(bool updateLabel) { return addObject(ObjectKind::trail, 0, updateLabel); }
    Shared<Object> addName(bool updateLabel) { return addObject(ObjectKind::name, 0, updateLabel); }
    Shared<Object> addOffsideLine(bool updateLabel) { return addObject(ObjectKind::offside_line, 0, updateLabel); }
    Shared<Object> addVoronoiDiagram(bool updateLabel) {
        return addObject(ObjectKind::voronoi_diagram, 0, updateLabel);
    }
    Shared<Object> addSpotlight(bool updateLabel) { return addObject(ObjectKind::spotlight, 0, updateLabel); }
    Shared<Object> addText(bool updateLabel) { return addObject(ObjectKind::text, 0, updateLabel); }
    Shared<Object> addTimer(bool updateLabel) { return addObject(ObjectKind::timer, 0, updateLabel); }
    Shared<Object> addSectors(bool updateLabel) { return addObject(ObjectKind::sectors, 0, updateLabel); }
    Shared<Object> addParticleEmitter(bool updateLabel) {
        return addObject(ObjectKind::particle_emitter, 0, updateLabel);
    }
    Shared<Object> addZoom(bool updateLabel) { return addObject(ObjectKind::zoom, 0, updateLabel); }
    Shared<Object> addVirtualPitchMode(bool updateLabel) {
        return addObject(ObjectKind::virtual_pitch_mode, 0, updateLabel);
    }
    Shared<Object> addCap(bool updateLabel) { return addObject(ObjectKind::cap, 0, updateLabel); }
    Shared<Object> addModel(bool updateLabel) { return addObject(ObjectKind::model, 0, updateLabel); }
    // Null when the record has no string "type", names no kind or its load refuses it.
    Shared<Object> createObjectFromJson(const ojson::Object& record);
    void removeObjectAt(std::size_t index);
    void removeObject(const Object* object);
    void saveObjects(ojson::Array& out, const media::FillJSONParams& params) const;
    // False (nothing changed) when the array is absent.
    bool loadObjects(const ojson::Array* objects);
    // The label of the object's strip: its name, with its group in brackets when it has one; the
    // strip then follows the object.
    void updateTimelineEntity(Object& object);
    // Gives the document its object timeline, made through the program window, with a strip for
    // every object; the strips then follow the objects and the user's edits of a strip move its
    // object. Without it the objects keep their ranges alone (no window shows the drawing).
    void attachObjectStrips(PlayerHost& host);
    // Null before attachObjectStrips.
    ObjectStrips* objectStrips() const;
    // The object's strip set from its range, row, limits, colour and label; nothing without an
    // object timeline. Call it after changing the object's range.
    void syncObjectStrip(const Object& object);
    // The translated label of the object's kind.
    std::string defaultObjectLabel(const Object& object) const;
    // The text itself when no other object's label uses it, else "text (n)" with the smallest n
    // from 2.
    std::string uniqueObjectLabel(std::string_view text, const Object* except = nullptr) const;
    std::vector<Object*> objectsFollowing(const Player* player) const;

    // ---- stopframes and frame mapping ----
    // False (the list untouched) when the array is absent.
    bool loadStopframes(const ojson::Array* stopframes);
    void saveStopframes(ojson::Array& out) const;
    void normalizeStopframes();
    // `framesPerSecond` is the drawing clip's rate; 0 changes the list without moving strips.
    void addStopframe(u32 sourceFrame, u32 duration, double framesPerSecond);
    void setStopframeDuration(Stopframe& stopframe, u32 duration, double framesPerSecond);
    void removeStopframeAt(u32 drawingFrame, double framesPerSecond);
    std::size_t stopframeCount() const;
    Stopframe& stopframeAt(std::size_t index);
    Stopframe* findStopframe(u32 sourceFrame);
    u32 totalStopframeDuration() const;
    i64 sourceFrameToDrawingFrame(i64 sourceFrame) const;
    i64 drawingFrameToSourceFrame(i64 drawingFrame) const;
    void shiftTimelineEntities(double framesPerSecond, u32 drawingFrame, i64 deltaFrames);
    // The latest end of all objects' time ranges, 0 without objects.
    float contentEnd() const;

    // Emitted just before an object leaves the document; listeners must not change the list.
    Signal<Shared<Object>> objectRemoved;
    // Emitted just before a player leaves the document.
    Signal<Player*> playerRemoved;

    struct P;

private:
    Workspace* workspace_;
    MediaID mediaId_;
    Optional<MediaID> copyOrigin_;
    uniqptr<P> p_;
};

// The drawing library's document of a drawing media; null when the media holds the workspace's
// default (the factory was not registered).
DrawingDocument* documentOf(const media::DrawingDocumentBase& document);

}  // namespace dynamic_drawing
