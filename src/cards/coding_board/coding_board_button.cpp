#include "cards/coding_board/coding_board_button.h"

#include <array>
#include <cmath>

#include "cards/coding_board/coding_board_rules.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/entity_list/entity_cache_store.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tooltip.h"
#include "util/render/texture.h"
#include "workspace/coding_boards.h"
#include "workspace/workspace.h"

namespace {

// The shapes whose outline is fitted into the smaller side: the press must hit the disc.
bool hitsShape(i32 shape, Vec2f p, Vec4f rect) {
    const bool inBox = rect.x <= p.x && p.x <= rect.x + rect.z && rect.y <= p.y && p.y <= rect.y + rect.w;
    switch (shape) {
        case 0:
        case 1:
        case 3:
        case 6: return inBox;
        case 2:
        case 4:
        case 5: {
            const float dx = p.x - (rect.x + rect.z / 2);
            const float dy = p.y - (rect.y + rect.w / 2);
            return inBox && std::sqrt(dx * dx + dy * dy) < 0.5f * std::min(rect.z, rect.w);
        }
        default: return false;
    }
}

// The button's bindings in the order the button shows them: tag, player, label, team.
std::array<std::pair<const Uuid*, exporter3::EntityKind>, 4> boundEntities(const db::CodingBoardObject& object) {
    return {{{&object.tagUuid, exporter3::EntityKind::Tag},
             {&object.playerUuid, exporter3::EntityKind::Player},
             {&object.labelUuid, exporter3::EntityKind::Label},
             {&object.teamUuid, exporter3::EntityKind::Team}}};
}

}  // namespace

CodingBoardButton::CodingBoardButton(gui::Widget& parent, const db::CodingBoardObject& object, u32 key) : key_(key) {
    Shared<gui::Button> button = gui::makeChild<gui::Button>(parent);
    buttonHandle_ = gui::WidgetHandle(button);
    button_ = button.get();
    canvas_ = gui::makeChild<gui::Custom>(*button).get();
    row_ = gui::makeChild<gui::Flow>(*button).get();
    column_ = gui::makeChild<gui::Flow>(*row_).get();

    button_->setFont("thick");
    button_->setBackgroundColor({1, 1, 1, 0});
    row_->setDirection(gui::FlowDirection::Right)
        .setSpacing(4)
        .setAlignHoriz(gui::AlignHoriz::Center)
        .setAlignVert(gui::AlignVert::Center)
        .setInnerAlignHoriz(gui::AlignHoriz::Center)
        .setInnerAlignVert(gui::AlignVert::Center);
    column_->setDirection(gui::FlowDirection::Down).setInnerAlignHoriz(gui::AlignHoriz::Center);
    column_->setMargin(8);
    column_->setMarginBottom(0);
    setCounterSettings(object);
    canvas_->setOnDraw(watchers_, [this](gui::Painter& painter) { drawCanvas(painter); });
    applyShape(object);
}

CodingBoardButton::~CodingBoardButton() {
    buttonHandle_.close();
    iconHandle_.close();
}

gui::Button* CodingBoardButton::button() const { return buttonHandle_.lock() ? button_ : nullptr; }

void CodingBoardButton::setCounterSettings(const db::CodingBoardObject& object) {
    counterOn_ = object.counter.has_value();
    if (object.counter) {
        counterAlign_ = static_cast<i32>(object.counter->align);
        counterPtSize_ = static_cast<i32>(object.counter->pointSize);
    }
}

void CodingBoardButton::update(EntityCache& cache, const db::CodingBoardObject& object, bool storedUnits,
                               Optional<Vec2f> position, Optional<Vec2f> size, float zoom) {
    if (!button()) return;
    setCounterSettings(object);
    zoom_ = zoom;
    column_->clearChildren();
    iconHandle_.close();

    Vec2f pos = codingBoardFinite(object.position);
    Vec2f dims = codingBoardFinite(object.dimensions);
    if (!storedUnits) {
        pos = pos * zoom;
        dims = dims * zoom;
    }
    if (position) pos = *position;
    if (size) dims = *size;
    button_->setRect(pos, dims);
    canvas_->setDimensions(dims);

    placeIcon(0, cache, *button_, object, dims);
    placeIcon(3, cache, *column_, object, dims);
    textColor_ = codingBoardTextColor(object);
    if (gui::Image* left = placeIcon(1, cache, *row_, object, dims)) row_->sendChildToBack(left);
    placeIcon(2, cache, *row_, object, dims);
    // An inside icon lies between the canvas and the texts.
    button_->bringChildToFront(row_);

    shortcutShown_ = false;
    if (!object.name.empty()) {
        Shared<gui::Flow> nameRow = gui::makeChild<gui::Flow>(*column_);
        nameRow->setSpacing(8).setInnerAlignVert(gui::AlignVert::Center).setDirection(gui::FlowDirection::Right);
        if (Optional<std::string> shortcut = shortcutLabel(cache, object)) {
            Shared<gui::Text> label = gui::makeChild<gui::Text>(*nameRow);
            label->setColor(textColor_)
                .setPtSize(codingBoardPointSize(static_cast<float>(object.pointSize), 1.0f, zoom))
                .setFont("thick")
                .setText(fmt::format("[{}]", *shortcut));
        }
        Shared<gui::Text> name = gui::makeChild<gui::Text>(*nameRow);
        gui::Root* root = button_->root.get();
        name->setFont("thick")
            .setColor(textColor_)
            .setShadow(true, root ? std::optional<Vec4f>(root->getColor("text_shadow")) : std::nullopt, 1.0f)
            .setPtSize(codingBoardPointSize(static_cast<float>(object.pointSize), 1.3f, zoom))
            .setText(object.name);
        // A short name keeps its natural width, a long one wraps within the row.
        const float naturalWidth = name->contentWidth();
        name->setWidthFromParent(0);
        name->setBreakWidthAuto();
        name->setAlign(gui::AlignHoriz::Center, name->verticalAlign());
        name->setMaxWidth(naturalWidth);
    }

    if (!object.nameExclusive) {
        const auto bindings = boundEntities(object);
        for (const auto& [uuid, kind] : bindings) {
            if (!uuid->isValid()) continue;
            Optional<EntityId> id = cache.find(exporter3::EntityUuid(kind, *uuid));
            if (!id || entityIdKind(*id) != kind) continue;
            // The current row, so that a button shows what the database holds now. Copied: the
            // texts are built after further cache reads.
            Optional<std::string> text;
            switch (kind) {
                case exporter3::EntityKind::Tag:
                    if (auto* tag = cache.tags().load(std::get<entity_id_index::Tag>(*id))) text = tag->name;
                    break;
                case exporter3::EntityKind::Player:
                    if (auto* player = cache.players().load(std::get<entity_id_index::Player>(*id)))
                        text = player->name;
                    break;
                case exporter3::EntityKind::Label:
                    if (auto* label = cache.labels().load(std::get<entity_id_index::Label>(*id))) text = label->name;
                    break;
                default:
                    if (auto* team = cache.teams().load(std::get<entity_id_index::Team>(*id))) text = team->name;
                    break;
            }
            if (text) addLine(*text, kind == exporter3::EntityKind::Tag ? 1.25f : 1.0f, object, cache);
        }
    }
    placeIcon(4, cache, *column_, object, dims);

    if (!counterOn_) {
        counterText_.release();
    } else if (!counterText_.isValid() || counterText_.text().empty()) {
        if (gui::Root* root = button_->root.get()) {
            counterText_.setFont(root->findFont("thick"));
            counterText_.setPtSize(codingBoardPointSize(static_cast<float>(counterPtSize_), 1.5f, zoom));
            counterText_.setText("0");
        }
    }

    const std::string strokeText = object.stroke ? object.stroke->toText() : std::string();
    gui::TooltipDesc tooltip;
    tooltip.text = object.tooltip;
    tooltip.shortcut = strokeText;
    button_->setTooltip(std::move(tooltip));
    applyShape(object);
}

Optional<std::string> CodingBoardButton::shortcutLabel(EntityCache& cache, const db::CodingBoardObject& object) {
    if (shortcutShown_ || !object.strokeShown || object.nameExclusive) return {};
    if (object.stroke) {
        shortcutShown_ = true;
        return object.stroke->toText();
    }
    const auto bindings = boundEntities(object);
    for (const auto& [uuid, kind] : bindings) {
        if (!uuid->isValid()) continue;
        // Only the first bound entity may lend its shortcut.
        if (Optional<EntityId> id = cache.find(exporter3::EntityUuid(kind, *uuid))) {
            if (Optional<std::string> text = cache.shortcutText(*id)) {
                shortcutShown_ = true;
                return text;
            }
        }
        break;
    }
    return {};
}

void CodingBoardButton::addLine(const std::string& name, float factor, const db::CodingBoardObject& object,
                                EntityCache& cache) {
    Shared<gui::Flow> line = gui::makeChild<gui::Flow>(*column_);
    line->setSpacing(4 * zoom_).setDirection(gui::FlowDirection::Right).setInnerAlignVert(gui::AlignVert::Center);
    Optional<std::string> shortcut = shortcutLabel(cache, object);
    Shared<gui::Text> text = gui::makeChild<gui::Text>(*line);
    text->setPtSize(codingBoardPointSize(static_cast<float>(object.pointSize), factor, zoom_))
        .setText(shortcut ? fmt::format("[{}] {}", *shortcut, name) : name)
        .setColor(textColor_)
        .setFont("thick");
    text->setWidthFromParent(0);
    text->setBreakWidthAuto();
    text->setAlign(gui::AlignHoriz::Center, text->verticalAlign());
}

gui::Image* CodingBoardButton::placeIcon(u32 placement, EntityCache& cache, gui::Widget& parent,
                                         const db::CodingBoardObject& object, Vec2f size) {
    if (static_cast<u32>(object.iconAlign) != placement || !object.icon.isSet()) return nullptr;
    if (icon_.absolutePath != object.icon.absolutePath || icon_.relativePath != object.icon.relativePath) {
        icon_.absolutePath = object.icon.absolutePath;
        icon_.relativePath = object.icon.relativePath;
        icon_.markForReload();
    }
    const std::string directory = cache.workspace().path();
    Shared<Texture> texture = icon_.getTexture(WorkspaceDirectory(directory));
    if (!texture || !texture->isValid()) return nullptr;

    Shared<gui::Image> image = gui::makeChild<gui::Image>(parent);
    iconHandle_ = gui::WidgetHandle(image);
    image->setTexture(texture);
    image->setFill(gui::ImageFill::Contain);
    image->setColorRgb(object.iconColor);
    image->setRoundRadius(6);
    const float iconSize = codingBoardFinite(object.iconSize);
    if (placement == 0) {
        image->setDimensions(size);
        image->setScale(iconSize);
    } else {
        const float s = std::min(size.x, size.y) * iconSize;
        const auto pixels = texture->size();
        const float aspect = pixels.y > 0 ? static_cast<float>(pixels.x) / static_cast<float>(pixels.y) : 1.0f;
        if (placement == 1 || placement == 2) {
            image->setDimensions({aspect * s, s});
        } else {
            image->setDimensions({s, s / aspect});
        }
    }
    return image.get();
}

void CodingBoardButton::applyShape(const db::CodingBoardObject& object) {
    shape_.shape = static_cast<i32>(object.shape);
    shape_.fillColor = object.backgroundColor;
    shape_.borderColor = object.borderColor;
    shape_.borderThickness = std::max(0.0f, codingBoardFinite(object.borderThickness * zoom_));
    if (gui::Button* button = this->button()) {
        const i32 shape = shape_.shape;
        button->setHitTest(
            watchers_, [shape](const gui::Button&, Vec2f mouse, Vec4f rect) { return hitsShape(shape, mouse, rect); });
    }
}

void refreshButtonPreview(uniqptr<CodingBoardButton>& preview, db::CodingBoardObject& previewRecord,
                          gui::Widget& container, const db::CodingBoardObject& edited, EntityCache& cache) {
    previewRecord = edited;
    previewRecord.position = {0, 0};
    if (!preview) preview = std::make_unique<CodingBoardButton>(container, previewRecord, 0);
    preview->update(cache, previewRecord, false, {}, {}, 1.0f);
}
