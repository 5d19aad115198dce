#include "categories/tagging/tagging_category.h"

#include "app/categories/centred_column.h"
#include "app/program.h"
#include "app/shell/splash_logo.h"
#include "cards/entity_list/select_entity_popup.h"
#include "cards/media_list/card_media_list.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_import_panel.h"
#include "gui/dialogs/popup_edit_box.h"
#include "clip/workspace_clip.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/message_box.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/loading_handler.h"
#include "program/settings.h"
#include "util/log.h"
#include "workspace/media/file.h"
#include "workspace/media/media.h"
#include "workspace/media_load.h"
#include "workspace/workspace.h"

namespace categories::tagging {

namespace {

// The right-hand column of the media list view and the settings panel around it.
constexpr float CategorySideWidth = 250.0f;
constexpr float SettingsPanelWidth = 312.0f;
constexpr Vec2f ModeMenuLogoSize{380, 170};

}  // namespace

TaggingCategory::TaggingCategory(app::Program& program, Workspace& workspace, const Optional<MediaID>* mediaToOpen)
    : Category(app::CategoryType::tagging), program_(program), workspace_(workspace) {
    if (mediaToOpen && mediaToOpen->has_value()) mediaToOpen_ = *mediaToOpen;
    initMenu();
}

TaggingCategory::~TaggingCategory() {
    contextMenu_.close();
    logo_.reset();
    matchSelectPopup_.reset();
    importPanel_.reset();
    nameInputPopup_.reset();
    mediaList_.reset();
    // The editor saves its tagging and remembers its media for the next visit.
    editor_.reset();
}

std::string TaggingCategory::translate(std::string_view key) const { return program_.translate(key); }

void TaggingCategory::initMenu() {
    switch (program_.settings().tagging_default_mode) {
    case TaggingDefaultMode::Standard:
        mode_ = TaggingMode::standard;
        initEditorOrMediaList(false);
        return;
    case TaggingDefaultMode::Manual:
        mode_ = TaggingMode::manual;
        initEditorOrMediaList(false);
        return;
    default:
        break;
    }
    gui::Widget* panel = program_.categoryPanel();
    if (!panel) return;
    program_.setSidePanelVisible(false);
    program_.setBottomPanelVisible(false);
    // The logo above the two choices, in a column centred in the panel.
    Shared<gui::Flow> column = app::makeCentredColumn(*panel, 12);
    Shared<gui::Empty> logoPlace = gui::makeChild<gui::Empty>(*column);
    logoPlace->setDimensions(ModeMenuLogoSize);
    logo_.reset();
    if (program_.renderer()) logo_ = std::make_unique<app::SplashLogo>(program_, logoPlace);
    gui::XmlLayout layout = gui::loadLayout(*column, "layouts/category/tagging/mode_menu.xml");
    // The answer holds for this visit only; the setting is left as it is.
    layout.get<gui::Button>("standard_mode")->setOnClick(watcherMaster_, [this] {
        mode_ = TaggingMode::standard;
        initEditorOrMediaList(false);
    });
    layout.get<gui::Button>("manual_mode")->setOnClick(watcherMaster_, [this] {
        mode_ = TaggingMode::manual;
        initEditorOrMediaList(false);
    });
}

void TaggingCategory::showPanelsForContent() {
    program_.setSidePanelVisible(true);
    program_.setSettingsPanel(true, true, SettingsPanelWidth);
}

void TaggingCategory::initEditorOrMediaList(bool showList) {
    program_.setBottomPanelVisible(false);
    program_.setSidePanelWidth(CategorySideWidth);
    if (auto* flow = dynamic_cast<gui::Flow*>(program_.settingsFlow())) {
        flow->clearChildren();
        flow->setSpacing(0);
    }
    const bool hasLast = workspace_.taggingState().lastMedia.has_value();
    switch (chooseTaggingEntry(showList, mediaToOpen_.has_value(), hasLast)) {
    case TaggingEntry::showMediaList:
        showPanelsForContent();
        initMediaList();
        return;
    case TaggingEntry::openGivenMedia:
        showPanelsForContent();
        loadAndOpen(*mediaToOpen_);
        return;
    case TaggingEntry::askResume: {
        gui::Root* root = program_.guiRoot();
        if (!root) return;
        log::write(log::Info, "Tagging: offering to resume media {}", workspace_.taggingState().lastMedia->value);
        const std::string text = translate("TAGGING.QUESTION_LAST_VIDEO_RESUME");
        gui::MessageBoxYesNoParams params;
        params.text = text;
        gui::createMessageBoxYesNo(*root, watcherMaster_, [this](bool yes) {
            showPanelsForContent();
            actionResumeTagging(yes);
        }, params);
        return;
    }
    }
}

void TaggingCategory::actionResumeTagging(bool resume) {
    if (!resume) {
        initMediaList();
        return;
    }
    resumeTagging();
}

void TaggingCategory::resumeTagging() {
    const Optional<MediaID> last = workspace_.taggingState().lastMedia;
    if (!last) {
        initMediaList();
        return;
    }
    loadAndOpen(*last);
}

void TaggingCategory::actionMediaListSelection(MediaID id) { loadAndOpen(id); }

void TaggingCategory::showMediaLoadError(const std::string& text) {
    if (gui::Root* root = program_.guiRoot()) gui::notifyOnError(*root, text);
    initMediaList();
}

void TaggingCategory::loadAndOpen(MediaID id) {
    workspace::mediaLoadAsync(workspace_, watcherMaster_, id, [this](workspace::MediaLoadResult result) {
        if (!result) {
            showMediaLoadError(result.errorText());
            return;
        }
        openMedia(std::move(result).get(), [this](AsyncResult<> done) { onOpenMediaDone(done); });
    });
}

void TaggingCategory::openMedia(Shared<media::Media> media, Func<void(AsyncResult<>)> done) {
    if (!media) {
        done(AsyncResult<>::error(translate("FILE_NOT_FOUND")));
        return;
    }
    Shared<gui::LoadingHandler> loading;
    if (gui::Root* root = program_.guiRoot()) {
        gui::LoadingOptions options;
        loading = gui::LoadingHandler::create(*root, options);
    }
    Optional<media::FileType> fileType;
    if (media->type() == media::Type::file) fileType = static_cast<const media::File&>(*media).fileType();
    const MediaCheck check = checkTaggableMedia(media->type(), fileType, media->isAvailable());
    if (check != MediaCheck::ok) {
        done(AsyncResult<>::error(translate(mediaCheckTextKey(check))));
        return;
    }
    const MediaID id = media->id();
    workspace::clipCreateAsync(workspace_, watcherMaster_, std::move(media),
                               [this, id, done = std::move(done), loading](workspace::ClipCreateResult&& made) mutable {
                                   if (!made) {
                                       done(AsyncResult<>::error(made.errorText()));
                                       return;
                                   }
                                   onClipCreated(id, std::move(made).get(), std::move(done));
                               });
}

void TaggingCategory::onClipCreated(MediaID id, Shared<clip::Clip> clip, Func<void(AsyncResult<>)> done) {
    Shared<db::TaggingData> tagging;
    try {
        tagging = workspace::taggingLoadOrCreateForMedia(workspace_, id);
    } catch (const std::exception& error) {
        // A damaged tagging row: the user is told and the list stays.
        done(AsyncResult<>::error(error.what()));
        return;
    }
    tagging->markChanged();
    TaggingEditorOptions options{mode_, true, std::move(clip), tagging};
    if (!shouldAskForMatch(*tagging)) {
        postOpenEditor(std::move(options), std::move(done));
        return;
    }
    gui::Root* root = program_.guiRoot();
    if (!root) {
        postOpenEditor(std::move(options), std::move(done));
        return;
    }
    const std::string text = translate("TAGGING.QUESTION_ASSIGN_TO_MATCH");
    gui::MessageBoxYesNoParams params;
    params.text = text;
    gui::createMessageBoxYesNo(*root, watcherMaster_,
                               [this, options = std::move(options), done = std::move(done)](bool yes) mutable {
                                   onAssignToMatchAnswer(yes, std::move(options), std::move(done));
                               },
                               params);
}

void TaggingCategory::onAssignToMatchAnswer(bool yes, TaggingEditorOptions options, Func<void(AsyncResult<>)> done) {
    if (!yes) {
        postOpenEditor(std::move(options), std::move(done));
        return;
    }
    matchSelectPopup_.reset();
    gui::Root* root = program_.guiRoot();
    if (!root) return;
    // Picking and closing share one continuation: a pick sets the match and the close that
    // follows opens the editor; a close without a pick opens it without a match rather than
    // leaving the user on a screen whose media list is already gone.
    struct Pending {
        TaggingEditorOptions options;
        Func<void(AsyncResult<>)> done;
        bool opened = false;
    };
    auto pending = std::make_shared<Pending>(Pending{std::move(options), std::move(done)});
    EntitySelectParams params;
    params.workspace = &workspace_;
    params.kind = exporter3::EntityKind::Match;
    params.onPick = [pending](const EntityId& id) {
        if (const MatchID* match = std::get_if<MatchID>(&id)) applyMatchChoice(*pending->options.tagging, *match);
    };
    params.onClose = [this, pending, watcher = watcherMaster_.makeWatcher()] {
        if (!watcher->isValid() || pending->opened) return;
        pending->opened = true;
        postOpenEditor(std::move(pending->options), std::move(pending->done));
        // Not inside its own callback: the popup goes on the next frame.
        program_.addTimer(watcherMaster_, [this] { matchSelectPopup_.reset(); }, 0);
    };
    matchSelectPopup_ = showSelectEntityPopup(*root, std::move(params));
}

void TaggingCategory::postOpenEditor(TaggingEditorOptions options, Func<void(AsyncResult<>)> done) {
    // Built a frame later, once the box or popup that led here has gone.
    program_.addTimer(watcherMaster_,
                      [this, options = std::move(options), done = std::move(done)]() mutable {
                          try {
                              openEditor(std::move(options));
                          } catch (const std::exception& error) {
                              if (done) done(AsyncResult<>::error(error.what()));
                              return;
                          }
                          if (done) done(AsyncResult<>());
                      },
                      0);
}

void TaggingCategory::openEditor(TaggingEditorOptions options) {
    logo_.reset();
    mediaList_.reset();
    if (gui::Widget* panel = program_.categoryPanel()) panel->clearChildren();
    if (gui::Widget* bottom = program_.bottomPanel()) bottom->clearChildren();
    editor_.reset();
    const u32 instances = options.tagging ? options.tagging->entities.liveCount() : 0;
    editor_ = std::make_unique<TaggingEditorPimpl>(program_, workspace_, std::move(options));
    log::write(log::Info, "Tagging: editor opened with {} instances", instances);
}

void TaggingCategory::onOpenMediaDone(const AsyncResult<>& result) {
    if (result) return;
    program_.notify(NotificationTitle::error, cannotLoadMessage(result.errorText()));
    initEditorOrMediaList(true);
}

}  // namespace categories::tagging
