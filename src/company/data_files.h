#pragma once
// Which paths are the company's own data: an output option (a results file, an
// export) never writes over one of them.

#include <filesystem>
#include <optional>

namespace company {

// The data file of `company_folder` or `common_folder` that writing `target`
// would replace: a name with a data extension (.DAT .CFG .TXT .MNU, whatever
// the case) in one of those folders, or any path that is the same file as one
// of them (a link). The month's results file REZmm.DAT is an output, not data.
// nullopt when the target is none of them.
std::optional<std::filesystem::path> CompanyDataFileAt(const std::filesystem::path& company_folder,
                                                       const std::filesystem::path& common_folder,
                                                       const std::filesystem::path& target);

// FileError "FISIERUL <target> ESTE UN FISIER DE DATE AL SOCIETATII ..." when
// CompanyDataFileAt finds one.
void RefuseCompanyDataTarget(const std::filesystem::path& company_folder,
                             const std::filesystem::path& common_folder,
                             const std::filesystem::path& target);

}  // namespace company
