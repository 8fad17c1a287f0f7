// Record files hold whatever another program left: any size, any record size,
// any sequence of range reads, range writes, appends and mappings must agree
// with a plain byte model of the file, and a request outside the file must be
// a FileError that leaves the file as it was. Text lines read back as written.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/record_file.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    return fuzz::ScratchFolder("record_file_fuzz");
}

using fuzz::Input;

// Mostly small record numbers; now and then one near the top of size_t.
std::size_t RecordNumber(Input& in) {
    // A byte of 0xF3 gives SIZE_MAX - 3, while 0x1A (26) gives record 2. The huge numbers matter
    // because first + n or first * rs wraps around for them, so a bounds test built on such a sum
    // could take them for a valid range.
    const std::uint8_t b = in.Byte();
    return b >= 0xF0 ? SIZE_MAX - (b & 0x0F) : b % 12;
}

// Opens the file afresh on each call, so it shows what has really reached the file and not what an
// open RecordFile may hold.
std::string Disk(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The failed condition's line on stderr, then abort (what libFuzzer reports).
#define Check(ok)                                                                   \
    do {                                                                            \
        if (!(ok)) {                                                                \
            std::fprintf(stderr, "record_file_fuzz: line %d: %s\n", __LINE__, #ok); \
            std::abort();                                                           \
        }                                                                           \
    } while (false)

// Only a FileError counts as a refusal; any other exception passes through and ends the run as a
// crash.
template <typename Call>
bool Fails(Call call) {
    try {
        call();
    } catch (const common::FileError&) {
        return true;
    }
    return false;
}

// Applies each step to the file and to model, then compares them. Two handles stay open on one
// path throughout: what file writes, reader must see in later steps.
void RecordOperations(Input& in) {
    const fs::path path = fs::path(Folder()) / "STAT01.DAT";
    const std::size_t rs = 1 + in.Byte() % 16;
    const std::vector<std::uint8_t> start = in.Take(in.Byte() % 64);
    std::string model(start.begin(), start.end());
    {
        // The inner block closes the stream, so the starting bytes are on disk before the handles
        // open. Their length need not be a multiple of rs, which gives files with a partial tail.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << model;
    }
    common::RecordFile file(path, rs, common::RecordFile::Mode::kReadWrite);
    common::RecordFile reader(path, rs, common::RecordFile::Mode::kRead);
    auto count = [&] { return model.size() / rs; };
    // Callers pass only ranges of whole records that lie inside the model; a start beyond its end
    // would throw std::out_of_range.
    auto slice = [&](std::size_t first, std::size_t n) {
        return std::string(model, first * rs, n * rs);
    };

    for (int step = 0; step < 24 && in.more(); ++step) {
        switch (in.Byte() % 6) {
            case 0: {  // range read
                const std::size_t first = RecordNumber(in);
                const std::size_t n = in.Byte() % 5;
                std::vector<std::uint8_t> out(n * rs, 0xEE);
                // Zero records are inside wherever first points. Testing first < count() before
                // subtracting avoids both underflow and the wrap of first + n: with 4 records,
                // first 2 and n 3, 3 <= 2 is false and the read must fail.
                const bool inside = n == 0 || (first < count() && n <= count() - first);
                const bool failed = Fails([&] { reader.ReadRange(first, n, out); });
                Check(failed == !inside);
                if (inside && n) Check(std::string(out.begin(), out.end()) == slice(first, n));
                break;
            }
            case 1:    // range write
            case 2: {  // append
                // Both cases share this body, and the next byte chooses between append and range
                // write.
                const bool is_append = in.Byte() % 2 == 0;
                // An append lands after the last whole record, over any partial tail: with rs 4
                // and 10 bytes, count() is 2, the record fills bytes 8 to 11 and the file grows to
                // 12.
                const std::size_t first = is_append ? count() : RecordNumber(in);
                const std::size_t n = is_append ? 1 : in.Byte() % 4;
                const std::vector<std::uint8_t> records = in.Take(n * rs);
                const std::string before = Disk(path);
                bool failed = false;
                if (is_append) {
                    Check(file.Append(records) == first);
                } else {
                    failed = Fails([&] { file.WriteRange(first, records); });
                }
                // A read-only handle refuses any non-empty write. This runs before the disk
                // comparisons below, so they also prove it changed nothing.
                Check(Fails([&] { reader.WriteRange(0, records); }) == !records.empty());
                // A write may start at count() at the latest, so it can extend the file but leave
                // no gap. The model grows only when the write passes its end.
                if (n > 0 && first <= count()) {
                    Check(!failed);
                    const std::size_t end = (first + n) * rs;
                    if (model.size() < end) model.resize(end);
                    std::copy(records.begin(), records.end(), model.begin() + first * rs);
                } else {
                    // An empty write succeeds at any position; a non-empty one past count() fails.
                    // Neither may alter the file.
                    Check(failed == (n > 0));
                    Check(Disk(path) == before);
                }
                Check(Disk(path) == model);
                break;
            }
            case 3: {  // one record
                const std::size_t n = RecordNumber(in);
                std::vector<std::uint8_t> out(rs);
                const bool failed = Fails([&] { reader.Read(n, out); });
                Check(failed == (n >= count()));
                if (!failed) Check(std::string(out.begin(), out.end()) == slice(n, 1));
                break;
            }
            case 4: {  // the whole file mapped
                // Mapped anew at each such step, so it reflects the writes made so far.
                const common::MappedRecords mapped(path, rs);
                Check(mapped.Count() == count());
                Check(mapped.TailBytes() == model.size() % rs);
                for (std::size_t k = 0; k < mapped.Count(); ++k) {
                    const common::ConstBytes r = mapped.Record(k);
                    Check(std::string(r.begin(), r.end()) == slice(k, 1));
                }
                // The first number past the whole records is refused even when a partial tail lies
                // there.
                Check(Fails([&] { mapped.Record(mapped.Count() + in.Byte() % 4); }));
                break;
            }
            default: {
                // ReadAll leaves out a partial tail, which shows only in HasPartialTail: 10 bytes
                // with rs 4 give 8 bytes, a count of 2 and true.
                const std::vector<std::uint8_t> all = reader.ReadAll();
                Check(std::string(all.begin(), all.end()) == slice(0, count()));
                Check(reader.Count() == count());
                Check(reader.HasPartialTail() == (model.size() % rs != 0));
                break;
            }
        }
    }
}

void TextLines(const std::uint8_t* data, std::size_t size) {
    const fs::path path = fs::path(Folder()) / "NOMEN.DAT";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::vector<std::string> lines = common::ReadLines(path);
    for (const std::string& line : lines) Check(line.find('\n') == std::string::npos);
    common::WriteLinesAtomic(path, lines);
    // Compares lists of lines, not bytes, so the rewritten file may differ from the input.
    Check(common::ReadLines(path) == lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    RecordOperations(in);
    // Takes the whole input again from its first byte, including what the record steps consumed.
    TextLines(data, size);
    return 0;
}
