#pragma once
// The three files of the month that an import changes row by row (VENIT.DAT,
// EVIDE.DAT and STATmm.DAT), each opened and mapped once: an employee's
// records are read from the mappings, the records a row changes are kept in
// memory (the later rows read them there), and at the end every kept record
// whose bytes differ from the file's is written, each file opened once and
// written in record order. Rows handled this way cost no system call.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "common/calendar_date.h"
#include "common/nomenclature.h"
#include "common/record_file.h"
#include "payroll/payroll_file.h"

namespace transfer {

class ImportMonth {
  public:
    // The files of `folder` for the month of `date`, the employees found
    // through `employees` (its month links). FileError naming a file that
    // cannot be opened.
    ImportMonth(const std::filesystem::path& folder, const common::CalendarDate& date,
                const common::lnom_ob& employees);
    ImportMonth(const ImportMonth&) = delete;
    ImportMonth& operator=(const ImportMonth&) = delete;

    // As payroll::ReadEmployeeMonth reads the files, with what was kept so far.
    payroll::EmployeeMonth Read(std::int32_t code) const;
    // The employee has a line of the month that holds him (as the advances
    // and deductions windows list him).
    bool HasLine(std::int32_t code) const;
    // Keeps the records of `parts` as they would be written: the employee
    // and income records at the slot (slot >= 0), the line (line_index >= 0).
    // Real6RangeError, nothing kept, for a value the files cannot hold.
    enum Part { kLine = 1, kIncome = 2, kEmployee = 4, kAll = 7 };
    void Put(const payroll::EmployeeMonth& month, int parts = kAll);
    // `month`, read before, as Read gives it once its `parts` are kept: those
    // records decoded again from what is kept, the others as they are.
    void Reread(payroll::EmployeeMonth& month, int parts) const;

    // Writes what was kept and differs from the files (into the open
    // transaction's copies), after the checks of every target and of the
    // room for them. The mappings are let go first: nothing is read after.
    void Write();

  private:
    struct File {
        std::filesystem::path path;
        std::size_t record_size = 0;
        std::optional<common::MappedRecords> mapped;
        std::map<std::size_t, std::vector<std::uint8_t>> kept;  // record -> new bytes

        common::ConstBytes Record(std::size_t n) const;
        void Keep(std::size_t n, common::ConstBytes bytes);
    };
    // The file of the records of `record_size` bytes (the three differ).
    const File& FileOf(std::size_t record_size) const;

    const common::CalendarDate date_;
    const common::lnom_ob& employees_;
    payroll::EmployeeMonthFiles names_;
    File employees_file_, incomes_file_, lines_file_;
};

}  // namespace transfer
