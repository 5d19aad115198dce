// Turning the marked ranges into clips: new cut media in a chosen directory (each saved, with an
// optional copy of the tagging reduced to its range, before the category is left), or cuts kept
// in memory and handed to the render window.

#include <fmt/format.h>

#include "app/program.h"
#include "cards/encoding/render_request.h"
#include "cards/encoding/video_encoder_dialog.h"
#include "cards/pickers/media_dir_creator_dialog.h"
#include "cards/timeline/timeline.h"
#include "categories/clip_cutting/clip_cutting_private.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/root.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/loading_handler.h"
#include "util/co/coro.h"
#include "util/co/event_queue.h"
#include "util/co/task_runner.h"
#include "util/log.h"
#include "workspace/media/cut.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/workspace.h"

namespace category {

namespace {

// Objects that finish from inside their own callbacks go on a later turn of the window's queue.
template <class T>
void releaseClipCuttingLater(gui::Widget* anchor, uniqptr<T>& slot) {
    if (!slot) return;
    auto held = std::make_shared<uniqptr<T>>(std::move(slot));
    if (gui::Root* root = anchor ? anchor->root.get() : nullptr)
        root->frameQueue()->post([held] { held->reset(); });
    else
        held->reset();
}

// What one saving pass needs, kept apart from the category, which may be left meanwhile.
struct CutRequest {
    Shared<media::File> source;
    Shared<media::Directory> directory;
    std::string name;
    std::vector<RangeSeconds> ranges;
    // The chosen media whose tagging is copied (none: no copy), and where it starts in the source.
    Optional<MediaID> taggingMedia;
    float taggingOffset = 0.0f;
};

// The chosen media's tagging, reduced to the range and bound to the new cut. A tagging that is
// reported but cannot be read is skipped with a warning: the cut itself stands.
void copyTaggingToCut(Workspace& workspace, MediaID chosen, float offset, const media::Cut& cut, RangeSeconds range) {
    if (!workspace::taggingCountForMedia(workspace, chosen)) return;
    Shared<db::TaggingData> loaded;
    try {
        loaded = workspace::taggingGetByMedia(workspace, chosen);
    } catch (const std::exception& error) {
        log::write(log::Warn, "Clip cutting: the tagging of media {} is not copied: {}", chosen.value, error.what());
        return;
    }
    if (!loaded) {
        log::write(log::Warn, "Clip cutting: the tagging of media {} could not be loaded; not copied", chosen.value);
        return;
    }
    Shared<db::TaggingData> copy = workspace::taggingCreateEmpty(workspace);
    const Optional<TaggingID> id = copy->id;
    const Uuid uuid = copy->uuid;
    *copy = *loaded;
    copy->id = id;
    copy->uuid = uuid;
    copy->mediaUuid = cut.uuid().uuid;
    copy->mediaIdCache = {};
    reduceTaggingToRange(*copy, range.start, range.end, offset);
    workspace::taggingSave(workspace, *copy);
}

// Makes and saves one cut after the other, so that each name is unique among those saved before
// it. Runs under the workspace's own scope: leaving the category does not stop it half way.
co::Task<void> saveCuts(Workspace& workspace, CutRequest request, Shared<Watcher> category,
                        Func<void(std::vector<std::string>)> done) {
    std::vector<std::string> failures;
    for (const RangeSeconds& range : request.ranges) {
        Shared<media::Cut> cut = workspace::createCutMedia(workspace, {});
        if (!cut->setSource(request.source)) {
            failures.push_back("Cannot create cut from missing file");
            break;
        }
        cut->setDirectory(request.directory ? request.directory : workspace.rootDirectory());
        cut->setName(workspace::mediaMakeUniqueName(workspace, rangeClipName(range.start, range.end, request.name)));
        cut->setCutBegin(range.start);
        cut->setCutEnd(range.end);
        const std::string cutName = cut->name();
        AsyncResult<> saved = co_await workspace::mediaSave(workspace, workspace.watcherMaster(), cut, {});
        if (!saved) {
            failures.push_back(fmt::format("{}: {}", cutName, saved.errorText()));
            continue;
        }
        if (request.taggingMedia)
            copyTaggingToCut(workspace, *request.taggingMedia, request.taggingOffset, *cut, range);
    }
    log::write(log::Info, "Clip cutting: saved {} of {} cuts", request.ranges.size() - failures.size(),
               request.ranges.size());
    if (category->isValid()) done(std::move(failures));
}

}  // namespace

void ClipCutting::P::confirmCuts() {
    if (!sourceMedia || !layoutRoot) return;
    dirDialog.reset();
    gui::Widget* top = layoutRoot->getTopWidget();
    if (!top) return;
    dirDialog = std::make_unique<MediaDirCreatorDialog>(
        *top, workspace,
        [this, alive = watchers.makeWatcher()] {
            if (alive->isValid()) releaseClipCuttingLater(layoutRoot.get(), dirDialog);
        },
        [this, alive = watchers.makeWatcher()](Shared<media::Directory> directory) {
            if (alive->isValid()) askNameAndCut(std::move(directory), false);
        });
}

void ClipCutting::P::renderCuts() {
    if (!sourceMedia) return;
    askNameAndCut(nullptr, true);
}

void ClipCutting::P::askNameAndCut(Shared<media::Directory> directory, bool render) {
    askClipName([this, directory = std::move(directory), render](std::string_view entered) {
        cutRanges(entered, directory, render);
    });
}

std::string ClipCutting::P::proposedClipName() const {
    if (!name.empty()) return name;
    const std::string video = sourceMedia ? sourceMedia->name() : std::string();
    return fmt::format("{} {}", video, program.translate("MEDIA_TYPE.CUT"));
}

void ClipCutting::P::askClipName(Func<void(std::string_view)> onName) {
    if (!layoutRoot) return;
    dialogs::PopupEditBox::Params params;
    params.maxLength = ClipNameLengthLimit;
    params.title = "CLIP_CUTTING.NEW_CLIP_NAME";
    params.text = proposedClipName();
    releaseClipCuttingLater(layoutRoot.get(), namePopup);
    namePopup = std::make_unique<dialogs::PopupEditBox>(*layoutRoot, std::move(params));
    // The name forwarder: the caller's callable lives with the popup, and is called only while
    // the category lives.
    auto forward = std::make_shared<Func<void(std::string_view)>>(std::move(onName));
    namePopup->setOnSubmit(watchers, [forward](std::string_view text) { (*forward)(text); });
    namePopup->onDone = [this, alive = watchers.makeWatcher()] {
        if (alive->isValid()) releaseClipCuttingLater(layoutRoot.get(), namePopup);
    };
}

void ClipCutting::P::cutRanges(std::string_view enteredName, Shared<media::Directory> directory, bool render) {
    Shared<media::Media> locked = sourceWeak.lock();
    auto source = std::dynamic_pointer_cast<media::File>(locked);
    if (!source) return;
    // A source without its file would leave rows holding only their type: nothing is made then.
    {
        media::Cut probe(workspace, MediaID{0});
        if (!probe.setSource(source)) {
            if (layoutRoot) gui::notifyOnError(*layoutRoot, "Cannot create cut from missing file");
            return;
        }
    }
    const bool selectedOnly = selectedOnlyBox && selectedOnlyBox->getState();
    std::vector<RangeSeconds> chosen;
    for (const uniqptr<CutRange>& range : ranges) {
        if (selectedOnly) {
            TimelineEntity* bar = barOf(*range);
            if (!bar || !bar->isSelected()) continue;
        }
        chosen.push_back({range->start, range->end});
    }

    if (render) {
        RenderRequest request;
        for (const RangeSeconds& range : chosen) {
            auto cut = std::make_shared<media::Cut>(workspace, MediaID{0});
            cut->setSource(source);
            cut->setName(workspace::mediaMakeUniqueName(workspace, rangeClipName(range.start, range.end, enteredName)));
            cut->setCutBegin(range.start);
            cut->setCutEnd(range.end);
            request.items.push_back({cut, {}, {}});
        }
        request.openMediaList = true;
        request.showCollectionName = true;
        try {
            if (!encoderWindow) encoderWindow = std::make_unique<VideoEncoderWindowHandle>();
            openVideoEncoderWindow(workspace, encoderWindow, std::move(request));
        } catch (const std::exception& error) {
            if (layoutRoot) gui::notifyOnError(*layoutRoot, error.what());
        }
        return;
    }

    CutRequest request;
    request.source = source;
    request.directory = std::move(directory);
    request.name = std::string(enteredName);
    request.ranges = std::move(chosen);
    if (copyTaggingBox && copyTaggingBox->getState() && selectedMedia) {
        request.taggingMedia = selectedMedia->id();
        request.taggingOffset = selectedCut ? selectedCut->cutBegin() : 0.0f;
    }
    co::TaskRunner::spawn(workspace.taskRunner(), workspace.watcherMaster(),
                          saveCuts(workspace, std::move(request), watchers.makeWatcher(),
                                   [this](std::vector<std::string> failures) { afterSaves(std::move(failures)); }));
}

void ClipCutting::P::afterSaves(std::vector<std::string> failures) {
    ++savesFinished;
    if (!failures.empty()) {
        std::string text = program.translate("CLIP_CUTTING.SAVE_FAILED");
        for (const std::string& failure : failures) text += "\n" + failure;
        log::write(log::Error, "Clip cutting: {}", text);
        if (layoutRoot) gui::notifyOnError(*layoutRoot, text);
        return;
    }
    // Posted: the switch or onDone destroys this category, which must not happen in here.
    workspace.taskRunner()->impl().eventQueue.post(watchers, [this, alive = watchers.makeWatcher()] {
        if (!onDone) {
            program.switchCategory(app::CategoryType::mediaList);
            return;
        }
        Func<void()> done = std::move(onDone);
        done();
        if (alive->isValid()) onDone = std::move(done);
    });
}

}  // namespace category
