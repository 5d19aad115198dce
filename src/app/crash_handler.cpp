#include "app/crash_handler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace app {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kMaxFrames = 64;
constexpr std::size_t kPathCapacity = 4096;
constexpr std::size_t kMaxModules = 512;
// A crash log line is built in 256 bytes: longer lines are cut to 255 characters.
constexpr std::size_t kLineCapacity = 256;

struct Module {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::uintptr_t base = 0;
    char name[256] = {};
};

// Everything the handler reads, prepared outside signal context.
struct CrashState {
    char crashLogPath[kPathCapacity] = {};
    char logFilePath[kPathCapacity] = {};
    char relaunchPath[kPathCapacity] = {};
    bool relaunch = false;
    std::vector<char*> relaunchArgv;
    std::vector<char*> relaunchEnv;
    std::vector<std::string> envStorage;
    std::array<Module, kMaxModules> modules{};
    std::size_t moduleCount = 0;
};

CrashState state;
bool startedByCrashRelaunch = false;
volatile sig_atomic_t handling = 0;
alignas(16) char alternateStack[64 * 1024];

void copyText(char* target, std::size_t capacity, const std::string& text) {
    const std::size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(target, text.data(), n);
    target[n] = '\0';
}

void writeAll(int fd, const char* text, std::size_t size) {
    while (fd >= 0 && size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n <= 0) return;
        text += n;
        size -= static_cast<std::size_t>(n);
    }
}

// A small buffer filled with async-signal-safe formatting.
struct Line {
    char text[kLineCapacity];
    std::size_t size = 0;

    void add(const char* s) {
        while (*s && size < kLineCapacity - 1) text[size++] = *s++;
    }
    void addDecimal(unsigned long value) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value);
        while (n && size < kLineCapacity - 1) text[size++] = digits[--n];
    }
    void addHex(std::uintptr_t value) {
        add("0x");
        char digits[20];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value & 15];
            value >>= 4;
        } while (value);
        while (n && size < kLineCapacity - 1) text[size++] = digits[--n];
    }
};

int collectModule(dl_phdr_info* info, std::size_t, void*) {
    if (state.moduleCount >= kMaxModules) return 1;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || !(header.p_flags & PF_X)) continue;
        Module& module = state.modules[state.moduleCount++];
        module.base = info->dlpi_addr;
        module.start = info->dlpi_addr + header.p_vaddr;
        module.end = module.start + header.p_memsz;
        // The main program reports an empty name.
        const char* name = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : state.relaunchPath;
        std::size_t length = 0;
        while (name[length] && length < sizeof(module.name) - 1) ++length;
        std::memcpy(module.name, name, length);
        module.name[length] = '\0';
        if (state.moduleCount >= kMaxModules) return 1;
    }
    return 0;
}

const Module* findModule(std::uintptr_t address) {
    for (std::size_t i = 0; i < state.moduleCount; ++i) {
        if (address >= state.modules[i].start && address < state.modules[i].end) return &state.modules[i];
    }
    return nullptr;
}

void writeEverywhere(int logFd, int crashFd, const Line& line) {
    writeAll(STDERR_FILENO, line.text, line.size);
    writeAll(STDERR_FILENO, "\n", 1);
    writeAll(logFd, line.text, line.size);
    writeAll(logFd, "\n", 1);
    writeAll(crashFd, line.text, line.size);
    writeAll(crashFd, "\n", 1);
}

void crashHandler(int signal) {
    // A fault inside the handler ends the process at once.
    if (handling) _exit(128 + signal);
    handling = 1;

    const int logFd = state.logFilePath[0] ? ::open(state.logFilePath, O_WRONLY | O_APPEND | O_CLOEXEC) : -1;
    Line header;
    header.add("Got signal ");
    header.addDecimal(static_cast<unsigned long>(signal));
    writeAll(STDERR_FILENO, header.text, header.size);
    writeAll(STDERR_FILENO, "\n", 1);
    writeAll(logFd, header.text, header.size);
    writeAll(logFd, "\n", 1);

    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    const int crashFd =
        state.crashLogPath[0] ? ::open(state.crashLogPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
    for (int i = 0; i < count; ++i) {
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        Line line;
        line.add("#");
        line.addDecimal(static_cast<unsigned long>(i));
        line.add(" at ");
        line.addHex(address);
        line.add(", ");
        if (const Module* module = findModule(address)) {
            line.add(module->name);
            line.add(" +");
            line.addHex(address - module->base);
        } else {
            line.add(" ");
        }
        writeEverywhere(logFd, crashFd, line);
    }
    if (crashFd >= 0) ::close(crashFd);
    if (logFd >= 0) ::close(logFd);

    if (state.relaunch && !startedByCrashRelaunch && state.relaunchPath[0]) {
        // The new program must not inherit the database, sockets or the log file.
        ::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC);
        ::execve(state.relaunchPath, state.relaunchArgv.data(), state.relaunchEnv.data());
        const char failed[] = "Relaunch failed\n";
        writeAll(STDERR_FILENO, failed, sizeof(failed) - 1);
    }
    _exit(128 + signal);
}

void exitSignalHandler(int signal) {
    Line line;
    line.add("Got signal ");
    line.addDecimal(static_cast<unsigned long>(signal));
    line.add(" on exit\n");
    writeAll(STDERR_FILENO, line.text, line.size);
    const int logFd = state.logFilePath[0] ? ::open(state.logFilePath, O_WRONLY | O_APPEND | O_CLOEXEC) : -1;
    writeAll(logFd, line.text, line.size);
    _exit(128 + signal);
}

void installFor(void (*handler)(int)) {
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    ::sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_handler = handler;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
}

std::string resolvedExecutable() {
    char path[kPathCapacity];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return {};
    return std::string(path, static_cast<std::size_t>(n));
}

}  // namespace

bool consumeCrashRelaunchMark() {
    if (std::getenv(kCrashRelaunchVariable)) {
        startedByCrashRelaunch = true;
        ::unsetenv(kCrashRelaunchVariable);
    }
    return startedByCrashRelaunch;
}

std::string crashLogPathIn(const std::string& userDataDirectory) { return userDataDirectory + "/crash_log.txt"; }

void installCrashHandler(const CrashHandlerOptions& options) {
    copyText(state.crashLogPath, kPathCapacity, options.crashLogPath);
    copyText(state.logFilePath, kPathCapacity, options.logFilePath);
    copyText(state.relaunchPath, kPathCapacity,
             options.relaunchPath.empty() ? resolvedExecutable() : options.relaunchPath);
    state.relaunch = options.relaunch;

    // The relaunch starts the program by its real path (never a PATH search) with no arguments
    // besides its name, and with the crash mark added to this environment.
    state.relaunchArgv = {state.relaunchPath, nullptr};
    state.envStorage.clear();
    for (char** entry = environ; entry && *entry; ++entry) {
        if (std::strncmp(*entry, kCrashRelaunchVariable, std::strlen(kCrashRelaunchVariable)) != 0)
            state.envStorage.emplace_back(*entry);
    }
    state.envStorage.push_back(std::string(kCrashRelaunchVariable) + "=1");
    state.relaunchEnv.clear();
    for (std::string& entry : state.envStorage) state.relaunchEnv.push_back(entry.data());
    state.relaunchEnv.push_back(nullptr);

    refreshCrashModules();
    // backtrace loads its unwinder on first use, which allocates: do that now, not in the handler.
    void* warmUp[2];
    ::backtrace(warmUp, 2);
    installFor(crashHandler);
}

void refreshCrashModules() {
    state.moduleCount = 0;
    ::dl_iterate_phdr(collectModule, nullptr);
}

void installExitSignalHandler() { installFor(exitSignalHandler); }

}  // namespace app
