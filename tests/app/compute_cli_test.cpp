// salarii-cli compute on company folders written byte by byte at the record
// offsets, without the project's record types: what another program of the
// installation would have left on disk.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/record_codec.h"
#include "support/run_program.h"
#include "support/tax_table_2011.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using common::Bytes;

constexpr std::size_t kEmployeeSize = 3648;
constexpr std::size_t kIncomeSize = 1832;
constexpr std::size_t kLineSize = 668;
constexpr std::size_t kResultSize = 716;
constexpr std::size_t kOperatorSize = 156;

struct Person {
    int code;
    const char* surname;
    const char* first_name;
    int category;
    double base_salary;
    int hours_worked;
    int dependants = 0;  // counted for March
    const char* salary_card = "";
    double deduction_type = 15;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Append(std::string& file, const std::vector<std::uint8_t>& record) {
    file.append(reinterpret_cast<const char*>(record.data()), record.size());
}

std::vector<std::uint8_t> EmployeeBytes(const Person& p) {
    std::vector<std::uint8_t> r(kEmployeeSize, 0);
    Bytes b(r);
    common::PutTextStr(b, 0, 6, std::to_string(p.code));
    common::PutTextStr(b, 64, 20, p.salary_card);
    common::PutTextStr(b, 190, 13, "1800101400010");
    common::PutTextStr(b, 204, 20, p.surname);
    common::PutTextStr(b, 225, 20, p.first_name);
    common::PutChar(b, 372, '0');
    common::PutChar(b, 375, '0');
    common::PutI32(b, 376, 1);  // hired 1.1.2010
    common::PutI32(b, 380, 1);
    common::PutI32(b, 384, 2010);
    common::PutI32(b, 388, 0);  // still employed: leave year 1900
    common::PutI32(b, 392, 1);
    common::PutI32(b, 396, 1900);
    for (int d = 0; d < p.dependants; ++d) {
        const std::size_t entry = 1048 + 130 * static_cast<std::size_t>(d);
        common::PutTextStr(b, entry, 20, p.surname);
        common::PutTextStr(b, entry + 21, 20, "COPIL");
        common::PutReal6(b, entry + 56 + 6 * 2, 1.0);  // March
        common::PutChar(b, entry + 128, '2');
        common::PutChar(b, entry + 129, '0');
    }
    return r;
}

std::vector<std::uint8_t> IncomeBytes(const Person& p) {
    std::vector<std::uint8_t> r(kIncomeSize, 0);
    Bytes b(r);
    common::PutTextStr(b, 0, 6, std::to_string(p.code));
    common::PutReal6(b, 128 + 84 * 13 + 6 * 2, p.base_salary);  // base salary, March
    common::PutChar(b, 1640, '0');
    common::PutChar(b, 1641, '0');
    common::PutChar(b, 1643, 'A');
    common::PutChar(b, 1644, '0');
    common::PutReal6(b, 1762, 1.0);  // salary coefficient
    return r;
}

std::vector<std::uint8_t> LineBytes(const Person& p) {
    std::vector<std::uint8_t> r(kLineSize, 0);
    Bytes b(r);
    common::PutTextStr(b, 0, 6, std::to_string(p.code));
    common::PutTextStr(b, 14, 20, p.surname);
    common::PutTextStr(b, 35, 20, p.first_name);
    common::PutI32(b, 56, p.category);
    common::PutI32(b, 60, 1);  // payment place
    common::PutI32(b, 64, 0);  // normal calculation
    common::PutI32(b, 68, p.hours_worked);
    common::PutI32(b, 72, 184);  // March 2011: 23 working days
    common::PutTextStr(b, 76, 13, "1800101400010");
    common::PutReal6(b, 90, p.base_salary);
    common::PutReal6(b, 102, p.deduction_type);
    common::PutReal6(b, 402, 1.0);  // timesheet entered, 100 %
    common::PutChar(b, 666, '0');
    common::PutChar(b, 667, '0');
    return r;
}

class ComputeCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = temp_.path();
        company_ = root_ / "SAL2011" / "ALFA";
        fs::create_directories(company_);
        fs::create_directories(root_ / "TP55" / "SAL2010");
        WriteFile(company_ / "IMPOZIT.DAT", std::string(fixture::kTaxTable2011));
        WriteFile(company_ / "NOMEN.DAT", "ALFA SRL\r\n2011\r\n");
    }

    void WriteCompany(const std::vector<Person>& people) { WriteCompanyIn(company_, people); }
    void WriteCompanyIn(const fs::path& folder, const std::vector<Person>& people) {
        std::string venit, evide, stat;
        for (const auto& p : people) {
            Append(venit, EmployeeBytes(p));
            Append(evide, IncomeBytes(p));
            Append(stat, LineBytes(p));
        }
        fs::create_directories(folder);
        WriteFile(folder / "VENIT.DAT", venit);
        WriteFile(folder / "EVIDE.DAT", evide);
        WriteFile(folder / "STAT03.DAT", stat);
    }

    // Runs salarii-cli with `args` and --root; returns its exit code, stdout and
    // stderr in `output`.
    int Run(std::vector<std::string> args, std::string& output,
            const std::vector<std::string>& environment = {}) {
        args.insert(args.begin(), SALARII_CLI_PROGRAM);
        args.push_back("--root");
        args.push_back(root_.string());
        const fixture::ProgramRun run = fixture::RunProgram(args, root_, environment, true);
        output = run.out;
        return run.exit_code;
    }

    std::vector<std::string> ComputeArgs() const {
        return {"compute", "--company", company_.string(), "--date", "31.03.2011",
                "--results", (root_ / "rez.dat").string()};
    }
    std::vector<std::string> ComputeArgs(const std::string& option, const std::string& value) const {
        std::vector<std::string> args = ComputeArgs();
        args.push_back(option);
        args.push_back(value);
        return args;
    }

    double ResultAt(int record, std::size_t offset) const {
        const std::string rez = ReadFile(root_ / "rez.dat");
        const auto* p = reinterpret_cast<const std::uint8_t*>(rez.data());
        return common::GetReal6(common::ConstBytes(p, rez.size()),
                                kResultSize * static_cast<std::size_t>(record) + offset);
    }

    fixture::TempFolder temp_;
    fs::path root_;
    fs::path company_;
};

TEST_F(ComputeCliTest, WorkedMarch2011Cases) {
    struct Expected {
        Person person;
        double pension, unemployment, health, personal_deduction, tax, rest;
        bool card;
    };
    const std::vector<Expected> cases = {
        // The reference: full month, 2000, no dependants.
        {{1, "POPESCU", "ION", 0, 2000, 184}, 210, 10, 110, 130, 246, 1424, false},
        // Two dependants: (1 - 0.5) x (250 + 2 x 100) = 225, up to 230.
        {{2, "IONESCU", "MARIA", 0, 2000, 184, 2}, 210, 10, 110, 230, 230, 1440, false},
        // Up to 1000 the whole base deduction.
        {{3, "POPA", "ELENA", 0, 1000, 184}, 105, 5, 55, 250, 94, 741, false},
        // Half a month worked of a 2000 salary: the same pay as 1000.
        {{4, "DUMITRU", "GHEORGHE", 0, 2000, 92}, 105, 5, 55, 250, 94, 741, false},
        // From 3000 up no personal deduction.
        {{5, "STAN", "ANDREI", 0, 4000, 184}, 420, 20, 220, 0, 534, 2806, false},
        // Deduction type 0: no personal deduction; paid on card.
        {{6, "MUNTEANU", "ANA", 0, 2000, 184, 0, "RO49AAAA1B31007593840000", 0},
         210,
         10,
         110,
         0,
         267,
         1403,
         true},
    };
    std::vector<Person> people;
    for (const auto& c : cases) people.push_back(c.person);
    WriteCompany(people);

    std::string output;
    ASSERT_EQ(Run(ComputeArgs(), output), 0) << output;
    EXPECT_NE(output.find("6 linii calculate"), std::string::npos) << output;

    const std::string stat = ReadFile(company_ / "STAT03.DAT");
    ASSERT_EQ(stat.size(), kLineSize * cases.size());
    ASSERT_EQ(ReadFile(root_ / "rez.dat").size(), kResultSize * cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Expected& e = cases[i];
        SCOPED_TRACE(e.person.surname);
        const int r = static_cast<int>(i);
        EXPECT_EQ(ResultAt(r, 102), e.person.base_salary * e.person.hours_worked / 184);
        EXPECT_EQ(ResultAt(r, 126), e.pension);
        EXPECT_EQ(ResultAt(r, 114), e.unemployment);
        EXPECT_EQ(ResultAt(r, 138), e.health);
        EXPECT_EQ(ResultAt(r, 156), e.personal_deduction);
        EXPECT_EQ(ResultAt(r, 180), e.tax);
        EXPECT_EQ(ResultAt(r, e.card ? 204 : 198), e.rest);
        EXPECT_EQ(ResultAt(r, e.card ? 198 : 204), 0);

        // The line written back at its record number.
        const auto* line = reinterpret_cast<const std::uint8_t*>(stat.data()) + kLineSize * i;
        const common::ConstBytes l(line, kLineSize);
        EXPECT_EQ(common::GetTextStr(l, 0, 6), std::to_string(e.person.code));
        EXPECT_EQ(common::GetReal6(l, 108), e.rest);
        EXPECT_EQ(common::GetReal6(l, 126), e.tax);
        EXPECT_EQ(common::GetReal6(l, 150), e.pension);
        EXPECT_EQ(common::GetReal6(l, 144), e.unemployment);
        EXPECT_EQ(common::GetReal6(l, 132), e.health);
        // The result key is the employee code.
        const std::string rez = ReadFile(root_ / "rez.dat");
        EXPECT_EQ(common::GetTextStr(
                      common::ConstBytes(
                          reinterpret_cast<const std::uint8_t*>(rez.data()) + kResultSize * i,
                          kResultSize),
                      0, 6),
                  std::to_string(e.person.code));
    }

    // Computing again changes nothing: the month is stable.
    ASSERT_EQ(Run(ComputeArgs(), output), 0) << output;
    EXPECT_EQ(ReadFile(company_ / "STAT03.DAT"), stat);
}

TEST_F(ComputeCliTest, ZeroNormIsComputedWithBasePayZeroAndReported) {
    Person p{7, "VASILE", "DAN", 0, 2000, 184};
    WriteCompany({p});
    std::string stat = ReadFile(company_ / "STAT03.DAT");
    common::PutI32(Bytes(reinterpret_cast<std::uint8_t*>(stat.data()), stat.size()), 72, 0);
    WriteFile(company_ / "STAT03.DAT", stat);

    std::string output;
    ASSERT_EQ(Run(ComputeArgs(), output), 0) << output;
    EXPECT_NE(output.find("NORMA 0"), std::string::npos) << output;
    EXPECT_EQ(ResultAt(0, 24), 0);   // base pay
    EXPECT_EQ(ResultAt(0, 102), 0);  // gross
}

TEST_F(ComputeCliTest, MissingFilesExitNonZeroWithTheMessage) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}});
    std::string output;

    fs::rename(company_ / "STAT03.DAT", company_ / "STAT03.BAK");
    EXPECT_NE(Run(ComputeArgs(), output), 0);
    EXPECT_NE(output.find("Reformati statul din contextul anterior"), std::string::npos) << output;
    fs::rename(company_ / "STAT03.BAK", company_ / "STAT03.DAT");

    // The month's own copy IMP03.DAT was made by the run above; without it and
    // without the template there are no coefficients.
    fs::remove(company_ / "IMP03.DAT");
    fs::remove(company_ / "IMPOZIT.DAT");
    EXPECT_NE(Run(ComputeArgs(), output), 0);
    EXPECT_NE(output.find("Nu exista impozitar!!!"), std::string::npos) << output;

    EXPECT_NE(
        Run({"compute", "--company", (root_ / "NIMIC").string(), "--date", "31.03.2011"}, output),
        0);
    EXPECT_FALSE(output.empty());
}

TEST_F(ComputeCliTest, ResultsThatCannotBeWrittenOrAnotherYearLeaveTheMonthAsItWas) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}});
    const std::string before = ReadFile(company_ / "STAT03.DAT");
    for (const fs::path& results : {root_ / "NIMIC" / "rez.dat", root_}) {
        std::string output;
        const std::vector<std::string> args = {"compute", "--company", company_.string(), "--date",
                                               "31.03.2011", "--results", results.string()};
        EXPECT_NE(Run(args, output), 0) << results << "\n" << output;
        EXPECT_NE(output.find(results.string()), std::string::npos) << output;
        EXPECT_EQ(ReadFile(company_ / "STAT03.DAT"), before) << results;
    }
}

TEST_F(ComputeCliTest, DateOutsideTheWorkingYearIsComputedWithAWarning) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}});
    std::string output;
    ASSERT_EQ(Run({"compute", "--company", company_.string(), "--date", "31.03.2012"}, output), 0)
        << output;
    EXPECT_NE(output.find("anul de lucru 2011"), std::string::npos) << output;
    EXPECT_NE(output.find("1 linii calculate"), std::string::npos) << output;
}

TEST_F(ComputeCliTest, HeadlessGoesOnPastACompanyItCannotComputeAndFailsAtTheEnd) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}, {2, "POPA", "ELENA", 0, 1000, 184}});
    // BETA has no coefficients; GAMA's folder is not there.
    const fs::path beta = root_ / "SAL2011" / "BETA";
    WriteCompanyIn(beta, {{1, "STAN", "ANDREI", 0, 4000, 184}});
    WriteFile(beta / "NOMEN.DAT", "BETA SRL\r\n2011\r\n");
    const std::string beta_before = ReadFile(beta / "STAT03.DAT");
    auto line = [](const std::string& name, const std::string& path) {
        return name + std::string(51 - name.size(), ' ') + path + "\r\n";
    };
    WriteFile(root_ / "TP55" / "SAL2010" / "ANALIZA.CFG",
              "   3\r\n" + line("BETA SRL", "\\SAL2011\\BETA") +
                  line("GAMA SRL", "\\SAL2011\\GAMA") + line("ALFA SRL", "\\SAL2011\\ALFA"));

    std::string output;
    EXPECT_EQ(Run({"headless", "--date", "31.03.2011"}, output), 1) << output;
    EXPECT_NE(output.find("BETA SRL: "), std::string::npos) << output;
    EXPECT_NE(output.find("GAMA SRL: "), std::string::npos) << output;
    EXPECT_NE(output.find("2 salariati calculati"), std::string::npos) << output;
    EXPECT_EQ(ReadFile(company_ / "REZ03.DAT").size(), 2 * kResultSize);
    EXPECT_EQ(ReadFile(beta / "STAT03.DAT"), beta_before);
    EXPECT_FALSE(fs::exists(beta / "REZ03.DAT"));
}

TEST_F(ComputeCliTest, CompanyWithOperatorsRequiresTheirLogin) {
    WriteCompany({{1, "POPESCU", "ION", 0, 2000, 184}});
    std::vector<std::uint8_t> op(kOperatorSize, 0);
    Bytes b(op);
    common::PutReal6(b, 0, 3);
    common::PutTextStr(b, 6, 35, "CONTABIL SEF");
    common::PutTextStr(b, 42, 35, "SECRET");
    common::PutReal6(b, 150, 50);
    std::string casier;
    Append(casier, op);
    WriteFile(company_ / "CASIER.DAT", casier);
    const std::string before = ReadFile(company_ / "STAT03.DAT");

    std::string output;
    EXPECT_NE(Run(ComputeArgs(), output), 0) << output;
    EXPECT_NE(Run(ComputeArgs("--operator", "3"), output, {"SALARII_PASSWORD=GRESIT"}), 0)
        << output;
    EXPECT_EQ(output.find("SECRET"), std::string::npos);
    EXPECT_EQ(ReadFile(company_ / "STAT03.DAT"), before);

    ASSERT_EQ(Run(ComputeArgs("--operator", "3"), output, {"SALARII_PASSWORD=secret"}), 0)
        << output;
    EXPECT_NE(ReadFile(company_ / "STAT03.DAT"), before);
}

}  // namespace
