/*
 * Takes one stat of each directory entry, so that two maps taken before and after a save can be
 * compared.
 */
#include "support/file_stamps.h"

#include <sys/stat.h>

#include "common/company_lock.h"

namespace fixture {

std::map<std::string, FileStamp> FolderStamps(const std::filesystem::path& folder) {
    std::map<std::string, FileStamp> stamps;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        struct stat st {};
        // stat follows symbolic links, so a link to a regular file gets its target's stamp. An
        // entry that cannot be read is skipped.
        if (name == common::kCompanyLockFile || ::stat(entry.path().c_str(), &st) != 0 ||
            !S_ISREG(st.st_mode)) {
            continue;
        }
        stamps[name] = {
            st.st_ino,
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<std::uintmax_t>(st.st_size)};
    }
    return stamps;
}

}  // namespace fixture
