#pragma once
// dynamic_drawing::Object: the base of every drawing object kind. It holds what all kinds share
// (the owning document, the animated position, the time range, fades, show-up flag, name, group
// name, position shift, the render revision), writes and reads the shared keys of the object JSON
// and applies presets. Each virtual operation has the default most kinds want; a kind overrides
// what it draws or edits.

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dynamic_drawing/objects/object_kind.h"
#include "dynamic_drawing/objects/object_overlay.h"
#include "dynamic_drawing/objects/object_time_range.h"
#include "dynamic_drawing/objects/render_context.h"
#include "gui/animation/animated_value.h"
#include "util/math/generic_vec.h"
#include "util/signal.h"
#include "workspace/entity_ids.h"

namespace ojson {
class Object;
}

namespace dynamic_drawing {

class DrawingDocument;
class Player;

struct ObjectIOOptions {
    // A preset: settings only, without position, time range, position shift, name and group.
    bool preset_only = false;
    // The first flag of the media's save parameters when the document saves.
    bool fill_flag = false;
    // The document's media when the document saves; 0 otherwise.
    MediaID media{};
};

class Object : public std::enable_shared_from_this<Object> {
public:
    explicit Object(DrawingDocument& document);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // ---- per kind ----
    virtual ObjectKind kind() const = 0;
    virtual const ObjectCapabilities& capabilities() const = 0;
    // The label key of this object as displayed (variants and shapes resolved).
    virtual std::string_view label() const;
    // The icon path of this object.
    virtual std::string_view icon() const;

    // ---- persistence: kinds call the base first, then add or read their own keys ----
    virtual void save(ojson::Object& out, const ObjectIOOptions& options) const;
    // The base never fails; a kind returns false when its own required keys are missing.
    virtual bool load(const ojson::Object& in, const ObjectIOOptions& options);

    // ---- placement and look ----
    virtual bool isScreenSpace() const { return capabilities().screen_space; }
    // Footprint on the ground (X, Z); empty: the show-up effect uses the position.
    virtual std::vector<Vec2f> groundPoints() const { return {}; }
    virtual Vec3f timelineColor() const { return {1.0f, 1.0f, 1.0f}; }
    // Frame offset = minus the start in frames, truncated toward zero.
    virtual void updateFrameOffset(double framesPerSecond);
    virtual void positionChanged() {}
    virtual bool supportsPositionShift() const { return true; }
    virtual gui::AnimatedValue* sizeValue() { return nullptr; }

    // ---- rendering; what runs when is the scene's ----
    virtual uniqptr<ObjectRenderable> createRenderable() const;
    virtual float worldDistance(Vec3f) const { return std::numeric_limits<float>::max(); }
    virtual float screenDistance(Vec2f) const { return std::numeric_limits<float>::max(); }
    virtual void drawShadow(RenderContext&) {}
    virtual void drawPrePass(RenderContext&) {}
    virtual void drawFrameEffect(RenderContext&) {}
    virtual void drawSelection2D(RenderContext&) {}
    virtual void drawWorld(RenderContext&) {}
    virtual void drawScreen(RenderContext&) {}
    virtual i32 renderLayer() const { return 0; }
    virtual void drawEditHandles(RenderContext&) {}

    // ---- following players; `framesPerSecond` is the scene's rate, 0 without a scene ----
    virtual bool supportsFollowing() const { return false; }
    // The followed player of a kind that can follow; null for the others.
    virtual Observable<Player*>* followedPlayer() { return nullptr; }
    Player* currentFollowedPlayer() const;
    // Bounds the time range by the player's tracked span (null: clears the limits). Kinds that
    // follow call the base first and then store the player.
    virtual void setFollowedPlayer(Player* player, double framesPerSecond);
    // One entry, the current player (null when none or when the kind cannot follow); kinds with
    // several players return them all.
    virtual std::vector<Player*> followedPlayers() const { return {currentFollowedPlayer()}; }
    // Called before the document removes a player; followers drop their link.
    virtual void onPlayerRemoved(Player*) {}
    // Re-applies the current player's limits; with setRange the range becomes its tracked span.
    virtual void updateFollowing(double framesPerSecond, bool setRange);
    // The range becomes the player's tracked span (stopframes included), kept within the limits.
    void setRangeToTrackedSpan(Player* player, double framesPerSecond);
    // The followed player's place at the source frame with the position shift added; false
    // without a followed player. Unless `queryOnly` the object moves there (a screen-space object
    // to the foot point, x scaled by `aspectRatio`; a world object keeps its height).
    bool placeOnFollowedPlayer(i32 videoFrame, float aspectRatio, bool queryOnly, Vec3f* outWorld, Vec2f* outFoot);
    void saveFollowedPlayer(ojson::Object& out) const;
    void loadFollowedPlayer(const ojson::Object& in);
    static void saveFollowedPlayerAt(ojson::Object& out, const Player* player, std::size_t index);
    static Player* loadFollowedPlayerAt(const ojson::Object& in, const DrawingDocument& document, std::size_t index);

    // ---- shared state ----
    DrawingDocument& document() const { return *document_; }
    Vec3f position() const;
    Vec2f position2D() const;
    // Nothing happens for kinds without a world (screen) position.
    void setPosition(Vec3f position);
    void setScreenPosition(Vec2f position);
    void clearPositionKeyframes();
    gui::AnimatedValue& positionValue(int axis) { return *position_[axis]; }

    ObjectTimeRange& timeRange() { return timeRange_; }
    const ObjectTimeRange& timeRange() const { return timeRange_; }
    // start - margin <= time < end + margin.
    bool isActiveAt(double time, double margin) const;
    const i32& frameOffset() const { return frameOffset_; }

    void markDirty() { ++revision_; }
    u16 revision() const { return revision_; }

    bool animate() const { return animate_; }
    bool showupAnim() const { return showupAnim_; }
    void setShowupAnim(bool flag) { showupAnim_ = flag; }
    float animationInDuration() const { return animationIn_.value; }
    float animationOutDuration() const { return animationOut_.value; }
    void setAnimationInDuration(float seconds) { animationIn_.set(seconds); }
    void setAnimationOutDuration(float seconds) { animationOut_.set(seconds); }
    Signal<float>& animationInChanged() { return animationIn_.changed; }
    Signal<float>& animationOutChanged() { return animationOut_.changed; }
    void markJustCreated() { justCreated_ = true; }
    bool takeJustCreated() { return std::exchange(justCreated_, false); }

    // The given name, or a default one made unique among the document's labels (not saved).
    const std::string& name();
    void setName(std::string_view text);
    bool isAutoNamed() const { return autoNamed_; }
    const std::string& groupName() const { return groupName_; }
    void setGroupName(std::string_view text) { groupName_ = text; }
    ObjectOverlay& overlay() { return overlay_; }
    Vec2f positionShift() const { return positionShift_; }
    void setPositionShift(Vec2f shift) { positionShift_ = shift; }

    // ---- presets in the workspace's object states ----
    void saveState(std::string_view presetName) const;
    bool loadState(std::string_view presetName, bool notifyOnFailure);
    void removeState(std::string_view presetName) const;

private:
    DrawingDocument* document_;
    i32 frameOffset_ = 0;
    uniqptr<gui::AnimatedValue> position_[3];
    Observable<float> animationIn_{0.75f, {}};
    Observable<float> animationOut_{0.75f, {}};
    ObjectOverlay overlay_;
    ObjectTimeRange timeRange_;
    bool animate_ = true;
    bool showupAnim_ = false;
    bool autoNamed_ = true;
    bool justCreated_ = false;
    u16 revision_ = 0;
    std::string name_;
    std::string groupName_;
    Vec2f positionShift_{0.0f, 0.0f};
};

}  // namespace dynamic_drawing
