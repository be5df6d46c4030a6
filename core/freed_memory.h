#pragma once
// Memory a large list gave up, handed back to the system at once.

namespace filmeria {

// Returns the freed memory the allocator keeps (of every thread's heap) to the system. Called
// when a list of megabytes has been let go, so the memory the process holds follows the lists it
// shows and the tenth search of the day peaks where the first did; a process-wide allocator
// setting would do the same by mapping every large block on its own, at a cost to all other
// work (the painter allocates and frees such blocks all the time).
void returnFreedMemory();

} // namespace filmeria
