// Drives a fuzz target without libFuzzer: the seed files given on the command
// line, then a fixed number of deterministic random and mutated inputs. CTest
// runs this briefly on every build; a clang build with -fsanitize=fuzzer links
// the same targets to libFuzzer for real fuzzing (see tests/fuzz/CMakeLists.txt).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    std::vector<std::vector<std::uint8_t>> seeds;
    long iterations = 20000;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("-runs=", 0) == 0) {
            iterations = std::strtol(arg.c_str() + 6, nullptr, 10);
            continue;
        }
        std::ifstream in(arg, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
    if (seeds.empty()) seeds.push_back({});

    std::mt19937_64 rng(12345);
    std::vector<std::uint8_t> buf;
    for (long i = 0; i < iterations; ++i) {
        buf = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            switch (rng() % 4) {
                case 0:
                    buf.push_back(static_cast<std::uint8_t>(rng()));
                    break;
                case 1:
                    if (!buf.empty()) buf[rng() % buf.size()] = static_cast<std::uint8_t>(rng());
                    break;
                case 2:
                    if (!buf.empty())
                        buf.erase(buf.begin() + static_cast<long>(rng() % buf.size()));
                    break;
                default:
                    buf.resize(rng() % 4096, static_cast<std::uint8_t>(rng()));
                    break;
            }
        }
        LLVMFuzzerTestOneInput(buf.data(), buf.size());
    }
    std::printf("%ld inputs, no fault\n", iterations + static_cast<long>(seeds.size()));
    return 0;
}
