// salarii-cli payroll, then salarii-cli d112, on a small company: two payment
// places, a name with "&" and "<", Romanian letters, a dependant and a medical
// certificate. The XML is read back with a standard parser and its key values
// compared with figures worked out by hand; d112 --check accepts it and
// refuses damaged copies naming the element.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "company/company_settings.h"
#include "support/fixture_company.h"
#include "support/run_program.h"
#include "support/tax_table_2011.h"
#include "support/text_file.h"

namespace {

using fixture::ReadText;
using fixture::WriteText;

namespace fs = std::filesystem;

long long Attr(const pugi::xml_node& n, const char* name) {
    EXPECT_TRUE(n.attribute(name)) << n.name() << " has no " << name;
    return std::atoll(n.attribute(name).value());
}

class D112CliTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;
    fs::path root_ = temp_.path();
    fs::path company_;

    void SetUp() override {
        fs::create_directories(root_ / "TP55" / "SAL2010");
        fixture::FixtureCompany c(root_, 2011);
        company_ = c.folder();
        const int m = 3;
        auto add = [&](const fixture::NewEmployee& person, int place, double base, int hours) {
            return c.AddPaidEmployee(person, m, place, base, hours);
        };

        // Place 1: POPESCU, the whole norm at 2000, his wife co-insured.
        fixture::NewEmployee popescu;
        popescu.code = 1;
        popescu.personal_code = "1800101123450";
        const auto [s1, l1] = add(popescu, 1, 2000, 184);
        auto& wife = c.employee(s1).dependants[0];
        wife.surname = "POPESCU";
        wife.first_name = "MARIA";
        wife.personal_code = "2850202123451";
        wife.relationship = '1';
        wife.month_units[m - 1] = 1;
        (void)l1;

        // Place 2: STEFAN with an S cedilla, 3000; POPA with a certificate of
        // 40 hours, 24 of them paid by the fund (300 of pay, 200 from the fund).
        fixture::NewEmployee stefan;
        stefan.code = 2;
        stefan.surname =
            "\xAA"
            "TEFAN";
        stefan.first_name = "ANA";
        stefan.personal_code = "2850202123451";
        add(stefan, 2, 3000, 184);

        fixture::NewEmployee popa;
        popa.code = 3;
        popa.surname = "POPA";
        popa.first_name = "ELENA";
        popa.personal_code = "1750505123450";
        const auto [s3, l3] = add(popa, 2, 1840, 144);
        c.AddSickLeave(s3, m, l3, {.hours = 40, .fund_hours = 24, .pay = 300, .fund_pay = 200});
        c.line(m, l3).insured_code = 1;
        c.Write();

        fixture::WriteCertificates(company_, m, {fixture::MarchCertificate("3")});

        WriteText(company_ / "IMPOZIT.DAT", fixture::kTaxTable2011);
        WriteText(company_ / "NOMEN.DAT", "ALFA SRL\r\n2011\r\n");
        WriteText(company_ / "LP.DAT",
                  "   1 SEDIU                  641\r\n   2 MAGAZIN                641\r\n");
        WriteText(company_ / "CODCAEN.DAT", "4711\r\n");
        WriteText(company_ / "CASE.DAT", "  40  MS CAS MURES\r\n");
        fs::copy_file(fs::path(SALARII_SOURCE_DIR) / "data" / "DENC.DAT", company_ / "DENC.DAT");
        company::CompanySettingsFile f = company::CompanySettingsTemplate();
        f.head[0] = "SC A&B <PRIMA> SRL";
        f.head[1] = "RO00123456 1";
        f.head[2] = "T\xC2RGU MURE\xAA";  // CP1250 A circumflex, S cedilla
        f.head[3] = "MURE\xAA";
        f.head[4] = "STR. UNIRII";
        f.head[5] = "7";
        f.head[12] = "J26/345/2001";
        f.head[28] =
            "\xAA"
            "ERBAN IOAN";
        f.head[29] = "ADMINISTRATOR";
        f.head[8] = "";  // no apartment, block or phone
        f.head[10] = "";
        f.phone = "";
        company::WriteCompanySettingsFile(company_ / "NOMENSAL.DAT", f);
    }

    fixture::ProgramRun Cli(const std::string& command) {
        return fixture::RunProgram({SALARII_CLI_PROGRAM, command, "--company", company_.string(),
                                    "--date", "31.03.2011", "--root", root_.string()},
                                   root_, {}, true);
    }
    fixture::ProgramRun Check(const fs::path& file) {
        return fixture::RunProgram({SALARII_CLI_PROGRAM, "d112", "--check", file.string()}, root_,
                                   {}, true);
    }
};

TEST_F(D112CliTest, DeclarationOfThePayrollMonth) {
    const fixture::ProgramRun payroll = Cli("payroll");
    ASSERT_EQ(payroll.exit_code, 0) << payroll.out;
    const fixture::ProgramRun d112 = Cli("d112");
    ASSERT_EQ(d112.exit_code, 0) << d112.out;
    const fs::path xml = company_ / "D112_00123456_2011_03.XML";
    EXPECT_NE(d112.out.find(xml.string()), std::string::npos) << d112.out;
    const std::string bytes = ReadText(xml);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(bytes.data(), bytes.size())) << bytes.substr(0, 400);
    const pugi::xml_node root = doc.child("declaratieUnica");
    EXPECT_STREQ(root.attribute("xmlns").value(), "mfp:anaf:dgti:declaratie_unica:declaratie:v1");
    EXPECT_STREQ(root.attribute("luna_r").value(), "3");
    EXPECT_STREQ(root.attribute("an_r").value(), "2011");
    EXPECT_STREQ(root.attribute("nume_declar").value(), "SERBAN");
    EXPECT_STREQ(root.attribute("prenume_declar").value(), "IOAN");

    const pugi::xml_node employer = root.child("angajator");
    EXPECT_STREQ(employer.attribute("cif").value(), "RO00123456");
    EXPECT_STREQ(employer.attribute("den").value(), "SC A&B <PRIMA> SRL");
    EXPECT_NE(bytes.find("den=\"SC A&amp;B &lt;PRIMA&gt; SRL\""), std::string::npos);
    EXPECT_STREQ(employer.attribute("adrSoc").value(),
                 "T\u00C2RGU MURE\u015E,MURE\u015E,STR. UNIRII 7  ");
    EXPECT_STREQ(employer.attribute("caen").value(), "4711");
    EXPECT_STREQ(employer.attribute("casaAng").value(), "MS");
    EXPECT_STREQ(employer.attribute("telSoc").value(), "004");

    // Each obligation pays what it owes less what it deducts; the total is
    // their sum.
    std::map<std::string, pugi::xml_node> lines;
    long long total = 0;
    for (pugi::xml_node a : employer.children("angajatorA")) {
        lines[a.attribute("A_codOblig").value()] = a;
        EXPECT_EQ(Attr(a, "A_plata"), Attr(a, "A_datorat") - Attr(a, "A_deductibil"));
        total += Attr(a, "A_plata");
    }
    EXPECT_EQ(Attr(employer, "totalPlata_A"), total);
    for (const char* code : {"602", "412", "411", "416", "432", "422", "421", "423"}) {
        EXPECT_TRUE(lines.count(code)) << code;
    }
    EXPECT_FALSE(lines.count("419"));

    // Persons: section A first (POPESCU, STEFAN in name order), then POPA in
    // section B for her medical leave.
    std::vector<pugi::xml_node> persons;
    for (pugi::xml_node p : root.children("asigurat")) persons.push_back(p);
    ASSERT_EQ(persons.size(), 3u);
    const char* names[] = {"POPESCU", "STEFAN", "POPA"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_STREQ(persons[i].attribute("numeAsig").value(), names[i]);
        EXPECT_EQ(Attr(persons[i], "idAsig"), static_cast<long long>(i + 1));
    }
    EXPECT_STREQ(persons[0].attribute("dataAng").value(), "01.01.2010");
    const pugi::xml_node wife = persons[0].child("coAsigurati");
    EXPECT_STREQ(wife.attribute("tip").value(), "S");
    EXPECT_STREQ(wife.attribute("cnp").value(), "2850202123451");
    EXPECT_STREQ(wife.attribute("prenume").value(), "MARIA");

    // 2000 and 3000 of gross: pension 10.5 %, unemployment 0.5 %, health 5.5 %,
    // 23 days of 8 hours.
    struct Figures {
        long long gross, pension, unemployment, health;
    };
    const Figures figures[] = {{2000, 210, 10, 110}, {3000, 315, 15, 165}};
    for (std::size_t i = 0; i < 2; ++i) {
        const pugi::xml_node a = persons[i].child("asiguratA");
        EXPECT_EQ(Attr(a, "A_6"), 184);
        EXPECT_EQ(Attr(a, "A_8"), 23);
        EXPECT_EQ(Attr(a, "A_9"), figures[i].gross);
        EXPECT_EQ(Attr(a, "A_13"), figures[i].gross);
        EXPECT_EQ(Attr(a, "A_14"), figures[i].pension);
        EXPECT_EQ(Attr(a, "A_10"), figures[i].unemployment);
        EXPECT_EQ(Attr(a, "A_12"), figures[i].health);
    }
    // The employee contributions are the persons' summed (POPA's own base
    // includes the sick-leave base of 40 h at 35 % of the average wage).
    const pugi::xml_node b4 = persons[2].child("asiguratB4");
    ASSERT_TRUE(b4);
    const pugi::xml_node b3 = persons[2].child("asiguratB3");
    EXPECT_EQ(Attr(b3, "B3_7"), 154);  // 40 / 184 h x 2022 x 0.35 = 153.9
    EXPECT_EQ(Attr(b4, "B4_7"), 1440 + 154);
    EXPECT_EQ(Attr(lines["412"], "A_datorat"), 210 + 315 + Attr(b4, "B4_8"));
    EXPECT_EQ(Attr(lines["422"], "A_datorat"), 10 + 15 + Attr(b4, "B4_4"));
    EXPECT_EQ(Attr(lines["432"], "A_datorat"), 110 + 165 + Attr(b4, "B4_6"));
    // Employer pension: 31.3 % - 10.5 % = 20.8 % of its bases.
    const pugi::xml_node c1 = employer.child("angajatorC1");
    EXPECT_EQ(Attr(c1, "C1_11"), 2000 + 3000 + Attr(b4, "B4_7"));
    EXPECT_EQ(Attr(c1, "C1_T3"), Attr(lines["411"], "A_datorat"));
    EXPECT_EQ(Attr(lines["411"], "A_datorat"),
              std::llround(0.208 * static_cast<double>(Attr(c1, "C1_11") + Attr(c1, "C1_12"))));

    // The certificate: 40 hours of 8, 24 of them the fund's.
    const pugi::xml_node d = persons[2].child("asiguratD");
    ASSERT_TRUE(d);
    EXPECT_STREQ(d.attribute("D_1").value(), "CCMAH");
    EXPECT_STREQ(d.attribute("D_2").value(), "123456");
    EXPECT_STREQ(d.attribute("D_6").value(), "01.03.2011");
    EXPECT_STREQ(d.attribute("D_9").value(), "01");
    EXPECT_STREQ(d.attribute("D_10").value(), "01");
    EXPECT_EQ(Attr(d, "D_14"), 2);
    EXPECT_EQ(Attr(d, "D_15"), 3);
    EXPECT_EQ(Attr(d, "D_16"), 5);
    EXPECT_EQ(Attr(d, "D_17"), 11040);
    EXPECT_STREQ(d.attribute("D_19").value(), "92.0000");
    EXPECT_EQ(Attr(d, "D_20"), 100);
    EXPECT_EQ(Attr(d, "D_21"), 200);

    // Employer statistics: three insured for unemployment; the gross fund is
    // the gross less the fund's sick pay (POPA: 144 of 184 hours of 1840 and
    // 300 of sick pay, 200 of it from the fund).
    const pugi::xml_node b = employer.child("angajatorB");
    EXPECT_EQ(Attr(b, "B_cnp"), 3);
    EXPECT_EQ(Attr(b, "B_brutSalarii"), 2000 + 3000 + 1440 + 300 - 200);

    // The annexes carry the same figures.
    const std::string annex = ReadText(company_ / "ANEXA11.LST");
    EXPECT_NE(
        annex.find(" 4 Total fond de salarii brute" + std::string(30, ' ') + "      6540\r\n"),
        std::string::npos)
        << annex;
    const std::string person_annex = ReadText(company_ / "ANEXA12D.LST");
    EXPECT_NE(person_annex.find("CCMAH"), std::string::npos);

    // The check accepts it; damaged copies are refused naming the element.
    const fixture::ProgramRun check = Check(xml);
    EXPECT_EQ(check.exit_code, 0) << check.out;
    auto damaged = [&](const std::string& from, const std::string& to) {
        std::string copy = bytes;
        const auto at = copy.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) copy.replace(at, from.size(), to);
        const fs::path file = root_ / "DAMAGED.XML";
        WriteText(file, copy);
        const fixture::ProgramRun run = Check(file);
        EXPECT_EQ(run.exit_code, 1) << from;
        return run.out;
    };
    const std::string plata = "A_plata=\"" + std::string(lines["412"].attribute("A_plata").value());
    EXPECT_NE(damaged(plata + "\"", plata + "1\"").find("angajatorA[2]"), std::string::npos);
    EXPECT_NE(damaged("cnpAsig=\"1750505123450\"", "cnpAsig=\"1750505123451\"").find("asigurat[3]"),
              std::string::npos);
    EXPECT_NE(damaged("idAsig=\"3\"", "idAsig=\"4\"").find("asigurat[3]"), std::string::npos);
}

}  // namespace
