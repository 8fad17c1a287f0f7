/*
 * Turns an already computed payroll month into fixed-width text reports: the pay list with its
 * calculation sheet and signature list, the pay slips, the message list and the deduction summary.
 * A ListingContext is built first and carries the month, the options, the labels and the filters
 * that the reports consult. For the pay lists, a PayrollLists object takes one place at a time,
 * writes its employees to three files in step while adding up totals, and at the end hands the
 * files over. Pay slips pass through the same employee filter, whether joined in one file or
 * returned as text per employee. The message list and the deduction summary walk the month with
 * selections of their own.
 */
#include "payroll/payroll_listings.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "common/calendar_date.h"
#include "common/numeric.h"
#include "company/work_context.h"
#include "payroll/engine.h"
#include "payroll/input_checks.h"
#include "payroll/listing_row.h"
#include "payroll/period_rules.h"
#include "personnel/employee_files.h"
#include "personnel/personal_code.h"

namespace payroll {

namespace {

// These page lengths go into the listing directives and also drive the room checks in
// PayrollLists, so both uses must keep sharing one constant or the page breaks will drift from the
// declared page size.
constexpr int kStatPageLines = 60;
constexpr int kSignaturePageLines = 90;
constexpr int kSheetPageLines = 60;

// Splits the deduction summary: categories 0, 2, 7 and 8 add to the "Salariati" row, any other
// value to "Alte categorii".
bool IsSalaried(std::int32_t category) {
    return category == 0 || category == 2 || category == 7 || category == 8;
}

// The kept employees of a place that the listing shows, in list order.
std::vector<const RunEmployee*> ListedOf(const ListingContext& lc, const RunPlace& place) {
    // The place holds indexes into lc.month.employees, and the result holds pointers into that
    // same container. They stay valid only while it is not changed, so use the list before
    // touching the month.
    std::vector<const RunEmployee*> out;
    for (std::size_t i : place.employees) {
        const RunEmployee& e = lc.month.employees[i];
        if (e.kept && lc.PaymentListed(e.result)) out.push_back(&e);
    }
    return out;
}

// Medical-leave base of the payroll list: the month's medical-leave pay
// brought back to the full norm and rate.
double SickLeaveBase(const RunEmployee& e, std::int32_t norm) {
    // Either factor at zero would make the divisor zero, so an employee without medical leave gets
    // a base of 0.
    if (e.sick_hours == 0 || e.sick_pay_rate == 0) return 0;
    // For 600 paid over 40 hours at a rate of 0.75 in a month of 160 hours: 600 * 160 / (0.75 *
    // 40) = 3200.
    return common::RoundDecimals(0, e.sick_pay * norm / (e.sick_pay_rate * e.sick_hours));
}

// --- STAT.LST -----------------------------------------------------------

std::string StatHeaderA() {
    // The labels are spaced by hand over the column widths of the first row in StatRows. Change a
    // width there and this text has to move with it.
    return std::string("N") +
           "rcrt  Nume_si_prenume       Func. Cod.num.pers.  S.TARIFAR Coef   C.F." +
           "  Ore Realz/ore OrCO" + "   PrimaCO ValoareCO    BazaCM" + " OrCM" + " Proc ValoareCM" +
           " OrCAS" + "  CMdinCAS";
}

// Heads the second row of StatRows. The card and cash columns appear only when card is true, by
// the same card_type test that StatRows makes, so header and rows gain or lose the two columns
// together.
std::string StatHeaderB(bool card) {
    std::string s = std::string("Marca   Realizat  Somaj         ") +
                    "     CAS  Sanatate Ded.pers." + " Impozabil Alte_sume   Impozit" + "S.tehnic" +
                    "  Ven.net     Avans PlatiLuna  R" + "etineri";
    s += card ? "   Pe_card Prin_casa" : "";
    return s + " Rest plt." + " Semnat.";
}

// Writes one entry as two rows and a blank line, for an employee or for a place total. A null e
// marks the total: columns that have no meaning as a sum are left blank, and the figures come from
// r alone. The callers reserve page room for exactly these three lines.
void StatRows(common::ReportFile& f, const ListingContext& lc, std::string_view seq,
              std::string_view name, std::string_view occupation, std::string_view personal_code,
              const PayrollResult& r, const RunEmployee* e, std::string_view code) {
    const bool card = lc.ctx.CompanySettings.card_type != '0';
    ListingRow a;
    a.Right(seq, 5).Blank(2).Left(name, 21).Left(occupation, 6).Blank(1).Left(personal_code, 13);
    if (e) {
        a.Num(e->line.base_salary, 11).Num(e->line.salary_percent, 5, 2);
        a.Num(e->salary_multiplier, 7, 2);
    } else {
        // The 12 blanks stand for the percent (5) and multiplier (7) columns of an employee row,
        // so the hours that follow stay aligned. The other else branches below pad in the same
        // way.
        a.Num(r.base_salary, 11).Blank(12);
    }
    a.Num(r.hours_worked, 5).Num(r.base_pay, 10).Num(r.vacation_hours, 5).Num(r.vacation_bonus, 10);
    a.Num(r.vacation_pay, 10);
    if (e) {
        a.Num(SickLeaveBase(*e, lc.month.norm_hours), 10);
    } else {
        a.Blank(10);
    }
    a.Num(r.sick_hours, 5);
    if (e) {
        a.Num(e->sick_pay_rate, 5, 2);
    } else {
        a.Blank(5);
    }
    a.Num(r.sick_pay, 10).Num(r.fund_sick_hours, 6).Num(r.sick_pay_fund, 10);
    f.WriteLine(a.str());

    const int count = DeductionCount(lc.ctx);
    ListingRow b;
    b.Right(code, 5).Num(r.gross, 11).Num(r.unemployment_contribution, 7);
    b.Num(r.pension_contribution, 18).Num(r.health_contribution, 10).Num(r.personal_deduction, 10);
    b.Num(r.taxable_income, 10).Num(r.other_taxable, 10).Num(r.income_tax, 10);
    // The technical unemployment pay has its own column because NetPay does not include it.
    b.Num(r.tech_unemployment_pay, 8).Num(NetPay(r), 9);
    b.Num(r.advance, 10).Num(r.month_payments, 10).Num(DeductionsOf(r, count), 10);
    if (card) b.Num(r.pay_card, 10).Num(r.pay_cash, 10);
    b.Num(r.pay_card + r.pay_cash, 10).Text(" ........");
    f.WriteLine(b.str());
    f.WriteLine();
}

// Writes the three heading lines of a place. It keeps a reference to the context and only a view
// of the title, so both must outlive it; a title built as a temporary string would leave the view
// dangling.
struct PlaceHeader {
    const ListingContext& lc;
    std::string_view title;

    void Write(common::ReportFile& f, const RunPlace& place) const {
        f.WriteLine(std::string(title) + lc.MonthTitle());
        f.WriteLine("Loc de plata " + std::to_string(place.code) + " " + place.name);
        f.WriteLine("Ore etalon: " + std::to_string(lc.month.norm_hours));
    }
};

std::string StatTitle(const ListingContext& lc) {
    return lc.month.liquidation ? "STAT DE LICHIDARE PE LUNA "
                                : "STAT DE PLATA A SALARIILOR PE LUNA ";
}

// --- FOI.LST ------------------------------------------------------------

void SheetEmployee(common::ReportFile& f, const ListingContext& lc, int seq, const RunEmployee& e,
                   const PayrollResult& r) {
    const company::CompanySettings& cs = lc.ctx.CompanySettings;
    f.WriteLine(ListingRow()
                    .Int(seq, 5)
                    .Blank(2)
                    .Left(e.name, 21)
                    .Text("Marca ")
                    .Left(std::to_string(e.code), 7)
                    .Text("Func. ")
                    .Left(e.line.occupation_code.str(), 7)
                    .Text(e.line.personal_code.str())
                    .str());
    f.WriteLine(ListingRow()
                    .Left("   Salariu incadrare", 22)
                    .Num(e.line.base_salary, 12)
                    .Text("  Coef")
                    .Num(e.line.salary_percent, 6, 2)
                    .Text("  C.F.")
                    .Num(e.salary_multiplier, 6, 2)
                    .Text("  Ore")
                    .Num(r.hours_worked, 6)
                    .Text("  Realz/ore")
                    .Num(r.base_pay, 12)
                    .str());
    // Groups 0, 1 and 2 of the configured names pair with the percent-of-base, percent-of-hours
    // and fixed ranges of bonus_amounts. Slot i means the same bonus in the name table and in the
    // amounts.
    const auto bonus = [&](int group, std::size_t i) {
        return cs.bonus_names[static_cast<std::size_t>(group)][i].str();
    };
    // Goes through all the slots rather than the configured count, so an amount stored in a slot
    // past bonus_count still gets a line.
    for (std::size_t i = 0; i < company::kMaxBonusNames; ++i) {
        const double base_bonus = r.bonus_amounts[PayrollResult::kPercentBaseBonuses + i];
        if (base_bonus != 0) {
            f.WriteLine(ListingRow()
                            .Text("   Spor ")
                            .Left(bonus(0, i), 35)
                            .Blank(12)
                            .Num(base_bonus, 12)
                            .str());
        }
    }
    for (std::size_t i = 0; i < company::kMaxBonusNames; ++i) {
        const double hours_bonus = r.bonus_amounts[PayrollResult::kPercentHoursBonuses + i];
        const double hours = r.bonus_amounts[PayrollResult::kPercentHoursBonusHours + i];
        // Hours alone are enough for a line here: 10 hours with an amount of 0 are still shown,
        // unlike on the pay slip, where a zero amount drops the bonus.
        if (hours_bonus != 0 || hours != 0) {
            f.WriteLine(ListingRow()
                            .Text("   Spor ")
                            .Left(bonus(1, i), 35)
                            .Text(" Sp.   Ore")
                            .Num(hours, 6, 2)
                            .Num(hours_bonus, 12)
                            .str());
        }
    }
    for (std::size_t i = 0; i < company::kMaxBonusNames; ++i) {
        const double fixed = r.bonus_amounts[PayrollResult::kFixedBonuses + i];
        if (fixed != 0) {
            f.WriteLine(
                ListingRow().Text("   Spor ").Left(bonus(2, i), 35).Blank(12).Num(fixed, 12).str());
        }
    }
    f.WriteLine(ListingRow()
                    .Text("   CO ore")
                    .Num(r.vacation_hours, 6)
                    .Text("  Prima CO")
                    .Num(r.vacation_bonus, 12)
                    .Text("  Valoare CO")
                    .Num(r.vacation_pay, 12)
                    .Text("   CM ore")
                    .Num(r.sick_hours, 6)
                    .Text("  Valoare CM")
                    .Num(r.sick_pay, 12)
                    .Text("  din CAS")
                    .Num(r.sick_pay_fund, 12)
                    .str());
    f.WriteLine(ListingRow()
                    .Text("   Regularizari")
                    .Num(r.adjustments, 12)
                    .Text("   Prime")
                    .Num(r.premiums, 12)
                    .Text("  Realizat")
                    .Num(r.gross, 12)
                    .str());
    f.WriteLine();
}

// --- FLUT.LST -----------------------------------------------------------

void PaySlip(common::ReportFile& f, const ListingContext& lc, const RunEmployee& e,
             const PayrollResult& r) {
    const company::CompanySettings& cs = lc.ctx.CompanySettings;
    const int m = lc.month.date.month;
    // Shared by the label and amount lines of the slip, which keeps the figures in one column: 30
    // characters of label, then 14 of value.
    auto amount = [&](std::string_view label, double value) {
        f.WriteLine(ListingRow().Left(label, 30).Num(value, 14).str());
    };
    f.WriteLine(std::string(80, '-'));
    f.WriteLine("                  C O N F I D E N T I A L");
    f.WriteLine(lc.identity.company_name);
    f.WriteLine("Fluturas salariu pe luna " + lc.MonthTitle());
    f.WriteLine(ListingRow()
                    .Text("Marca ")
                    .Left(std::to_string(e.code), 7)
                    .Left(e.name, 21)
                    .Text(" Loc plata ")
                    .Int(e.line.payment_place, 4)
                    .str());
    amount("Salariu incadrare:", e.line.base_salary);
    f.WriteLine("*** Realizari ***");
    f.WriteLine(ListingRow().Left("Ore:", 30).Num(r.hours_worked, 14).str());
    // PaySlipEarnings supplies the lines in print order, and hours are added only where the
    // earning carries them. Its amounts are meant to add up to the total printed right after the
    // loop.
    for (const SlipEarning& earning : PaySlipEarnings(cs, e.line, r)) {
        ListingRow row;
        row.Left(earning.label, 30).Num(earning.amount, 14);
        if (earning.hours) row.Num(*earning.hours, 6).Text(" ore");
        f.WriteLine(row.str());
    }
    amount("Total realizari:", r.gross + r.non_gross_bonuses);
    // Paid with the rest, outside the gross.
    if (r.tech_unemployment_pay != 0) amount("Indemnizatie somaj tehnic:", r.tech_unemployment_pay);
    f.WriteLine("      Retineri");
    amount("CAS", r.pension_contribution);
    // The rule test takes year and month as one number: March 2018 gives 2018 * 100 + 3 = 201803.
    if (Rules2018(lc.month.date.year * 100 + m)) {
        // From 2018: CASS, no unemployment; the non-taxable amount is off the bases.
        amount("CASS", r.health_contribution);
        if (r.non_taxable_amount() != 0) amount("  Suma netaxabila:", r.non_taxable_amount());
    } else {
        amount("Sanatate", r.health_contribution);
        amount("Somaj", r.unemployment_contribution);
    }
    amount("  - Venit net:", r.net_income);
    amount("  - deduceri:", r.personal_deduction + r.extra_deduction);
    amount("  Salariu impozabil:", r.taxable_income);
    amount("  Alte ven. impoz.:", r.other_taxable);
    amount("Impozit pe salariu:", r.income_tax);
    const int count = DeductionCount(lc.ctx);
    // A first pass finds out whether there is anything to list, so the heading is not printed over
    // an empty section. It tests each value rather than the sum, so +50 and -50 still show as two
    // lines.
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (r.deductions[static_cast<std::size_t>(i)] != 0) any = true;
    }
    if (any) {
        f.WriteLine("      Alte retineri");
        for (int i = 0; i < count; ++i) {
            const double d = r.deductions[static_cast<std::size_t>(i)];
            if (d != 0) amount(cs.deduction_types[static_cast<std::size_t>(i)].name.str(), d);
        }
    }
    amount("Avans:", r.advance);
    amount("Lichidare", e.paid_total);
    amount("C.O. :", e.line.vacation_paid);
    amount("Prime:", e.line.premiums_paid);
    // The amount left to pay covers both routes, cash and card. The line that follows names only
    // one of them, chosen by the card settings and not by the amounts.
    amount("Rest de plata :", r.pay_cash + r.pay_card);
    // Both conditions must hold: the company works with cards and this employee was marked as paid
    // by card. Otherwise the slip says the cash desk.
    if (cs.card_type != '0' && e.card_paid) {
        f.WriteLine("*** Depus pe card        ****");
    } else {
        f.WriteLine("*** Platit prin casierie ****");
    }
    // Compares with the month being listed, not with today's date, so a slip reprinted later
    // carries the same greeting.
    if (personnel::BornInMonth(e.personal_code, m)) {
        f.WriteLine("   !!! LA MULTI ANI !!!");
    }
    f.WriteLine("                                             Semnatura");
    f.WriteLine();
}

}  // namespace

// Every amount "Total realizari" sums (gross + the bonuses outside it), in
// print order: the pay for the hours, each bonus paid by its name (the 'x'
// ones too), leave, premiums and adjustments. A whole month of technical
// unemployment has a gross of 0: none of its parts is realised.
std::vector<SlipEarning> PaySlipEarnings(const company::CompanySettings& cs,
                                         const PayrollLine& line, const PayrollResult& r) {
    // The type is compared by its whole part, so a fractional part in deduction_type does not
    // matter. The gross must be 0 as well; with any gross left, the amounts are shown as they are.
    const bool no_gross =
        std::trunc(line.deduction_type) == kTechUnemploymentWholeMonth && r.gross == 0;
    const auto in_gross = [&](double x) { return no_gross ? 0.0 : x; };
    std::vector<SlipEarning> out;
    // The pay for the hours is listed even at 0, as are leave, premiums and adjustments at the
    // end. Only bonuses are skipped when they are zero.
    out.push_back({"Cf. formatie:", ' ', in_gross(r.base_pay), std::nullopt});
    const struct {
        int group;
        std::size_t first;
    } lists[] = {{company::kBonusGroupPercentBase, PayrollResult::kPercentBaseBonuses},
                 {company::kBonusGroupPercentHours, PayrollResult::kPercentHoursBonuses},
                 {company::kBonusGroupFixed, PayrollResult::kFixedBonuses}};
    for (const auto& list : lists) {
        const auto g = static_cast<std::size_t>(list.group);
        // The configured count is held between 0 and the number of slots, because it drives the
        // indexes into the names, flags and amounts below.
        const int count = std::clamp(cs.bonus_count[g], 0, company::kMaxBonusNames);
        for (int i = 0; i < count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // The 'x' flag puts a bonus outside the gross only in the fixed group; in the two
            // percent groups it changes nothing here. Such a bonus keeps its amount even when the
            // gross parts are zeroed.
            const bool outside =
                list.group == company::kBonusGroupFixed && cs.bonus_flag[g][k] == 'x';
            const double amount = r.bonus_amounts[list.first + k];
            // Tests the stored amount, before any zeroing. In a whole month of technical
            // unemployment a stored bonus of 200 inside the gross therefore still gets a line,
            // with amount 0.
            if (amount == 0) continue;
            SlipEarning earning{cs.bonus_names[g][k].str(), cs.bonus_flag[g][k],
                                outside ? amount : in_gross(amount), std::nullopt};
            if (list.group == company::kBonusGroupPercentHours) {
                earning.hours = r.bonus_amounts[PayrollResult::kPercentHoursBonusHours + k];
            }
            out.push_back(std::move(earning));
        }
    }
    out.push_back({"CO :", ' ', in_gross(r.vacation_pay), r.vacation_hours});
    out.push_back({"CM :", ' ', in_gross(r.sick_pay), r.sick_hours});
    out.push_back({"Prime:", ' ', in_gross(r.premiums), std::nullopt});
    out.push_back({"Regularizari:", ' ', in_gross(r.adjustments), std::nullopt});
    return out;
}

// Takes the three contributions and the tax off the gross and the bonuses outside it. With gross
// 5000, outside bonuses 200, contributions 0, 1250 and 500 and tax 300, the result is 5200 - 2050
// = 3150. Advances, other deductions and technical unemployment pay are not part of it.
double NetPay(const PayrollResult& r) {
    return r.gross + r.non_gross_bonuses -
           (r.unemployment_contribution + r.pension_contribution + r.health_contribution +
            r.income_tax);
}

// Bounds the configured number of deduction types to what the arrays can hold. Loops over
// deductions take their limit from here and index without a further check, so a raw
// deduction_count must not replace it.
int DeductionCount(const company::WorkContext& ctx) {
    return std::clamp(ctx.CompanySettings.deduction_count, 0, company::kMaxDeductionTypes);
}

// Adds the first count deductions. The count is not checked, so pass the one from DeductionCount;
// a count of 0 gives 0.
double DeductionsOf(const PayrollResult& r, int count) {
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += r.deductions[static_cast<std::size_t>(i)];
    return sum;
}

// The members in the initializer list are set first, and the body then reads the company data
// through ctx. An empty date stamp in the options falls back to the date of the month itself.
ListingContext::ListingContext(const company::WorkContext& c, const PayrollMonth& m,
                               const ListingOptions& o)
    : ctx(c), month(m), options(o) {
    identity.company_name = ctx.CompanySettings.company_name;
    identity.trade_register_no = ctx.CompanySettings.trade_register_no;
    identity.fiscal_code = ctx.CompanySettings.fiscal_code;
    date_stamp = o.date_stamp.empty() ? common::FormatDate(m.date) : o.date_stamp;
    // The label has three cases: no places means all of them, a marked selection or several places
    // gives the general selection text, and one unmarked place is named. A selection that holds
    // only place 12 thus still reads as a selection. If the code is not in the place list, the
    // label keeps the number with an empty name.
    if (o.places.empty()) {
        filter_label = "TOATE LOCURILE DE PLATA";
    } else if (o.selection || o.places.size() > 1) {
        filter_label = "SELECTIE LOCURI DE PLATA";
    } else {
        const common::NomenEntry* place = ctx.PaymentPlaceList.FindByCode(o.places.front());
        filter_label = "Loc de plata " + std::to_string(o.places.front()) + " " +
                       (place ? place->name() : std::string());
    }
}

// A folder in the options takes the place of the company's own location for every report name
// asked for here.
std::filesystem::path ListingContext::File(std::string_view name) const {
    return options.folder.empty() ? ctx.CompanyFile(name) : options.folder / std::string(name);
}

// An empty list means no restriction, so all places pass, in agreement with the label chosen in
// the constructor.
bool ListingContext::PlaceListed(std::int32_t code) const {
    return options.places.empty() ||
           std::find(options.places.begin(), options.places.end(), code) != options.places.end();
}

// Both choices look at the card amount and not at pay_cash. Someone with 500 on the card and 300
// in cash is listed under kCard only, while someone with nothing to receive falls under kCash.
bool ListingContext::PaymentListed(const PayrollResult& r) const {
    switch (options.payment) {
        case PaymentChoice::kCash:
            return r.pay_card < 1;
        case PaymentChoice::kCard:
            return r.pay_card > 0;
        case PaymentChoice::kAll:
            break;
    }
    return true;
}

std::string ListingContext::MonthTitle() const {
    // Months count from 1 and the name table from 0, so month 3 reads entry 2.
    return common::MonthNames.at(static_cast<std::size_t>(month.date.month - 1)).str() + " " +
           std::to_string(month.date.year);
}

namespace {

// STAT.LST, FOI.LST and SEMN.LST written side by side, a place after another.
class PayrollLists {
  public:
    explicit PayrollLists(const ListingContext& lc);

    // Call once per printed place, with first true only for the first one, and before Outputs.
    // Each call writes the whole block of a place: headers, employees, totals.
    void Place(const RunPlace& place, const std::vector<const RunEmployee*>& listed, bool first);
    // Hands over the shared files, so they outlive this object. Take the outputs once all the
    // places are written.
    std::vector<OutputFile> Outputs() const {
        return {ListingOutput(stat_file_), ListingOutput(sheet_file_), ListingOutput(sign_file_)};
    }

  private:
    void Employee(const RunPlace& place, int seq, const RunEmployee& e);
    void PlaceTotals(const RunPlace& place, const PayrollResult& totals);
    void StatColumns() {
        stat_.WriteLine(StatHeaderA());
        stat_.WriteLine(StatHeaderB(card_));
        stat_.WriteLine(rule_);
    }
    // The signature page needs these columns after the place header, both at the start of a place
    // and after a page break in Employee.
    void SignColumns() {
        sign_.WriteLine(std::string("Marca  Nume_si_prenume       Func. Cod.num.pers.") +
                        "  Rest plata Semnatura");
        sign_.WriteLine(std::string(90, '-'));
    }
    // A new page of STAT.LST, with the place's header, when `lines` do not fit.
    void StatRoomFor(const RunPlace& place, int lines) {
        // With 57 lines on the page, 3 more reach 60 and still fit; with 58, a new page starts.
        if (stat_.LinesOnPage() + lines <= kStatPageLines) return;
        stat_.NewPage();
        stat_header_.Write(stat_, place);
        StatColumns();
    }

    const ListingContext& lc_;
    // The order of these members matters, since they are initialized as declared: the files come
    // before the references to them, and title_ before stat_header_, which only views it. For the
    // same reason the object should not be copied, as the copy's header would still view the first
    // object's title.
    std::shared_ptr<common::ReportFile> stat_file_;
    std::shared_ptr<common::ReportFile> sheet_file_;
    std::shared_ptr<common::ReportFile> sign_file_;
    common::ReportFile& stat_;
    common::ReportFile& sheet_;
    common::ReportFile& sign_;
    const bool card_;
    const std::string title_;
    const PlaceHeader stat_header_;
    const PlaceHeader sheet_header_;
    const PlaceHeader sign_header_;
    const std::string rule_ = std::string(170, '-');
};

PayrollLists::PayrollLists(const ListingContext& lc)
    : lc_(lc),
      stat_file_(std::make_shared<common::ReportFile>(lc.File("STAT.LST"))),
      sheet_file_(std::make_shared<common::ReportFile>(lc.File("FOI.LST"))),
      sign_file_(std::make_shared<common::ReportFile>(lc.File("SEMN.LST"))),
      stat_(*stat_file_),
      sheet_(*sheet_file_),
      sign_(*sign_file_),
      card_(lc.ctx.CompanySettings.card_type != '0'),
      title_(StatTitle(lc)),
      stat_header_{lc, title_},
      sheet_header_{lc, lc.month.liquidation ? "            FOAIE DE CALCUL A LICHIDARII PE LUNA "
                                             : "            FOAIE DE CALCUL A SALARIILOR PE LUNA "},
      sign_header_{lc, lc.month.liquidation ? "STAT DE LICHIDARE - SEMNATURI CASERIE PE LUNA "
                                            : "STAT SEMNATURI CASERIE PE LUNA "} {
    // The room reserved grows with all employees of the month, listed or not: for 100 of them the
    // pay list asks for 4096 + 400 * 100 = 44096.
    const std::size_t employees = lc.month.employees.size();
    stat_.Reserve(4096 + 400 * employees);
    sheet_.Reserve(4096 + 600 * employees);
    sign_.Reserve(4096 + 200 * employees);
    // The directives must be the first thing in each file, ahead of any place header, so they are
    // written here in the constructor.
    common::WriteListingDirectives(stat_, "8", "L", 1, kStatPageLines, lc.identity, lc.date_stamp);
    common::WriteListingDirectives(sheet_, "8", "L", 1, kSheetPageLines, lc.identity,
                                   lc.date_stamp);
    common::WriteListingDirectives(sign_, "8", "P", 1, kSignaturePageLines, lc.identity,
                                   lc.date_stamp);
}

void PayrollLists::Place(const RunPlace& place, const std::vector<const RunEmployee*>& listed,
                         bool first) {
    // The first printed place follows the directives directly. Later places start new pages in all
    // three files together, or simply continue on the current page when the option is off.
    if (!first && lc_.options.page_break) {
        stat_.NewPage();
        sheet_.NewPage();
        sign_.NewPage();
    }
    stat_header_.Write(stat_, place);
    StatColumns();
    sheet_header_.Write(sheet_, place);
    sign_header_.Write(sign_, place);
    SignColumns();
    PayrollResult totals;
    // The totals are cleared before the first AddResult, since every listed employee is added on
    // top of what is there.
    ClearResult(totals);
    int seq = 0;
    for (const RunEmployee* e : listed) {
        // Numbering starts again from 1 in each place, and the same number goes to the pay list
        // and the calculation sheet.
        Employee(place, ++seq, *e);
        AddResult(totals, e->result);
    }
    PlaceTotals(place, totals);
}

void PayrollLists::Employee(const RunPlace& place, int seq, const RunEmployee& e) {
    const PayrollResult& r = e.result;
    // Three lines are the two rows and the blank line of StatRows. Checking before writing keeps
    // an employee's entry on one page.
    StatRoomFor(place, 3);
    StatRows(stat_, lc_, std::to_string(seq), e.name, e.line.occupation_code.str(),
             e.line.personal_code.str(), r, &e, std::to_string(e.code));
    // Five lines of the sheet entry are fixed: two at the top, the leave line, the adjustments
    // line and the blank one. Asking for 12 leaves room for seven bonus lines.
    if (sheet_.LinesOnPage() + 12 > kSheetPageLines) {
        sheet_.NewPage();
        sheet_header_.Write(sheet_, place);
    }
    SheetEmployee(sheet_, lc_, seq, e, r);
    // An entry here is one row and the blank line under it, which is space for the signature.
    if (sign_.LinesOnPage() + 2 > kSignaturePageLines) {
        sign_.NewPage();
        sign_header_.Write(sign_, place);
        SignColumns();
    }
    sign_.WriteLine(ListingRow()
                        .Left(std::to_string(e.code), 7)
                        .Left(e.name, 22)
                        .Left(e.line.occupation_code.str(), 6)
                        .Left(e.line.personal_code.str(), 13)
                        .Num(r.pay_cash + r.pay_card, 12)
                        .Text(" ..............")
                        .str());
    sign_.WriteLine();
}

void PayrollLists::PlaceTotals(const RunPlace& place, const PayrollResult& totals) {
    // Four lines: the rule, then the three that StatRows writes. The totals therefore stay
    // together on one page.
    StatRoomFor(place, 4);
    stat_.WriteLine(rule_);
    // The person count travels in the personal code column. "Nr.pers.=" takes 9 of its 13
    // characters, so counts up to 9999 fit.
    StatRows(stat_, lc_, "", "Total loc plata", "",
             "Nr.pers.=" + std::to_string(totals.person_count), totals, nullptr, "");
    sheet_.WriteLine(ListingRow()
                         .Text("Total loc plata  Nr.pers.=")
                         .Int(totals.person_count, 6)
                         .Text("  Realizat")
                         .Num(totals.gross, 14)
                         .str());
    // The widths repeat those of an employee row, 29 = 7 + 22 and 19 = 6 + 13, so the total stands
    // under the amounts.
    sign_.WriteLine(ListingRow()
                        .Left("Total loc plata", 29)
                        .Left("Nr.pers.=" + std::to_string(totals.person_count), 19)
                        .Num(totals.pay_cash + totals.pay_card, 12)
                        .str());
}

}  // namespace

std::vector<OutputFile> PayrollListFiles(const ListingContext& lc) {
    PayrollLists lists(lc);
    bool first = true;
    for (const RunPlace& place : lc.month.places) {
        if (!lc.PlaceListed(place.code)) continue;
        const std::vector<const RunEmployee*> listed = ListedOf(lc, place);
        // A place whose employees are all filtered out leaves no header and no totals. Since first
        // is cleared only after a place is printed, skipping the opening places does not cause a
        // page break before the first real one.
        if (listed.empty()) continue;
        lists.Place(place, listed, first);
        first = false;
    }
    return lists.Outputs();
}

// Joins all slips in one file, in the order of places and of employees within each.
// PaySlipEmployees repeats the same walk, so its list matches the slips one for one; change the
// two together.
OutputFile PaySlipsFile(const ListingContext& lc) {
    auto f_file = std::make_shared<common::ReportFile>(lc.File("FLUT.LST"));
    common::ReportFile& f = *f_file;
    f.Reserve(4096 + 1500 * lc.month.employees.size());
    common::WriteListingDirectives(f, "10", "P", 2, 0, lc.identity, lc.date_stamp);
    for (const RunPlace& place : lc.month.places) {
        if (!lc.PlaceListed(place.code)) continue;
        for (const RunEmployee* e : ListedOf(lc, place)) PaySlip(f, lc, *e, e->result);
    }
    return ListingOutput(f_file);
}

std::vector<const RunEmployee*> PaySlipEmployees(const ListingContext& lc) {
    std::vector<const RunEmployee*> out;
    for (const RunPlace& place : lc.month.places) {
        if (!lc.PlaceListed(place.code)) continue;
        for (const RunEmployee* e : ListedOf(lc, place)) out.push_back(e);
    }
    return out;
}

// Repeats the directives of PaySlipsFile with the same arguments, so a single slip carries the
// same page setup as the joined file.
std::string PaySlipText(const ListingContext& lc, const RunEmployee& e) {
    common::ReportFile f(lc.File("FLUT.LST"));  // only its text is taken
    common::WriteListingDirectives(f, "10", "P", 2, 0, lc.identity, lc.date_stamp);
    PaySlip(f, lc, e, e.result);
    return f.text();
}

// Each slip is a complete text of its own with its directives, paired with the employee's code and
// name. The place and payment filters apply as they do for the joined file.
std::vector<EmployeePaySlip> EmployeePaySlips(const ListingContext& lc) {
    std::vector<EmployeePaySlip> slips;
    for (const RunEmployee* e : PaySlipEmployees(lc)) {
        slips.push_back({e->code, e->name, PaySlipText(lc, *e)});
    }
    return slips;
}

// Checks the entered month against the employment dates and the hours. It covers every employee of
// every place, without the place, payment or kept filters, and gives each one a line even when
// there is no message to add.
OutputFile ErrorListFile(const ListingContext& lc) {
    auto f_file = std::make_shared<common::ReportFile>(lc.File("MESAJE.LST"));
    common::ReportFile& f = *f_file;
    common::WriteListingDirectives(f, "10", "P", 1, 0, lc.identity, lc.date_stamp);
    f.WriteLine("          Lista mesaje           " + lc.MonthTitle());
    f.WriteLine("Locp  Marca Nume si prenume");
    f.WriteLine(std::string(80, '-'));
    const int m = lc.month.date.month;
    const int y = lc.month.date.year;
    const int count = DeductionCount(lc.ctx);
    for (const RunPlace& place : lc.month.places) {
        for (std::size_t i : place.employees) {
            const RunEmployee& e = lc.month.employees[i];
            const PayrollLine& line = e.line;
            std::string text =
                ListingRow().Int(place.code, 4).Int(e.code, 7).Text(" ").Left(e.name, 20).str();
            if (HoursOfMonth(line, e.vacation_hours, e.sick_hours).over_norm()) {
                text += " *** Atentie, ati depasit nr. ore etalon";
            }
            const bool employed = personnel::IsActiveInMonth(e.hire_date, e.leave_date, m, y);
            // A salary percent of 0 is what counts as having no timesheet. This case is the
            // reverse of the ones below: a timesheet exists although the person was not employed
            // in the month.
            if (line.salary_percent != 0 && !employed) {
                text += " nu este angajat in luna dar are pontaj ***";
            }
            // The messages add up on one line. An employed person with no timesheet but with an
            // advance of 100 gets both the missing timesheet text and the advance text.
            if (line.salary_percent == 0) {
                if (employed) text += " *** este angajat in luna dar nu are pontaj";
                if (line.gross != 0) text += " *** nu are pontaj dar are realizari";
                if (line.advance != 0) text += " *** nu are pontaj dar are avans";
                if (line.vacation_paid != 0 || line.premiums_paid != 0) {
                    text += " *** nu are pontaj dar are plati in luna";
                }
                // These are the deductions entered on the line, not those of the computed result,
                // in keeping with the other checks here.
                double deductions = 0;
                for (int d = 0; d < count; ++d)
                    deductions += line.deductions[static_cast<std::size_t>(d)];
                if (deductions != 0) text += " *** nu are pontaj dar are retineri in luna";
            }
            f.WriteLine(text);
        }
    }
    return ListingOutput(f_file);
}

// Shows one column per deduction type and one row per employee, then subtotals by category, a
// total per place and a grand total. The place filter applies, but the cash or card choice does
// not.
OutputFile DeductionsFile(const ListingContext& lc) {
    const company::CompanySettings& cs = lc.ctx.CompanySettings;
    const int count = DeductionCount(lc.ctx);
    auto f_file = std::make_shared<common::ReportFile>(lc.File("CENRET.LST"));
    common::ReportFile& f = *f_file;
    common::WriteListingDirectives(f, "8", "P", 1, 0, lc.identity, lc.date_stamp);
    f.WriteLine("    Centralizatorul retinerilor pe luna " + lc.MonthTitle());
    f.WriteLine(lc.filter_label);
    ListingRow head;
    head.Left("Marca", 7).Left("Nume si prenume", 22);
    for (int i = 0; i < count; ++i) {
        // Names are cut to 11 characters because the amount columns are that wide; a longer name
        // would push the later headings out of line.
        head.Text(" ").Right(
            cs.deduction_types[static_cast<std::size_t>(i)].name.str().substr(0, 11), 11);
    }
    head.Right("Total", 12);
    // The rules are drawn to the length of the finished heading. With three types it is 7 + 22 + 3
    // * 12 + 12 = 77 characters.
    const std::size_t width = head.str().size();

    // Takes the row by value with its label cells already filled, then adds the amounts and their
    // sum. Employee rows and total rows share it, which keeps their columns aligned.
    auto amounts_row = [&](ListingRow row, const std::array<double, 30>& d) {
        double sum = 0;
        for (int i = 0; i < count; ++i) {
            row.Text(" ").Num(d[static_cast<std::size_t>(i)], 11);
            sum += d[static_cast<std::size_t>(i)];
        }
        row.Num(sum, 12);
        f.WriteLine(row.str());
    };
    auto add = [&](std::array<double, 30>& into, const std::array<double, 30>& d) {
        for (int i = 0; i < count; ++i)
            into[static_cast<std::size_t>(i)] += d[static_cast<std::size_t>(i)];
    };

    // The braces set every element to zero, which the additions below rely on.
    std::array<double, 30> all{};
    for (const RunPlace& place : lc.month.places) {
        if (!lc.PlaceListed(place.code)) continue;
        std::array<double, 30> salaried{};
        std::array<double, 30> others{};
        bool any = false;
        // Rows are gathered first, so that a place with nothing to show is skipped before its
        // title and heading are written.
        std::vector<const RunEmployee*> rows;
        for (std::size_t i : place.employees) {
            const RunEmployee& e = lc.month.employees[i];
            // An employee who was not kept, or whose deductions add up to 0, gets no row and
            // enters no total.
            if (!e.kept || DeductionsOf(e.result, count) == 0) continue;
            bool nonzero = false;
            for (int d = 0; d < count; ++d)
                nonzero |= e.result.deductions[static_cast<std::size_t>(d)] != 0;
            if (!nonzero) continue;
            rows.push_back(&e);
            any = true;
        }
        if (!any) continue;
        f.WriteLine();
        f.WriteLine("Loc de plata " + std::to_string(place.code) + " " + place.name);
        f.WriteLine(head.str());
        f.WriteLine(std::string(width, '-'));
        for (const RunEmployee* e : rows) {
            amounts_row(ListingRow().Left(std::to_string(e->code), 7).Left(e->name, 22),
                        e->result.deductions);
            add(IsSalaried(e->line.category) ? salaried : others, e->result.deductions);
        }
        f.WriteLine(std::string(width, '-'));
        amounts_row(ListingRow().Left("", 7).Left("Salariati", 22), salaried);
        amounts_row(ListingRow().Left("", 7).Left("Alte categorii", 22), others);
        // Starts from the salaried subtotal and adds the others, so the place total is always the
        // sum of the two rows printed above it.
        std::array<double, 30> place_total = salaried;
        add(place_total, others);
        amounts_row(ListingRow().Left("", 7).Left("  T O T A L", 22), place_total);
        add(all, place_total);
    }
    f.WriteLine(std::string(width, '='));
    // Covers the places printed above and is written even when there were none, in which case it
    // shows zeros.
    amounts_row(ListingRow().Left("", 7).Left("    T O T A L", 22), all);
    return ListingOutput(f_file);
}

}  // namespace payroll
