#pragma once
// Salary advances of the working month: the advance of each payroll line and
// row 11 of the employee's monthly history, set one by one, by a percentage of
// the base salary or as one amount for everybody, copied from the previous
// month, and the advance pay list, its recapitulation and the card transfers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "benefits/benefit_rows.h"
#include "common/calendar_date.h"
#include "common/nomenclature.h"
#include "common/operator.h"
#include "common/report_file.h"

namespace benefits {

inline constexpr double kDefaultAdvancePercent = 30;
inline constexpr double kDefaultAdvanceAmount = 30;

inline constexpr std::string_view kSaveAdvancesQuestion = "SE SALVEAZA AVANSURILE CALCULATE? ";
inline constexpr std::string_view kCancelAdvancesQuestion =
    "Sigur doriti anulare avansuri la luna ";
inline constexpr std::string_view kCopyAdvancesQuestion =
    "SE PREIAU AVANSURILE DIN LUNA ANTERIOARA? ";
inline constexpr std::string_view kNegativeAdvanceMessage = "AVANSUL NU POATE FI NEGATIV";
inline constexpr std::string_view kNegativeSalaryMessage = "SALARIUL NU POATE FI NEGATIV";

// percent x base / 100 rounded to a whole number (half up in magnitude).
double AdvanceForPercent(double percent, double base_salary);
// advance / base x 100, 0 when the base is 0.
double AdvancePercentOf(double advance, double base_salary);
// A line with an advance and salary percent 0 would not be paid: only a
// percent within 0.01 of 0 becomes 1; a real coefficient (0.5) is kept.
double SalaryPercentWithAdvance(double salary_percent, double advance);

struct AdvanceRow : RowIdentity {
    double base_salary = 0;
    double advance = 0;
    std::string card;           // salary_card followed by salary_card_tail
    std::string personal_code;  // of the employee record
    double salary_percent = 0;  // of the line
};

// One row per employee with a line in the month at the place (list order).
std::vector<AdvanceRow> LoadAdvanceRows(const std::filesystem::path& company_folder, int month,
                                        const common::lnom_ob& employees,
                                        std::int32_t place_filter = kAllPaymentPlaces);

// Stores one typed value at once: the line's advance (or base salary), rounded
// to a whole unit, the salary-percent rule (a line with an advance is paid),
// and row 11 (or 13) of month `month` of the history, both records or
// neither. A negative value is refused with a message (false, nothing
// written); false too when the records no longer hold the employee.
enum class AdvanceField { kAdvance, kBaseSalary };
bool StoreAdvanceValue(const std::filesystem::path& company_folder, int month, AdvanceRow& row,
                       AdvanceField field, double value, common::Operator& op);

// The card account typed in the grid: its first 20 characters to salary_card,
// the next 8 to salary_card_tail of the employee record.
bool StoreCardAccount(const std::filesystem::path& company_folder, AdvanceRow& row,
                      std::string_view card);

// The whole-list computations put the new advances into the rows only; each
// row's line passes once through the store without a new value, so that only
// the salary-percent rule applies to the advance it already holds (all lines
// or none). A negative result is refused (message, false, nothing changed).
// SaveAdvances stores them.
bool ComputeAdvancesByPercent(const std::filesystem::path& company_folder, int month,
                              std::vector<AdvanceRow>& rows, double percent, common::Operator& op);
bool ComputeAdvancesByAmount(const std::filesystem::path& company_folder, int month,
                             std::vector<AdvanceRow>& rows, double amount, common::Operator& op);
// Asks kSaveAdvancesQuestion; on OK stores every row's advance in its line and
// row 11 of the history, the salary percent untouched, all rows or none: a
// negative advance is refused (message, false), a record that no longer holds
// its employee is a FileError, and nothing is written.
bool SaveAdvances(const std::filesystem::path& company_folder, int month,
                  std::vector<AdvanceRow>& rows, common::Operator& op);

// Asks kCancelAdvancesQuestion + month + "?"; on OK sets the advance of every
// line at the place (line and history) to 0, all of them or none.
bool CancelAdvances(const std::filesystem::path& company_folder, int month,
                    const common::lnom_ob& employees, std::int32_t place_filter,
                    common::Operator& op);

// Asks kCopyAdvancesQuestion; on OK copies every employee's advance from the
// previous month's payroll file (January: December of the previous year's
// folder) and writes it into row 11 of the history too, all of them or none.
bool CopyPreviousAdvances(const std::filesystem::path& company_folder,
                          const common::CalendarDate& date, const common::lnom_ob& employees,
                          common::Operator& op,
                          const std::filesystem::path& previous_year_folder = {});

// ---- lists -------------------------------------------------------------------

// Which advances the lists hold ("TOATE AVANSURILE", "AVANSURI  CASERIE",
// "AVANSURI  CARD"); with all_cash nobody counts as having a card.
enum class AdvanceListKind { kAll = 0, kCash = 1, kCard = 2 };
struct AdvanceListOptions {
    AdvanceListKind kind = AdvanceListKind::kAll;
    bool all_cash = false;
};

struct AdvanceListTotals {
    double total = 0;
    std::size_t employees = 0;
};

// AVANS.LST and CENAV.LST in the company folder, payment place by place.
AdvanceListTotals WriteAdvanceLists(const std::filesystem::path& company_folder,
                                    const common::CalendarDate& date,
                                    const common::lnom_ob& employees,
                                    const common::lnom_ob& payment_places,
                                    const common::ListingIdentity& company,
                                    const AdvanceListOptions& options);
// STAT.LST: the advances transferred to bank cards.
AdvanceListTotals WriteAdvanceCardTransfers(const std::filesystem::path& company_folder,
                                            const common::CalendarDate& date,
                                            const common::lnom_ob& employees,
                                            const common::ListingIdentity& company,
                                            const AdvanceListOptions& options);

inline constexpr std::string_view kAdvanceListName = "AVANS.LST";
inline constexpr std::string_view kAdvanceSummaryName = "CENAV.LST";
inline constexpr std::string_view kAdvanceTransfersName = "STAT.LST";

}  // namespace benefits
