#include "cards/entity_edit/add_custom_metadata_popup.h"

#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"

namespace entity_edit {

namespace {

constexpr std::string_view AddCustomMetadataPopupLayout = "layouts/card/add_custom_metadata.xml";
constexpr Vec2f AddCustomMetadataSize{260.0f, 200.0f};

}  // namespace

AddCustomMetadataPopup::AddCustomMetadataPopup(gui::Widget& parent, Func<void(std::string, std::string)> onConfirm)
    : onConfirm_(std::move(onConfirm)) {
    gui::WindowParams params;
    params.title = "PLAYER_EDIT.ADD_CUSTOM_METADATA";
    params.size = AddCustomMetadataSize;
    params.placeAtMouse = true;
    gui::Widget& content = open(parent, params, gui::PopupOptions{});
    gui::XmlLayout layout = gui::loadLayout(content, AddCustomMetadataPopupLayout);
    key_ = layout.get<gui::EditBox>("eb_key").get();
    value_ = layout.get<gui::EditBox>("eb_value").get();
    confirm_ = layout.get<gui::Button>("but_confirm").get();
    key_->focus();
    key_->setOnChange(watcherMaster, [this] { updateConfirmButton(); });
    value_->setOnChange(watcherMaster, [this] { updateConfirmButton(); });
    key_->setOnSubmit(watcherMaster, [this] { confirm(); });
    value_->setOnSubmit(watcherMaster, [this] { confirm(); });
    confirm_->setOnClick(watcherMaster, [this] { confirm(); });
    updateConfirmButton();
}

AddCustomMetadataPopup::~AddCustomMetadataPopup() = default;

void AddCustomMetadataPopup::updateConfirmButton() {
    confirm_->setEnabled(!key_->getText().empty() && !value_->getText().empty());
}

void AddCustomMetadataPopup::confirm() {
    std::string name = key_->getText();
    std::string value = value_->getText();
    if (name.empty() || value.empty() || !onConfirm_) return;
    Func<void(std::string, std::string)> onConfirm = std::move(onConfirm_);
    onConfirm(std::move(name), std::move(value));
    close();
}

}  // namespace entity_edit
