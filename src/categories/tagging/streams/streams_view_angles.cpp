// The angles of the streams view: their cells, preview players and badges, how every preview
// follows the editor's time with its shift, and how an angle goes into the editor's main player.

#include "categories/tagging/streams/streams_view.h"

#include "app/program.h"
#include "cards/video_player/video_player.h"
#include "cards/video_player/video_player_controls.h"
#include "categories/tagging/streams/time_shift_text.h"
#include "categories/tagging/tagging_editor.h"
#include "clip/clip.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "workspace/media/media.h"
#include "workspace/media_description.h"
#include "workspace/media_rows.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

namespace {

constexpr float SidebarCellAspect = 1.7777778f;
constexpr float SidebarPlayerArea = 0.98f;
constexpr Vec4f ClearBackground{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Vec4f LabelRowBackground{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Vec4f OutOfRangeBackground{0.0f, 0.0f, 0.0f, 0.7f};
constexpr float BadgeIconSize = 16.0f;
constexpr float BadgeSpacing = 4.0f;
constexpr u32 BadgeWrapWidth = 200;
constexpr float LabelButtonSize = 24.0f;

// A centred row of an icon and a text over the angle's picture.
Shared<gui::Flow> makeBadge(gui::Widget& host, std::string_view icon, std::string_view textKey) {
    Shared<gui::Flow> badge = gui::makeChild<gui::Flow>(host);
    badge->setDirection(gui::FlowDirection::Right);
    badge->setAlignHoriz(gui::AlignHoriz::Center);
    badge->setAlignVert(gui::AlignVert::Center);
    badge->setInnerAlignVert(gui::AlignVert::Center);
    badge->setSpacing(BadgeSpacing);
    Shared<gui::Image> image = gui::makeChild<gui::Image>(*badge);
    image->setSource(icon);
    image->setDimensions({BadgeIconSize, BadgeIconSize});
    Shared<gui::Text> text = gui::makeChild<gui::Text>(*badge);
    text->setFont("thick");
    text->setTranslation(textKey);
    text->setBreakWidth(BadgeWrapWidth);
    // Centred over the picture: the flow sizes itself after its own layout hook, so the
    // position follows one layout later.
    gui::Widget* self = badge.get();
    gui::Widget* holder = &host;
    badge->setOnLayout([self, holder] { self->setPosition((holder->dimensions - self->dimensions) * 0.5f); });
    return badge;
}

void removeWidget(Weak<gui::Widget>& slot) {
    if (Shared<gui::Widget> widget = slot.lock()) widget->removeFromParent();
    slot.reset();
}

}  // namespace

bool clipShowsMedia(const Shared<clip::Clip>& clip, const Uuid& media) {
    if (!clip) return false;
    Shared<media::Media> shown = clip->media();
    return shown && shown->uuid().uuid == media;
}

// ---- the entry ----

StreamsView::AngleEntry::AngleEntry(StreamsView& owner, const Uuid& media, bool isMaster)
    : view(owner), mediaUuid(media), master(isMaster) {}

StreamsView::AngleEntry::~AngleEntry() {
    TaggingEditorPimpl& editor = view.editor_;
    if (player && editor.activePlayer() == player) {
        Shared<VideoPlayer> replacement;
        if (view.isSidebar()) {
            replacement = editor.mainPlayer();
        } else {
            // The list no longer holds an angle being taken out of it.
            const AngleEntry* first = view.angles_.empty() ? nullptr : view.angles_.front().get();
            replacement = first && first != this ? first->player : editor.mainPlayer();
        }
        if (replacement) editor.setActivePlayer(replacement);
    }
    if (player) player->setClip(nullptr, false, false);
    player.reset();
    if (Shared<gui::Widget> holder = host.lock()) holder->clearChildren();
    if (Shared<gui::Widget> box = cell.lock()) box->removeFromParent();
    preview.reset();
    watchers.cancelAll();
}

tagging_data::AttachedStream* StreamsView::AngleEntry::stream() const {
    if (master) return nullptr;
    return findAttachedStream(view.editor_.tagging(), mediaUuid);
}

float StreamsView::AngleEntry::timeShift() const {
    const tagging_data::AttachedStream* record = stream();
    return record ? record->timeShift : 0.0f;
}

// ---- building ----

StreamsView::AngleEntry* StreamsView::findAngle(const Uuid& media) const {
    for (const uniqptr<AngleEntry>& angle : angles_)
        if (angle->mediaUuid == media) return angle.get();
    return nullptr;
}

StreamsView::AngleEntry& StreamsView::addAngle(const Uuid& media, bool master) {
    AngleEntry& angle = *angles_.emplace_back(std::make_unique<AngleEntry>(*this, media, master));
    const bool notInMainPlayer = !clipShowsMedia(editor_.clip(), media);
    const bool syncMain = master && !isSidebar();

    Shared<gui::Widget> host;
    if (isSidebar()) {
        Shared<gui::Flow> flow = sidebarFlow_.lock();
        if (!flow) return angle;
        Shared<gui::Button> button = gui::makeChild<gui::Button>(*flow);
        button->setBorderEnabled(true);
        if (gui::Root* root = flow->root.get()) button->setBorderColor(root->getColorVec4("accent"));
        button->setMarginLeft(4.0f);
        button->setWidthFromParent(0.0f);
        button->setBackgroundColor(ClearBackground);
        AngleEntry* entry = &angle;
        button->setOnClick(angle.watchers, [entry] { entry->view.playAngle(*entry); });
        host = gui::makeChild<gui::Empty>(*button);
        // The button's height follows its width; the player area is 98 % of it, centred.
        gui::Button* self = button.get();
        gui::Widget* inner = host.get();
        button->setOnLayout([self, inner] {
            const float width = self->dimensions.x;
            const Vec2f size{width, width / SidebarCellAspect};
            self->setDimensions(size);
            const Vec2f area = size * SidebarPlayerArea;
            inner->setRect((size - area) * 0.5f, area);
        });
        angle.cell = button;
        angle.selectButton = button;
    } else {
        Shared<gui::Grid> grid = grid_.lock();
        if (!grid) return angle;
        host = gui::makeChild<gui::Empty>(*grid);
        angle.cell = host;
    }
    angle.host = host;

    VideoPlayerOptions options;
    options.controlsStayHidden = true;
    options.withToolbar = false;
    options.showPopups = false;
    options.showNoVideoText = false;
    options.withControls = false;
    angle.player = std::make_shared<VideoPlayer>(*host, editor_.program().playerHost(), &editor_.workspace(), options);
    angle.player->setDetachAllowed(false);
    if (syncMain) {
        if (Shared<gui::Widget> controls = controlsParent_.lock()) {
            controlBar_.reset();
            controlBar_ = angle.player->createControls(*controls, false);
        }
    }

    const auto description = workspace::mediaGetDescriptionByUuid(editor_.workspace(), MediaUuid(media));
    if (!description.has_value()) return angle;
    const tagging_data::AttachedStream* record = angle.stream();
    buildLabelRow(angle, *host, record && !record->name.empty() ? record->name : description->name);

    if (syncMain || notInMainPlayer) loadPreview(angle, syncMain);
    else setNowPlaying(angle, true);
    updateTimeShiftLabel(angle);
    return angle;
}

void StreamsView::buildLabelRow(AngleEntry& angle, gui::Widget& host, const std::string& name) {
    Shared<gui::Flow> row = gui::makeChild<gui::Flow>(host);
    row->setDirection(gui::FlowDirection::Right);
    row->setInnerAlignVert(gui::AlignVert::Center);
    row->setBackgroundColor(LabelRowBackground);
    row->setBackgroundPadding({0.0f, 4.0f, 0.0f, 0.0f});

    Shared<gui::Button> menu = gui::makeChild<gui::Button>(*row);
    menu->setIcon("icons/cog.webp", 0.6f);
    menu->setBackgroundColor(ClearBackground);
    menu->setDimensions({LabelButtonSize, LabelButtonSize});
    const Uuid media = angle.mediaUuid;
    menu->setOnClick(watchers_, [this, media] { openAngleMenu(media); });

    Shared<gui::Text> shift = gui::makeChild<gui::Text>(*row);
    shift->setFont("thick");
    angle.shiftLabel = shift;

    if (angle.master) {
        Shared<gui::Button> mark = gui::makeChild<gui::Button>(*row);
        mark->setTooltipText("TAGGING.MASTER_FOOTAGE");
        mark->setText("M");
        mark->setFont("thick");
        mark->setPtSize(14);
        mark->setBackgroundColor(ClearBackground);
        mark->setDimensions({LabelButtonSize, LabelButtonSize});
    }

    Shared<gui::Text> label = gui::makeChild<gui::Text>(*row);
    label->setMarginLeft(4.0f);
    label->setPtSize(9);
    label->setFont("thick");
    label->setText(name);
    angle.nameLabel = label;
}

// ---- previews ----

void StreamsView::loadPreview(AngleEntry& angle, bool syncMain) {
    if (angle.clipRequested) return;
    angle.clipRequested = true;
    removeWidget(angle.nowPlayingBadge);
    const Uuid media = angle.mediaUuid;
    editor_.requestClip(media, angle.watchers, [this, media, syncMain](Shared<clip::Clip> clip) {
        AngleEntry* found = findAngle(media);
        if (!found || !clip || !found->clipRequested) return;
        AngleEntry& target = *found;
        target.preview = clip;
        target.player->setClip(clip, false, false);
        // setClip resets the player's flags: these come after it.
        target.player->setPlaybackEnabled(!isSidebar() && target.master);
        target.player->setAudioDisabled(isSidebar() || !target.master);
        removeWidget(target.nowPlayingBadge);
        syncAngle(target);
        if (syncMain) editor_.setMainClip(clip, target.player->isPlaying(), 0.0f);
    });
}

void StreamsView::setNowPlaying(AngleEntry& angle, bool show) {
    angle.preview.reset();
    if (angle.player) angle.player->setClip(nullptr, false, true);
    angle.clipRequested = false;
    if (!show) return;
    Shared<gui::Widget> host = angle.host.lock();
    if (!host) return;
    Shared<gui::Flow> badge = makeBadge(*host, "icons/video_play.webp", "TAGGING.NOW_PLAYING");
    removeWidget(angle.nowPlayingBadge);
    angle.nowPlayingBadge = badge;
    removeWidget(angle.outOfRangeBadge);
}

void StreamsView::syncAngle(AngleEntry& angle) { syncAngleAt(angle, editor_.currentTime()); }

void StreamsView::syncAngleAt(AngleEntry& angle, float editorTime) {
    if (!angle.preview) return;
    // The master's own player drives the editor there.
    if (angle.master && !isSidebar()) return;
    const float t = angle.timeShift() + editorTime;
    if (t >= 0.0f && t < angle.preview->duration()) {
        angle.preview->seekTime(t);
        if (angle.player) angle.player->requestRedraw();
        removeWidget(angle.outOfRangeBadge);
        if (Shared<gui::Button> button = angle.selectButton.lock()) button->setEnabled(true);
        return;
    }
    showOutOfRange(angle);
}

void StreamsView::showOutOfRange(AngleEntry& angle) {
    if (angle.showsOutOfRange()) return;
    Shared<gui::Widget> host = angle.host.lock();
    if (!host) return;
    Shared<gui::Flow> badge = makeBadge(*host, "icons/x.webp", "TAGGING.OUT_OF_RANGE");
    badge->setBackgroundColor(OutOfRangeBackground);
    badge->setBackgroundPadding({16.0f, 16.0f, 8.0f, 8.0f});
    if (gui::Root* root = host->root.get())
        if (auto* text = dynamic_cast<gui::Text*>(badge->children.back().get())) text->setColor(root->getColor("red"));
    angle.outOfRangeBadge = badge;
    if (Shared<gui::Button> button = angle.selectButton.lock()) button->setEnabled(false);
}

void StreamsView::updateTimeShiftLabel(AngleEntry& angle) {
    Shared<gui::Text> label = angle.shiftLabel.lock();
    const tagging_data::AttachedStream* record = angle.stream();
    if (!label || !record) return;
    label->setText(timeShiftLabelText(record->timeShift));
}

// ---- playing an angle ----

void StreamsView::playAngle(AngleEntry& clicked, Func<void()> then) {
    // Angles of one media are one angle: the first of them acts.
    AngleEntry& angle = *findAngle(clicked.mediaUuid);
    if (!isSidebar()) {
        if (then) then();
        return;
    }
    const auto description = workspace::mediaGetDescriptionByUuid(editor_.workspace(), MediaUuid(angle.mediaUuid));
    if (!description.has_value() || angle.showsOutOfRange()) return;
    if (const Shared<clip::Clip>& main = editor_.clip()) {
        if (Shared<media::Media> shown = main->media())
            if (AngleEntry* inMain = findAngle(shown->uuid().uuid)) loadPreview(*inMain, false);
    }
    setNowPlaying(angle, true);
    const Uuid media = angle.mediaUuid;
    editor_.requestClip(media, watchers_, [this, media, then = std::move(then)](Shared<clip::Clip> clip) mutable {
        AngleEntry* found = findAngle(media);
        if (!found || !clip) return;
        if (Shared<VideoPlayer> active = editor_.activePlayer()) {
            editor_.setActivePlayer(active);
            const bool playing = active->isPlaying();
            const float shift = found->timeShift();
            clip->seekTime(editor_.currentTime() + shift);
            editor_.setMainClip(clip, playing, shift);
        }
        if (then) then();
    });
}

void StreamsView::playAngleAt(u32 index) {
    if (index < angles_.size()) playAngle(*angles_[index]);
}

}  // namespace categories::tagging
