#pragma once
#include <stdexcept>

namespace qw {

// A bad command-line argument or script step; the binary exits with status 2 on it.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace qw
