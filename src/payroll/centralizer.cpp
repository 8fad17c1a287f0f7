/*
 * Adds up the employees' payroll results of a month into the employer's totals and prints them as
 * the centralizer, the recapitulation, the accounting note and the cost distribution.
 * ComputeEmployerTotals is the core: it sums the results by category group, derives pension and
 * fund amounts from the sums, and from 2018 replaces some of them by the newer rules.
 * BuildCentralizerSet passes one set of totals to all the listings, so that they agree, and
 * returns the outputs in a set. The silent variants write CEN.LST alone and return the totals for
 * the declarations.
 */
#include "payroll/centralizer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "common/field_table.h"
#include "common/file_helpers.h"
#include "common/file_names.h"
#include "common/record_codec.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "common/report_file.h"
#include "common/safe_write.h"
#include "company/work_context.h"
#include "payroll/engine.h"
#include "payroll/listing_row.h"
#include "payroll/month_context.h"
#include "payroll/payroll_file.h"
#include "payroll/period_rules.h"

namespace payroll {

namespace {

// Adding 0.0 turns a negative zero into a plain zero, so a tiny negative sum such as -0.3 does not
// carry a minus sign into a listing or a record.
double Round0(double x) {
    return common::RoundDecimals(0, x) + 0.0;
}

constexpr std::string_view kCentralizerTitle =
    "      CENTRALIZATORUL STATELOR DE PLATA A SALARIILOR PE LUNA ";

// The category groups of the recapitulation, in print order.
struct GroupLabel {
    char group;
    std::string_view label;
};
// The characters are the keys of EmployerTotals::groups, as CategoryGroup gives them. A group
// whose key is not in this table gets no block of its own, though its employees still count in the
// general total.
constexpr std::array<GroupLabel, 9> kGroupLabels = {{{'0', "CAS normal"},
                                                     {'1', "Patron"},
                                                     {'2', "Conv.speciale"},
                                                     {'3', "Conventie"},
                                                     {'4', "Cenz./C.A."},
                                                     {'5', "Pensionari"},
                                                     {'7', "CAS special"},
                                                     {'9', "Conv.cu CAS"},
                                                     {'X', "Contr.drepturi autor"}}};

// From 2018 the unemployment columns hold the CAM and its base.
void WriteCentralizerHeader(common::ReportFile& f, bool card, bool rules_2018) {
    // The four heading lines stand over the four rows of WriteResultBlock, so a column added,
    // removed or resized there has to be changed here as well, in both the card and the 2018
    // variants.
    f.WriteLine(std::string(" Loc plata   Nr.ang.   Tarifar") + "  Denumire loc plata");
    f.WriteLine(std::string(" OrCO      C.O. OrCM      C.M.  Reg.imp.     Prime") +
                (rules_2018 ? "  R. total  ORE CMdin CAS  Baza CAM"
                            : "  R. total  ORE CMdin CAS FondSomaj"));
    f.WriteLine(std::string(rules_2018
                                ? "     Total       CAM       CAS      CASS Chlt.pers  Ven. net "
                                  "Ded. baza Ded. supl Impozabil"
                                : "     Total     Somaj       CAS  Sanatate Chlt.pers  Ven. net "
                                  "Ded. baza Ded. supl Impozabil") +
                "S.techic" + " Alte ven.   Impozit");
    f.WriteLine(card ? "     Avans Pl.inLuna  Retineri  Tot.card  Tot.casa"
                     : "     Avans Pl.inLuna  Retineri Tot.plata");
    f.WriteLine(std::string(150, '-'));
}

// One block of four lines: a place record or a group total.
void WriteResultBlock(common::ReportFile& f, std::string_view key, std::string_view name,
                      const PayrollResult& r, bool card, int deduction_count, bool rules_2018) {
    // The group blocks and the general total pass an empty key, which leaves the ten columns of
    // the place code blank.
    f.WriteLine(ListingRow()
                    .Right(key, 10)
                    .Int(r.person_count, 10)
                    .Num(r.base_salary, 10)
                    .Text("  ")
                    .Left(name, 35)
                    .str());
    // Each pair of hours and pay follows the heading's order. The last column changes its meaning
    // with the rules: the base of the CAM from 2018, the unemployment base before.
    f.WriteLine(ListingRow()
                    .Num(r.vacation_hours, 5)
                    .Num(r.vacation_pay, 10)
                    .Num(r.sick_hours, 5)
                    .Num(r.sick_pay, 10)
                    .Num(r.adjustments, 10)
                    .Num(r.premiums, 10)
                    .Num(r.gross, 10)
                    .Num(r.fund_sick_hours, 5)
                    .Num(r.sick_pay_fund, 10)
                    .Num(rules_2018 ? r.employer_base : r.unemployment_base, 10)
                    .str());
    // The total here is the gross plus the bonuses paid outside it, so it can exceed the "R.
    // total" of the row above, which is the gross alone.
    f.WriteLine(ListingRow()
                    .Num(r.gross + r.non_gross_bonuses, 10)
                    .Num(rules_2018 ? r.work_insurance() : r.unemployment_contribution, 10)
                    .Num(r.pension_contribution, 10)
                    .Num(r.health_contribution, 10)
                    .Num(r.deducted_flagged, 10)
                    .Num(r.net_income, 10)
                    .Num(r.personal_deduction, 10)
                    .Num(r.extra_deduction, 10)
                    .Num(r.taxable_income, 10)
                    .Num(r.tech_unemployment_pay, 8)
                    .Num(r.other_taxable, 10)
                    .Num(r.income_tax, 10)
                    .str());
    // Built in steps because the number of columns varies: with cards the pay is split into card
    // and cash, otherwise both are added into one "Tot.plata" column.
    ListingRow last;
    last.Num(r.advance, 10).Num(r.month_payments, 10).Num(DeductionsOf(r, deduction_count), 10);
    if (card) {
        last.Num(r.pay_card, 10).Num(r.pay_cash, 10);
    } else {
        last.Num(r.pay_card + r.pay_cash, 10);
    }
    f.WriteLine(last.str());
    // The blank line makes the block five lines long, which is the 5 the page checks in
    // CentralizerFile reserve.
    f.WriteLine();
}

// Before 2008 the employer's pension base of a group is capped at the
// person's cap (5 average wages) for each full-time norm of hours the group
// was paid for: worked, vacation and medical leave. A group without hours, or
// a month without a norm, gives no count to cap by and is left as it is.
constexpr int kGroupPensionCapUntil = 200801;  // first month without the group cap
// Months are compared as year * 100 + month, so August 2007 is 200708. From then on group '4' is
// added to the normal group in ComputePension.
constexpr int kAuditorsInNormalGroupFrom = 200708;

// These hours are the measure of the group cap. Category 19 is measured with the same function, so
// that its hours can be added to those of group '9'.
double PaidHours(const PayrollResult& r) {
    return r.hours_worked + r.vacation_hours + r.sick_hours;
}

double GroupPensionBase(double base, double hours, std::int32_t norm,
                        const company::TaxTable& tax) {
    if (norm <= 0 || hours <= 0) return base;
    // With an average wage of 1000, a norm of 160 and 320 paid hours, the cap is 5 * 1000 * 320 /
    // 160 = 10000: a base of 12000 is cut to 10000, a base of 9000 stays.
    const double cap = Round0(kPensionCapAverageWages * tax.average_wage * hours / norm);
    return std::min(base, cap);
}

// The common width makes the values of the one-value and two-value lines start in the same column.
std::string Label(std::string_view text, std::size_t width = 62) {
    return ListingRow().Left(text, width).str();
}

// A labelled line of the totals block: a value, or a base and its amount.
struct TotalsLines {
    // Held by reference: the report has to outlive this object, which the two totals blocks ensure
    // by keeping it local.
    common::ReportFile& f;
    void operator()(std::string_view label, double value) const {
        f.WriteLine(ListingRow().Text(Label(label)).Num(value, 15).str());
    }
    void operator()(std::string_view label, double base, double amount) const {
        f.WriteLine(ListingRow().Text(Label(label)).Num(base, 15).Num(amount, 15).str());
    }
};

std::string Rated(std::string_view label, double rate) {
    char percent[32];
    // The rate is a fraction: 0.25 is printed as " 25.00%:". The doubled percent sign prints a
    // single one.
    std::snprintf(percent, sizeof percent, " %.2f%%:", rate * 100);
    return std::string(label) + percent;
}

// The totals block from 2018: the employee's CAS and CASS, the tax, the
// employer's CAM and special-conditions CAS.
void WriteTotalsBlock2018(common::ReportFile& f, const EmployerTotals& t) {
    const TotalsLines one{f};
    // The same object under a second name; the number of arguments picks the overload, and the
    // name only tells the reader whether a line has one value or a base and an amount.
    const TotalsLines& two = one;
    const PayrollResult& a = t.all;
    one("Total salariati:", t.persons);
    one("Total fond salarii:", a.gross);
    one("Total general salarii somaj tehnic   :", a.tech_unemployment_pay);
    one("Suma netaxabila (salariu minim):", t.non_taxable);
    // The rate only labels the line. The amount printed beside the base is the one already held in
    // the totals and is not worked out again here, so it keeps the rounding with which it was
    // made.
    two(Rated("CAS asigurati (pensii)", t.cas_rate), a.pension_base, a.pension_contribution);
    two(Rated("CAS angajator conditii deosebite", t.special_rate), t.special_base, t.special_cas);
    two(Rated("CASS asigurati (sanatate)", t.health_rate), t.employee_health_base,
        t.employee_health);
    two(Rated("Impozit pe salarii", t.tax_rate), a.taxable_income, t.income_tax);
    two(Rated("CAM angajator (asiguratorie pentru munca)", t.cam_rate), t.work_insurance_base,
        t.work_insurance);
    one("    din care CM suportate din FNUASS:", a.sick_pay_fund);
    one("Ajutoare de deces sau similare:", t.death_aid);
    one("Total de plata (CAS+CASS+impozit+CAM):", t.to_pay);
    one("Numar total angajati:", t.persons);
    one("Numar total angajati cu dezabilitati", t.disabled);
    one("Total contrib.pers.dezabil.", t.disabled_contribution);
}

// The totals block, in CEN.LST and in RECAP.LST.
void WriteTotalsBlock(common::ReportFile& f, const EmployerTotals& t) {
    // The choice hangs on the flag in the totals, not on the date, so CEN.LST and RECAP.LST print
    // the same form for the same totals.
    if (t.rules_2018) {
        WriteTotalsBlock2018(f, t);
        return;
    }
    const TotalsLines one{f};
    const TotalsLines& two = one;
    const PayrollResult& a = t.all;
    one("Total salariati:", t.persons);
    one("Total fond salarii:", a.gross);
    one("Total general salarii somaj tehnic   :", a.tech_unemployment_pay);
    one("Total general salarii pentru CAS norm:", t.normal_base);
    two("Total pentru CAS normal:", t.normal_base, t.normal_cas);
    one("Total general salarii pentru CAS spec:", t.special_base);
    two("Total pentru CAS special:", t.special_base, t.special_cas);
    one("Total general salarii patron:", t.owner_base);
    two("Total pentru CAS patron:", t.owner_base, t.owner_cas);
    one("Total general salarii conventii cu CAS", t.conventions_base);
    two("Total pentru CAS conventii:", t.conventions_base, t.conventions_cas);
    one("Total plata CAS individual:", t.individual_pension);
    two("CAS ang. cf OUG 158/2005:", t.sick_base, t.sick_cas);
    one("Ajutoare de deces sau similare:", t.death_aid);
    one("C.A.S. soc. de virat (CAS-aj.deces-CM risc-contr.sanatate):", t.cas_to_pay);
    two("Fond accident:", t.accident_base, t.accident_fund);
    one("CM din accident suportate din fond risc si accident", t.accident_sick_pay);
    one("Contributie la sanatate cf. O.G. 150", t.health_og150);
    one("Contr. cf. art 6 al.7 din OUG 158", t.art6);
    one("Contr. asig sociale de risc si accident de virat:", t.risk_to_pay);
    two("Fond concedii medicale", t.leave_fund_base, t.leave_fund);
    one("    din care C.M. din FUNCM :", t.leave_fund_funcm);
    two("Contributie sanatate societate:", t.employer_health_base, t.employer_health);
    one("Contributie sanatate salariati:", t.employee_health);
    one("Total impozit pe salarii:", t.income_tax);
    one("Total plata somaj angajati:", t.employee_unemployment);
    two("Fond salarii somaj   :", t.unemployment_base, t.employer_unemployment);
    two("Fond garantare somaj :", t.guarantee_base, t.guarantee_fund);
    one("Total f. salarii carti m.", t.work_book_base);
    one("% patron", t.labour_inspection);
    one("Numar total angajati:", t.persons);
    one("Numar total angajati cu dezabilitati", t.disabled);
    one("Total contrib.pers.dezabil.", t.disabled_contribution);
}

// Gives indexes into month.employees, in the order of the places. When the filter lets no place
// through the list is empty, and ComputeEmployerTotals then works on cleared sums.
std::vector<std::size_t> ListedEmployees(const ListingContext& lc) {
    std::vector<std::size_t> out;
    for (const RunPlace& place : lc.month.places) {
        if (!lc.PlaceListed(place.code)) continue;
        out.insert(out.end(), place.employees.begin(), place.employees.end());
    }
    return out;
}

OutputFile CentralizerFile(const ListingContext& lc, const EmployerTotals& totals) {
    const company::WorkContext& ctx = lc.ctx;
    const bool card = ctx.CompanySettings.card_type != '0';
    const int deduction_count = DeductionCount(ctx);
    auto f_file = std::make_shared<common::ReportFile>(lc.File("CEN.LST"));
    common::ReportFile& f = *f_file;
    // A setting of zero or less would make the page checks below start a new page before each
    // block, so it is replaced by 66 lines.
    const int page =
        ctx.CompanySettings.lines_per_page > 0 ? ctx.CompanySettings.lines_per_page : 66;
    common::WriteListingDirectives(f, "8", "L", 1, page, lc.identity, lc.date_stamp);
    f.WriteLine(std::string(kCentralizerTitle) + lc.MonthTitle());
    f.WriteLine(lc.filter_label);
    f.WriteLine("Ore etalon: " + std::to_string(lc.month.norm_hours));
    const bool r2018 = totals.rules_2018;
    WriteCentralizerHeader(f, card, r2018);
    for (const RunPlace& place : lc.month.places) {
        if (!lc.PlaceListed(place.code)) continue;
        // Four rows and a blank line must fit in what is left of the page, so that a block is not
        // split. A new page starts with the headings again.
        if (f.LinesOnPage() + 5 > page) {
            f.NewPage();
            WriteCentralizerHeader(f, card, r2018);
        }
        WriteResultBlock(f, place.totals.result_key.str(), place.name, place.totals, card,
                         deduction_count, r2018);
    }
    f.WriteLine("Recapitulatie pe categorii");
    // Walks the label table and not the map, which gives the print order of the table and leaves
    // out the groups without employees this month.
    for (const GroupLabel& g : kGroupLabels) {
        const auto found = totals.groups.find(g.group);
        if (found == totals.groups.end()) continue;
        if (f.LinesOnPage() + 5 > page) {
            f.NewPage();
            WriteCentralizerHeader(f, card, r2018);
        }
        WriteResultBlock(f, "", g.label, found->second, card, deduction_count, r2018);
    }
    // Printed from the overall sums, not added up from the blocks above it.
    WriteResultBlock(f, "", "TOT. GENERAL", totals.all, card, deduction_count, r2018);
    WriteTotalsBlock(f, totals);
    return ListingOutput(f_file);
}

// Prints the same totals block as the centralizer but no blocks by place or category, so both
// listings show equal figures when they are given the same totals.
OutputFile RecapFile(const ListingContext& lc, const EmployerTotals& totals) {
    auto f_file = std::make_shared<common::ReportFile>(lc.File("RECAP.LST"));
    common::ReportFile& f = *f_file;
    common::WriteListingDirectives(f, "10", "P", 2, 0, lc.identity, lc.date_stamp);
    common::WriteCompanyHeader(f, 100, lc.identity);
    f.WriteLine(std::string(kCentralizerTitle) + lc.MonthTitle());
    f.WriteLine(lc.filter_label);
    f.WriteLine(std::string(100, '='));
    WriteTotalsBlock(f, totals);
    return ListingOutput(f_file);
}

// A line of DENC.DAT: debit, credit, two integers, the explanation.
struct NoteScheme {
    // Account numbers kept as numbers; 0 stands for no account and is printed as blanks in the
    // note.
    double debit = 0;
    double credit = 0;
    std::string explanation;
};

// The explanation's columns in a DENC.DAT line.
constexpr std::size_t kSchemeExplanationWidth = 37;

// Splits on spaces: "421 425 0 0 Plati efectuate in cursul lunii" gives debit 421, credit 425 and
// the text after the second 0. On a short line the missing words come out empty and so does the
// explanation, since pos stops at the line's end and substr accepts that position.
NoteScheme ParseNoteScheme(std::string_view line) {
    NoteScheme s;
    std::size_t pos = 0;
    auto word = [&]() {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ') ++pos;
        return line.substr(start, pos - start);
    };
    s.debit = common::TextToNumber(word());
    s.credit = common::TextToNumber(word());
    // The two integers are read only to get past them to the explanation.
    word();
    word();
    while (pos < line.size() && line[pos] == ' ') ++pos;
    s.explanation = std::string(line.substr(pos, kSchemeExplanationWidth));
    return s;
}

std::vector<NoteScheme> ReadNoteScheme(const std::filesystem::path& path) {
    std::vector<NoteScheme> out;
    // Each line gives one entry, blank ones too: amounts find their scheme by position, so
    // dropping a line would shift all the entries after it to wrong accounts.
    for (const std::string& line : common::ReadLines(path)) out.push_back(ParseNoteScheme(line));
    return out;
}

// The amounts of the note, in the note's order; each takes line `line` of
// DENC.DAT. The entries added after the first eighteen carry the line they
// stand for in a scheme written before them (`fallback`), so that an older
// DENC.DAT still gives a note where account 421 balances.
struct NoteAmount {
    std::string_view heading;  // a line written before the entry, when not empty
    double amount;
    std::size_t line;
    std::string_view fallback = {};
};

// The fixed bonuses marked 'x' are paid with the net pay but stand outside
// the gross: a social expense of the employer owed to the employee.
constexpr std::string_view kNonGrossBonusScheme = "6458 421 0 0 Sporuri acordate in afara brutului";
// Sums paid during the month (leave, premiums, liquidation) are advances on
// the month's pay, settled against it as the advance is.
constexpr std::string_view kMonthPaymentsScheme = "421 425 0 0 Plati efectuate in cursul lunii";
// From 2018 the employer's work insurance contribution.
constexpr std::string_view kWorkInsuranceScheme =
    "645 436 0 0 Contributie asiguratorie pentru munca";

std::vector<NoteAmount> NoteAmounts(const EmployerTotals& t) {
    const PayrollResult& a = t.all;
    std::vector<NoteAmount> amounts = {
        {"   Se inregistreaza", a.gross + a.tech_unemployment_pay, 0},
        {"", a.non_gross_bonuses, 18, kNonGrossBonusScheme},
        {"", a.pension_contribution, 1},
        {"", a.health_contribution, 2},
        {"", a.unemployment_contribution, 3},
        {"", a.income_tax, 4},
        {"", a.advance, 5},
        {"", a.month_payments, 19, kMonthPaymentsScheme},
        {"", t.deductions, 6},
        {"", t.employer_pension, 7},
        {"", t.employer_health, 8},
        {"", t.employer_unemployment, 9},
        {"fond risc", t.accident_fund, 10},
        {"", t.leave_fund, 11},
        {"", t.guarantee_fund, 12},
        {"", t.labour_inspection, 13},
        {" Contr.CM cf. OUG 158", a.sick_pay_fund, 14},
        {"   - Ajutoare deces sau similare:", t.death_aid, 15},
        {"", a.pay_card, 16},
        {"", a.pay_cash, 17},
    };
    // From 2018 the CAM, after the lines of the old program's scheme.
    if (t.rules_2018) amounts.push_back({"", t.work_insurance, 20, kWorkInsuranceScheme});
    return amounts;
}

// One loop produces both the printed note and the binary records, so they hold the same entries
// with the same rounded amounts. Without DENC.DAT neither is made: the operator is told, and the
// listing's path goes into set.missing.
void NoteFiles(const ListingContext& lc, const EmployerTotals& t, common::Operator& op,
               CentralizerSet& set) {
    const company::WorkContext& ctx = lc.ctx;
    const std::filesystem::path scheme_path = ctx.CompanyFile(common::kDencFile);
    const std::filesystem::path listing = lc.File("NOTA.LST");
    if (common::FileSizeOf(scheme_path) < 0) {
        op.ShowMessage("Nu gasesc schema notei contabile DENC.DAT: nota contabila nu s-a facut");
        set.missing.push_back(listing);
        return;
    }
    const std::vector<NoteScheme> scheme = ReadNoteScheme(scheme_path);
    const common::CalendarDate& date = lc.month.date;

    auto f_file = std::make_shared<common::ReportFile>(listing);
    common::ReportFile& f = *f_file;
    common::WriteListingDirectives(f, "10", "P", 2, 0, lc.identity, lc.date_stamp);
    f.WriteLine(lc.identity.company_name);
    f.WriteLine("        Nota contabila de salarii pentru luna " + lc.MonthTitle());
    f.WriteLine("                                    nr. 50 din " +
                common::FormatDate(ctx.WorkingDate));
    f.WriteLine(lc.filter_label);
    f.WriteLine();
    f.WriteLine();
    std::string records;
    std::size_t without_scheme = 0;
    for (const NoteAmount& entry : NoteAmounts(t)) {
        NoteScheme s;
        // A line in the file wins over the fallback, so a company's own accounts are respected.
        // With a file of 18 lines the entries 18, 19 and 20 use their fallback; with one of 10
        // lines the entries 10 to 17 have nothing to use and 8 are counted as missing, whatever
        // their amounts.
        if (entry.line < scheme.size()) {
            s = scheme[entry.line];
        } else if (!entry.fallback.empty()) {
            s = ParseNoteScheme(entry.fallback);
        } else {
            ++without_scheme;
            continue;
        }
        const double amount = common::RoundDecimals(2, entry.amount) + 0.0;
        // An amount that rounds to zero is left out together with its heading, and no record is
        // made for it. The absolute value keeps negative amounts in the note.
        if (std::fabs(amount) < 0.01) continue;
        if (!entry.heading.empty()) f.WriteLine(entry.heading);
        ListingRow row;
        row.Left(s.explanation, 38);
        // A missing account leaves blanks of the same width, so the columns after it stay in
        // place.
        if (s.debit != 0)
            row.Num(s.debit, 10, 2);
        else
            row.Blank(10);
        if (s.credit != 0)
            row.Num(s.credit, 19, 2);
        else
            row.Blank(19);
        row.Num(amount, 20, 2);
        f.WriteLine(row.str());
        // The values are given by position: debit, credit, amount, explanation. The amount is the
        // rounded one, as printed.
        const auto image =
            EncodeNoteRecord({s.debit, s.credit, amount, s.explanation}, ctx.WorkingDate);
        records.append(reinterpret_cast<const char*>(image.data()), image.size());
    }
    // The operator is told once, after the loop; the note is still delivered with the entries that
    // did find a scheme.
    if (without_scheme > 0) {
        op.ShowMessage("DENC.DAT are mai putine linii decat nota contabila: " +
                       std::to_string(without_scheme) + " inregistrari lipsesc");
    }
    set.files.push_back(ListingOutput(f_file));
    // The records are handed over as bytes with no report behind them, unlike the listings. The
    // name takes the month of the payroll run.
    set.files.push_back({ctx.CompanyFile(NoteFileName(date.month)), std::move(records), nullptr});
}

void CostFile(const ListingContext& lc, const EmployerTotals& totals, common::Operator& op,
              CentralizerSet& set) {
    const company::WorkContext& ctx = lc.ctx;
    const std::filesystem::path listing = lc.File("REPCONT.LST");
    // Only the presence of the payment place file is tested here; the places themselves come from
    // the month's run. Without it the listing is reported as missing and the other outputs of the
    // set are not affected.
    if (common::FileSizeOf(ctx.CompanyFile(common::kPaymentPlaceFile)) < 0) {
        op.ShowMessage("Nu pot face repartitia");
        set.missing.push_back(listing);
        return;
    }
    auto f_file = std::make_shared<common::ReportFile>(listing);
    common::ReportFile& f = *f_file;
    common::WriteListingDirectives(f, "8", "L", 1, 0, lc.identity, lc.date_stamp);
    f.WriteLine("Repartizarea cheltuielilor cu salariile pe luna " + lc.MonthTitle());
    f.WriteLine(lc.filter_label);
    // From 2018 the employer owes the CAM and the CAS of special conditions.
    const bool r2018 = totals.rules_2018;
    // The sum of the column widths below: 30 + 14 + 16 + 16 + 23 + 18 = 117 from 2018, and 181 for
    // the ten columns before. A changed column needs a changed width here.
    const std::size_t width = r2018 ? 117 : 181;
    if (r2018) {
        f.WriteLine(ListingRow()
                        .Left("Loc de plata", 30)
                        .Right("fond salarii", 14)
                        .Right("C.A.S.societate", 16)
                        .Right("CAM", 16)
                        .Right("fond pers.dezabilitate", 23)
                        .Right("total cheltuieli", 18)
                        .str());
    } else {
        f.WriteLine(ListingRow()
                        .Left("Loc de plata", 30)
                        .Right("fond salarii", 14)
                        .Right("C.A.S.societate", 16)
                        .Right("sanatate societate", 19)
                        .Right("somaj societate", 16)
                        .Right("comision I.T.M.", 16)
                        .Right("fond risc", 12)
                        .Right("FNUASS", 12)
                        .Right("fond garantare salarii", 23)
                        .Right("fond pers.dezabilitate", 23)
                        .str());
    }
    f.WriteLine(std::string(width, '-'));
    // Used for the places and for the total alike; the widths must match the headings above. Only
    // the 2018 form ends with a sum of the expenses.
    auto row = [&](std::string_view label, const EmployerTotals& t) {
        ListingRow r;
        r.Left(label, 30).Num(t.all.gross, 14).Num(t.employer_pension, 16);
        if (r2018) {
            r.Num(t.work_insurance, 16)
                .Num(t.disabled_contribution, 23)
                .Num(t.all.gross + t.employer_pension + t.work_insurance + t.disabled_contribution,
                     18);
        } else {
            r.Num(t.employer_health, 19)
                .Num(t.employer_unemployment, 16)
                .Num(t.labour_inspection, 16)
                .Num(t.accident_fund, 12)
                .Num(t.leave_fund, 12)
                .Num(t.guarantee_fund, 23)
                .Num(t.disabled_contribution, 23);
        }
        f.WriteLine(r.str());
    };
    for (const RunPlace& place : lc.month.places) {
        if (!lc.PlaceListed(place.code)) continue;
        // Each place is computed as if it were the whole employer: caps, rounding and the
        // threshold of 50 persons apply to its own employees. The rows therefore need not add up
        // to the total: three places of 20 persons owe no disability contribution each, while the
        // 60 together may owe one.
        row(std::to_string(place.code) + " " + place.name,
            ComputeEmployerTotals(ctx, lc.month, place.employees));
    }
    f.WriteLine(std::string(width, '-'));
    row("   Total******", totals);
    set.files.push_back(ListingOutput(f_file));
}

// Category 19's pension base and hours, which go to the conventions' group.
struct Category19 {
    double base = 0;
    double hours = 0;
};

// The employees' results added up, in all and by category group.
Category19 AddEmployees(const PayrollMonth& month, const std::vector<std::size_t>& indexes,
                        EmployerTotals& t) {
    Category19 cat19;
    char group = '0';
    for (std::size_t i : indexes) {
        const RunEmployee& e = month.employees.at(i);
        // CategoryGroup also receives the group of the employee before, starting from '0'. The
        // call stands ahead of the test of kept, so an employee who is left out still passes a
        // group on to the next one; moving it below the test could change the groups.
        group = CategoryGroup(e.line.category, group);
        if (!e.kept) continue;
        const PayrollResult& r = e.result;
        AddResult(t.all, r);
        auto [it, fresh] = t.groups.try_emplace(group);
        // Only a group seen for the first time is cleared; clearing it on each pass would throw
        // away the employees already added.
        if (fresh) ClearResult(it->second);
        AddResult(it->second, r);
        // Set aside because ComputePension adds this base to that of group '9', and the hours must
        // go with it for the cap to be in proportion.
        if (e.line.category == 19) {
            cat19.base += r.pension_base;
            cat19.hours += PaidHours(r);
        }
        // Collected so that ComputePension can take these contributions out of the total and keep
        // the individual pension of the other categories.
        if (e.line.category == 2 || e.line.category == 3 || e.line.category == 19) {
            t.other_individual_pension += r.pension_contribution;
        }
    }
    return cat19;
}

// The employer's pension bases and CAS by group, and the CAS to pay.
void ComputePension(const company::TaxTable& tax, int ym, std::int32_t norm_hours,
                    const Category19& cat19, EmployerTotals& t) {
    auto base_of = [&](char g) {
        // Uses find and not the index operator: a lookup that created an empty group would make
        // the recapitulation print a block for it. A group without employees counts as 0.
        const auto found = t.groups.find(g);
        return found == t.groups.end() ? 0.0 : found->second.pension_base;
    };
    auto hours_of = [&](char g) {
        const auto found = t.groups.find(g);
        return found == t.groups.end() ? 0.0 : PaidHours(found->second);
    };
    auto capped = [&](double base, double hours) {
        // From January 2008 the base passes through as it is, whatever the hours.
        return ym < kGroupPensionCapUntil ? GroupPensionBase(base, hours, norm_hours, tax) : base;
    };
    // The table holds the whole rates, so the employer's share is what remains after the
    // employee's: 0.30 with 0.10 for the employee leaves 0.20.
    const double normal_rate = tax.cas_normal - tax.cas_employee;
    const double special_rate = tax.cas_difficult - tax.cas_employee;
    const PayrollResult& a = t.all;

    const bool auditors_normal = ym >= kAuditorsInNormalGroupFrom;
    // Bases and hours are joined under the same condition before the cap is applied. Adding the
    // base of group '4' without its hours would give a cap too low for the joined group.
    t.normal_base = capped(base_of('0') + (auditors_normal ? base_of('4') : 0.0),
                           hours_of('0') + (auditors_normal ? hours_of('4') : 0.0));
    t.normal_cas = Round0(t.normal_base * normal_rate);
    t.special_base = capped(base_of('7'), hours_of('7'));
    t.special_cas = Round0(t.special_base * special_rate);
    t.owner_base = capped(base_of('1'), hours_of('1'));
    t.owner_cas = Round0(t.owner_base * normal_rate);
    // Category 19 joins group '9' here with base and hours together, and the cap is applied to the
    // joined sum.
    t.conventions_base = capped(base_of('9') + cat19.base, hours_of('9') + cat19.hours);
    t.conventions_cas = Round0(t.conventions_base * normal_rate);
    t.individual_pension = a.pension_contribution - t.other_individual_pension;
    t.sick_base = a.pension_base_sick;
    t.sick_cas = Round0(t.sick_base * normal_rate);
    // The five bases are added first and rounded once, so the result can differ slightly from the
    // sum of the amounts by group. From 2018 ApplyRules2018 replaces it by such a sum.
    t.employer_pension = Round0(normal_rate * (t.sick_base + t.normal_base + t.owner_base +
                                               t.special_base + t.conventions_base));
    t.death_aid = a.death_allowance;
    // Has to be set before the minimum of the accident fund is tested below; ComputeEmployerTotals
    // and the listings read it later too.
    t.rules_2018 = Rules2018(ym);
    t.accident_base = a.employer_base;
    t.accident_fund = Round0(t.accident_base * tax.work_accident_risk);
    // From 2018 the accident fund is part of the CAM: no minimum of 1.
    if (t.accident_fund == 0 && tax.owes_risk_fund != 0 && t.accident_base > 0 && !t.rules_2018) {
        t.accident_fund = 1;
    }
    t.accident_sick_pay = a.run_fund_sick_code2;
    t.health_og150 = Round0(a.sick_pay_fund * tax.health_employer);
    t.art6 = 0;  // no month figure is known to feed it: printed and declared as 0
    // Neither this balance nor the next is held at zero: when the benefits paid exceed the
    // contributions, the amount is negative.
    t.risk_to_pay = t.accident_fund - t.accident_sick_pay;
    t.cas_to_pay = t.employer_pension + t.individual_pension - t.death_aid - t.accident_sick_pay -
                   t.health_og150;
}

// The funds other than pension, the taxes withheld and the persons.
void ComputeFunds(const company::WorkContext& ctx, EmployerTotals& t) {
    const company::TaxTable& tax = ctx.TaxTable;
    const PayrollResult& a = t.all;
    t.leave_fund_base = a.employer_base;
    // The employer's funds are worked out from the summed base and rounded once, whereas the
    // amounts withheld from the employees are taken over as the sums of their results.
    t.leave_fund = Round0(t.leave_fund_base * tax.sick_leave_fund);
    // The part of the fund's sick pay that does not belong to accidents; accident_sick_pay holds
    // the other part, so no sum is counted in both.
    t.leave_fund_funcm = a.sick_pay_fund - a.run_fund_sick_code2;
    t.employer_health_base = a.health_base;
    t.employer_health = Round0(a.health_base * tax.health_employer);
    t.employee_health = a.health_contribution;
    t.income_tax = a.income_tax;
    t.employee_unemployment = a.unemployment_contribution;
    t.unemployment_base = a.unemployment_base;
    t.employer_unemployment = Round0(a.unemployment_base * tax.unemployment_employer);
    t.guarantee_base = a.employer_base;
    t.guarantee_fund = Round0(a.employer_base * tax.wage_guarantee_fund);
    t.work_book_base = a.gross_without_fund_sick;
    t.labour_inspection = Round0(t.work_book_base * tax.labour_inspection);
    t.persons = a.person_count;
    t.disabled = a.disabled_count;
    // From 50 employees, 4 % of them disabled, or half the minimum wage for each missing.
    const double owed = std::floor(t.persons * 0.04) - t.disabled;
    t.disabled_contribution =
        t.persons >= 50 && owed > 0 ? Round0(owed * tax.minimum_wage * 0.5) : 0;
    t.deductions = DeductionsOf(a, DeductionCount(ctx));
}

// From 2018: the employer's CAS is that of the groups at their own rates, and
// the CAM.
void ApplyRules2018(const company::TaxTable& tax, EmployerTotals& t) {
    const PayrollResult& a = t.all;
    // Overwrites the figure of ComputePension, so this function has to run after it. The group
    // amounts are already rounded, and the CAS on sick leave is not among them.
    t.employer_pension = t.normal_cas + t.owner_cas + t.special_cas + t.conventions_cas;
    // Here accident sick pay and the health part of the sick pay are no longer taken off, as
    // ComputePension did; death aid still is.
    t.cas_to_pay = t.employer_pension + t.individual_pension - t.death_aid;
    t.work_insurance_base = a.employer_base;
    // Taken from the summed results, not as the base times the rate, so the CAM shown may differ
    // from that product by rounding. The rates copied below serve as labels in the totals block.
    t.work_insurance = a.work_insurance();
    t.non_taxable = a.non_taxable_amount();
    t.employee_health_base = a.health_base;
    t.cas_rate = tax.cas_employee;
    t.special_rate = tax.cas_difficult - tax.cas_employee;
    t.health_rate = tax.health_employee;
    t.tax_rate = tax.income_tax_rate;
    t.cam_rate = tax.work_insurance_rate;
    // Adds what is withheld from the employees to what the employer owes. It takes the whole
    // pension contribution, including the part individual_pension leaves out.
    t.to_pay = a.pension_contribution + t.employer_pension + a.health_contribution + a.income_tax +
               t.work_insurance;
}

}  // namespace

// The indexes choose whose results are counted, so the same code serves the whole listing and a
// single place. The order is fixed: the sums come first, ComputePension sets rules_2018, and
// ApplyRules2018 then overwrites figures the earlier steps left.
EmployerTotals ComputeEmployerTotals(const company::WorkContext& ctx, const PayrollMonth& month,
                                     const std::vector<std::size_t>& indexes) {
    const int ym = month.date.year * 100 + month.date.month;
    EmployerTotals t;
    ClearResult(t.all);
    const Category19 cat19 = AddEmployees(month, indexes, t);
    ComputePension(ctx.TaxTable, ym, month.norm_hours, cat19, t);
    ComputeFunds(ctx, t);
    if (t.rules_2018) ApplyRules2018(ctx.TaxTable, t);
    return t;
}

DeclarationTotals ToDeclarationTotals(const EmployerTotals& t) {
    DeclarationTotals d;
    d.pension_base[0] = t.normal_base;
    d.pension_base[1] = t.owner_base;
    d.pension_base[7] = t.special_base;
    d.pension_base[9] = t.conventions_base;
    // The conventions' base stands under both 9 and 19, and the CAS below likewise. It is one
    // amount given twice, so adding up the whole array would count it double.
    d.pension_base[19] = t.conventions_base;
    d.pension_employer[0] = t.normal_cas;
    d.pension_employer[1] = t.owner_cas;
    d.pension_employer[7] = t.special_cas;
    d.pension_employer[9] = t.conventions_cas;
    d.pension_employer[19] = t.conventions_cas;
    d.individual_pension = t.individual_pension;
    d.other_individual_pension = t.other_individual_pension;
    d.sick_leave_pension_base = t.sick_base;
    d.employer_pension = t.employer_pension;
    d.death_aid = t.death_aid;
    d.accident_fund = t.accident_fund;
    d.accident_sick_pay = t.accident_sick_pay;
    d.health_og150 = t.health_og150;
    d.art6_contribution = t.art6;
    d.leave_fund_contribution = t.leave_fund;
    d.employer_health = t.employer_health;
    d.employee_health = t.employee_health;
    d.total_income_tax = t.income_tax;
    d.employee_unemployment = t.employee_unemployment;
    d.unemployment_fund_base = t.unemployment_base;
    d.employer_unemployment = t.employer_unemployment;
    d.guarantee_base = t.guarantee_base;
    d.guarantee_fund = t.guarantee_fund;
    return d;
}

CentralizerSet BuildCentralizerSet(const ListingContext& lc, common::Operator& op) {
    CentralizerSet set;
    // Computed once for the listed places and handed to all the outputs, so a filter on places
    // changes the four of them and the declaration totals alike.
    const EmployerTotals totals = ComputeEmployerTotals(lc.ctx, lc.month, ListedEmployees(lc));
    set.totals = ToDeclarationTotals(totals);
    set.files.push_back(CentralizerFile(lc, totals));
    set.files.push_back(RecapFile(lc, totals));
    NoteFiles(lc, totals, op, set);
    CostFile(lc, totals, op, set);
    return set;
}

bool CheckCentralizerInputs(const company::WorkContext& ctx, common::Operator& op,
                            const common::CalendarDate& date) {
    // Two separate tests, since the operator has to act differently: the first file comes from the
    // payroll, the second holds its results. The first one is only checked for being there.
    if (common::FileSizeOf(ctx.CompanyFile(PayrollFileName(date.month))) < 0) {
        op.ShowMessage("Nu s-a executat stat sau nu poate fi accesat");
        return false;
    }
    const std::filesystem::path results = ctx.CompanyFile(ResultsFileName(date.month));
    if (common::FileSizeOf(results) < 0) {
        op.ShowMessage("Nu s-a executat centralizator sau nu poate fi accesat");
        return false;
    }
    // The run's results stand for the month's totals: damaged ones mean a
    // month that was not run as it stands.
    common::CheckRecordFile(results, kPayrollResultSize, PayrollResultFault);
    return true;
}

DeclarationTotals CentralizeMonthSilently(const company::WorkContext& ctx,
                                          const PayrollMonth& month,
                                          const std::filesystem::path& listings_folder) {
    ListingOptions options;
    options.folder = listings_folder;
    const ListingContext lc(ctx, month, options);
    const EmployerTotals totals = ComputeEmployerTotals(ctx, month, ListedEmployees(lc));
    // Only CEN.LST is made here; recapitulation, note and cost distribution are left out, and no
    // message is shown by this function. The atomic write replaces the listing as a whole.
    const OutputFile listing = CentralizerFile(lc, totals);
    common::WriteFileAtomic(listing.path, listing.data());
    return ToDeclarationTotals(totals);
}

std::optional<DeclarationTotals> CentralizeSilently(company::WorkContext& ctx, common::Operator& op,
                                                    const common::CalendarDate& date,
                                                    const std::filesystem::path& listings_folder) {
    // The files are checked before the payroll is run, so a month without them costs no
    // computation. No value comes back when the check fails or the run gives no month; the listing
    // is then not written.
    if (!CheckCentralizerInputs(ctx, op, date)) return std::nullopt;
    const auto month = RunPayroll(ctx, op, date, false, false);
    if (!month) return std::nullopt;
    return CentralizeMonthSilently(ctx, *month, listings_folder);
}

std::string NoteFileName(int month) {
    // Month 4 gives "NSAL04.NOT". The name holds no year, so the same month of another year gets
    // the same one.
    return "NSAL" + common::TwoDigits(month) + ".NOT";
}

namespace {

// A record of NSALmm.NOT: the bytes no field covers are zero.
struct NoteRecord {
    // The same number that NoteFiles prints in the heading of NOTA.LST; the two have to be changed
    // together. EncodeNoteRecord sets neither it nor the mark, so each record carries these
    // defaults.
    std::int32_t note_number = 50;
    char mark = ' ';
    std::string date;  // dd.mm.yyyy
    double debit = 0;
    double credit = 0;
    double amount = 0;
    std::string explanation;
    std::array<std::uint8_t, kNoteRecordSize> raw{};
};

using common::Field;
using namespace common::field_kinds;
// Each field has its offset, its length and its kind. Bytes 4-19, 46-57 and 68-87 belong to no
// field and stay zero from raw. Debit and credit are stored in 6 bytes, the amount in 10, so the
// kinds cannot be exchanged without moving the layout.
constexpr auto kNoteFields = common::MakeFieldTable<NoteRecord>(
    kNoteRecordSize, Field(0, 4, kInt32, &NoteRecord::note_number),
    Field(20, 1, kChar, &NoteRecord::mark), Field(21, 13, kText, &NoteRecord::date),
    Field(34, 6, kReal6Fresh, &NoteRecord::debit), Field(40, 6, kReal6Fresh, &NoteRecord::credit),
    Field(58, 10, kExtended, &NoteRecord::amount), Field(88, 36, kText, &NoteRecord::explanation));
// Checked while compiling, so a layout the check rejects stops the build before any record can be
// written with it.
static_assert(common::FieldTableIsSound(kNoteFields));

}  // namespace

std::array<std::uint8_t, kNoteRecordSize> EncodeNoteRecord(const NoteEntry& entry,
                                                           const common::CalendarDate& date) {
    // Starts from the defaults of NoteRecord, so only the date and the entry's own values need
    // filling in.
    NoteRecord record;
    record.date = common::FormatDate(date);
    record.debit = entry.debit;
    record.credit = entry.credit;
    record.amount = entry.amount;
    record.explanation = entry.explanation;
    return common::EncodeRecord(kNoteFields, record);
}

}  // namespace payroll
