#pragma once
// The pitch creator: a window in which the user draws a pitch of their own (size, ground colour,
// name, marking points joined by lines), stores it in the workspace's pitch library, where every
// pitch chooser lists it, and exchanges it as a ".zempitch" file (the MessagePack form of the
// pitch's JSON with its header). The workspace keeps at most one open. GUI thread only.

#include <string>
#include <string_view>
#include <vector>

#include "cards/pitch_creator/pitch_editing.h"
#include "cards/pitch_creator/pitch_tool_services.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/signal.h"
#include "util/types.h"

class SaveFileDialog;
class Workspace;
struct Settings;

namespace ojson {
class Object;
}

namespace gui {
class Button;
class ChartTextCache;
class ColorSelector;
class Custom;
class Drag;
class EditBox;
class Empty;
class FileSelector;
class Painter;
class Text;
class Widget;
class Window;
struct LayoutContract;
}  // namespace gui

namespace visual {
class Pitch;
class PitchPointsView;
struct PitchPoint;
}  // namespace visual

inline constexpr std::string_view PitchCreatorLayout = "layouts/card/pitch_creator.xml";
// The exchange file's filter and extension.
inline constexpr std::string_view PitchFileFilterName = "Orvanta Pitch";
inline constexpr std::string_view PitchFilePattern = "*.zempitch";
inline constexpr std::string_view PitchFileExtension = "zempitch";

// The width of the line button's pulsing border at a frame count: 3 sin(n / 15) truncated, 0
// while the sine is below a third, n counted modulo 5000.
u8 pitchCreatorPulseWidth(u32 frameCounter);

class CardPitchCreator {
public:
    // Builds the layout into `content` and starts with the default pitch; raises "Cannot fetch
    // element {}" for a missing widget (nothing built stays behind).
    CardPitchCreator(gui::Widget& content, Workspace& workspace, PitchToolServices services = {});
    ~CardPitchCreator();
    CardPitchCreator(const CardPitchCreator&) = delete;
    CardPitchCreator& operator=(const CardPitchCreator&) = delete;

    // ---- size, colour, name ----
    // Clamped to 1..2000 by the pitch; the label shows the length in the user's unit.
    void setPitchWidth(float metres);
    void setPitchHeight(float metres);
    // The drags, colour selector and name box take the pitch's values and their callbacks.
    void syncControls();
    void onGroundColorChanged(Vec3f rgb);
    void onNameChanged();
    // Once per frame: while line mode is on, the line button's border pulses.
    void pulseLineButton();

    // ---- points and lines ----
    void attachPitchView();
    void addPoint();
    void removeHeldPoint();
    void toggleLineMode();
    void onPointClicked(const Shared<visual::PitchPoint>& point);
    void onPointRightClicked();

    // ---- the library and files ----
    // Refuses a name another row already has (byte for byte) with PITCH_CREATOR.NAME_OCCUPIED.
    void saveToLibrary();
    // The library's pitches in the chooser; a choice loads (removes) that row.
    void loadFromLibrary();
    void removeFromLibrary();
    void loadLibraryPitch(i64 id);
    void removeLibraryPitch(i64 id);
    // The pitch as it is now goes into the file the save dialog names.
    void exportToFile();
    void writeExportFile(const std::string& path, const ojson::Object& snapshot);
    void importFromFile();
    // The first path is read; a pitch that fails to read leaves the card's pitch as it was.
    void importPitchFile(const std::vector<std::string>& paths);

    // The window's close callback: reason 1 (the user closed it) runs onClose.
    void handleWindowClose(int reason);
    Func<void()> onClose;

    // ---- state, for the window and the tests ----
    const Shared<visual::Pitch>& pitch() const { return pitch_; }
    const pitch_creator::PitchEditing& editing() const { return editing_; }
    visual::PitchPointsView* pitchView() const { return pitchView_.get(); }
    gui::Widget& content() const { return *content_; }
    gui::Drag& dragLength() const { return *dragLength_; }
    gui::Drag& dragWidth() const { return *dragWidth_; }
    gui::Text& textWidth() const { return *textWidth_; }
    gui::Text& textHeight() const { return *textHeight_; }
    gui::Button& removePointButton() const { return *removePoint_; }
    gui::Button& lineButton() const { return *lineButton_; }
    gui::ColorSelector& colorSelector() const { return *colorSelector_; }
    gui::EditBox& nameBox() const { return *nameBox_; }
    gui::Custom& overlay() const { return *overlay_; }
    bool hasSaveDialog() const { return saveDialog_ != nullptr; }
    // The library chooser opened last (a context menu), while it is open.
    Shared<gui::Widget> chooser() const { return chooser_.lock(); }
    u32 frameCounter() const { return frameCounter_; }
    // Where the pitch lies on the screen, and the mouse in fractions of it.
    pitch_creator::PitchScreenRect pitchScreenRect() const;
    Vec2f mouseFraction() const;

private:
    void buildGui();
    void createDefaultPitch();
    void replacePitch(Shared<visual::Pitch> pitch);
    void onPitchAreaEvent(bool mouseMotion, bool mouseRelease);
    // Widgets and cursor after an editing step: remove_point, the cursor, the line button.
    void showEditingState();
    void drawOverlay(gui::Painter& painter);
    void markViewDirty();
    void notifyError(std::string_view text);
    std::string translate(std::string_view key) const;
    const Settings& settings() const;

    Workspace& workspace_;
    gui::Widget* content_;
    PitchToolServices services_;
    gui::WidgetHandle chooser_;
    Shared<visual::Pitch> pitch_;
    pitch_creator::PitchEditing editing_;
    Shared<visual::PitchPointsView> pitchView_;
    u32 frameCounter_ = 0;
    Shared<gui::Empty> pitchViewParent_;
    Shared<gui::Custom> overlay_;
    Shared<gui::Drag> dragWidth_;
    Shared<gui::Drag> dragLength_;
    Shared<gui::Text> textWidth_;
    Shared<gui::Text> textHeight_;
    Shared<gui::Button> removePoint_;
    Shared<gui::ColorSelector> colorSelector_;
    Shared<gui::EditBox> nameBox_;
    Shared<gui::Button> lineButton_;
    uniqptr<SaveFileDialog> saveDialog_;
    uniqptr<gui::FileSelector> fileSelector_;
    // The cursor the editing state asks for (move while holding, pointer in line mode).
    Shared<void> cursor_;
    u8 cursorKind_ = 0;
    bool pitchAreaListening_ = false;
    // The distance labels' laid-out texts, kept between draws.
    uniqptr<gui::ChartTextCache> labelTexts_;
    // The settings in use when the program has none (tests, headless runs).
    uniqptr<Settings> defaultSettings_;
    // Last, so that every widget callback, the frame subscription and the view's
    // notifications stop first.
    WatcherMaster watchers_;
};

// What the workspace keeps while the pitch creator is open.
struct PitchCreatorWindowHandle {
    Weak<gui::Window> window;
    uniqptr<CardPitchCreator> card;
    ~PitchCreatorWindowHandle();
    // Removes the window and destroys the card; safe on an empty handle.
    void close();
};

// Closes the window in the slot, then opens a fresh one as a child of `top` (800 x 600 at most
// when made, never resized beyond 1000 x 600).
void openPitchCreatorWindow(gui::Widget& top, Workspace& workspace, PitchToolServices services,
                            uniqptr<PitchCreatorWindowHandle>& slot);

gui::LayoutContract pitchCreatorLayoutContract();
