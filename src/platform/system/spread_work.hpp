#pragma once
// Independent pieces of start-up work, each by index. On the desktop they are spread over a
// few threads; the browser build is single-threaded and does them in order.
#include <cstddef>
#include <functional>

namespace qw {

void SpreadWork(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace qw
