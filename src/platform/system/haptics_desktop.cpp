#include "platform/system/haptics.hpp"

namespace qw {

void Vibrate(int) {}

}  // namespace qw
