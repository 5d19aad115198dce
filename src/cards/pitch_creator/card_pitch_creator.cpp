// The pitch creator's window, its controls for size, colour and name, and the line button's pulse.

#include "cards/pitch_creator/card_pitch_creator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "cards/visual/pitch_points_view.h"
#include "gui/charts/renderer_canvas.h"
#include "gui/color/color_selector.h"
#include "gui/event.h"
#include "gui/file_selector/file_selector.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "program/measurement.h"
#include "program/settings.h"
#include "util/dialogs/save_file_dialog.h"
#include "visual/pitch/pitch.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace {

constexpr float DefaultWidth = 100.0f;
constexpr float DefaultHeight = 60.0f;
constexpr Vec3f DefaultGroundColor{0.7f, 0.9f, 0.5f};
constexpr Vec4f PulseBorderColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr u32 PulseCycle = 5000;
constexpr float WindowWidth = 800.0f;
constexpr float WindowHeight = 600.0f;
constexpr float WindowMaxWidth = 1000.0f;
constexpr float WindowMaxHeight = 600.0f;

}  // namespace

u8 pitchCreatorPulseWidth(u32 frameCounter) {
    const u32 n = frameCounter % PulseCycle;
    const float x = std::sin(static_cast<float>(static_cast<double>(n) / 15.0));
    return static_cast<u8>(std::max(0.0f, 3.0f * x));
}

CardPitchCreator::CardPitchCreator(gui::Widget& content, Workspace& workspace, PitchToolServices services)
    : workspace_(workspace),
      content_(&content),
      services_(std::move(services)),
      pitch_(std::make_shared<visual::Pitch>()),
      editing_(pitch_) {
    try {
        buildGui();
        createDefaultPitch();
        attachPitchView();
        setPitchWidth(DefaultWidth);
        setPitchHeight(DefaultHeight);
        pitch_->setGroundColor(DefaultGroundColor);
        markViewDirty();
        syncControls();
    } catch (...) {
        watchers_.cancelAll();
        content_->clearChildren();
        throw;
    }
}

CardPitchCreator::~CardPitchCreator() {
    // Callbacks first, so that nothing of the card runs while it is taken apart.
    watchers_.cancelAll();
    cursor_.reset();
    editing_.endEditing();
    fileSelector_.reset();
    // Destroying the dialog stops its process: no file is written after the card is gone.
    saveDialog_.reset();
    chooser_.close();
    pitch_.reset();
}

std::string CardPitchCreator::translate(std::string_view key) const { return workspace_.host().translate(key); }

const Settings& CardPitchCreator::settings() const {
    if (const Settings* program = workspace_.host().programSettings()) return *program;
    return *defaultSettings_;
}

void CardPitchCreator::notifyError(std::string_view text) {
    gui::notify(*content_, gui::NotificationTitle::ERROR, text);
}

void CardPitchCreator::buildGui() {
    defaultSettings_ = std::make_unique<Settings>();
    labelTexts_ = std::make_unique<gui::ChartTextCache>();
    gui::XmlLayout layout = gui::loadLayout(*content_, PitchCreatorLayout);
    Shared<gui::Grid> grid = layout.get<gui::Grid>("pitch_view_grid");
    pitchViewParent_ = layout.get<gui::Empty>("pitch_view_parent");
    textWidth_ = layout.get<gui::Text>("text_width");
    textHeight_ = layout.get<gui::Text>("text_height");
    dragWidth_ = layout.get<gui::Drag>("drag_width");
    dragLength_ = layout.get<gui::Drag>("drag_length");
    Shared<gui::Button> addPointButton = layout.get<gui::Button>("add_point");
    lineButton_ = layout.get<gui::Button>("line_between_points");
    removePoint_ = layout.get<gui::Button>("remove_point");
    colorSelector_ = layout.get<gui::ColorSelector>("cs");
    nameBox_ = layout.get<gui::EditBox>("eb_name");
    Shared<gui::Button> saveButton = layout.get<gui::Button>("but_save_to_library");
    Shared<gui::Button> removePitchButton = layout.get<gui::Button>("but_remove_pitch");
    Shared<gui::Button> loadButton = layout.get<gui::Button>("but_load_pitch");
    Shared<gui::Button> exportButton = layout.get<gui::Button>("button_export");
    Shared<gui::Button> importButton = layout.get<gui::Button>("button_import");

    // The labels take a fixed strip above and beside the pitch, the pitch the rest.
    const std::vector<gui::SizeEntry> tracks = {{false, 32.0f}, {true, 1.0f}};
    grid->setColumnWidths(tracks);
    grid->setRowHeights(tracks);

    addPointButton->setOnClick(watchers_, [this] { addPoint(); });
    removePoint_->setOnClick(watchers_, [this] { removeHeldPoint(); });
    lineButton_->setOnClick(watchers_, [this] { toggleLineMode(); });
    saveButton->setOnClick(watchers_, [this] { saveToLibrary(); });
    removePitchButton->setOnClick(watchers_, [this] { removeFromLibrary(); });
    loadButton->setOnClick(watchers_, [this] { loadFromLibrary(); });
    exportButton->setOnClick(watchers_, [this] { exportToFile(); });
    importButton->setOnClick(watchers_, [this] { importFromFile(); });
    if (gui::Root* root = content_->root.get(); root && root->onFrame)
        root->onFrame->subscribe(watchers_, [this] { pulseLineButton(); });
    removePoint_->setEnabled(false);
}

void CardPitchCreator::createDefaultPitch() {
    auto pitch = std::make_shared<visual::Pitch>();
    pitch->name = "Pitch";
    pitch->setSizeUnclamped(DefaultWidth, DefaultHeight);
    pitch->setGroundColor(DefaultGroundColor);
    for (Vec2f corner : {Vec2f{0, 0}, Vec2f{1, 0}, Vec2f{0, 1}, Vec2f{1, 1}}) pitch->addPoint(corner.x, corner.y);
    pitch_ = pitch;
    editing_.setPitch(std::move(pitch));
}

void CardPitchCreator::replacePitch(Shared<visual::Pitch> pitch) {
    editing_.endEditing();
    pitch_ = pitch;
    editing_.setPitch(std::move(pitch));
    showEditingState();
}

void CardPitchCreator::markViewDirty() {
    if (pitchView_) pitchView_->markDirty();
}

void CardPitchCreator::setPitchWidth(float metres) {
    pitch_->setWidth(metres);
    textWidth_->setText(
        fmt::format("<-- {} -->", formatMeasurement(settings(), MeasurementKind::Length, pitch_->width(), 10.0f)));
    markViewDirty();
}

void CardPitchCreator::setPitchHeight(float metres) {
    pitch_->setHeight(metres);
    textHeight_->setText(
        fmt::format("<-- {} -->", formatMeasurement(settings(), MeasurementKind::Length, pitch_->height(), 10.0f)));
    markViewDirty();
}

void CardPitchCreator::syncControls() {
    // The length (the pitch's width) never falls below the width (its height): each drag pulls
    // the other along through its own callback.
    dragLength_->setValue(pitch_->width(), true);
    dragLength_->setOnChange(watchers_, [this](float x) {
        setPitchWidth(x);
        if (pitch_->width() < pitch_->height()) dragWidth_->setValue(pitch_->width(), true);
    });
    dragWidth_->setValue(pitch_->height(), true);
    dragWidth_->setOnChange(watchers_, [this](float x) {
        setPitchHeight(x);
        if (pitch_->height() > pitch_->width()) dragLength_->setValue(pitch_->height(), true);
    });
    colorSelector_->setColor(pitch_->groundColor(), false);
    colorSelector_->setOnChange(watchers_, [this](Vec3f rgb) { onGroundColorChanged(rgb); });
    nameBox_->setText(pitch_->name, false);
    nameBox_->setOnChange(watchers_, [this] { onNameChanged(); });

    if (!pitchAreaListening_) {
        pitchAreaListening_ = true;
        pitchViewParent_->addWatchedListener(watchers_, [this](const gui::Event& event) {
            onPitchAreaEvent(event.kind == gui::EventKind::MouseMove, event.kind == gui::EventKind::MouseUp);
            return false;
        });
        overlay_ = gui::makeChild<gui::Custom>(*pitchViewParent_);
        overlay_->setWidthFromParent(0.0f);
        overlay_->setHeightFromParent(0.0f);
        overlay_->setOnDraw(watchers_, [this](gui::Painter& painter) { drawOverlay(painter); });
    }
}

void CardPitchCreator::onGroundColorChanged(Vec3f rgb) {
    pitch_->setGroundColor(rgb);
    markViewDirty();
}

void CardPitchCreator::onNameChanged() { pitch_->name = nameBox_->getText(); }

void CardPitchCreator::pulseLineButton() {
    if (!pitchView_) return;
    if (editing_.isLineMode()) {
        lineButton_->setBorderEnabled(true);
        lineButton_->setBorderColor(PulseBorderColor);
        lineButton_->setBorderWidth(pitchCreatorPulseWidth(frameCounter_));
    }
    ++frameCounter_;
}

void CardPitchCreator::handleWindowClose(int reason) {
    if (reason != 1 || !onClose) return;
    // The callback destroys this card: it runs from the stack, not from the card's member.
    Func<void()> close = std::move(onClose);
    close();
}

// ---- the window ----

PitchCreatorWindowHandle::~PitchCreatorWindowHandle() { close(); }

void PitchCreatorWindowHandle::close() {
    if (Shared<gui::Window> held = window.lock()) held->removeFromParent();
    window.reset();
    card.reset();
}

void openPitchCreatorWindow(gui::Widget& top, Workspace& workspace, PitchToolServices services,
                            uniqptr<PitchCreatorWindowHandle>& slot) {
    if (slot) {
        // Out of the slot first: whatever the closing triggers finds the slot empty.
        uniqptr<PitchCreatorWindowHandle> previous = std::move(slot);
        previous->close();
    }
    auto handle = std::make_unique<PitchCreatorWindowHandle>();
    gui::WindowParams params;
    params.title = "MENU_BAR.OPTION.PITCH_CREATOR";
    params.size = Vec2f{WindowWidth, WindowHeight};
    params.maxWidth = WindowMaxWidth;
    params.maxHeight = WindowMaxHeight;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(top, std::move(params));
    if (window->dimensions.x > WindowWidth || window->dimensions.y > WindowHeight)
        window->setDimensions({WindowWidth, WindowHeight});
    window->setMaxSize(WindowMaxWidth, WindowMaxHeight);
    handle->window = window;
    try {
        handle->card = std::make_unique<CardPitchCreator>(*window->getContent(), workspace, std::move(services));
    } catch (...) {
        handle->close();
        throw;
    }
    PitchCreatorWindowHandle* raw = handle.get();
    uniqptr<PitchCreatorWindowHandle>* slotPtr = &slot;
    handle->card->onClose = [raw, slotPtr] {
        if (slotPtr->get() != raw) return;
        uniqptr<PitchCreatorWindowHandle> closing = std::move(*slotPtr);
        closing->close();
    };
    window->setOnClose([raw, slotPtr](bool explicitClose) {
        if (slotPtr->get() != raw || !raw->card) return;
        raw->card->handleWindowClose(explicitClose ? 1 : 0);
    });
    slot = std::move(handle);
}

gui::LayoutContract pitchCreatorLayoutContract() {
    return {std::string(PitchCreatorLayout),
            {
                {"pitch_view_grid", gui::WidgetType::Grid},
                {"pitch_view_parent", gui::WidgetType::Empty},
                {"text_width", gui::WidgetType::Text},
                {"text_height", gui::WidgetType::Text},
                {"drag_width", gui::WidgetType::Drag},
                {"drag_length", gui::WidgetType::Drag},
                {"add_point", gui::WidgetType::Button},
                {"line_between_points", gui::WidgetType::Button},
                {"remove_point", gui::WidgetType::Button},
                {"cs", gui::WidgetType::ColorSelector},
                {"eb_name", gui::WidgetType::EditBox},
                {"but_save_to_library", gui::WidgetType::Button},
                {"but_remove_pitch", gui::WidgetType::Button},
                {"but_load_pitch", gui::WidgetType::Button},
                {"button_export", gui::WidgetType::Button},
                {"button_import", gui::WidgetType::Button},
            }};
}
