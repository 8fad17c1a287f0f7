#include "demo/demo_import_samples.h"

#include <algorithm>
#include <string>

#include "common/safe_write.h"

namespace demo {

std::vector<std::filesystem::path> WriteImportSamples(const DemoInstallation& demo) {
    const std::filesystem::path folder = demo.root / "IMPORT";
    std::filesystem::create_directories(folder);
    const int rows = std::min(demo.employees, 3);
    const int norm = demo.norm_hours;

    std::string timesheet = "\xEF\xBB\xBFMARCA;ORE_LUCRATE;PRIME;REGULARIZARI\r\n";
    std::string advances = "MARCA\tAVANS\tPROCENT\r\n";
    std::string deductions = "MARCA;TIP;SUMA\r\n";
    std::string tickets = "MARCA\tNUMAR\tVALOARE\r\n";
    // The leave fills the day left free in pontaj.csv: imported after it.
    std::string vacation = "MARCA;ORE_CO;PRIMA\r\n";
    for (int code = 1; code <= rows; ++code) {
        // A day less for each further employee, a premium with decimals.
        timesheet += std::to_string(code) + ";" + std::to_string(std::max(norm - 8 * (code - 1), 0)) +
                     ";" + std::to_string(100 * code) + ",50;\r\n";
        advances += std::to_string(code) +
                    (code % 2 ? "\t" + std::to_string(300 * code) + "\t\r\n" : "\t\t40\r\n");
        deductions += std::to_string(code) + ";1;" + std::to_string(25 * code) + ",75\r\n";
        tickets += std::to_string(code) + "\t" + std::to_string(22 - code) + "\t9,57\r\n";
        if (code > 1 && norm >= 8 * (code - 1)) {
            vacation += std::to_string(code) + ";" + std::to_string(8 * (code - 1)) + ";" +
                        (code == 2 ? "150,00" : "") + "\r\n";
        }
    }
    const std::vector<std::filesystem::path> written = {
        folder / "pontaj.csv", folder / "avansuri.csv", folder / "retineri.csv",
        folder / "tichete.csv", folder / "concedii.csv"};
    common::WriteFileAtomic(written[0], timesheet);
    common::WriteFileAtomic(written[1], advances);
    common::WriteFileAtomic(written[2], deductions);
    common::WriteFileAtomic(written[3], tickets);
    common::WriteFileAtomic(written[4], vacation);
    return written;
}

}  // namespace demo
