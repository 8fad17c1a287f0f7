#pragma once
// Whether a save wrote a file: its inode (a whole-file rewrite renames a new
// one in) and its modification time, for every file of a folder.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace fixture {

struct FileStamp {
    std::uintmax_t inode = 0;
    std::int64_t mtime_ns = 0;
    std::uintmax_t size = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of every regular file of `folder` by name, the company lock file
// left out (taking the lock writes who holds it).
std::map<std::string, FileStamp> FolderStamps(const std::filesystem::path& folder);

}  // namespace fixture
