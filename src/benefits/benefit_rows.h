#pragma once
// The employees of the working month as the advance, deduction, ticket and
// attendance-sheet windows list them, and the in-place updates of one
// employee's records that those windows make.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_transaction.h"
#include "common/nomenclature.h"
#include "common/record_file.h"
#include "common/report_file.h"
#include "company/company_settings.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_record.h"

namespace benefits {

inline constexpr std::int32_t kAllPaymentPlaces = -1;

inline constexpr std::string_view kCancelQuestion = "SUNTETI SIGUR CA VRETI SA ANULATI? ";
inline constexpr std::string_view kCancelledMessage = "Anulare efectuata. Apasati o tasta";

// Who a row of the windows is: the list entry and its month link.
struct RowIdentity {
    std::int32_t code = 0;
    std::string name;  // the list entry's name (surname, first name)
    std::int32_t slot = -1;
    std::int32_t line_index = -1;
    std::int32_t payment_place = 0;
};

// An employee of the list with a line in the month's payroll file.
struct MonthRow : RowIdentity {
    payroll::PayrollLine line;
};

// The employees of `employees`, in list order, whose month link (the index
// of `month`) names a line, at `place_filter` (kAllPaymentPlaces: every
// place). A line that no longer holds the employee (an index gone stale) is
// left out. FileError when the payroll file is missing or cannot be read.
std::vector<MonthRow> LoadMonthRows(const std::filesystem::path& company_folder, int month,
                                    const common::lnom_ob& employees,
                                    std::int32_t place_filter = kAllPaymentPlaces);

// The same rows one at a time, for a caller that keeps only some of each.
void ForEachMonthRow(const std::filesystem::path& company_folder, int month,
                     const common::lnom_ob& employees, std::int32_t place_filter,
                     const std::function<void(const MonthRow&)>& take);

// The records of the slot of every row, read in slot order a window at a
// time and handed to `take` one at a time with the row's index; a row whose
// slot is not in the file gets a record as a new one starts.
template <typename Row>
std::vector<std::int32_t> SlotsOf(const std::vector<Row>& rows) {
    std::vector<std::int32_t> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(r.slot);
    return out;
}
void ForEachRowEmployee(
    const std::filesystem::path& company_folder, const std::vector<std::int32_t>& row_slots,
    const std::function<void(std::size_t, const personnel::EmployeeRecord&)>& take);
void ForEachRowIncome(
    const std::filesystem::path& company_folder, const std::vector<std::int32_t>& row_slots,
    const std::function<void(std::size_t, const personnel::EmployeeIncomeRecord&)>& take);

// Read, change and write back one record in place under the file's lock. False,
// nothing written, when the record no longer holds employee `code`.
bool UpdatePayrollLine(const std::filesystem::path& company_folder, int month,
                       std::int32_t line_index, std::int32_t code,
                       const std::function<void(payroll::PayrollLine&)>& change);
bool UpdateIncomeRecord(const std::filesystem::path& company_folder, std::int32_t slot,
                        std::int32_t code,
                        const std::function<void(personnel::EmployeeIncomeRecord&)>& change);
bool UpdateEmployeeRecord(const std::filesystem::path& company_folder, std::int32_t slot,
                          std::int32_t code,
                          const std::function<void(personnel::EmployeeRecord&)>& change);

// ---- operations over many records --------------------------------------------

// The transaction of an operation that changes many records of the month:
// all of them or none (a transaction already open joins it). `what` names the
// operation for the marker and the messages: "AVANSURILE" gives
// "AVANSURILE LUNII 03".
common::FileTransaction MonthTransaction(const std::filesystem::path& company_folder,
                                         std::string operation, int month, std::string_view what);

// The payroll lines of the month and the income records of EVIDE.DAT that one
// operation changes, row after row, inside its transaction: each file is
// opened for reading at once (a missing file stops before anything is
// written) and for writing at the first record that changes. A record that
// no longer holds the row's employee, or is not in the file, is a FileError
// naming the file: the transaction then changes nothing.
class MonthRecords {
  public:
    enum Files { kLines = 1, kIncomes = 2, kLinesAndIncomes = 3 };
    MonthRecords(const std::filesystem::path& company_folder, int month, int files);

    // The row's line (at its line number) or income record (at its slot) read,
    // changed and, when `change` changed it, written back.
    void ChangeLine(const RowIdentity& row,
                    const std::function<void(payroll::PayrollLine&)>& change);
    void ChangeIncome(const RowIdentity& row,
                      const std::function<void(personnel::EmployeeIncomeRecord&)>& change);

  private:
    struct File {
        std::filesystem::path path;
        std::size_t record_size = 0;
        std::optional<common::RecordFile> reader;
        std::optional<common::RecordFile> writer;
        // Record n of the file, which must hold employee `code`.
        std::vector<std::uint8_t> Read(std::int32_t n, std::int32_t code);
        void Write(std::int32_t n, common::ConstBytes image);
    };
    File lines_;
    File incomes_;
};

// ---- listing pieces ----------------------------------------------------------

std::string PadRight(std::string_view text, std::size_t width);  // cut or padded
std::string PadLeft(std::string_view text, std::size_t width);   // right-aligned, cut
// "Martie 2011"
std::string MonthAndYear(int month, int year);
// The payment place's name as listed, "" when the list does not hold it.
std::string PaymentPlaceName(const common::lnom_ob& places, std::int32_t code);
// The company texts of the listing headers.
common::ListingIdentity CompanyIdentity(const company::CompanySettings& settings);
// A scratch listing of the local data folder ("XX", "XX.XLS"), the folder
// created when missing.
std::filesystem::path ScratchListing(std::string_view name = "XX");
// Within 0.01 of 0: the files' test for "no amount".
inline bool NearZero(double x) {
    return x > -0.01 && x < 0.01;
}

}  // namespace benefits
