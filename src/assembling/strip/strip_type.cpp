#include "assembling/strip/strip_type.h"

#include <array>

namespace assembling {

namespace {

constexpr std::array<std::string_view, 4> StripTypeNames{"media", "text", "color", "timer"};

}  // namespace

std::string_view stripTypeName(StripType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < StripTypeNames.size() ? StripTypeNames[index] : std::string_view();
}

Optional<StripType> stripTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < StripTypeNames.size(); ++i) {
        if (StripTypeNames[i] == name) return static_cast<StripType>(i);
    }
    return {};
}

}  // namespace assembling
