// The result cells of the actions screen: one page of 50 cells with their info lines, a thumbnail
// asked for when the cell is first drawn, the state colours, and the cut menu.

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

#include "categories/actions/actions_private.h"
#include "gui/layout/layout_textures.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/str/utf.h"
#include "util/str/value_text.h"
#include "workspace/media_description.h"
#include "workspace/media_rows.h"
#include "workspace/thumbnail_image.h"
#include "workspace/workspace.h"
#include "workspace/workspace_thumbnail.h"

namespace category {

namespace {

constexpr Vec3f White{1, 1, 1};
constexpr Vec2f CellSize{400, 104};
constexpr Vec2f ActionButtonSize{40, 24};

// One entry of an info line: its icon and text, on `line` when given (after another entry), else
// on a new line of the column. Returns the line, so that a second entry can join it.
Shared<gui::Flow> addInfoLine(gui::Flow& column, float scale, const std::string& text, std::string_view icon,
                              Shared<gui::Flow> line, Vec3f color) {
    const bool follows = static_cast<bool>(line);
    if (!line) {
        line = gui::makeChild<gui::Flow>(column);
        line->setDirection(gui::FlowDirection::Right);
        line->setSpacing(4 * scale);
    }
    auto image = gui::makeChild<gui::Image>(*line);
    image->setDimensions({16 * scale, 16 * scale});
    image->setFill(gui::ImageFill::Contain);
    image->setSource(icon);
    image->setColor({color.x, color.y, color.z, 1.0f});
    if (follows) image->setMarginLeft(4);
    auto label = gui::makeChild<gui::Text>(*line);
    if (text.empty()) {
        label->setText("-");
        label->setColor(Vec4f{color.x, color.y, color.z, 0.5f});
    } else {
        label->setText(text);
        label->setColor(Vec4f{color.x, color.y, color.z, 1.0f});
    }
    label->setShadow(true, std::nullopt, 1.0f);
    label->setPtSize(static_cast<u32>(11 * scale));
    label->setFont("thick");
    return line;
}

void setupActionButton(gui::Button& button, std::string_view icon) {
    button.setDimensions(ActionButtonSize);
    button.setIcon(icon, 0.75f);
    button.setAccent(true);
    button.setBorderRadius(0);
}

}  // namespace

std::string Actions::P::mediaNameOf(const Uuid& mediaUuid) {
    auto id = workspace::mediaIdFromUuid(workspace, MediaUuid(mediaUuid));
    if (!id) return {};
    MediaDescription row;
    if (!workspace::mediaGetDescription(workspace, *id, row)) return {};
    return row.name;
}

void Actions::P::buildResultInfo(gui::Flow& column, const ActionResult& result, const std::string* mediaName,
                                 float scale) {
    Shared<gui::Flow> line = addInfoLine(column, scale, str::formatTimeRange(result.begin, result.end, false),
                                         "icons/clock.webp", {}, White);
    addInfoLine(column, scale, result.caption, "icons/tag.webp", line,
                Vec3f{result.textColor.x, result.textColor.y, result.textColor.z});
    addInfoLine(column, scale, str::shortenList(result.labelTextsMarked, 60), "icons/label.webp", {}, White);
    addInfoLine(column, scale, mediaName ? *mediaName : std::string(), "icons/media.webp", {}, White);
    line = addInfoLine(column, scale, result.teamName, "icons/teams.webp", {}, White);
    addInfoLine(column, scale, str::shortenList(result.playerNames, 60), "icons/players.webp", line, White);
    addInfoLine(column, scale, result.comment, "icons/comment.webp", {}, White);
}

void Actions::P::buildResultPage() {
    // No thumbnail of the replaced cells may arrive later.
    cellWatchers.cancelAll();
    panel.flowResults->clearChildren();
    std::unordered_map<Uuid, Optional<std::string>> mediaNames;
    const std::size_t first = static_cast<std::size_t>(panel.currentPage) * ResultsPerPage;
    const std::size_t last = std::min(results.size(), first + ResultsPerPage);
    for (std::size_t i = first; i < last; ++i) {
        const Shared<ActionResult>& result = results[i];
        Weak<ActionResult> weak = result;
        auto cell = gui::makeChild<gui::Flow>(*panel.flowResults);
        cell->setDirection(gui::FlowDirection::Down);
        result->cell = cell;

        Optional<std::string>& mediaName = mediaNames[result->mediaUuid];
        if (!mediaName) {
            std::string name = mediaNameOf(result->mediaUuid);
            if (!name.empty()) mediaName = std::move(name);
        }

        auto button = gui::makeChild<gui::Button>(*cell);
        button->setDimensions(CellSize);
        result->cellButton = button;
        button->setOnClick(watchers, [this, weak] {
            if (Shared<ActionResult> alive = weak.lock()) playResult(alive);
        });
        button->setOnDoubleClick(watchers, [this, weak] {
            if (Shared<ActionResult> alive = weak.lock()) editResultTag(alive);
        });

        auto content = gui::makeChild<gui::Flow>(*button);
        content->setDirection(gui::FlowDirection::Right);
        content->setSpacing(8);
        auto thumbnail = gui::makeChild<gui::Image>(*content);
        thumbnail->setDimensions({128, 74});
        thumbnail->setMarginTop(6 + ActionButtonSize.y);
        thumbnail->setFill(gui::ImageFill::Cover);
        auto column = gui::makeChild<gui::Flow>(*content);
        column->setDirection(gui::FlowDirection::Down);
        column->setSpacing(4);
        column->setMarginTop(4);
        buildResultInfo(*column, *result, mediaName ? &*mediaName : nullptr, 1.0f);

        auto actions = gui::makeChild<gui::Flow>(*button);
        actions->setDirection(gui::FlowDirection::Right);
        actions->setSpacing(2);
        actions->setMargin(2);
        auto queueButton = gui::makeChild<gui::Button>(*actions);
        setupActionButton(*queueButton, "icons/plus.webp");
        queueButton->setOnClick(watchers, [this, weak] {
            if (Shared<ActionResult> alive = weak.lock()) queueAddOne(alive);
        });
        auto cutButton = gui::makeChild<gui::Button>(*actions);
        setupActionButton(*cutButton, "icons/cog.webp");
        cutButton->setOnClick(watchers, [this, weak] { openCutMenu(weak); });
        auto editButton = gui::makeChild<gui::Button>(*actions);
        setupActionButton(*editButton, "icons/tagging.webp");
        editButton->setOnClick(watchers, [this, weak] {
            if (Shared<ActionResult> alive = weak.lock()) editResultTag(alive);
        });

        // Asked for only when the cell is drawn: a page of cells never drawn asks nothing.
        Weak<gui::Widget> image = thumbnail;
        thumbnail->setOnNextDraw([this, weak, image] { loadResultThumbnail(weak, image); });
        if (result->thumbnail) thumbnail->setTexture(result->thumbnail);
    }
    recolorResultCells();
}

void Actions::P::loadResultThumbnail(const Weak<ActionResult>& weak, const Weak<gui::Widget>& image) {
    Shared<ActionResult> result = weak.lock();
    if (!result || result->thumbnail) return;
    auto id = workspace::mediaIdFromUuid(workspace, MediaUuid(result->mediaUuid));
    if (!id) return;
    ReadImageSettings settings;
    settings.time = (result->begin + result->end) * 0.5f + result->shift;
    // Decoded on a worker; only the upload runs here, on the GUI thread.
    workspace::thumbnailGet(
        workspace, cellWatchers, *id,
        [weak, image](ThumbnailImage&& picture) {
            if (picture.failed || !picture.rgb || picture.width <= 0 || picture.height <= 0) return;
            auto shown = std::dynamic_pointer_cast<gui::Image>(image.lock());
            Renderer* renderer = Renderer::instance();
            if (!shown || !renderer) return;
            auto texture = std::make_shared<Texture>(renderer);
            texture->create(*renderer, TextureFilter::Linear, 0);
            texture->upload(picture.rgb.data(), static_cast<u32>(picture.width), static_cast<u32>(picture.height),
                            TextureFormat::RGB8,
                            UploadOptions{1});  // packed rows: any width
            shown->setTexture(texture);
            if (Shared<ActionResult> alive = weak.lock()) alive->thumbnail = texture;
        },
        std::move(settings));
}

// ---- state colours ----

void Actions::P::recolorResultCell(ActionResult& result, bool queued) {
    const bool playing = nowPlaying.lock().get() == &result;
    const Vec4f color = resultStateColor(playing, queued);
    if (Shared<gui::Button> button = result.cellButton.lock()) button->setBackgroundColor(color);
    if (Shared<gui::Button> button = result.queueButton.lock()) button->setBackgroundColor(color);
}

void Actions::P::recolorResultCells() {
    for (const Shared<ActionResult>& result : results) recolorResultCell(*result, isQueued(queue, *result));
    // Queue rows of results from an earlier search are painted too.
    for (const QueueEntry& entry : queue)
        if (entry.result) recolorResultCell(*entry.result, true);
}

void Actions::P::updateQueueCount() {
    Shared<gui::Text> count = panel.queueCount.lock();
    if (!count) return;
    count->setText(fmt::format("{}: {}", gui::translatedText(*count, "COUNT"), queue.size()));
}

// ---- the cut menu ----

void Actions::P::openCutMenu(const Weak<ActionResult>& result) {
    panel.cutMenu.close();
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(panel.cutMenu, *panel.flowResults, std::nullopt);
    menu->addButton(static_cast<u32>(CutMode::cutAndContinue), "ACTIONS.CUT_AND_CONTINUE", true, {});
    menu->addButton(static_cast<u32>(CutMode::switchToCutMode), "ACTIONS.SWITCH_TO_CUT_MODE", true, {});
    menu->addButton(static_cast<u32>(CutMode::cutAndDraw), "ACTIONS.CUT_AND_SWITCH_DYNAMIC_DRAWING", true, {});
    menu->addButton(static_cast<u32>(CutMode::cutAndRender), "ACTIONS.CUT_AND_RENDER", true, {});
    menu->setOnSubmit(watchers, [this, result](u32 id) { cutResult(result, static_cast<CutMode>(id)); });
}

}  // namespace category
