#include "util/str/scan.h"

#include <algorithm>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace str {

namespace {

constexpr std::size_t kStackCopyLimit = 4096;

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// Switches the calling thread to the "C" locale for the lifetime of the guard, so a decimal-comma
// locale set elsewhere cannot change how "%g" reads "1.5".
class CLocaleScope {
public:
    CLocaleScope() : previous_(cLocale() ? uselocale(cLocale()) : locale_t{}) {}
    ~CLocaleScope() {
        if (previous_) uselocale(previous_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

int scanTerminated(const char* text, const char* format, va_list args) {
    CLocaleScope locale;
    return std::vsscanf(text, format, args);
}

}  // namespace

int scan(std::string_view text, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = 0;
    if (text.size() < kStackCopyLimit) {
        char buffer[kStackCopyLimit];
        std::copy_n(text.data(), text.size(), buffer);
        buffer[text.size()] = '\0';
        result = scanTerminated(buffer, format, args);
    } else if (char* buffer = static_cast<char*>(std::malloc(text.size() + 1))) {
        std::copy_n(text.data(), text.size(), buffer);
        buffer[text.size()] = '\0';
        result = scanTerminated(buffer, format, args);
        std::free(buffer);
    }
    va_end(args);
    return result;
}

}  // namespace str
