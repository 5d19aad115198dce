// The list pane of the media list card: the rebuild, the sections, the cell frame shared by
// directory and media cells, and what a media cell shows.

#include <algorithm>
#include <cmath>

#include "cards/media_list/card_media_list_private.h"
#include "cards/media_list/media_cell_text.h"
#include "cards/media_list/media_icon_path.h"
#include "cards/media_list/media_list_order.h"
#include "gui/popups/translated_text.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "util/image/load.h"
#include "util/log.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "workspace/media/directory.h"
#include "clip/clip.h"
#include "clip/workspace_clip.h"
#include "program/settings.h"
#include "workspace/host.h"
#include "workspace/media_metadata.h"
#include "workspace/workspace.h"

namespace {

// Layout units of the empty list's hint before it wraps.
constexpr u32 EmptyStateTextWidth = 420;

std::string cellTranslation(const gui::Widget& widget, std::string_view key) {
    std::string text = gui::translatedText(widget, key);
    return text.empty() ? std::string(key) : text;
}

}  // namespace

void CardMediaListPimpl::rebuildList(bool refresh) {
    const CardMediaListParams& params = model.params();
    if (!params.showList) return;
    // The view popup changes the zoom in the settings; every rebuild takes it from there.
    if (const Settings* settings = workspace.host().programSettings()) zoom = settings->media_list_global_zoom;
    cellSize[0] = 128.0f * zoom;
    cellSize[1] = 72.0f * zoom;
    stopHoverPreview();
    model.jobs().dropListJobs();
    groupBoxes.clear();
    auto flow = flowList.lock();
    if (flow) flow->clearChildren();
    emptyState.reset();
    model.requestWatchers().cancelAll();
    cells.clear();
    refreshSelection();
    const bool hideDirectories = !model.filter().searchText.empty() && model.recursive.value;
    if (Shared<media::Directory> current = model.currentDirectory(); current && current->isTrash()) addTrashNotice();
    if (params.showDirectories && !hideDirectories) {
        addDirectoryUpCell();
        addDirectoryCells();
    }
    if (params.showMedia) model.listMedia(refresh);
}

void CardMediaListPimpl::addTrashNotice() {
    auto flow = flowList.lock();
    if (!flow) return;
    auto row = gui::makeChild<gui::Flow>(*flow);
    row->setDirection(gui::FlowDirection::Right).setSpacing(8);
    row->setInnerAlignVert(gui::AlignVert::Center).setAlignHoriz(gui::AlignHoriz::Center);
    row->setWidthFromParent(0);
    auto warning = gui::makeChild<gui::Image>(*row);
    warning->setDimensions({24, 24});
    warning->setFill(gui::ImageFill::Contain);
    warning->setSource("icons/markers/warning.webp");
    if (gui::Root* root = flow->root.get()) {
        const Vec4f red = root->getColorVec4("red");
        warning->setColorRgb({red.x, red.y, red.z});
    }
    auto text = gui::makeChild<gui::Text>(*row);
    text->setFont("thick");
    text->setPtSize(12);
    // The trash keeps its media for 14 days (the workspace removes older ones when it opens);
    // only the first mark takes the number.
    std::string notice = cellTranslation(*text, "TRASH.MEDIAS_IN_THIS_DIRECTORY_WILL_BE_DELETED_IN_X_DAYS");
    if (std::size_t mark = notice.find('*'); mark != std::string::npos) notice.replace(mark, 1, "14");
    text->setText(notice);
}

void CardMediaListPimpl::updateEmptyState() {
    const bool anyEntry = std::any_of(cells.begin(), cells.end(),
                                      [](const Shared<MediaListCell>& cell) { return cell->kind != CellKind::directoryUp; });
    auto shown = emptyState.lock();
    if (anyEntry || !model.params().showList) {
        if (shown) shown->removeFromParent();
        return;
    }
    // A directory that is gone leaves the pane empty; one already showing the text keeps it.
    if (shown || !model.currentDirectory()) return;
    auto flow = flowList.lock();
    if (!flow) return;
    const MediaListFilterState& filter = model.filter();
    const bool filtering = !filter.searchText.empty() || filter.kindFilterType.has_value() || filter.withTaggingOnly;
    auto row = gui::makeChild<gui::Flow>(*flow);
    row->setDirection(gui::FlowDirection::Down).setSpacing(8);
    row->setInnerAlignHoriz(gui::AlignHoriz::Center);
    row->setWidthFromParent(0);
    row->setMarginTop(48);
    auto icon = gui::makeChild<gui::Image>(*row);
    icon->setDimensions({64, 64});
    icon->setFill(gui::ImageFill::Contain);
    icon->setSource(filtering ? "icons/search.webp" : "icons/import.webp");
    icon->setColor({1, 1, 1, 0.35f});
    auto text = gui::makeChild<gui::Text>(*row);
    text->setFont("thick");
    text->setPtSize(13);
    text->setColor(Vec4f{textColor.x, textColor.y, textColor.z, 0.7f});
    // Wrapped so that the hint stays whole in a narrow list beside the directory tree.
    text->setBreakWidth(EmptyStateTextWidth);
    text->setAlign(gui::AlignHoriz::Center, gui::AlignVert::Top);
    text->setTranslation(filtering ? "MEDIA_LIST.NOTHING_FOUND" : "MEDIA_LIST.EMPTY_DIRECTORY");
    emptyState = row;
}

gui::GroupBox* CardMediaListPimpl::getGroupBox(const std::string& key, bool translate, Optional<int> mediaType,
                                               Optional<u8> fileType, bool directorySection) {
    auto flow = flowList.lock();
    if (!flow) return nullptr;
    const std::string title = translate ? cellTranslation(*flow, media_cell::sectionTitleKey(key)) : key;
    if (auto found = groupBoxes.find(title); found != groupBoxes.end()) return found->second;
    auto box = gui::makeChild<gui::GroupBox>(*flow, 36.0f);
    groupBoxes.emplace(title, box.get());
    const auto& unfolded = model.params().unfoldedTypes;
    const bool alwaysOpen = mediaType && std::find(unfolded.begin(), unfolded.end(), *mediaType) != unfolded.end();
    if (!alwaysOpen && foldedGroups.contains(key)) box->setFolded(true, false);
    if (!directorySection) {
        box->setOnFold(widgetWatchers, [this, key](bool folded) {
            if (folded)
                foldedGroups.insert(key);
            else
                foldedGroups.erase(key);
        });
    }
    box->setText(title);
    if (auto inner = dynamic_cast<gui::Flow*>(box->getInnerWidget())) {
        inner->setDirection(gui::FlowDirection::BoxRight);
        inner->setSpacing(8);
    }
    media_cell::SectionLook look = directorySection ? media_cell::SectionLook{"icons/directory_outlined.webp", "yellow"}
                                                    : media_cell::sectionLook(mediaType, fileType);
    if (!look.icon.empty()) {
        if (gui::Root* root = flow->root.get(); root && root->textureCache()) {
            Shared<Texture> icon = root->textureCache()->get(ImageSource{std::string(look.icon), false},
                                                             TextureFilter::Linear, false, 0);
            // Kinds with a colour of their own show it; the others take the text's colour.
            const Vec4f tint = root->getColorVec4(look.color.empty() ? std::string_view("text") : look.color);
            box->setIcon(std::move(icon), Vec3f{tint.x, tint.y, tint.z});
        }
    }
    return box.get();
}

Shared<MediaListCell> CardMediaListPimpl::createCell(gui::GroupBox* section, CellDescription description) {
    auto cell = std::make_shared<MediaListCell>();
    cell->kind = description.kind;
    cell->mediaId = description.mediaId;
    cell->mediaType = description.mediaType;
    cell->directoryId = description.directoryId;
    cell->onClick = std::move(description.onClick);
    cell->onContextMenu = std::move(description.onContextMenu);
    cell->groupBox = section;
    cells.push_back(cell);
    gui::Widget* inner = section ? section->getInnerWidget() : nullptr;
    if (!inner) return cell;
    auto flow = gui::makeChild<gui::Flow>(*inner);
    flow->setDirection(gui::FlowDirection::Down);
    cell->flow = flow;
    auto thumbnail = gui::makeChild<gui::Button>(*flow);
    thumbnail->setDimensions({cellSize[0], cellSize[1]});
    thumbnail->setBackgroundColor(description.directoryId ? Vec4f{1, 1, 1, 0} : Vec4f{0, 0, 0, 0.5f});
    cell->thumbnailButton = thumbnail;
    auto picture = gui::makeChild<gui::Image>(*thumbnail);
    picture->setRect({3, 3}, {cellSize[0] - 6, cellSize[1] - 6});
    picture->setFill(gui::ImageFill::Cover);
    cell->picture = picture;
    if (description.selectable) {
        auto box = gui::makeChild<gui::CheckBox>(*thumbnail);
        box->setVariant(gui::CheckBoxVariant::Rectangle);
        box->setRect({cellSize[0] - 24, cellSize[1] - 24}, {24, 24});
        Weak<MediaListCell> weak = cell;
        box->setOnChange(widgetWatchers, [this, weak](bool checked) {
            if (auto alive = weak.lock()) {
                alive->selected = checked;
                refreshSelection();
            }
        });
        cell->checkBox = box;
    }
    auto name = gui::makeChild<gui::Button>(*flow);
    name->setDimensions({cellSize[0], 40});
    name->setBackgroundColor({1, 1, 1, 0});
    name->setFont("thick");
    name->setPtSize(static_cast<u32>(std::lround(12.0f * zoom)));
    name->setWrapText(true);
    name->setTextColor({textColor.x, textColor.y, textColor.z, 0.7f});
    cell->nameButton = name;
    Weak<MediaListCell> weak = cell;
    auto click = [this, weak](int button) {
        auto alive = weak.lock();
        if (!alive) return;
        if (button == MouseButton::Left && gui::isLeftCtrlDown()) {
            alive->selected = !alive->selected;
            refreshSelection();
        } else if (button == MouseButton::Left) {
            if (alive->onClick) alive->onClick();
        } else if (button == MouseButton::Right) {
            if (alive->onContextMenu) alive->onContextMenu();
        }
    };
    thumbnail->setOnClickArg(widgetWatchers, click);
    name->setOnClickArg(widgetWatchers, click);
    // Directory cells open nothing: the host hears media id 0 for them.
    auto open = [this, weak] {
        if (auto alive = weak.lock()) onMediaOpen.invoke(alive->mediaId ? *alive->mediaId : MediaID{0});
    };
    thumbnail->setOnDoubleClick(widgetWatchers, open);
    name->setOnDoubleClick(widgetWatchers, open);
    auto info = gui::makeChild<gui::Rectangle>(*thumbnail);
    info->setRect({4, cellSize[1] - 22}, {cellSize[0] - 34, 18});
    info->setBorderRadius(3);
    info->setColor({backgroundColor.x, backgroundColor.y, backgroundColor.z, 0.75f});
    info->setVisible(false);
    cell->infoBox = info;
    auto text = gui::makeChild<gui::Text>(*info);
    text->setPosition({5, 3});
    text->setPtSize(10);
    text->setFont("thick");
    text->setLabelMode(true);
    text->setEllipsis(true);
    text->setBreakWidth(static_cast<u32>(std::max(1.0f, cellSize[0] - 32)));
    cell->infoText = text;
    // The box hugs its text, at the thumbnail's bottom left.
    info->setOnLayout([box = Weak<gui::Rectangle>(info), label = Weak<gui::Text>(text), height = cellSize[1]] {
        auto rectangle = box.lock();
        auto shown = label.lock();
        if (!rectangle || !shown) return;
        rectangle->setRect({4, height - 22}, {shown->dimensions.x + 12, shown->dimensions.y + 5});
    });
    if (cell->mediaId) attachHoverPreview(cell);
    if (description.selectable) attachCellDrag(cell);
    // Selection walks directories first, then media by type and id.
    std::stable_sort(cells.begin(), cells.end(), [](const Shared<MediaListCell>& a, const Shared<MediaListCell>& b) {
        if (!a->mediaId || !b->mediaId) return !a->mediaId && b->mediaId;
        if (*a->mediaType != *b->mediaType) return *a->mediaType < *b->mediaType;
        return a->mediaId->value < b->mediaId->value;
    });
    return cell;
}

void CardMediaListPimpl::addDirectoryUpCell() {
    Shared<media::Directory> current = model.currentDirectory();
    if (!current || !current->parent().lock()) return;
    gui::GroupBox* section = getGroupBox("MEDIA_LIST.DIRECTORIES", true, {}, {}, true);
    CellDescription description;
    description.kind = CellKind::directoryUp;
    description.onClick = [this] {
        Shared<media::Directory> now = model.currentDirectory();
        if (!now) return;
        if (Shared<media::Directory> up = now->parent().lock()) {
            setCurrentDirectory(up);
            rebuildList(true);
        }
    };
    Shared<MediaListCell> cell = createCell(section, std::move(description));
    if (auto name = cell->nameButton.lock()) name->setTranslation("MEDIA_LIST.DIRECTORY_UP");
    if (auto picture = cell->picture.lock()) {
        picture->setSource("icons/arrow_up.webp");
        picture->setScale(0.8f);
        picture->setFill(gui::ImageFill::Contain);
    }
}

void CardMediaListPimpl::addDirectoryCells() {
    Shared<media::Directory> current = model.currentDirectory();
    if (!current) return;
    std::vector<Shared<media::Directory>> children;
    for (std::size_t i = 0; i < current->childCount(); ++i) children.push_back(current->child(i));
    const int mode = model.directorySortMode();
    std::stable_sort(children.begin(), children.end(),
                     [mode](const auto& a, const auto& b) { return directoryLess(mode, *a, *b); });
    for (const Shared<media::Directory>& directory : children) {
        if (directory->isTrash() && !model.params().showTrash) continue;
        gui::GroupBox* section = getGroupBox("MEDIA_LIST.DIRECTORIES", true, {}, {}, true);
        CellDescription description;
        description.kind = CellKind::directory;
        description.directoryId = directory->id();
        description.selectable = true;
        Weak<media::Directory> weak = directory;
        description.onClick = [this, weak] {
            if (auto target = weak.lock()) {
                setCurrentDirectory(target);
                rebuildList(true);
            }
        };
        description.onContextMenu = [this, weak] {
            if (auto target = weak.lock()) showDirectoryMenu(target);
        };
        Shared<MediaListCell> cell = createCell(section, std::move(description));
        if (auto name = cell->nameButton.lock()) name->setText(directory->name());
        if (auto picture = cell->picture.lock()) {
            picture->setSource(directory->isTrash() ? "icons/auto_delete.webp" : "icons/directory.webp");
            picture->setScale(directory->isTrash() ? 0.7f : 1.2f);
            const media::Directory::Color color = directory->color();
            picture->setColorRgb({color[0], color[1], color[2]});
            picture->setFill(gui::ImageFill::Contain);
        }
    }
}

void CardMediaListPimpl::buildMediaCell(const MediaListModel::CellRequest& request) {
    const MediaDescription& entry = request.entry;
    const int type = static_cast<int>(entry.type);
    const Optional<u8> fileType = entry.m_file_type ? Optional<u8>(static_cast<u8>(*entry.m_file_type))
                                                    : Optional<u8>();
    gui::GroupBox* section = nullptr;
    if (request.grouping) {
        section = getGroupBox(media_cell::kindSectionKey(entry), true, type,
                              entry.type == media::Type::file ? fileType : Optional<u8>(), false);
    } else {
        std::string letter = media_cell::firstLetterSection(entry.name);
        if (letter.empty()) {
            auto flow = flowList.lock();
            letter = flow ? cellTranslation(*flow, "GROUP_BOX.VARIOUS") : std::string("GROUP_BOX.VARIOUS");
        }
        section = getGroupBox(letter, false, {}, {}, false);
    }
    CellDescription description;
    description.kind = CellKind::media;
    description.mediaId = entry.id;
    description.mediaType = type;
    description.selectable = true;
    const MediaID id = entry.id;
    description.onClick = [this, id] { onMediaSelect.invoke(id); };
    description.onContextMenu = [this, id] { showMediaMenu(id); };
    Shared<MediaListCell> cell = createCell(section, std::move(description));
    if (auto name = cell->nameButton.lock()) {
        name->setText(media_cell::cutName(entry.name, media_cell::nameLimitForZoom(zoom)));
        name->setTooltipText(
            media_cell::tooltip(entry.name, entry.m_file_size, cellTranslation(*name, "MEDIA_LIST.FILE_SIZE")), false);
    }
    const bool thumbnailKind = type == 1 || type == 2 || type == 3 || type == 4 || type == 7;
    if (thumbnailKind) {
        if (auto cached = thumbnailCache.find(id); cached != thumbnailCache.end()) {
            log::write(log::Trace, "Found thumbnail cache entry str_duration='{}' for media id {}",
                       cached->second.str_duration, id);
            if (auto picture = cell->picture.lock()) picture->setTexture(cached->second.texture);
            if (auto text = cell->infoText.lock()) text->setText(cached->second.str_duration);
        } else {
            log::write(log::Trace, "Thumbnail cache miss for media id {}", id);
        }
        if (auto picture = cell->picture.lock()) {
            Weak<MediaListCell> weak = cell;
            const bool refresh = request.refresh;
            picture->setOnNextDraw(
                [this, weak, type, fileType, refresh] { queueCellThumbnail(weak, type, fileType, refresh); });
        }
    } else {
        setCellKindIcon(*cell, type, fileType);
    }
    // A media a processing task works on cannot be used meanwhile.
    if (workspace.isMediaInProcessing(id)) addCellLockOverlay(*cell);
    if (request.hasTagging) addCellMark(*cell, "icons/tag_square.webp");
    if (entry.cloud_connected) addCellMark(*cell, "icons/cloud.webp");
    for (const auto& row : workspace::mediaMetadataGet(workspace, id, "icon")) {
        std::string_view icon = mediaIconPath(row.value);
        if (!icon.empty()) addCellMark(*cell, icon);
    }
}

void CardMediaListPimpl::setCellKindIcon(MediaListCell& cell, int mediaType, Optional<u8> fileType) {
    auto picture = cell.picture.lock();
    if (!picture) return;
    std::string_view path = media_cell::kindIconPath(mediaType, fileType);
    if (path.empty())
        picture->setTexture(nullptr);
    else
        picture->setSource(path);
    picture->setFill(gui::ImageFill::Contain);
}

void CardMediaListPimpl::addCellMark(MediaListCell& cell, std::string_view icon) {
    auto thumbnail = cell.thumbnailButton.lock();
    if (!thumbnail) return;
    auto row = cell.markRow.lock();
    if (!row) {
        row = gui::makeChild<gui::Flow>(*thumbnail);
        row->setDirection(gui::FlowDirection::Right);
        row->setSpacing(4);
        row->setPosition({4, 4});
        row->setBackgroundColor({backgroundColor.x, backgroundColor.y, backgroundColor.z, 0.5f});
        row->setBackgroundPadding({2, 2, 2, 2});
        cell.markRow = row;
    }
    auto mark = gui::makeChild<gui::Image>(*row);
    mark->setDimensions({16, 16});
    mark->setFill(gui::ImageFill::Contain);
    mark->setSource(icon);
}

void CardMediaListPimpl::addCellLockOverlay(MediaListCell& cell) {
    auto thumbnail = cell.thumbnailButton.lock();
    if (!thumbnail) return;
    auto lock = gui::makeChild<gui::Image>(*thumbnail);
    lock->matchDimensionsOf(thumbnail);
    lock->setFill(gui::ImageFill::Contain);
    lock->setSource("icons/lock.webp");
    lock->setScale(0.8f);
}

void CardMediaListPimpl::queueCellThumbnail(Weak<MediaListCell> cell, int mediaType, Optional<u8> fileType,
                                            bool refresh) {
    model.jobs().thumbnailQueue().post(model.requestWatchers(), [this, cell, mediaType, fileType, refresh] {
        auto alive = cell.lock();
        if (!alive || !alive->mediaId || !thumbnailSource) return;
        thumbnailSource(model.requestWatchers(), *alive->mediaId,
                        [this, cell, mediaType, fileType, refresh](CellThumbnail thumbnail) {
                            if (auto target = cell.lock())
                                applyThumbnail(*target, mediaType, fileType, refresh, thumbnail);
                        });
    });
}

void CardMediaListPimpl::applyThumbnail(MediaListCell& cell, int mediaType, Optional<u8> fileType, bool refresh,
                                        const CellThumbnail& thumbnail) {
    const Settings* settings = workspace.host().programSettings();
    if (auto picture = cell.picture.lock(); picture && refresh && !(settings && settings->disable_animations)) {
        // The picture grows from half its size with a slight overshoot while it turns opaque.
        picture->setColor({0, 0, 0, 0});
        Weak<gui::Image> weak = picture;
        picture->scheduleTimer(gui::Easing::OutBack, 20.0f / 60.0f, [weak](float x) {
            if (auto image = weak.lock()) {
                image->setColor({1, 1, 1, x});
                image->setScale(0.5f + 0.5f * x);
            }
        });
    }
    if (thumbnail.failed || thumbnail.width <= 0 || thumbnail.height <= 0 ||
        thumbnail.rgb.size() <
            static_cast<std::size_t>(thumbnail.width) * static_cast<std::size_t>(thumbnail.height) * 3) {
        setCellKindIcon(cell, mediaType, fileType);
        return;
    }
    Renderer* renderer = Renderer::instance();
    auto picture = cell.picture.lock();
    if (!renderer || !picture) return;
    // Only the upload runs here: the picture arrives decoded.
    auto texture = std::make_shared<Texture>(renderer);
    texture->create(*renderer, TextureFilter::Linear, 0);
    texture->upload(thumbnail.rgb.data(), static_cast<u32>(thumbnail.width), static_cast<u32>(thumbnail.height),
                    TextureFormat::RGB8,
                    UploadOptions{1});  // packed rows: any width
    picture->setTexture(texture);
    MediaDescription kind;
    kind.type = static_cast<media::Type>(mediaType);
    if (fileType) kind.m_file_type = static_cast<media::FileType>(*fileType);
    const std::string duration = media_cell::showsDuration(kind) ? media_cell::durationText(thumbnail.duration)
                                                                 : std::string();
    std::string_view kindKey = media_cell::kindTextKey(kind);
    const std::string kindText = kindKey.empty() ? std::string() : gui::translatedText(*picture, kindKey);
    const std::string info = media_cell::infoText(duration, kindText);
    if (auto text = cell.infoText.lock()) text->setText(info);
    if (auto box = cell.infoBox.lock()) box->setVisible(true);
    if (cell.mediaId) {
        log::write(log::Trace, "Setting thumbnail cache str_duration='{}' for media id {}", info, *cell.mediaId);
        thumbnailCache[*cell.mediaId] = {texture, info};
    }
}

void CardMediaListPimpl::attachHoverPreview(const Shared<MediaListCell>& cell) {
    if (const Settings* settings = workspace.host().programSettings(); settings && !settings->preview_video_on_hover)
        return;
    auto thumbnail = cell->thumbnailButton.lock();
    if (!thumbnail) return;
    Weak<MediaListCell> weak = cell;
    thumbnail->setOnHoverEnter(widgetWatchers, [this, weak] { onCellHoverEnter(weak); });
    thumbnail->setOnHoverLeave(widgetWatchers, [this, weak] { onCellHoverLeave(weak); });
    thumbnail->addListener(cell->pointerConnection, [this, weak](const gui::Event& event) {
        if (event.kind != gui::EventKind::MouseMove) return false;
        auto alive = weak.lock();
        if (!alive || !alive->mediaId) return false;
        auto button = alive->thumbnailButton.lock();
        if (!button) return false;
        const float left = button->getAbsolutePosition().x;
        previewPointerX = static_cast<float>(event.mouse.x) - left;
        if (hoverPreview.scrub(*alive->mediaId, static_cast<float>(event.mouse.x), left, button->getInnerWidth()))
            button->invalidate();
        showPreviewIcon(*alive);
        return false;
    });
}

void CardMediaListPimpl::onCellHoverEnter(const Weak<MediaListCell>& cell) {
    auto alive = cell.lock();
    if (!alive || !alive->mediaId) return;
    const MediaID id = *alive->mediaId;
    hoverWatchers.cancelAll();
    stopHoverPreview();
    hoverPreview.enter(id);
    showPreviewIcon(*alive);
    // Nine GUI ticks: a pointer passing over the list starts no load.
    constexpr u32 HoverRestMs = 150;
    workspace.host().addTimer(
        hoverWatchers,
        [this, cell, id] {
            const u64 ticket = hoverPreview.beginLoad(id);
            if (auto target = cell.lock()) {
                showPreviewIcon(*target);
                if (auto button = target->thumbnailButton.lock()) {
                    button->setBorderEnabled(true).setBorderColor({1, 1, 1, 1});
                    // The system's wait cursor while the clip is made.
                    constexpr u8 WaitCursor = 2;
                    gui::PhysicalWindow* window = button->getPhysicalWindow();
                    gui::NativeWindow* native = window ? window->nativeWindow() : nullptr;
                    previewCursor = native ? native->holdCursor(WaitCursor) : nullptr;
                }
            }
            workspace::mediaLoadThen(workspace, hoverWatchers, id,
                                     [this, cell, id, ticket](AsyncResult<workspace::MediaAndClip> made) {
                                         Shared<clip::Clip> previewClip = made.ok() ? made.get().clip : nullptr;
                                         if (!made.ok())
                                             log::write(log::Info, "No hover preview for media {}: {}", id,
                                                        made.errorText());
                                         previewCursor.reset();
                                         const bool installed =
                                             hoverPreview.complete(ticket, id, std::move(previewClip));
                                         if (auto target = cell.lock()) {
                                             showPreviewIcon(*target);
                                             if (installed) installCellPreview(target);
                                         }
                                         if (hoverPreview.clip()) onMediaPreview.invoke(id);
                                     });
        },
        HoverRestMs);
}

void CardMediaListPimpl::onCellHoverLeave(const Weak<MediaListCell>& cell) {
    auto alive = cell.lock();
    if (!alive || !alive->mediaId) return;
    if (hoverPreview.hovered() == *alive->mediaId) stopHoverPreview();
    hoverWatchers.cancelAll();
    previewCursor.reset();
    if (auto button = alive->thumbnailButton.lock()) button->setBorderEnabled(false);
    showPreviewIcon(*alive);
}

void CardMediaListPimpl::installCellPreview(const Shared<MediaListCell>& cell) {
    auto picture = cell->picture.lock();
    const Shared<clip::Clip>& clip = hoverPreview.clip();
    if (!picture || !clip) return;
    // Scrubbing asks for single frames: nothing is decoded around the position.
    clip->setBufferWindow(0, 0);
    clip->setFrameAccurate(true);
    if (auto old = previewPicture.lock()) old->removeFromParent();
    auto preview = gui::makeChild<gui::Image>(*picture);
    preview->matchDimensionsOf(picture);
    preview->setFill(gui::ImageFill::Contain);
    preview->setVisible(false);
    auto marker = gui::makeChild<gui::Rectangle>(*preview);
    Vec4f yellow{1.0f, 0.85f, 0.0f, 1.0f};
    if (gui::Root* root = picture->root.get()) yellow = root->getColorVec4("yellow");
    marker->setColor(yellow);
    marker->setRect({0, 0}, {2, picture->dimensions.y});
    previewPicture = preview;
    previewMarker = marker;
}

void CardMediaListPimpl::stopHoverPreview() {
    if (auto preview = previewPicture.lock()) preview->removeFromParent();
    previewPicture.reset();
    previewMarker.reset();
    previewCursor.reset();
    hoverPreview.leave(hoverPreview.hovered());
}

void CardMediaListPimpl::renderCellPreview() {
    auto preview = previewPicture.lock();
    const Shared<clip::Clip>& clip = hoverPreview.clip();
    if (!preview || !clip || !hoverPreview.redrawPending()) return;
    try {
        // Not ready yet: the flag stays and the next frame tries again.
        if (!clip->isFrameReady()) return;
        Renderer* renderer = Renderer::instance();
        if (!renderer) return;
        if (!previewFramebuffer) previewFramebuffer = std::make_unique<Framebuffer>(*renderer);
        const Vec2f size = preview->dimensions;
        if (size.x > 8.0f && size.y >= 8.0f) {
            const float scale = preview->getScale();
            const u32 width = static_cast<u32>(std::lround(size.x * scale));
            const u32 height = static_cast<u32>(std::lround(size.y * scale));
            previewFramebuffer->resize({width, height}, FramebufferFormat::Rgb, TextureFilter::Linear, false, false);
            if (!previewFramebuffer->isCreated()) return;
            {
                StateGuard bound = renderer->pushFramebufferAndClear(*previewFramebuffer, true, false, {0, 0, 0, 1});
                StateGuard viewport = renderer->pushViewport(0, 0, static_cast<i32>(width), static_cast<i32>(height));
                clip->render(*renderer, *previewFramebuffer, clip::RenderOptions{});
            }
            preview->setFramebuffer(previewFramebuffer.get(), TextureFilter::Linear);
            hoverPreview.clearRedraw();
            preview->setVisible(true);
            // The marker follows the pointer, not the clip.
            if (auto marker = previewMarker.lock()) {
                const float x = std::clamp(previewPointerX - 1.0f, 0.0f, std::max(0.0f, size.x - 2.0f));
                marker->setRect({x, 0}, {2, size.y});
            }
            preview->invalidate();
        }
    } catch (const std::exception& error) {
        log::write(log::Debug, "Hover preview ended: {}", error.what());
        hoverPreview.leave(hoverPreview.hovered());
    }
}

void CardMediaListPimpl::showPreviewIcon(MediaListCell& cell) {
    auto thumbnail = cell.thumbnailButton.lock();
    if (!thumbnail) return;
    const bool hovered = cell.mediaId && hoverPreview.hovered() == *cell.mediaId;
    std::string_view source;
    if (hovered) {
        switch (hoverPreview.icon()) {
            case CellHoverPreview::Icon::sync: source = "icons/sync.webp"; break;
            case CellHoverPreview::Icon::play: source = "icons/video_play.webp"; break;
            case CellHoverPreview::Icon::error: source = "icons/x.webp"; break;
            case CellHoverPreview::Icon::none: break;
        }
    }
    auto icon = cell.previewIcon.lock();
    if (source.empty()) {
        if (icon) icon->setVisible(false);
        return;
    }
    if (!icon) {
        icon = gui::makeChild<gui::Image>(*thumbnail);
        icon->setRect({cellSize[0] / 2 - 12, cellSize[1] / 2 - 12}, {24, 24});
        icon->setFill(gui::ImageFill::Contain);
        cell.previewIcon = icon;
    }
    icon->setSource(source);
    Vec3f tint{1, 1, 1};
    if (hoverPreview.icon() == CellHoverPreview::Icon::error) {
        if (gui::Root* root = icon->root.get()) {
            const Vec4f red = root->getColorVec4("red");
            tint = {red.x, red.y, red.z};
        }
    }
    icon->setColorRgb(tint);
    icon->setVisible(true);
}
