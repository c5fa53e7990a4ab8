// Runs every file of one fuzz corpus through its fuzz target exactly as libFuzzer runs a seed
// corpus: the target's own LLVMFuzzerTestOneInput (this file is linked with the target's
// source, so its body and its sanitizer options are the fuzzer's), the files from the smallest
// up, each copied into a buffer of exactly its size that is freed after the run, one process
// for the whole corpus. Usage: test-fuzz-replay-<target> CORPUS_DIR. A finding aborts the
// process as it aborts the fuzzer; otherwise it prints how many files ran.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

struct Input
{
    std::filesystem::path path;
    std::uintmax_t size = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    std::vector<Input> inputs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], error))
        if (entry.is_regular_file())
            inputs.push_back({entry.path(), entry.file_size()});
    if (error || inputs.empty()) {
        std::fprintf(stderr, "no corpus files in %s\n", argv[1]);
        return 1;
    }
    std::sort(inputs.begin(), inputs.end(), [](const Input& a, const Input& b) {
        return a.size != b.size ? a.size < b.size : a.path < b.path;
    });
    for (const Input& input : inputs) {
        std::ifstream in(input.path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "cannot read %s\n", input.path.c_str());
            return 1;
        }
        std::printf("Running: %s\n", input.path.filename().c_str());
        std::fflush(stdout);
        // No byte past the input's end: a read beyond it lands in the sanitizer's red zone.
        const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size()]);
        if (!bytes.empty())
            std::memcpy(copy.get(), bytes.data(), bytes.size());
        LLVMFuzzerTestOneInput(copy.get(), bytes.size());
    }
    std::printf("%zu passed, 0 failed\n", inputs.size());
    return 0;
}
