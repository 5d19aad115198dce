#include "cards/entity_edit/entity_editor.h"

#include "cards/entity_edit/entity_shortcut.h"
#include "cards/entity_edit/header_look.h"
#include "cards/entity_edit/kind_cards.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/entity_list/entity_list_menus.h"
#include "gui/color/color_selector.h"
#include "gui/components/key_stroke_capture.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/event.h"
#include "gui/file_selector/file_selector.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/translated_text.h"
#include "gui/widget_handle.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/image_file_picking.h"
#include "program/key_names.h"
#include "program/settings.h"
#include "util/co/task_runner.h"
#include "util/co/watcher.h"
#include "util/log.h"
#include "util/image/image.h"
#include "util/sdl/window_event.h"
#include "workspace/avatars.h"
#include "workspace/entity_cleanup.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/host.h"
#include "workspace/shortcuts.h"
#include "workspace/workspace.h"

namespace {

constexpr std::string_view HeaderLayout = "layouts/card/any_edit.xml";
constexpr float HeaderHeight = 150.0f;
constexpr float PersonHeaderHeight = 250.0f;
constexpr float PersonAvatarMargin = 8.0f;
constexpr float PersonAvatarTop = 40.0f;
constexpr float PersonAvatarSize = 120.0f;
constexpr float PersonTitleTop = 180.0f;
constexpr float EmptyShortcutWidth = 32.0f;
constexpr float ShortcutHeight = 24.0f;
constexpr u32 NameLimit = 50;
constexpr u32 DescriptionLimit = 300;

}  // namespace

struct EntityEditor::P {
    explicit P(Params params)
        : workspace(params.workspace),
          container(params.container),
          entityId(params.entityId),
          onChanged(std::move(params.onChanged)),
          cache(EntityCache::create(*params.workspace)) {}

    ~P() {
        if (Shared<gui::Widget> selector = colorSelector.lock(); selector && !selector->parent.expired())
            selector->removeFromParent();
        watcher.cancelAll();
        menuHandle.close();
        avatarPicker.reset();
        textPopup.reset();
        // The kind card saves and tells the owner, so onChanged still lives here.
        kindCard.reset();
    }

    void build() {
        gui::XmlLayout layout = gui::loadLayout(*container, HeaderLayout);
        shortcutButton = layout.get<gui::Button>("but_shortcut");
        menuButton = layout.get<gui::Button>("but_menu");
        nameButton = layout.get<gui::Button>("but_name");
        descButton = layout.get<gui::Button>("but_desc");
        background = layout.get<gui::Image>("image_bg");
        avatar = layout.get<gui::Image>("image_avatar");
        titleFlow = layout.get<gui::Flow>("flow_title");
        shortcutFlow = layout.get<gui::Flow>("flow_shortcut");
        // The picture fills the header at every layout: a panel that opens from no width at all
        // would otherwise leave it as wide as the header was when the card was built.
        if (Shared<gui::Widget> header = background->parent.lock()) {
            header->setOnLayout(
                [header = header.get(), picture = background.get()] { picture->setDimensions(header->dimensions); });
        }

        record = entity_edit::entityRecordLoad(*workspace, entityId);
        refreshName();
        refreshDescription();
        refreshPictures();
        showShortcut();
        const exporter3::EntityKind kind = entityIdKind(entityId);
        if (!shortcutOwnerType(kind)) {
            shortcutButton->setVisible(false);
        } else {
            shortcutButton->addWatchedListener(watcher,
                                               [this](const gui::Event& event) { return onShortcutKey(event); });
            shortcutButton->setOnClickArg(watcher, [this](int button) { onShortcutClick(button); });
        }
        if (!shortcutOwnerType(kind) || kind == exporter3::EntityKind::Kit)
            menuButton->setVisible(false);
        else
            menuButton->setOnClick(watcher, [this] { openMenu(); });
        buildKindCard();
    }

    EntityEditor::Context makeContext() {
        EntityEditor::Context context;
        context.workspace = workspace;
        context.container = container;
        context.entityId = entityId;
        context.onChanged = [this] {
            if (onChanged) onChanged();
        };
        context.onNameChanged = [this] { refreshName(); };
        return context;
    }

    void buildKindCard() {
        kindCard.reset();
        if (auto* tag = std::get_if<db::TagData>(&record)) {
            kindCard = entity_edit::createTagEditCard(makeContext(), *tag);
        } else if (auto* player = std::get_if<db::PlayerData>(&record)) {
            kindCard = entity_edit::createPlayerEditCard(makeContext(), *player);
        } else if (auto* match = std::get_if<db::MatchData>(&record)) {
            kindCard = entity_edit::createMatchEditCard(makeContext(), *match);
        } else if (auto* team = std::get_if<db::TeamData>(&record)) {
            kindCard = entity_edit::createTeamEditCard(makeContext(), *team);
        } else if (auto* label = std::get_if<db::LabelData>(&record)) {
            kindCard = entity_edit::createLabelEditCard(makeContext(), *label);
        } else if (auto* group = std::get_if<db::TagGroupData>(&record)) {
            kindCard = entity_edit::createTagGroupEditCard(makeContext(), *group);
        }
    }

    // The header shows what the cache holds: it follows the workspace's saves.
    void refreshName() {
        Optional<std::string> name = cache.name(entityId);
        if (!name) {
            nameButton->setVisible(false);
            return;
        }
        nameButton->setVisible(true);
        if (name->empty())
            nameButton->setTranslation("EMPTY");
        else
            nameButton->setText(*name);
        nameButton->setOnClick(watcher, [this, text = *name] { askText(false, text); });
    }

    void refreshDescription() {
        const exporter3::EntityKind kind = entityIdKind(entityId);
        const bool described = kind == exporter3::EntityKind::Tag || kind == exporter3::EntityKind::TagGroup;
        Optional<std::string> description = described ? cache.description(entityId) : Optional<std::string>{};
        descButton->setVisible(description.has_value());
        if (!description) return;
        if (description->empty())
            descButton->setTranslation("EMPTY");
        else
            descButton->setText(*description);
        descButton->setOnClick(watcher, [this, text = *description] { askText(true, text); });
    }

    // One text popup at a time: a second click replaces the first.
    void askText(bool description, std::string text) {
        textPopup.reset();
        dialogs::PopupEditBox::Params params;
        params.maxLength = description ? DescriptionLimit : NameLimit;
        params.text = std::move(text);
        textPopup = std::make_unique<dialogs::PopupEditBox>(*container, std::move(params));
        textPopup->onDone = [this, alive = watcher.makeWatcher()] {
            if (!alive->isValid()) return;
            // Freed on a later turn: the popup is still running the code that called onDone.
            workspace->taskRunner()->impl().eventQueue.post(watcher, [this] { textPopup.reset(); });
        };
        textPopup->setOnSubmit(watcher, [this, description](std::string_view entered) {
            if (description)
                applyDescription(std::string(entered));
            else
                applyName(std::string(entered));
        });
    }

    void applyName(std::string name) {
        entity_edit::entityRecordSetName(record, std::move(name));
        entity_edit::entityRecordSave(*workspace, record);
        if (onChanged) onChanged();
        refreshName();
    }

    void applyDescription(std::string description) {
        entity_edit::entityRecordSetDescription(record, std::move(description));
        entity_edit::entityRecordSave(*workspace, record);
        if (onChanged) onChanged();
        refreshDescription();
    }

    void refreshPictures() {
        const exporter3::EntityKind kind = entityIdKind(entityId);
        Optional<workspace::ColorRgb> stored = entity_edit::entityRecordColor(record);
        const Vec3f color = stored ? Vec3f{(*stored)[0], (*stored)[1], (*stored)[2]} : Vec3f{0.5f, 0.5f, 0.5f};
        const bool person = kind == exporter3::EntityKind::Player || kind == exporter3::EntityKind::Team;
        if (Shared<gui::Widget> header = background->parent.lock()) {
            header->setDimensions({header->dimensions.x, person ? PersonHeaderHeight : HeaderHeight});
        }
        if (person) {
            shortcutFlow->setAlignHoriz(gui::AlignHoriz::Left).setAlignVert(gui::AlignVert::Top);
            // The avatar stands below the shortcut row, the team's name below the avatar.
            avatar->setRect({PersonAvatarMargin, PersonAvatarTop}, {PersonAvatarSize, PersonAvatarSize});
            avatar->setRoundRadius(static_cast<u8>(PersonAvatarSize / 2.0f));
            titleFlow->setMarginTop(PersonTitleTop);
        }
        if (kind == exporter3::EntityKind::Player) titleFlow->setVisible(false);

        avatar->setTexture(nullptr);
        avatarShown = false;
        if (Optional<Uuid> uuid = cache.plainUuidOf(entityId); uuid && person) {
            const workspace::AvatarTable table = kind == exporter3::EntityKind::Player ? workspace::AvatarTable::players
                                                                                       : workspace::AvatarTable::teams;
            if (Shared<::Image> picture = workspace::avatarLoadImage(*workspace, table, *uuid)) {
                avatar->setImage(*picture);
                avatarShown = true;
            }
        }
        const Vec3f text = entity_edit::headerTextColor(color);
        nameButton->setTextColorRgb(text).setIconColorRgb(text);
        menuButton->setTextColorRgb(text).setIconColorRgb(text);
        const std::string_view picture = entity_edit::headerKindPicture(kind);
        background->setSource(picture.empty() ? std::string_view("gui/line.webp") : picture);
        background->setColorRgb(color);
    }

    void openMenu() {
        const exporter3::EntityKind kind = entityIdKind(entityId);
        const bool hasColor = entity_edit::entityRecordColor(record).has_value();
        auto entries = entity_edit::headerMenuEntries(kind, hasColor, avatarShown);
        Shared<gui::ContextMenu> menu = gui::ContextMenu::create(menuHandle, *container, std::nullopt);
        for (const auto& entry : entries) menu->addIconButton(entry.id, entry.text, entry.icon, entry.iconColor);
        menu->setOnSubmit(watcher, [this](u32 id) { onMenuEntry(id); });
    }

    Optional<workspace::AvatarTable> avatarTable() const {
        switch (entityIdKind(entityId)) {
            case exporter3::EntityKind::Player: return workspace::AvatarTable::players;
            case exporter3::EntityKind::Team: return workspace::AvatarTable::teams;
            default: return {};
        }
    }

    void onMenuEntry(u32 id) {
        if (id == 1) {
            openColorSelector();
            return;
        }
        Optional<workspace::AvatarTable> table = avatarTable();
        Optional<Uuid> uuid = cache.plainUuidOf(entityId);
        if (!table || !uuid) return;
        if (id == 2) {
            gui::FileSelectorServices services;
            if (const Settings* settings = workspace->host().programSettings())
                services.nativeFileDialogs = settings->native_file_dialogs;
            gui::pickImageFile(
                avatarPicker, std::move(services), *container,
                [this, table = *table, uuid = *uuid](::Image& image) { applyAvatar(table, uuid, image); });
        } else if (id == 3) {
            workspace::avatarRemove(*workspace, *table, *uuid);
            refreshPictures();
        }
    }

    // The selector opens its colour popup on the top widget at once and reports every change.
    void openColorSelector() {
        gui::Widget* top = container->getTopWidget();
        if (!top) return;
        Shared<gui::ColorSelector> selector = gui::makeChild<gui::ColorSelector>(
            *top, gui::ColorSelectorOptions{true, false});
        selector->setOnChange(watcher, [this](Vec3f color) { applyColor(color); });
        gui::ColorSelector* raw = selector.get();
        selector->setOnPopupClose(watcher, [this, raw](Vec3f) {
            // The selector has nothing to show without its popup; it goes on a later turn.
            workspace->taskRunner()->impl().eventQueue.post(watcher, [this, raw] {
                Shared<gui::Widget> open = colorSelector.lock();
                if (open.get() == raw) colorSelector.reset();
                if (open.get() == raw && !open->parent.expired()) open->removeFromParent();
            });
        });
        colorSelector = selector;
    }

    void applyColor(Vec3f color) {
        if (!entity_edit::entityRecordSetColor(record, {color.x, color.y, color.z})) return;
        entity_edit::entityRecordSave(*workspace, record);
        refreshPictures();
        if (onChanged) onChanged();
    }

    // Stored as WebP in the kind's avatar table; no onChanged, as the entity's row is untouched.
    void applyAvatar(workspace::AvatarTable table, const Uuid& uuid, ::Image& image) {
        workspace::avatarSaveImage(*workspace, table, uuid, std::move(image));
        refreshPictures();
    }

    // A left click starts the capture; a left click while capturing, or a right click, removes
    // the entity's key stroke.
    void onShortcutClick(int button) {
        if (button == MouseButton::Left && !capturing) {
            capturing = true;
            showShortcut();
            return;
        }
        if (button != MouseButton::Left && button != MouseButton::Right) return;
        capturing = false;
        entity_edit::removeEntityShortcut(*workspace, record);
        showShortcut();
        if (onChanged) onChanged();
    }

    bool onShortcutKey(const gui::Event& event) {
        if (!capturing || event.kind != gui::EventKind::KeyDown || event.key.repeat) return false;
        const u8 modifiers = event.key.modifiers;
        const entity_edit::CapturedStroke stroke{getKeyName(event.key.key), (modifiers & KeyModifier::Ctrl) != 0,
                                                 (modifiers & KeyModifier::Shift) != 0,
                                                 (modifiers & KeyModifier::Alt) != 0};
        log::write(log::Trace, "Button key down! {} ctrl={} shift={} alt={}", stroke.keyName, stroke.ctrl, stroke.shift,
                   stroke.alt);
        // A key without a name keeps the capture going.
        if (!entity_edit::storeEntityShortcut(*workspace, entityId, record, stroke)) return true;
        capturing = false;
        showShortcut();
        if (onChanged) onChanged();
        return true;
    }

    // Waiting: the prompt at its own width; a stroke: its text at its width; none: an empty
    // square.
    void showShortcut() {
        if (capturing) {
            shortcutButton->setTranslation(gui::KeyStrokeCapture::Prompt);
            shortcutButton->setAutoWidth(true);
            return;
        }
        const Uuid uuid = entity_edit::entityRecordShortcutUuid(record);
        const std::string text = uuid.isValid() ? workspace::shortcutTextByUuid(*workspace, uuid) : std::string();
        shortcutButton->setText(text);
        shortcutButton->setAutoWidth(!text.empty());
        shortcutButton->setDimensions({text.empty() ? EmptyShortcutWidth : 0.0f, ShortcutHeight});
    }

    Workspace* workspace;
    gui::Widget* container;
    EntityId entityId;
    Func<void()> onChanged;
    EntityCache cache;
    entity_edit::EntityRecord record;
    uniqptr<entity_edit::KindCard> kindCard;
    Shared<gui::Button> shortcutButton;
    Shared<gui::Button> menuButton;
    Shared<gui::Button> nameButton;
    Shared<gui::Button> descButton;
    Shared<gui::Image> background;
    Shared<gui::Image> avatar;
    Shared<gui::Flow> titleFlow;
    Shared<gui::Flow> shortcutFlow;
    bool capturing = false;
    bool avatarShown = false;
    uniqptr<dialogs::PopupEditBox> textPopup;
    uniqptr<gui::FileSelector> avatarPicker;
    Weak<gui::Widget> colorSelector;
    gui::WidgetHandle menuHandle;
    WatcherMaster watcher;
};

EntityEditor EntityEditor::create(Params params) {
    EntityEditor editor;
    auto p = std::make_unique<P>(std::move(params));
    p->build();
    editor.p_ = std::move(p);
    return editor;
}

void EntityEditor::destroy(EntityEditor& editor) { editor.p_.reset(); }

entity_edit::KindCard* EntityEditor::kindCard() const { return p_ ? p_->kindCard.get() : nullptr; }

dialogs::PopupEditBox* EntityEditor::textPopup() const { return p_ ? p_->textPopup.get() : nullptr; }

gui::ColorSelector* EntityEditor::colorSelector() const {
    return p_ ? static_cast<gui::ColorSelector*>(p_->colorSelector.lock().get()) : nullptr;
}

bool EntityEditor::canEdit(exporter3::EntityKind kind) { return entity_list::kindIsEditable(kind); }

EntityEditor::EntityEditor() = default;
EntityEditor::EntityEditor(EntityEditor&&) noexcept = default;
EntityEditor& EntityEditor::operator=(EntityEditor&&) noexcept = default;
EntityEditor::~EntityEditor() = default;

void registerEntityEditLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add({std::string(HeaderLayout),
                   {{"but_shortcut", gui::WidgetType::Button},
                    {"but_menu", gui::WidgetType::Button},
                    {"but_name", gui::WidgetType::Button},
                    {"but_desc", gui::WidgetType::Button},
                    {"image_bg", gui::WidgetType::Image},
                    {"image_avatar", gui::WidgetType::Image},
                    {"flow_title", gui::WidgetType::Flow},
                    {"flow_shortcut", gui::WidgetType::Flow}}});
    contracts.add(entity_edit::tagEditLayoutContract());
    contracts.add(entity_edit::playerEditLayoutContract());
    contracts.add(entity_edit::addCustomMetadataLayoutContract());
    contracts.add(entity_edit::matchEditLayoutContract());
    contracts.add(entity_edit::teamEditLayoutContract());
    contracts.add(entity_edit::labelEditLayoutContract());
}
