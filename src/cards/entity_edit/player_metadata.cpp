#include "cards/entity_edit/player_metadata.h"

#include <stdexcept>

#include "util/base64.h"
#include "util/str/string_util.h"
#include "workspace/players.h"

namespace entity_edit {

Optional<std::string> playerNumberText(std::string_view entered) {
    Optional<int> number = str::parseInt(entered);
    if (!number) return {};
    return std::to_string(*number);
}

std::string playerNumberShown(const db::PlayerData& player) {
    Optional<std::string_view> stored = player.metadataValue(PlayerMetadataType::number);
    if (!stored) return "--";
    Optional<std::string> text = playerNumberText(*stored);
    return text ? *text : std::string("--");
}

Optional<int> boundedWholeNumber(std::string_view entered, int maximum) {
    Optional<int> number = str::parseInt(entered);
    if (!number || *number < 0 || *number > maximum) return {};
    return number;
}

std::string customMetadataKey(std::string_view name) {
    return std::string(CustomMetadataPrefix) + base64::encodeView(name);
}

std::string customMetadataLabel(std::string_view key) {
    if (!key.starts_with(CustomMetadataPrefix)) return std::string(key);
    try {
        return base64::decodeView(key.substr(CustomMetadataPrefix.size()));
    } catch (const std::runtime_error&) {
        return std::string(key);
    }
}

Optional<int> ageInYears(std::string_view birthDate, const Date& today) {
    Date birth;
    if (!Date::parse(birthDate, birth)) return {};
    const i64 days = (today.toTimestamp() - birth.toTimestamp()) / 86400;
    const int years = static_cast<int>(static_cast<double>(days) / 365.25);
    if (years < 0) return {};
    return years;
}

Optional<std::string> playerFlagCode(const db::PlayerData& player) {
    Optional<std::string_view> code = player.metadataValue(PlayerMetadataType::flagCode);
    if (!code) return {};
    return std::string(*code);
}

}  // namespace entity_edit
