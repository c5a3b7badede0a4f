#pragma once
// The coroutine library under one name: the standard header where the library has it, else the
// experimental one (std::experimental) that the browser toolchain's library still ships.
#if __has_include(<coroutine>)
#include <coroutine>
namespace qw::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace qw::coro
#else
#include <experimental/coroutine>
namespace qw::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace qw::coro
#endif
