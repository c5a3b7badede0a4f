#include "platform/system/free_memory.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qw {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace qw
