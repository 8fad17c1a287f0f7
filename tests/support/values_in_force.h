#pragma once
// An installation in a temporary folder with the shipped values in force
// (root/TP55/SAL2010/VIGOARE.TXT) and one company of a year with the 2011
// IMPOZIT.DAT; the installation root is the folder while it lives.

#include <filesystem>
#include <string>

#include "common/paths.h"
#include "common/record_file.h"
#include "support/tax_table_2011.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace fixture {

inline const std::filesystem::path kShippedValuesInForce =
    std::filesystem::path(SALARII_SOURCE_DIR) / "data" / "VIGOARE.TXT";

class ValuesInForceInstallation {
  public:
    ValuesInForceInstallation() : saved_root_(common::InstallationRoot()) {
        common::SetInstallationRoot(temp_.path());
        const std::filesystem::path common_folder = temp_.path() / "TP55" / "SAL2010";
        std::filesystem::create_directories(common_folder);
        std::filesystem::copy_file(kShippedValuesInForce, common_folder / "VIGOARE.TXT");
    }
    ~ValuesInForceInstallation() { common::SetInstallationRoot(saved_root_); }
    ValuesInForceInstallation(const ValuesInForceInstallation&) = delete;
    ValuesInForceInstallation& operator=(const ValuesInForceInstallation&) = delete;

    const std::filesystem::path& root() const { return temp_.path(); }
    // root/SALyyyy/ALFA with IMPOZIT.DAT of 2011 and NOMEN.DAT of the year.
    std::filesystem::path Company(int year) const {
        const std::filesystem::path folder = temp_.path() / ("SAL" + std::to_string(year)) / "ALFA";
        std::filesystem::create_directories(folder);
        WriteText(folder / "IMPOZIT.DAT", std::string(kTaxTable2011));
        common::WriteLinesAtomic(folder / "NOMEN.DAT", {"ALFA", std::to_string(year), "1"});
        return folder;
    }

  private:
    TempFolder temp_;
    std::filesystem::path saved_root_;
};

}  // namespace fixture
