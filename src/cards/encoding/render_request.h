#pragma once
// What a screen hands to the render settings window: the media to render, each with an optional
// range and output name, and what happens once the jobs are queued.
//
//   RenderRequest request;
//   request.addMedia({media});
//   request.openMediaList = true;
//   openVideoEncoderWindow(workspace, renderWindow_, std::move(request));

#include <string>
#include <utility>
#include <vector>

#include "util/math/generic_range.h"
#include "util/optional.h"
#include "util/types.h"

namespace media {
class Media;
}

struct RenderItem {
    // An item without media is skipped at the start.
    Shared<media::Media> media;
    // Seconds of the media's clip; replaces the window's range for this item.
    Optional<GenericRange<float>> range;
    // The output base name; replaces every other source of the name.
    Optional<std::string> name;
};

struct RenderRequest {
    std::vector<RenderItem> items;
    // Runs once, later on the workspace's task runner, after the first start queued its jobs;
    // dropped unrun when the window closes without a start.
    Func<void()> onStarted;
    // Switch to the media list category after each start.
    bool openMediaList = false;
    // With several items: show the collection's name in the name box (else hide the box).
    bool showCollectionName = true;
    // A fixed output size for every job.
    Optional<std::pair<u32, u32>> resolution;

    // One item per media, without range or name.
    void addMedia(std::vector<Shared<media::Media>> medias);
};
