#include "cards/entity_edit/custom_metadata_popup.h"

#include "gui/layout/xml_layout.h"
#include "gui/popups/translated_text.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"

namespace entity_edit {

namespace {

constexpr std::string_view CustomMetadataPopupLayout = "layouts/card/add_custom_metadata.xml";
constexpr Vec2f CustomMetadataPopupSize{250.0f, 72.0f};

}  // namespace

CustomMetadataPopup::CustomMetadataPopup(gui::Widget& parent, Func<void(std::string, std::string)> onSubmit)
    : onSubmit_(std::move(onSubmit)) {
    gui::WindowParams params;
    params.titleBar = false;
    params.size = CustomMetadataPopupSize;
    params.placeAtMouse = true;
    gui::Widget& content = open(parent, params, gui::PopupOptions{});
    gui::XmlLayout layout = gui::loadLayout(content, CustomMetadataPopupLayout);
    key_ = layout.get<gui::EditBox>("eb_key").get();
    value_ = layout.get<gui::EditBox>("eb_value").get();
    confirm_ = layout.get<gui::Button>("but_confirm").get();
    // Without labels in so small a popup, the empty boxes say what goes in them.
    key_->setPlaceholder(gui::translatedText(content, "PLAYER_EDIT.CUSTOM_NAME"));
    value_->setPlaceholder(gui::translatedText(content, "PLAYER_EDIT.CUSTOM_VALUE"));
    key_->focus();
    key_->setOnChange(watcherMaster, [this] { updateConfirm(); });
    value_->setOnChange(watcherMaster, [this] { updateConfirm(); });
    key_->setOnSubmit(watcherMaster, [this] { confirm(); });
    value_->setOnSubmit(watcherMaster, [this] { confirm(); });
    confirm_->setOnClick(watcherMaster, [this] { confirm(); });
    updateConfirm();
}

CustomMetadataPopup::~CustomMetadataPopup() = default;

void CustomMetadataPopup::updateConfirm() {
    confirm_->setEnabled(!key_->getText().empty() && !value_->getText().empty());
}

void CustomMetadataPopup::confirm() {
    std::string key = key_->getText();
    std::string value = value_->getText();
    if (key.empty() || value.empty() || !onSubmit_) return;
    Func<void(std::string, std::string)> onSubmit = std::move(onSubmit_);
    onSubmit(std::move(key), std::move(value));
    close();
}

}  // namespace entity_edit
