#pragma once
#include <stdexcept>
#include <string>

namespace qw {

// A broken scene, prefab or config file. The message names the file, the object and the field;
// the game binary exits with status 3 on it.
class ConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace qw
