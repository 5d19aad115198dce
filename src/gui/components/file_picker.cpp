#include "gui/components/file_picker.h"

#include "gui/components/file_reference.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/popups/translated_text.h"

namespace gui {

namespace {

Shared<Button> makeRowButton(Flow& parent, std::string_view icon, float scale) {
    Shared<Button> button = makeChild<Button>(parent);
    button->setIcon(icon, scale);
    button->setDimensions({24.0f, 24.0f});
    return button;
}

// Owned copy of the workspace directory: the actions outlive the caller's string.
using OwnedWorkspace = std::optional<std::string>;

OwnedWorkspace own(std::optional<std::string_view> workspace) {
    return workspace ? OwnedWorkspace(std::string(*workspace)) : std::nullopt;
}

WorkspaceDirectory view(const OwnedWorkspace& workspace) {
    return workspace ? WorkspaceDirectory(*workspace) : std::nullopt;
}

// Steps shared by both overloads once the path-changed action is set.
Shared<FilePicker> finishPicker(Shared<FilePicker> picker, FileReferenceBase& reference, const FilePickerHost& host,
                                Flow* parent) {
    Shared<Watcher> alive = reference.watchers.makeWatcher();
    picker->browseAction = [weak = Weak<FilePicker>(picker), alive, &reference, host] {
        Shared<FilePicker> self = weak.lock();
        if (!self || !alive->isValid()) return;
        self->showSelector(alive, reference, host);
    };
    picker->watchFocus(reference.watchers);
    if (parent) picker->bindWidgets(reference.watchers, reference);
    return picker;
}

}  // namespace

Shared<FilePicker> FilePicker::create(FileReferenceBase& reference, Flow* parent) {
    auto picker = std::make_shared<FilePicker>();
    reference.picker = picker;
    if (!parent) return picker;
    parent->setDirection(FlowDirection::Right);
    Shared<EditBox> edit = makeChild<EditBox>(*parent);
    edit->setPlaceholder(translatedText(*parent, "EMPTY"));
    edit->setPtSize(14);
    edit->setDimensions({0.0f, 24.0f});
    edit->setWidthFromParent(-ButtonsWidth);
    Shared<Button> browse = makeRowButton(*parent, "icons/directory_outlined.webp", 0.6f);
    browse->setAccent(true);
    browse->setTooltipText("FILE_SELECTOR.SELECT_FILE");
    Shared<Button> clear = makeRowButton(*parent, "icons/x.webp", 0.5f);
    picker->editBox = edit;
    picker->browseButton = browse;
    picker->clearButton = clear;
    return picker;
}

void FilePicker::browse() {
    if (browseAction) browseAction();
}

void FilePicker::bindWidgets(WatcherMaster& referenceWatchers, FileReferenceBase& reference) {
    Shared<EditBox> edit = editBox.lock();
    if (!edit) return;
    edit->setText(reference.absolutePath);
    edit->setOnSubmit(watchers, [this, alive = referenceWatchers.makeWatcher()] {
        if (!alive->isValid()) return;
        Shared<EditBox> field = editBox.lock();
        if (!field) return;
        if (pathChangedAction) pathChangedAction(field->getText());
        selector.reset();
    });
    if (Shared<Button> button = browseButton.lock()) {
        button->setOnClick(watchers, [this, alive = referenceWatchers.makeWatcher()] {
            if (alive->isValid()) browse();
        });
    }
    if (Shared<Button> button = clearButton.lock()) {
        button->setOnClick(watchers, [this, alive = referenceWatchers.makeWatcher()] {
            if (!alive->isValid()) return;
            if (Shared<EditBox> field = editBox.lock()) field->setText("");
            if (pathChangedAction) pathChangedAction("");
        });
    }
}

void FilePicker::watchFocus(WatcherMaster& referenceWatchers) {
    Shared<EditBox> edit = editBox.lock();
    if (!edit || !edit->root || !edit->root->onFocusChanged) return;
    // Gated by the picker's own scope, so a plain pointer to the picker is safe.
    edit->root->onFocusChanged->subscribe(
        watchers, [this, alive = referenceWatchers.makeWatcher()](Widget* const& focused) {
            if (!alive->isValid()) return;
            Shared<EditBox> field = editBox.lock();
            if (!field || focused != field.get() || !field->getText().empty()) return;
            browse();
        });
}

void FilePicker::showSelector(Shared<Watcher> referenceAlive, FileReferenceBase& reference,
                              const FilePickerHost& host) {
    Shared<EditBox> edit = editBox.lock();
    FileSelectorParams params;
    params.mode = FileSelectorMode::selectFile;
    params.filters = {"All files", "*"};
    if (reference.selectDirectory)
        params.mode = FileSelectorMode::selectDirectory;
    else
        params.filters = reference.filters;
    Widget* parent = edit ? static_cast<Widget*>(edit.get()) : host.mainWidget;
    if (!parent || !host.openSelector) return;
    // The selector belongs to this picker, so its answer may hold a plain pointer to it.
    auto onResult = [this, field = Weak<EditBox>(edit), referenceAlive](std::vector<std::string> paths) {
        if (!paths.empty() && referenceAlive->isValid()) {
            if (Shared<EditBox> box = field.lock()) box->setText(paths.front());
            if (pathChangedAction) pathChangedAction(paths.front());
        }
        // Last: releasing the handle destroys this callable.
        selector.reset();
    };
    uniqptr<FileSelector> opened = host.openSelector(*parent, std::move(params), std::move(onResult));
    selector = std::move(opened);
}

Shared<FilePicker> createFilePicker(FileReference& reference, const FilePickerHost& host,
                                    std::optional<std::string_view> workspace, Flow* parent,
                                    Func<void()> onChanged) {
    Shared<FilePicker> picker = FilePicker::create(reference, parent);
    picker->pathChangedAction = [alive = reference.watchers.makeWatcher(), &reference, dir = own(workspace),
                                 onChanged = std::move(onChanged)](std::string_view text) mutable {
        if (!alive->isValid()) return;
        reference.setPath(text, view(dir), nullptr);
        reference.texture.reset();
        reference.markForReload();
        if (onChanged) onChanged();
    };
    return finishPicker(std::move(picker), reference, host, parent);
}

Shared<FilePicker> createFilePicker(FileReferenceBase& reference, const FilePickerHost& host,
                                    std::optional<std::string_view> workspace, Flow* parent) {
    Shared<FilePicker> picker = FilePicker::create(reference, parent);
    picker->pathChangedAction = [alive = reference.watchers.makeWatcher(), &reference,
                                 dir = own(workspace)](std::string_view text) {
        if (alive->isValid()) reference.setPath(text, view(dir), nullptr);
    };
    return finishPicker(std::move(picker), reference, host, parent);
}

}  // namespace gui
