#include "util/co/tcp_transfer.h"

#include <boost/asio/read.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/system/system_error.hpp>
#include <fmt/format.h>

#include "util/network_stats.h"

namespace co::tcp_detail {

namespace asio = boost::asio;

namespace {

std::string withPrefix(std::string_view prefix, std::string_view reason) {
    return prefix.empty() ? std::string(reason) : fmt::format("{}: {}", prefix, reason);
}

}  // namespace

Task<AsyncResult<uniqdata<unsigned char>>> readExactly(asio::ip::tcp::socket& socket, u32 size,
                                                       std::string context) {
    using Result = AsyncResult<uniqdata<unsigned char>>;
    const std::string& where = context;
    try {
        auto buffer = uniqdata<unsigned char>::allocate(size);
        if (size == 0) co_return std::move(buffer);
        boost::system::error_code ec;
        const std::size_t count = co_await asio::async_read(socket, asio::buffer(buffer.data(), buffer.size()),
                                                            asio::redirect_error(asio::use_awaitable, ec));
        if (ec) co_return Result::error(withPrefix(where, ec.message()));
        if (count != size) co_return Result::error(fmt::format("{}: res({}) != size({})", where, count, size));
        networking::totalBytesReceived.fetch_add(size);
        co_return std::move(buffer);
    } catch (const boost::system::system_error& e) {
        co_return Result::error(withPrefix(where, e.code().message()));
    } catch (const std::exception& e) {
        co_return Result::error(withPrefix(where, e.what()));
    }
}

Task<AsyncResult<>> writeAll(asio::ip::tcp::socket& socket, std::span<const unsigned char> data, WriteTexts texts) {
    const std::string& errorPrefix = texts.errorPrefix;
    const std::string& shortWritePrefix = texts.shortWritePrefix;
    try {
        boost::system::error_code ec;
        const std::size_t count = co_await asio::async_write(socket, asio::buffer(data.data(), data.size()),
                                                             asio::redirect_error(asio::use_awaitable, ec));
        if (ec) co_return AsyncResult<>::error(withPrefix(errorPrefix, ec.message()));
        if (count != data.size()) {
            co_return AsyncResult<>::error(
                fmt::format("{}: res({}) != size({})", shortWritePrefix, count, data.size()));
        }
        networking::totalBytesSent.fetch_add(data.size());
        co_return AsyncResult<>{};
    } catch (const boost::system::system_error& e) {
        co_return AsyncResult<>::error(withPrefix(errorPrefix, e.code().message()));
    } catch (const std::exception& e) {
        co_return AsyncResult<>::error(withPrefix(errorPrefix.empty() ? shortWritePrefix : errorPrefix, e.what()));
    }
}

}  // namespace co::tcp_detail
