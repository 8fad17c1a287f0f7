/*
 * Decides whether a path that is about to be written is one of the data files of the company or
 * common folder, and throws when it is. The target and both folders are first brought to the same
 * resolved form and compared by parent folder and upper-cased name. A target that already exists
 * is also compared by file identity with the data files in each folder, which is how a link under
 * another name is found.
 */
#include "company/data_files.h"

#include <cctype>
#include <string>
#include <system_error>

#include "common/errors.h"

namespace company {

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// REZ01.DAT .. REZ12.DAT: what the batch job writes as the month's results.
bool IsResultsName(const std::string& upper) {
    return upper.size() == 9 && upper.starts_with("REZ") && upper.ends_with(".DAT") &&
           std::isdigit(static_cast<unsigned char>(upper[3])) &&
           std::isdigit(static_cast<unsigned char>(upper[4]));
}

// The results name is ruled out first, since REZ05.DAT also ends in .DAT and would count as data.
// A name of four characters, such as ".DAT" alone, has no stem and does not count.
bool IsDataName(const fs::path& name) {
    const std::string upper = Upper(name.filename().string());
    if (IsResultsName(upper)) return false;
    for (const char* ext : {".DAT", ".CFG", ".TXT", ".MNU"}) {
        if (upper.size() > 4 && upper.ends_with(ext)) return true;
    }
    return false;
}

fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    // weakly_canonical accepts a path whose last parts do not exist yet, which a new output file
    // needs. If it fails, the path is only tidied as text.
    fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::absolute(path, ec).lexically_normal() : full;
}

}  // namespace

std::optional<fs::path> CompanyDataFileAt(const fs::path& company_folder,
                                          const fs::path& common_folder, const fs::path& target) {
    if (target.empty()) return std::nullopt;
    const fs::path resolved = Resolved(target);
    std::error_code ec;
    const bool exists = fs::exists(resolved, ec);
    for (const fs::path& given : {company_folder, common_folder}) {
        if (given.empty()) continue;
        const fs::path folder = Resolved(given);
        if (resolved.parent_path() == folder && IsDataName(resolved)) return resolved;
        // A target not yet on disk cannot be the same file as another, so the name test above is
        // enough for it.
        if (!exists) continue;
        fs::directory_iterator it(folder, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            std::error_code same_ec;
            if (IsDataName(it->path()) && fs::equivalent(it->path(), resolved, same_ec)) {
                return it->path();
            }
        }
    }
    return std::nullopt;
}

void RefuseCompanyDataTarget(const fs::path& company_folder, const fs::path& common_folder,
                             const fs::path& target) {
    if (const auto data = CompanyDataFileAt(company_folder, common_folder, target)) {
        throw common::FileError("FISIERUL " + target.string() +
                                    " ESTE UN FISIER DE DATE AL SOCIETATII (" + data->string() +
                                    "): NU SE SCRIE PESTE EL",
                                target);
    }
}

}  // namespace company
