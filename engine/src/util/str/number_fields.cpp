#include "util/str/number_fields.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace str {

namespace {

constexpr char toLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
constexpr bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isHexDigit(char c) {
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The text up to its first NUL byte: what a C string holding it would contain.
std::string_view untilNul(std::string_view text) { return text.substr(0, text.find('\0')); }

void skipSpace(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && isCSpace(text[pos])) ++pos;
}

// Case-insensitive match of a lower-case word at `pos`.
bool matchWord(std::string_view text, std::size_t pos, std::string_view word) {
    if (text.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (toLowerAscii(text[pos + i]) != word[i]) return false;
    return true;
}

// Whether a float text that from_chars found out of range was too large (true) or too small.
// The two cases lie many orders of magnitude apart, so comparing the order with 1 is exact.
bool overflowsRatherThanUnderflows(std::string_view digits, bool hex) {
    const std::int64_t bitsPerDigit = hex ? 4 : 1;
    std::int64_t integerDigits = 0;
    std::int64_t leadingFractionZeros = 0;
    bool afterDot = false;
    bool significant = false;
    std::size_t i = 0;
    for (; i < digits.size(); ++i) {
        char c = digits[i];
        if (c == '.') {
            afterDot = true;
            continue;
        }
        if (!(hex ? isHexDigit(c) : isDecimalDigit(c))) break;
        if (!significant && c == '0') {
            if (afterDot) ++leadingFractionZeros;
            continue;
        }
        significant = true;
        if (!afterDot) ++integerDigits;
    }
    if (!significant) return false;

    std::int64_t exponent = 0;
    if (i < digits.size() && toLowerAscii(digits[i]) == (hex ? 'p' : 'e')) {
        ++i;
        bool negative = false;
        if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) negative = digits[i++] == '-';
        constexpr std::int64_t kCap = std::int64_t{1} << 40;
        for (; i < digits.size() && isDecimalDigit(digits[i]); ++i)
            if (exponent < kCap) exponent = exponent * 10 + (digits[i] - '0');
        if (negative) exponent = -exponent;
    }
    std::int64_t order = integerDigits > 0 ? integerDigits * bitsPerDigit + exponent
                                           : -leadingFractionZeros * bitsPerDigit + exponent;
    return order > 0;
}

float outOfRangeValue(std::string_view digits, bool hex) {
    return overflowsRatherThanUnderflows(digits, hex) ? std::numeric_limits<float>::infinity() : 0.0f;
}

}  // namespace

bool readFloatField(std::string_view input, std::size_t& pos, float& value) {
    const std::string_view text = untilNul(input);
    skipSpace(text, pos);
    if (pos >= text.size()) return false;

    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        if (++pos >= text.size()) return false;
    }

    float magnitude = 0.0f;
    const char first = toLowerAscii(text[pos]);
    if (first == 'n') {
        if (!matchWord(text, pos, "nan")) return false;
        pos += 3;
        magnitude = std::numeric_limits<float>::quiet_NaN();
    } else if (first == 'i') {
        if (!matchWord(text, pos, "inf")) return false;
        pos += 3;
        // Once an "i" follows "inf", libc insists on the full "infinity".
        if (pos < text.size() && toLowerAscii(text[pos]) == 'i') {
            if (!matchWord(text, pos, "inity")) return false;
            pos += 5;
        }
        magnitude = std::numeric_limits<float>::infinity();
    } else {
        // Collect the characters libc's scanf would take, then convert them like strtof.
        const std::size_t start = pos;
        bool hex = false, gotDigit = false, gotDot = false, gotExponent = false;
        char exponentChar = 'e';
        if (text[pos] == '0') {
            ++pos;
            if (pos < text.size() && toLowerAscii(text[pos]) == 'x') {
                hex = true;
                exponentChar = 'p';
                ++pos;
            } else {
                gotDigit = true;
            }
        }
        for (; pos < text.size(); ++pos) {
            const char c = text[pos];
            if (isDecimalDigit(c) || (hex && !gotExponent && isHexDigit(c)))
                gotDigit = true;
            else if (gotExponent && toLowerAscii(text[pos - 1]) == exponentChar && (c == '+' || c == '-'))
                continue;
            else if (gotDigit && !gotExponent && toLowerAscii(c) == exponentChar)
                gotExponent = gotDot = true;
            else if (!gotDot && c == '.')
                gotDot = true;
            else
                break;
        }
        const std::string_view collected = text.substr(start, pos - start);
        if (collected.size() == (hex ? 2u : 0u)) return false;

        if (hex) {
            // "0x" followed by no hex digits still reads as the leading 0.
            const std::string_view digits = collected.substr(2);
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                                std::chars_format::hex);
            (void)end;
            if (error == std::errc::invalid_argument) magnitude = 0.0f;
            else if (error == std::errc::result_out_of_range) magnitude = outOfRangeValue(digits, true);
        } else {
            auto [end, error] = std::from_chars(collected.data(), collected.data() + collected.size(),
                                                magnitude, std::chars_format::general);
            (void)end;
            if (error == std::errc::invalid_argument) return false;
            if (error == std::errc::result_out_of_range) magnitude = outOfRangeValue(collected, false);
        }
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

bool readUintField(std::string_view input, std::size_t& pos, unsigned& value) {
    const std::string_view text = untilNul(input);
    skipSpace(text, pos);
    if (pos >= text.size()) return false;

    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';

    const std::size_t digitsStart = pos;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (; pos < text.size() && isDecimalDigit(text[pos]); ++pos) {
        const unsigned digit = static_cast<unsigned>(text[pos] - '0');
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) overflow = true;
        else magnitude = magnitude * 10 + digit;
    }
    if (pos == digitsStart) return false;

    std::uint64_t converted = overflow ? std::numeric_limits<std::uint64_t>::max()
                                       : (negative ? std::uint64_t{0} - magnitude : magnitude);
    value = static_cast<unsigned>(converted);
    return true;
}

}  // namespace str
