// What the formula fuzz target (and its speed loop) runs under; the replay of its corpus in the
// test suite keeps the sanitizer's defaults, so a failure there shows whole stacks.
//
// quarantine_size_mb=16: each input allocates about a thousand blocks; with the default
// quarantine of 256 MB every one lands on fresh pages, which costs most of the speed (see
// FuzzDataFile.cpp).
//
// malloc_context_size=2: an allocation records the allocating call and its caller. The formula
// engine is built without frame pointers, so a deeper stack read through it is stale stack
// contents, a new one nearly every time, and the sanitizer keeps each for good: with the
// default of 30 frames its stack store grew by 60 MB over 30 passes of the same 1,176 inputs
// and storing stacks took a sixth of the time. A finding is replayed with
// ASAN_OPTIONS=malloc_context_size=30 for whole stacks of our own code.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16:malloc_context_size=2"; }
