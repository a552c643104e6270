// SPDX-License-Identifier: MIT
// The sanitizer settings every fuzz target starts with; ASAN_OPTIONS in the environment
// still overrides any of them.
//
// malloc_context_size: Qt is built without frame pointers, so the fast unwinder takes data
// for return addresses past Qt's frames. Every allocation stack then looks new, and the
// sanitizer's store of stacks grew by about 1.5 KB a run (200 MB a minute) until the RSS
// limit ended the run. One frame (the caller of the allocator) is enough to find the
// allocation; an error report still shows the whole stack of the bad access itself. To see
// the whole stack of an allocation too, run the one input again with
// ASAN_OPTIONS=malloc_context_size=30.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=1";
}
