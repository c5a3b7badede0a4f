#pragma once
// Silences the process's standard error for the lifetime of the object. Opening a sound device
// on a machine without one makes the system sound libraries print a screenful of complaints that
// nothing can act on; the device code falls back to rendering into memory instead.
namespace qw {

class QuietStderr {
  public:
    explicit QuietStderr(bool enabled);
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace qw
