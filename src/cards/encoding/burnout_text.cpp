#include "cards/encoding/burnout_text.h"

#include <fmt/format.h>

#include "cards/object_states/object_states_box.h"
#include "clip/burnout_band_renderer.h"
#include "gui/color/color_selector.h"
#include "gui/components/file_picker.h"
#include "gui/components/pickers.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/image.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/window.h"
#include "program/settings.h"
#include "util/image/load.h"
#include "util/log.h"
#include "util/math/mat4.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace {

constexpr const char* SelectorLayout = "layouts/burnout_text_selector.xml";
constexpr const char* PlaceholderPhoto = "placeholder_photo.webp";
// The preview square, and how much larger the text is drawn in it than in a frame of that height.
constexpr u32 PreviewSide = 512;
constexpr float PreviewTextScale = 1.5f;
// "drag_text_size" shows the size in four-hundredths of the frame height.
constexpr float TextSizeUnits = 400.0f;

std::string_view alignVertName(BurnoutTextData::AlignVert align) {
    switch (align) {
        case BurnoutTextData::AlignVert::top: return "top";
        case BurnoutTextData::AlignVert::center: return "center";
        default: return "bottom";
    }
}

Optional<BurnoutTextData::AlignVert> alignVertFromName(std::string_view name) {
    if (name == "top") return BurnoutTextData::AlignVert::top;
    if (name == "center") return BurnoutTextData::AlignVert::center;
    if (name == "bottom") return BurnoutTextData::AlignVert::bottom;
    return {};
}

}  // namespace

BurnoutText::BurnoutText(Workspace& workspace) : workspace_(workspace) {}

BurnoutText::~BurnoutText() {
    if (isOpen()) closeSelector();
    watchers_.cancelAll();
    presetName_.reset();
    iconPicker_.reset();
    dropWidgets();
    preview_.reset();
    renderer_.reset();
}

Shared<gui::Window> BurnoutText::window() const { return window_.lock(); }

bool BurnoutText::preserveText() const {
    const Settings* settings = workspace_.host().programSettings();
    return settings && settings->burnout_selector_preserve_text;
}

void BurnoutText::dropWidgets() {
    gbData.reset();
    butRemove.reset();
    csBg.reset();
    sliderBgOpacity.reset();
    csText.reset();
    csBottomText.reset();
    ebText.reset();
    dragTextSize.reset();
    dropdownPlacement.reset();
    butConfirm.reset();
    cbPreserveText.reset();
    imagePreview.reset();
}

void BurnoutText::showSelector(gui::Widget& host, BurnoutSelectorOptions options, const BurnoutTextData& initial,
                               ChangeCallback onChange, Func<void()> onRemove, Func<void()> onClosed) {
    if (isOpen()) closeSelector();
    saveAsDefault_ = options.saveAsDefault;
    // A new renderer and an empty preview for every opening.
    renderer_.reset();
    if (Renderer* renderer = workspace_.host().renderer()) {
        gui::RootRef root = host.root;
        clip::FontLookup fonts = [root](std::string_view name) -> Font* {
            gui::Root* current = root.get();
            return current ? current->findFontOrNull(name) : nullptr;
        };
        renderer_ = std::make_unique<clip::BurnoutBandRenderer>(*renderer, std::move(fonts), workspace_.path());
        preview_ = std::make_unique<Framebuffer>(*renderer);
    } else {
        preview_.reset();
    }
    ++rendererGeneration_;

    gui::WindowParams params;
    params.title = "MEDIA_LIST.BURN_OUT_TEXT_SETTINGS";
    params.size = Vec2f{604.0f, 508.0f};
    params.resizable = false;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(host, std::move(params));
    window_ = window;
    onChange_ = std::move(onChange);
    onChangeWatcher_ = watchers_.makeWatcher();
    onRemove_ = std::move(onRemove);
    onRemoveWatcher_ = watchers_.makeWatcher();
    onClosed_ = std::move(onClosed);
    onClosedWatcher_ = watchers_.makeWatcher();
    window->placeAtMouse();
    // Both the close button and a dismissal keep what was edited.
    window->setOnClose([this, watcher = watchers_.makeWatcher()](bool) {
        if (watcher->isValid()) confirm();
    });

    data_ = initial;
    options_ = options;
    try {
        build(*window, initial);
    } catch (...) {
        window->removeFromParent();
        window_.reset();
        dropWidgets();
        throw;
    }
}

void BurnoutText::build(gui::Window& window, const BurnoutTextData& initial) {
    gui::XmlLayout layout = gui::loadLayout(*window.getContent(), SelectorLayout);
    gbData = layout.get<gui::GroupBox>("gb_data");
    butRemove = layout.get<gui::Button>("but_remove");
    csBg = layout.get<gui::ColorSelector>("cs_bg");
    sliderBgOpacity = layout.get<gui::Slider>("slider_bg_opacity");
    csText = layout.get<gui::ColorSelector>("cs_text");
    csBottomText = layout.get<gui::ColorSelector>("cs_bottom_text");
    ebText = layout.get<gui::EditBox>("eb_text");
    dragTextSize = layout.get<gui::Drag>("drag_text_size");
    dropdownPlacement = layout.get<gui::DropdownList>("dropdown_placement");
    Shared<gui::Flow> alignFlow = layout.get<gui::Flow>("flow_text_align");
    Shared<gui::Flow> fontFlow = layout.get<gui::Flow>("flow_text_font");
    Shared<gui::Flow> browseFlow = layout.get<gui::Flow>("browse_handler");
    butConfirm = layout.get<gui::Button>("but_confirm");
    cbPreserveText = layout.get<gui::CheckBox>("cb_preserve_text");
    imagePreview = layout.get<gui::Image>("image_preview");

    ebText->setEditable(options_.textEditable);
    ebText->setVisible(options_.textEditable);
    csText->setVisible(options_.textColorVisible);

    // Texts never edited take the look of the workspace's "default" preset, or the defaults.
    bool saveDefault = false;
    if (!initial.loaded) {
        bool loaded = false;
        guardStore("BURNOUT_TEXT.LOAD_FAILED", [&] { loaded = data_.loadState(workspace_, "default"); });
        if (!loaded) {
            data_.reset();
            saveDefault = true;
        }
    }
    if (data_.text.empty())
        data_.text = initial.text.empty() ? std::string("Text") : initial.text;
    else if (!initial.text.empty())
        data_.text = initial.text;
    if (saveDefault) {
        const bool includeText = preserveText();
        guardStore("BURNOUT_TEXT.SAVE_FAILED", [&] { data_.saveState(workspace_, "default", includeText); });
    }

    butRemove->setEnabled(onRemove_ && onRemoveWatcher_->isValid());
    butRemove->setOnClick(watchers_, [this] { removeAndClose(); });

    icon_.absolutePath = data_.icon.absolutePath;
    icon_.relativePath = data_.icon.relativePath;
    gui::FilePickerHost pickerHost;
    pickerHost.mainWidget = &window;
    pickerHost.openSelector = [this](gui::Widget& parent, gui::FileSelectorParams params,
                                     gui::FileSelectorResult onResult) {
        gui::FileSelectorServices services;
        if (const Settings* settings = workspace_.host().programSettings())
            services.nativeFileDialogs = settings->native_file_dialogs;
        return gui::openFileSelector(std::move(services), parent, std::move(params), std::move(onResult));
    };
    iconPicker_ = gui::createFilePicker(icon_, pickerHost, std::string_view(workspace_.path()), browseFlow.get(),
                                        [this] {
                                            data_.icon.absolutePath = icon_.absolutePath;
                                            data_.icon.relativePath = icon_.relativePath;
                                            renderPreview();
                                        });

    bindControls();
    gui::createAlignPicker(watchers_, *alignFlow, [this](uint32_t align) {
        if (align > 2) return;
        data_.align_horiz = static_cast<BurnoutTextData::AlignHoriz>(align);
        renderPreview();
    });
    gui::createFontSelector(watchers_, *fontFlow, [this](std::string_view font) {
        data_.font_name = std::string(font);
        renderPreview();
    });
    cbPreserveText->setState(preserveText(), false, false);
    cbPreserveText->setOnChange(watchers_, [this](bool on) {
        if (Settings* settings = workspace_.host().programSettings()) {
            settings->burnout_selector_preserve_text = on;
            settings->modified = true;
        }
    });

    if (saveAsDefault_) {
        gbData->setVisible(false);
    } else {
        gui::ObjectStatesBox box;
        box.init(&workspace_, &watchers_, presetsMenu_, &presetName_);
        box.stateType = workspace::ObjectStateType::burnoutText;
        box.parent = gbData->getContent();
        box.onSave = [this](std::string_view name) { savePreset(name); };
        box.onLoad = [this](std::string_view name) { loadPreset(name); };
        box.onRemove = [this](std::string_view name) { removePreset(name); };
        gui::ObjectStatesBox::buildButtons(watchers_, box);
    }

    butConfirm->setOnClick(watchers_, [this] { confirm(); });
    renderPreview();
}

void BurnoutText::bindControls() {
    csBg->setColor({data_.background_color[0], data_.background_color[1], data_.background_color[2]}, false);
    csBg->setOnChange(watchers_, [this](Vec3f color) {
        data_.background_color[0] = color.x;
        data_.background_color[1] = color.y;
        data_.background_color[2] = color.z;
        renderPreview();
    });
    sliderBgOpacity->setValue(data_.background_color[3]);
    sliderBgOpacity->setOnChange([this, watcher = watchers_.makeWatcher()] {
        if (!watcher->isValid()) return;
        data_.background_color[3] = sliderBgOpacity->getValue();
        renderPreview();
    });
    csText->setColor({data_.text_color[0], data_.text_color[1], data_.text_color[2]}, false);
    csText->setOnChange(watchers_, [this](Vec3f color) {
        data_.text_color = {color.x, color.y, color.z};
        renderPreview();
    });
    csBottomText->setColor({data_.bottom_text_color[0], data_.bottom_text_color[1], data_.bottom_text_color[2]}, false);
    csBottomText->setOnChange(watchers_, [this](Vec3f color) {
        data_.bottom_text_color = {color.x, color.y, color.z};
        renderPreview();
    });
    ebText->setText(data_.text, false);
    ebText->setOnChange(watchers_, [this] {
        data_.text = ebText->getText();
        renderPreview();
    });
    dragTextSize->setValue(data_.text_size * TextSizeUnits, false);
    dragTextSize->setOnChange(watchers_, [this](float value) {
        data_.text_size = value / TextSizeUnits;
        renderPreview();
    });
    dropdownPlacement->select(alignVertName(data_.align_vert), false, true);
    dropdownPlacement->setOnSelect(watchers_, [this](std::string_view key) {
        Optional<BurnoutTextData::AlignVert> align = alignVertFromName(key);
        if (!align) return;
        data_.align_vert = *align;
        renderPreview();
    });
}

void BurnoutText::renderPreview() {
    if (onChange_ && onChangeWatcher_ && onChangeWatcher_->isValid()) onChange_(data_);
    Renderer* renderer = workspace_.host().renderer();
    if (!renderer || !preview_) return;
    if (!photoTried_) {
        photoTried_ = true;
        photo_ = Texture::fromImage(*renderer, ImageSource{PlaceholderPhoto, false}, TextureFilter::Linear);
    }
    preview_->resize({PreviewSide, PreviewSide}, FramebufferFormat::Rgba, TextureFilter::Linear, false, false);
    {
        StateGuard target = renderer->pushFramebuffer(preview_.get());
        StateGuard viewport = renderer->pushViewport(0, 0, static_cast<i32>(PreviewSide),
                                                     static_cast<i32>(PreviewSide));
        preview_->clear(true, false, {0.5f, 0.5f, 0.5f, 1.0f});
        if (photo_) {
            renderer->pushMatrix(Mat4::ortho(0.0f, 1.0f, 1.0f, 0.0f));
            renderer->drawTextureTinted(*photo_, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f});
            renderer->popMatrix();
        }
    }
    if (isOpen() && renderer_) {
        BurnoutTextData shown = data_;
        shown.text_size *= PreviewTextScale;
        // The icon is read again from its paths at every preview.
        FileReferenceCore icon;
        icon.absolutePath = data_.icon.absolutePath;
        icon.relativePath = data_.icon.relativePath;
        shown.icon = icon;
        renderer_->draw(*preview_, nullptr, shown);
    }
    if (renderer_) renderer_->endFrame();
    if (imagePreview) {
        imagePreview->setFramebuffer(preview_.get(), TextureFilter::Linear);
        imagePreview->setFramebufferBottomUp(true);
    }
}

void BurnoutText::closeSelector() {
    if (Shared<gui::Window> window = window_.lock()) window->removeFromParent();
    window_.reset();
    presetName_.reset();
    presetsMenu_.close();
    if (onClosed_ && onClosedWatcher_ && onClosedWatcher_->isValid()) {
        // Run once: a later close of the same opening does not call it again.
        Func<void()> closed = std::move(onClosed_);
        onClosed_ = nullptr;
        closed();
    }
}

void BurnoutText::confirm() {
    if (saveAsDefault_) {
        const bool includeText = preserveText() && options_.textEditable;
        guardStore("BURNOUT_TEXT.SAVE_FAILED", [&] { data_.saveState(workspace_, "default", includeText); });
    }
    renderPreview();
    if (isOpen()) closeSelector();
}

void BurnoutText::removeAndClose() {
    if (onRemove_ && onRemoveWatcher_ && onRemoveWatcher_->isValid()) onRemove_();
    if (isOpen()) closeSelector();
}

bool BurnoutText::guardStore(std::string_view failedKey, Func<void()> operation) {
    try {
        operation();
        return true;
    } catch (const std::exception& error) {
        log::write(log::Error, "Burned-in text preset: {}", error.what());
        const std::string text = fmt::format("{}: {}", workspace_.host().translate(failedKey), error.what());
        if (Shared<gui::Window> window = window_.lock())
            gui::notify(*window, gui::NotificationTitle::ERROR, text);
        else
            workspace_.host().notify(NotificationTitle::error, text);
        return false;
    }
}

void BurnoutText::savePreset(std::string_view name) {
    const bool includeText = preserveText();
    guardStore("BURNOUT_TEXT.SAVE_FAILED", [&] { data_.saveState(workspace_, name, includeText); });
}

void BurnoutText::loadPreset(std::string_view name) {
    // Read into a copy: a failing read leaves the edited settings as they were.
    BurnoutTextData loaded = data_;
    bool found = false;
    if (!guardStore("BURNOUT_TEXT.LOAD_FAILED", [&] { found = loaded.loadState(workspace_, name); })) return;
    if (!found) return;
    data_ = loaded;
    renderPreview();
}

void BurnoutText::removePreset(std::string_view name) {
    guardStore("BURNOUT_TEXT.REMOVE_FAILED",
               [&] { workspace_.objectStateRemove(workspace::ObjectStateType::burnoutText, "", name); });
}

gui::LayoutContract burnoutTextSelectorLayoutContract() {
    return {SelectorLayout,
            {
                {"gb_data", gui::WidgetType::GroupBox},
                {"but_remove", gui::WidgetType::Button},
                {"cs_bg", gui::WidgetType::ColorSelector},
                {"slider_bg_opacity", gui::WidgetType::Slider},
                {"cs_text", gui::WidgetType::ColorSelector},
                {"cs_bottom_text", gui::WidgetType::ColorSelector},
                {"eb_text", gui::WidgetType::EditBox},
                {"drag_text_size", gui::WidgetType::Drag},
                {"dropdown_placement", gui::WidgetType::DropdownList},
                {"flow_text_align", gui::WidgetType::Flow},
                {"flow_text_font", gui::WidgetType::Flow},
                {"browse_handler", gui::WidgetType::Flow},
                {"but_confirm", gui::WidgetType::Button},
                {"cb_preserve_text", gui::WidgetType::CheckBox},
                {"image_preview", gui::WidgetType::Image},
            }};
}
