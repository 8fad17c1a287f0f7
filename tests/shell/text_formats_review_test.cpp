// The company's text files written out byte by byte as they are stored (CR LF
// lines, fixed columns), against the readers and writers.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/paths.h"
#include "company/company_register.h"
#include "company/company_settings.h"
#include "company/tax_table.h"
#include "mocks/scripted_operator.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace fs = std::filesystem;

namespace {

using fixture::Pad;
using fixture::ReadText;
using fixture::WriteText;

// Puts CR LF after each line, the last one included, so an empty string in the list stands for a
// blank stored line and an empty list gives an empty text.
std::string Crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// Each test works in a temporary installation of its own. The helpers under test find their files
// through the installation root or through paths built here from root_ and program_.
class TextFormatsTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override {
        root_ = temp_.path();
        program_ = root_ / "TP55" / "SAL2010";
        fs::create_directories(program_);
        // These two calls belong to no object, so what they set would carry over from one test to
        // the next. Both are set again before each test body runs.
        common::SetInstallationRoot(root_);
        company::SetCompanySettingsFileName(company::kSettingsFileName);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    fs::path program_;
    ScriptedOperator op_;
};

// The register goes through read, write and read again. The input is deliberately uneven, so the
// first read has to bring it to one form and the write has to store that form in fixed columns.
TEST_F(TextFormatsTest, CompanyRegisterColumns) {
    const std::string path50 = "\\SAL2011\\" + std::string(41, 'P');  // 50 characters
    const fs::path file = program_ / "ANALIZA.CFG";
    WriteText(file,
              Crlf({
                  "   4",
                  Pad("Alfa Srl", 51) + "\\SAL2011\\ALFA",
                  Pad("BETA", 51) + path50,                                 // columns 52-101
                  Pad("GAMA", 51) + Pad("\\SAL2011\\GAMA", 50) + "   OLD",  // after column 101
                  Pad("DELTA", 50) + "d: \\ firme\\delta",
              }));
    const company::CompanyRegister reg = company::ReadCompanyRegister(file);
    ASSERT_EQ(reg.count, 4);
    // Names come back in capitals and padded to 50 characters, while the paths below are compared
    // without trailing blanks.
    EXPECT_EQ(reg.entry(1).name, Pad("ALFA SRL", 50));
    EXPECT_EQ(reg.entry(1).path, "\\SAL2011\\ALFA");
    EXPECT_EQ(reg.entry(2).path, path50);
    // The path field ends at column 101, so the word OLD that follows it is dropped on reading and
    // is missing from the file written back.
    EXPECT_EQ(reg.entry(3).path, "\\SAL2011\\GAMA");
    // This line was padded to 50 instead of 51, so its drive letter stands in column 51. The
    // reader must still pick up that letter, take out the blanks inside the path and turn it into
    // capitals.
    EXPECT_EQ(reg.entry(4).path, "D:\\FIRME\\DELTA");

    // Written back: count in 4, name to column 51, path from column 52.
    company::WriteCompanyRegister(file, reg);
    EXPECT_EQ(ReadText(file), Crlf({
                                  "   4",
                                  Pad("ALFA SRL", 51) + "\\SAL2011\\ALFA",
                                  Pad("BETA", 51) + path50,
                                  Pad("GAMA", 51) + "\\SAL2011\\GAMA",
                                  Pad("DELTA", 51) + "D:\\FIRME\\DELTA",
                              }));
    // Reading the written file gives the same entries, so the form the writer stores is stable:
    // another read and write would change nothing.
    EXPECT_EQ(company::ReadCompanyRegister(file).entries, reg.entries);
}

TEST_F(TextFormatsTest, NewCompanyNomenDatRegisterLineAndCommonFiles) {
    // The text ends in a control byte with no line end after it. A copy made line by line could
    // drop that byte or add a CR LF, so the comparison further down holds just for a copy of the
    // bytes.
    const std::string impozit = "0.16    IMPOZIT\r\n\x1a";  // copied as it is
    WriteText(program_ / "IMPOZIT.DAT", impozit);
    company::InstallSettings install;
    install.nomen_line46 = "L46";
    install.other_program_folders = {"\\P7", "\\P8", "\\P9", "\\P10", "\\P11", "\\P12"};
    company::NewCompany c = company::NewCompanyDefaults("SALARII", 2011, install);
    c.name = "ALFA";
    // The folder is derived from the bare name, so the name has to be set first. The register and
    // NOMEN.DAT show the longer SC ALFA SRL, but the folder is still called ALFA.
    c.company_folder = company::CompanyFolderFromName(c.name);
    c.fiscal_code = "RO123";
    c.registration = "J40/1/2011";
    company::CompanyRegister reg;
    // The register starts empty, so the new company becomes entry 1. The checks below read files
    // that this call creates, hence the assertion that stops the test on failure.
    ASSERT_TRUE(company::CreateCompany(reg, program_ / "ANALIZA.CFG", c, "SALARII", install, op_));

    // The file has exactly 60 lines. Those not assigned below stay empty and are expected as bare
    // CR LF, so a line written out of place shows up as a difference.
    std::vector<std::string> nomen(60);
    // Lines are numbered from 1 as in the file, so line(46) is nomen[45]. The returned reference
    // lets the assignments below write straight into the list.
    auto line = [&](int n) -> std::string& { return nomen[static_cast<std::size_t>(n - 1)]; };
    // The first line joins three inputs: the full company name closed by a dollar sign, then the
    // fiscal code and the registration number with a blank between them, closed by a second dollar
    // sign.
    line(1) = "SC ALFA SRL$RO123 J40/1/2011$";
    line(2) = "2011";
    line(3) = "30";
    line(4) = "NU";
    line(5) = "A4";
    line(10) = "BUCURESTI";  // county
    line(11) = "RO123";
    line(12) = "BUCURESTI";  // address
    line(13) = "BANCA";
    line(14) = "CONT";
    line(15) = "J40/1/2011";
    line(21) = "SC ALFA SRL";
    line(23) = "15 1 14 4 10 10";
    line(24) = "15 4 14 2 10 10";
    line(26) = "TRUE";
    for (int n = 27; n <= 32; ++n) line(n) = "0";
    line(33) = line(34) = "\\P7";
    line(39) = "\\P8";
    line(40) = "\\P9";
    line(41) = "\\P10";
    line(42) = "\\P11";
    line(43) = "\\P12";
    line(45) = "\\TP55\\TIPAR_DR.EXE";
    line(46) = "L46";
    line(47) = "\\TP55\\TIPAR.EXE";
    line(48) = "\\TP55\\LIST.EXE";
    // The company folder lies under SAL2011, the year given to the defaults, although the program
    // folder passed to the call is SAL2010.
    const fs::path company = root_ / "SAL2011" / "ALFA";
    EXPECT_EQ(ReadText(company / "NOMEN.DAT"), Crlf(nomen));
    EXPECT_EQ(ReadText(company / "IMPOZIT.DAT"), impozit);
    EXPECT_EQ(ReadText(program_ / "ANALIZA.CFG"),
              Crlf({"   1", Pad("SC ALFA SRL", 51) + "\\SAL2011\\ALFA"}));
}

// First the file is missing and must be created from the template. Then a filled file replaces it,
// is read field by field, and is written back for a comparison of the bytes.
TEST_F(TextFormatsTest, CompanySettingsTemplateAndLines) {
    const fs::path file = root_ / "NOMENSAL.DAT";
    ASSERT_TRUE(company::EnsureCompanySettingsFile(root_));
    EXPECT_EQ(ReadText(file), Crlf({"Den.societate",
                                    "Cod fiscal",
                                    "Localitate",
                                    "Judet",
                                    "Strada",
                                    "Nr",
                                    "Codpostal",
                                    "Etaj",
                                    "Ap",
                                    "Scara",
                                    "Bl",
                                    "Sector",
                                    "J00/00000/0000",
                                    "banca1",
                                    "fil1",
                                    "cont1",
                                    "banca2",
                                    "fil2",
                                    "cont2",
                                    "banca3",
                                    "fil3",
                                    "cont3",
                                    "banca4",
                                    "fil4",
                                    "cont4",
                                    "Tipang",
                                    "Zisalarii",
                                    "tipsoc,tipcard,tipret",
                                    "Numerep",
                                    "Functie",
                                    "Maxlin",
                                    "0    Nr. sporuri proc. la tarifar",
                                    "0    Nr. sporuri proc. la ore lucrate",
                                    "0    Nr. sporuri in suma fixa",
                                    "0    Nr. tipuri retineri (den:16, cont)",
                                    "Telefon",
                                    "Email",
                                    "Semnaturi",
                                    "Cod judet CAS",
                                    "Fax"}));

    // Every line into its field; the count lines as the writer puts them.
    std::vector<std::string> lines;
    for (int n = 1; n <= 31; ++n) lines.push_back("L" + std::to_string(n));
    lines[1] = "RO123 1";
    lines[25] = "     7";
    lines[26] = "    15";
    lines[27] = "113";
    lines[30] = "    60";
    for (const std::string& l : {
             std::string("    2    Nr. sporuri proc. la tarifar"),
             std::string("*SPOR A"),
             std::string("SPOR B"),
             std::string("    1    Nr. sporuri proc. la ore lucrate"),
             std::string("SPOR ORE"),
             std::string("    1    Nr. sporuri in suma fixa"),
             std::string("xTICHETE"),
             std::string("    2     Nr. tipuri retineri (den:16, cont)"),
             std::string("*POPRIRE        4281"),
             std::string("CAR             4282"),
             std::string("TEL"),
             std::string("MAIL"),
             std::string("SEMN"),
             std::string("093"),
             std::string("FAX"),
         }) {
        lines.push_back(l);
    }
    WriteText(file, Crlf(lines));
    company::CompanySettings s;
    company::ReadCompanySettings(root_, s, op_);
    EXPECT_EQ(s.company_name, "L1");
    EXPECT_EQ(s.fiscal_code, "RO123");
    EXPECT_EQ(s.fiscal_flag, '1');
    const std::vector<std::string> address = {
        s.locality,  s.county,    s.street, s.street_number, s.postal_code,      s.floor,
        s.apartment, s.staircase, s.block,  s.sector,        s.trade_register_no};
    for (std::size_t i = 0; i < address.size(); ++i) {
        EXPECT_EQ(address[i], "L" + std::to_string(i + 3));
    }
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(s.bank[b].name, "L" + std::to_string(14 + 3 * b));
        EXPECT_EQ(s.bank[b].branch, "L" + std::to_string(15 + 3 * b));
        EXPECT_EQ(s.bank[b].account, "L" + std::to_string(16 + 3 * b));
    }
    EXPECT_EQ(s.employer_type, 7);
    EXPECT_EQ(s.pay_day, 15);
    EXPECT_EQ(s.company_type_flag, '1');
    EXPECT_EQ(s.card_type, '1');
    EXPECT_EQ(s.deduction_mode, '3');
    EXPECT_EQ(s.representative_name, "L29");
    EXPECT_EQ(s.representative_function, "L30");
    EXPECT_EQ(s.lines_per_page, 60);
    EXPECT_EQ(s.bonus_count, (std::array<int, 3>{2, 1, 1}));
    EXPECT_EQ(s.bonus_names[0][0].str(), "*SPOR A");
    // The flag is a copy of the name's first character. The name itself keeps that character, as
    // the line above shows, so writing the name back restores the stored line.
    EXPECT_EQ(s.bonus_flag[0][0], '*');
    EXPECT_EQ(s.bonus_names[1][0].str(), "SPOR ORE");
    EXPECT_EQ(s.bonus_flag[2][0], 'x');
    ASSERT_EQ(s.deduction_count, 2);
    // The stored name is the whole line with its account. The account number is also read
    // separately, from the digits after the 16 columns of the denomination.
    EXPECT_EQ(s.deduction_types[0].name.str(), "*POPRIRE        4281");
    EXPECT_EQ(s.deduction_types[0].account, 4281);
    EXPECT_EQ(s.deduction_types[1].account, 4282);
    EXPECT_EQ(s.phone, "TEL");
    EXPECT_EQ(s.email, "MAIL");
    EXPECT_EQ(s.signatures, "SEMN");
    // Kept as text, since a number would lose the leading zero.
    EXPECT_EQ(s.cas_county_code.str(), "093");
    EXPECT_EQ(s.fax, "FAX");
    EXPECT_TRUE(op_.messages.empty());

    // A read followed by a write must leave the file byte for byte as it was, including the blanks
    // before the counts and the differing gaps after them.
    const std::string before = ReadText(file);
    company::WriteCompanySettingsFile(file, company::ReadCompanySettingsFile(file));
    EXPECT_EQ(ReadText(file), before);
}

// One set of lines serves three checks: the parsed values, the file written from them, and the
// copy made for a month.
TEST_F(TextFormatsTest, CoefficientsFileColumns) {
    // As the coefficients window writes it: numbers each followed by two
    // blanks (line 1 alone), padded to column 40, the comment from column 41.
    const std::vector<std::string> lines = {
        Pad("0.16", 40) + "IMPOZIT PE SALARIU 16%",
        Pad("2500000  1000000  ", 40) + "DEDUCERI",
        Pad("6700000.0  20220000.0  ", 40) + "SALARII",
        Pad("0.3130  0.363  0.413  0.1050  0.00150  ", 40) + "CAS",
        Pad("0.005  0.006  ", 40) + "SOMAJ",
        Pad("0.052  0.055  ", 40) + "SANATATE",
        Pad("0.0075  ", 40) + "ITM",
        Pad("0.0085  ", 40) + "FNUASS",
        Pad("0.0025  ", 40) + "FOND GARANTARE",
        Pad("1  ", 40) + "CHELTUIELI PROFESIONALE ( 1 FARA CHELTUIELI)",
        Pad("0  ", 40) + "DATOREAZA FOND RISC",
    };
    const company::TaxTableFile f = company::ParseTaxTableLines(lines);
    const company::TaxTable& t = f.values;
    // The rates are compared exactly, which works because the parser and the compiler both turn
    // the same decimal text into the nearest double.
    EXPECT_EQ(t.income_tax_rate, 0.16);
    EXPECT_EQ(t.base_deduction, 2500000);
    EXPECT_EQ(t.extra_deduction, 1000000);
    EXPECT_EQ(t.minimum_wage, 6700000);
    EXPECT_EQ(t.average_wage, 20220000);
    EXPECT_EQ(t.cas_normal, 0.3130);
    EXPECT_EQ(t.cas_difficult, 0.363);
    EXPECT_EQ(t.cas_special, 0.413);
    EXPECT_EQ(t.cas_employee, 0.1050);
    EXPECT_EQ(t.work_accident_risk, 0.00150);
    EXPECT_EQ(t.unemployment_employer, 0.005);
    EXPECT_EQ(t.unemployment_employee, 0.006);
    EXPECT_EQ(t.health_employer, 0.052);
    EXPECT_EQ(t.health_employee, 0.055);
    EXPECT_EQ(t.labour_inspection, 0.0075);
    EXPECT_EQ(t.sick_leave_fund, 0.0085);
    EXPECT_EQ(t.wage_guarantee_fund, 0.0025);
    EXPECT_EQ(t.professional_expenses_switch, 1);
    EXPECT_EQ(t.owes_risk_fund, 0);
    EXPECT_EQ(f.comments[0], "IMPOZIT PE SALARIU 16%");
    EXPECT_EQ(f.comments[9], "CHELTUIELI PROFESIONALE ( 1 FARA CHELTUIELI)");

    const fs::path file = root_ / "IMPOZIT.DAT";
    company::WriteTaxTableFile(file, f);
    // Trailing zeros have to survive as well: 0.3130 and 6700000.0 are expected as typed, though
    // as numbers they equal 0.313 and 6700000.
    EXPECT_EQ(ReadText(file), Crlf(lines));

    // The month's copy is the template line by line.
    ASSERT_TRUE(company::EnsureMonthTaxFile(root_, 3));
    // Month 3 gives a file name with two digits, IMP03.DAT. The template it is copied from is the
    // IMPOZIT.DAT written just above into the same folder.
    EXPECT_EQ(ReadText(root_ / "IMP03.DAT"), Crlf(lines));
}

}  // namespace
