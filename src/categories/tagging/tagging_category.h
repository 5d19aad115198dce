#pragma once
// The tagging category: settles the tagging mode (the setting, or the mode menu), shows the media
// list view, opens the media handed over by the switch or offers to resume the video last tagged,
// checks and loads the media, asks to assign an untouched tagging to a match, and holds the one
// tagging editor until another tagging is opened or the category goes.

#include <string_view>
#include <vector>

#include "app/categories/category.h"
#include "categories/tagging/entry_decisions.h"
#include "categories/tagging/tagging_editor_options.h"
#include "gui/widget_handle.h"
#include "util/expected.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"
#include "workspace/taggings.h"

class CardMediaList;
class SelectEntityPopup;
class Workspace;

namespace app {
class Program;
class SplashLogo;
}  // namespace app
namespace dialogs {
class PopupEditBox;
}
namespace gui {
class Flow;
}
namespace media {
class Media;
}

namespace categories::tagging {

class TaggingEditorPimpl;
class TaggingImportPanel;

class TaggingCategory final : public app::Category {
public:
    // `mediaToOpen` may be null; the category copies what it holds.
    TaggingCategory(app::Program& program, Workspace& workspace, const Optional<MediaID>* mediaToOpen);
    ~TaggingCategory() override;

    void initMenu();
    void initEditorOrMediaList(bool showList);
    void actionResumeTagging(bool resume);
    void resumeTagging();
    void actionMediaListSelection(MediaID id);
    // Checks the media, makes its clip and ends in the editor; `done` gets the error text or,
    // once the editor exists, success.
    void openMedia(Shared<media::Media> media, Func<void(AsyncResult<>)> done);
    void onOpenMediaDone(const AsyncResult<>& result);
    // Replaces what the category shows by a new editor.
    void openEditor(TaggingEditorOptions options);

    // ---- the media list view ----
    void initMediaList();
    void initMediaListRight();
    void refreshTaggingsWithoutFootage(gui::Flow& flow);
    void onTaggingWithoutFootageAction(std::size_t row, int mouseButton, gui::Flow& flow);
    void openTaggingWithoutFootage(TaggingID id);
    void askNewTaggingName();
    void createTaggingWithoutFootage(std::string_view name);

    TaggingMode mode() const { return mode_; }
    TaggingEditorPimpl* editor() const { return editor_.get(); }
    CardMediaList* mediaList() const { return mediaList_.get(); }
    TaggingImportPanel* importPanel() const { return importPanel_.get(); }
    SelectEntityPopup* matchSelectPopup() const { return matchSelectPopup_.get(); }
    const std::vector<db::TaggingSummary>& taggingsWithoutFootage() const { return withoutFootage_; }

private:
    void showPanelsForContent();
    void showMediaLoadError(const std::string& text);
    void loadAndOpen(MediaID id);
    void onClipCreated(MediaID id, Shared<clip::Clip> clip, Func<void(AsyncResult<>)> done);
    void onAssignToMatchAnswer(bool yes, TaggingEditorOptions options, Func<void(AsyncResult<>)> done);
    void postOpenEditor(TaggingEditorOptions options, Func<void(AsyncResult<>)> done);
    std::string translate(std::string_view key) const;

    app::Program& program_;
    Workspace& workspace_;
    Optional<MediaID> mediaToOpen_;
    TaggingMode mode_ = TaggingMode::standard;
    uniqptr<TaggingEditorPimpl> editor_;
    uniqptr<CardMediaList> mediaList_;
    uniqptr<dialogs::PopupEditBox> nameInputPopup_;
    uniqptr<TaggingImportPanel> importPanel_;
    uniqptr<SelectEntityPopup> matchSelectPopup_;
    uniqptr<app::SplashLogo> logo_;
    gui::WidgetHandle contextMenu_;
    std::vector<db::TaggingSummary> withoutFootage_;
    bool mediaPicked_ = false;
    // Declared last, destroyed first: tasks, queued opens and every callback of the category stop here.
    WatcherMaster watcherMaster_;
};

}  // namespace categories::tagging
