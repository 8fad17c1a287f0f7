#pragma once
// What the fuzz targets share: a scratch folder per process, removed at exit,
// and a reader that hands out the input byte by byte (zeros past its end).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fuzz {

// <temp>/<target>_<pid>, created on the first call. The name is kept as plain
// text, so that the exit cleanup never sees a destroyed path.
inline std::filesystem::path ScratchFolder(const char* target) {
    static std::string folder_name;
    if (folder_name.empty()) {
        folder_name = (std::filesystem::temp_directory_path() /
                       (std::string(target) + "_" + std::to_string(::getpid())))
                          .string();
        std::filesystem::create_directories(folder_name);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder_name, ec);
        });
    }
    return folder_name;
}

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return pos_ < size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::vector<std::uint8_t> Take(std::size_t n) {
        std::vector<std::uint8_t> out(n);
        for (auto& b : out) b = Byte();
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace fuzz
