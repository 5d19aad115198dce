// The coding board view on boards saved in a temporary workspace, drawn offscreen: the live
// picture of every shape, the texts of a button, stacking and relayout, presses by mouse (SDL
// events) and by key stroke, counters and their flash.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <fstream>

#include "cards/coding_board/coding_board_button.h"
#include "cards/coding_board/coding_board_view.h"
#include "cards/entity_list/entity_cache.h"
#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tooltip.h"
#include "gui_render_fixture.h"
#include "program/key_names.h"
#include "util/sdl/window.h"
#include "workspace/coding_boards.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/shortcuts.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace_test_support.h"

namespace {

using guitest::Pixels;

// Every text below the widget, depth first in child order.
void collectTexts(gui::Widget& widget, std::vector<std::string>& out) {
    if (auto* text = dynamic_cast<gui::Text*>(&widget)) out.push_back(text->getText());
    for (const Shared<gui::Widget>& child : widget.children) collectTexts(*child, out);
}

std::vector<std::string> textsOf(const CodingBoardButton& visual) {
    std::vector<std::string> texts;
    collectTexts(*visual.column(), texts);
    return texts;
}

KeyStroke strokeOf(std::string_view key, bool ctrl = false, bool shift = false) {
    return KeyStroke::of(getKeyCode(key), ctrl, shift);
}

gui::Event keyEvent(gui::EventKind kind, std::string_view key, u8 modifiers = 0, bool repeat = false) {
    gui::Event event = gui::Event::of(kind);
    event.key = {static_cast<u8>(repeat), getKeyCode(key), modifiers};
    return event;
}

tagging_data::TagEntity entry(const Uuid& tag, std::vector<Uuid> players = {},
                              std::vector<tagging_data::LabelRef> labels = {}, Optional<Uuid> team = {}) {
    tagging_data::TagEntity entity;
    entity.tag = tag;
    entity.players = std::move(players);
    entity.labels = std::move(labels);
    entity.team = team;
    return entity;
}

gui::Event controlEvent(std::string_view key) {
    gui::Event event = gui::Event::of(gui::EventKind::ControlKey);
    event.control = {getKeyCode(key), 0};
    return event;
}

class CodingBoardViewTest : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        initKeyNames();
        ws = workspace::makeWorkspace(&host, dir.str());
        workspace::InitDatabaseResult result = ws_test::run(*ws, workspace::init(*ws, {}));
        ASSERT_TRUE(result.isOk()) << result.message();
        target = std::make_unique<Framebuffer>(*renderer);
        offscreen = makeOffscreen(*target, 640, 400);
        offscreen->setClearColor({0.1f, 0.1f, 0.12f, 1});
        panel = gui::makeChild<guitest::DrawnWidget>(*offscreen);
        panel->setDimensions({640, 400});
    }
    void TearDown() override {
        view.reset();
        panel.reset();
        offscreen.reset();
        target.reset();
        ws.reset();
        GuiRenderTest::TearDown();
    }

    Uuid addTag(const std::string& name, Vec3f color, Uuid shortcut = {}) {
        db::TagData tag;
        tag.name = name;
        tag.color = {color.x, color.y, color.z};
        tag.shortcut_uuid = shortcut;
        workspace::tagSave(*ws, tag);
        return tag.uuid;
    }
    Uuid addPlayer(const std::string& name, Uuid shortcut = {}) {
        db::PlayerData player;
        player.name = name;
        player.shortcut_uuid = shortcut;
        workspace::playerSave(*ws, player);
        return player.uuid;
    }
    Uuid addShortcut(std::string_view key, bool ctrl) {
        db::ShortcutData shortcut;
        shortcut.type = "tag";
        shortcut.shortcut = std::string(key);
        shortcut.mod_ctrl = ctrl;
        workspace::shortcutSave(*ws, shortcut);
        return shortcut.uuid;
    }
    // An icon file of the program's own pictures, in the workspace directory.
    std::string iconFile(const std::string& resource) {
        const std::optional<std::string> bytes = root->readResource(resource);
        EXPECT_TRUE(bytes) << resource;
        std::string path = dir.file(resource.substr(resource.rfind('/') + 1));
        std::ofstream(path, std::ios::binary) << bytes.value_or("");
        return path;
    }

    // Saves the board, reads it back as a panel does and shows it live.
    void showSaved(db::CodingBoardData& saved, bool editor = false) {
        workspace::codingBoardSave(*ws, saved);
        ASSERT_TRUE(workspace::codingBoardGet(*ws, *saved.id, board));
        view = CodingBoardView::create({panel.get(), ws.get(), &board, {}, editor});
        view->setClock([this] { return now; });
        for (int i = 0; i < 3; ++i) offscreen->render();
    }
    // The key of the button at that position in the board as read back: a saved board numbers its
    // buttons afresh in the order it wrote them.
    u32 keyAt(Vec2f position) const {
        for (const auto& [key, object] : board.objects)
            if (object.position == position) return key;
        ADD_FAILURE() << "no button at " << position.x << "," << position.y;
        return 0;
    }
    Pixels draw() {
        offscreen->render();
        return renderOffscreen(*offscreen, *target);
    }
    void runPosted() { gui::runQueue(*root->getPhysicalWindow()->eventQueue()); }

    // A mouse button event of SDL at window point (x, y), through the window into the root.
    void sendMouse(u32 type, int x, int y, u8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = window->sdlWindowId();
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        window->handleEvent(event);
    }

    ws_test::TempDir dir;
    ws_test::FakeHost host;
    Shared<Workspace> ws;
    uniqptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
    Shared<guitest::DrawnWidget> panel;
    db::CodingBoardData board;
    uniqptr<CodingBoardView> view;
    u64 now = 10000;
};

// Six buttons, one of each shape, with icons, names, bound tag and player lines, a shortcut
// label, a counter reading 3 and one flash halfway through its fade.
TEST_F(CodingBoardViewTest, LiveBoardPicture) {
    const Uuid shot = addTag("Shot", {0.9f, 0.3f, 0.2f});
    const Uuid pass = addTag("Pass", {0.2f, 0.6f, 0.9f});
    const Uuid nine = addPlayer("Nine");
    const Uuid keeper = addPlayer("Keeper");
    const std::string playerIcon = iconFile("icons/players.webp");
    const std::string tagIcon = iconFile("icons/tag_square.webp");

    db::CodingBoardData saved;
    saved.name = "Attack";
    saved.backgroundColor = {0.16f, 0.2f, 0.26f};
    const struct {
        CodingBoardShape shape;
        Vec2f position;
        Vec3f color;
        std::string name;
        Uuid tag, player;
        std::string icon;
        CodingBoardIconAlign align;
    } buttons[] = {
        {CodingBoardShape::rectangle,
         {0, 0},
         {0.9f, 0.3f, 0.2f},
         "Shot",
         shot,
         nine,
         tagIcon,
         CodingBoardIconAlign::top},
        {CodingBoardShape::circle, {180, 0}, {0.95f, 0.85f, 0.3f}, "", pass, keeper, "", CodingBoardIconAlign::inside},
        {CodingBoardShape::trapezoid,
         {360, 0},
         {0.2f, 0.6f, 0.9f},
         "Cross",
         pass,
         {},
         playerIcon,
         CodingBoardIconAlign::top},
        {CodingBoardShape::pentagon,
         {0, 150},
         {0.3f, 0.8f, 0.4f},
         "Save",
         {},
         keeper,
         "",
         CodingBoardIconAlign::inside},
        {CodingBoardShape::hexagon,
         {180, 150},
         {0.6f, 0.4f, 0.9f},
         "Press",
         shot,
         {},
         "",
         CodingBoardIconAlign::inside},
        {CodingBoardShape::shirt,
         {360, 150},
         {0.9f, 0.9f, 0.9f},
         "",
         {},
         nine,
         playerIcon,
         CodingBoardIconAlign::bottom},
    };
    std::vector<u32> savedKeys;
    for (const auto& b : buttons) {
        db::CodingBoardObject object;
        object.shape = b.shape;
        object.position = b.position;
        object.dimensions = {150, 120};
        object.backgroundColor = b.color;
        object.name = b.name;
        object.tagUuid = b.tag;
        object.playerUuid = b.player;
        object.pointSize = 13;
        object.borderThickness = 3;
        object.borderColor = {0.05f, 0.05f, 0.08f};
        if (!b.icon.empty()) {
            object.icon.absolutePath = b.icon;
            object.iconAlign = b.align;
            object.iconSize = 0.3f;
        }
        savedKeys.push_back(saved.addObject(object));
    }
    saved.objectAt(savedKeys[0]).stroke = strokeOf("k", true);
    saved.objectAt(savedKeys[0]).counter = db::CodingBoardCounter{CodingBoardCounterAlign::right, 15};
    showSaved(saved);
    std::vector<u32> keys;
    for (const auto& b : buttons) keys.push_back(keyAt(b.position));
    ASSERT_EQ(view->visualOrder().size(), 6u);
    EXPECT_EQ(textsOf(*view->visual(keys[0])), (std::vector<std::string>{"[Ctrl+k]", "Shot", "Shot", "Nine"}));

    db::TaggingData tagging;
    for (int i = 0; i < 3; ++i) tagging.addEntity(entry(shot, {nine}));
    tagging.addEntity(entry(pass));
    view->updateCounters(tagging.entities.slots());
    EXPECT_EQ(view->visual(keys[0])->counterText(), "3");
    ASSERT_EQ(view->flashCount(), 1u);
    now += 250;  // halfway: t = 0.5

    const Pixels pixels = draw();
    pixels.savePng("coding_board_live.png");
    gui::Button* first = view->visual(keys[0])->button();
    ASSERT_NE(first, nullptr);
    // The outline lies 7.5 units outside the button, 3 thick, white at half strength over the
    // board's background; 3 units further out only the background shows.
    const Vec2f corner = first->cachedPosition;
    const int y = static_cast<int>(corner.y + first->dimensions.y / 2);
    const gltest::Rgba outline = pixels.at(static_cast<int>(corner.x - 6.5f), y);
    const gltest::Rgba beyond = pixels.at(static_cast<int>(corner.x - 11.0f), y);
    EXPECT_GT(gltest::brightness(outline), gltest::brightness(beyond) + 150) << outline << beyond;
    EXPECT_LT(gltest::brightness(outline), 3 * 230) << "half faded, not opaque";
}

TEST_F(CodingBoardViewTest, ButtonTextRules) {
    const Uuid tagKey = addShortcut("j", true);
    const Uuid playerKey = addShortcut("p", false);
    const Uuid shot = addTag("Shot", {1, 0, 0}, tagKey);
    const Uuid plain = addTag("Plain", {1, 0, 0});
    const Uuid nine = addPlayer("Nine", playerKey);
    db::LabelData label;
    label.name = "Left";
    workspace::labelSave(*ws, label);
    db::TeamData team;
    team.name = "Reds";
    workspace::teamSave(*ws, team);

    db::CodingBoardData saved;
    float column = 0;
    auto add = [&](auto&& fill) {
        db::CodingBoardObject object;
        object.dimensions = {120, 80};
        object.position = {column, 0};
        column += 130;
        fill(object);
        saved.addObject(object);
        return object.position;
    };
    const Vec2f tagOnly = add([&](db::CodingBoardObject& o) { o.tagUuid = shot; });
    const Vec2f everything = add([&](db::CodingBoardObject& o) {
        o.name = "All";
        o.teamUuid = team.uuid;
        o.labelUuid = label.uuid;
        o.playerUuid = nine;
        o.tagUuid = shot;
    });
    const Vec2f exclusive = add([&](db::CodingBoardObject& o) {
        o.name = "Only";
        o.nameExclusive = true;
        o.tagUuid = shot;
        o.stroke = strokeOf("q");
    });
    const Vec2f hidden = add([&](db::CodingBoardObject& o) {
        o.tagUuid = shot;
        o.stroke = strokeOf("w");
        o.strokeShown = false;
    });
    const Vec2f own = add([&](db::CodingBoardObject& o) {
        o.tagUuid = shot;
        o.stroke = strokeOf("e", false, true);
    });
    const Vec2f firstOnly = add([&](db::CodingBoardObject& o) {
        o.tagUuid = plain;
        o.playerUuid = nine;
    });
    const Vec2f missing = add([&](db::CodingBoardObject& o) {
        Uuid gone;
        gone.bytes.fill(0x77);
        o.tagUuid = gone;
        o.teamUuid = team.uuid;
    });
    showSaved(saved);
    auto texts = [&](Vec2f at) { return textsOf(*view->visual(keyAt(at))); };

    const std::string tagText = workspace::shortcutTextByUuid(*ws, tagKey);
    using Texts = std::vector<std::string>;
    EXPECT_EQ(texts(tagOnly), (Texts{"[" + tagText + "] Shot"}));
    EXPECT_EQ(texts(everything), (Texts{"[" + tagText + "]", "All", "Shot", "Nine", "Left", "Reds"}));
    EXPECT_EQ(texts(exclusive), (Texts{"Only"}));
    EXPECT_EQ(texts(hidden), (Texts{"Shot"}));
    EXPECT_EQ(view->visual(keyAt(hidden))->button()->tooltip()->shortcut(), "w")
        << "the tooltip still shows the stroke";
    EXPECT_EQ(texts(own), (Texts{"[Shift+e] Shot"}));
    EXPECT_EQ(texts(firstOnly), (Texts{"Plain", "Nine"})) << "only the first binding lends its key";
    EXPECT_EQ(texts(missing), (Texts{"Reds"}));

    // A renamed tag shows at the next update: the button reloads its bound rows.
    db::TagData renamed;
    ASSERT_TRUE(workspace::tagGetByUuid(*ws, plain, renamed));
    renamed.name = "Renamed";
    workspace::tagSave(*ws, renamed);
    view->updateButton(keyAt(firstOnly));
    EXPECT_EQ(texts(firstOnly), (Texts{"Renamed", "Nine"}));
}

TEST_F(CodingBoardViewTest, StackingRelayoutAndZoom) {
    db::CodingBoardData saved;
    auto add = [&](i32 order, CodingBoardShape shape, Vec2f position) {
        db::CodingBoardObject object;
        object.order = order;
        object.shape = shape;
        object.position = position;
        object.dimensions = {100, 60};
        return saved.addObject(object);
    };
    add(0, CodingBoardShape::circle, {300, 10});
    add(0, CodingBoardShape::rectangle, {-20, 35});
    add(-1, CodingBoardShape::hexagon, {150, 0});
    showSaved(saved);
    const u32 circle = keyAt({300, 10});
    const u32 rectangle = keyAt({0, 35});
    const u32 hexagon = keyAt({150, 0});
    EXPECT_EQ(view->visualOrder(), (std::vector<u32>{hexagon, rectangle, circle}));
    // The widgets stack in that order: a later one lies above an earlier one.
    std::vector<gui::Widget*> stacked;
    for (const Shared<gui::Widget>& child : view->visual(circle)->button()->parent.lock()->children)
        stacked.push_back(child.get());
    EXPECT_EQ(stacked, (std::vector<gui::Widget*>{view->visual(hexagon)->button(), view->visual(rectangle)->button(),
                                                  view->visual(circle)->button()}));
    EXPECT_EQ(board.objects.at(rectangle).position, (Vec2f{0, 35})) << "clamped into the record";

    // Fitted: extent (400, 70) in 640 x 400 gives min(624 / 400, 384 / 70).
    EXPECT_FLOAT_EQ(view->zoom(), 624.0f / 400.0f);
    const float zoom = view->zoom();
    EXPECT_EQ(view->visual(circle)->button()->position, (Vec2f{300 * zoom, 10 * zoom}));

    board.objects.at(rectangle).position = {-5, -5};
    view->setZoom(zoom);
    EXPECT_EQ(board.objects.at(rectangle).position, (Vec2f{-5, -5})) << "an equal zoom does nothing";
    view->setZoom(1.0f);
    EXPECT_EQ(board.objects.at(rectangle).position, (Vec2f{0, 0}));
    EXPECT_EQ(view->visual(circle)->button()->position, (Vec2f{300, 10}));

    view->setAutoZoom(false);
    EXPECT_EQ(view->zoom(), 1.0f);
    EXPECT_EQ(view->boardAreaPosition(), (Vec2f{8, 384 / 2 - 70 / 2 + 8}));
    view->setAutoZoom(true);
    EXPECT_FLOAT_EQ(view->zoom(), zoom) << "restored without a resize";
}

// A left press on a button, sent as SDL events, raises one buttonPressed with its four uuids and
// the release one buttonReleased; other mouse buttons raise nothing. A tag entry added to the
// tagging raises the counter and starts its flash.
TEST_F(CodingBoardViewTest, ClicksAndCountersOnASavedBoard) {
    const Uuid shot = addTag("Shot", {1, 0.5f, 0});
    const Uuid nine = addPlayer("Nine");
    db::LabelData label;
    label.name = "Left";
    workspace::labelSave(*ws, label);
    db::TeamData team;
    team.name = "Reds";
    workspace::teamSave(*ws, team);
    db::CodingBoardData saved;
    db::CodingBoardObject object;
    object.name = "Shot";
    object.position = {40, 40};
    object.dimensions = {160, 100};
    object.tagUuid = shot;
    object.playerUuid = nine;
    object.labelUuid = label.uuid;
    object.teamUuid = team.uuid;
    object.counter = db::CodingBoardCounter{};
    saved.addObject(object);
    db::CodingBoardObject untagged;
    untagged.position = {300, 40};
    untagged.dimensions = {160, 100};
    untagged.playerUuid = nine;
    saved.addObject(untagged);
    showSaved(saved);
    const u32 key = keyAt({40, 40});
    const u32 playerKey = keyAt({300, 40});
    draw();

    std::vector<CodingBoardBindings> pressed;
    std::vector<CodingBoardBindings> released;
    WatcherMaster listeners;
    view->buttonPressed.subscribe(listeners, [&](const CodingBoardBindings& b) { pressed.push_back(b); });
    view->buttonReleased.subscribe(listeners, [&](const CodingBoardBindings& b) { released.push_back(b); });
    window->setEventCallback([this](const WindowEvent& event) {
        gui::Event copy(event);
        root->onEvent(copy);
    });
    auto centreOf = [&](u32 k) {
        gui::Button* button = view->visual(k)->button();
        return button->cachedPosition + button->dimensions / 2.0f;
    };
    auto click = [&](u32 k, u8 mouseButton) {
        const Vec2f at = centreOf(k);
        sendMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y), mouseButton);
        runPosted();
        sendMouse(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y), mouseButton);
        runPosted();
    };

    click(key, SDL_BUTTON_LEFT);
    const CodingBoardBindings expected{shot, nine, label.uuid, team.uuid};
    EXPECT_EQ(pressed, std::vector{expected});
    EXPECT_EQ(released, std::vector{expected});
    click(key, SDL_BUTTON_RIGHT);
    click(key, SDL_BUTTON_MIDDLE);
    EXPECT_EQ(pressed.size(), 1u);
    click(playerKey, SDL_BUTTON_LEFT);
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[1], (CodingBoardBindings{{}, nine, {}, {}}));
    EXPECT_EQ(released.size(), 1u) << "a release without a tag binding raises nothing";

    CodingBoardButton& counter = *view->visual(key);
    EXPECT_EQ(counter.counterText(), "0");
    db::TaggingData tagging;
    tagging.addEntity(entry(shot, {nine}, {{label.uuid, ""}}, team.uuid));
    view->updateCounters(tagging.entities.slots());
    EXPECT_EQ(counter.counterText(), "1");
    EXPECT_EQ(view->flashCount(), 1u);
    EXPECT_EQ(view->visual(playerKey)->counterText(), "") << "no counter on that button";

    tagging.addEntity(entry(shot, {nine}, {{label.uuid, ""}}, team.uuid));
    view->updateCounters(tagging.entities.slots());
    EXPECT_EQ(counter.counterText(), "2");
    EXPECT_EQ(view->flashCount(), 2u) << "each rise flashes with its own deadline";
    tagging.removeEntitiesOfTag(shot);
    tagging.addEntity(entry(shot));  // no longer matches the player
    view->updateCounters(tagging.entities.slots());
    EXPECT_EQ(counter.counterText(), "0");
    EXPECT_EQ(view->flashCount(), 2u) << "a fall does not flash";
    tagging.addEntity(entry(shot, {nine}, {{label.uuid, ""}}, team.uuid));
    view->updateCounters(tagging.entities.slots());
    EXPECT_EQ(counter.counterText(), "1");
    EXPECT_EQ(view->flashCount(), 3u) << "rising again flashes again";
    view->updateCounters({});
    EXPECT_EQ(counter.counterText(), "0") << "no entries at all";
    EXPECT_EQ(counter.lastCount(), 0u);
    EXPECT_EQ(view->flashCount(), 3u);
    now += 600;
    draw();
    EXPECT_EQ(view->flashCount(), 0u) << "expired flashes are dropped when drawn";
    view->flash(key);
    view->removeButton(key);
    draw();
    EXPECT_EQ(view->flashCount(), 0u) << "a flash of a removed button is dropped";
}

// Strokes: a held key presses once, repeats and typing into an edit box are ignored, a ctrl
// stroke arrives as the ctrl-shortcut event and is released by the next key-up.
TEST_F(CodingBoardViewTest, KeyStrokesPressAndRelease) {
    db::CodingBoardData saved;
    db::CodingBoardObject plain;
    plain.dimensions = {80, 80};
    plain.tagUuid.bytes.fill(1);
    plain.stroke = strokeOf("f");
    saved.addObject(plain);
    db::CodingBoardObject shifted = plain;
    shifted.position = {100, 0};
    shifted.tagUuid.bytes.fill(2);
    shifted.stroke = strokeOf("g", false, true);
    saved.addObject(shifted);
    db::CodingBoardObject ctrl = plain;
    ctrl.position = {200, 0};
    ctrl.tagUuid.bytes.fill(3);
    ctrl.stroke = strokeOf("h", true);
    saved.addObject(ctrl);
    showSaved(saved);

    std::vector<u8> events;  // +fill for a press, -fill for a release
    WatcherMaster listeners;
    view->buttonPressed.subscribe(listeners, [&](const CodingBoardBindings& b) { events.push_back(b.tag.bytes[0]); });
    view->buttonReleased.subscribe(listeners,
                                   [&](const CodingBoardBindings& b) { events.push_back(100 + b.tag.bytes[0]); });
    auto send = [&](gui::Event event) { return root->onEvent(event); };

    EXPECT_TRUE(send(keyEvent(gui::EventKind::KeyDown, "f")));
    send(keyEvent(gui::EventKind::KeyDown, "f", 0, true));
    send(keyEvent(gui::EventKind::KeyDown, "f"));
    send(keyEvent(gui::EventKind::KeyUp, "f"));
    EXPECT_EQ(events, (std::vector<u8>{1, 101}));

    events.clear();
    send(keyEvent(gui::EventKind::KeyDown, "g", KeyModifier::Shift));
    send(keyEvent(gui::EventKind::KeyUp, "left shift", KeyModifier::Shift));
    EXPECT_EQ(events, (std::vector<u8>{2, 102})) << "releasing only the modifier releases the button";

    events.clear();
    send(controlEvent("h"));
    send(keyEvent(gui::EventKind::KeyDown, "h", KeyModifier::Ctrl));
    send(keyEvent(gui::EventKind::KeyUp, "h", KeyModifier::Ctrl));
    EXPECT_EQ(events, (std::vector<u8>{3, 103}));

    events.clear();
    Shared<gui::EditBox> edit = gui::makeChild<gui::EditBox>(*offscreen);
    root->setFocused(edit.get());
    EXPECT_FALSE(send(keyEvent(gui::EventKind::KeyDown, "f")));
    root->setFocused(nullptr);
    EXPECT_TRUE(events.empty());
}

// The settings panel's preview: the edited button copied to the origin, built once and updated in
// place, at zoom 1 whatever the board's zoom.
TEST_F(CodingBoardViewTest, SettingsPreviewShowsTheEditedButtonAtTheOrigin) {
    const Uuid shot = addTag("Shot", {1, 0, 0});
    EntityCache cache = EntityCache::create(*ws);
    uniqptr<CodingBoardButton> preview;
    db::CodingBoardObject shown;
    db::CodingBoardObject edited;
    edited.position = {300, 200};
    edited.dimensions = {90, 70};
    edited.tagUuid = shot;
    refreshButtonPreview(preview, shown, *panel, edited, cache);
    ASSERT_TRUE(preview);
    gui::Button* first = preview->button();
    EXPECT_EQ(first->position, (Vec2f{0, 0}));
    EXPECT_EQ(first->dimensions, (Vec2f{90, 70}));
    EXPECT_EQ(preview->key(), 0u);
    EXPECT_EQ(textsOf(*preview), (std::vector<std::string>{"Shot"}));
    EXPECT_EQ(edited.position, (Vec2f{300, 200})) << "the edited record is left alone";

    edited.name = "Renamed";
    edited.dimensions = {120, 70};
    refreshButtonPreview(preview, shown, *panel, edited, cache);
    EXPECT_EQ(preview->button(), first) << "updated in place";
    EXPECT_EQ(first->dimensions, (Vec2f{120, 70}));
    EXPECT_EQ(textsOf(*preview), (std::vector<std::string>{"Renamed", "Shot"}));
}

// The editor canvas: zoom 1 at its fixed origin, a size label in 16-unit cells, no strokes and no
// press notifications.
TEST_F(CodingBoardViewTest, EditorCanvasDrawsAtZoomOneAndPressesNothing) {
    db::CodingBoardData saved;
    db::CodingBoardObject object;
    object.position = {0, 0};
    object.dimensions = {160, 90};
    object.tagUuid.bytes.fill(4);
    object.stroke = strokeOf("f");
    saved.addObject(object);
    showSaved(saved, true);
    EXPECT_EQ(view->zoom(), 1.0f);
    EXPECT_EQ(view->boardAreaPosition(), (Vec2f{32, 64}));
    std::vector<std::string> texts;
    collectTexts(view->widget(), texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "10x5"), texts.end()) << "160 x 90 is 10 x 5 cells";

    int presses = 0;
    WatcherMaster listeners;
    view->buttonPressed.subscribe(listeners, [&](const CodingBoardBindings&) { ++presses; });
    gui::Event down = keyEvent(gui::EventKind::KeyDown, "f");
    EXPECT_FALSE(root->onEvent(down));
    view->visual(keyAt({0, 0}))->button()->click();
    runPosted();
    EXPECT_EQ(presses, 0);
}

}  // namespace
