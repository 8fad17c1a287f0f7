/*
 * Prints the two annexes of the monthly declaration as fixed-width text: one for the employer and
 * one for each insured person who has medical certificates to declare. The figures arrive already
 * gathered in DeclarationInputs, and what is worked out here is mostly small sums, differences and
 * choices of what to leave blank. Each writer appends lines to the same ReportFile, so the order
 * of calls is the order on paper and the listing directives have to come first. Columns line up
 * only through the widths passed to the padding helpers, so a changed width or label must be
 * matched in the table headings.
 */
#include "fiscal/declaration_annexes.h"

#include <algorithm>
#include <cstdio>

#include "common/text_fit.h"

namespace fiscal {

namespace {

std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}
// The leading blank comes on top of n, so Rule(113) fills 114 columns.
std::string Rule(std::size_t n) {
    return " " + std::string(n, '_');
}

// Counts, days and money all go through here, so they share the DeclaredAmount form and differ
// only in the column width w.
std::string In(double x, std::size_t w) {
    return common::RightAligned(DeclaredAmount(x), w);
}
std::string Padded(std::string_view label, std::size_t w) {
    return common::LeftAligned(label, w);
}

// The separators are written even around empty fields: without a block or an apartment the text
// simply ends in blanks.
std::string Address(const company::CompanySettings& s) {
    return s.locality + "," + s.county + "," + s.street + " " + s.street_number + " " + s.block +
           " " + s.apartment;
}

// Nothing is checked here, so a date of all zeros would print as 00.00.0000. Callers decide
// beforehand whether a date should be shown.
std::string DateText(const personnel::EmployeeDate& d) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", d.day, d.month, d.year);
    return buffer;
}

// Both annexes: 10 characters per inch, portrait, 80 lines (each person
// annex block ends with its own form feed).
void Directive(common::ReportFile& file) {
    common::WriteListingDirectives(file, "10", "P", 2, 80, {});
}

// Section A: the payer's other identification.
void WritePayerSection(common::ReportFile& f, const DeclarationInputs& in) {
    const company::CompanySettings& s = in.settings;
    f.WriteLine(" SECTIUNEA A- Alte date de identificare a platitorului");
    f.WriteLine(" ");
    f.WriteLine(Rule(113));
    f.WriteLine(" Numar Inmatriculare la Registrul  Comertului " + s.trade_register_no +
                Blanks(36) + "Cod CAEN  " + in.activity_code);
    f.WriteLine(" Adresa sediu social      " + Address(s));
    f.WriteLine(" Telefon " + DeclaredPhone(s) + " Fax " + s.fax + " E-mail " + s.email);
    f.WriteLine(" Casa de asigurare de sanatate angajator         " + in.health_house);
    // The risk is held as a fraction and printed as a percentage: 0.002 becomes 0.2 before it is
    // formatted with three decimals.
    f.WriteLine(Blanks(59) + "Tarif de risc (%) " +
                DeclaredDecimals(in.work_accident_risk * 100, 3));
    f.WriteLine(Blanks(59) + "Datoreaza contributii accidente de munca D/N     " +
                std::to_string(in.owes_risk_fund));
    f.WriteLine(Rule(113));
    f.WriteLine();
    f.WriteLine();
}

// Section B: the statistical indicators.
void WriteIndicatorsSection(common::ReportFile& f, const InsuredGathering& g) {
    f.WriteLine(" SECTIUNEA B - Indicatori statistici");
    f.WriteLine(Rule(82));
    f.WriteLine(Padded(" 1 Numar de asigurati somaj", 60) + In(g.unemployment_count, 10));
    f.WriteLine(Padded(" 2 Numar de asigurati concedii si indemnizatii", 60) +
                In(g.leave_count, 10));
    f.WriteLine(Padded(" 3 Numar de asigurati pentru care angajatorul datoreaza CAS ", 60) +
                In(g.pension_count, 10));
    f.WriteLine(Padded(" 4 Total fond de salarii brute", 60) + In(g.gross_wage_fund, 10));
    f.WriteLine(Rule(82));
    f.WriteLine();
    f.WriteLine();
}

// Section C.1: the working conditions.
void WriteConditionsSection(common::ReportFile& f, const payroll::DeclarationTotals& t) {
    // The totals keep the pension figures split over indexes 0 to 10, while the annex shows a
    // single amount for each, so both splits are added up in full.
    double base = 0, employer = 0;
    for (std::size_t i = 0; i <= 10; ++i) {
        base += t.pension_base.at(i);
        employer += t.pension_employer.at(i);
    }
    f.WriteLine(" SECTIUNEA C  ");
    f.WriteLine(" C.1. Conditii de munca ");
    f.WriteLine(Rule(103));
    f.WriteLine(
        " Nr.  Conditii     Total venit    Total baza de calcul        Scutiri       Contributie "
        "CAS");
    f.WriteLine(
        " crt. de munca     realizat       a contributiei pentru       angajator     angajator");
    f.WriteLine("                                  indemnizatii cf.");
    f.WriteLine("                                  O.U.G. 158/2005");
    f.WriteLine("  0    1              2              3                         4             5");
    f.WriteLine(Rule(103));
    // The third width is 46 because it also spans the employer exemptions column, which stays
    // blank; the contribution then falls under the last heading. The string is kept because the
    // whole amount is reported under normal conditions: the other two rows carry no figures, and
    // the total row repeats this one exactly.
    const std::string values = In(base, 11) + In(t.sick_leave_pension_base, 16) + In(employer, 46);
    f.WriteLine("  1    normale      " + values);
    f.WriteLine("  2    deosebite    ");
    f.WriteLine("  3    speciale     ");
    f.WriteLine(Rule(103));
    f.WriteLine("  4    Total        " + values);
    f.WriteLine(Rule(103));
    // Death aid is first set against the employer's pension contribution, and only the part above
    // it is left to recover. Aid of 2000 against a contribution of 1500 gives 500 in row 6; aid of
    // 1000 gives 0. The 0.01 limit keeps a rounding remnant from counting as aid.
    const bool excess = t.death_aid > 0.01 && t.death_aid > t.employer_pension;
    f.WriteLine(Padded("  5 Baza calcul punctaj somaj tehnic beneficiare de scutire", 83) +
                In(0, 10));
    f.WriteLine(
        Padded("  6 Total suma de recuperat de angajator de la BASS, aferenta lunii de raportare",
               83) +
        In(excess ? t.death_aid - t.employer_pension : 0.0, 10));
    f.WriteLine(
        Padded("  7 Total suma de recuperat de angajator de la FAAMBP, aferenta lunii de raportare",
               83) +
        In(0, 10));
    f.WriteLine(Rule(103));
    f.WriteLine();
    f.WriteLine();
}

// Section C.2: the health indemnities, by kind, and their totals.
void WriteIndemnitiesSection(common::ReportFile& f, const payroll::DeclarationTotals& t,
                             const InsuredGathering& g) {
    f.WriteLine("C.2. Indemnizatii sanatate (conform O.U.G. 158/2005)");
    f.WriteLine(Rule(113));
    f.WriteLine(
        " Nr. Tip indemnizatie         Nr.     Total     Zile suportate Zile suportate    Suma "
        "suportata    Suma suportata");
    f.WriteLine(
        " crt.                         cazuri  zile      de angajator   din FNUASS        de "
        "angajator      din FNUASS");
    f.WriteLine(
        "  0  1                          2       3            4              5                 6   "
        "              7");
    f.WriteLine(Rule(113));
    // Each label is 29 bytes wide, which is what puts the figures under their headings. The
    // accented letters are single-byte escapes, so they count as one column each. The character
    // after such an escape must not be a hexadecimal digit, or the compiler would read it as part
    // of the escape.
    static const char* const kLabels[] = {
        "  1 Incapacitate temporara   ", "  2 Prevenire \xEEmbolnavire    ",
        "  3 Sarcina si lauzie        ", "  4 \xCEngrijire copil bolnav   ",
        "  5 Risc maternal            "};
    for (int row = 1; row <= 5; ++row) {
        const SickLeaveFigures r = SickLeaveRow(g, row);
        const std::string figures =
            In(r.cases, 6) + In(r.declared_total_days(), 10) + In(r.declared_employer_days(), 14) +
            In(r.declared_fund_days(), 14) + In(r.employer_amount, 18) + In(r.fund_amount, 18);
        // The first kind has a label of two lines; its figures go on the second, padded to the
        // same 29 columns as the other rows.
        if (row == 1) {
            f.WriteLine(kLabels[0]);
            f.WriteLine("     de munca                " + figures);
        } else {
            f.WriteLine(kLabels[row - 1] + figures);
        }
    }
    // Row -1 is the request for the total, not a kind of indemnity. Only its fund amount is
    // printed, in a width of 80, the sum of the six column widths above (6+10+14+14+18+18), so it
    // ends under the last column.
    const double fund_total = SickLeaveRow(g, -1).fund_amount;
    const double leave = t.leave_fund_contribution;
    // The employer can recover at most what it owes this month. With a contribution of 1000 and
    // indemnities of 1300, row 11 shows 1000, row 12 shows 0 and row 13 carries 300. With
    // indemnities of 400 they show 400, 600 and 0. Rows 12 and 13 are therefore never both above
    // zero.
    const double recovered = std::min(leave, fund_total);
    f.WriteLine(Rule(113));
    f.WriteLine("  6 Total                    " + In(fund_total, 80));
    f.WriteLine(Rule(113));
    auto line = [&](std::string_view label, double value) {
        f.WriteLine(Padded(label, 99) + In(value, 10));
    };
    line("  7 Total contributii pentru concedii si indemnizatii, calculate la fond salarii", leave);
    f.WriteLine(
        "  8 Total contributii pentru concedii si indemnizatii datorate pentru indemnizatiile "
        "suportate din ");
    line("     FAAMBP", 0);
    line("  9 Total contributii datorate pentru concedii si indemnizatii", leave);
    line(
        " 10 Total cuantum prestatii de suportat din bugetul FNUASS pentru concedii si "
        "indemnizatii",
        fund_total);
    line(" 11 Total suma recuperata de angajator din contributia lunii curente", recovered);
    line(" 12 Total suma de virat la FNUASS pentru concedii si indemnizatii", leave - recovered);
    line(" 13 Total suma ramasa de recuperat de la FNUASS pentru concedii si indemnizatii",
         fund_total - leave > 0 ? fund_total - leave : 0.0);
    f.WriteLine(Rule(113));
    f.WriteLine("  ");
    f.WriteLine("  ");
}

}  // namespace

// Writes the directives itself, so it expects a file with nothing printed in it yet.
void WriteEmployerAnnex(common::ReportFile& f, const DeclarationInputs& in) {
    Directive(f);
    WritePayerSection(f, in);
    WriteIndicatorsSection(f, in.insured);
    WriteConditionsSection(f, in.totals);
    WriteIndemnitiesSection(f, in.totals, in.insured);
}

// Writes only the identification part of a block, with neither directives nor a form feed;
// WritePersonAnnexes supplies both and adds the certificates after it. The number is printed as
// given.
void WritePersonAnnex(common::ReportFile& f, int number, const InsuredPerson& p,
                      const DeclarationInputs& in) {
    f.WriteLine(Blanks(74) + "Anexa 1.2");
    f.WriteLine(Blanks(71) + "Anexa asigurat");
    f.WriteLine("    DATE DE IDENTIFICARE A ASIGURATULUI");
    f.WriteLine("    ");
    f.WriteLine("    Nr.crt.   " + std::to_string(number));
    f.WriteLine("    CNP/NIF   " + Padded(p.personal_code, 25) + Blanks(10) +
                "  CNP/NIF anterior ");
    f.WriteLine("    Nume      " + Padded(CleanPersonName(p.surname), 25) + Blanks(10) +
                "  Nume anterior");
    f.WriteLine("    Prenume   " + Padded(CleanPersonName(p.first_name), 25) + Blanks(10) +
                "  Prenume anterior  ");
    f.WriteLine("    ");
    // A leaving date is shown only when it falls in the declared month, whatever the day. For
    // March 2011, 15.03.2011 is printed, while 31.12.2010 or a date in April leaves the field
    // blank.
    const bool left = p.leave_date.month == in.date.month && p.leave_date.year == in.date.year;
    f.WriteLine("    Data angajare  " + common::RightAligned(DateText(p.hire_date), 12) +
                "                    Data plecare " + (left ? DateText(p.leave_date) : ""));
    f.WriteLine("    Casa de asigurari de sanatate a asiguratului  " + in.health_house);
    f.WriteLine(
        "    Asigurat/neasigurat pentru concedii si indemnizatii de asigurari sociale de "
        "sanatate " +
        std::to_string(p.entry.leave_insured));
    f.WriteLine("    " + Padded("Asigurat \xEEn sistemul de asigurari pentru somaj", 85) +
                std::to_string(p.entry.unemployment_insured));
    f.WriteLine("    ");
    f.WriteLine("    DETALII COASIGURATI");
    for (const auto* d : DeclaredCoinsured(p, in.date.month)) {
        // Any relationship other than '1' is printed as a parent. Both words take seven
        // characters, so the codes and names after them stay aligned.
        f.WriteLine(std::string(d->relationship == '1' ? "SOTIE  " : "PARINTE") + "   " +
                    Padded(d->personal_code.str(), 16) + " " +
                    Padded(CleanPersonName(d->surname.str()), 21) + " " +
                    Padded(CleanPersonName(d->first_name.str()), 21));
    }
    f.WriteLine("    ");
}

// Writes one certificate in full, headings included, so a person with three certificates gets
// three of these sections in a row. The insured entry is needed only for its hours per day, from
// which the declared days are worked out.
void WriteCertificateBlock(common::ReportFile& f, const benefits::MedicalCertificate& r,
                           const InsuredEntry& entry) {
    const std::string code = IndemnityCode(r.leave_type);
    char place[8];
    std::snprintf(place, sizeof place, "%02d", r.prescribed_by);
    f.WriteLine(
        "    SECTIUNEA D- Concedii medicale conform Ordonantei de urgenta a Guvernului "
        "nr.158/2005, cu ");
    f.WriteLine("      modificarile si completarile ulterioare ");
    f.WriteLine("    ");
    // Texts start at column 74, whereas amounts are right-aligned in the ten columns after it.
    auto text = [&](std::string_view label, const std::string& value) {
        f.WriteLine(Padded(label, 74) + value);
    };
    auto number = [&](std::string_view label, double value) {
        f.WriteLine(Padded(label, 74) + In(value, 10));
    };
    text("   1 Seria cetificatului de concediu medical", r.series.str());
    text("   2 Numarul certificatului de concediu medical", r.number.str());
    text("   3 Seria cetificatului de concediu medical initial", r.initial_series.str());
    text("   4 Numarul certificatului de concediu medical initial", r.initial_number.str());
    text("   5 Data acordarii certificatului medical (zz.ll.aaaa)", r.issue_date.str());
    text("   6 Data \xEEnceput valabilitate concediu medical", r.start_date.str());
    text("   7 Data \xEEncetare valabilitate concediu medical", r.end_date.str());
    // The child's code is declared only for indemnity code 09; for the others the row is still
    // printed, with an empty value, so the numbering stays complete.
    text("   8 Codul numeric personal al copilului", code == "09" ? r.child_code.str() : "");
    text("   9 Codul indemnizatiei notat pe certificatul de concediu medical", code);
    text("  10 Locul de prescriere a certificatului medical", place);
    text("  11 Cod de urgenta medico-chirurgicala", r.emergency_code.str());
    text("  12 Cod boala infectocontagioasa grupa A", r.disease_code.str());
    text("  13 Numarul avizului medicului expert", r.expert_opinion.str());
    const CertificateDays days = DeclaredDays(r, entry.day_hours);
    number("  14 Zile prestatii (zile lucratoare) suportate de angajator",
           static_cast<double>(days.employer));
    number("  15 Zile prestatii (zile lucratoare) suportate din FNUASS",
           static_cast<double>(days.fund));
    number("  16 Total Zile prestatii (zile lucratoare) aferente concediului medical",
           static_cast<double>(days.total));
    number("  17 Suma veniturilor din ultimele 6 luni", r.base_rounded);
    number("  18 Numar de zile aferente veniturilor din ultimele 6 luni", r.base_days_rounded);
    // The average needs four decimals, so it bypasses the number helper and is aligned to the same
    // ten columns by hand.
    text("  19 Media zilnica a bazei de calcul",
         common::RightAligned(DeclaredDecimals(DailyAverage(r), 4), 10));
    // The employer's share is not stored but is what remains of the pay after the fund's part: 500
    // in all with 300 from the fund gives 200 here.
    number("  20 Indemnizatie sanatate suportata de angajator", r.pay - r.fund_pay);
    number("  21 Indemnizatie sanatate suportata din FNUASS", r.fund_pay);
    f.WriteLine("    ");
}

// The directives are written once, ahead of the loop, so they are there even when nobody has a
// certificate.
void WritePersonAnnexes(common::ReportFile& f, const DeclarationInputs& in) {
    Directive(f);
    int n = 0;
    for (const InsuredPerson* p : DeclarationOrder(in.insured)) {
        // Counted before the people without certificates are skipped, so the printed number is the
        // person's place in DeclarationOrder. If only the first and third have certificates, their
        // annexes are numbered 1 and 3.
        ++n;
        const auto certificates = DeclaredCertificates(*p, in.date);
        if (certificates.empty()) continue;
        WritePersonAnnex(f, n, *p, in);
        for (const auto& r : certificates) WriteCertificateBlock(f, r, p->entry);
        f.WriteLine("    ");
        // Ends the page after the person's last certificate, so the next person starts on a new
        // sheet.
        f.WriteLine("\f");
    }
}

}  // namespace fiscal
