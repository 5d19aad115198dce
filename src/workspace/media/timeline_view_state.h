#pragma once
// What a montage needs of the timeline that shows it: the view writes its zoom, scroll and cursor
// into a JSON object and reads them back. The video editor's TimelineView implements it; the
// workspace never sees the view itself.

namespace ojson {
class Object;
}

namespace media {

class TimelineViewState {
public:
    virtual void saveState(ojson::Object& out) const = 0;
    // False, and the view unchanged, when the object is not a state this view can take.
    virtual bool loadState(const ojson::Object& in) = 0;

protected:
    virtual ~TimelineViewState() = default;
};

}  // namespace media
