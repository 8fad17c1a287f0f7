#pragma once
// Installation root and the mapping of the DOS paths kept in the data files.
// One folder holds a whole installation: root/TP55/SAL2010 (common files,
// ANALIZA.CFG), root/SAL2011/ALFA (companies), root/DATEN.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace common {

namespace fs = std::filesystem;

// --root, then SALARII_ROOT, then $XDG_DATA_HOME/salarii (~/.local/share/salarii).
fs::path DefaultInstallationRoot();
void SetInstallationRoot(const fs::path& root);
fs::path InstallationRoot();

// Finds an existing file or folder whatever the case of each component of its
// name (data copied from Windows). Components that do not exist are kept as given.
fs::path FindExisting(const fs::path& path);

// A DOS path text of the data files ("\TP55\SAL2010\", "C:\DATEN\", "\SAL2011\ALFA",
// "NUME.DAT") as a host path: a leading "\" or drive letter maps to the
// installation root, a relative text to `base`; backslashes become slashes.
fs::path MapDosPath(std::string_view dos, const fs::path& base = {});

// A company (or any) file by its upper-case 8.3 name inside `folder`: the
// existing entry whatever its case, else folder/name as given.
fs::path FileIn(const fs::path& folder, std::string_view name);

// root/TP55/SAL2010: the common files of the installation ("\TP55\SAL2010\").
fs::path CommonFolder();

// The installation that holds `folder` (a company folder): the nearest folder
// at or above it that has the common files TP55/SAL2010 (whatever the case),
// found on the path as given, then on its real path (symbolic links
// resolved). nullopt when there is none.
std::optional<fs::path> InstallationOf(const fs::path& folder);

// `inner` is `outer` or a folder below it (symbolic links resolved).
bool FolderHolds(const fs::path& outer, const fs::path& inner);

}  // namespace common
