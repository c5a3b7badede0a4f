#pragma once
#include <stdexcept>

namespace qw::replay {

// A run file that cannot be played here: another version, other assets, damaged or cut short.
// The text is one line saying why.
class RunFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace qw::replay
