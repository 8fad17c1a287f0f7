// The keyed settings files (GEST_SAL.CFG, GEST.CFG) and NOMEN.DAT are text
// that people edit by hand: any bytes must read into settings within their
// ranges, and a folder read from NOMEN.DAT must never lead outside the
// installation.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/calendar_date.h"
#include "common/file_helpers.h"
#include "common/paths.h"
#include "common/settings.h"
#include "company/operators.h"

namespace fs = std::filesystem;

namespace {

// The failed condition's line on stderr, then abort (what libFuzzer reports).
#define Check(ok)                                                                \
    do {                                                                         \
        if (!(ok)) {                                                             \
            std::fprintf(stderr, "settings_fuzz: line %d: %s\n", __LINE__, #ok); \
            std::abort();                                                        \
        }                                                                        \
    } while (false)

std::string root_name;  // plain text, so that the exit cleanup never sees a destroyed path

// root/SAL2011/ALFA, the company folder.
fs::path Company() {
    if (root_name.empty()) {
        root_name =
            (fs::temp_directory_path() / ("settings_fuzz_" + std::to_string(::getpid()))).string();
        fs::create_directories(fs::path(root_name) / "SAL2011" / "ALFA");
        common::SetInstallationRoot(root_name);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(root_name, ec);
        });
    }
    return fs::path(root_name) / "SAL2011" / "ALFA";
}

bool Inside(const fs::path& path, const fs::path& folder) {
    const fs::path p = path.lexically_normal();
    const fs::path f = folder.lexically_normal();
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty()) continue;  // the trailing "" of a folder ending in "/"
        if (pi == p.end() || *pi != *fi) return false;
    }
    return true;
}

void CheckDate(const common::CalendarDate& d) {
    Check(d.month >= 1 && d.month <= 12);
    Check(d.day <= 31);  // day 0 reads as a valid date
    Check(d.packed == d.year * 10000 + d.month * 100 + d.day);
    Check(d.YearMonth() >= 201007);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path company = Company();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"GEST_SAL.CFG", "GEST.CFG", "NOMEN.DAT"}) {
        std::ofstream out(company / name, std::ios::binary | std::ios::trunc);
        out << text;
    }

    common::CompanyKeySettings keys;
    common::ReadCompanyKeySettings(company, keys);
    CheckDate(keys.rule_cutoff_date);

    // A key taken from the text itself, so that it is found.
    const std::string_view key = text.substr(0, std::min<std::size_t>(size, 1 + size % 6));
    const std::string value = common::ReadTextSetting(company / "GEST.CFG", key, "IMPLICIT");
    Check(value.find('\n') == std::string::npos);
    Check(value.empty() || (value[0] != ' ' && value[0] != '\t'));
    (void)common::ReadIntSetting(company / "GEST.CFG", key, -7);

    // The first lines, the operators' folder, the last, and one the input picks.
    for (int line : {1, 2, 3, 49, 60, 1 + static_cast<int>(size % 60)}) {
        const std::string folder = common::NomenFolder(company, line);
        if (folder.empty()) continue;
        Check(folder.back() == '\\');
        Check(folder.find(' ') == std::string::npos);
        Check(Inside(common::MapDosPath(folder, company), common::InstallationRoot()));
    }
    Check(Inside(company::OperatorsFile(company), common::InstallationRoot()));
    return 0;
}
