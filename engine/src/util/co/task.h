#pragma once
// co::Task<T>: the lazy coroutine task of the engine (Boost.Asio's awaitable on its polymorphic
// I/O executor). Declared here without Asio's headers so that interfaces can name tasks cheaply;
// code that writes or awaits coroutines includes util/co/coro.h.

namespace boost::asio {
class any_io_executor;
class io_context;
template <typename T, typename Executor>
class awaitable;
}  // namespace boost::asio

namespace co {

template <class T>
using Task = boost::asio::awaitable<T, boost::asio::any_io_executor>;

}  // namespace co
