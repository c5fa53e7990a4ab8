// Runs a fuzz target's body over a fixed set of inputs in one process and prints executions
// per second: what one input costs the fuzzer, without libFuzzer's own work around it (reading
// the file again, mutating, merging coverage). Built with the fuzz target's instrumentation,
// but not as a fuzzer: `speed-<target> RUNS FILE...` (scripts/fuzz-speed drives it).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sanitizer/allocator_interface.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// What the body allocates: under the sanitizers every allocation is dear (a stack trace, a
// fill, fresh pages while freed memory waits in quarantine).
std::size_t allocations = 0;
std::size_t allocatedBytes = 0;
std::size_t frees = 0;  // counted as libFuzzer counts them (below)

void countAllocation(const volatile void*, std::size_t size)
{
    ++allocations;
    allocatedBytes += size;
}

void countFree(const volatile void*) { ++frees; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS FILE...\n", argv[0]);
        return 2;
    }
    const long runs = std::strtol(argv[1], nullptr, 10);
    std::vector<std::string> inputs;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 2;
        }
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    __sanitizer_install_malloc_and_free_hooks(countAllocation, countFree);
    long keeping = 0;
    const auto started = std::chrono::steady_clock::now();
    for (long r = 0; r < runs; ++r) {
        for (const std::string& input : inputs) {
            // A copy of its own, as libFuzzer hands each input over, so ASan sees overreads.
            std::vector<std::uint8_t> copy(input.begin(), input.end());
            const std::size_t mallocsBefore = allocations, freesBefore = frees;
            LLVMFuzzerTestOneInput(copy.data(), copy.size());
            // More allocations than frees in one execution: libFuzzer then runs the input again
            // and, if it still keeps memory, scans the whole heap for a leak.
            if (allocations - mallocsBefore > frees - freesBefore)
                ++keeping;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double executions = double(runs) * double(inputs.size());
    if (executions == 0)
        return 0;
    // Less the copy made of each input above.
    double inputBytes = 0;
    for (const std::string& input : inputs)
        inputBytes += double(input.size());
    const double perRun = double(allocations) / executions - 1;
    const double bytesPerRun = (double(allocatedBytes) - double(runs) * inputBytes) / executions;
    std::printf("%.0f executions in %.3f s: %.0f exec/s (%.1f allocations of %.0f bytes in all "
                "per execution)\n",
                executions, seconds, seconds > 0 ? executions / seconds : 0.0, perRun,
                bytesPerRun);
    std::printf("%ld of them kept memory (libFuzzer looks for a leak after each)\n", keeping);
    return 0;
}
