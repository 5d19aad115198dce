#include "dynamic_drawing/document/player.h"

#include <algorithm>
#include <cmath>

#include "dynamic_drawing/document/bounded_base64.h"
#include "dynamic_drawing/document/drawing_document.h"
#include "util/base64.h"
#include "util/json/json.h"
#include "util/log.h"
#include "util/str/vector_text.h"
#include "visual/camera_pose.h"
#include "workspace/media_resources.h"

namespace dynamic_drawing {

namespace {

constexpr std::string_view kPositionsResource = "player_positions";
constexpr int kPositionsCompression = 5;

template <class T>
T mix(const T& a, const T& b, float t) {
    return a * (1.0f - t) + b * t;
}

PlayerPosition interpolate(const PlayerPosition& a, const PlayerPosition& b, float t, const CameraPose* pose) {
    PlayerPosition out;
    out.world = mix(a.world, b.world, t);
    out.height = mix(a.height, b.height, t);
    out.box = mix(a.box, b.box, t);
    out.foot = pose ? pose->worldToScreen(false, out.world) : mix(a.foot, b.foot, t);
    return out;
}

}  // namespace

std::string_view teamGroupName(TeamGroup group) {
    switch (group) {
        case TeamGroup::guests: return "guests";
        case TeamGroup::hosts: return "hosts";
    }
    return {};
}

Optional<TeamGroup> parseTeamGroup(std::string_view text) {
    if (text == "guests") return TeamGroup::guests;
    if (text == "hosts") return TeamGroup::hosts;
    return {};
}

std::string_view trackingVariantName(TrackingVariant variant) {
    switch (variant) {
        case TrackingVariant::manual: return "manual";
        case TrackingVariant::player: return "player";
        case TrackingVariant::ball: return "ball";
    }
    return {};
}

Optional<i32> parseTrackedEntityKind(std::string_view text) {
    if (text == "player") return 0;
    if (text == "manual") return -1;
    if (text == "ball") return 1;
    return {};
}

Player::Player(DrawingDocument& document) : document_(&document) {}

Player::~Player() = default;

void Player::copyFrom(Player& other) {
    positions_ = other.positions();
    positionsLoaded_ = true;
    color_.set(other.color_.value);
    visible_ = other.visible_;
    markerName_ = other.markerName_;
    markerSize_ = other.markerSize_;
    name_ = other.name_;
    variant_ = other.variant_;
    changed();
}

void Player::ensurePositionsLoaded() {
    if (positionsLoaded_) return;
    Workspace* workspace = document_->workspace();
    if (!positionsId_ || !workspace) {
        positionsLoaded_ = true;
        return;
    }
    log::write(log::Debug, "Loading player positions");
    // The row must be this drawing's (or, for a duplicate, the original's), and it may expand only to what a day of
    // records takes: documents travel between workspaces.
    uniqdata<unsigned char> bytes;
    const std::size_t bound = kMaxPositionRecords * positionRecordSize(positionsVersion_);
    const Optional<MediaID> origin = document_->copyOrigin();
    if (!workspace::mediaResourceLoadOwned(workspace, document_->mediaId(), kPositionsResource, positionsId_, bound,
                                           bytes) &&
        !(origin &&
          workspace::mediaResourceLoadOwned(workspace, *origin, kPositionsResource, positionsId_, bound, bytes)))
        return;
    if (positionsVersion_ != 3 && positionsVersion_ != 2)
        log::write(log::Debug, "Loading legacy player positions data");
    readPositionRecords(std::span<const u8>(bytes.begin(), bytes.size()), positionsVersion_, positions_);
    positionsLoaded_ = true;
}

const PlayerPositions& Player::positions() {
    ensurePositionsLoaded();
    return positions_;
}

bool Player::hasPositions() { return !positions().empty(); }

i32 Player::firstTrackedFrame() { return hasPositions() ? positions_.begin()->first : 0; }

i32 Player::lastTrackedFrame() { return hasPositions() ? positions_.rbegin()->first : 0; }

void Player::changed() {
    positionsChanged_ = true;
    pathChanged_ = true;
}

void Player::markPositionsChanged() { changed(); }

void Player::setPositionAt(i32 frame, const PlayerPosition& position) {
    ensurePositionsLoaded();
    positions_.insert_or_assign(frame, position);
    changed();
}

bool Player::erasePosition(i32 frame) {
    ensurePositionsLoaded();
    if (positions_.erase(frame) == 0) return false;
    changed();
    return true;
}

void Player::erasePositionsFrom(i32 frame) {
    ensurePositionsLoaded();
    auto first = positions_.lower_bound(frame);
    if (first == positions_.end()) return;
    positions_.erase(first, positions_.end());
    changed();
}

void Player::erasePositionsUpTo(i32 frame) {
    ensurePositionsLoaded();
    auto end = positions_.upper_bound(frame);
    if (end == positions_.begin()) return;
    positions_.erase(positions_.begin(), end);
    changed();
}

void Player::erasePositionsBetween(i32 first, i32 last) {
    ensurePositionsLoaded();
    auto begin = positions_.lower_bound(first);
    auto end = positions_.upper_bound(last);
    if (first > last || begin == end) return;
    positions_.erase(begin, end);
    changed();
}

void Player::clearPositions() {
    ensurePositionsLoaded();
    if (positions_.empty()) return;
    positions_.clear();
    changed();
}

bool Player::trackedPositionAt(i32 frame, PlayerPosition& out, bool clamp, const CameraPose* pose) {
    if (!hasPositions()) return false;
    const i32 first = positions_.begin()->first;
    const i32 last = positions_.rbegin()->first;
    if (clamp || document_->isSingleFrameMode())
        frame = std::clamp(frame, first, last);
    else if (frame < first || frame > last)
        return false;
    auto after = positions_.lower_bound(frame);
    if (after->first == frame) {
        out = after->second;
        return true;
    }
    auto before = std::prev(after);
    const float t = static_cast<float>(frame - before->first) / static_cast<float>(after->first - before->first);
    out = interpolate(before->second, after->second, t, pose);
    return true;
}

bool Player::positionAt(i32 frame, PlayerPosition& out, bool clamp, const CameraPose* pose) {
    if (Shared<PlayerPosition> live = liveOverride_.lock()) {
        out = *live;
        return true;
    }
    return trackedPositionAt(frame, out, clamp, pose);
}

std::vector<PlayerPosition> Player::densePositions() {
    std::vector<PlayerPosition> dense;
    if (!hasPositions()) return dense;
    auto before = positions_.begin();
    for (auto after = positions_.begin(); after != positions_.end(); before = after++) {
        for (i64 frame = static_cast<i64>(before->first) + 1; frame < after->first; ++frame) {
            const double t = static_cast<double>(frame - before->first) /
                             static_cast<double>(after->first - before->first);
            dense.push_back(interpolate(before->second, after->second, static_cast<float>(t), nullptr));
        }
        dense.push_back(after->second);
    }
    return dense;
}

float Player::meanHeight() const {
    if (positions_.empty()) return 0.0f;
    double sum = 0.0;
    for (const auto& [frame, position] : positions_) sum += position.height;
    return static_cast<float>(sum / static_cast<double>(positions_.size()));
}

void Player::writePositions(bool asCopy) {
    if (asCopy) {
        ensurePositionsLoaded();
        positionsId_.reset();
        positionsChanged_ = true;
    }
    if (!positionsId_) positionsChanged_ = true;
    Workspace* workspace = document_->workspace();
    if (!positionsChanged_ || !workspace) return;
    ensurePositionsLoaded();
    const std::vector<u8> bytes = writePositionRecords(positions_);
    workspace::mediaResourceSave(workspace, document_->mediaId(), kPositionsResource, positionsId_, bytes.data(),
                                 bytes.size(), kPositionsCompression);
    positionsVersion_ = kPositionsLayout;
    positionsChanged_ = false;
}

void Player::save(ojson::Object& out, bool asCopy) {
    writePositions(asCopy);
    out.setUInt32("id", static_cast<u32>(id_));
    out.setString("name", base64::encodeString(name_));
    out.setString("color", str::formatFloats(color_.value));
    out.setBoolean("visible", visible_);
    out.setString("marker_name", markerName_);
    out.setFloat("marker_size", markerSize_);
    if (number_ != 0) out.setUInt32("number", number_);
    if (teamGroup_) out.setString("team_group", teamGroupName(*teamGroup_));
    if (positionsId_) {
        out.setInt64("positions_id", *positionsId_);
        out.setInt32("positions_ver", positionsVersion_);
    }
    if (variant_) out.setString("variant", trackingVariantName(*variant_));
}

bool Player::load(const ojson::Object& in) {
    i64 id = 0;
    if (!in.readNumber("id", id)) return false;
    id_ = static_cast<i32>(id);
    const ojson::String* name = in.tryGetString("name");
    if (!name) return false;
    name_ = decodeBoundedBase64(name->payload());
    i64 version = 1;
    in.readNumber("positions_ver", version);
    positionsVersion_ = static_cast<u8>(version);
    i64 row = 0;
    if (in.readNumber("positions_id", row)) positionsId_ = row;
    Vec3f rgb;
    if (const ojson::String* color = in.tryGetString("color"); color && str::scanFloats(color->payload(), rgb))
        color_.set(rgb);
    in.readBoolean("visible_virt_pitch", visible_);
    in.readBoolean("visible", visible_);
    in.readString("marker_name", markerName_);
    in.readNumber("marker_size", markerSize_);
    in.readNumber("number", number_);
    if (const ojson::String* group = in.tryGetString("team_group")) teamGroup_ = parseTeamGroup(group->payload());
    if (const ojson::String* variant = in.tryGetString("variant")) {
        if (Optional<i32> kind = parseTrackedEntityKind(variant->payload()))
            variant_ = static_cast<TrackingVariant>(*kind);
    }
    return true;
}

}  // namespace dynamic_drawing
