/*
 * Draws one employee's pay slip into a PDF document, either typeset from the payroll result or as
 * the text listing set in a monospace font. The typeset slip is a chain of sections sharing a
 * vertical position `y` that starts near the top and shrinks, each section leaving it where the
 * next begins. Table rows take their height from a common pitch, while headings and boxes are
 * fixed, so the whole slip can be laid out again with a smaller pitch when it runs off the page.
 * Stored text is converted to UTF-8 before it is drawn.
 */
#include "payroll/pay_slip_document.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/encoding.h"
#include "common/listing_pages.h"
#include "common/numeric.h"
#include "company/work_context.h"
#include "payroll/centralizer.h"
#include "payroll/listing_row.h"
#include "personnel/personal_code.h"

namespace payroll {

namespace {

using common::pdf::Align;
using common::pdf::Face;
using common::pdf::Page;

constexpr double kLeft = 42;
constexpr double kRight = common::pdf::kA4Width - 42;
// Vertical positions grow upwards from the page's lower edge, so moving down the slip means
// subtracting from y.
constexpr double kTop = common::pdf::kA4Height - 40;
constexpr double kBody = 9;     // text size of the tables
// The normal pitch; PaySlipDocument may lower it, but not below half of this.
constexpr double kRow = 14;     // table row pitch
constexpr double kBottom = 30;  // the signature's line stays above it
constexpr double kShade = 0.92;
constexpr double kHeadShade = 0.82;

// An amount as the listings print it (rounded to whole units, no grouping).
std::string Amount(double x, int decimals = 0) {
    return ListingRow().Num(x, 0, decimals).str();
}

std::string Utf8(std::string_view stored) {
    return common::StoredToUtf8(stored);
}

std::string LastOf(const std::string& s, std::size_t n) {
    return s.size() <= n ? s : s.substr(s.size() - n);
}

// Strips spaces only, not tabs or other blanks; a text of nothing but spaces becomes empty.
std::string Trimmed(std::string s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A table of rows with a label, an optional middle column and an amount,
// drawn downwards from `y`.
class Table {
  public:
    // `pitch`: the height of a row, smaller on a slip of many rows.
    Table(Page& page, double x, double width, double& y, double pitch)
        : p_(page), x_(x), w_(width), y_(y), row_(pitch), size_(std::min(kBody, pitch * 0.68)) {}

    // The heading takes two points more than a row. It leaves shade_ alone, so the first row after
    // it is unshaded.
    void Head(std::string_view title, std::string_view middle, std::string_view amount) {
        p_.Box(x_, y_ - row_ + 3, w_, row_ + 1, kHeadShade);
        p_.Text(Face::kBold, size_, x_ + 5, Baseline(), title);
        if (!middle.empty())
            p_.Text(Face::kBold, size_, MiddleX(), Baseline(), middle, Align::kRight);
        p_.Text(Face::kBold, size_, x_ + w_ - 5, Baseline(), amount, Align::kRight);
        y_ -= row_ + 2;
    }
    void Row(std::string_view label, const std::string& amount, std::string_view middle = {},
             bool bold = false) {
        const Face face = bold ? Face::kBold : Face::kRegular;
        // The box runs from 3 above y_ to row_ - 3 below it, so consecutive rows touch without
        // overlapping.
        if (shade_) p_.Box(x_, y_ - row_ + 3, w_, row_, kShade);
        shade_ = !shade_;
        p_.Text(face, size_, x_ + 5, Baseline(), label);
        if (!middle.empty()) p_.Text(face, size_, MiddleX(), Baseline(), middle, Align::kRight);
        p_.Text(face, size_, x_ + w_ - 5, Baseline(), amount, Align::kRight);
        y_ -= row_;
    }
    void Total(std::string_view label, const std::string& amount) {
        // The rule lies on the upper edge of the row about to be drawn, 3 above y_.
        p_.Rule(x_, y_ + 3, x_ + w_, y_ + 3, 0.8);
        // Keeps the total on a plain background whatever the row before it had; Row then flips the
        // flag, so a row after the total is shaded.
        shade_ = false;
        Row(label, amount, {}, true);
    }
    void End() {
        p_.Rule(x_, y_ + 3, x_ + w_, y_ + 3, 0.5, 0.4);
        // A fixed gap before the next section, which does not shrink with the pitch.
        y_ -= 10;
    }

  private:
    // Right edge of the middle column, leaving 85 points between it and the right edge of the
    // amounts.
    double MiddleX() const { return x_ + w_ - 90; }
    // The text's baseline, its capitals centred in the row's box.
    double Baseline() const { return y_ - row_ * 0.5 + 3 - size_ * 0.36; }
    Page& p_;
    double x_, w_;
    // A reference to the caller's position: each row drawn moves the caller's y too, so the next
    // section starts below this table without a returned value.
    double& y_;
    double row_;
    // 68% of the pitch, at most kBody: a pitch of 14 gives 9.52 and is held to 9, a pitch of 7
    // gives 4.76.
    double size_;
    // Whether the next row gets a background; flipped by each row.
    bool shade_ = false;
};

// Joins the address parts that are filled in, each behind its label, so a blank part leaves
// neither label nor comma. Street "Florilor", number "5" and locality "Cluj" alone give "Str.
// Florilor, Nr. 5, Cluj".
std::string CompanyAddress(const company::CompanySettings& cs) {
    std::string out;
    auto add = [&](std::string_view label, const std::string& value) {
        const std::string v = Trimmed(value);
        if (v.empty()) return;
        if (!out.empty()) out += ", ";
        out += std::string(label) + v;
    };
    add("Str. ", cs.street);
    add("Nr. ", cs.street_number);
    add("Bl. ", cs.block);
    add("Sc. ", cs.staircase);
    add("Et. ", cs.floor);
    add("Ap. ", cs.apartment);
    add("", cs.locality);
    add("Jud. ", cs.county);
    add("Sector ", cs.sector);
    return Utf8(out);
}

std::string MonthName(int month) {
    static const char* const kNames[] = {"Ianuarie",   "Februarie", "Martie",    "Aprilie",
                                         "Mai",        "Iunie",     "Iulie",     "August",
                                         "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};
    // A month outside 1..12 is clamped, so 0 reads as January and 13 as December, and the index
    // stays inside the table.
    return kNames[std::clamp(month, 1, 12) - 1];
}

// The company and the month, from the top; returns where they end.
double SlipHeading(Page& p, const ListingContext& lc, double y) {
    const company::CompanySettings& cs = lc.ctx.CompanySettings;
    std::string company = cs.company_name;
    // A '$' in the stored name is printed as a space; this comes before trimming, so one at either
    // end disappears.
    std::replace(company.begin(), company.end(), '$', ' ');
    // The company's name, smaller when it would reach the slip's title.
    const std::string name = Utf8(Trimmed(company));
    // The width left for the name once 170 points are kept for the title on the right.
    const double room = kRight - kLeft - 170;
    // Text width grows in proportion to its size, so 14 * room / width is the size that just fits.
    // With 340 points of room, a name 425 wide at size 14 is set at 11.2. The result stays within
    // 8 and 14, and the inner max avoids dividing by zero for an empty name.
    const double name_size = std::max(
        8.0,
        std::min(14.0, 14 * room / std::max(1.0, common::pdf::TextWidth(Face::kBold, 14, name))));
    p.Text(Face::kBold, name_size, kLeft, y - 12, name);
    p.Text(Face::kRegular, 8.5, kLeft, y - 26,
           "CUI " + Utf8(Trimmed(cs.fiscal_code)) + "   Nr. înreg. " +
               Utf8(Trimmed(cs.trade_register_no)),
           Align::kLeft, 0.25);
    const std::string address = CompanyAddress(cs);
    // The same fitting as for the name, from 8.5 down to 5, with 60 points more room.
    const double address_size = std::max(
        5.0,
        std::min(8.5, 8.5 * (room + 60) /
                          std::max(1.0, common::pdf::TextWidth(Face::kRegular, 8.5, address))));
    p.Text(Face::kRegular, address_size, kLeft, y - 37, address, Align::kLeft, 0.25);
    p.Text(Face::kBold, 13, kRight, y - 12, "FLUTURAȘ DE SALARIU", Align::kRight);
    p.Text(Face::kRegular, 11, kRight, y - 27,
           MonthName(lc.month.date.month) + " " + std::to_string(lc.month.date.year),
           Align::kRight);
    p.Text(Face::kBold, 7.5, kRight, y - 38, "C O N F I D E N Ț I A L", Align::kRight, 0.35);
    // Steps past the three text lines, the lowest of which sits 38 below the starting y.
    y -= 46;
    p.Rule(kLeft, y, kRight, y, 1.2);
    return y - 8;
}

// The employee's box; returns where it ends.
double SlipEmployee(Page& p, const ListingContext& lc, const RunEmployee& e, double y) {
    const double box = 58;
    p.Box(kLeft, y - box, kRight - kLeft, box, 0.95);
    // The second column starts 10 points right of the slip's middle.
    const double mid = kLeft + (kRight - kLeft) / 2 + 10;
    auto field = [&](double x, double at, std::string_view label, const std::string& value,
                     bool bold = false) {
        p.Text(Face::kRegular, 7.5, x, at, label, Align::kLeft, 0.35);
        p.Text(bold ? Face::kBold : Face::kRegular, 9.5, x + 88, at, value);
    };
    // Stays empty when no place has the employee's code; the slip then shows the code alone.
    std::string place_name;
    for (const RunPlace& place : lc.month.places) {
        if (place.code == e.line.payment_place) place_name = place.name;
    }
    // The outer trim removes the joining space when either the code or the name is blank.
    const std::string occupation =
        Trimmed(e.line.occupation_code.str() + " " + Trimmed(e.occupation_name));
    field(kLeft + 8, y - 14, "Nume și prenume", Utf8(e.name), true);
    field(kLeft + 8, y - 29, "Marca", std::to_string(e.code));
    field(kLeft + 8, y - 44, "Funcția", Utf8(occupation));
    field(mid, y - 14, "Loc de plată",
          std::to_string(e.line.payment_place) + " " + Utf8(Trimmed(place_name)));
    // Only the last four characters are readable: a code of 13 digits prints as nine stars and
    // four digits.
    field(mid, y - 29, "CNP", MaskedTail(Trimmed(e.personal_code), 4));
    field(mid, y - 44, "Salariu de încadrare", Amount(e.line.base_salary), true);
    return y - (box + 14);
}

// An earning's label as the slip prints it.
std::string EarningLabel(const SlipEarning& earning) {
    std::string name = Trimmed(earning.label);
    // The flag character is dropped only when the label really begins with it: flag '+' turns
    // "+Spor" into "Spor".
    if (earning.flag != ' ' && !name.empty() && name.front() == earning.flag) {
        name = Trimmed(name.substr(1));
    }
    // These comparisons use the label as PaySlipEarnings gives it, not the trimmed name, so they
    // depend on its exact spelling, colon included. A label changed there would fall through to
    // the plain text below.
    if (earning.label == "CO :") return "Concediu de odihnă";
    if (earning.label == "CM :") return "Concediu medical";
    if (earning.label == "Prime:") return "Prime";
    if (earning.label == "Regularizari:") return "Regularizări";
    return Utf8(name);
}

// Prints the earnings in the order PaySlipEarnings returns them, relying on the first entry being
// the pay for time worked. Extra incomes follow the total, each only when it is not zero.
void SlipEarnings(Page& p, const ListingContext& lc, const RunEmployee& e, double& y,
                  double pitch) {
    const PayrollResult& r = e.result;
    Table t(p, kLeft, kRight - kLeft, y, pitch);
    t.Head("VENITURI", "Ore", "Suma (lei)");
    const std::vector<SlipEarning> earnings = PaySlipEarnings(lc.ctx.CompanySettings, e.line, r);
    bool first = true;
    for (const SlipEarning& earning : earnings) {
        // The first entry is printed even at zero, under a fixed label, with its hours set against
        // the month's norm, such as "160 din 168".
        if (first) {
            t.Row("Salariu pentru timpul lucrat", Amount(earning.amount),
                  Amount(r.hours_worked) + " din " + std::to_string(lc.month.norm_hours));
            first = false;
            continue;
        }
        // A row is left out only when it has neither money nor hours; hours with a zero amount are
        // still shown.
        if (earning.amount == 0 && (!earning.hours || *earning.hours == 0)) continue;
        t.Row(EarningLabel(earning), Amount(earning.amount),
              earning.hours ? Amount(*earning.hours) : "");
    }
    t.Total("Total venituri", Amount(r.gross + r.non_gross_bonuses));
    if (r.tech_unemployment_pay != 0) {
        t.Row("Indemnizație de șomaj tehnic (plătită cu restul)", Amount(r.tech_unemployment_pay));
    }
    if (r.other_taxable != 0) {
        t.Row("Tichete de masă și alte venituri impozabile", Amount(r.other_taxable));
    }
    t.End();
}

// Follows the calculation from contributions to net pay using figures already in the result;
// besides adding the two deductions and calling NetPay, nothing is worked out here.
void SlipContributions(Page& p, const PayrollResult& r, double& y, double pitch) {
    Table t(p, kLeft, kRight - kLeft, y, pitch);
    t.Head("CONTRIBUȚII ȘI IMPOZIT", "", "Suma (lei)");
    t.Row("Contribuția de asigurări sociale (CAS)", Amount(r.pension_contribution));
    t.Row("Contribuția la șomaj", Amount(r.unemployment_contribution));
    t.Row("Contribuția de asigurări de sănătate", Amount(r.health_contribution));
    t.Row("Venit net", Amount(r.net_income));
    t.Row("Deducere personală", Amount(r.personal_deduction + r.extra_deduction));
    t.Row("Venit impozabil", Amount(r.taxable_income));
    // Total is used here for its rule and bold type; the amount is the income tax itself, not a
    // sum of the rows above.
    t.Total("Impozit pe venit", Amount(r.income_tax));
    t.Row("Venit net după impozit", Amount(NetPay(r)));
    t.End();
}

// A label and its sum.
struct SlipSum {
    const char* label;
    double value;
};

// Other deductions and the sums paid during the month.
void SlipDeductions(Page& p, const ListingContext& lc, const RunEmployee& e, double& y,
                    double pitch) {
    const company::CompanySettings& cs = lc.ctx.CompanySettings;
    const PayrollResult& r = e.result;
    Table t(p, kLeft, kRight - kLeft, y, pitch);
    t.Head("ALTE REȚINERI ȘI PLĂȚI ÎN CURSUL LUNII", "", "Suma (lei)");
    // Bounds both the amounts and the names, which share an index; DeductionsOf gets the same
    // count, so the total covers the deductions examined here.
    const int count = DeductionCount(lc.ctx);
    int rows = 0;
    for (int i = 0; i < count; ++i) {
        const double d = r.deductions[static_cast<std::size_t>(i)];
        if (d == 0) continue;
        std::string name = Trimmed(cs.deduction_types[static_cast<std::size_t>(i)].name.str());
        // A leading '*' in the stored name is a mark that is not printed.
        if (!name.empty() && name.front() == '*') name = Trimmed(name.substr(1));
        t.Row(Utf8(name), Amount(d));
        ++rows;
    }
    // A single deduction is its own total, so the line appears from two rows on. It has to be
    // tested before the payments below raise `rows` further.
    if (rows > 1) t.Total("Total rețineri", Amount(DeductionsOf(r, count)));
    const SlipSum paid[] = {{"Avans", r.advance},
                            {"Lichidare", e.paid_total},
                            {"Concediu de odihnă plătit", e.line.vacation_paid},
                            {"Prime plătite", e.line.premiums_paid}};
    int payments = 0;
    // Taken by reference on purpose: the address comparison below recognises the first entry only
    // if `item` is the array's own element.
    for (const auto& item : paid) {
        if (item.value == 0) continue;
        t.Row(item.label, Amount(item.value));
        ++rows;
        // Counts the payments other than the advance. An advance alone gives 0 and no total line;
        // an advance with a paid vacation gives 1, and the line is printed.
        payments += &item != &paid[0] ? 1 : 0;
    }
    // The sums paid in the month, as the payroll list totals them.
    if (payments > 0) t.Row("Total plăți în cursul lunii", Amount(r.month_payments));
    // Keeps the table from being empty when there were neither deductions nor payments.
    if (rows == 0) t.Row("Nicio reținere", "0");
    t.End();
}

// The rest to pay, and how; returns where it ends.
double SlipRest(Page& p, const ListingContext& lc, const RunEmployee& e, double y) {
    // Cash and card are added, so the figure is right whichever way the pay was split.
    const double rest = e.result.pay_cash + e.result.pay_card;
    p.Box(kLeft, y - 34, kRight - kLeft, 34, 0.18);
    p.Text(Face::kBold, 13, kLeft + 10, y - 22, "REST DE PLATĂ", Align::kLeft, 1);
    p.Text(Face::kBold, 16, kRight - 10, y - 23, Amount(rest) + " lei", Align::kRight, 1);
    // The box's 34 points and 14 more, down to the baseline of the line saying how the pay was
    // made.
    y -= 48;
    // Card payment needs both the company's card type to be other than '0' and the employee to be
    // marked as paid by card; otherwise the slip says cash desk.
    if (lc.ctx.CompanySettings.card_type != '0' && e.card_paid) {
        p.Text(Face::kRegular, kBody, kLeft + 2, y,
               "Virat pe card, în contul ****" + LastOf(Trimmed(e.card_account), 4));
    } else {
        p.Text(Face::kRegular, kBody, kLeft + 2, y, "Plătit prin casierie");
    }
    return y - 20;
}

void SlipEmployerCost(Page& p, const ListingContext& lc, const RunEmployee& e, double x,
                      double width, double& y, double pitch) {
    const PayrollResult& r = e.result;
    // The employee's index is found by pointer distance, so `e` must be an element of
    // lc.month.employees itself. A copy would give a meaningless index.
    std::vector<std::size_t> one = {static_cast<std::size_t>(&e - lc.month.employees.data())};
    // The employer's totals are computed over a list of this one employee, so the slip follows the
    // same rules as the totals for many.
    const EmployerTotals et = ComputeEmployerTotals(lc.ctx, lc.month, one);
    Table t(p, x, width, y, pitch);
    t.Head("CONTRIBUȚIILE ANGAJATORULUI", "", "lei");
    const SlipSum rows[] = {{"Asigurări sociale (CAS)", et.employer_pension},
                            {"Asigurări de sănătate", et.employer_health},
                            {"Șomaj", et.employer_unemployment},
                            {"Fond de risc și accident", et.accident_fund},
                            {"Concedii și indemnizații", et.leave_fund},
                            {"Fond de garantare", et.guarantee_fund},
                            {"Comision ITM", et.labour_inspection}};
    double employer = 0;
    for (const auto& row : rows) {
        // Summed unrounded, while each row is rounded for print, so the printed rows may differ
        // from the total by a unit or so.
        employer += row.value;
        if (row.value != 0) t.Row(row.label, Amount(row.value));
    }
    t.Total("Total contribuții angajator", Amount(employer));
    t.Row("Costul total al salariului", Amount(r.gross + r.non_gross_bonuses + employer), {}, true);
    t.End();
}

// Adds this month's result to the employee's earlier sums, which therefore must not already
// include the month.
void SlipYearSoFar(Page& p, const RunEmployee& e, double x, double width, double& y, double pitch) {
    const PayrollResult& r = e.result;
    Table t(p, x, width, y, pitch);
    t.Head("DE LA ÎNCEPUTUL ANULUI", "", "lei");  // the months the run computed
    const double net = NetPay(r);
    t.Row("Venit brut", Amount(e.earlier_gross + r.gross));
    t.Row("Impozit pe venit", Amount(e.earlier_tax + r.income_tax));
    t.Row("Net după impozit", Amount(e.earlier_net + net));
    t.End();
}

// The birthday wish and the signature line; returns where they end.
double SlipFooter(Page& p, const ListingContext& lc, const RunEmployee& e, double y) {
    if (personnel::BornInMonth(e.personal_code, lc.month.date.month)) {
        p.Text(Face::kBold, 11, (kLeft + kRight) / 2, y - 6, "La mulți ani!", Align::kCenter);
        // The wish pushes the signature 20 points lower, so a birthday slip ends lower than the
        // same slip in another month.
        y -= 20;
    }
    p.Rule(kRight - 160, y - 26, kRight, y - 26, 0.5, 0.3);
    p.Text(Face::kRegular, 8, kRight - 80, y - 36, "Semnătura", Align::kCenter, 0.35);
    return y - 36;
}

// Lays the slip out from the top with rows of `pitch`; returns where it ended.
double TypesetSlip(Page& p, const ListingContext& lc, const RunEmployee& e, double pitch) {
    // From here on `y` passes through the sections in the order they appear on paper; some return
    // the new position, the tables change it in place.
    double y = SlipHeading(p, lc, kTop);
    y = SlipEmployee(p, lc, e, y);
    SlipEarnings(p, lc, e, y, pitch);
    SlipContributions(p, e.result, y, pitch);
    SlipDeductions(p, lc, e, y, pitch);
    y = SlipRest(p, lc, e, y);
    // The employer's cost, and the year so far, side by side.
    const double half = (kRight - kLeft - 16) / 2;
    // Both columns start at the same height but move separately; the footer goes below whichever
    // ends lower.
    double y_left = y, y_right = y;
    SlipEmployerCost(p, lc, e, kLeft, half, y_left, pitch);
    SlipYearSoFar(p, e, kLeft + half + 16, half, y_right, pitch);
    y = std::min(y_left, y_right) - 6;
    return SlipFooter(p, lc, e, y);
}

// The slip of FLUT.LST on its page, in the list printer's monospace font and
// measure: the listing's characters per inch, narrower only when the widest
// line needs it.
void ListingSlip(common::pdf::Document& doc, const std::string& text) {
    const common::Listing listing = common::ParseListing(text);
    // Ten millimetres in points, at 72 points to the inch.
    constexpr double kMargin = 10 * 72 / 25.4;
    const double width = common::pdf::kA4Width - 2 * kMargin;
    const double height = common::pdf::kA4Height - 2 * kMargin;
    // The width of one character at size 1; in a monospace font it holds for each character.
    const double em = common::pdf::TextWidth(Face::kMono, 1, "M");
    const int cpi = std::max(listing.directives.chars_per_inch, 1);
    const int lines = std::max(listing.directives.lines_per_page, 1);
    const double pitch = height / lines;
    // 72 / cpi is the width one character may take, and dividing by em turns it into a font size.
    // At 12 characters per inch and an em of 0.6 that is 6 / 0.6 = 10 points.
    double size = 72.0 / cpi / em;
    // Shrinks the font until the widest line of the whole listing fits in 99% of the width, so the
    // pages share one size.
    if (listing.widest_line > 0) size = std::min(size, 0.99 * width / listing.widest_line / em);
    // Also limits the size by the line pitch, so that lines do not run into each other.
    size = std::min(size, pitch / 1.17);
    for (const common::ListingPage& lp : listing.pages) {
        Page& page = doc.AddPage(common::pdf::kA4Width, common::pdf::kA4Height);
        for (std::size_t i = 0; i < lp.lines.size(); ++i) {
            const std::string& line = lp.lines[i];
            // A blank line draws nothing but still counts in `i`, which keeps the lines below it
            // in place.
            if (line.find_first_not_of(' ') == std::string::npos) continue;
            page.Text(Face::kMono, size, kMargin,
                      common::pdf::kA4Height - kMargin - static_cast<double>(i) * pitch -
                          0.76 * size * 1.17,
                      line);
        }
    }
}

}  // namespace

// Keeps the text's length and counts in bytes, so it suits plain digits rather than accented text.
std::string MaskedTail(const std::string& text, std::size_t shown) {
    if (text.size() <= shown) return text;
    return std::string(text.size() - shown, '*') + text.substr(text.size() - shown);
}

// The typeset slip is always one page; the listing slip has as many pages as its text.
common::pdf::Document PaySlipDocument(const ListingContext& lc, const RunEmployee& e,
                                      SlipLayout layout) {
    common::pdf::Document doc;
    doc.title = "Fluturas " + std::to_string(e.code) + " " + Utf8(e.name) + " " +
                common::TwoDigits(lc.month.date.month) + "." + std::to_string(lc.month.date.year);
    if (layout == SlipLayout::kListing) {
        ListingSlip(doc, PaySlipText(lc, e));
    } else {
        const double end =
            TypesetSlip(doc.AddPage(common::pdf::kA4Width, common::pdf::kA4Height), lc, e, kRow);
        // The slip was laid out at the normal pitch first; the position where it ended tells
        // whether it ran too low.
        if (end < kBottom) {
            // Too many rows for the page: the rows closer together, the rest as it is.
            common::pdf::Document scratch;
            // A trial layout at half the pitch, used only for the position where it ends.
            const double tight = TypesetSlip(
                scratch.AddPage(common::pdf::kA4Width, common::pdf::kA4Height), lc, e, kRow / 2);
            // The end moves in a straight line with the pitch, because the same rows are drawn
            // each time and the rest is fixed. Two layouts therefore give how far it rises per
            // point of pitch removed.
            const double per_point = (tight - end) / (kRow / 2);  // of pitch
            // With end -40 and tight 170, per_point is 210 / 7 = 30; the missing 70 points need 70
            // / 30 = 2.33 less pitch, so 11.67, which ends at 30. The pitch does not go below 7.
            const double pitch = std::max(kRow / 2, kRow - (kBottom - end) / per_point);
            // A fresh document, since the page in `doc` already carries the first layout.
            common::pdf::Document fitted;
            fitted.title = doc.title;
            TypesetSlip(fitted.AddPage(common::pdf::kA4Width, common::pdf::kA4Height), lc, e,
                        pitch);
            return fitted;
        }
    }
    return doc;
}

}  // namespace payroll
