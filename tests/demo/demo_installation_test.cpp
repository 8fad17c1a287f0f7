// The demonstration installation opens with the project's own readers, holds
// the mix of people the payroll needs, is the same byte for byte on every run
// and never overwrites an installation.

#include "demo/demo_installation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <list>
#include <map>
#include <set>
#include <string>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/nomenclature.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "company/company_register.h"
#include "company/company_settings.h"
#include "company/tax_table.h"
#include "mocks/scripted_operator.h"
#include "payroll/engine.h"
#include "payroll/payroll_file.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_result.h"
#include "personnel/employee_files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The shipped data files in the source tree serve twice: as the source the installation is copied
// from, and as the expected bytes its common files are compared with.
const fs::path kData = fs::path(SALARII_SOURCE_DIR) / "data";

// Every file below `root` by its relative path, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // Keys are relative to the root, so snapshots of two different roots can be compared directly.
    // Only regular files are recorded; an empty folder leaves no trace in the result.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).string()] = common::ReadWholeFile(entry.path());
        }
    }
    return files;
}

// Checks a personal code on its own terms: 13 digits, sex digit of the
// century, a real birth date, a county code, the control digit.
::testing::AssertionResult ValidPersonalCode(const std::string& code) {
    if (code.size() != 13 || code.find_first_not_of("0123456789") != std::string::npos) {
        return ::testing::AssertionFailure() << "not 13 digits: \"" << code << "\"";
    }
    // The digit check above is what makes the conversion here unable to throw. A leading zero is
    // harmless, since std::stoi reads base 10 by default: "08" gives 8.
    auto num = [&](std::size_t pos, std::size_t n) { return std::stoi(code.substr(pos, n)); };
    const int sex = code[0] - '0';
    if (sex != 1 && sex != 2 && sex != 5 && sex != 6) {
        return ::testing::AssertionFailure() << code << ": sex digit " << sex;
    }
    // The sex digit also selects the century: 1 and 2 give 19xx, 5 and 6 give 20xx. A code
    // starting with 180 is a birth in 1980, one starting with 504 a birth in 2004.
    const int year = (sex <= 2 ? 1900 : 2000) + num(1, 2);
    const int month = num(3, 2);
    const int day = num(5, 2);
    // February follows the full Gregorian rule, so 2000 has 29 days and 1900 has 28.
    const int month_days[] = {31, (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28,
                              31, 30,
                              31, 30,
                              31, 31,
                              30, 31,
                              30, 31};
    // The month range is tested first because it guards the index into month_days; short-circuit
    // evaluation keeps month 0 or 13 from reading outside the array.
    if (month < 1 || month > 12 || day < 1 || day > month_days[month - 1]) {
        return ::testing::AssertionFailure() << code << ": birth date";
    }
    if (year > 2011) return ::testing::AssertionFailure() << code << ": born after the demo";
    const int county = num(7, 2);
    if (county < 1 || county > 52) return ::testing::AssertionFailure() << code << ": county";
    const char* weights = "279146358279";
    int sum = 0;
    // Each of the first twelve digits is multiplied by the weight at the same position. The
    // control digit is the sum modulo 11, with 10 written as 1: a sum of 94 leaves 6 and gives 6,
    // a sum of 98 leaves 10 and gives 1.
    for (int i = 0; i < 12; ++i) sum += (code[i] - '0') * (weights[i] - '0');
    const int control = sum % 11 == 10 ? 1 : sum % 11;
    if (control != code[12] - '0') return ::testing::AssertionFailure() << code << ": control";
    return ::testing::AssertionSuccess();
}

// Gives each test an empty root folder, a scripted operator that collects messages, and Create to
// fill a folder. A test that needs a second installation asks MakeTempFolder for another root; all
// of these folders live as long as the fixture.
class DemoInstallationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = MakeTempFolder();  // an existing empty folder is filled
        // The root is set through a free function and not passed to the readers, so it has to
        // point at this test's folder before any of them runs.
        common::SetInstallationRoot(root_);
    }
    // A fresh folder, removed with the test.
    fs::path MakeTempFolder() { return temps_.emplace_back().path(); }
    // An empty result means the creation was refused, while missing source files raise
    // common::FileError. The date and the source folder are fixed here, so tests using this helper
    // differ only in root and head count.
    std::optional<demo::DemoInstallation> Create(const fs::path& root, int employees = 25) {
        return demo::CreateDemoInstallation(root, employees, demo::DemoDefaultDate(), op_, kData);
    }

    fs::path root_;
    std::list<fixture::TempFolder> temps_;
    ScriptedOperator op_;
};

TEST_F(DemoInstallationTest, OpensWithTheProjectReaders) {
    const auto demo = Create(root_);
    ASSERT_TRUE(demo.has_value());
    EXPECT_TRUE(op_.messages.empty());
    EXPECT_EQ(demo->employees, 25);
    // 23 days of 8 hours make 184, the figure the timesheet and leave checks below rely on.
    EXPECT_EQ(demo->norm_hours, 184);  // 23 working days in March 2011

    // The register of the common folder lists the company in the year folder.
    EXPECT_EQ(demo->register_file, root_ / "TP55" / "SAL2010" / "ANALIZA.CFG");
    const company::StartChoice start = company::DecideStartCompany(demo->common_folder);
    ASSERT_EQ(start.kind, company::StartChoice::Kind::kOne);
    // The name has 11 characters, so the twelfth must already be padding; the next check requires
    // everything from offset 11 on to be blank. Register entries are numbered from 1.
    EXPECT_EQ(start.reg.entry(1).name.substr(0, 12), "SC DEMO SRL ");  // padded to 50
    EXPECT_EQ(start.reg.entry(1).name.find_first_not_of(' ', 11), std::string::npos);
    EXPECT_EQ(start.reg.entry(1).path, "\\SAL2011\\DEMO");
    EXPECT_EQ(start.folder, root_ / "SAL2011" / "DEMO");
    const fs::path folder = start.folder;
    EXPECT_EQ(common::ReadLines(folder / "NOMEN.DAT").at(1), "2011");
    for (const char* name : {"IMPOZIT.DAT", "LP.DAT", "DENC.DAT", "NUME_COR.TXT", "sarb_leg.txt"}) {
        EXPECT_EQ(common::ReadWholeFile(demo->common_folder / name),
                  common::ReadWholeFile(kData / name))
            << name;
    }

    // Company data: identity, the flagged bonuses and a '*' deduction type.
    company::CompanySettings settings;
    company::ReadCompanySettings(folder, settings, op_);
    EXPECT_TRUE(op_.messages.empty());
    EXPECT_EQ(settings.company_name, "SC DEMO SRL");
    EXPECT_EQ(settings.representative_name, "POPESCU ALEXANDRU");
    EXPECT_EQ(settings.fiscal_code, "28456717");
    EXPECT_EQ(settings.card_type, '1');
    EXPECT_EQ(std::string(settings.cas_county_code), "411");
    EXPECT_EQ(settings.bonus_flag[company::kBonusGroupPercentBase][0], '*');
    EXPECT_EQ(settings.bonus_flag[company::kBonusGroupFixed][1], 'x');
    // An assertion and not an expectation, because the next line indexes the list of deduction
    // types.
    ASSERT_GE(settings.deduction_count, 3);
    EXPECT_EQ(settings.deduction_types[0].name.str().front(), '*');
    EXPECT_EQ(company::ReadFirstLine(folder / "CASE.DAT").substr(0, 4), "  40");

    // The month's coefficients were made from the template.
    EXPECT_EQ(common::ReadWholeFile(folder / "IMP03.DAT"),
              common::ReadWholeFile(folder / "IMPOZIT.DAT"));
    const company::TaxTable tax = company::LoadTaxTable(folder, 3, 2011, op_);
    EXPECT_DOUBLE_EQ(tax.minimum_wage, 670);

    common::lnom_ob list;
    personnel::BuildEmployeeIndex(folder, list, nullptr, op_);
    EXPECT_TRUE(op_.messages.empty());
    ASSERT_EQ(list.size(), 25u);

    common::lnom_ob places;
    common::LoadCodeList(folder, common::kPaymentPlaceFile, places);
    // Every line links to its employee, with nothing left to fill in.
    common::lnom_ob month_places;
    // A filled count of 0 matters as much as 25 linked lines: it shows that the index found the
    // links already complete in the file and did not have to supply them.
    const payroll::MonthIndexResult index =
        payroll::BuildMonthIndex(folder, demo::DemoDefaultDate(), list, month_places);
    EXPECT_EQ(index.lines, 25u);
    EXPECT_EQ(index.linked, 25u);
    EXPECT_TRUE(index.unknown_employee.empty());
    EXPECT_TRUE(index.inactive.empty());
    EXPECT_EQ(index.filled, 0u);

    common::RecordFile stat(folder / "STAT03.DAT", payroll::kPayrollLineSize,
                            common::RecordFile::Mode::kRead);
    // Stops the test on a wrong record count, so that the loop reads only slots 0 to 24 that exist
    // in the payroll file.
    ASSERT_EQ(stat.Count(), 25u);
    std::set<std::int32_t> categories;
    std::set<char> part_time_codes;
    std::set<double> deduction_types;
    std::set<std::string> personal_codes;
    int card = 0, cash = 0, vacation = 0, sick = 0, advance = 0, dependants = 0;
    int percent_bonus = 0, fixed_bonus = 0, deductions = 0;
    for (std::int32_t slot = 0; slot < 25; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        personnel::EmployeeRecord e;
        personnel::EmployeeIncomeRecord inc;
        personnel::ReadEmployeeSlot(folder, slot, e, inc);
        const payroll::PayrollLine line = payroll::DecodePayrollLine(stat.Read(slot));
        // Codes run from 1 and slots from 0, so slot 0 must hold employee "1". The same code is
        // required in the employee record, the income record and the payroll line, which ties the
        // three files together by position.
        const std::string code = std::to_string(slot + 1);
        EXPECT_EQ(e.employee_code.str(), code);
        EXPECT_EQ(inc.employee_code.str(), code);
        EXPECT_EQ(line.employee_code.str(), code);  // line n belongs to slot n
        EXPECT_TRUE(ValidPersonalCode(e.personal_code.str()));
        EXPECT_EQ(line.personal_code.str(), e.personal_code.str());
        personal_codes.insert(e.personal_code.str());
        EXPECT_EQ(line.surname.str(), e.surname.str());
        EXPECT_FALSE(e.first_name.empty());
        EXPECT_NE(places.FindByCode(line.payment_place), nullptr) << line.payment_place;
        EXPECT_TRUE(personnel::IsActiveInMonth(e, 3, 2011));

        // The timesheet: the full norm less the leave hours.
        const auto& h = inc.monthly_history;
        EXPECT_EQ(line.salary_percent, 1);
        EXPECT_EQ(line.norm_hours, 184);
        EXPECT_EQ(line.part_time_code, inc.part_time_code);
        // The part-time norm is taken first and the leave hours come off it. With a norm of 184,
        // 40 hours of vacation and no sick leave, 144 hours worked must remain.
        EXPECT_EQ(line.hours_worked, payroll::PartTimeNorm(184, line.part_time_code) -
                                         h.vacation_hours(3) - h.sick_hours(3));
        EXPECT_GT(line.base_salary, 0);
        EXPECT_EQ(h.base_salary(3), line.base_salary);
        // The line keeps vacation pay and vacation bonus as one amount, while the history stores
        // them apart; the sum has to match.
        EXPECT_EQ(line.vacation_pay, h.vacation_pay(3) + h.vacation_bonus(3));
        EXPECT_EQ(line.sick_pay, h.sick_pay(3));
        EXPECT_EQ(line.sick_pay_fund, h.sick_pay_fund(3));
        EXPECT_EQ(line.advance, h.advance(3));

        categories.insert(line.category);
        part_time_codes.insert(line.part_time_code);
        deduction_types.insert(line.deduction_type);
        (e.salary_card.empty() ? cash : card) += 1;
        if (!e.salary_card.empty()) {
            // The account is split over two fields, so only their combined length can be checked.
            // An employee without a card is counted as paid in cash.
            EXPECT_EQ(e.salary_card.str().size() + e.salary_card_tail.str().size(), 24u);
        }
        // Leave pay as the leave windows work it out.
        const std::int32_t norm = payroll::PartTimeNorm(184, line.part_time_code);
        if (h.vacation_hours(3) > 0) {
            ++vacation;
            // Only bonuses flagged '*' in the company settings raise the vacation base. With one
            // flagged bonus of 10 percent, a base salary of 1840 and 40 hours out of 184, the pay
            // is 40 / 184 * 1.1 * 1840 = 440, rounded to a whole amount.
            double factor = 1;
            for (int i = 0; i < settings.bonus_count[company::kBonusGroupPercentBase]; ++i) {
                if (settings.bonus_flag[company::kBonusGroupPercentBase][i] == '*') {
                    factor += 0.01 * line.bonus_percent_base[i];
                }
            }
            EXPECT_EQ(h.vacation_pay(3), common::RoundDecimals(0, h.vacation_hours(3) / norm *
                                                                      factor * line.base_salary));
        }
        if (h.sick_hours(3) > 0) {
            ++sick;
            // Base period of March: September to December and January, February.
            double gross = 0, hours = 0;
            // The history is indexed by calendar month alone, so months 9 to 12 are read from the
            // same record as 1 and 2. Leave hours count towards the base period together with the
            // hours worked.
            for (int m : {9, 10, 11, 12, 1, 2}) {
                gross += h.gross(m);
                hours += h.hours_worked(m) + h.vacation_hours(m) + h.sick_hours(m);
            }
            ASSERT_GT(hours, 0);
            // Hours become days through the employee's own daily norm. For a full-time employee,
            // 960 hours are 120 days; a gross of 12000 is then 100 a day and a monthly base of 100
            // * 184 / 8 = 2300. At a rate of 0.75, 40 sick hours out of 184 pay 375. The order of
            // rounding, 4 decimals on the daily average and then 2 on the base, is part of the
            // expected result.
            const double days = hours / payroll::PartTimeNorm(8, line.part_time_code);
            const double base =
                common::RoundDecimals(2, common::RoundDecimals(4, gross / days) * 184 / 8);
            EXPECT_EQ(line.sick_pay,
                      common::RoundDecimals(0, h.sick_pay_rate(3) * base * h.sick_hours(3) / norm));
            EXPECT_LE(line.sick_pay_fund, line.sick_pay);
        }
        advance += line.advance > 0;
        // These arrays are indexed from 0, so [2] is March, whereas the history accessors above
        // take the month number 3.
        if (e.monthly_deductions[2].dependant_units() > 0) {
            ++dependants;
            EXPECT_TRUE(ValidPersonalCode(e.dependants[0].personal_code.str()));
            EXPECT_NE(e.dependants[0].relationship, '0');
            EXPECT_GT(e.dependants[0].month_units[2], 0.01);
        }
        percent_bonus += line.bonus_percent_base[0] > 0;
        fixed_bonus += line.bonus_fixed[0] > 0 || line.bonus_fixed[1] > 0;
        for (double d : line.deductions) deductions += d > 0;
    }
    EXPECT_EQ(personal_codes.size(), 25u);
    // The checks inside the loop pass for leave, cards or bonuses that nobody has, so these totals
    // prove that such cases really occur among the 25 employees.
    for (std::int32_t c : {0, 1, 3, 11}) EXPECT_TRUE(categories.count(c)) << "category " << c;
    for (char c : {'0', '2', '3'}) EXPECT_TRUE(part_time_codes.count(c)) << "norm " << c;
    EXPECT_TRUE(deduction_types.count(15));
    EXPECT_TRUE(deduction_types.count(0));
    EXPECT_GT(card, 0);
    EXPECT_GT(cash, 0);
    EXPECT_GT(vacation, 0);
    EXPECT_GT(sick, 0);
    EXPECT_GT(advance, 0);
    EXPECT_GT(dependants, 0);
    EXPECT_GT(percent_bonus, 0);
    EXPECT_GT(fixed_bonus, 0);
    EXPECT_GT(deductions, 0);
}

// The lines are ready for the payroll: every one computes to a positive rest,
// on card for the card-paid and in cash for the others, also in a January
// (the leave base reaches into the previous year) and in a summer month.
TEST_F(DemoInstallationTest, EveryLineComputes) {
    for (const auto& [day, month, year] :
         {std::array{31, 3, 2011}, std::array{31, 1, 2011}, std::array{31, 8, 2011}}) {
        common::CalendarDate date;
        common::SetDate(date, day, month, year);
        SCOPED_TRACE("month " + common::FormatDate(date));
        // Each month needs its own root, since a second creation in the same folder would be
        // refused.
        const fs::path root = MakeTempFolder();
        const auto demo = demo::CreateDemoInstallation(root, 60, date, op_, kData);
        ASSERT_TRUE(demo.has_value());
        const fs::path folder = demo->company_folder;
        company::CompanySettings settings;
        company::ReadCompanySettings(folder, settings, op_);
        const company::TaxTable tax = company::LoadTaxTable(folder, date, op_);
        const payroll::EngineInputs in{tax, settings, date};
        common::RecordFile stat(demo->payroll_file, payroll::kPayrollLineSize,
                                common::RecordFile::Mode::kRead);
        int sick = 0;
        for (std::int32_t slot = 0; slot < demo->employees; ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            personnel::EmployeeRecord e;
            personnel::EmployeeIncomeRecord inc;
            personnel::ReadEmployeeSlot(folder, slot, e, inc);
            payroll::PayrollLine line = payroll::DecodePayrollLine(stat.Read(slot));
            // The norm changes from month to month, so it is compared with the value the creation
            // reported and not with a constant.
            EXPECT_EQ(line.norm_hours, demo->norm_hours);
            sick += line.sick_pay > 0;
            payroll::PayrollResult result;
            // The result is cleared for every line, so the card and cash amounts checked below
            // belong to this employee alone.
            payroll::ClearResult(result);
            const payroll::EngineOutcome outcome =
                payroll::ComputePayrollLine(in, date, e, inc, result, line);
            EXPECT_FALSE(outcome.zero_norm);
            EXPECT_GT(line.gross, 0);
            EXPECT_GT(line.rest_to_pay, 0);
            if (e.salary_card.empty()) {
                EXPECT_GT(result.pay_cash, 0);
            } else {
                EXPECT_EQ(result.pay_cash, 0);
                EXPECT_GT(result.pay_card, 0);
            }
        }
        // Sick pay must occur in each of the three months; otherwise the January run would not
        // exercise a base period that lies in the previous year.
        EXPECT_GT(sick, 0);
    }
}

TEST_F(DemoInstallationTest, RerunsGiveIdenticalBytes) {
    // Two separate roots are used, so equal snapshots also show that the folder's own path does
    // not get into any file.
    const fs::path other = MakeTempFolder();
    ASSERT_TRUE(Create(root_, 60));
    ASSERT_TRUE(Create(other, 60));
    const auto a = Snapshot(root_);
    const auto b = Snapshot(other);
    ASSERT_FALSE(a.empty());
    // Equal counts, together with every name of the first snapshot being found in the second, mean
    // that both hold exactly the same set of files.
    EXPECT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        // A plain comparison inside EXPECT_TRUE reports the file name on failure instead of
        // printing the whole contents of both files.
        EXPECT_TRUE(bytes == b.at(name)) << name;
    }
}

// Employee i does not depend on how many there are: a larger demo begins with a smaller one.
TEST_F(DemoInstallationTest, LargerDemoBeginsWithTheSmallerOne) {
    const fs::path other = MakeTempFolder();
    ASSERT_TRUE(Create(root_, 10));
    ASSERT_TRUE(Create(other, 40));
    for (const char* name : {"VENIT.DAT", "EVIDE.DAT", "STAT03.DAT"}) {
        const std::string small = common::ReadWholeFile(root_ / "SAL2011" / "DEMO" / name);
        const std::string large = common::ReadWholeFile(other / "SAL2011" / "DEMO" / name);
        // 40 employees against 10 must give exactly four times the size, which holds only if the
        // files are made of equal shares per employee with no fixed header. The prefix comparison
        // then covers the first ten.
        EXPECT_EQ(large.size(), small.size() * 4) << name;
        EXPECT_TRUE(large.compare(0, small.size(), small) == 0) << name;
    }
}

TEST_F(DemoInstallationTest, RefusesAnExistingInstallationAndChangesNothing) {
    // Either trace of an installation, the register or the company folder, must be enough for a
    // refusal, so each is also tried alone.
    struct Case {
        const char* what;
        bool remove_register;  // keep only the company folder
        bool remove_company;   // keep only the register
    };
    for (const Case& c : {Case{"both", false, false}, Case{"register only", false, true},
                          Case{"company folder only", true, false}}) {
        SCOPED_TRACE(c.what);
        const fs::path root = MakeTempFolder();
        ASSERT_TRUE(Create(root, 5));
        if (c.remove_register) fs::remove(root / "TP55" / "SAL2010" / "ANALIZA.CFG");
        if (c.remove_company) fs::remove_all(root / "SAL2011" / "DEMO");
        const auto before = Snapshot(root);
        // Messages from the first creation are dropped, so the single message counted below comes
        // from the refusal.
        op_.messages.clear();
        // Asking for 7 employees after 5 ensures that files rewritten by mistake would differ in
        // the snapshot.
        EXPECT_FALSE(Create(root, 7).has_value());
        ASSERT_EQ(op_.messages.size(), 1u);
        // rfind with position 0 tests for a prefix; further text may follow the fixed message.
        EXPECT_EQ(op_.messages[0].rfind(demo::kDemoExistsMessage, 0), 0u) << op_.messages[0];
        EXPECT_TRUE(Snapshot(root) == before);
    }
}

TEST_F(DemoInstallationTest, MissingCommonFilesStopBeforeAnyWrite) {
    const fs::path data = MakeTempFolder();
    for (std::string_view name : demo::DemoCommonFiles()) {
        // One required file is left out and the others are present, so the creation has to check
        // the whole set before it starts. The root does not exist yet, which lets the last check
        // show that not even a folder was made.
        if (name != "LP.DAT") fs::copy_file(kData / name, data / name);
    }
    const fs::path root = root_ / "new";
    EXPECT_THROW(demo::CreateDemoInstallation(root, 5, demo::DemoDefaultDate(), op_, data),
                 common::FileError);
    EXPECT_FALSE(fs::exists(root));
}

TEST_F(DemoInstallationTest, AnEmptyInstallationHasTheCommonFilesAndNoCompany) {
    // Neither of the two nested folders exists, so the creation has to make the missing parents as
    // well.
    const fs::path root = root_ / "nou" / "salarii";
    const fs::path common_folder = demo::CreateEmptyInstallation(root, kData);
    EXPECT_EQ(common_folder, root / "TP55" / "SAL2010");
    for (std::string_view name : demo::DemoCommonFiles()) {
        EXPECT_EQ(common::FileSizeOf(common_folder / name), common::FileSizeOf(kData / name))
            << name;
    }
    EXPECT_FALSE(fs::exists(common_folder / "ANALIZA.CFG"));

    // Without the shipped files nothing is made.
    const fs::path other = root_ / "altul";
    // The test's own root serves as a source without the shipped files: it contains only the tree
    // made above, where they lie deeper down.
    EXPECT_THROW(demo::CreateEmptyInstallation(other, root_), common::FileError);
    EXPECT_FALSE(fs::exists(other));
}

}  // namespace
