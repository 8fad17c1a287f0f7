#include "demo/demo_import_samples.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "common/safe_write.h"
#include "payroll/payroll_line.h"
#include "personnel/record_scan.h"

namespace demo {

namespace {

struct DemoLine {
    std::int32_t place = 0;
    std::int32_t category = 0;
    double base_salary = 0;
};

// The month's lines in file order.
std::vector<DemoLine> ReadDemoLines(const std::filesystem::path& payroll_file) {
    std::vector<DemoLine> lines;
    personnel::RecordScan scan(payroll_file, payroll::kPayrollLineSize);
    for (common::ConstBytes image = scan.Next(); !image.empty(); image = scan.Next()) {
        const payroll::PayrollLine l = payroll::DecodePayrollLine(image);
        lines.push_back({l.payment_place, l.category, l.base_salary});
    }
    return lines;
}

// A payment place whose first line is of an ordinary employee: the month's
// index gives the place that line's category group, so new hires of category
// 0 belong there.
std::int32_t PlaceOfEmployees(const std::vector<DemoLine>& lines) {
    std::map<std::int32_t, std::int32_t> first_category;
    for (const DemoLine& l : lines) first_category.emplace(l.place, l.category);
    for (const DemoLine& l : lines) {
        if (first_category.at(l.place) == 0) return l.place;
    }
    return lines.empty() ? 0 : lines.front().place;
}

// "mm.yyyy" of the demo's month: STATmm.DAT in the year folder SALyyyy.
std::string MonthText(const DemoInstallation& demo) {
    const std::string file = demo.payroll_file.filename().string();
    const std::string year = demo.company_folder.parent_path().filename().string();
    return file.substr(4, 2) + "." + year.substr(3);
}

std::string Amount(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

}  // namespace

std::vector<std::filesystem::path> WriteImportSamples(const DemoInstallation& demo) {
    const std::filesystem::path folder = demo.root / "IMPORT";
    std::filesystem::create_directories(folder);
    const int rows = std::min(demo.employees, 3);
    const int norm = demo.norm_hours;
    const std::vector<DemoLine> lines = ReadDemoLines(demo.payroll_file);
    const std::string month = MonthText(demo);

    std::string timesheet = "\xEF\xBB\xBFMARCA;ORE_LUCRATE;PRIME;REGULARIZARI\r\n";
    std::string advances = "MARCA\tAVANS\tPROCENT\r\n";
    std::string deductions = "MARCA;TIP;SUMA\r\n";
    std::string tickets = "MARCA\tNUMAR\tVALOARE\r\n";
    // The leaves fill the days left free in pontaj.csv: imported after it.
    std::string vacation = "MARCA;ORE_CO;PRIMA\r\n";
    std::string medical = "MARCA;SERIE;NUMAR;DATA_INCEPUT;DATA_SFARSIT;TIP;ORE;ORE_FOND\r\n";
    for (int code = 1; code <= rows; ++code) {
        // A day less for each further employee, a premium with decimals.
        timesheet += std::to_string(code) + ";" +
                     std::to_string(std::max(norm - 8 * (code - 1), 0)) + ";" +
                     std::to_string(100 * code) + ",50;\r\n";
        advances += std::to_string(code) +
                    (code % 2 ? "\t" + std::to_string(300 * code) + "\t\r\n" : "\t\t40\r\n");
        deductions += std::to_string(code) + ";1;" + std::to_string(25 * code) + ",75\r\n";
        tickets += std::to_string(code) + "\t" + std::to_string(22 - code) + "\t9,57\r\n";
        // One day of vacation, and for the third employee one day of sick leave.
        if (code > 1 && norm >= 8 * (code - 1)) {
            vacation += std::to_string(code) + ";8;" + (code == 2 ? "150,00" : "") + "\r\n";
        }
        if (code == 3 && norm >= 16) {
            medical += "3;CCMAM;4471203;10." + month + ";10." + month + ";0;8;\r\n";
        }
    }
    // Two new hires without codes (UTF-8 names with Romanian letters, an
    // account written in groups) and a raise of the second employee.
    const std::int32_t place = PlaceOfEmployees(lines);
    std::string employees =
        "MARCA;NUME;PRENUME;CNP;DATA_ANGAJARE;LOC_PLATA;CATEGORIE;NORMA;SALARIU_BAZA;CARD\r\n";
    employees += ";\xC8\x98tef\xC4\x83nescu;Ioana;2900512401238;01." + month + ";" +
                 std::to_string(place) + ";0;8;2.850,00;RO49 AAAA 1B31 0075 9384 0000\r\n";
    employees += ";Munteanu;Radu;1881103404568;15." + month + ";" + std::to_string(place) +
                 ";0;4;1.400,00;\r\n";
    if (lines.size() >= 2) {
        employees += "2;;;;;;;;" + Amount(lines[1].base_salary + 100) + ";\r\n";
    }
    const std::vector<std::filesystem::path> written = {
        folder / "pontaj.csv",  folder / "avansuri.csv", folder / "retineri.csv",
        folder / "tichete.csv", folder / "concedii.csv", folder / "angajati.csv",
        folder / "medicale.csv"};
    common::WriteFileAtomic(written[0], timesheet);
    common::WriteFileAtomic(written[1], advances);
    common::WriteFileAtomic(written[2], deductions);
    common::WriteFileAtomic(written[3], tickets);
    common::WriteFileAtomic(written[4], vacation);
    common::WriteFileAtomic(written[5], employees);
    common::WriteFileAtomic(written[6], medical);
    return written;
}

}  // namespace demo
