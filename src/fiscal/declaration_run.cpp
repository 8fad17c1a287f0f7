// Gathering the month's insured persons from the payroll run and writing the
// declaration file.

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "benefits/leave_common.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "common/safe_write.h"
#include "company/work_context.h"
#include "fiscal/declaration_annexes.h"
#include "fiscal/monthly_declaration.h"
#include "payroll/centralizer.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_run.h"
#include "payroll/period_rules.h"
#include "payroll/run_files.h"
#include "personnel/employee_files.h"

namespace fiscal {

namespace {

// Membership test for the category lists in Gather.
bool In(std::int32_t value, std::initializer_list<std::int32_t> set) {
    for (std::int32_t v : set) {
        if (v == value) return true;
    }
    return false;
}

// Halves go away from zero: 7.5 becomes 8 and -7.5 becomes -8.
std::int32_t Round(double x) {
    return static_cast<std::int32_t>(std::lround(x));
}

// The day is ignored: a date anywhere in the declared month and year matches.
bool InMonth(const personnel::EmployeeDate& d, const common::CalendarDate& date) {
    return d.month == date.month && d.year == date.year;
}

// What one person adds to the month's counts and sums: added in list order,
// so the sums are the same whatever order the persons are read in.
struct PersonTally {
    // Each count is 0 or 1 for one person. The two sums stay empty when the person's category does
    // not enter them, and AddTo then leaves the month's sum untouched.
    std::int32_t unemployment_count = 0;
    std::int32_t leave_count = 0;
    std::int32_t pension_count = 0;
    std::int32_t death_aid_count = 0;
    std::optional<double> gross_wage_fund;
    std::optional<double> other_contract_income;

    void AddTo(InsuredGathering& g) const {
        g.unemployment_count += unemployment_count;
        g.leave_count += leave_count;
        g.pension_count += pension_count;
        g.death_aid_count += death_aid_count;
        if (gross_wage_fund) g.gross_wage_fund += *gross_wage_fund;
        if (other_contract_income) g.other_contract_income += *other_contract_income;
    }
};

// One person from the run's line and result and the two employee records.
InsuredPerson Gather(const payroll::RunEmployee& e, const personnel::EmployeeRecord& employee,
                     const personnel::EmployeeIncomeRecord& income,
                     const common::CalendarDate& date, PersonTally& g) {
    // The month selects the column of the income history. Several figures exist both there and on
    // the payroll line, and the code below takes each from a definite one of the two, so they
    // should not be swapped.
    const int m = date.month;
    const auto& h = income.monthly_history;
    const payroll::PayrollLine& line = e.line;
    const payroll::PayrollResult& r = e.result;
    InsuredPerson p;
    InsuredEntry& x = p.entry;
    x.employee_code = e.code;
    // The line's own part-time code wins; the income record's is used when the line has a blank.
    // The same choice then drives the daily hours, the norm code and the part-time norm, which
    // keeps the three consistent.
    const char part_time = line.part_time_code != ' ' ? line.part_time_code : income.part_time_code;
    x.day_hours = benefits::DailyHours(part_time);
    // "0" and blank give no norm code; otherwise a day of 4 hours gives "P4".
    if (part_time != '0' && part_time != ' ') x.norm_code = "P" + std::to_string(x.day_hours);
    if (line.category == 5 || line.category == 10) x.pensioner_code = "1";
    if (std::fabs(h.at(personnel::kDeathAid, m)) > 0.9) ++g.death_aid_count;
    // Read early because the leave count below compares it with the whole sick pay.
    x.fund_sick_pay = h.at(personnel::kSickPayFund, m);

    // Categories 3, 5, 9, 11, 18 and 19 go to section 3, and 1 and 4 to section 1. The rest are
    // split by the line's sick pay: above 0.1 in size it is section 2, else section 1, and
    // insured_type keeps its default.
    const std::int32_t c = line.category;
    if (c == 5) {
        x.section = 3, x.insured_type = "3";
    } else if (In(c, {3, 9, 11, 18, 19})) {
        x.section = 3, x.insured_type = "18";
    } else if (c == 1) {
        x.section = 1, x.insured_type = "3";
    } else if (c == 4) {
        x.section = 1, x.insured_type = "4";
    } else {
        x.section = std::fabs(line.sick_pay) > 0.1 ? 2 : 1;
    }
    // The two sums do not share a category. Category 4 enters neither, while 9 and 11 enter the
    // wage fund although their section is 3.
    if (!In(c, {3, 4, 5, 18, 19})) g.gross_wage_fund = line.gross - line.sick_pay_fund;
    if (In(c, {3, 5, 18, 19})) g.other_contract_income = line.gross;

    const double vacation = h.at(personnel::kVacationHours, m);
    const std::int32_t norm = payroll::PartTimeNorm(line.norm_hours, part_time);
    // Vacation counts as paid time and the remainder of the norm becomes other hours. With a norm
    // of 168, 16 hours of vacation and 120 worked, paid is 136 and other is 32.
    x.paid_hours = Round(vacation) + line.hours_worked;
    x.other_hours = norm - Round(vacation) - line.hours_worked;
    // For someone hired or leaving this month the gap to the norm is not taken as other hours; the
    // sick hours are used instead. With a norm of 168, 40 hours worked and no sick leave, other is
    // 0 and not 128.
    if (InMonth(employee.hire_date, date) || InMonth(employee.leave_date, date)) {
        x.other_hours = Round(h.at(personnel::kSickHours, m));
    }
    // Comes after the hiring and leaving case because types 30 and 31 override it: the worked
    // hours move to other and tech hours and nothing stays paid. Type 32 sets the tech hours from
    // their own field and leaves paid and other hours as computed.
    const std::int32_t deduction = Round(line.deduction_type);
    if (deduction == 30 || deduction == 31) {
        x.other_hours = line.hours_worked;
        x.paid_hours = 0;
        x.tech_hours = line.hours_worked;
    } else if (deduction == 32) {
        x.tech_hours = Round(line.tech_unemployment_hours);
    }
    // Categories 3, 18 and 19 keep the default values of these two fields.
    if (!In(c, {3, 18, 19})) {
        x.unemployment_contribution = r.unemployment_contribution;
        x.gross_without_fund_sick_pay = r.gross_without_fund_sick;
    }
    // The flag on the entry and the month's count are set together so that the two agree.
    if (In(c, {0, 2, 7, 8})) {
        ++g.unemployment_count;
        x.unemployment_insured = 1;
    }
    if (!In(c, {3, 5, 11})) {
        // Type 30 leaves the health contribution and its gross at their defaults; type 31, handled
        // like it for the hours, does get them.
        if (deduction != 30) {
            x.health_contribution = static_cast<double>(DeclaredAmount(line.health_contribution));
            x.gross_without_sick_pay = line.gross - line.sick_pay;
        }
        const double h5 = h.at(personnel::kSickPay, m);
        // True when there was sick pay, no paid hours, and the fund bore all of it within 0.1.
        // With sick pay of 900 and a fund part of 900 the person is left out of leave_count; with
        // a fund part of 700 the remaining 200 brings them in. It needs the final paid_hours, so
        // it has to stay below the deduction step.
        const bool all_month_fund = h5 >= 0.1 && x.paid_hours == 0 && h5 - x.fund_sick_pay <= 0.1;
        if (c != 4 && !all_month_fund) ++g.leave_count;
        // The flag is wider than the count: a person whose whole leave was borne by the fund is
        // still marked as insured. Category 4 gets neither.
        if (c != 4) x.leave_insured = 1;
    }
    x.pension_contribution = r.pension_contribution;
    x.pension_base = r.pension_base;
    x.employer_base = r.employer_base;
    // Gross alone is not the whole income: technical unemployment pay and the bonuses kept outside
    // gross are added here.
    x.total_income = line.gross + line.tech_unemployment_pay + r.non_gross_bonuses;
    // A listed category is not enough to be counted: there must also be a contribution or a base
    // above 0.1.
    if (In(c, {0, 1, 2, 4, 7, 8, 9, 10}) &&
        (x.pension_contribution > 0.1 || x.pension_base > 0.1)) {
        ++g.pension_count;
    }

    p.personal_code = employee.personal_code.str();
    p.surname = employee.surname.str();
    p.first_name = employee.first_name.str();
    p.hire_date = employee.hire_date;
    p.leave_date = employee.leave_date;
    p.dependants = employee.dependants;
    // Sick leave is carried twice on purpose of comparison: these four come from the month's
    // history, while sick_pay and sick_pay_fund below come from the payroll line.
    p.fund_sick_hours = h.at(personnel::kSickHoursFund, m);
    p.sick_hours = h.at(personnel::kSickHours, m);
    p.sick_pay_history = h.at(personnel::kSickPay, m);
    p.fund_sick_pay_history = x.fund_sick_pay;
    p.sick_pay = line.sick_pay;
    p.sick_pay_fund = line.sick_pay_fund;
    p.insured_code = line.insured_code;
    p.tech_unemployment_hours = line.tech_unemployment_hours;
    return p;
}

// The month's certificates with sick hours; a missing file is no certificate
// (and is not created).
std::vector<benefits::MedicalCertificate> MonthCertificates(const std::filesystem::path& folder,
                                                            int month) {
    // The error_code overload does not throw, so a path that cannot be examined is treated like a
    // missing file.
    std::error_code ec;
    if (!std::filesystem::exists(benefits::MedicalCertificateFile(folder, month), ec)) return {};
    std::vector<benefits::MedicalCertificate> out;
    for (auto& r : benefits::ReadMedicalCertificates(folder, month)) {
        // Certificates with zero hours are dropped here, so they reach neither a person nor the
        // unlisted ones. The others keep their file order.
        if (r.sick_hours != 0) out.push_back(std::move(r));
    }
    return out;
}

// A missing file and an empty one both give an empty string, so the caller cannot tell them apart.
std::string FirstLine(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    const auto lines = common::ReadLines(path);
    return lines.empty() ? std::string() : lines.front();
}

// The two letters after whatever comes before the first upper-case letter.
std::string HealthHouseCode(std::string_view line) {
    // "07 AB" gives "AB". The second character is taken as it stands, without a test for upper
    // case. With no upper-case letter `i` ends at the line's size, where substr is still valid and
    // returns an empty text.
    std::size_t i = 0;
    while (i < line.size() && !(line[i] >= 'A' && line[i] <= 'Z')) ++i;
    return std::string(line.substr(i, 2));
}

}  // namespace

InsuredGathering GatherInsuredPersons(const company::WorkContext& ctx,
                                      const payroll::PayrollMonth& month,
                                      const common::CalendarDate& date) {
    InsuredGathering g;
    g.month_norm = month.norm_hours;
    // Holds pointers into month.employees, so the month must stay alive and unchanged while this
    // function runs. If a code occurs twice, emplace keeps the first line.
    std::unordered_map<std::int32_t, const payroll::RunEmployee*> by_code;
    for (const auto& e : month.employees) by_code.emplace(e.code, &e);

    // The certificates of each employee, in file order, found once.
    const auto certificates = MonthCertificates(ctx.CompanyFolder, date.month);
    // The certificates of another company (or another file under the name).
    if (!certificates.empty() && ctx.EmployeeList.size() > 0 &&
        std::none_of(certificates.begin(), certificates.end(), [&](const auto& r) {
            // One certificate belonging to a listed employee is enough to go on; those that match
            // nobody are then returned in unlisted_certificates. An empty employee list skips the
            // test, since it could match nothing.
            const auto code = personnel::ParseEmployeeCode(r.employee_code.str());
            return code && ctx.EmployeeList.FindByCode(*code) != nullptr;
        })) {
        common::ThrowDamagedFile(benefits::MedicalCertificateFile(ctx.CompanyFolder, date.month),
                                 "NICIUNUL DIN CELE " + std::to_string(certificates.size()) +
                                     " CERTIFICATE NU ESTE AL UNUI ANGAJAT AL SOCIETATII",
                                 "DECLARATIA NU S-A SCRIS.");
    }
    // Stores positions in `certificates` rather than copies. They are added in ascending order, so
    // each person's certificates keep the file's order. The parsed codes are kept by position for
    // the search for unlisted ones at the end.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> certificates_of;
    std::vector<std::int32_t> certificate_code(certificates.size());
    for (std::size_t i = 0; i < certificates.size(); ++i) {
        certificate_code[i] = common::TextToInt(certificates[i].employee_code.str());
        certificates_of[certificate_code[i]].push_back(i);
    }

    // The persons of the list, then their records read in slot order, a
    // window at a time.
    std::vector<const payroll::RunEmployee*> persons;
    // The employee list fixes the order of the persons in the result. An entry is passed over when
    // the run has no line for it, the line was not kept, or its salary percent is zero or less;
    // certificates of such an employee end up unlisted.
    for (const common::NomenEntry& entry : ctx.EmployeeList) {
        const auto found = by_code.find(entry.code());
        if (found == by_code.end() || !found->second->kept) continue;
        if (found->second->line.salary_percent <= 0) continue;
        persons.push_back(found->second);
    }
    // A permutation of positions, so `persons` itself stays in list order. For slots 7, 2 and 5
    // the reading order is 1, 2, 0.
    std::vector<std::size_t> by_slot(persons.size());
    for (std::size_t i = 0; i < by_slot.size(); ++i) by_slot[i] = i;
    std::stable_sort(by_slot.begin(), by_slot.end(), [&](std::size_t a, std::size_t b) {
        return persons[a]->slot < persons[b]->slot;
    });

    const common::RecordFile employee_file(personnel::EmployeeFile(ctx.CompanyFolder),
                                           personnel::kEmployeeRecordSize,
                                           common::RecordFile::Mode::kRead);
    const common::RecordFile income_file(personnel::IncomeFile(ctx.CompanyFolder),
                                         personnel::kEmployeeIncomeRecordSize,
                                         common::RecordFile::Mode::kRead);
    // Both files are read at the same slot, so the windows are sized by the shorter one.
    const std::size_t slots = std::min(employee_file.Count(), income_file.Count());
    common::RecordWindow employee_window(employee_file, slots);
    common::RecordWindow income_window(income_file, slots);
    // Both vectors are sized beforehand because they are filled by list position, out of sequence,
    // while the records are read by slot.
    g.persons.resize(persons.size());
    std::vector<PersonTally> tallies(persons.size());
    for (std::size_t i : by_slot) {
        const payroll::RunEmployee& e = *persons[i];
        const auto slot = static_cast<std::size_t>(e.slot);
        const personnel::EmployeeRecord employee =
            personnel::DecodeEmployeeRecord(employee_window.Record(slot));
        const personnel::EmployeeIncomeRecord income =
            personnel::DecodeEmployeeIncomeRecord(income_window.Record(slot));
        InsuredPerson& p = g.persons[i];
        // Replaces the whole person, so the certificates have to be appended after this assignment
        // or they would be lost.
        p = Gather(e, employee, income, date, tallies[i]);
        if (const auto own = certificates_of.find(e.code); own != certificates_of.end()) {
            for (std::size_t c : own->second) p.certificates.push_back(certificates[c]);
        }
    }
    std::unordered_set<std::int32_t> listed;
    for (std::size_t i = 0; i < persons.size(); ++i) {
        // This loop runs in list order, not slot order. Floating-point sums depend on the order of
        // the additions, so adding inside the reading loop could change the last digits.
        tallies[i].AddTo(g);
        listed.insert(persons[i]->code);
    }
    for (std::size_t i = 0; i < certificates.size(); ++i) {
        // Tested against the persons actually gathered, not the employee list, so a listed
        // employee who was skipped above counts as unlisted too.
        if (!listed.contains(certificate_code[i])) {
            g.unlisted_certificates.push_back(certificates[i]);
        }
    }
    return g;
}

std::optional<std::filesystem::path> WriteDeclarationFile(company::WorkContext& ctx,
                                                          common::Operator& op,
                                                          const common::CalendarDate& date,
                                                          const std::filesystem::path& out_folder) {
    // An empty out_folder means the company's folder. It affects where the results go; the inputs
    // are still read from the company's folder.
    const std::filesystem::path folder = out_folder.empty() ? ctx.CompanyFolder : out_folder;
    // The form written here is that of 2011: a later month's is another form.
    if (date.year * 100 + date.month > payroll::kLastDeclarationFormMonth) {
        // Year and month are joined into one comparable number, March 2011 becoming 201103. This
        // comes before any input is read.
        op.ShowMessage(std::string(payroll::kDeclarationFormNotAvailable));
        return std::nullopt;
    }
    // Checked before a new run of the month is started.
    if (payroll::RefuseAfterInterruptedRun(ctx.CompanyFolder, date.month, op)) return std::nullopt;
    try {
        // Named before anything is written: a code without digits stops here.
        const auto path = folder / DeclarationFileName(ctx.CompanySettings.fiscal_code, date);
        // Every input read and checked before the centralizer's listing is
        // written; one silent run of the month gives both the persons and
        // the totals.
        if (!payroll::CheckCentralizerInputs(ctx, op, date)) return std::nullopt;
        const auto month = payroll::RunPayroll(ctx, op, date, false, false);
        if (!month) throw DeclarationError("Nu s-a executat stat sau nu poate fi accesat");
        InsuredGathering insured = GatherInsuredPersons(ctx, *month, date);
        // Placed between the gathering, which supplies the certificates, and the centralizer,
        // which is given the output folder, so a refusal comes before that listing.
        RefuseImpossibleCertificates(ctx.CompanyFolder, insured, date);
        const payroll::DeclarationTotals totals =
            payroll::CentralizeMonthSilently(ctx, *month, folder);
        DeclarationInputs in;
        in.date = date;
        in.settings = ctx.CompanySettings;
        in.work_accident_risk = ctx.TaxTable.work_accident_risk;
        in.owes_risk_fund = ctx.TaxTable.owes_risk_fund;
        in.average_wage = ctx.TaxTable.average_wage;
        in.activity_code = FirstLine(ctx.CompanyFile("CODCAEN.DAT"));
        in.health_house = HealthHouseCode(FirstLine(ctx.CompanyFile("CASE.DAT")));
        in.totals = totals;
        // `insured` is moved from here, so the lines below read its figures through in.insured.
        in.insured = std::move(insured);
        // Replaces the centralizer's count with the one gathered from the persons' history, so it
        // has to follow the assignment of in.totals.
        in.totals.death_aid_count = in.insured.death_aid_count;
        in.month_norm = in.insured.month_norm;
        // The XML is built as text first, and the annexes take the same inputs, so the three
        // outputs describe the same data.
        const std::string bytes = WriteMonthlyDeclaration(in);
        common::ReportFile persons(folder / kPersonAnnexName);
        WritePersonAnnexes(persons, in);
        common::ReportFile employer(folder / kEmployerAnnexName);
        WriteEmployerAnnex(employer, in);
        // All three staged and synced before the first one is put in place.
        common::StagedFile xml(path), person_annex(persons.path()), employer_annex(employer.path());
        xml.Append(bytes);
        person_annex.Append(persons.text());
        employer_annex.Append(employer.text());
        // Two separate loops on purpose: syncing and committing file by file could put the first
        // in place before a write error on a later one shows up.
        for (common::StagedFile* f : {&xml, &person_annex, &employer_annex}) f->Sync();
        for (common::StagedFile* f : {&xml, &person_annex, &employer_annex}) f->Commit();
        // The XML's path stands for the whole set; the annexes are not returned.
        return path;
    } catch (const DeclarationError& e) {
        // A declaration or file error becomes a message to the operator and an empty result.
        // Exceptions of other types pass through to the caller.
        op.ShowMessage(e.what());
    } catch (const common::FileError& e) {
        op.ShowMessage(e.what());
    }
    return std::nullopt;
}

}  // namespace fiscal
