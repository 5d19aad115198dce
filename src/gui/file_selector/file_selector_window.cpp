#include "gui/file_selector/file_selector_window.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include <fmt/core.h>

#include "gui/dialogs/popup_edit_box.h"
#include "gui/event.h"
#include "gui/key_state.h"
#include "gui/file_selector/selection_summary.h"
#include "gui/layout/layout_textures.h"
#include "gui/physical_window.h"
#include "gui/popups/message_box.h"
#include "gui/popups/notification_title.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "util/fs/filesystem.h"
#include "util/fs/path.h"

namespace gui {

namespace {

constexpr float BarHeight = 22.0f;
constexpr float BottomBarHeight = 28.0f;
constexpr float IconHeight = 46.0f;
constexpr float LabelHeight = 18.0f;
constexpr u32 NewDirectoryNameLimit = 300;

// normalizePath, but the root directory stays "/" instead of becoming the empty text.
std::string normalizeDirectory(std::string_view path) {
    std::string normal = fs::normalizePath(path);
    if (normal.empty() && !path.empty() && (path.front() == '/' || path.front() == '\\')) normal = "/";
    return normal;
}

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME")) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return {};
}

std::string_view afterLastSlash(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
}

}  // namespace

FileSelectorWindow::FileSelectorWindow(FileSelectorServices services, Widget& parent, FileSelectorParams params,
                                       FileSelectorResult onResult)
    : services_(std::move(services)),
      title_(std::move(params.title)),
      mode_(params.mode),
      multiSelect_(params.multiSelect),
      startDirectory_(std::move(params.startDirectory)),
      filters_(std::move(params.filters)),
      thumbnails_(services_.thumbnailMaker, services_.worker) {
    build(parent);
    if (!startDirectory_.empty()) navigate(startDirectory_);
    if (currentDirectory_.empty()) goHome();
    onResult_ = std::move(onResult);
}

FileSelectorWindow::~FileSelectorWindow() {
    thumbnails_.stop();
    newDirectoryPopup_.reset();
    entries_.clear();
    if (window_) window_->removeFromParent();
}

void FileSelectorWindow::build(Widget& parent) {
    Root* root = parent.root.get();
    if (!root) throw std::bad_weak_ptr();
    root_ = std::static_pointer_cast<Root>(root->shared_from_this());
    root_->findColor("background_dark", normalColor_);
    root_->findColor("accent", selectedColor_);

    WindowParams params;
    params.titleBar = true;
    params.activate = true;
    params.resizable = true;
    params.closeOnEscape = true;
    params.size = Vec2f{720.0f, 480.0f};
    window_ = makeChild<Window>(*root_, params);
    window_->setTitle(title_.empty() ? std::string_view("FILE_SELECTOR.SELECT_FILE") : std::string_view(title_),
                      title_.empty());
    // The close button and Escape cancel; the owner still decides when the dialog goes.
    Shared<Watcher> alive = watcherMaster_.makeWatcher();
    window_->setOnClose([this, alive](bool) {
        if (alive->isValid()) cancel();
    });
    Widget& content = *window_->getContent();

    auto bottomBar = makeChild<Empty>(content);
    bottomBar_ = bottomBar.get();
    auto buttonRow = makeChild<Flow>(*bottomBar);
    buttonRow->setDirection(FlowDirection::Right).setAlignHoriz(AlignHoriz::Right);
    buttonRow->setWidthFromParent(0.0f);
    buttonRow->setHeightFromParent(0.0f);
    auto cancelButton = makeChild<Button>(*buttonRow);
    cancelButton->setTranslation("CANCEL");
    cancelButton->setDimensions({80.0f, BottomBarHeight});
    cancelButton_ = cancelButton.get();
    auto okButton = makeChild<Button>(*buttonRow);
    okButton->setTranslation("OK");
    okButton->setDimensions({80.0f, BottomBarHeight});
    okButton_ = okButton.get();

    auto summary = makeChild<Text>(content);
    summary->setAlign(AlignHoriz::Left, AlignVert::Center);
    summaryText_ = summary.get();

    auto topBar = makeChild<Flow>(content);
    topBar->setDirection(FlowDirection::Right);
    topBar_ = topBar.get();
    auto pathField = makeChild<EditBox>(*topBar);
    pathField_ = pathField.get();
    auto newDirectory = makeChild<Button>(*topBar);
    newDirectory->setIcon("file_selector/new_dir.webp", 0.6f);
    newDirectory->setDimensions({BarHeight, BarHeight});
    newDirectoryButton_ = newDirectory.get();
    auto up = makeChild<Button>(*topBar);
    up->setIcon("file_selector/dir_up.webp", 0.6f);
    up->setDimensions({BarHeight, BarHeight});
    upButton_ = up.get();

    auto listArea = makeChild<Empty>(content);
    listArea_ = listArea.get();
    auto scrollBox = makeChild<ScrollBox>(*listArea);
    scrollBox_ = scrollBox.get();
    auto entryFlow = makeChild<Flow>(*scrollBox);
    entryFlow->setDirection(FlowDirection::BoxRight).setSpacing(8.0f);
    entryFlow->setMarginLeft(8.0f);
    entryFlow->setMarginTop(8.0f);
    scrollBox->setContent(entryFlow);
    entryFlow_ = entryFlow.get();

    cancelButton_->setOnClick(watcherMaster_, [this] { cancel(); });
    okButton_->setOnClick(watcherMaster_, [this] { confirm(); });
    pathField_->setOnSubmit(watcherMaster_, [this] { navigate(pathField_->getText()); });
    newDirectoryButton_->setOnClick(watcherMaster_, [this] { promptNewDirectory(); });
    upButton_->setOnClick(watcherMaster_, [this] { goUp(); });

    if (root_->onFrame) {
        root_->onFrame->connect(tickConnection_, [this] {
            thumbnails_.drain([this](u64 ticket, const ::Image& picture) { applyThumbnail(ticket, picture); });
        });
    }
    content.setOnLayout([this] { layout(); });
}

Window* FileSelectorWindow::window() const { return window_.get(); }

void FileSelectorWindow::layout() {
    Widget* content = window_ ? window_->getContent() : nullptr;
    if (!content) return;
    const float w = content->dimensions.x;
    const float h = content->dimensions.y;
    topBar_->setRect({0.0f, 0.0f}, {w, BarHeight});
    pathField_->setDimensions({std::max(0.0f, w - 2.0f * BarHeight), BarHeight});
    listArea_->setRect({0.0f, BarHeight + 8.0f}, {w, std::max(0.0f, h - BarHeight - 8.0f - BottomBarHeight)});
    scrollBox_->setRect({0.0f, 0.0f}, listArea_->dimensions);
    entryFlow_->setDimensions({listArea_->dimensions.x, entryFlow_->dimensions.y});
    bottomBar_->setRect({0.0f, h - BottomBarHeight}, {w, BottomBarHeight});
    summaryText_->setPosition({4.0f, h - BottomBarHeight * 0.5f});
}

u32 FileSelectorWindow::nowMs() const { return static_cast<u32>(root_->nowUs() / 1000u); }

void FileSelectorWindow::postToGui(Func<void()> job) { root_->frameQueue()->post(watcherMaster_, std::move(job)); }

// ---- navigation ----

void FileSelectorWindow::navigate(std::string_view requested) {
    const std::string path = normalizeDirectory(requested);
    newDirectoryPopup_.reset();
    thumbnails_.stop();
    entries_.clear();
    pathField_->setText(path);
    currentDirectory_ = path;
    entryFlow_->clearChildren();

    // Taken once per listing, shared by every cell.
    Shared<Texture> directoryIcon = layoutTexture(root_.get(), "file_selector/directory.webp");
    Shared<Texture> fileIcon = layoutTexture(root_.get(), "file_selector/file.webp");
    for (const fs::DirectoryEntry& row : fs::listDirectory(path)) {
        if (row.kind == fs::EntryKind::Other) continue;
        addEntry(row, directoryIcon, fileIcon);
    }
    updateSummary();
}

void FileSelectorWindow::addEntry(const fs::DirectoryEntry& row, const Shared<Texture>& directoryIcon,
                                  const Shared<Texture>& fileIcon) {
    auto entry = std::make_unique<FileSelectorEntry>();
    FileSelectorEntry& e = *entry;
    e.kind = row.kind;
    e.path = row.path;
    e.name = std::string(afterLastSlash(row.path));

    auto cell = makeChild<Rectangle>(*entryFlow_);
    cell->setDimensions(CellSize);
    cell->setColor(normalColor_);
    e.cell = cell.get();
    auto icon = makeChild<Image>(*cell);
    icon->setRect({0.0f, 0.0f}, {CellSize.x, IconHeight});
    icon->setFill(ImageFill::Contain);
    icon->setTexture(row.kind == fs::EntryKind::Directory ? directoryIcon : fileIcon);
    e.icon = icon.get();
    auto label = makeChild<Button>(*cell);
    label->setRect({0.0f, IconHeight}, {CellSize.x, LabelHeight});
    label->setBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
    label->setText(e.name);
    e.label = label.get();
    entries_.push_back(std::move(entry));

    cell->addWatchedListener(watcherMaster_, [this, &e](const Event& event) {
        if (event.kind != EventKind::MouseDown || event.mouse.button != 1) return false;
        const Vec2f mouse = root_->getMousePos();
        const Vec2f at = e.cell->getAbsolutePosition();
        const Vec2f size = e.cell->dimensions;
        if (mouse.x < at.x || mouse.y < at.y || mouse.x > at.x + size.x || mouse.y > at.y + size.y) return false;
        onEntryClick(e);
        return true;
    });
    label->setOnClick(watcherMaster_, [this, &e] { onEntryClick(e); });
    if (e.kind == fs::EntryKind::RegularFile) e.thumbnailTicket = thumbnails_.request(e.path);
}

void FileSelectorWindow::goHome() { navigate(normalizeDirectory(homeDirectory())); }

void FileSelectorWindow::goUp() {
    const std::string text = normalizeDirectory(pathField_->getText());
    const std::size_t slash = text.rfind('/');
    if (slash == std::string::npos) {
        goHome();
        return;
    }
    navigate(slash == 0 ? std::string_view("/") : std::string_view(text).substr(0, slash));
}

// ---- selection ----

void FileSelectorWindow::paint(FileSelectorEntry& entry) {
    entry.cell->setColor(entry.selected ? selectedColor_ : normalColor_);
}

void FileSelectorWindow::deselectAll() {
    for (auto& other : entries_) {
        other->selected = false;
        paint(*other);
    }
}

void FileSelectorWindow::selectOnly(FileSelectorEntry& entry) {
    deselectAll();
    entry.selected = true;
    paint(entry);
    updateSummary();
}

void FileSelectorWindow::onEntryClick(FileSelectorEntry& entry) {
    const u32 now = nowMs();
    const bool isFile = entry.kind != fs::EntryKind::Directory;
    // Differences in 32 bits, so the clock's wrap-around after 49 days changes nothing.
    const bool doubleClick = entry.lastClickMs != 0 && now - entry.lastClickMs < DoubleClickMs;
    if (!doubleClick) {
        entry.lastClickMs = now;
        if (multiSelect_ && isLeftCtrlDown()) {
            entry.selected = !entry.selected;
            paint(entry);
            updateSummary();
            return;
        }
        if (isFile && mode_ == FileSelectorMode::selectDirectory) return;
        selectOnly(entry);
        return;
    }
    if (!isFile) {
        // Later: the navigation destroys the cell whose click is being handled.
        postToGui([this, target = fmt::format("{}/{}", currentDirectory_, entry.name)] { navigate(target); });
        return;
    }
    if (mode_ == FileSelectorMode::selectDirectory) return;
    selectOnly(entry);
    confirm();
}

void FileSelectorWindow::updateSummary() {
    std::vector<std::string_view> names;
    for (const auto& entry : entries_)
        if (entry->selected) names.push_back(entry->name);
    summaryText_->setText(selectionSummary(names));
}

// ---- results ----

void FileSelectorWindow::confirm() {
    if (!onResult_) return;
    if (mode_ == FileSelectorMode::selectFile) {
        bool anySelected = false;
        for (const auto& entry : entries_) anySelected = anySelected || entry->selected;
        // A file dialog answers with files: the directory shown is no answer.
        if (!anySelected) return;
    }
    postToGui([this] { deliverSelection(); });
}

void FileSelectorWindow::deliverSelection() {
    if (!onResult_) return;
    std::vector<std::string> paths;
    for (const auto& entry : entries_)
        if (entry->selected) paths.push_back(entry->path);
    if (paths.empty()) paths.push_back(currentDirectory_);
    onResult_(std::move(paths));
}

void FileSelectorWindow::cancel() {
    if (!onResult_) return;
    // Later, like OK: owners destroy the selector from the callable, and the button whose click
    // runs now belongs to it.
    postToGui([this] {
        if (onResult_) onResult_({});
    });
}

// ---- new directory ----

void FileSelectorWindow::promptNewDirectory() {
    newDirectoryPopup_.reset();
    dialogs::PopupEditBox::Params params;
    params.maxLength = NewDirectoryNameLimit;
    params.title = "FILE_SELECTOR.CREATE_DIRECTORY";
    newDirectoryPopup_ = std::make_unique<dialogs::PopupEditBox>(*window_, std::move(params));
    Shared<Watcher> alive = watcherMaster_.makeWatcher();
    newDirectoryPopup_->onDone = [this, alive] {
        if (alive->isValid()) newDirectoryPopup_.reset();
    };
    newDirectoryPopup_->setOnSubmit(watcherMaster_, [this](std::string_view name) {
        bool failed = false;
        // A name that leaves the directory ("a/b", "..") is refused: the prompt asks for one name.
        if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") failed = true;
        else fs::createDirectory(fmt::format("{}/{}", currentDirectory_, name), &failed);
        if (failed) {
            createMessageBox(*window_, watcherMaster_, NotificationTitle::ERROR, translatedText(*window_, "ERROR"));
            return;
        }
        navigate(currentDirectory_);
    });
}

// ---- thumbnails ----

void FileSelectorWindow::applyThumbnail(u64 ticket, const ::Image& picture) {
    for (auto& entry : entries_) {
        if (entry->thumbnailTicket != ticket) continue;
        entry->icon->setImage(picture);
        entry->thumbnailOf = entry->path;
        return;
    }
}

}  // namespace gui
