#include "dynamic_drawing/document/bounded_base64.h"

#include <stdexcept>

#include "util/base64.h"

namespace dynamic_drawing {

std::string decodeBoundedBase64(const std::string& text) {
    if (text.size() > kMaxEncodedNameLength) return {};
    try {
        return base64::decode(text, true);
    } catch (const std::runtime_error&) {
        return {};
    }
}

}  // namespace dynamic_drawing
