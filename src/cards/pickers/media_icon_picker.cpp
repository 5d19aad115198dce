#include "cards/pickers/media_icon_picker.h"

#include <algorithm>

#include "cards/media_list/media_icon_path.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_params.h"
#include "workspace/media_metadata.h"

namespace {

constexpr std::string_view IconRowType = "icon";

}  // namespace

MediaIconPicker::MediaIconPicker(Workspace* workspace) : workspace_(workspace) {}

MediaIconPicker::~MediaIconPicker() {
    if (!popup_.expired()) close();
    icons_.clear();
    onClosed_ = nullptr;
    watcher_.cancelAll();
}

gui::Window* MediaIconPicker::window() const { return static_cast<gui::Window*>(popup_.lock().get()); }

void MediaIconPicker::open(gui::Widget& host, MediaID media, Func<void()> onClosed) {
    if (!popup_.expired()) close();
    // The callbacks of the rows of an earlier popup end with it.
    watcher_.cancelAll();
    gui::WindowParams params;
    params.title = "PLAYER_LAYOUT.ADD.ICON";
    params.size = Vec2f{180.0f, 180.0f};
    params.placeAtMouse = true;
    Shared<gui::Window> created = gui::makeChild<gui::Window>(*host.shared_from_this(), std::move(params));
    popup_ = created;
    media_ = media;
    onClosed_ = std::move(onClosed);

    Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(*created->getContent());
    flow->setSpacing(8.0f);
    flow->setMarginTop(8.0f);
    flow->setMarginLeft(8.0f);
    flow->setDirection(gui::FlowDirection::BoxRight);
    flow->setWidthFromParent(0.0f);

    icons_.clear();
    for (const workspace::MediaMetadataRow& row : workspace::mediaMetadataGet(*workspace_, media_, IconRowType))
        icons_.push_back(row.value);

    created->setOnClose([this, alive = watcher_.makeWatcher()](bool) {
        // Both the close control (1) and a dismissal (0) keep what was ticked.
        if (!alive->isValid()) return;
        saveIcons();
        if (!popup_.expired()) close();
    });
    buildRows(*flow);
    // The program's check boxes are wider than the rows' 24 pixels: the window grows downwards
    // until every row shows.
    created->setContentSize(false, true);
}

void MediaIconPicker::buildRows(gui::Widget& container) {
    for (const MediaIconEntry& entry : mediaIconTable) {
        Shared<gui::Flow> row = gui::makeChild<gui::Flow>(container);
        row->setDirection(gui::FlowDirection::Right);
        Shared<gui::Image> image = gui::makeChild<gui::Image>(*row);
        image->setSource(entry.image);
        image->setDimensions({24.0f, 24.0f});
        Shared<gui::CheckBox> box = gui::makeChild<gui::CheckBox>(*row);
        box->setDimensions({24.0f, 24.0f});
        // Set before the change callable exists, so setting it runs no toggle.
        box->setState(std::find(icons_.begin(), icons_.end(), entry.name) != icons_.end(), true, true);
        box->setOnChange(watcher_, [this, name = entry.name](bool on) { onIconToggled(name, on); });
    }
}

void MediaIconPicker::onIconToggled(std::string_view name, bool on) {
    auto found = std::find(icons_.begin(), icons_.end(), name);
    if (on && found == icons_.end()) icons_.emplace_back(name);
    else if (!on && found != icons_.end()) icons_.erase(found);
}

void MediaIconPicker::close() {
    popup_.close();
    if (onClosed_) onClosed_();
}

void MediaIconPicker::closeIfOpen() {
    if (!popup_.expired()) close();
}

void MediaIconPicker::saveIcons() {
    workspace::mediaMetadataRemove(*workspace_, media_, IconRowType);
    for (const std::string& name : icons_) workspace::mediaMetadataInsert(*workspace_, media_, IconRowType, name);
}
