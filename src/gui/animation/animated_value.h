#pragma once
// gui::AnimatedValue: a float property that is either constant or animated by keyframes on whole
// frames, each keyframe carrying the easing of the segment that starts there. Every value belongs
// to the gui::AnimationContext of its document, which moves it to the document's frame; the value
// adds its owner's frame offset and re-evaluates its curve.
//
// Hard limits apply to numbers the user sets (setValue), never to the curve, which may overshoot
// them with the elastic and back easings. The UI range is only advice for sliders and editors.
//
// Owners save a value as one JSON object under a key of their own ("Vopacity" ...):
//   {"val": 0.5}                                     constant
//   {"ki": [0, 30], "kv": [0.25, 0.5], "ke": ["in_out_quad", "linear"]}   keyframed
//
// GUI thread only. Signals are emitted synchronously and created only when first requested.

#include <map>
#include <optional>
#include <utility>

#include "gui/easing.h"
#include "util/optional.h"
#include "util/types.h"

template <class... Args>
class Signal;

namespace ojson {
class Object;
}

namespace gui {

class AnimationContext;

class AnimatedValue {
public:
    struct Keyframe {
        float value = 0.0f;
        Easing easing = Easing::InOutQuad;
    };
    using KeyframeMap = std::map<i32, Keyframe>;
    // A keyframe found by a neighbour lookup, with its frame.
    using KeyframeRef = std::pair<Keyframe*, i32>;

    // Value 0 without keyframes, registered in the context at once (which sets its frame to the
    // context's frame plus the offset). The offset source may be null; it is read at every frame
    // change.
    AnimatedValue(AnimationContext& context, const i32* frameOffset);
    ~AnimatedValue();
    // The context registers the value by address.
    AnimatedValue(const AnimatedValue&) = delete;
    // Copies frame, value, keyframes, limits and UI range; context, offset source and listeners
    // stay, and nothing is emitted.
    AnimatedValue& operator=(const AnimatedValue& other);

    // ---- reading ----

    float value() const { return value_; }
    i32 frame() const { return frame_; }
    const KeyframeMap& keyframes() const { return keyframes_; }
    bool hasKeyframes() const { return !keyframes_.empty(); }
    Optional<float> minimum() const { return minimum_; }
    Optional<float> maximum() const { return maximum_; }
    Optional<float> uiMinimum() const { return uiMinimum_; }
    Optional<float> uiMaximum() const { return uiMaximum_; }

    // The keyframe stored at exactly that frame; null when there is none.
    Keyframe* keyframeAt(i32 frame);
    // The keyframe right before the one at that frame; empty when none sits there or it is the
    // first.
    std::optional<KeyframeRef> previousKeyframe(i32 frame);
    // The first keyframe after that frame; empty when there is none.
    std::optional<KeyframeRef> nextKeyframe(i32 frame);
    // The curve at the frame; the current value when there are no keyframes.
    float evaluate(i32 frame) const;

    // ---- changing ----

    // Clamps to the hard limits (the maximum wins when they cross). On a keyframe at the current
    // frame it edits that keyframe; otherwise the number stands until the next re-evaluation.
    void setValue(float x);
    // Moves to the frame plus the owner's offset and re-evaluates when animated.
    void setFrame(i32 f);
    void reevaluate();
    // Both ends are replaced; the current value is neither clamped nor announced.
    void setLimits(Optional<float> minimum, Optional<float> maximum);
    void setUiRange(Optional<float> minimum, Optional<float> maximum);

    // A keyframe at the frame holding the current number (not the curve's); null when the frame
    // is taken already.
    Keyframe* addKeyframe(i32 frame);
    Keyframe* addKeyframeAtCurrentFrame() { return addKeyframe(frame_); }
    void removeKeyframe(i32 frame);
    void removeKeyframeAtCurrentFrame() { removeKeyframe(frame_); }
    // The value keeps the number it shows and becomes constant.
    void clearKeyframes();
    // False when a keyframe sits at `to` already or none at `from`. Neither re-evaluates nor
    // announces; the caller does what it needs.
    bool moveKeyframe(i32 from, i32 to);
    // Every keyframe moves by delta frames; 0 does nothing. No re-evaluation.
    void shiftKeyframes(i32 delta);

    // ---- listening ----

    // Emitted with the new current value.
    Signal<float>& onValueChanged();
    // Emitted when the keyframe set was (or may have been) edited.
    Signal<>& onKeyframesChanged();

    // ---- persistence ----

    // {"val": v} when constant, else the arrays "ki", "kv" and "ke" in ascending frame order.
    void toJson(ojson::Object& object) const;
    // Reads either form (keyframes merge into the existing ones and are not evaluated; "val" goes
    // through setValue). False, nothing changed, for null or an object holding neither form.
    bool fromJson(const ojson::Object* object);

private:
    void emitValue(float v);
    void emitKeyframes();
    // Re-evaluates at the current frame and announces a changed number.
    void settle();

    AnimationContext* context_;
    const i32* frameOffset_;
    uniqptr<Signal<float>> valueChanged_;
    uniqptr<Signal<>> keyframesChanged_;
    Optional<float> minimum_;
    Optional<float> maximum_;
    Optional<float> uiMinimum_;
    Optional<float> uiMaximum_;
    i32 frame_ = 0;
    float value_ = 0.0f;
    KeyframeMap keyframes_;
};

}  // namespace gui
