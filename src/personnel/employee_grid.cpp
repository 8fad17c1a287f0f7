/*
 * Builds the rows of a month's employee grid from the employee list in memory and the two records
 * stored for each slot. EmployeeGridRows walks the list once, or once per payment place, and
 * Listed decides which entries become rows. The entry's payload gives the place text;
 * SlotReader::Fill then decodes the slot's records and may replace that text with a hire or leave
 * mark, so it has to run after the cells have their defaults.
 */
#include "personnel/employee_grid.h"

#include <optional>

#include "common/record_file.h"
#include "common/text_fit.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"

namespace personnel {

namespace {

// Days play no part: someone hired on the last day of the month is not "after" it.
bool HiredAfter(const EmployeeDate& hire, int month, int year) {
    return hire.year > year || (hire.year == year && hire.month > month);
}

bool LeftBefore(const EmployeeDate& leave, int month, int year) {
    // Year 1900 lies before the working years, so without this test everyone still employed would
    // be marked as left.
    if (leave.year == kNoLeaveYear) return false;
    return leave.year < year || (leave.year == year && leave.month < month);
}

// The filter and the block's place both have to match: with place_filter 3, the block of place 5
// stays empty.
bool Listed(const common::NomenEntry& e, const EmployeeGridQuery& q,
            std::optional<std::int32_t> place) {
    const auto& link = e.payload;
    if (link && link->line_index >= 0) {
        if (q.place_filter != -1 && link->payment_place != q.place_filter) return false;
        return !place || link->payment_place == *place;
    }
    // An entry without a line has no payment place, so it belongs to no block and can only appear
    // in the undivided grid.
    return q.include_unlinked && !q.by_place;
}

// Holds both record files for one EmployeeGridRows call, so the rows share them. Slot n is record
// n in each.
class SlotReader {
  public:
    explicit SlotReader(const std::filesystem::path& folder)
        : employees_(EmployeeFile(folder), kEmployeeRecordSize),
          incomes_(IncomeFile(folder), kEmployeeIncomeRecordSize) {}

    // Marks and leave cell of a slot, within the month.
    void Fill(std::int32_t slot, const EmployeeGridQuery& q, EmployeeGridRow& row) {
        if (slot < 0) return;  // not yet written: nothing to read
        const auto n = static_cast<std::size_t>(slot);
        const EmployeeRecord employee = DecodeEmployeeRecord(employees_.Record(n));
        const EmployeeIncomeRecord income = DecodeEmployeeIncomeRecord(incomes_.Record(n));
        if (HiredAfter(employee.hire_date, q.month, q.year)) {
            row.place_cell = " X";
        } else if (LeftBefore(employee.leave_date, q.month, q.year)) {
            row.place_cell = " P";
        }
        // The history accessors throw for month 0 and would read the unused columns for 13 and 14.
        if (q.month >= 1 && q.month <= 12) {
            const double leave = income.monthly_history.vacation_pay(q.month) +
                                 income.monthly_history.vacation_bonus(q.month);
            if (leave > 0.01) row.leave_cell = "DA";
        }
    }

  private:
    common::MappedRecords employees_;
    common::MappedRecords incomes_;
};

}  // namespace

std::vector<EmployeeGridRow> EmployeeGridRows(const std::filesystem::path& company_folder,
                                              const common::lnom_ob& employees,
                                              const common::lnom_ob& payment_places,
                                              const EmployeeGridQuery& query,
                                              const EmployeeGridWidths& widths) {
    SlotReader reader(company_folder);
    std::vector<EmployeeGridRow> rows;
    auto add_block = [&](std::optional<std::int32_t> place) {
        for (const common::NomenEntry& e : employees) {
            if (!Listed(e, query, place)) continue;
            EmployeeGridRow row;
            row.code = e.code();
            row.slot = e.value;
            // The count runs on across blocks, so the numbers do not restart at each payment
            // place.
            row.number = common::RightAligned(static_cast<std::int64_t>(rows.size()) + 1, 5);
            row.code_cell = common::RightAligned(e.code(), static_cast<std::size_t>(widths.code));
            row.name = e.name();
            if (e.payload && e.payload->line_index >= 0) {
                row.line_index = e.payload->line_index;
                row.place_cell = common::RightAligned(e.payload->payment_place,
                                                      static_cast<std::size_t>(widths.place));
            } else {
                row.place_cell = "*";
            }
            row.leave_cell = " ";
            reader.Fill(e.value, query, row);
            rows.push_back(std::move(row));
        }
    };
    if (query.by_place) {
        // A linked employee whose place is not in payment_places gets no row here.
        for (const common::NomenEntry& place : payment_places) add_block(place.code());
    } else {
        add_block(std::nullopt);
    }
    return rows;
}

}  // namespace personnel
