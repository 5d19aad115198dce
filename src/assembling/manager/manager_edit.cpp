// Strip edits the montage makes for the user: a new media strip from a workspace media (adopting
// the first video's frame rate and large size), a copy of a strip, a cut into two parts that
// replace it, and a freeze frame put into a media strip.

#include <cmath>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_context_media.h"
#include "assembling/strip/strip_media.h"
#include "assembling/strip/strip_registry.h"
#include "cards/timeline/timeline.h"
#include "clip/clip.h"
#include "util/co/coro.h"
#include "workspace/media/cut.h"
#include "workspace/media/file.h"
#include "workspace/media_load.h"
#include "workspace/workspace.h"

namespace assembling {

namespace {

// A cut or a file whose type is known to be video.
bool isVideoStrip(const Strip& strip) {
    const auto* media = dynamic_cast<const StripMedia*>(&strip);
    if (!media || !media->media()) return false;
    const media::Media& shown = *media->media();
    if (shown.type() == media::Type::cut) return true;
    const auto* file = dynamic_cast<const media::File*>(&shown);
    return file && file->fileType() == media::FileType::video;
}

// Parts of a media strip's cut range for a cut after `first` montage frames of `total`.
struct CutRanges {
    i64 firstBegin, firstEnd, secondBegin, secondEnd;
};

CutRanges splitCutRange(const StripMedia& source, i64 first, i64 total) {
    const i64 c = source.cutBegin();
    const double speed = source.effectiveSpeed();
    const auto m = static_cast<i64>(speed * static_cast<double>(first));
    const auto n = static_cast<i64>(speed * static_cast<double>(total) - static_cast<double>(m));
    if (!source.isReversed()) {
        return {c, c + m, c + m, static_cast<i64>(static_cast<double>(c + m + n) + 1.0)};
    }
    // Played backwards the first part shows the upper frames: it keeps the range's end, and the
    // second part continues below it, so every frame shows what it showed before the cut.
    const i64 e = source.cutEnd();
    return {e - m, e, c, e - m};
}

}  // namespace

Shared<Strip> Manager::duplicateStrip(const Shared<ManagerContext>& context, const Shared<Strip>& source) {
    i32 row = 0;
    if (source->track) {
        if (TimelineTrack* sourceRow = timeline_->trackByUuid(source->track->timeline_track_id))
            row = static_cast<i32>(timeline_->trackIndex(sourceRow));
    }
    Shared<Strip> copy = makeStrip(source->type(), *this, getOrCreateTrack(row + 1));
    if (!copy) return nullptr;
    strips_.push_back(copy);
    if (context) context->getStripContext(*copy);
    copy->copySettingsFrom(*source);
    copy->requestOverlapCheck();
    return copy;
}

co::Task<std::pair<Shared<Strip>, Shared<Strip>>> Manager::cutStrip(Shared<ManagerContext> context, Shared<Strip> strip,
                                                                    i64 frame) {
    Shared<StripContext> stripContext = context->getStripContext(*strip);
    const auto total = static_cast<i64>(co_await strip->getDurationCoro(stripContext));
    const i64 position = strip->getPosition();
    if (!(position < frame && frame < position + total - 1)) co_return std::pair<Shared<Strip>, Shared<Strip>>{};

    const TimelineEntity* entity = strip->timelineEntity();
    const i32 row = entity && entity->track ? static_cast<i32>(timeline_->trackIndex(entity->track)) : 0;
    const i64 first = frame - position;
    Shared<Strip> a = duplicateStrip(context, strip);
    Shared<Strip> b = duplicateStrip(context, strip);
    if (!a || !b) co_return std::pair<Shared<Strip>, Shared<Strip>>{};
    a->setPosition(position);
    b->setPosition(position + first);
    b->shiftKeyframes(static_cast<i32>(-first));
    if (auto* media = dynamic_cast<StripMedia*>(strip.get())) {
        const CutRanges ranges = splitCutRange(*media, first, total);
        auto& firstPart = static_cast<StripMedia&>(*a);
        auto& secondPart = static_cast<StripMedia&>(*b);
        firstPart.setCutBegin(ranges.firstBegin);
        firstPart.setCutEnd(ranges.firstEnd);
        secondPart.setCutBegin(ranges.secondBegin);
        secondPart.setCutEnd(ranges.secondEnd);
        a->setPipColor(strip->pipColor());
        b->setPipColor(strip->pipColor());
    }
    a->setDuration(static_cast<u64>(first));
    b->setDuration(static_cast<u64>(total - first));
    auto parts = placeCutHalves(context, a, b, row);
    removeStrip(strip);
    co_return parts;
}

co::Task<AsyncResult<>> Manager::stopframeStrip(Shared<ManagerContext> context, Shared<Strip> strip, i64 frame,
                                                i32 length) {
    auto* media = dynamic_cast<StripMedia*>(strip.get());
    if (!media || media->isStill() || length <= 0) co_return AsyncResult<>::error("");
    const auto [first, second] = co_await cutStrip(context, strip, frame);
    if (!first || !second) co_return AsyncResult<>::error("");

    // The later strips of the source's row make room for the freeze frame.
    const TimelineEntity* sourceEntity = strip->timelineEntity();
    const TimelineTrack* row = sourceEntity ? sourceEntity->track : nullptr;
    for (const Shared<Strip>& other : strips_) {
        if (other == first || other == second || !other->timelineEntity()) continue;
        if (other->timelineEntity()->track == row && other->getPosition() > frame)
            other->setPosition(other->getPosition() + length);
    }

    auto& after = static_cast<StripMedia&>(*second);
    Shared<Strip> freeze = duplicateStrip(context, second);
    auto& still = static_cast<StripMedia&>(*freeze);
    // The frame shown just before the second part's first: below it going forwards, above it
    // going backwards.
    still.setStopframe(after.isReversed() ? std::min(after.cutEnd() + 1, static_cast<StripMedia&>(*first).cutEnd())
                                          : after.cutBegin() - 1);
    freeze->setPosition(frame);
    freeze->setDuration(static_cast<u64>(length));
    if (const TimelineEntity* secondEntity = second->timelineEntity(); secondEntity && secondEntity->track)
        timeline_->setEntityRow(freeze->timelineEntity(), static_cast<i32>(timeline_->trackIndex(secondEntity->track)),
                                true);
    second->setPosition(second->getPosition() + length);
    co_return AsyncResult<>();
}

co::Task<AsyncResult<Shared<Strip>>> Manager::createNewStripMedia(NewStripMediaParams params) {
    using Result = AsyncResult<Shared<Strip>>;
    workspace::MediaLoadResult loaded = co_await workspace::mediaLoad(workspace_, params.mediaId);
    if (!loaded) co_return Result::error(loaded.errorText());
    Shared<media::Media> shown = loaded.get();
    Shared<media::File> file;
    if (shown->type() == media::Type::file) {
        file = std::static_pointer_cast<media::File>(shown);
    } else if (shown->type() == media::Type::cut) {
        file = std::static_pointer_cast<media::Cut>(shown)->submedia();
        if (!file) co_return Result::error("");
    }
    if (file) {
        // Only proves the file can be read.
        Expected<media::FileType, ErrorData> type = co_await file->requestFileTypeCoro(
            params.watcherMaster.makeWatcher());
        if (!type) co_return Result::error(type.error().message);
    }
    auto strip = std::make_shared<StripMedia>(*this, firstEmptyTrack());
    strip->setMedia(shown);
    strips_.push_back(strip);

    if (params.adoptFramerate && !hasFramerate()) {
        std::size_t videos = 0;
        Shared<StripMedia> reference;
        for (const Shared<Strip>& candidate : strips_) {
            if (!isVideoStrip(*candidate)) continue;
            ++videos;
            reference = std::static_pointer_cast<StripMedia>(candidate);
        }
        if (videos == 0) {
            // No video yet: the first media strip gives the rate (a text or colour strip has no clip).
            for (const Shared<Strip>& candidate : strips_) {
                if (auto media = std::dynamic_pointer_cast<StripMedia>(candidate)) {
                    reference = media;
                    videos = 1;
                    break;
                }
            }
        }
        if (videos == 1 && reference) {
            StripContextMedia& holder = params.context->getStripContext(*reference)->mediaContext();
            StripContextMedia::ClipResult clip = co_await holder.getClipCoro(params.watcherMaster);
            if (!clip) co_return Result::error(clip.errorText());
            const Shared<clip::Clip>& made = clip.get();
            if (const std::optional<float> rate = StripMedia::saneFramerate(made->fps())) setFramerate(*rate);
            const clip::ClipSize size = made->size();
            if (size.width > 1280 && size.height > 720)
                setResolution(static_cast<u32>(size.width), static_cast<u32>(size.height));
        }
    }
    co_await strip->fillInitialData(params.context->getStripContext(*strip));
    co_return Result(std::static_pointer_cast<Strip>(strip));
}

}  // namespace assembling
