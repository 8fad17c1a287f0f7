/*
 * Reads and writes whole files in binary mode, so that CR LF stays as given, and pads text to
 * fixed columns.
 */
#include "support/text_file.h"

#include <fstream>
#include <iterator>

namespace fixture {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& path, std::string_view bytes) {
    // A bare file name has no parent folder to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace fixture
