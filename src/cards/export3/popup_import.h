#pragma once
// The import card: reads an export file (binary ".zem3" or JSON), shows its root entities as
// check boxes (all ticked at first) and what the ticked ones bring with them, and imports them
// with or without overwriting what the workspace holds under the same uuid.
//
// Confirm runs the whole import as one database transaction on the GUI thread: a failure leaves
// the workspace (and an open tagging it merges into) unchanged, shows the error and keeps the
// card, so confirm can be pressed again. GUI thread only.

#include <set>
#include <string>

#include "gui/popups/popup.h"
#include "util/signal.h"
#include "workspace/export3/entity_source.h"
#include "workspace/export3/export_reader.h"

class Workspace;

namespace db {
class TaggingData;
}

namespace gui {
class Button;
class CheckBox;
class Flow;
struct LayoutContract;
}  // namespace gui

namespace exporter3 {

// The selection's order: kind first, then the uuid's bytes.
struct EntityUuidOrder {
    bool operator()(const EntityUuid& a, const EntityUuid& b) const;
};

class PopupImport : public gui::Popup {
public:
    struct OpenParams {
        WatcherMaster* ownerWatcherMaster = nullptr;
        Workspace* workspace = nullptr;
        gui::Widget* parent = nullptr;
        uniqptr<PopupImport>* slot = nullptr;
        std::string path;
        // The tagging open in the tagging editor: the file's taggings merge into it.
        db::TaggingData* taggingTarget = nullptr;
        Func<void()> onImported;
    };

    // Reads the file; an unreadable one shows "Failed to import file: ..." and leaves the slot as
    // it was. Otherwise the slot's card is replaced by the new one.
    static void open(OpenParams params);
    ~PopupImport() override;

    void onEntityToggled(const EntityData& entity, bool checked);
    void actionConfirm();

    const std::set<EntityUuid, EntityUuidOrder>& selection() const { return selection_; }
    bool overwrite() const { return overwrite_.value; }
    void setOverwrite(bool value) { overwrite_.set(value); }
    Shared<gui::Flow> listFlow() const { return listFlow_.lock(); }
    Shared<gui::Flow> depsFlow() const { return depsFlow_.lock(); }
    Shared<gui::Button> confirmButton() const { return confirmButton_.lock(); }
    Shared<gui::CheckBox> overwriteBox() const { return overwriteBox_.lock(); }

private:
    PopupImport(gui::Widget& parent, Workspace& workspace, Selection document, db::TaggingData* taggingTarget,
                Func<void()> onImported);
    void rebuildList();
    void rebuildDependencies();

    Workspace* workspace_;
    Selection document_;
    db::TaggingData* taggingTarget_;
    EntitySource resolver_;
    Func<void()> onImported_;
    std::set<EntityUuid, EntityUuidOrder> selection_;
    Observable<bool> overwrite_;
    Weak<gui::Flow> listFlow_;
    Weak<gui::Flow> depsFlow_;
    Weak<gui::Button> confirmButton_;
    Weak<gui::CheckBox> overwriteBox_;
};

// The widgets the card fetches from "layouts/card/export3_import.xml".
gui::LayoutContract popupImportLayoutContract();

}  // namespace exporter3
