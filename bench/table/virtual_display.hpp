#pragma once
// A private X display (Xvfb) for the windowed measurements, closed with this object.
#include <sys/types.h>

#include <string>

namespace qw::bench {

class VirtualDisplay {
  public:
    // Starts Xvfb with one 1280 x 1024 screen; display() is empty when it could not.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& display() const { return display_; }  // ":N"

  private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace qw::bench
