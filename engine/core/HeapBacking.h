#pragma once
// How the process's heap is backed. A short run that builds a scene of a megabyte or two (the
// autoplay) otherwise takes a page fault for each 4 KiB page the allocator touches for the first
// time, each costing microseconds; one transparent huge page costs a single fault for 2 MiB.
#include <cstddef>

namespace engine {

class HeapBacking {
public:
    static constexpr size_t HUGE_PAGE = size_t{2} << 20;

    // Moves the allocator's next 2 MiB onto one 2 MiB-aligned stretch of the heap marked for
    // transparent huge pages, so that what the run goes on to allocate lies on a single huge
    // page instead of hundreds of small ones. The address space between the heap's end and that
    // boundary is set aside and never touched (it costs no memory). From then on every thread
    // allocates from that one heap, blocks of up to 4 MiB come from it instead of mappings of
    // their own, and its top is not given back to the system, so the huge page is neither split
    // nor left early. Does nothing when the heap is not glibc's own (sanitizers, memory
    // checkers) or the system refuses; returns whether the stretch was marked. Meant for a run
    // that is about to build its scene; a later call does nothing.
    static bool UseHugePage();
};

}  // namespace engine
