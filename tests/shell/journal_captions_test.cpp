// The journal shows each field under the caption the clerk knows from its
// window; the stored name stays the key (and the CSV's last column).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/journal.h"
#include "common/journal_layout.h"
#include "shell/company_context.h"

namespace {

constexpr std::size_t kFieldColumn = 10;

class JournalCaptionsTest : public ::testing::Test {
  protected:
    void SetUp() override { shell::RegisterJournalLayouts(); }
};

TEST_F(JournalCaptionsTest, EveryFieldOfEveryLayoutHasACaptionInTheProgramsStyle) {
    const std::vector<common::RecordLayout> layouts = common::RegisteredLayouts();
    std::set<std::string> patterns;
    for (const common::RecordLayout& l : layouts) patterns.insert(l.pattern);
    for (const char* p : {"VENIT.DAT", "EVIDE.DAT", "STAT##.DAT", "CEN##.DAT", "CO_CM##.DAT",
                          "ALTE##.DAT", "CASIER.DAT"}) {
        EXPECT_TRUE(patterns.contains(p)) << p;
    }
    for (const common::RecordLayout& l : layouts) {
        std::set<std::string> seen;
        for (const common::JournalField& f : l.fields) {
            const std::string where = l.pattern + " " + f.name + ": \"" + f.caption + "\"";
            ASSERT_FALSE(f.caption.empty()) << where;
            EXPECT_NE(f.caption, f.name) << where;
            EXPECT_EQ(f.caption.find("##"), std::string::npos) << where;
            for (const char c : f.caption) {
                // Upper case, no diacritics: bytes of ASCII only.
                EXPECT_TRUE(static_cast<unsigned char>(c) < 128 && !(c >= 'a' && c <= 'z'))
                    << where;
            }
            // Two fields of a record under one caption could not be told apart.
            EXPECT_TRUE(seen.insert(f.caption).second) << where;
        }
    }
}

TEST_F(JournalCaptionsTest, CaptionsAreTheLabelsOfTheFieldsWindows) {
    struct Case {
        const char* file;
        const char* field;
        const char* caption;
    };
    const Case cases[] = {
        // EVIDENTA PERSONAL
        {"VENIT.DAT", "surname", "NUME SALARIAT"},
        {"VENIT.DAT", "occupation_short", "DENUMIRE PRESCURTA"},
        {"EVIDE.DAT", "bank_number", "CONT BANCAR"},
        // DATE EVIDENTA FISA FISCALA
        {"EVIDE.DAT", "id_card_series", "BI SERIA"},
        {"EVIDE.DAT", "registered_contract_number", "NR.CONTRACT FM"},
        {"VENIT.DAT", "address_street", "ADRESA: STRADA"},
        // FISA CU DEDUCERI PERSONALE, a row a dependant
        {"VENIT.DAT", "dependants[1].surname", "PERSOANA IN INTRETINERE 1: NUME"},
        {"VENIT.DAT", "dependants[4].month_units[07]",
         "PERSOANA IN INTRETINERE 4: UNITATI LUNA 07"},
        {"VENIT.DAT", "monthly_deductions[03].own_units", "DEDUCERI 03.UNITATI ANGAJAT"},
        // The employee's history of the year, by month
        {"EVIDE.DAT", "monthly_history.advance[03]", "ISTORIC 03.AVANS"},
        {"EVIDE.DAT", "monthly_history.base_salary[12]", "ISTORIC 12.SALAR BAZA"},
        // PONTAJ, the payroll line of the month
        {"STAT03.DAT", "base_salary", "SALAR BAZA"},
        {"stat11.dat", "advance", "AVANS"},
        {"STAT03.DAT", "premiums", "PRIME"},
        {"STAT03.DAT", "hours_worked", "ORE LUCRATE"},
        {"STAT03.DAT", "rest_to_pay", "REST PLATA"},
        {"STAT03.DAT", "bonus_hours[2]", "SP.ORE 2"},
        {"STAT03.DAT", "deductions[1]", "RETINERE 1"},
        // CALCUL CONCEDII MEDICALE, the certificates' grid
        {"CO_CM03.DAT", "start_date", "DATA INC."},
        {"CO_CM03.DAT", "pay", "VAL.CM"},
        // TICHETE
        {"ALTE03.DAT", "series_first[2]", "SERIE I. 2"},
        // NOMENCLATOR OPERATORI
        {"CASIER.DAT", "level", "NIVEL"},
        // Not a field of a layout: as stored.
        {"STAT03.DAT", "FISIER NOU", "FISIER NOU"},
        {"LP.DAT", "LINIA 2", "LINIA 2"},
        {"VENIT.DAT", "no_such_field", "no_such_field"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::FieldCaption(c.file, c.field), c.caption) << c.file << " " << c.field;
    }
}

TEST_F(JournalCaptionsTest, TheRowsShowTheCaptionAndTheCsvKeepsTheStoredName) {
    common::JournalRow field;
    field.file = "STAT03.DAT";
    field.field = "base_salary";
    field.before = "2000";
    field.after = "2100";
    EXPECT_EQ(common::JournalCell(field, kFieldColumn), "SALAR BAZA");
    EXPECT_EQ(common::JournalCell(field, kFieldColumn + 1), "2000");

    // A run's results, summarised by their key fields.
    common::JournalRow run;
    run.file = "STAT03.DAT";
    run.field = "REZULTATE (12 CAMPURI)";
    run.before = "hours_worked=160; gross=2000; other=1";
    run.after = "hours_worked=168; gross=2100; other=1";
    EXPECT_EQ(common::JournalCell(run, kFieldColumn), "REZULTATE (12 CAMPURI)");
    EXPECT_EQ(common::JournalCell(run, kFieldColumn + 1),
              "ORE LUCRATE=160; VENIT BRUT=2000; other=1");
    EXPECT_EQ(common::JournalCell(run, kFieldColumn + 2),
              "ORE LUCRATE=168; VENIT BRUT=2100; other=1");
    // A line of a text file is no summary, whatever it holds.
    common::JournalRow line;
    line.file = "STAT03.DAT";
    line.field = "LINIA 1";
    line.before = "gross=1";
    EXPECT_EQ(common::JournalCell(line, kFieldColumn + 1), "gross=1");

    const std::string csv = common::JournalCsv({field, run});
    EXPECT_NE(csv.find(",CAMP,VALOARE VECHE,VALOARE NOUA,CAMP TEHNIC\r\n"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",SALAR BAZA,2000,2100,base_salary\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",REZULTATE (12 CAMPURI),ORE LUCRATE=160; VENIT BRUT=2000; other=1,"),
              std::string::npos)
        << csv;
}

}  // namespace
