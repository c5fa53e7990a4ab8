// Runs every file of one fuzz corpus through its fuzz target exactly as libFuzzer runs a seed
// corpus: the target's own LLVMFuzzerTestOneInput (this file is linked with the target's
// source, so its body and its sanitizer options are the fuzzer's), the files from the smallest
// up, each copied into a buffer of exactly its size that is freed after the run, one process
// for the whole corpus. Usage: test-fuzz-replay-<target> CORPUS_DIR. A finding aborts the
// process as it aborts the fuzzer; otherwise it prints how many files ran.
//
// A target whose corpus files carry an expectation in their names (what the body alone cannot
// tell, such as an input the formula guard must refuse) links a replayExpectation() of its own:
// after the body's run it says for each file whether its name asks for anything and what of it
// did not hold. Such a corpus fails when no file asks for anything, so a rename cannot quietly
// drop the checks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Nothing when the file's name asks for nothing; otherwise what did not hold ("" when all did).
// Weak: a target without expectations has none.
std::optional<std::string> replayExpectation(const std::string& fileName, const std::uint8_t* data,
                                             std::size_t size) __attribute__((weak));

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
    std::size_t failed = 0, expectations = 0;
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
        if (replayExpectation) {
            const std::optional<std::string> broken =
                replayExpectation(input.path.filename().string(), copy.get(), bytes.size());
            expectations += broken ? 1 : 0;
            if (broken && !broken->empty()) {
                std::printf("FAILED: %s: %s\n", input.path.filename().c_str(), broken->c_str());
                ++failed;
            }
        }
    }
    if (replayExpectation && expectations == 0) {
        std::printf("FAILED: no file of %s carries an expectation in its name\n", argv[1]);
        return 1;
    }
    std::printf("%zu passed, %zu failed", inputs.size() - failed, failed);
    if (replayExpectation)
        std::printf(" (%zu with an expectation)", expectations);
    std::printf("\n");
    return failed == 0 ? 0 : 1;
}
