#include "cards/export3/entity_row.h"

#include <fmt/format.h>

#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tooltip.h"
#include "program/entity_kind.h"
#include "util/image/image.h"
#include "util/image/load.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "workspace/avatars.h"
#include "workspace/export3/export_reader.h"

namespace exporter3 {

namespace {

constexpr float RowIconScale = 0.6f;

template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};

Vec3f rgb(const workspace::ColorRgb& color) { return {color[0], color[1], color[2]}; }

Shared<::Image> decodedAvatar(const EntitySource& resolver, const EntityUuid& uuid) {
    Optional<std::vector<u8>> bytes = resolver.avatar(uuid);
    if (!bytes || bytes->empty()) return {};
    // The decoder checks the picture's size before allocating; bytes from a file are untrusted.
    Optional<::Image> image = workspace::decodeAvatar(bytes->data(), bytes->size());
    if (!image) return {};
    return std::make_shared<::Image>(std::move(*image));
}

Shared<Texture> textureOf(const ::Image& image) {
    Renderer* renderer = Renderer::instance();
    if (!renderer) return {};
    auto texture = std::make_shared<Texture>(renderer);
    texture->create(*renderer, TextureFilter::Linear, 0);
    texture->uploadImage(image);
    return texture;
}

Shared<Texture> kindIconTexture(gui::Widget& widget, std::string_view path) {
    gui::Root* root = widget.root.get();
    TextureCache* cache = root ? root->textureCache() : nullptr;
    if (!cache) return {};
    return cache->get(ImageSource{std::string(path)}, TextureFilter::Linear, true, 0);
}

gui::TooltipDesc detailsTooltip(Shared<EntityRowDetails> details) {
    gui::TooltipDesc desc;
    desc.textIsKey = true;
    desc.contentBuilder = [details = std::move(details)](gui::Offscreen& into) { buildEntityDetails(*details, into); };
    return desc;
}

}  // namespace

std::string entityRowName(const EntityData& entity, const std::function<std::string(std::string_view)>& translate) {
    return std::visit(Overloaded{
                          [](const db::ShortcutData& shortcut) {
                              return shortcut.name.empty() ? shortcut.text() : shortcut.name;
                          },
                          [&](const db::TaggingData& tagging) {
                              if (!tagging.name.empty() || !translate) return tagging.name;
                              return translate("BOTTOM_BAR.CATEGORY_CELL.TAGGING");
                          },
                          [](const auto& record) { return record.name; },
                      },
                      entity.records());
}

Vec3f entityRowColor(const EntityData& entity) {
    return std::visit(Overloaded{
                          [](const db::LabelData& label) { return rgb(label.color); },
                          [](const db::TagData& tag) { return rgb(tag.color); },
                          [](const db::TagGroupData& group) { return rgb(group.color); },
                          [](const auto&) { return Vec3f{1.0f, 1.0f, 1.0f}; },
                      },
                      entity.records());
}

Shared<EntityRowDetails> addEntityRow(const EntityRowParams& params) {
    Optional<EntityUuid> uuid = params.entity.entityUuid();
    if (!uuid) return {};
    gui::Widget& parent = params.parent;
    const std::function<std::string(std::string_view)> translate = [&parent](std::string_view key) {
        return gui::translatedText(parent, key);
    };

    auto details = std::make_shared<EntityRowDetails>(EntityRowDetails{
        .watcherMaster = &params.watcherMaster,
        .document = &params.document,
        .kind = params.entity.index(),
        .resolver = params.resolver,
        .entityUuid = *uuid,
        .avatar = decodedAvatar(params.resolver, *uuid),
        .secondaryText = {},
    });
    if (const auto* tagging = std::get_if<db::TaggingData>(&params.entity.records()))
        details->secondaryText =
            fmt::format("{}: {}", translate("TAGGING.TAG_COUNT"), tagging->entities.liveCount());

    const Vec3f color = entityRowColor(params.entity);
    const std::string text = entityRowName(params.entity, translate);
    const std::string_view icon = kindIcon(params.entity.kind());
    Shared<Texture> avatar = details->avatar ? textureOf(*details->avatar) : Shared<Texture>{};

    if (!params.onToggle) {
        Shared<gui::Button> button = gui::makeChild<gui::Button>(parent);
        button->setAutoWidth(true);
        button->setText(text);
        if (avatar)
            button->setIconTexture(avatar, RowIconScale);
        else
            button->setIcon(icon, RowIconScale);
        button->setIconColor({color.x, color.y, color.z, 1.0f});
        button->setTooltip(detailsTooltip(details));
        return details;
    }

    Shared<gui::CheckBox> box = gui::makeChild<gui::CheckBox>(parent);
    box->setState(params.checked, false, true);
    box->setText(text);
    box->setColor({color.x, color.y, color.z, 0.1f});
    if (Shared<Texture> texture = avatar ? avatar : kindIconTexture(parent, icon)) {
        box->setIcon(texture);
        for (const Shared<gui::Widget>& child : box->children)
            if (auto* image = dynamic_cast<gui::Image*>(child.get())) image->setColor(Vec4f{color.x, color.y, color.z, 1.0f});
    }
    if (gui::Button* inner = box->boxButton()) inner->setTooltip(detailsTooltip(details));
    box->setOnChange(params.watcherMaster,
                     [entity = params.entity, onToggle = params.onToggle](bool checked) { onToggle(entity, checked); });
    return details;
}

void buildEntityDetails(const EntityRowDetails& details, gui::Widget& into) {
    Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(into);
    flow->setDirection(gui::FlowDirection::Down).setSpacing(8.0f);
    gui::makeChild<gui::Text>(*flow)->setFont("thick").setText(EntityData::kindName(details.kind));
    if (!details.secondaryText.empty()) gui::makeChild<gui::Text>(*flow)->setText(details.secondaryText);
    if (details.avatar) {
        Shared<gui::Image> image = gui::makeChild<gui::Image>(*flow);
        image->setDimensions({96.0f, 96.0f});
        image->setImage(*details.avatar);
    }
    gui::makeChild<gui::Text>(*flow)->setPtSize(8).setText(fmt::format("UUID: {}", details.entityUuid.uuid().toString()));

    if (!details.document || !details.watcherMaster) return;
    std::vector<const EntityData*> dependents = requiredBy(details.document->records, details.entityUuid);
    if (dependents.empty()) return;
    gui::makeChild<gui::Text>(*flow)->setText("Required by:");
    Shared<gui::Flow> rows = gui::makeChild<gui::Flow>(*flow);
    rows->setDirection(gui::FlowDirection::Down).setSpacing(4.0f);
    for (const EntityData* dependent : dependents)
        addEntityRow({*details.watcherMaster, *rows, details.resolver, *details.document, *dependent, false, {}});
}

}  // namespace exporter3
