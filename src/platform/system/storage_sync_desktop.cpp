#include "platform/system/storage_sync.hpp"

namespace qw {

void StorageWritten() {}

}  // namespace qw
