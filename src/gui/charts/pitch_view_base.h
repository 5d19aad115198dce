#pragma once
// PitchViewBase: a container that shows one pitch as a picture inside its rectangle, in the
// pitch's proportions, optionally turned a quarter turn (the vertical view) and showing only a
// window onto it. It owns the mapping between pitch and widget coordinates (pitch_mapping.h)
// that every view drawn on a pitch uses. Its children are the ground rectangle and the picture.

#include "gui/charts/pitch_mapping.h"
#include "gui/widgets/empty.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace visual {
class Pitch;
}

namespace gui {

class Image;
class Rectangle;

class PitchViewBase : public Empty {
public:
    explicit PitchViewBase(const Shared<Widget>& parent);
    ~PitchViewBase() override;

    // Builds the ground rectangle and the picture and installs the layout callback. Raises
    // std::bad_weak_ptr when the view is not owned by a shared pointer.
    void init() override;
    // Called at the end of every refresh.
    virtual void pitchLaidOut() {}

    // These two take effect at the next layout pass.
    void setPitch(Shared<visual::Pitch> pitch);
    void setVertical(bool vertical);
    // These two refresh at once.
    void setMarginFraction(float fraction);
    void setWindow(Vec2f offset, Vec2f size);
    std::pair<Vec2f, Vec2f> getWindow() const { return {windowOffset_, windowSize_}; }
    // From then on the pitch's ground colour no longer replaces it.
    void setBackgroundColor(Vec4f color);
    void setPitchTint(Vec4f color);

    const Shared<visual::Pitch>& pitch() const { return pitch_; }
    bool isVertical() const { return vertical_; }

    // The mapping of the view's current size and settings.
    PitchFrame frame() const;
    float margin() const { return frame().margin(); }
    PitchRectF pitchRect() const { return frame().pitchRect(); }
    PitchRectF outerRect() const { return frame().outerRect(); }
    PitchRectF fullImageRect(Vec2f t) const { return frame().fullImageRect(t); }
    Vec2f toWidget(Vec2f pitchPoint) const { return frame().toWidget(pitchPoint); }
    Vec2f toPitch(Vec2f widgetPoint) const { return frame().toPitch(widgetPoint); }

    // Lays the ground and the picture out on the pitch rectangle.
    void refresh();

protected:
    // The children (null before init).
    Rectangle* background() const { return background_.get(); }
    Image* pitchImage() const { return pitchImage_.get(); }

private:
    Shared<Rectangle> background_;
    Shared<Image> pitchImage_;
    Shared<visual::Pitch> pitch_;
    bool vertical_ = false;
    float marginFraction_ = 0.03f;
    bool customBackground_ = false;
    bool customTint_ = false;
    Vec2f windowOffset_{0.0f, 0.0f};
    Vec2f windowSize_{1.0f, 1.0f};
    WatcherMaster watchers_;
};

}  // namespace gui
