#pragma once
// The texts of a player's metadata as the player card reads and writes them: the shirt number,
// the bounded weight and height, the age from the birth date and the keys of custom entries
// ("custom_" and the Base64 of the name exactly as typed).

#include <string>
#include <string_view>

#include "util/date.h"
#include "util/optional.h"

namespace db {
struct PlayerData;
}

namespace entity_edit {

inline constexpr std::string_view CustomMetadataPrefix = "custom_";
inline constexpr int MaxPlayerWeight = 300;
inline constexpr int MaxPlayerHeight = 250;

// The plain integer text of an entered number (007 gives 7, 12b gives 12); no value when the
// text does not start with an integer, which removes the number.
Optional<std::string> playerNumberText(std::string_view entered);
// What the header shows for a stored number: its integer text, or "--".
std::string playerNumberShown(const db::PlayerData& player);

// An entered whole number from 0 to `maximum`; no value otherwise (the entry is ignored).
Optional<int> boundedWholeNumber(std::string_view entered, int maximum);

std::string customMetadataKey(std::string_view name);
// The name a custom key stands for; the whole key when it has no prefix or the rest is not
// Base64.
std::string customMetadataLabel(std::string_view key);

// Whole years from the birth date to `today` (days / 365.25, truncated toward zero); no value
// when the text does not parse or the years are negative.
Optional<int> ageInYears(std::string_view birthDate, const Date& today);

// The flag code of the player, when the entry is stored (an empty entry gives an empty code).
Optional<std::string> playerFlagCode(const db::PlayerData& player);

}  // namespace entity_edit
