// SPDX-License-Identifier: MIT
// The sanitizer settings every fuzz target starts with; ASAN_OPTIONS in the environment
// still overrides any of them.
//
// quarantine_size_mb: freed memory is held back from reuse so that a use after free is
// caught. The default of 256 MB makes every allocation touch memory that has long left the
// caches, which here costs a third of each run; a run frees far less than 2 MB, so a use
// after free within a run, and within the next few, is still caught.
//
// malloc_context_size: Qt is built without frame pointers, so the fast unwinder takes data
// for return addresses past Qt's frames. Every allocation stack then looks new, and the
// sanitizer's store of stacks grew by about 1.5 KB a run (200 MB a minute) until the RSS
// limit ended the run. Three frames (the allocator, Qt's allocation and its caller) stay
// below that. One frame (the caller of the allocator) is enough to find the allocation, and
// storing three took a fifth of a catalogue run; an error report still shows the whole stack
// of the bad access itself. To see the whole stack of an allocation too, run the one input
// again with ASAN_OPTIONS=malloc_context_size=30.
//
// max_malloc_fill_size: by default the first 4 KiB of each allocation are filled with a
// pattern, which costs a fifth of a catalogue run in touching memory. What it finds (reads of
// memory never written) no check here depends on; the sanitizers catch bad accesses without
// it.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=2:malloc_context_size=1:max_malloc_fill_size=0";
}
