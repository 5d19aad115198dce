#pragma once
// The hover preview of media cells, without widgets: which media the pointer rests on, the clip
// being previewed, the icon the cell shows, and the frame the pointer's position scrubs to. A
// preview that completes after the pointer left its cell, or moved to another one, is dropped,
// so a late clip never plays in a cell the pointer is no longer on.

#include "util/types.h"
#include "workspace/entity_ids.h"

namespace clip {
class Clip;
}

class CellHoverPreview {
public:
    enum class Icon : u8 { none = 0, sync = 1, play = 2, error = 3 };

    // The pointer entered a media cell: an earlier preview ends.
    void enter(MediaID media);
    // The pointer left the cell of `media`: its preview ends and a load still running is dropped
    // when it completes.
    void leave(MediaID media);
    // The hover timer completed: a load starts; the returned ticket identifies it.
    u64 beginLoad(MediaID media);
    // A load ended, with a clip or without one (the media could not be made into a clip). True
    // when the preview was installed; a load whose cell is no longer hovered changes nothing.
    bool complete(u64 ticket, MediaID media, Shared<clip::Clip> previewClip);
    // The media file is an image or a sound: no preview, the sync icon stays.
    void noPreview(u64 ticket);

    // Frame of a pointer at `pointerX` over a thumbnail spanning [left, left + width): the whole
    // part of frameCount × fraction, kept within the clip's frames.
    static int frameForPointer(float pointerX, float left, float width, int frameCount);
    // Seeks the preview clip to the pointer's frame; false when the cell shows no preview. A clip
    // that throws ends the preview.
    bool scrub(MediaID media, float pointerX, float left, float width);

    Icon icon() const { return icon_; }
    MediaID hovered() const { return hovered_; }
    const Shared<clip::Clip>& clip() const { return clip_; }
    bool redrawPending() const { return redraw_; }
    void clearRedraw() { redraw_ = false; }

private:
    MediaID hovered_{0};
    bool inside_ = false;
    u64 ticket_ = 0;
    Icon icon_ = Icon::none;
    Shared<clip::Clip> clip_;
    bool redraw_ = false;
};
