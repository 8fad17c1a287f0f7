#pragma once
// A complete demonstration installation in one folder: the common files, the
// company register with one company, its master data and coefficients, and a
// personnel register with the month's payroll lines ready for the payroll run
// (timesheets entered, a few leaves, advances, bonuses and deductions).
//
// Everything is drawn from a fixed seed, so the same inputs give the same bytes.
// Employee i (0-based) depends only on i and the date: a larger demo begins
// with the employees of a smaller one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"

namespace common {
class Operator;
}

namespace demo {

inline constexpr int kDemoDefaultEmployees = 25;
// Employee codes are 1..N in a 6-character text.
inline constexpr int kDemoMaxEmployees = 999999;

// The company of the demo.
inline constexpr std::string_view kDemoCompanyName = "DEMO";  // register: "SC DEMO SRL"
inline constexpr std::string_view kDemoCompanyType = "SRL";

inline constexpr std::string_view kDemoExistsMessage =
    "EXISTA DEJA O INSTALARE IN ACEST DIRECTOR. NU S-A MODIFICAT NIMIC: ";
inline constexpr std::string_view kDemoNoDataMessage =
    "NU GASESC FISIERELE COMUNE ALE INSTALARII (IMPOZIT.DAT, LP.DAT ...) IN ";

// 31.03.2011.
common::CalendarDate DemoDefaultDate();

// The common files the demo installs into root/TP55/SAL2010, all required.
const std::vector<std::string_view>& DemoCommonFiles();

// The installation's shipped common files: $SALARII_DATA_DIR when set, else
// the first of <exe>/../share/salarii/data, <exe>/../data, <exe>/../../data
// and, for a program inside the build tree, the sources' data/, that holds
// IMPOZIT.DAT. None when no such folder is found.
std::optional<std::filesystem::path> ShippedDataFolder();

// An installation without companies at `root` (made when missing):
// root/TP55/SAL2010 with the files of DemoCommonFiles from `data_folder`
// (empty: the ShippedDataFolder()). FileError when they cannot be found or
// copied, and then the folders it made are removed again. Returns the common
// folder.
std::filesystem::path CreateEmptyInstallation(const std::filesystem::path& root,
                                              const std::filesystem::path& data_folder = {});

struct DemoInstallation {
    std::filesystem::path root;            // absolute
    std::filesystem::path common_folder;   // root/TP55/SAL2010
    std::filesystem::path register_file;   // its ANALIZA.CFG
    std::string company_name;              // as registered: "SC DEMO SRL"
    std::string company_path;              // as registered: "\SAL2011\DEMO"
    std::filesystem::path company_folder;  // root/SAL2011/DEMO
    int employees = 0;
    int norm_hours = 0;                  // full-time norm of the month
    std::filesystem::path payroll_file;  // STATmm.DAT of the date's month
    std::filesystem::path tax_file;      // IMPmm.DAT
};

// Creates the installation at `root` (made when missing; an existing empty
// folder, or one without an installation, is filled) for the month of `date`:
// the files of DemoCommonFiles copied from `data_folder` (empty: the
// ShippedDataFolder()) into root/TP55/SAL2010, the company created through
// CreateCompany in the year folder of the date, NOMENSAL.DAT, the company's
// health house first in CASE.DAT, CODCAEN.DAT, IMPmm.DAT, and `employees`
// slots in VENIT.DAT / EVIDE.DAT with one line each, at the same record
// number, in STATmm.DAT.
//
// A root that already holds ANALIZA.CFG in its common folder, or the demo
// company's folder: kDemoExistsMessage with the path found, nothing changed,
// none returned. Missing common files: FileError (kDemoNoDataMessage), nothing
// changed. `employees` outside 1..kDemoMaxEmployees or a month outside 1..12:
// std::invalid_argument. Other I/O failures throw common::FileError.
//
// The installation root (common::SetInstallationRoot) is `root` while the
// function runs and is restored on return.
std::optional<DemoInstallation> CreateDemoInstallation(
    const std::filesystem::path& root, int employees, const common::CalendarDate& date,
    common::Operator& op, const std::filesystem::path& data_folder = {});
// kDemoDefaultEmployees employees at DemoDefaultDate().
std::optional<DemoInstallation> CreateDemoInstallation(const std::filesystem::path& root,
                                                       common::Operator& op);

}  // namespace demo
