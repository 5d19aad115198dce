// The operations on the selected tags: the entries of the selection menu and the chain of steps
// that turns the selected events into clips of every chosen angle.

#include "app/program.h"
#include "cards/encoding/render_request.h"
#include "cards/encoding/video_encoder_dialog.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/media_list/media_list_params.h"
#include "cards/name_builder/name_builder_popup.h"
#include "cards/pickers/media_dir_creator_dialog.h"
#include "categories/tagging/selected_tags_ops.h"
#include "categories/tagging/stream_selector.h"
#include "categories/tagging/tagging_editor.h"
#include "clip/clip.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/loading_handler.h"
#include "program/settings.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/log.h"
#include "workspace/directory_tree.h"
#include "workspace/media/cut.h"
#include "workspace/media/media.h"
#include "workspace/media/media_type.h"
#include "workspace/media_load.h"
#include "workspace/media_save.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace categories::tagging {
namespace {

std::vector<tagging_data::EntityHandle> liveSelection(TaggingEditorPimpl& editor) {
    std::vector<tagging_data::EntityHandle> live;
    for (const tagging_data::EntityHandle& handle : editor.selectedEventHandles())
        if (editor.tagging().entities.find(handle)) live.push_back(handle);
    return live;
}

bool notifyWhenNothingSelected(TaggingEditorPimpl& editor) {
    if (!liveSelection(editor).empty()) return false;
    if (gui::Widget* root = editor.tagListParent() ? editor.tagListParent()->getTopWidget() : nullptr)
        gui::notify(*root, gui::NotificationTitle::INFO, SelectAtLeastOneTagText);
    return true;
}

// The event whose clip comes first: the name builder previews its name.
tagging_data::EntityHandle firstClipEvent(TaggingEditorPimpl& editor) {
    std::vector<tagging_data::EntityHandle> ordered =
        orderSelectedEvents(editor.tagging(), liveSelection(editor), editor.tagListPanel().sortMode());
    return ordered.empty() ? tagging_data::EntityHandle{} : ordered.front();
}

gui::Widget* editorTopWidget(TaggingEditorPimpl& editor) {
    gui::Root* root = editor.program().guiRoot();
    return root ? root->getTopWidget() : nullptr;
}

Shared<gui::LoadingHandler> editorLoading(TaggingEditorPimpl& editor) {
    gui::Widget* top = editorTopWidget(editor);
    if (!top) return {};
    gui::LoadingOptions options;
    return gui::LoadingHandler::create(*top, options);
}

co::Task<void> collectStreamFilesTask(Workspace& workspace, StreamSelectorResult result,
                                      Func<void(std::vector<StreamMediaFile>)> next) {
    std::vector<StreamMediaFile> files = co_await mediaFilesFromStreamResult(workspace, std::move(result));
    if (next) next(std::move(files));
}

// One after the other; a failed save does not stop the others. The first error text, if any.
co::Task<void> saveClipsTask(Workspace& workspace, WatcherMaster& scope, std::vector<Shared<media::Media>> medias,
                             Func<void(std::string)> done) {
    std::string firstError;
    for (Shared<media::Media>& media : medias) {
        AsyncResult<> saved = co_await workspace::mediaSave(workspace, scope, media, {});
        if (!saved && firstError.empty()) firstError = saved.errorText();
    }
    done(std::move(firstError));
}

}  // namespace

void TaggingEditorPimpl::runSelectedTagsOperation(SelectedTagsOptions options) {
    if (notifyWhenNothingSelected(*this)) return;
    chooseStreams([this, options](StreamSelectorResult result) {
        selectedOps_->collectStreamMediaFiles(std::move(result), [this, options](std::vector<StreamMediaFile> files) {
            selectedOps_->askClipNames(std::move(files), options);
        });
    });
}

void TaggingEditorPimpl::renderSelectedTags() {
    if (notifyWhenNothingSelected(*this)) return;
    chooseStreams([this](StreamSelectorResult result) {
        selectedOps_->collectStreamMediaFiles(std::move(result), [this](std::vector<StreamMediaFile> files) {
            selectedOps_->askClipNamesForRender(std::move(files));
        });
    });
}

SelectedTagsOps::SelectedTagsOps(TaggingEditorPimpl& editor) : editor_(editor) {}

SelectedTagsOps::~SelectedTagsOps() {
    if (renderWindow_) renderWindow_->close();
}

void TaggingEditorPimpl::chooseStreams(Func<void(StreamSelectorResult)> onChosen) {
    std::vector<tagging_data::AttachedStream> streams = tagging_->allStreams(workspace_);
    if (streams.size() <= 1) {
        onChosen(StreamSelectorResult{std::move(streams)});
        return;
    }
    uniqptr<StreamSelector>& slot = selectedOps_->streamSelectorSlot();
    slot.reset();
    gui::Widget* top = editorTopWidget(*this);
    if (!top) return;
    try {
        slot = std::make_unique<StreamSelector>(*top, StreamSelector::Params{&workspace_, std::move(streams)});
    } catch (const std::exception& error) {
        gui::notify(*top, gui::NotificationTitle::ERROR, error.what());
        return;
    }
    Shared<Watcher> watcher = watcherMaster_.makeWatcher();
    slot->onDone = [this, watcher] {
        if (watcher->isValid()) selectedOps_->streamSelectorSlot().reset();
    };
    slot->setOnResult(watcherMaster_, std::move(onChosen));
}

void TaggingEditorPimpl::showClipNameBuilder(NameBuilderParams params, std::string mediaName,
                                             tagging_data::EntityHandle event, Func<void(NameBuilderRules)> onConfirm) {
    uniqptr<NameBuilderHandle>& slot = selectedOps_->nameBuilderSlot();
    slot.reset();
    gui::Widget* top = editorTopWidget(*this);
    if (!top) return;
    Shared<Watcher> watcher = watcherMaster_.makeWatcher();
    slot = std::make_unique<NameBuilderHandle>();
    slot->open(
        *top, workspace_, std::move(params),
        [this, watcher] {
            if (watcher->isValid()) selectedOps_->nameBuilderSlot().reset();
        },
        [this, watcher, mediaName = std::move(mediaName), event](const NameBuilderRules& rules) {
            if (!watcher->isValid()) return std::string();
            return buildTagClipName(mediaName, rules, true, event, 1);
        },
        std::move(onConfirm));
}

void SelectedTagsOps::collectStreamMediaFiles(StreamSelectorResult result,
                                              Func<void(std::vector<StreamMediaFile>)> next) {
    // The overlay stays until the next step has run and let go of it.
    Shared<gui::LoadingHandler> loading = editorLoading(editor_);
    auto step = [loading, next = std::move(next)](std::vector<StreamMediaFile> files) mutable {
        if (next) next(std::move(files));
        if (loading) loading->close();
    };
    co::TaskRunner::spawn(editor_.workspace().taskRunner(), watcherMaster_,
                          collectStreamFilesTask(editor_.workspace(), std::move(result), std::move(step)));
}

void SelectedTagsOps::askClipNames(std::vector<StreamMediaFile> streams, SelectedTagsOptions options) {
    if (streams.empty() || liveSelection(editor_).empty()) return;
    NameBuilderParams params;
    params.rules.initForTaggingEditor(editor_.workspace());
    params.allow_group_dirs = true;
    std::string sample = streamDisplayName(streams.front());
    editor_.showClipNameBuilder(std::move(params), std::move(sample), firstClipEvent(editor_),
                                [this, options, streams = std::move(streams)](NameBuilderRules rules) mutable {
                                    askTargetDirectory(options, std::move(streams), std::move(rules));
                                });
}

void SelectedTagsOps::askClipNamesForRender(std::vector<StreamMediaFile> streams) {
    if (streams.empty() || liveSelection(editor_).empty()) return;
    NameBuilderParams params;
    params.rules.initForTaggingEditor(editor_.workspace());
    std::string sample = streamDisplayName(streams.front());
    editor_.showClipNameBuilder(
        std::move(params), std::move(sample), firstClipEvent(editor_),
        [this, streams = std::move(streams)](NameBuilderRules rules) { renderSelectionInStreams(rules, streams); });
}

void SelectedTagsOps::askTargetDirectory(SelectedTagsOptions options, std::vector<StreamMediaFile> streams,
                                         NameBuilderRules rules) {
    directoryDialog_.reset();
    gui::Widget* top = editorTopWidget(editor_);
    if (!top) return;
    Shared<Watcher> watcher = watcherMaster_.makeWatcher();
    directoryDialog_ = std::make_unique<MediaDirCreatorDialog>(
        *top, editor_.workspace(),
        [this, watcher] {
            if (watcher->isValid()) directoryDialog_.reset();
        },
        [this, watcher, options, streams = std::move(streams),
         rules = std::move(rules)](Shared<media::Directory> target) {
            if (!watcher->isValid()) return;
            cutSelectionInStreams(options, target, rules, streams);
        });
}

std::vector<TagClip> SelectedTagsOps::createClipsFromSelection(const Shared<media::Media>& source,
                                                               std::string_view streamName,
                                                               const Shared<media::Directory>& target, float timeShift,
                                                               const NameBuilderRules& rules) {
    ClipSelection selection{editor_.workspace(),
                            editor_.entityCache(),
                            editor_.tagging(),
                            liveSelection(editor_),
                            editor_.tagListPanel().sortMode(),
                            editor_.clip() ? editor_.clip()->duration() : 0.0f,
                            [this](std::string_view key) { return editor_.program().translate(key); }};
    std::vector<TagClip> clips = categories::tagging::createClipsFromSelection(selection, source, streamName, target,
                                                                               timeShift, rules);
    if (clips.empty())
        if (gui::Widget* top = editorTopWidget(editor_))
            gui::notify(*top, gui::NotificationTitle::INFO, SelectAtLeastOneTagText);
    return clips;
}

Optional<MediaCell> SelectedTagsOps::makeMediaCell(const TagClip& clip) const {
    if (!clip.cut) return {};
    MediaCell cell;
    cell.media = clip.cut;
    cell.color = clip.tag.color;
    if (editor_.program().settings().tagging_editor_export_group_tracks)
        cell.group = MediaCellGroup{clip.tag.name, clip.tag.color};
    return cell;
}

void SelectedTagsOps::cutSelectionInStreams(SelectedTagsOptions options, const Shared<media::Directory>& target,
                                            const NameBuilderRules& rules,
                                            const std::vector<StreamMediaFile>& streams) {
    if (streams.empty()) return;
    auto job = std::make_shared<SelectedTagsJob>();
    job->options = options;
    job->loading = editorLoading(editor_);
    for (const StreamMediaFile& stream : streams)
        job->streamClips.push_back({stream, createClipsFromSelection(stream.media, streamDisplayName(stream), target,
                                                                     stream.timeShift, rules)});
    // Paired by event, not by position: an angle whose shift leaves an event outside its video
    // has no clip of it, and the clips after it must not be linked to another event's.
    const std::vector<std::vector<const TagClip*>> groups = clipGroupsByEvent(job->streamClips);
    std::vector<Shared<media::Media>> medias;
    for (const std::vector<const TagClip*>& group : groups)
        for (const TagClip* clip : group) {
            Optional<MediaCell> cell = makeMediaCell(*clip);
            if (!cell) {
                log::write(log::Warn, "media null");
                continue;
            }
            medias.push_back(cell->media);
            job->cells.push_back(std::move(*cell));
        }
    linkAltStreams(editor_.workspace(), groups);
    lastCells_ = job->cells;
    co::TaskRunner::spawn(
        editor_.workspace().taskRunner(), watcherMaster_,
        saveClipsTask(editor_.workspace(), watcherMaster_, std::move(medias), [this, job, target](std::string error) {
            if (!error.empty()) {
                showError(job, error);
                return;
            }
            continueWithMontage(job, target);
        }));
}

void SelectedTagsOps::showError(const Shared<SelectedTagsJob>& job, std::string_view text) {
    if (job && job->loading) job->loading->close();
    if (gui::Widget* top = editorTopWidget(editor_)) gui::notify(*top, gui::NotificationTitle::ERROR, text);
}

void SelectedTagsOps::continueWithMontage(Shared<SelectedTagsJob> job, const Shared<media::Directory>& target) {
    if (job->options.createMontage) {
        media_util::quickCreateAssemblingAsync(editor_.workspace(), watcherMaster_, target,
                                               editor_.program().translate("MONTAGE"),
                                               [this, job](AsyncResult<Shared<media::Media>> created) {
                                                   if (!created) {
                                                       showError(job, created.errorText());
                                                       return;
                                                   }
                                                   fillMontage(job, created.get());
                                               });
        return;
    }
    if (job->options.appendToMontage) {
        // The picker is the editor's one select-media dialog.
        if (job->loading) job->loading->close();
        CardMediaListParams list;
        list.mediaTypes = {static_cast<int>(media::Type::assembling)};
        editor_.openMediaDialog(std::move(list), [this, job](MediaID montage) { appendToPickedMontage(job, montage); });
        return;
    }
    if (job->loading) job->loading->close();
    workspace::saveDirectoryTree(editor_.workspace());
}

void SelectedTagsOps::appendToPickedMontage(Shared<SelectedTagsJob> job, MediaID montage) {
    if (montage.value == 0) return;
    job->loading = editorLoading(editor_);
    workspace::mediaLoadAsync(editor_.workspace(), watcherMaster_, montage,
                              [this, job](workspace::MediaLoadResult&& loaded) {
                                  if (!loaded || !loaded.get()) {
                                      showError(job, loaded ? std::string("missing media") : loaded.errorText());
                                      return;
                                  }
                                  fillMontage(job, loaded.get());
                              });
}

void SelectedTagsOps::fillMontage(Shared<SelectedTagsJob> job, const Shared<media::Media>& montage) {
    std::vector<MediaCell> cells;
    if (job->options.renderMontage) {
        cells = job->cells;
    } else if (!job->streamClips.empty()) {
        // The other angles stay reachable from each clip through its alternative streams.
        for (const TagClip& clip : job->streamClips.front().clips)
            if (Optional<MediaCell> cell = makeMediaCell(clip)) cells.push_back(std::move(*cell));
    }
    const SelectedTagsOptions options = job->options;
    media_util::assemblingAddMediasAsync(editor_.workspace(), watcherMaster_, montage, std::move(cells),
                                         [this, job, montage, options] {
                                             if (job->loading) job->loading->close();
                                             onMontageFilled(montage, options);
                                         });
}

void SelectedTagsOps::onMontageFilled(const Shared<media::Media>& montage, SelectedTagsOptions options) {
    workspace::saveDirectoryTree(editor_.workspace());
    if (options.renderMontage) {
        RenderRequest request;
        request.addMedia({montage});
        openVideoEncoderWindow(editor_.workspace(), renderWindow_, std::move(request));
    }
    // Without render the montage waits in its directory: the video editor has no entry point
    // that opens one montage yet.
}

void SelectedTagsOps::renderSelectionInStreams(const NameBuilderRules& rules,
                                               const std::vector<StreamMediaFile>& streams) {
    std::vector<Shared<media::Media>> medias;
    for (const StreamMediaFile& stream : streams)
        for (TagClip& clip :
             createClipsFromSelection(stream.media, streamDisplayName(stream), nullptr, stream.timeShift, rules))
            medias.push_back(std::move(clip.cut));
    lastRenderMedia_ = medias;
    RenderRequest request;
    request.addMedia(std::move(medias));
    openVideoEncoderWindow(editor_.workspace(), renderWindow_, std::move(request));
}

}  // namespace categories::tagging
