#include "gui/components/workspace_chooser.h"

#include "gui/layout/layout_textures.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/translated_text.h"
#include "gui/widgets/button.h"

namespace gui {

std::string_view workspaceRowText(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

WorkspaceChooserMenu::WorkspaceChooserMenu(WorkspaceChooserSource source, Widget& anchor,
                                           Func<void(std::string_view path)> onChosen)
    : openSelector_(std::move(source.openSelector)),
      userDataDirectory_(std::move(source.userDataDirectory)),
      anchor_(&anchor),
      onChosen_(std::move(onChosen)) {
    Shared<ContextMenu> menu = ContextMenu::create(menuHandle_, anchor, std::nullopt);
    Shared<Texture> icon = layoutTexture(menu->root.get(), "icons/workspace_contents.webp");
    u32 id = 1;
    for (std::string& path : source.recentWorkspaces) {
        if (path == source.openWorkspaceDirectory) continue;
        ContextMenu::ItemStyle style;
        style.icon = icon;
        menu->addButton(id++, workspaceRowText(path), false, std::move(style));
        paths_.push_back(std::move(path));
    }
    menu->addSeparator();
    menu->addIconButton(id, "WELCOME_SCREEN.OPEN_WORKSPACE", "icons/workspace_open.webp", {});
    menu->setOnSubmit(watchers_, [this](u32 answer) { onSubmit(answer); });
}

WorkspaceChooserMenu::~WorkspaceChooserMenu() = default;

void WorkspaceChooserMenu::onSubmit(u32 id) {
    const size_t listed = paths_.size();
    if (id >= 1 && id <= listed) {
        if (onChosen_) onChosen_(paths_[id - 1]);
        return;
    }
    if (id != listed + 1 || !openSelector_) return;
    FileSelectorParams params;
    params.title = translatedText(*anchor_, "WELCOME_SCREEN.OPEN_WORKSPACE");
    params.mode = FileSelectorMode::selectDirectory;
    params.startDirectory = userDataDirectory_;
    params.filters = {"All files", "*"};
    fileSelector_.reset();
    Shared<Watcher> alive = watchers_.makeWatcher();
    fileSelector_ = openSelector_(*anchor_, std::move(params), [this, alive](std::vector<std::string> paths) {
        if (paths.empty() || !alive->isValid() || !onChosen_) return;
        onChosen_(paths.front());
    });
}

void ImportFromWorkspaceButton::build(ImportFromWorkspaceButton& record, Options options) {
    record.describeWorkspace = std::move(options.describeWorkspace);
    record.anchor = options.anchor;
    record.onChosen = std::move(options.onChosen);
    Shared<Button> button = makeChild<Button>(*options.parent);
    button->setIcon("icons/workspace_import.webp", 0.6f);
    button->setAccent(options.accent);
    if (options.showLabel) {
        button->setTranslation("IMPORT_FROM_ANOTHER_WORKSPACE");
        button->setAutoWidth(true);
    } else {
        button->setTooltipText("IMPORT_FROM_ANOTHER_WORKSPACE");
        button->setDimensions({24.0f, 24.0f});
    }
    button->setOnClick(record.watchers, [&record] { record.onClick(); });
    record.button = button;
}

void ImportFromWorkspaceButton::onClick() {
    chooser.reset();
    if (!describeWorkspace || !anchor) return;
    chooser = std::make_unique<WorkspaceChooserMenu>(describeWorkspace(), *anchor, [this](std::string_view path) {
        if (onChosen) onChosen(path);
    });
}

}  // namespace gui
