#pragma once
// Exact reads and writes on a TCP socket, shared by the TCP client and server. Internal: only
// their .cpp files include it (it brings Asio's socket header).

#include <span>
#include <string>

#include <boost/asio/ip/tcp.hpp>

#include "util/co/task.h"
#include "util/expected.h"
#include "util/uniqdata.h"

namespace co::tcp_detail {

// Reads exactly `size` bytes. Failures read "{context}: {reason}" and
// "{context}: res({}) != size({})".
Task<AsyncResult<uniqdata<unsigned char>>> readExactly(boost::asio::ip::tcp::socket& socket, u32 size,
                                                       std::string context);

struct WriteTexts {
    // Prefix of a socket error ("{prefix}: {reason}"); empty gives the bare reason.
    std::string errorPrefix;
    // Prefix of a short write ("{prefix}: res({}) != size({})").
    std::string shortWritePrefix;
};

// Writes all of `data`.
Task<AsyncResult<>> writeAll(boost::asio::ip::tcp::socket& socket, std::span<const unsigned char> data,
                             WriteTexts texts);

}  // namespace co::tcp_detail
