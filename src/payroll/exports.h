#pragma once
// The month's exports of the payroll-lists window: the salary data (EXPSAL.XLS
// and its listing EXPSAL.LST), the card transfer table SCARD.LST and the
// bank's card file FCARD.DBF with its tab-separated copy FCARD.XLS. Each walks
// the employees of the month in employee-list order and computes every line
// afresh into a cleared result; nothing of the month is written back.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"
#include "common/dbf_table.h"
#include "common/operator.h"
#include "common/report_file.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_result.h"

namespace company {
struct WorkContext;
}

namespace payroll {

inline constexpr std::string_view kSalaryExportFile = "EXPSAL.XLS";
inline constexpr std::string_view kSalaryExportListing = "EXPSAL.LST";
inline constexpr std::string_view kCardTableListing = "SCARD.LST";
inline constexpr std::string_view kBankCardTable = "FCARD.DBF";
inline constexpr std::string_view kBankCardCopy = "FCARD.XLS";
inline constexpr std::string_view kSalaryExportDoneMessage =
    "S-a facut  exportul in fisierul EXPSAL.XLS";
inline constexpr std::string_view kCardTableWaitCaption = "Asteptati generare stat";

// One employee of the month with its line computed.
struct ExportLine {
    std::int32_t employee_code = 0;
    std::string name;              // surname, blank, first name, cut to 20
    std::string personal_code;     // of the employee record
    std::string card_account;      // salary card and its continuation (at most 28)
    std::string occupation_short;  // of the employee record; from its occupation code when empty
    std::string occupation_name;
    PayrollLine line;      // computed, not written
    PayrollResult result;  // computed into a cleared result
};

// The employees of the month of `date` that have a line, in ctx.EmployeeList
// order: the month must be open in ctx (payroll::OpenMonth). FileError when a
// link no longer holds its employee (files changed since the month was opened).
std::vector<ExportLine> ComputeExportLines(const company::WorkContext& ctx,
                                           const common::CalendarDate& date);

// Selections: the salary data takes lines with a rest to pay and a timesheet;
// the card table and the bank file lines with a timesheet and a card payment.
bool InSalaryExport(const ExportLine& e);
bool InCardTable(const ExportLine& e);

// EXPSAL.XLS and EXPSAL.LST in `folder`; returns the number of employees.
std::size_t WriteSalaryExport(const std::filesystem::path& folder,
                              const std::vector<ExportLine>& lines);

struct CardTableHeading {
    common::ListingIdentity company;
    std::string signatures;  // the company settings' "Semnaturi" line
    int page_length = 66;
    int month = 1;
    int year = 2011;
    bool page_break_after = false;  // "Salt de pagina la fiecare loc plata"
};
// The heading of the company of ctx for the month of `date`.
CardTableHeading CardTableHeadingOf(const company::WorkContext& ctx,
                                    const common::CalendarDate& date, bool page_break_after);

struct CardTotals {
    std::size_t employees = 0;
    double amount = 0;  // cash + card of every employee of the table
};
// SCARD.LST in `folder`, under the wait window.
CardTotals WriteCardTable(const std::filesystem::path& folder, const CardTableHeading& heading,
                          const std::vector<ExportLine>& lines, common::Operator& op);

// The layout FCARD.DBF gets when there is none to follow: CODOIS C5, CONTAP
// C28, SUMA N15.2, DBCR C1, DATVAL C8, CONTPE C20, MARCA N6, code page
// Windows 1250.
common::DbfTableLayout DefaultBankCardLayout();

struct BankFileRequest {
    std::filesystem::path folder;         // where the three files go
    std::filesystem::path layout_source;  // an FCARD.DBF whose layout is kept (may not exist)
    std::string client_code;              // CODOIS, five digits
    common::CalendarDate transfer_date;   // DATVAL
};
// SCARD.LST, FCARD.DBF and FCARD.XLS: the card table's employees, then two
// closing records with the total. Everything is checked before the first
// file is written; on a refusal the operator is told why (naming the
// employee for an account or a name that does not fit its field) and
// nullopt is returned with the old files as they were.
std::optional<CardTotals> WriteBankCardFile(const BankFileRequest& request,
                                            const CardTableHeading& heading,
                                            const std::vector<ExportLine>& lines,
                                            common::Operator& op);

}  // namespace payroll
