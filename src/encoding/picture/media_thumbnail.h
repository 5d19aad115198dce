#pragma once
// The thumbnail picture of a media, as the workspace's thumbnail cache stores it: one frame of a
// file or cut, or the stored preview of a drawing, player layout or tactical board. Runs on any
// thread: the thumbnail cache calls it on the global worker pool.

#include "workspace/thumbnail_image.h"

// Fills `out` by the media's type: a file or a cut grabs one frame of its (source) file at
// settings.time, else at a third of the duration, `settings.width` wide (the height following the
// aspect ratio) with alpha composited onto white when settings.flattenAlpha; the duration is the
// media's in whole seconds (a cut's range, truncated). A dynamic drawing, a player layout and a
// tactical board decode their stored "jpeg_thumbnail" preview, read through a read-only
// connection of this thread's own, scaled to the width when one is given. Any other type, and
// every failure, sets `failed`. settings.media is set to the rendered media.
void renderMediaThumbnail(const Shared<media::Media>& media, ThumbnailImage& out, ReadImageSettings settings);
