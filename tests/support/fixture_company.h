#pragma once
// Small fixture companies for tests: a company folder root/SAL<year>/<name>
// with VENIT.DAT, EVIDE.DAT and STATmm.DAT written by the project's own record
// encoders from a few employees and lines.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "benefits/medical_certificate.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_record.h"
#include "support/temp_folder.h"

namespace fixture {

namespace fs = std::filesystem;

// The data of an employee to add to a fixture company.
struct NewEmployee {
    std::int32_t code = 1;
    std::string surname = "POPESCU";
    std::string first_name = "ION";
    personnel::EmployeeDate hire{1, 1, 2010};
    personnel::EmployeeDate leave{0, 1, personnel::kNoLeaveYear};
    char importance = 'C';
    char part_time_code = '0';
    char contract_code = '0';
    std::string occupation_code;
    std::string occupation_name;
    std::string occupation_short;
    std::string personal_code = "1800101123456";
};

// Employee `code` named "NUME<code>" "ION", hired and (by default still)
// employed as given.
NewEmployee Hire(int code, personnel::EmployeeDate hire = {1, 1, 2010},
                 personnel::EmployeeDate leave = {0, 1, personnel::kNoLeaveYear});

class FixtureCompany {
  public:
    // Creates root/SAL<year>/<name> (and the folders above it).
    FixtureCompany(const fs::path& root, int year, std::string_view name = "ALFA");

    const fs::path& folder() const { return folder_; }
    int year() const { return year_; }

    // One slot per call, in order; returns its number. The records start as
    // the defaults of a new slot (working date 01.01 of the year) with the
    // person's data, and may be changed through employee()/income() before Write.
    int AddEmployee(const NewEmployee& person);
    // A deleted slot (code "-1").
    int AddDeletedSlot();
    personnel::EmployeeRecord& employee(int slot) { return employees_.at(slot); }
    personnel::EmployeeIncomeRecord& income(int slot) { return incomes_.at(slot); }

    // A cleared line (norm 168) with the employee's code, names, personal code
    // and occupation; payment place and category as given.
    static payroll::PayrollLine LineFor(const NewEmployee& person, std::int32_t payment_place = 0,
                                        std::int32_t category = 0);
    // Appends a line to month 1..12; returns its number.
    int AddLine(int month, const payroll::PayrollLine& line);
    // The employee with a full-time line of the month (norm 184, category 0, the
    // whole percentage) at `base` for `hours`, the base also in the history.
    // Returns the slot and the line's number.
    std::pair<int, int> AddPaidEmployee(const NewEmployee& person, int month,
                                        std::int32_t payment_place, double base, int hours);
    payroll::PayrollLine& line(int month, int n) { return months_.at(month).at(n); }
    // A medical leave of the month in the slot's history and on its line.
    struct SickLeave {
        double hours = 0;
        double fund_hours = 0;  // of `hours`, paid by the fund
        double pay = 0;
        double fund_pay = 0;  // of `pay`
        double rate = 0.75;
    };
    void AddSickLeave(int slot, int month, int n, const SickLeave& leave);
    // The month's file is written even without lines.
    void AddMonth(int month) { months_[month]; }

    // Writes VENIT.DAT, EVIDE.DAT and the STATmm.DAT of every month added,
    // replacing what was there.
    void Write() const;

  private:
    fs::path folder_;
    int year_;
    std::vector<personnel::EmployeeRecord> employees_;
    std::vector<personnel::EmployeeIncomeRecord> incomes_;
    std::map<int, std::vector<payroll::PayrollLine>> months_;
};

// A medical certificate of March 2011 as the medical-leave window saves it:
// CCMAH 123456 of 01..07.03.2011, leave type 0 prescribed by the family
// doctor, 40 hours of which 24 the fund's, 300 of pay of which 200 the fund's,
// a six-month income of 11040 over 120 days.
benefits::MedicalCertificate MarchCertificate(std::string_view employee_code);
// The month's CO_CMmm.DAT of the company: the certificates in order, each
// numbered by its place in the file.
void WriteCertificates(const fs::path& company_folder, int month,
                       std::vector<benefits::MedicalCertificate> certificates);

// Whole files as bytes, and bytes written as a whole file.
std::vector<std::uint8_t> ReadBytes(const fs::path& path);
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes);
// Records of a file (a piece at the end shorter than a record is dropped).
std::vector<payroll::PayrollLine> ReadLines(const fs::path& path);

}  // namespace fixture
