#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#include "util/co/watcher.h"
#include "util/curl/curl_utils.h"
#include "util/fs/file.h"
#include "util/log.h"
#include "util/network_stats.h"

namespace curl_utils {

static_assert(std::is_same_v<curl_off_t, i64>, "onProgress must have libcurl's callback signature");

namespace {
// The first allocation of a reply; later ones double the capacity.
constexpr std::size_t kFirstCapacity = 16 * 1024;
}  // namespace

ResponseBuffer::~ResponseBuffer() { std::free(data); }

unsigned char* ResponseBuffer::release() {
    if (data && capacity > size) {
        // Hand over the bytes without the spare capacity; keep the larger block if that fails.
        if (void* cut = std::realloc(data, size)) data = static_cast<unsigned char*>(cut);
    }
    unsigned char* out = data;
    data = nullptr;
    size = capacity = 0;
    return out;
}

std::size_t writeToMemory(char* chunk, std::size_t itemSize, std::size_t itemCount, void* target) {
    auto& buffer = *static_cast<ResponseBuffer*>(target);
    const std::size_t n = itemSize * itemCount;
    networkBytesReceived.fetch_add(n);
    if (n == 0) return 0;
    if (n > std::numeric_limits<std::size_t>::max() - buffer.size) return 0;
    const std::size_t needed = buffer.size + n;
    if (needed > buffer.capacity) {
        std::size_t capacity = std::max(kFirstCapacity, buffer.capacity);
        while (capacity < needed) {
            capacity = capacity > std::numeric_limits<std::size_t>::max() / 2 ? needed : capacity * 2;
        }
        void* grown = std::realloc(buffer.data, capacity);
        // Taking nothing makes libcurl end the transfer with a write error; the bytes so far stay.
        if (!grown) return 0;
        buffer.data = static_cast<unsigned char*>(grown);
        buffer.capacity = capacity;
    }
    std::memcpy(buffer.data + buffer.size, chunk, n);
    buffer.size = needed;
    return n;
}

std::size_t writeToFile(char* chunk, std::size_t itemSize, std::size_t itemCount, void* file) {
    const std::size_t n = itemSize * itemCount;
    networkBytesReceived.fetch_add(n);
    return static_cast<File*>(file)->write(chunk, n);
}

int onProgress(void* watcher, i64, i64, i64, i64) {
    // 0, not CURL_PROGRESSFUNC_CONTINUE: that one also runs libcurl's own progress meter, which
    // prints to the standard error stream during every transfer.
    if (static_cast<const Watcher*>(watcher)->isValid()) return 0;
    log::write(log::Info, "HTTP Request cancelled");
    return -1;
}

}  // namespace curl_utils
