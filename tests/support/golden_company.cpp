/*
 * Builds a small company on disk with its payroll data for March 2011, and runs a program on it as
 * one of its two operators. BuildGoldenCompany lays down the common holiday file, fills a
 * FixtureCompany in memory through the `add` lambda, writes it, and then puts the text tables,
 * settings, operators and certificate beside it. GoldenCommand works on the folder returned. The
 * two share the operators' codes and passwords, which have to agree. Listings are compared with
 * stored references, so a figure changed here can change many of them.
 */
#include "support/golden_company.h"

#include <string_view>

#include "benefits/vacation_leave.h"
#include "common/settings.h"
#include "company/company_settings.h"
#include "company/operators.h"
#include "personnel/deduction_units.h"
#include "support/fixture_company.h"
#include "support/tax_table_2011.h"
#include "support/text_file.h"

namespace fixture {

namespace fs = std::filesystem;

namespace {

const fs::path kShippedData = fs::path(SALARII_SOURCE_DIR) / "data";

company::CompanySettingsFile Settings() {
    // Every line the company window shows, those not named here empty.
    company::CompanySettingsFile f;
    f.head[company::kLineCompanyName] = "SC ALFA SRL";
    f.head[company::kLineFiscalCode] = "RO123456 1";
    f.head[company::kLineLocality] = "CLUJ-NAPOCA";
    f.head[company::kLineCounty] = "CLUJ";
    f.head[company::kLineStreet] = "STR. MEMORANDUMULUI";
    f.head[company::kLineStreetNumber] = "28";
    f.head[company::kLinePostalCode] = "400114";
    f.head[company::kLineTradeRegisterNo] = "J12/345/2001";
    // The bank takes three consecutive lines: its name, its town and the account.
    f.head[company::kLineFirstBank] = "BCR";
    f.head[company::kLineFirstBank + 1] = "CLUJ";
    f.head[company::kLineFirstBank + 2] = "RO49RNCB0106000000000001";
    f.head[company::kLineEmployerType] = "1";
    f.head[company::kLinePayDay] = "10";
    f.head[company::kLineTypes] = "010";  // payment by bank card
    f.head[company::kLineRepresentativeName] = "POP VASILE";
    f.head[company::kLineRepresentativeFunction] = "ADMINISTRATOR";
    f.head[company::kLineLinesPerPage] = "66";
    f.lists[company::kListBonusPercentBase] = {"*SPOR VECHIME"};
    f.lists[company::kListBonusPercentHours] = {"SPOR NOAPTE"};
    f.lists[company::kListBonusFixed] = {"PRIMA"};
    // The names are padded so that 427 starts at offset 17 in both entries; keep the columns when
    // changing a name.
    f.lists[company::kListDeductionTypes] = {"POPRIRE          427", "RATE             427"};
    f.phone = "0264123456";
    f.email = "office@alfa.ro";
    f.cas_county_line = "12";
    return f;
}

void WriteOperators(const fs::path& company) {
    std::string bytes;
    for (const auto& [code, name, level] :
         {std::tuple{1, "ADMIN", 50}, std::tuple{2, "CASIER ANA", 10}}) {
        // Starting from the empty record gives the fields not set below a defined value.
        company::OperatorRecord r = company::NoOperator();
        r.code = code;
        r.name = name;
        // GoldenCommand passes these same passwords, so a change has to be made in both places.
        r.password = code == 1 ? "ALFA" : "CASA";
        r.access = code == 1 ? "ABCDE" : "A";
        r.level = level;
        const auto image = r.Encode();
        // The encoded records follow one another without a separator.
        bytes.append(reinterpret_cast<const char*>(image.data()), image.size());
    }
    WriteText(company / std::string(company::kOperatorsFileName), bytes);
}

}  // namespace

fs::path BuildGoldenCompany(const fs::path& root, const GoldenCompanyOptions& options) {
    const fs::path common = root / "TP55" / "SAL2010";
    fs::create_directories(common);
    // copy_file fails when the target exists, so `root` has to be a folder where this company was
    // not built before.
    fs::copy_file(kShippedData / "sarb_leg.txt", common / "sarb_leg.txt");

    FixtureCompany c(root, 2011);
    const int m = 3;
    // Completes a person, adds them with a line in March and fills in their income record.
    // `person` is a copy, so the name, hire and leave dates must be set before the call. The first
    // index returned serves both c.employee and c.income, the second serves c.line for month `m`.
    auto add = [&](NewEmployee person, int code, const char* occupation, const char* name,
                   const char* short_name, const char* personal_code, int place, double base,
                   int hours) {
        person.code = code;
        person.occupation_code = occupation;
        person.occupation_name = name;
        person.occupation_short = short_name;
        person.personal_code = personal_code;
        const auto placed = c.AddPaidEmployee(person, m, place, base, hours);
        // The register's cards show January's base salary.
        c.income(placed.first).monthly_history.base_salary(1) = base;
        // The papers' numbers come from the employee's code so that they differ between people:
        // code 3 gives contract 13, registration R103 and identity card 400103.
        c.income(placed.first).contract_number = "1" + std::to_string(code);
        c.income(placed.first).registered_contract_number = "R" + std::to_string(100 + code);
        c.income(placed.first).registered_contract_date = "05.01.2010";
        c.income(placed.first).contract_date =
            person.hire.year == 2010 ? "04.01.2010" : "09.03.2011";
        c.income(placed.first).id_card_series = "CJ";
        c.income(placed.first).id_card_number = std::to_string(400100 + code);
        return placed;
    };

    NewEmployee popescu;
    // Nothing is set on `popescu` beforehand, so the name and the hire date are the defaults of
    // NewEmployee.
    const auto [s1, l1] =
        add(popescu, 1, "263102", "ECONOMIST", "ECONOM", "1800101123450", 1, 2000, 184);
    c.income(s1).phone = "0740123456";
    personnel::EmployeeRecord& home = c.employee(s1);
    home.address_locality = "CLUJ-NAPOCA";
    home.address_county = "CLUJ";
    home.address_street = "STR. HOREA";
    home.address_number = "5";
    home.address_block = "A1";
    home.address_staircase = "2";
    home.address_apartment = "14";
    (void)l1;

    NewEmployee ionescu;
    ionescu.surname = "IONESCU";
    ionescu.first_name = "MARIA";
    ionescu.contract_code = '1';
    // The 168 hours worked and the 16 of vacation below add up to 184, the whole norm that POPESCU
    // works.
    const auto [s2, l2] =
        add(ionescu, 2, "331302", "CONTABIL", "CONTAB", "2850315123457", 1, 3000, 168);
    // The card account as the personnel window stores it: 20 characters, then the rest.
    c.employee(s2).salary_card = "RO49AAAA1B3100759384";
    c.employee(s2).salary_card_tail = "0000";
    c.line(m, l2).bonus_percent_base[0] = 10;
    c.line(m, l2).contract_code = '1';
    c.line(m, l2).advance = 500;
    // The advance stands both on the line and in the history, and the two have to agree; the
    // vacation pay below is doubled in the same way.
    c.income(s2).monthly_history.advance(m) = 500;
    // 16 hours of vacation at 3000 with the 10 % bonus of the base.
    const double vacation = benefits::VacationPay(16, 1.1, 3000, 184);
    c.income(s2).monthly_history.vacation_hours(m) = 16;
    c.income(s2).monthly_history.vacation_pay(m) = vacation;
    c.income(s2).monthly_history.vacation_hours(1) = 8;
    c.line(m, l2).vacation_pay = vacation;
    // The dependant is filled in before ComputeDeductionUnits, which works from the employee
    // record it is given.
    auto& child = c.employee(s2).dependants[0];
    child.surname = "IONESCU";
    child.first_name = "ANDREEA";
    child.personal_code = "2100520123450";
    child.relationship = '2';
    // The units as the personal deduction window works them out.
    personnel::ComputeDeductionUnits(c.employee(s2), 1, 12);

    NewEmployee popa;
    popa.surname = "POPA";
    popa.first_name = "ELENA";
    const auto [s3, l3] =
        add(popa, 3, "522301", "VANZATOR", "VANZAT", "2750505123452", 2, 1840, 144);
    // The 40 hours of leave and the 144 worked add up to the norm of 184; the fund bears 24 of the
    // 40, which leaves 16.
    c.AddSickLeave(s3, m, l3, {.hours = 40, .fund_hours = 24, .pay = 300, .fund_pay = 200});
    c.line(m, l3).insured_code = 1;
    // The six months before March, whose gross the leave's base is worked out from.
    for (const auto& [month, hours] :
         {std::pair{9, 176}, {10, 168}, {11, 176}, {12, 168}, {1, 168}, {2, 160}}) {
        // Months 9 to 12 belong to the year before, yet sit in the same history as January and
        // February. The hours add up to 1016, which at 8 a day is the 127 days given to the
        // certificate below.
        c.income(s3).monthly_history.hours_worked(month) = hours;
        c.income(s3).monthly_history.gross(month) = 1840;
    }
    // What the runs of January and February stored of 1840: the income less
    // the contributions (193, 9, 101), the taxable income after the personal
    // deduction of 150, and its tax.
    for (const int month : {1, 2}) {
        // This array counts months from 0, while monthly_history takes them from 1.
        auto& stored = c.employee(s3).monthly_deductions[month - 1].values;
        // 1840 less 193, 9 and 101 is 1537; less the 150 it is 1387, and 16 % of that is 221.92,
        // stored as 222.
        stored[1] = 1537;
        stored[4] = 1387;
        stored[5] = 222;
        stored[6] = 150;
    }

    NewEmployee stan;
    stan.surname = "STAN";
    stan.first_name = "ANDREI";
    stan.leave = {15, 3, 2011};
    const auto [s4, l4] =
        add(stan, 4, "932101", "MUNCITOR NECALIFICAT", "MUNCIT", "1780707123458", 2, 2300, 80);
    // Unlike IONESCU's, this advance is set on the line only, not in the history.
    c.line(m, l4).advance = 200;
    c.line(m, l4).deductions[0] = 100;
    c.income(s4).termination_decision = "D 15/2011";
    c.income(s4).termination_decision_date = "15.03.2011";
    // With the default of 0 the state stays as AddPaidEmployee left it.
    if (options.leaver_state) c.income(s4).payroll_state = options.leaver_state;

    NewEmployee dumitru;
    dumitru.surname = "DUMITRU";
    dumitru.first_name = "GHEORGHE";
    const auto [s5, l5] =
        add(dumitru, 5, "962902", "PAZNIC", "PAZNIC", "1651212123451", 2, 1500, 0);
    c.line(m, l5).salary_percent = 0;
    // What an earlier run stored before the timesheet was taken back.
    c.income(s5).monthly_history.gross(m) = 999;
    // Index 5 is where POPA's tax is stored above, so a stale tax goes with the stale gross.
    c.employee(s5).monthly_deductions[m - 1].values[5] = 50;

    NewEmployee serban;
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // E would become part of the escape.
    serban.surname =
        "\xAA"
        "ERBAN";  // S with cedilla in CP1250
    serban.first_name = "ANA";
    serban.hire = {10, 3, 2011};
    serban.part_time_code = '2';
    const auto [s6, l6] =
        add(serban, 6, "411101", "FUNCTIONAR ADMINISTRATIV", "FUNCT", "2901010123459", 1, 1200, 60);
    // The part-time code is given twice, to the person before `add` and here to the March line.
    c.line(m, l6).part_time_code = '2';
    c.employee(s6).salary_card = "RO12BBBB2C4100759384";
    c.employee(s6).salary_card_tail = "0001";
    c.employee(s6).disability_grade = '2';
    auto& husband = c.employee(s6).dependants[0];
    husband.surname =
        "\xAA"
        "ERBAN";
    husband.first_name = "MIHAI";
    husband.personal_code = "1880404123455";
    husband.relationship = '1';
    // Called once the husband is complete, as for IONESCU's child.
    personnel::ComputeDeductionUnits(c.employee(s6), 1, 12);
    // Changes made to `c` after this call would not reach the files, so all the employees have to
    // be finished by now.
    c.Write();

    const fs::path company = c.folder();
    WriteText(company / "IMPOZIT.DAT", kTaxTable2011);
    WriteText(company / "NOMEN.DAT", "ALFA SRL\r\n2011\r\n");
    // Places 1 and 2 are the ones handed to `add`; an employee put in another place would need a
    // row here.
    WriteText(company / "LP.DAT",
              "   1 SEDIU                  641\r\n   2 MAGAZIN                641\r\n");
    WriteText(company / "CODCAEN.DAT", "6920\r\n");
    // The number 12 is the same as cas_county_line in Settings.
    WriteText(company / "CASE.DAT", "  12  CJ CAS CLUJ\r\n");
    fs::copy_file(kShippedData / "DENC.DAT", company / "DENC.DAT");
    company::WriteCompanySettingsFile(company / "NOMENSAL.DAT", Settings());
    common::WriteTextSetting(company / std::string(common::kPayrollSettingsFile),
                             common::kBankClientCodeKey, "12345");
    WriteOperators(company);
    // POPA's certificate; the six months before hold 127 days.
    benefits::MedicalCertificate certificate = MarchCertificate("3");
    // Has to follow the hours in POPA's history: when those change, this count of days changes
    // with them.
    certificate.base_days_rounded = 127;
    WriteCertificates(company, m, {certificate});
    return company;
}

ProgramRun GoldenCommand(const std::string& program, const fs::path& root, const fs::path& company,
                         const std::string& command, const std::vector<std::string>& options,
                         const std::vector<std::string>& environment, int login) {
    std::vector<std::string> args = {program,  command,       "--company",  company.string(),
                                     "--root", root.string(), "--operator", std::to_string(login)};
    args.insert(args.end(), options.begin(), options.end());
    // A login other than 1 gets the second operator's password.
    std::vector<std::string> env = {login == 1 ? "SALARII_PASSWORD=ALFA" : "SALARII_PASSWORD=CASA"};
    env.insert(env.end(), environment.begin(), environment.end());
    // `root` also serves as the scratch folder, so the captured output is left there and the next
    // run overwrites it.
    return RunProgram(args, root, env, true);
}

}  // namespace fixture
