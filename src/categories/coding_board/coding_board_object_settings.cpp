#include "categories/coding_board/coding_board_object_settings.h"

#include <array>
#include <string>

#include "cards/coding_board/coding_board_button.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/entity_list/select_entity_popup.h"
#include "categories/coding_board/board_file_picker_host.h"
#include "categories/coding_board/coding_board_layout_contracts.h"
#include "gui/color/color_selector.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/text.h"
#include "util/co/task_runner.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "workspace/workspace.h"

namespace categories::coding_board {

namespace {

constexpr std::array<BindingKind, 4> kBindingKinds{BindingKind::tag, BindingKind::player, BindingKind::label,
                                                   BindingKind::team};
constexpr std::array<const char*, 4> kBindingButtonIds{"but_tag", "but_player", "but_label", "but_team"};
constexpr std::array<const char*, 4> kRemoveButtonIds{"but_rm_tag", "but_rm_player", "but_rm_label", "but_rm_team"};
constexpr std::array<u32, 4> kPointSizes{12, 15, 18, 20};
constexpr std::array<CodingBoardShape, 7> kShapes{
    CodingBoardShape::none,     CodingBoardShape::rectangle, CodingBoardShape::circle, CodingBoardShape::trapezoid,
    CodingBoardShape::pentagon, CodingBoardShape::hexagon,   CodingBoardShape::shirt};
constexpr Vec3f kWhite{1, 1, 1};

// The shape's menu icon from the root's texture cache; none for a shape without one.
gui::ItemIcon shapeItemIcon(gui::Widget& widget, CodingBoardShape shape) {
    gui::ItemIcon icon;
    Optional<std::string_view> path = codingBoardShapeIcon(shape);
    gui::Root* root = widget.root.get();
    if (!path || !root || !root->textureCache()) return icon;
    icon.texture = root->textureCache()->get(ImageSource{std::string(*path), false}, TextureFilter::Linear, false, 0);
    return icon;
}

}  // namespace

CodingBoardObjectSettings::CodingBoardObjectSettings(gui::Widget& parent, db::CodingBoardObject& record, u32 key,
                                                     UsedStrokes& usedStrokes, EntityCache& cache)
    : record_(record), key_(key), usedStrokes_(usedStrokes), cache_(cache) {
    if (record_.counter) pendingCounter_ = *record_.counter;
    build(parent);
}

CodingBoardObjectSettings::~CodingBoardObjectSettings() {
    // The popups first: a confirm still queued in one must find the panel's callbacks gone.
    for (uniqptr<SelectEntityPopup>& popup : popups_) popup.reset();
    preview_.reset();
    watchers_.cancelAll();
}

SelectEntityPopup* CodingBoardObjectSettings::selectionPopup(BindingKind kind) const {
    return popups_[static_cast<std::size_t>(kind)].get();
}

void CodingBoardObjectSettings::pick(BindingKind kind) {
    const std::size_t slot = static_cast<std::size_t>(kind);
    popups_[slot].reset();
    Shared<gui::Widget> parent = layout_.getElementById("but_tag");
    if (!parent) return;
    EntitySelectParams params;
    params.workspace = &cache_.workspace();
    params.kind = bindingEntityKind(kind);
    params.pickOnly = true;
    params.onPick = [this, kind, alive = watchers_.makeWatcher()](const EntityId& id) {
        if (alive->isValid()) chosen(kind, id);
    };
    popups_[slot] = showSelectEntityPopup(*parent, std::move(params));
    // The popup closes from its own job: it is dropped at the runner's next turn, not inside it.
    popups_[slot]->onDone = [this, slot, alive = watchers_.makeWatcher()] {
        if (!alive->isValid()) return;
        cache_.workspace().taskRunner()->impl().eventQueue.post(watchers_, [this, slot] { popups_[slot].reset(); });
    };
}

void CodingBoardObjectSettings::chosen(BindingKind kind, const EntityId& id) {
    for (BindingKind bound : bindChosenEntity(cache_.workspace(), cache_, record_, kind, id)) {
        showBinding(bound);
        // A tag or a label lends the button its colour: the colour control shows it too.
        if (bound == BindingKind::tag || bound == BindingKind::label) {
            if (auto colour = std::dynamic_pointer_cast<gui::ColorSelector>(layout_.getElementById("cs")))
                colour->setColor(record_.backgroundColor, false);
        }
        edited();
    }
}

void CodingBoardObjectSettings::refreshPreview() {
    Shared<gui::Widget> parent = previewParent_.lock();
    // Button texts need their font; a root without it (a headless program) shows no preview.
    if (!parent || !parent->root || !parent->root->findFontOrNull("thick")) return;
    refreshButtonPreview(preview_, previewRecord_, *parent, record_, cache_);
}

void CodingBoardObjectSettings::buildIconPicker(gui::Flow& row) {
    iconReference_.absolutePath = record_.icon.absolutePath;
    iconReference_.relativePath = record_.icon.relativePath;
    iconReference_.addImageFilter();
    Workspace& workspace = cache_.workspace();
    gui::Widget* main = row.root ? static_cast<gui::Widget*>(row.root.get()) : &row;
    const std::string directory = workspace.path();
    const float rowWidth = row.dimensions.x;
    Shared<gui::FilePicker> picker = gui::createFilePicker(iconReference_, boardFilePickerHost(workspace, *main),
                                                           directory, &row, [this, alive = watchers_.makeWatcher()] {
                                                               if (!alive->isValid()) return;
                                                               record_.icon.absolutePath = iconReference_.absolutePath;
                                                               record_.icon.relativePath = iconReference_.relativePath;
                                                               edited();
                                                           });
    fitFilePickerRow(*picker, rowWidth);
}

Shared<gui::Widget> CodingBoardObjectSettings::element(std::string_view id) const { return layout_.getElementById(id); }

void CodingBoardObjectSettings::strokeCaptured(std::optional<KeyStroke> captured) {
    Optional<KeyStroke> stroke;
    if (captured) stroke = *captured;
    const bool duplicate = captureStroke(record_.stroke, stroke, usedStrokes_);
    if (auto warning = std::dynamic_pointer_cast<gui::Text>(layout_.getElementById("shortcut_warning_text"))) {
        if (duplicate) {
            warning->setTranslation("TAG_EDIT.DUPLICATE_DETECTED");
        } else {
            warning->setText("");
        }
    }
    edited();
}

db::CodingBoardCounter& CodingBoardObjectSettings::counterSettings() {
    return record_.counter ? *record_.counter : pendingCounter_;
}

void CodingBoardObjectSettings::showBinding(BindingKind kind) {
    Shared<gui::Button> button = bindingButtons_[static_cast<std::size_t>(kind)].lock();
    if (!button) return;
    if (Optional<std::string> name = bindingCaption(cache_, record_, kind)) {
        button->setText(*name);
    } else {
        button->setTranslation("NONE");
    }
}

void CodingBoardObjectSettings::build(gui::Widget& parent) {
    parent.clearChildren();
    layout_ = gui::loadLayout(parent, kButtonSettingsLayout);
    const gui::XmlLayout& layout = layout_;

    // Every initial value is set before its handler is attached, so building raises nothing.
    layout.get<gui::Text>("shortcut_warning_text");
    std::optional<KeyStroke> initialStroke;
    if (record_.stroke) initialStroke = *record_.stroke;
    Shared<gui::Flow> keyMapper = layout.get<gui::Flow>("flow_key_mapper");
    const float rowWidth = keyMapper->dimensions.x;
    gui::KeyStrokeCapture::build(capture_, *keyMapper, initialStroke,
                                 [this](std::optional<KeyStroke> stroke) { strokeCaptured(stroke); });
    // A flow takes its content's size, so a capture that fills its row would follow the panel's
    // width: it gets the row's width from the layout instead.
    if (capture_.button && rowWidth > 0) {
        capture_.button->clearWidthFromParent();
        capture_.button->setDimensions({rowWidth, 26});
    }
    Shared<gui::EditBox> text = layout.get<gui::EditBox>("eb_custom_text");
    text->setText(record_.name);
    text->setOnChange(watchers_, [this, box = Weak<gui::EditBox>(text)] {
        if (Shared<gui::EditBox> edit = box.lock()) record_.name = edit->getText();
        edited();
    });
    Shared<gui::CheckBox> exclusive = layout.get<gui::CheckBox>("cb_custom_text_exclusive");
    exclusive->setState(record_.nameExclusive, false);
    exclusive->setOnChange(watchers_, [this](bool on) {
        record_.nameExclusive = on;
        edited();
    });
    Shared<gui::EditBox> tooltip = layout.get<gui::EditBox>("eb_tooltip");
    tooltip->setText(record_.tooltip);
    tooltip->setOnChange(watchers_, [this, box = Weak<gui::EditBox>(tooltip)] {
        if (Shared<gui::EditBox> edit = box.lock()) record_.tooltip = edit->getText();
        edited();
    });
    Shared<gui::CheckBox> strokeShown = layout.get<gui::CheckBox>("cb_shortcut_shown");
    strokeShown->setState(record_.strokeShown, false);
    strokeShown->setOnChange(watchers_, [this](bool on) {
        record_.strokeShown = on;
        edited();
    });

    for (std::size_t i = 0; i < kBindingKinds.size(); ++i) {
        Shared<gui::Button> binding = layout.get<gui::Button>(kBindingButtonIds[i]);
        bindingButtons_[i] = binding;
        showBinding(kBindingKinds[i]);
        binding->setOnClick(watchers_, [this, kind = kBindingKinds[i]] { pick(kind); });
        layout.get<gui::Button>(kRemoveButtonIds[i])->setOnClick(watchers_, [this, kind = kBindingKinds[i]] {
            removeBinding(record_, kind);
            showBinding(kind);
            edited();
        });
    }

    for (u32 size : kPointSizes) {
        layout.get<gui::Button>("but_" + std::to_string(size))->setOnClick(watchers_, [this, size] {
            record_.pointSize = size;
            edited();
        });
        layout.get<gui::Button>("but_counter_" + std::to_string(size))->setOnClick(watchers_, [this, size] {
            counterSettings().pointSize = size;
            edited();
        });
    }

    auto colorControl = [&](const char* id, Vec3f& field) {
        Shared<gui::ColorSelector> selector = layout.get<gui::ColorSelector>(id);
        selector->setColor(field, false);
        selector->setOnChange(watchers_, [this, &field](Vec3f color) {
            field = color;
            edited();
        });
    };
    colorControl("cs", record_.backgroundColor);
    colorControl("cs_border", record_.borderColor);
    colorControl("cs_icon", record_.iconColor);

    auto dragControl = [&](const char* id, float& field) {
        Shared<gui::Drag> drag = layout.get<gui::Drag>(id);
        drag->setValue(field, false);
        drag->setOnChange(watchers_, [this, &field](float value) {
            field = value;
            edited();
        });
    };
    dragControl("drag_border_thickness", record_.borderThickness);
    dragControl("drag_img_size", record_.iconSize);

    Shared<gui::DropdownList> shape = layout.get<gui::DropdownList>("dropdown_shape");
    for (CodingBoardShape item : kShapes) {
        shape->addItem(codingBoardShapeName(item), codingBoardShapeLabelKey(item), true, shapeItemIcon(*shape, item));
    }
    shape->select(codingBoardShapeName(record_.shape), false, true);
    shape->setOnSelect(watchers_, [this](std::string_view name) {
        // An unknown name keeps the shape; the board is rebuilt all the same.
        if (Optional<CodingBoardShape> chosen = codingBoardShapeFromName(name)) record_.shape = *chosen;
        shapeChanged.emit();
    });

    buildIconPicker(*layout.get<gui::Flow>("browse_handler"));

    const std::pair<const char*, CodingBoardIconAlign> iconAligns[] = {
        {"but_img_inside", CodingBoardIconAlign::inside},
        {"but_img_left", CodingBoardIconAlign::left},
        {"but_img_right", CodingBoardIconAlign::right},
        {"but_img_top", CodingBoardIconAlign::top},
        {"but_img_bottom", CodingBoardIconAlign::bottom}};
    for (const auto& [id, align] : iconAligns) {
        layout.get<gui::Button>(id)->setOnClick(watchers_, [this, align] {
            record_.iconAlign = align;
            edited();
        });
    }

    Shared<gui::GroupBox> counter = layout.get<gui::GroupBox>("gb_counter");
    counter->setChecked(record_.counter.has_value());
    counter->setOnCheck(watchers_, [this](bool on) {
        if (on) {
            record_.counter = pendingCounter_;
        } else if (record_.counter) {
            pendingCounter_ = *record_.counter;
            record_.counter.reset();
        }
        edited();
    });
    const std::pair<const char*, CodingBoardCounterAlign> counterAligns[] = {
        {"but_counter_top", CodingBoardCounterAlign::top},
        {"but_counter_left", CodingBoardCounterAlign::left},
        {"but_counter_right", CodingBoardCounterAlign::right},
        {"but_counter_bottom", CodingBoardCounterAlign::bottom}};
    for (const auto& [id, align] : counterAligns) {
        layout.get<gui::Button>(id)->setOnClick(watchers_, [this, align] {
            counterSettings().align = align;
            edited();
        });
    }

    Shared<gui::ColorSelector> textColor = layout.get<gui::ColorSelector>("cs_text_color");
    Shared<gui::CheckBox> ownTextColor = layout.get<gui::CheckBox>("cb_custom_text_color");
    textColor->setVisible(record_.textColor.has_value());
    ownTextColor->setState(record_.textColor.has_value(), false);
    if (record_.textColor) textColor->setColor(*record_.textColor, false);
    ownTextColor->setOnChange(watchers_, [this, selector = Weak<gui::ColorSelector>(textColor)](bool on) {
        Shared<gui::ColorSelector> shown = selector.lock();
        if (shown) shown->setVisible(on);
        if (on) {
            record_.textColor = kWhite;
            if (shown) shown->setColor(kWhite, false);
        } else {
            record_.textColor.reset();
        }
        edited();
    });
    textColor->setOnChange(watchers_, [this](Vec3f color) {
        record_.textColor = color;
        edited();
    });

    previewParent_ = layout.getElementById("preview_parent");
    if (previewParent_.expired()) gui::XmlLayout::throwCannotFetchElement("preview_parent");
    refreshPreview();
    changed.subscribe(watchers_, [this](u32) { refreshPreview(); });
    shapeChanged.subscribe(watchers_, [this] { refreshPreview(); });
}

}  // namespace categories::coding_board
