#pragma once
// Whole files as strings of their bytes, for tests that plant stored files or
// compare what a program wrote.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace fixture {

// The file's bytes; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);
// The bytes as the whole file, the folders above it made first.
void WriteText(const std::filesystem::path& path, std::string_view bytes);
// `text` cut or filled with spaces to `width`, as a fixed column is stored.
std::string Pad(std::string text, std::size_t width);

}  // namespace fixture
