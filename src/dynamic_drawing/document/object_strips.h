#pragma once
// The drawing's object timeline: one bar per object on a real Timeline made through the program
// window, as the montage keeps one bar per strip. Each object keeps its own time range (saved in
// its "entity" keys and read by the scene even where no window shows the drawing); the bar mirrors
// that range with its row, limits, colour and label, and the user's moves, trims and row changes
// of the bar are written back into the object's range. GUI thread only.

#include <string>
#include <unordered_map>

#include "util/signal.h"
#include "util/types.h"

class PlayerHost;
class Timeline;
struct TimelineEntity;
struct TimelineOptions;

namespace dynamic_drawing {

class DrawingDocument;
class Object;

class ObjectStrips {
public:
    ObjectStrips(DrawingDocument& document, PlayerHost& host);
    ~ObjectStrips();
    ObjectStrips(const ObjectStrips&) = delete;
    ObjectStrips& operator=(const ObjectStrips&) = delete;

    Timeline& timeline() const { return *timeline_; }

    // The object's bar, made on first use and set from the object's range, row, limits, colour
    // and label (no signal back).
    TimelineEntity* sync(const Object& object);
    void remove(const Object& object);
    // Null when the object has no bar.
    TimelineEntity* stripOf(const Object& object) const;
    // Null when the bar is no object's of this document.
    Object* objectOf(const TimelineEntity* entity) const;
    // The icon path the object's bar shows (loaded through the program's assets, which programs
    // without a renderer lack); empty without a bar.
    const std::string& iconPathOf(const Object& object) const;

    // An object whose range or row the user changed through its bar.
    Signal<Object*> objectRangeChanged;

private:
    void onRangeChanged(TimelineEntity* entity);
    void onRowChanged(TimelineEntity* entity);
    void showIcon(TimelineEntity* entity, const std::string& path);

    DrawingDocument& document_;
    PlayerHost& host_;
    // Per bar (owner key): the icon path last given to it.
    std::unordered_map<u64, std::string> iconPaths_;
    uniqptr<Timeline> timeline_;
    WatcherMaster watchers_;
};

// The options of the drawing's object timeline.
TimelineOptions drawingTimelineOptions();

}  // namespace dynamic_drawing
