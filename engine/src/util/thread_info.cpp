#include "util/thread_info.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <fmt/format.h>

#include "util/error.h"
#include "util/log.h"

static_assert(sizeof(pthread_t) == sizeof(ThreadId), "ThreadId holds a pthread_t");

namespace {

struct ThreadNameRegistry {
    std::mutex mutex;
    std::unordered_map<ThreadId, std::string> names;
};

ThreadNameRegistry& registry() {
    static ThreadNameRegistry r;
    return r;
}

int g_verifyMode = 0;

constexpr std::size_t kOsNameLimit = 15;

}  // namespace

ThreadId currentThreadId() { return static_cast<ThreadId>(pthread_self()); }

unsigned hardwareThreadCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    return std::thread::hardware_concurrency();
}

int setOsThreadName(std::string_view name) {
    std::string cut(name.substr(0, kOsNameLimit));
    return pthread_setname_np(pthread_self(), cut.c_str());
}

int setThreadName(std::string_view name) {
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        r.names[currentThreadId()] = std::string(name);
    }
    return setOsThreadName(name);
}

bool lowerCurrentThreadPriority() {
    // On Linux the nice value is per thread when set through the thread's own id.
    constexpr int kLowestPriority = 19;
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    return setpriority(PRIO_PROCESS, tid, kLowestPriority) == 0;
}

Optional<std::string> osThreadName(ThreadId id) {
    char buffer[kOsNameLimit + 1] = {};
    if (pthread_getname_np(static_cast<pthread_t>(id), buffer, sizeof buffer) != 0) return {};
    return std::string(buffer);
}

Optional<std::string> threadName(ThreadId id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (auto it = r.names.find(id); it != r.names.end()) return it->second;
    return osThreadName(id);
}

Optional<std::string> currentThreadName() { return threadName(currentThreadId()); }

void assertThread(ThreadId expected) {
    ThreadId current = currentThreadId();
    if (current == expected) return;
    auto nameOf = [](ThreadId id) {
        Optional<std::string> name = threadName(id);
        return name ? *name : std::string("unknown");
    };
    log::write(log::Warn, "Thread ID assertion failed: current is {} ({}) but expected {} ({})", nameOf(current),
               current, nameOf(expected), expected);
}

void verifyFailed(std::string_view message) {
    std::string text = fmt::format("Verification failed: {}\n  at {}:{} in {}", message, "", 0, "");
    if (g_verifyMode == 1) {
        log::write(log::Error, "{}", text);
        throwRuntimeError(text);
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    std::abort();
}

void setVerifyFailureMode(int mode) { g_verifyMode = mode; }
int verifyFailureMode() { return g_verifyMode; }
