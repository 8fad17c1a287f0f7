#pragma once
// A small company of March 2011 for the benefit tests: employees with lines
// at two payment places, the month indexed as the windows index it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/nomenclature.h"
#include "common/record_codec.h"
#include "mocks/scripted_operator.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"
#include "support/fixture_date.h"

namespace benefit_test {

namespace fs = std::filesystem;
using fixture::Date;
using fixture::FixtureCompany;

inline fixture::NewEmployee Hire(int code) {
    fixture::NewEmployee s;
    s.code = code;
    s.surname = "NUME" + std::to_string(code);
    s.first_name = "PRENUME";
    s.personal_code = "18001011234" + std::to_string(10 + code);
    return s;
}

// Bytes of a file and the reals at the offsets the tests name themselves.
inline double RealAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return common::GetReal6(common::ConstBytes(bytes), offset);
}
// Offset of history row r, month m in an EVIDE.DAT record (rows of 14 reals from 128).
inline std::size_t HistoryAt(int row, int month) {
    return 128 + 84 * static_cast<std::size_t>(row) + 6 * static_cast<std::size_t>(month - 1);
}
inline std::vector<std::uint8_t> RecordBytes(const fs::path& file, std::size_t size,
                                             std::size_t n) {
    const auto all = fixture::ReadBytes(file);
    return std::vector<std::uint8_t>(all.begin() + static_cast<long>(n * size),
                                     all.begin() + static_cast<long>((n + 1) * size));
}

class BenefitTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    common::lnom_ob employees;
    common::lnom_ob places;
    ScriptedOperator op;
    common::CalendarDate date = Date(31, 3, 2011);

    void Index(int month = 3) {
        personnel::BuildEmployeeIndex(company.folder(), employees, nullptr, op);
        payroll::BuildMonthIndex(company.folder(), Date(28, month, 2011), employees, places);
    }
    // Line n of March and slot s of EVIDE.DAT as stored.
    std::vector<std::uint8_t> Line(std::size_t n, int month = 3) {
        return RecordBytes(payroll::PayrollFile(company.folder(), month), 668, n);
    }
    std::vector<std::uint8_t> Income(std::size_t slot) {
        return RecordBytes(personnel::IncomeFile(company.folder()), 1832, slot);
    }
    std::vector<std::uint8_t> Employee(std::size_t slot) {
        return RecordBytes(personnel::EmployeeFile(company.folder()), 3648, slot);
    }
};

}  // namespace benefit_test
