/*
 * Asks glibc, through malloc_trim, to hand the heap's free memory back to the system.
 */
#include "core/freed_memory.h"

#include <malloc.h>

namespace filmeria {

void returnFreedMemory() {
    malloc_trim(0);
}

} // namespace filmeria
