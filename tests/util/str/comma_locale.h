#pragma once
// A locale whose decimal point is a comma, for tests that prove number texts ignore the locale.
// Debian machines often have no such locale installed, so it is compiled from a small source with
// libc's localedef into a temporary directory.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <locale.h>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

extern char** environ;

namespace test_locale {

inline locale_t buildDecimalCommaLocale() {
    namespace fs = std::filesystem;
    std::string dirTemplate = (fs::temp_directory_path() / "orvanta-locale-XXXXXX").string();
    if (!mkdtemp(dirTemplate.data())) return locale_t{};
    const fs::path dir = dirTemplate;
    {
        std::ofstream source(dir / "comma.src");
        source << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3;3\n"
                  "END LC_NUMERIC\n";
    }
    const std::string sourcePath = (dir / "comma.src").string();
    const std::string outputPath = (dir / "comma").string();
    // -c writes the locale although the other categories are missing (exit status 1 then).
    char* argv[] = {const_cast<char*>("localedef"), const_cast<char*>("-c"), const_cast<char*>("-i"),
                    const_cast<char*>(sourcePath.c_str()), const_cast<char*>(outputPath.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    locale_t locale{};
    if (posix_spawnp(&pid, "localedef", &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (fs::exists(dir / "comma" / "LC_NUMERIC")) {
            const char* previous = std::getenv("LOCPATH");
            const std::string saved = previous ? previous : "";
            setenv("LOCPATH", dir.c_str(), 1);
            {
#if defined(__SANITIZE_ADDRESS__)
                // glibc's newlocale never frees its parsed copy of LOCPATH.
                __lsan::ScopedDisabler keepLeakCheckerQuiet;
#endif
                locale = newlocale(LC_NUMERIC_MASK, "comma", locale_t{});
            }
            if (previous) setenv("LOCPATH", saved.c_str(), 1);
            else unsetenv("LOCPATH");
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return locale;
}

// Switches the calling thread to the decimal-comma locale while alive; skips the test when the
// locale cannot be built.
class DecimalCommaScope {
public:
    DecimalCommaScope() {
        static const locale_t locale = buildDecimalCommaLocale();
        if (locale) previous_ = uselocale(locale);
    }
    ~DecimalCommaScope() {
        if (previous_) uselocale(previous_);
    }
    bool active() const { return previous_ != locale_t{}; }

    // Proof that the scope really changed number texts: printf writes "1,5".
    static std::string printfText(double value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", value);
        return buffer;
    }

private:
    locale_t previous_{};
};

}  // namespace test_locale
