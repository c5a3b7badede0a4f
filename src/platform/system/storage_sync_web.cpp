#include <emscripten.h>

#include "platform/system/storage_sync.hpp"

namespace qw {

void StorageWritten() {
    // The page coalesces these into one IndexedDB sync; without the page's hook nothing happens.
    EM_ASM({
        if (Module.qwStorageWritten) Module.qwStorageWritten();
    });
}

}  // namespace qw
