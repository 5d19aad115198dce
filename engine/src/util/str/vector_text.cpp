#include "util/str/vector_text.h"

#include <charconv>

#include "util/str/number_fields.h"

namespace str::detail {

namespace {

// Each field is at most 14 characters as "%g" ("-1.17549e-38") and 10 as "%u".
constexpr std::size_t kFieldCapacity = 32;

}  // namespace

// The single space between conversions of "%g %g" matches any run of white space, including none,
// and every numeric conversion skips white space anyway: reading the fields one after the other
// is the same as sscanf with the joined format.
bool scanFloatFields(std::string_view text, float* const* fields, int count) {
    std::size_t pos = 0;
    for (int i = 0; i < count; ++i)
        if (!readFloatField(text, pos, *fields[i])) return false;
    return true;
}

bool scanUintFields(std::string_view text, unsigned* const* fields, int count) {
    std::size_t pos = 0;
    for (int i = 0; i < count; ++i)
        if (!readUintField(text, pos, *fields[i])) return false;
    return true;
}

// to_chars with the general format and precision 6 is defined as printf's "%.6g" in the "C"
// locale, which is "%g".
std::string formatFloatFields(const float* values, int count) {
    char buffer[kFieldCapacity * 4];
    char* out = buffer;
    for (int i = 0; i < count; ++i) {
        if (i > 0) *out++ = ' ';
        out = std::to_chars(out, buffer + sizeof buffer, static_cast<double>(values[i]),
                            std::chars_format::general, 6)
                  .ptr;
    }
    return std::string(buffer, out);
}

std::string formatUintFields(const unsigned* values, int count) {
    char buffer[kFieldCapacity * 4];
    char* out = buffer;
    for (int i = 0; i < count; ++i) {
        if (i > 0) *out++ = ' ';
        out = std::to_chars(out, buffer + sizeof buffer, values[i]).ptr;
    }
    return std::string(buffer, out);
}

}  // namespace str::detail
