#include "cards/media_list/media_import_queue.h"

#include <filesystem>

#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

#include "util/co/coro.h"
#include "util/log.h"

MediaImportQueue::MediaImportQueue(Func<co::Task<bool>(std::string)> importOne, Func<void()> onFinished,
                                   u32 pauseMilliseconds)
    : importOne_(std::move(importOne)), onFinished_(std::move(onFinished)), pauseMilliseconds_(pauseMilliseconds) {}

co::Task<void> MediaImportQueue::run() {
    if (importing_) co_return;
    // Cleared on every way out, cancellation included, so no later run finds it stuck.
    struct ImportingFlag {
        bool& flag;
        explicit ImportingFlag(bool& f) : flag(f) { flag = true; }
        ~ImportingFlag() { flag = false; }
    };
    for (;;) {
        ImportingFlag flag(importing_);
        if (paths_.empty()) break;
        std::string path = std::move(paths_.front());
        paths_.pop_front();
        try {
            co_await importOne_(path);
        } catch (const boost::system::system_error& error) {
            if (error.code() == boost::asio::error::operation_aborted) throw;
            log::write(log::Error, "Media list: import of \"{}\" failed: {}", path, error.what());
        } catch (const std::exception& error) {
            log::write(log::Error, "Media list: import of \"{}\" failed: {}", path, error.what());
        }
        co_await co::delay(pauseMilliseconds_);
    }
    if (onFinished_) onFinished_();
}

bool isImportableDroppedPath(std::string_view path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), error) && !error;
}
