/*
 * Follows the declaration 112 from payroll data to the files handed over. The fixture writes a
 * small company, runs its March 2011 payroll and declares it from disk, while the later tests fill
 * DeclarationInputs by hand to reach single rules of rounding, deduction and naming. The XML is
 * read back with pugixml and mostly also passed to CheckDeclaration, so writer and check have to
 * agree; the annexes are compared with the same inputs. The last tests start the outside
 * validation tool, copy the files for filing and damage a good declaration to see each fault
 * named. A scripted operator supplies the answers and records messages, confirmations and started
 * programs.
 */
#include "fiscal/monthly_declaration.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

#include "common/paths.h"
#include "common/program_settings.h"
#include "common/record_file.h"
#include "common/text_fit.h"
#include "company/work_context.h"
#include "fiscal/declaration_annexes.h"
#include "fiscal/declaration_check.h"
#include "fiscal/filing_copy.h"
#include "fiscal/validation_tool.h"
#include "mocks/scripted_operator.h"
#include "payroll/month_context.h"
#include "payroll/payroll_run.h"
#include "personnel/employee_files.h"
#include "support/fixture_company.h"
#include "support/tax_table_2011.h"

namespace {

using fixture::FixtureCompany;
using fixture::NewEmployee;

// A missing attribute reads as an empty string and so as 0. An expected 0 therefore also holds
// when the attribute is absent, and decimals are cut at the point.
long long Attr(const pugi::xml_node& n, const char* name) {
    return std::atoll(n.attribute(name).value());
}

// Gives the first line with this code, or an empty node, which tests as false. That lets the
// callers check the absence of a line with EXPECT_FALSE.
pugi::xml_node Obligation(const pugi::xml_node& employer, const std::string& code) {
    for (pugi::xml_node a : employer.children("angajatorA")) {
        if (code == a.attribute("A_codOblig").value()) return a;
    }
    return {};
}

// March 2011: employee 1 (S with cedilla in the surname, a spouse) at 3000,
// employee 2 at 2000 with a certificate of 40 hours, employee 3 without a
// timesheet (percentage 0). A company name with "&" and "<", no phone.
class DeclarationTest : public ::testing::Test {
  protected:
    // Must stay ahead of company, whose initializer takes its path; members are built in the order
    // of declaration.
    fixture::TempFolder temp;
    FixtureCompany company{temp.path(), 2011};
    ScriptedOperator op;
    company::WorkContext ctx;
    common::CalendarDate date;

    void SetUp() override {
        common::SetDate(date, 31, 3, 2011);
        for (int code : {1, 2, 3}) {
            NewEmployee s;
            s.code = code;
            s.surname = code == 1 ? "\xAA"
                                    "TEFAN-POP"
                                  : "NUME" + std::to_string(code);
            s.first_name = code == 1 ? "ANA MARIA" : "ION";
            s.personal_code = code == 2 ? "2850202123451" : "1800101123450";
            const int slot = company.AddEmployee(s);
            payroll::PayrollLine l = FixtureCompany::LineFor(s, 1);
            l.base_salary = code == 1 ? 3000 : 2000;
            l.hours_worked = 184;
            l.norm_hours = 184;
            // All three lines carry 184 hours worked, so the zero percentage is what keeps
            // employee 3 out of the declared persons.
            l.salary_percent = code == 3 ? 0 : 1;
            l.part_time_code = '0';
            l.contract_code = '0';
            company.AddLine(3, l);
            if (code == 1) {
                auto& d = company.employee(slot).dependants[0];
                d.surname = "POP";
                d.first_name = "ELENA";
                d.personal_code = "2850202123451";
                d.relationship = '1';
                // Index 2 is March, counting the months from zero.
                d.month_units[2] = 1;
                // A child, and a parent past the tenth entry: neither is declared.
                for (std::size_t i : {std::size_t{1}, std::size_t{10}}) {
                    auto& other = company.employee(slot).dependants[i];
                    // Copying the spouse carries the name and the month units along, so these two
                    // entries are as complete as the declared one and differ in personal code,
                    // relationship and position.
                    other = d;
                    other.personal_code = "1800101123450";
                    other.relationship = i == 1 ? '2' : '4';
                }
            }
        }
    }

    // The order matters: the company files must be on disk before the employee index is built from
    // the folder, and the month is opened before its payroll runs. A failed ASSERT here returns
    // from Open only, not from the test that called it.
    void Open() {
        company.Write();
        std::ofstream(company.folder() / "IMPOZIT.DAT", std::ios::binary) << fixture::kTaxTable2011;
        std::ofstream(company.folder() / "CODCAEN.DAT") << "6201\r\n";
        std::ofstream(company.folder() / "CASE.DAT") << "1 BUCURESTI\r\n";
        ctx.CompanyFolder = company.folder();
        ctx.WorkingYear = 2011;
        ctx.WorkingDate = date;
        ctx.CompanySettings.company_name = "SC A&B <UNU> SRL";
        ctx.CompanySettings.fiscal_code = "RO123";
        // The literal is split because E is a hexadecimal digit: written together, the escape
        // would swallow it and no longer mean the one byte AA.
        ctx.CompanySettings.representative_name =
            "\xAA"
            "ERBAN IOANA";
        ctx.CompanySettings.representative_function = "ADMINISTRATOR \"SEF\"";
        ctx.PaymentPlaceList.AddEntry(1, 0, "", "SEDIU", 'C', ' ');
        personnel::BuildEmployeeIndex(ctx.CompanyFolder, ctx.EmployeeList, nullptr, op);
        ASSERT_TRUE(payroll::OpenMonth(ctx, op, 'S', date));
        ASSERT_TRUE(payroll::RunPayroll(ctx, op, date, false, true));
    }

    // EXPECT is used because ASSERT needs a function returning void. On failure the operator's
    // last message is shown and an empty text goes back, which the caller's own checks then
    // refuse.
    std::string Declare() {
        const auto path = fiscal::WriteDeclarationFile(ctx, op, date, {});
        EXPECT_TRUE(path) << (op.messages.empty() ? "" : op.messages.back());
        if (!path) return {};
        EXPECT_EQ(path->filename(), "D112_123_2011_03.XML");
        return common::ReadWholeFile(*path);
    }
};

TEST_F(DeclarationTest, PayrollMonthDeclaredAndAcceptedByTheCheck) {
    // A certificate of employee 3, who has no timesheet: no person of the file,
    // still counted in the employer's indemnity table.
    benefits::MedicalCertificate certificate = benefits::NewCertificate("3");
    // 16 hours are 2 days of 8, expected below in C2_13 next to one case in C2_11 and the pay of
    // 200 in C2_15.
    certificate.sick_hours = 16;
    certificate.pay = 200;
    std::vector<benefits::MedicalCertificate> certificates{certificate};
    benefits::WriteMedicalCertificates(company.folder(), 3, certificates);
    Open();
    const std::string bytes = Declare();
    // rfind from position 0 can match only at the very start, so nothing, not even a byte order
    // mark, may precede the XML header.
    ASSERT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(bytes.data(), bytes.size()));
    const pugi::xml_node root = doc.child("declaratieUnica");
    EXPECT_STREQ(root.attribute("xmlns").value(), "mfp:anaf:dgti:declaratie_unica:declaratie:v1");
    EXPECT_STREQ(root.attribute("luna_r").value(), "3");
    // The single name field of the settings is split at the space into surname and first name, and
    // the cedilla is dropped. The quotes in the function must survive escaping and parsing.
    EXPECT_STREQ(root.attribute("nume_declar").value(), "SERBAN");
    EXPECT_STREQ(root.attribute("prenume_declar").value(), "IOANA");
    EXPECT_STREQ(root.attribute("functie_declar").value(), "ADMINISTRATOR \"SEF\"");

    const pugi::xml_node employer = root.child("angajator");
    EXPECT_STREQ(employer.attribute("den").value(), "SC A&B <UNU> SRL");
    EXPECT_STREQ(employer.attribute("telSoc").value(), "004");
    EXPECT_STREQ(employer.attribute("telFisc").value(), "004 ");
    EXPECT_STREQ(employer.attribute("caen").value(), "6201");
    EXPECT_STREQ(employer.attribute("casaAng").value(), "BU");
    // The phone numbers 004 above are filled in for the file alone; the company settings must not
    // be changed by writing a declaration.
    EXPECT_TRUE(ctx.CompanySettings.phone.empty());

    // 5000 of gross: 10.5 % pension, 0.5 % unemployment, 5.5 % health.
    EXPECT_EQ(Attr(Obligation(employer, "412"), "A_datorat"), 525);
    // The base is 3000 + 2000. Were employee 3 counted with another 2000, this line would be 35
    // instead of 25.
    EXPECT_EQ(Attr(Obligation(employer, "422"), "A_datorat"), 25);
    EXPECT_EQ(Attr(Obligation(employer, "432"), "A_datorat"), 275);
    // Employer: 20.8 % pension, 0.5 % unemployment.
    EXPECT_EQ(Attr(Obligation(employer, "411"), "A_datorat"), 1040);
    EXPECT_EQ(Attr(Obligation(employer, "421"), "A_datorat"), 25);
    EXPECT_FALSE(Obligation(employer, "419"));
    // The total adds up A_plata, what remains to be paid after deductions, and not A_datorat, what
    // is owed.
    long long sum = 0;
    for (pugi::xml_node a : employer.children("angajatorA")) sum += Attr(a, "A_plata");
    EXPECT_EQ(Attr(employer, "totalPlata_A"), sum);
    EXPECT_EQ(Attr(employer.child("angajatorB"), "B_brutSalarii"), 5000);
    EXPECT_EQ(Attr(employer.child("angajatorB"), "B_cnp"), 2);
    EXPECT_EQ(Attr(employer.child("angajatorC2"), "C2_11"), 1);
    EXPECT_EQ(Attr(employer.child("angajatorC2"), "C2_13"), 2);
    EXPECT_EQ(Attr(employer.child("angajatorC2"), "C2_15"), 200);

    // Employee 3 has no timesheet: two persons, numbered 1 and 2 in the list's
    // name order (the S with cedilla sorts after the plain letters).
    std::vector<pugi::xml_node> persons;
    for (pugi::xml_node p : root.children("asigurat")) persons.push_back(p);
    ASSERT_EQ(persons.size(), 2u);
    // The surname is NUME2 in the company's files; the digit is dropped on the way into the
    // declaration.
    EXPECT_STREQ(persons[0].attribute("numeAsig").value(), "NUME");
    EXPECT_STREQ(persons[1].attribute("numeAsig").value(), "STEFAN_POP");
    EXPECT_STREQ(persons[1].attribute("prenAsig").value(), "ANA_MARIA");
    // The numbers follow the declared persons and not the employee codes: number 1 is employee 2,
    // and number 2 is employee 1.
    EXPECT_STREQ(persons[0].attribute("idAsig").value(), "1");
    EXPECT_STREQ(persons[1].attribute("idAsig").value(), "2");
    EXPECT_FALSE(persons[0].child("coAsigurati"));
    const pugi::xml_node spouse = persons[1].child("coAsigurati");
    // Of the three dependants of employee 1 only the spouse appears, so no second element may
    // follow.
    EXPECT_FALSE(spouse.next_sibling("coAsigurati"));
    EXPECT_STREQ(spouse.attribute("tip").value(), "S");
    EXPECT_STREQ(spouse.attribute("nume").value(), "POP");
    const pugi::xml_node a = persons[1].child("asiguratA");
    EXPECT_EQ(Attr(a, "A_6"), 184);
    // 184 hours at 8 a day are 23 days; A_14 below is 10.5 % of 3000, that is 315.
    EXPECT_EQ(Attr(a, "A_8"), 23);
    EXPECT_EQ(Attr(a, "A_13"), 3000);
    EXPECT_EQ(Attr(a, "A_14"), 315);

    EXPECT_TRUE(fiscal::CheckDeclaration(bytes).empty());

    const std::string employer_annex = common::ReadWholeFile(company.folder() / "ANEXA11.LST");
    EXPECT_EQ(employer_annex.rfind("  @C10  @L80  @OP     \x1BM\x0F\r\n", 0), 0u);
    EXPECT_NE(employer_annex.find("\r\n Telefon 004 Fax "), std::string::npos);
    // The label has 30 characters and the 30 spaces bring it to 60; the amount is then
    // right-aligned in 10.
    EXPECT_NE(employer_annex.find(" 4 Total fond de salarii brute" + std::string(30, ' ') +
                                  "      5000\r\n"),
              std::string::npos);
    // No medical leave: the person annex is its directive line alone.
    const std::string person_annex = common::ReadWholeFile(company.folder() / "ANEXA12D.LST");
    EXPECT_EQ(std::count(person_annex.begin(), person_annex.end(), '\n'), 1);
}

TEST_F(DeclarationTest, FailureLeavesNoFile) {
    Open();
    // The payroll has already succeeded in Open, so it is the declaration alone that meets the
    // missing file. It must return no path and leave nothing under the final name.
    std::filesystem::remove(company.folder() / "CEN03.DAT");
    EXPECT_FALSE(fiscal::WriteDeclarationFile(ctx, op, date, {}));
    EXPECT_FALSE(std::filesystem::exists(company.folder() / "D112_123_2011_03.XML"));
}

TEST(DeclarationParts, PersonNamesAndIndemnityCodes) {
    // Letters with diacritics become plain ones, and an inner hyphen or space becomes an
    // underscore. Digits, lowercase letters and a separator left at the end are dropped, so "ION 2
    // " gives ION and "ion" gives nothing.
    const std::pair<const char*, const char*> names[] = {{"\xAA"
                                                          "TEFAN",
                                                          "STEFAN"},
                                                         {"POP-IONESCU", "POP_IONESCU"},
                                                         {"ION 2 ", "ION"},
                                                         {"\xC3"
                                                          "NDREI \xDE"
                                                          "ICU",
                                                          "ANDREI_TICU"},
                                                         {"ion", ""},
                                                         {"", ""}};
    for (const auto& [stored, declared] : names) {
        EXPECT_EQ(fiscal::CleanPersonName(stored), declared) << stored;
    }
    EXPECT_EQ(fiscal::IndemnityCode(5), "01");
    EXPECT_EQ(fiscal::IndemnityCode(6), "15");
    EXPECT_EQ(fiscal::IndemnityCode(3), "00");

    // Indemnity rows: 08 maternity in row 3, 09 a sick child in row 4, 15
    // maternal risk in row 5, the rest (00 included) in row 1.
    fiscal::InsuredGathering g;
    g.persons.emplace_back();
    // One certificate of each leave type, 0 to 7. The expected cases 5, 0, 1, 1 and 1 add up to 8,
    // so each certificate lands in exactly one row.
    for (std::int32_t type : {0, 1, 2, 3, 4, 5, 6, 7}) {
        benefits::MedicalCertificate r = benefits::NewCertificate("1");
        r.leave_type = type;
        r.sick_hours = 8;
        g.persons[0].certificates.push_back(r);
    }
    const int cases[] = {5, 0, 1, 1, 1};
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(fiscal::SickLeaveRow(g, row).cases, cases[row - 1]) << "row " << row;
    }
    // Row -1 stands for the whole table and counts all eight certificates.
    EXPECT_EQ(fiscal::SickLeaveRow(g, -1).cases, 8);
}

TEST(DeclarationParts, ObligationPresenceAndTotal) {
    // An amount that rounds to zero gives no line, unless the last argument asks for the line even
    // at zero, as for 602 below.
    EXPECT_FALSE(fiscal::ObligationLine("431", "5502XXXXXX", 0.004, 0, false));
    EXPECT_TRUE(fiscal::ObligationLine("602", "20470101XX", 0, 0, true));
    fiscal::DeclarationInputs in;
    common::SetDate(in.date, 31, 3, 2011);
    in.month_norm = 184;
    in.owes_risk_fund = 0;
    // Pension: 100 owed less 100 of the death aid leaves 0 to pay, and the other 50 go to C1_6.
    // Accidents: 10 - 4 = 6. The guarantee fund of 7 stays out of the total, so the employer pays
    // 0 + 6 = 6.
    in.totals.employer_pension = 100;
    in.totals.death_aid = 150;  // deducted up to the pension, the rest in C1_6
    in.totals.accident_fund = 10;
    in.totals.accident_sick_pay = 4;
    in.totals.guarantee_fund = 7;
    const std::string bytes = fiscal::WriteMonthlyDeclaration(in);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(bytes.data(), bytes.size()));
    const pugi::xml_node employer = doc.child("declaratieUnica").child("angajator");
    EXPECT_EQ(Attr(Obligation(employer, "411"), "A_plata"), 0);
    EXPECT_EQ(Attr(Obligation(employer, "416"), "A_plata"), 6);
    EXPECT_FALSE(Obligation(employer, "423"));
    EXPECT_EQ(Attr(employer, "totalPlata_A"), 6);
    EXPECT_EQ(Attr(employer.child("angajatorC1"), "C1_6"), 50);
    EXPECT_STREQ(employer.attribute("dat").value(), "0");

    // Without a month norm the writer throws instead of producing a file with meaningless figures.
    in.month_norm = 0;
    EXPECT_THROW(fiscal::WriteMonthlyDeclaration(in), fiscal::DeclarationError);
}

TEST(DeclarationParts, MedicalLeaveWithoutCertificateIsMadeUpFromTheHistory) {
    fiscal::DeclarationInputs in;
    common::SetDate(in.date, 31, 3, 2011);
    in.month_norm = 184;
    fiscal::InsuredPerson p;
    p.entry.section = 2;
    p.personal_code = "1800101123450";
    p.surname = "POP";
    p.first_name = "ION";
    // No certificate is attached, so the writer has to derive one. Hours: 40 in all, 24 of them
    // the fund's, make 5, 3 and 2 days of 8 hours. Pay: 500 in all less the fund's 300 leaves 200
    // for the employer.
    p.sick_hours = 40;
    p.fund_sick_hours = 24;
    p.sick_pay_history = 500;
    p.fund_sick_pay_history = 300;
    p.insured_code = 0;
    in.insured.persons = {p};
    // 40 x 2058 x 0.35 / 168 is 171.5, computed a hair below it.
    in.month_norm = 168;
    in.average_wage = 2058;
    const std::string bytes = fiscal::WriteMonthlyDeclaration(in);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(bytes.data(), bytes.size()));
    const pugi::xml_node d = doc.child("declaratieUnica").child("asigurat").child("asiguratD");
    // The made-up certificate gets fixed values for what the history does not hold, and the
    // declared month's last day as its date. CheckDeclaration must accept these further down.
    EXPECT_STREQ(d.attribute("D_1").value(), "MF");
    EXPECT_STREQ(d.attribute("D_2").value(), "1");
    EXPECT_STREQ(d.attribute("D_5").value(), "31.03.2011");
    EXPECT_STREQ(d.attribute("D_9").value(), "01");
    EXPECT_STREQ(d.attribute("D_10").value(), "00");
    EXPECT_EQ(Attr(d, "D_14"), 2);
    EXPECT_EQ(Attr(d, "D_15"), 3);
    EXPECT_EQ(Attr(d, "D_16"), 5);
    EXPECT_EQ(Attr(d, "D_20"), 200);
    EXPECT_EQ(Attr(d, "D_21"), 300);
    // The exact half has to round up to 172. Rounding the slightly smaller computed value as it
    // stands would give 171.
    EXPECT_EQ(Attr(doc.child("declaratieUnica").child("asigurat").child("asiguratB3"), "B3_7"),
              172);
    EXPECT_TRUE(fiscal::CheckDeclaration(bytes).empty());

    common::ReportFile annex("ANEXA12D.LST");
    fiscal::WritePersonAnnexes(annex, in);
    const std::string& text = annex.text();
    EXPECT_NE(text.find("    Nr.crt.   1\r\n"), std::string::npos);
    // Labels padded to 74, numbers right-aligned in 10.
    const auto labelled = [&](std::string label, const std::string& value) {
        // The label is taken by value because the padding changes it.
        label.resize(74, ' ');
        return text.find(label + value + "\r\n") != std::string::npos;
    };
    EXPECT_TRUE(labelled("   1 Seria cetificatului de concediu medical", "MF"));
    EXPECT_TRUE(labelled("  16 Total Zile prestatii (zile lucratoare) aferente concediului medical",
                         "         5"));
    EXPECT_TRUE(labelled("  21 Indemnizatie sanatate suportata din FNUASS", "       300"));
    // A person with medical leave gets a page ended by a form feed, unlike the payroll month
    // above, whose person annex is one line.
    EXPECT_NE(text.find("\f"), std::string::npos);
}

TEST(ValidationTool, NamedInItsSettingAndStartedThroughTheJavaSetting) {
    fixture::TempFolder temp;
    // The installation root is shared by the whole process, so the value found here is put back at
    // the end for the tests that follow.
    const auto saved_root = common::InstallationRoot();
    common::SetInstallationRoot(temp.path());
    ScriptedOperator op;
    // Nothing is saved yet, so this is the default path; after SaveValidationTool the saved one is
    // read instead.
    EXPECT_EQ(fiscal::ReadValidationTool(temp.path()), "c:\\dist\\DUKIntegrator.jar");
    const auto jar = temp.path() / "DUKIntegrator.jar";
    std::ofstream(jar) << "jar";
    fiscal::SaveValidationTool(temp.path(), jar.string());
    EXPECT_EQ(fiscal::ReadValidationTool(temp.path()), jar.string());
    const auto java = temp.path() / "java";
    std::ofstream(java) << "#!/bin/sh\n";
    std::filesystem::permissions(java, std::filesystem::perms::owner_all);
    // The setting may hold options after the program. They must come before -jar, since Java
    // passes whatever follows the jar on to the tool itself.
    common::WriteProgramSetting(common::kJavaRuntimeSetting, java.string() + " -Xmx512m");

    EXPECT_TRUE(fiscal::StartValidationTool(op, jar.string(), temp.path() / "D112.XML"));
    ASSERT_EQ(op.started_programs.size(), 1u);
    EXPECT_EQ(op.started_programs[0].first, java);
    EXPECT_EQ(op.started_programs[0].second,
              (std::vector<std::string>{"-Xmx512m", "-jar", jar.string(),
                                        (temp.path() / "D112.XML").string()}));

    // A tool named from our folder is still that file when Java runs in the company's.
    const auto saved_cwd = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    std::filesystem::create_directories(temp.path() / "SOC");
    EXPECT_TRUE(
        fiscal::StartValidationTool(op, "DUKIntegrator.jar", temp.path() / "SOC" / "D112.XML"));
    std::filesystem::current_path(saved_cwd);
    ASSERT_EQ(op.started_programs.size(), 2u);
    // Index 2 is the jar, after -Xmx512m and -jar. The relative name must have become a full path
    // before the start.
    EXPECT_EQ(op.started_programs[1].second[2], jar.string());
    // Leaves one recorded start, so that the count of 1 at the end proves that neither refused
    // call below started anything.
    op.started_programs.pop_back();

    // Not installed: the message names the setting, nothing is started.
    EXPECT_FALSE(fiscal::StartValidationTool(op, (temp.path() / "NU.jar").string(), "D112.XML"));
    ASSERT_FALSE(op.messages.empty());
    EXPECT_NE(op.messages.back().find("NUME112.CFG"), std::string::npos);
    // Now the jar exists and Java does not, so the message has to name the Java setting and no
    // longer that of the tool.
    common::WriteProgramSetting(common::kJavaRuntimeSetting, "/nu/exista/java");
    EXPECT_FALSE(fiscal::StartValidationTool(op, jar.string(), "D112.XML"));
    EXPECT_NE(op.messages.back().find("Java"), std::string::npos);
    EXPECT_NE(op.messages.back().find("PROGRAME.CFG, cheia {#502"), std::string::npos);
    EXPECT_EQ(op.started_programs.size(), 1u);
    common::SetInstallationRoot(saved_root);
}

TEST(FilingCopy, CopiesTheDeclarationRefusesItsOwnFolderAndNamesWhatFailed) {
    fixture::TempFolder temp;
    ScriptedOperator op;
    const auto company = temp.path() / "FIRMA";
    std::filesystem::create_directories(company);
    company::CompanySettings settings;
    settings.fiscal_code = "RO123";
    // Card type '2' adds fcard.dbf to the XML and the two annexes. A file that is missing from the
    // folder is still listed, and it is the copying that reports it.
    settings.card_type = '2';
    common::CalendarDate date;
    common::SetDate(date, 31, 3, 2011);
    for (const char* name : {"D112_123_2011_03.XML", "ANEXA11.LST", "ANEXA12D.LST"}) {
        // Each file contains its own name, so a copy can be traced to its source.
        std::ofstream(company / name) << name;
    }
    const auto files = fiscal::DeclarationFilingFiles(company, settings, date);
    ASSERT_EQ(files.size(), 4u);  // fcard.dbf is missing

    // The target is the company folder written in a roundabout way. Comparing the paths as text
    // would miss that and copy the files onto themselves.
    EXPECT_EQ(fiscal::CopyForFiling(op, files, company / "." / ".." / "FIRMA"), 0);
    EXPECT_NE(op.messages.back().find("folderul societatii"), std::string::npos);

    const auto out = temp.path() / "DISCHETA";
    EXPECT_EQ(fiscal::CopyForFiling(op, files, out), 3);
    EXPECT_EQ(common::ReadWholeFile(out / "ANEXA11.LST"), "ANEXA11.LST");
    EXPECT_NE(op.messages.back().find("fcard.dbf"), std::string::npos);

    // Again: each existing file is replaced only when the operator agrees.
    op.answers = {false, true, false};
    EXPECT_EQ(fiscal::CopyForFiling(op, files, out), 1);
    EXPECT_EQ(op.confirmations.size(), 3u);
}

// The declared days of a certificate (D_14, D_15, D_16) and of the indemnity
// table (C2_13, C2_14, C2_12): each figure is its hours divided by the day's
// hours and rounded once, so a total may be one less or more than its parts.
TEST(DeclarationParts, DeclaredDaysRoundEachFigureOnce) {
    struct Case {
        int day_hours;
        std::vector<std::pair<double, double>> certificates;  // sick hours, of them the fund's
        std::array<int, 3> d;   // employer, fund and total days of the first certificate
        std::array<int, 3> c2;  // the same of the table's first row
    };
    // For 16 hours with 4 of the fund the employer has 12 / 8 = 1.5 days, declared as 2, the fund
    // 0.5, declared as 1, and the total is 2 and not 3. For 6 hours with 3 of the fund both parts
    // are 0.375 and give 0, while the total of 0.75 gives 1.
    const Case cases[] = {
        {8, {{8, 4}}, {1, 1, 1}, {1, 1, 1}},
        {8, {{16, 4}}, {2, 1, 2}, {2, 1, 2}},
        {8, {{6, 3}}, {0, 0, 1}, {0, 0, 1}},
        {8, {{40, 24}}, {2, 3, 5}, {2, 3, 5}},
        // A 4-hour day: 1 + 1.5 days, 2.5 in all.
        {4, {{10, 6}}, {1, 2, 3}, {1, 2, 3}},
        // Two half days each: the table sums the days before rounding them.
        {8, {{8, 4}, {8, 4}}, {1, 1, 1}, {1, 1, 2}},
    };
    // Builds the attributes as they stand in the file, separated by one space, with the last space
    // cut off. The search therefore also needs them to be neighbours in this order.
    const auto attributes = [](const std::string& prefix, const char* const(&names)[3],
                               const std::array<int, 3>& v) {
        std::string text;
        for (int i = 0; i < 3; ++i) {
            text +=
                prefix + names[i] + "=\"" + std::to_string(v[static_cast<std::size_t>(i)]) + "\" ";
        }
        return text.substr(0, text.size() - 1);
    };
    for (const Case& c : cases) {
        fiscal::DeclarationInputs in;
        common::SetDate(in.date, 31, 3, 2011);
        in.month_norm = 184;
        fiscal::InsuredPerson p;
        p.entry.section = 2;
        p.entry.day_hours = c.day_hours;
        p.personal_code = "1800101123450";
        p.surname = "POP";
        p.first_name = "ION";
        for (const auto& [sick, fund] : c.certificates) {
            benefits::MedicalCertificate r = benefits::NewCertificate("1");
            r.sick_hours = sick;
            r.fund_hours = fund;
            p.certificates.push_back(r);
            // The person's hours are kept equal to the sum of the certificates, so both sources
            // tell the same story.
            p.sick_hours += sick;
            p.fund_sick_hours += fund;
        }
        in.insured.persons = {p};
        const std::string d = attributes("D_", {"14", "15", "16"}, c.d);
        SCOPED_TRACE(d);
        const std::string bytes = fiscal::WriteMonthlyDeclaration(in);
        EXPECT_NE(bytes.find(d), std::string::npos);
        // The case lists employer, fund and total, but the table starts with the total: C2_12 is
        // the total, C2_13 the employer's days and C2_14 the fund's.
        const std::array<int, 3> c2 = {c.c2[2], c.c2[0], c.c2[1]};
        EXPECT_NE(bytes.find(attributes("C2_1", {"2", "3", "4"}, c2)), std::string::npos);
        const auto failures = fiscal::CheckDeclaration(bytes);
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(failures.empty()) << failures.front();

        // The annexes print the same days.
        common::ReportFile person("ANEXA12D.LST");
        fiscal::WritePersonAnnexes(person, in);
        std::string label =
            "  16 Total Zile prestatii (zile lucratoare) aferente concediului medical";
        label.resize(74, ' ');
        EXPECT_NE(person.text().find(label + common::RightAligned(c.d[2], 10)), std::string::npos);
        common::ReportFile employer("ANEXA11.LST");
        fiscal::WriteEmployerAnnex(employer, in);
        const std::string row =
            "     de munca                " + common::RightAligned(c.certificates.size(), 6) +
            common::RightAligned(c.c2[2], 10) + common::RightAligned(c.c2[0], 14) +
            common::RightAligned(c.c2[1], 14);
        EXPECT_NE(employer.text().find(row), std::string::npos) << employer.text();
    }
}

TEST(DeclarationCheck, DamagedDeclarationsRefusedNamingTheElement) {
    fiscal::DeclarationInputs in;
    common::SetDate(in.date, 31, 3, 2011);
    in.month_norm = 184;
    in.totals.total_income_tax = 400;
    in.totals.employer_unemployment = 25;
    fiscal::InsuredPerson p;
    p.personal_code = "1800101123450";
    p.surname = "POP";
    p.first_name = "ION";
    // The same person twice is accepted. Only the second gets the certificate, which is why its
    // failures are named under asigurat[2].
    in.insured.persons = {p, p};
    // Two days of 8 hours, half a day borne by the fund: 1.5 and 0.5 days
    // rounded apart, 2 days in all.
    benefits::MedicalCertificate r = benefits::NewCertificate("0");
    r.sick_hours = 16;
    r.fund_hours = 4;
    r.base_rounded = 20788;  // a daily average of 162.40625: up to 162.4063
    r.base_days_rounded = 128;
    in.insured.persons[1].sick_hours = 16;
    in.insured.persons[1].certificates = {r};
    const std::string good = fiscal::WriteMonthlyDeclaration(in);
    ASSERT_TRUE(fiscal::CheckDeclaration(good).empty()) << fiscal::CheckDeclaration(good).front();
    EXPECT_NE(good.find("D_14=\"2\" D_15=\"1\" D_16=\"2\""), std::string::npos);
    EXPECT_NE(good.find("C2_12=\"2\" C2_13=\"2\" C2_14=\"1\""), std::string::npos);
    EXPECT_NE(good.find("D_19=\"162.4063\""), std::string::npos);

    // Works on a copy of the good declaration, changes the first occurrence only and gives the
    // first failure. An accepted file gives an empty text, in which no element name can be found.
    auto damaged = [&](const std::string& from, const std::string& to) {
        std::string bytes = good;
        const auto at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) bytes.replace(at, from.size(), to);
        const auto failures = fiscal::CheckDeclaration(bytes);
        return failures.empty() ? std::string() : failures.front();
    };
    EXPECT_NE(damaged("A_plata=\"400\"", "A_plata=\"401\"").find("angajatorA[1]"),
              std::string::npos);
    // The persons must be numbered without a gap, so 3 after 1 is refused.
    EXPECT_NE(damaged("idAsig=\"2\"", "idAsig=\"3\"").find("asigurat[2]"), std::string::npos);
    // The last digit of a personal code is a check digit computed from the other twelve, so
    // changing it alone makes the code invalid. The first occurrence belongs to the first person.
    EXPECT_NE(damaged("cnpAsig=\"1800101123450\"", "cnpAsig=\"1800101123451\"").find("asigurat[1]"),
              std::string::npos);
    EXPECT_NE(damaged("C6_ct=\"25\"", "C6_ct=\"26\"").find("angajatorC6"), std::string::npos);
    // Without the closing tag the XML cannot be parsed, and the failure is reported for the
    // document instead of an element.
    EXPECT_NE(damaged("</angajator>", "").find("document"), std::string::npos);
    EXPECT_NE(damaged("<angajatorB ", "<angajatorX ").find("angajatorX"), std::string::npos);
    struct Damage {
        std::string from, to, named;
    };
    const Damage refused[] = {
        // A day's rounding apart from its parts is the most a total may differ.
        {"D_16=\"2\"", "D_16=\"5\"", "asigurat[2]/asiguratD[1]"},
        {"C2_12=\"2\"", "C2_12=\"1\"", "angajatorC2"},
        {"A_plata=\"400\"", "A_plata=\"400x\"", "angajatorA[1]"},
        {"<angajatorC1 ", "<!--angajatorC1 ", "angajatorC1"},
        {"<angajatorA A_codOblig=\"602\"", "<!--", "linia 602"},
        {"<asiguratA ", "<!--asiguratA ", "asigurat[1]"},
        {"A_codOblig=\"412\"", "A_codOblig=\"421\"", "angajatorA[7]: linia 421 apare de doua ori"},
        {"C2_11=\"1\"", "C2_11=\"1", "document (angajatorC2, linia 14)"},
    };
    for (const Damage& d : refused) {
        std::string bytes = good;
        const auto at = bytes.find(d.from);
        ASSERT_NE(at, std::string::npos) << d.from;
        bytes.replace(at, d.from.size(), d.to);
        // Commented out: the rest of the element's line closes the comment.
        if (d.to.rfind("<!--", 0) == 0) bytes.replace(bytes.find("/>", at), 2, "-->");
        // All failures are joined here, since one damage may cause several and the expected one
        // need not come first.
        std::string all;
        for (const std::string& f : fiscal::CheckDeclaration(bytes)) all += f + "\n";
        EXPECT_NE(all.find(d.named), std::string::npos) << d.from << "\n" << all;
    }
}

}  // namespace
