#include "gui/components/animated_slider.h"

#include <cmath>
#include <memory>

#include "gui/animation/animated_value.h"
#include "gui/animation/animation_context.h"
#include "gui/layout_enums.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "util/error.h"
#include "util/signal.h"

namespace gui {

namespace {

constexpr float RowHeight = 24.0f;
constexpr float RowSpacing = 4.0f;
constexpr float ButtonSide = 24.0f;
// The keyframe colour stays yellow while the number is within this of the last keyed one.
constexpr float ReferenceTolerance = 0.001f;

std::optional<float> toStd(const Optional<float>& value) {
    return value.has_value() ? std::optional<float>(*value) : std::nullopt;
}

// What the row's callbacks share: the number last keyed from the row and the curve editor slot.
struct AnimatedSliderState {
    float reference = 0.0f;
    Widget* parent = nullptr;
    CurveEditorSlot curveEditor;
    std::function<void(Widget&, CurveEditorSlot&)> openCurveEditor;
    std::function<void()> onChange;
};

Shared<Button> addRowButton(Flow& row, std::string_view icon, float iconScale, std::string_view tooltipKey) {
    Shared<Button> button = makeChild<Button>(row);
    button->setDimensions({ButtonSide, ButtonSide});
    button->setIcon(icon, iconScale);
    button->setTooltipText(tooltipKey);
    return button;
}

}  // namespace

void updateKeyframeButtonColor(Button& button, const AnimatedValue& value, float reference) {
    if (!value.hasKeyframes()) {
        button.setBackgroundColorName("background_black");
    } else if (!value.keyframes().contains(value.frame())) {
        button.setBackgroundColorName("green");
    } else if (std::fabs(value.value() - reference) < ReferenceTolerance) {
        button.setBackgroundColorName("yellow");
    } else {
        button.setBackgroundColorName("red");
    }
}

Button* addAnimatedSlider(WatcherMaster& owner, AnimatedValue& value, const AnimatedSliderOptions& options) {
    if (!options.parent) throwRuntimeError("addAnimatedSlider: the options name no parent");
    Widget& parent = *options.parent;

    auto state = std::make_shared<AnimatedSliderState>();
    state->reference = value.value();
    state->parent = &parent;
    state->openCurveEditor = options.openCurveEditor;
    state->onChange = options.onChange;

    Shared<Flow> row = makeChild<Flow>(parent);
    row->setDirection(FlowDirection::Right);
    row->setSpacing(RowSpacing);
    row->setInnerAlignVert(AlignVert::Center);

    Shared<Button> keyframe = addRowButton(*row, "icons/keyframe.webp", 0.65f, "ANIMATED_SLIDER.KEYFRAME");
    Button* keyframeButton = keyframe.get();
    updateKeyframeButtonColor(*keyframeButton, value, state->reference);
    keyframe->setOnClick(owner, [&value, state, keyframeButton] {
        if (value.keyframes().contains(value.frame())) {
            value.removeKeyframeAtCurrentFrame();
        } else {
            value.addKeyframeAtCurrentFrame();
            state->reference = value.value();
        }
        updateKeyframeButtonColor(*keyframeButton, value, state->reference);
    });

    Shared<Drag> drag = makeChild<Drag>(*row);
    drag->setDimensions({drag->dimensions.x, RowHeight});
    drag->setEnabled(options.enabled);
    if (options.step.has_value()) drag->setStep(*options.step);
    drag->setLimits(toStd(value.minimum()), toStd(value.maximum()));
    drag->setSoftLimits(toStd(value.uiMinimum()), toStd(value.uiMaximum()));
    drag->setValue(value.value(), false);

    // The listeners live in the field's own scope, so they end with the field. They colour the
    // button only while the owner lives (the button may be gone with it).
    Drag* field = drag.get();
    auto recolour = [&value, state, button = Weak<Button>(keyframe), ownerAlive = owner.makeWatcher()] {
        if (!ownerAlive->isValid()) return;
        if (Shared<Button> b = button.lock()) updateKeyframeButtonColor(*b, value, state->reference);
    };
    value.onValueChanged().subscribe(field->getWatcherMaster(), [field, recolour](const float& x) {
        field->setValue(x, false);
        recolour();
    });
    value.onKeyframesChanged().subscribe(field->getWatcherMaster(), recolour);
    drag->setOnChange(owner, [&value, state](float x) {
        value.setValue(x);
        if (state->onChange) state->onChange();
    });

    if (options.defaultValue.has_value()) {
        const float resetTo = *options.defaultValue;
        Shared<Button> reset = addRowButton(*row, "icons/reset_defaults.webp", 0.7f, "ANIMATED_SLIDER.RESET");
        reset->setOnClick(owner, [&value, state, resetTo] {
            value.setValue(resetTo);
            if (state->onChange) state->onChange();
        });
    }

    if (options.openCurveEditor) {
        Shared<Button> curve = addRowButton(*row, "icons/curve_editor.webp", 0.65f, "ANIMATED_SLIDER.CURVE_EDITOR");
        curve->setOnClick(owner, [state] {
            if (state->openCurveEditor) state->openCurveEditor(*state->parent, state->curveEditor);
        });
    }

    if (!options.text.empty() || !options.label.empty()) {
        Shared<Text> caption = makeChild<Text>(*row);
        caption->setText(options.text);
        if (!options.label.empty()) caption->setTranslation(options.label);
    }
    return keyframeButton;
}

}  // namespace gui
