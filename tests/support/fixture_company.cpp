/*
 * Builds a company in memory and encodes it to disk in one go. Employees and their incomes sit in
 * two parallel vectors indexed by slot, and payroll lines in a map by month; the add methods fill
 * these and return positions through which a test can still change the records. Nothing reaches
 * the files until Write, which can be called again after further changes. The free functions below
 * write certificates and read or write whole files with the same byte helpers.
 */
#include "support/fixture_company.h"

#include <fstream>
#include <stdexcept>

#include "common/calendar_date.h"
#include "support/fixture_date.h"

namespace fixture {

namespace {

// Records have a fixed size and follow each other without separators, so a record's place in the
// file is its index times its size.
template <std::size_t N>
void Append(std::vector<std::uint8_t>& out, const std::array<std::uint8_t, N>& record) {
    out.insert(out.end(), record.begin(), record.end());
}

}  // namespace

NewEmployee Hire(int code, personnel::EmployeeDate hire, personnel::EmployeeDate leave) {
    NewEmployee s;
    s.code = code;
    s.surname = "NUME" + std::to_string(code);
    s.hire = hire;
    s.leave = leave;
    return s;
}

// The folder is made here because WriteBytes opens files but creates no folders.
FixtureCompany::FixtureCompany(const fs::path& root, int year, std::string_view name)
    : folder_(root / ("SAL" + std::to_string(year)) / std::string(name)), year_(year) {
    fs::create_directories(folder_);
}

// Both records start from the defaults of the same code and date, then take the person's data. One
// is pushed to each vector, which keeps a slot number valid for both.
int FixtureCompany::AddEmployee(const NewEmployee& person) {
    const std::string code = std::to_string(person.code);
    personnel::EmployeeRecord e;
    personnel::EmployeeIncomeRecord i;
    personnel::InitEmployeeRecord(e, code, fixture::Date(1, 1, year_));
    personnel::InitEmployeeIncomeRecord(i, code, fixture::Date(1, 1, year_));
    e.surname = person.surname;
    e.first_name = person.first_name;
    e.hire_date = person.hire;
    e.leave_date = person.leave;
    e.occupation_code = person.occupation_code;
    e.occupation_name = person.occupation_name;
    e.occupation_short = person.occupation_short;
    e.personal_code = person.personal_code;
    i.importance = person.importance;
    i.part_time_code = person.part_time_code;
    i.contract_code = person.contract_code;
    // Growing the vector may move its records, so a reference taken earlier from employee() or
    // income() must not be used after another slot is added.
    employees_.push_back(std::move(e));
    incomes_.push_back(std::move(i));
    return static_cast<int>(employees_.size() - 1);
}

// The slot takes up a record in both files, so the slots after it keep their numbers.
int FixtureCompany::AddDeletedSlot() {
    personnel::EmployeeRecord e;
    personnel::EmployeeIncomeRecord i;
    personnel::InitEmployeeRecord(e, "-1", fixture::Date(1, 1, year_));
    personnel::InitEmployeeIncomeRecord(i, "-1", fixture::Date(1, 1, year_));
    employees_.push_back(std::move(e));
    incomes_.push_back(std::move(i));
    return static_cast<int>(employees_.size() - 1);
}

payroll::PayrollLine FixtureCompany::LineFor(const NewEmployee& person, std::int32_t payment_place,
                                             std::int32_t category) {
    payroll::PayrollLine line;
    payroll::InitPayrollLine(line, false, 168);
    line.employee_code = std::to_string(person.code);
    line.surname = person.surname;
    line.first_name = person.first_name;
    line.personal_code = person.personal_code;
    // The short occupation code wins when there is one, and either is cut to six characters: with
    // no short code, "12345678" becomes "123456".
    line.occupation_code = person.occupation_short.empty() ? person.occupation_code.substr(0, 6)
                                                           : person.occupation_short.substr(0, 6);
    line.payment_place = payment_place;
    line.category = category;
    return line;
}

int FixtureCompany::AddLine(int month, const payroll::PayrollLine& line) {
    // Checked here because the map would accept any key, and Write would then ask for the file
    // name of a month that does not exist.
    if (month < 1 || month > 12) throw std::out_of_range("FixtureCompany::AddLine month");
    // The first line of a month creates its entry.
    auto& lines = months_[month];
    lines.push_back(line);
    return static_cast<int>(lines.size() - 1);
}

std::pair<int, int> FixtureCompany::AddPaidEmployee(const NewEmployee& person, int month,
                                                    std::int32_t payment_place, double base,
                                                    int hours) {
    const int slot = AddEmployee(person);
    // The base goes into both the history and the line, so the two files agree for the month.
    income(slot).monthly_history.base_salary(month) = base;
    payroll::PayrollLine line = LineFor(person, payment_place, 0);
    // Replaces the norm of 168 that LineFor sets.
    line.norm_hours = 184;
    line.base_salary = base;
    line.hours_worked = hours;
    line.salary_percent = 1;
    line.part_time_code = '0';
    line.contract_code = '0';
    return {slot, AddLine(month, line)};
}

// Employees and incomes are written in slot order, so record n of VENIT.DAT and record n of
// EVIDE.DAT belong to the same slot.
void FixtureCompany::Write() const {
    std::vector<std::uint8_t> venit;
    std::vector<std::uint8_t> evide;
    for (const auto& e : employees_) Append(venit, personnel::EncodeEmployeeRecord(e));
    for (const auto& i : incomes_) Append(evide, personnel::EncodeEmployeeIncomeRecord(i));
    WriteBytes(folder_ / "VENIT.DAT", venit);
    WriteBytes(folder_ / "EVIDE.DAT", evide);
    // A month entered without lines gives an empty file; a month never entered gives none, and an
    // older file of it stays in place.
    for (const auto& [month, lines] : months_) {
        std::vector<std::uint8_t> bytes;
        for (const auto& l : lines) Append(bytes, payroll::EncodePayrollLine(l));
        WriteBytes(folder_ / payroll::PayrollFileName(month), bytes);
    }
}

// The values replace those of the month, so a second leave in the same month overwrites the first
// instead of adding to it.
void FixtureCompany::AddSickLeave(int slot, int month, int n, const SickLeave& leave) {
    auto& h = income(slot).monthly_history;
    h.sick_hours(month) = leave.hours;
    h.sick_pay(month) = leave.pay;
    h.sick_pay_rate(month) = leave.rate;
    h.sick_pay_fund(month) = leave.fund_pay;
    h.sick_hours_fund(month) = leave.fund_hours;
    // The line must have been added before: line() throws std::out_of_range for an unknown month
    // or number.
    line(month, n).sick_pay = leave.pay;
    line(month, n).sick_pay_fund = leave.fund_pay;
}

// Only the employee code varies; a test changes other fields on the returned copy.
benefits::MedicalCertificate MarchCertificate(std::string_view employee_code) {
    benefits::MedicalCertificate cert = benefits::NewCertificate(employee_code);
    cert.series = "CCMAH";
    cert.number = "123456";
    cert.issue_date = "01.03.2011";
    cert.start_date = "01.03.2011";
    cert.end_date = "07.03.2011";
    cert.sick_hours = 40;
    cert.fund_hours = 24;
    cert.leave_type = 0;
    cert.prescribed_by = 1;
    cert.base_rounded = 11040;
    cert.base_days_rounded = 120;
    cert.pay = 300;
    cert.fund_pay = 200;
    return cert;
}

void WriteCertificates(const fs::path& company_folder, int month,
                       std::vector<benefits::MedicalCertificate> certificates) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < certificates.size(); ++i) {
        // Places count from 0, so the second certificate gets 1. The vector is a copy, and the
        // caller's certificates keep their own numbers.
        certificates[i].file_position = static_cast<std::int32_t>(i);
        Append(bytes, benefits::EncodeMedicalCertificate(certificates[i]));
    }
    WriteBytes(company_folder / benefits::MedicalCertificateFileName(month), bytes);
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened throws, while an empty one gives an empty vector.
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // trunc drops the old contents, so a shorter file leaves no tail of the longer one before it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<payroll::PayrollLine> ReadLines(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    std::vector<payroll::PayrollLine> lines;
    // The bound asks for a whole record: a file of two and a half records gives two lines, an
    // empty one none.
    for (std::size_t off = 0; off + payroll::kPayrollLineSize <= bytes.size();
         off += payroll::kPayrollLineSize) {
        lines.push_back(payroll::DecodePayrollLine(
            common::ConstBytes(bytes.data() + off, payroll::kPayrollLineSize)));
    }
    return lines;
}

}  // namespace fixture
