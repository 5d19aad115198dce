#pragma once
// The wizard's state, shared by its code and its tests.

#include <vector>

#include "categories/wizard/wizard.h"
#include "categories/wizard/wizard_project_types.h"
#include "util/co/watcher.h"
#include "workspace/entity_ids.h"

class CardMediaList;
class SelectMediaDialog;
class TagEditPopup;
namespace media {
class Media;
}
namespace gui {
class Button;
class DropdownList;
class EditBox;
class Tabs;
class Text;
class Window;
}  // namespace gui

namespace category {

struct Wizard::P {
    P(app::Program& program, Workspace& workspace, gui::Widget& categoryPanel);
    ~P();

    void showStepMain();
    void showStepCreateProject();
    void showRecentProjects();
    void showClips();
    void connectMediaList();
    void selectProjectType(std::string_view key);
    void updateVisibility();
    void openWithMedia(const Shared<media::Media>& media);
    void createProject();
    void onListMediaSelect(MediaID id);
    // The select-media dialog over the window, listing the imported videos; the chosen one
    // continues the selected video type.
    void chooseImportedMedia();
    // Runs on a later pass of the workspace's queue, and never once the wizard is gone.
    void post(Func<void()> work);

    Workspace& workspace;
    app::Program& program;
    gui::Widget& categoryPanel;
    Weak<gui::Window> window;
    uniqptr<CardMediaList> listCard;
    uniqptr<SelectMediaDialog> selectDialog;
    // The clips list's media popup plays a picked file here.
    uniqptr<TagEditPopup> previewPopup;
    Shared<gui::Widget> stepParent;
    Shared<gui::Widget> secondParent;
    Shared<gui::Tabs> tabs;
    Shared<gui::Text> textName;
    Shared<gui::EditBox> ebName;
    Shared<gui::Button> butCreate;
    Shared<gui::Button> butSettings;
    std::vector<WizardProjectType> projectTypes;
    i32 selectedIndex = 0;
    bool typeSelected = false;
    Shared<gui::Button> butImportNewFile;
    Shared<gui::Button> butUseImported;
    Shared<gui::Button> butImportCloud;
    Shared<gui::DropdownList> dropdownType;
    // Declared last, destroyed first: widget callbacks and posted steps stop here.
    WatcherMaster watcherMaster;
};

}  // namespace category
