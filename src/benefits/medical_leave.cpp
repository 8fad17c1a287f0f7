/*
 * Computes sick leave for one employee and month, from the six-month income base to the
 * certificates' pay and the payroll line. OpenMedicalEntry gathers the norm, the base and the
 * employee's certificates into a MedicalEntry, which the later steps share. Each typed cell goes
 * through SetCertificateCell, which recomputes whatever depends on it. SaveMedicalLeave then drops
 * empty certificates, adds the rest into the history and the line, recomputes the line and writes
 * everything in one transaction. Pay follows from rate, base, hours and norm, so a change to one
 * of them has to be followed by a recompute.
 */
#include "benefits/medical_leave.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <string>

#include "benefits/leave_common.h"
#include "common/numeric.h"
#include "personnel/employee_files.h"

namespace benefits {

namespace fs = std::filesystem;
using common::RoundDecimals;

// Rates are fractions of the base. There is no code 3, so lookups go by the code field and not by
// the index.
const std::array<LeaveTypeEntry, 7> kLeaveTypes = {{
    {0, "C.M. incapacitate temporara", 0.75},
    {1, "C.M. sarcina si lehuzie", 0.85},
    {2, "C.M. accidente,boli profesionale", 1.00},
    {4, "C.M. ingrijirea copilului bolnav", 0.85},
    {5, "C.M. prevenire imbolnaviri", 0.75},
    {6, "C.M. risc maternal", 0.75},
    {7, "C.M tuberculoza,neoplazii", 1.00},
}};

// Each text must open with its two-digit code: the certificate keeps only the first ten
// characters, and IndemnityCodeNumber reads the first two of those.
const std::array<std::string_view, 15> kIndemnityCodes = {
    "01 Boala obisnuita G1",
    "02 Accident in timpul deplasarii la/ de la locul de munca G1",
    "03 Accident de munca G1",
    "04 Boala profesionala G1",
    "05 Boala infecto-contagioasa din grupa A G1",
    "06 Urgenta medico-chirurgicala G1",
    "07 Carantina G2",
    "08 Sarcina si lehuzie G3",
    "09 Ingrijire copil bolnav in varsta de pana la 7 ani sau copil cu handicap G4",
    "10 Reducerea cu 1/4 a duratei normale de lucru G2",
    "11 Trecerea temporara in alta munca G2",
    "12 Tuberculoza G1",
    "13 Boala cardio-vasculara G1",
    "14 Cancer, HIV, SIDA G1",
    "15 Risc maternal G5",
};

const std::array<std::string_view, 4> kPrescriptionPlaces = {"1   Medic de familie", "2   Spital",
                                                             "3   Ambulatoriu", "4   CAS"};

// Index 0 is blank, which puts the 21 headings at 1 to 21.
const std::array<std::string_view, kCertificateColumns + 1> kCertificateHeadings = {
    "",           "TIP CM",       "PROC.CM",    "ORE CM",       "ORE CAS",     "INCADRARE",
    "BAZA CALC",  "VAL.CM",       "CM.CAS",     "SERIE C.",     "NR.CERT",     "DATA CR.",
    "DATA INC.",  "DATA SFARSIT", "COD INDEMN", "COD BOALA",    "COD URGENTA", "AVIZ EXP",
    "SERIE.INT.", "NR.INT.",      "LOC P.",     "CNP COPIL(09)"};

// A code outside the table, such as 3, becomes 0. RateForLeaveType gives 0 for the same code, not
// the 0.75 of type 0, so the two results differ for an unknown type.
int NormalizeLeaveType(int type) {
    for (const LeaveTypeEntry& t : kLeaveTypes) {
        if (t.code == type) return type;
    }
    return 0;
}

double RateForLeaveType(int type) {
    for (const LeaveTypeEntry& t : kLeaveTypes) {
        if (t.code == type) return t.rate;
    }
    return 0;
}

// Accepts a fraction or a percentage: "0,75", "75" and "75%" all give 0.75. Without a percent sign
// the border is 1, so "1" is the full rate while "1%" is 0.01. Empty text is a rate of 0, but a
// lone "%" is refused.
std::optional<double> ReadRate(std::string_view text) {
    const auto trim = [](std::string_view t) {
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        return t;
    };
    text = trim(text);
    const bool percent = !text.empty() && text.back() == '%';
    if (percent) text = trim(text.substr(0, text.size() - 1));
    if (text.empty()) return percent ? std::nullopt : std::optional<double>(0.0);
    std::string number(text);
    std::replace(number.begin(), number.end(), ',', '.');
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, ec] = std::from_chars(number.data(), end, value, std::chars_format::fixed);
    // Comparing stop with end refuses trailing characters, as in "75x". The negated test refuses
    // negative numbers and also NaN, which from_chars can parse and which would pass a plain
    // "value < 0" check.
    if (ec != std::errc() || stop != end || !(value >= 0)) return std::nullopt;
    if (percent || value > 1) value /= 100;
    // Checked after the division, so "150" becomes 1.5 and is refused.
    if (value > 1) return std::nullopt;
    return value;
}

bool FundBearsWholePay(int type) {
    return type == 1 || type == 4 || type == 5 || type == 6;
}

// Sums gross income and hours over the six months before the working month. With a gross of 30000
// and 1000 hours at 8 a day, that is 125 days and a daily average of 240; a norm of 168 hours then
// gives a monthly base of 240 * 168 / 8 = 5040.
MedicalBase ComputeMedicalBase(const personnel::MonthlyHistory& history, int working_month,
                               int working_year, char part_time_code, std::int32_t norm_hours) {
    MedicalBase b;
    b.daily_hours = DailyHours(part_time_code);
    for (int k = 0; k < 6; ++k) {
        BaseMonth& bm = b.months[k];
        // k = 0 is six months back.
        int m = working_month - 6 + k;
        int y = working_year;
        // For working month 3 of 2025, k = 0 gives -3, which becomes month 9 of 2024, and k = 5
        // gives month 2 of 2025. The history is looked up by month number alone; the year serves
        // the label and the currency test.
        if (m < 1) {
            m += 12;
            --y;
        }
        bm.month = m;
        bm.year = y;
        bm.gross = history.gross(m);
        if (working_year == 2005 && working_month >= 7 && working_month <= 10 && y == 2005 &&
            m <= 6) {
            bm.gross *= 0.0001;  // amounts before the currency change
        }
        // Vacation and sick hours count beside the hours worked, so a month spent on leave still
        // adds days to the divisor.
        bm.hours = history.hours_worked(m) + history.vacation_hours(m) + history.sick_hours(m);
        bm.days = bm.hours / b.daily_hours;
        b.gross_sum += bm.gross;
        b.hours_sum += bm.hours;
    }
    b.days = b.hours_sum / b.daily_hours;
    // An employee without hours in the period has 0 days; the average and the monthly base are
    // then 0 instead of the result of a division by zero.
    b.daily_average = b.days > 0 ? RoundDecimals(4, b.gross_sum / b.days) : 0;
    b.monthly_base = RoundDecimals(2, b.daily_average * norm_hours / 8);
    return b;
}

std::string MedicalBaseNote(const MedicalBase& base) {
    if (base.days > 0) return std::string(kMedicalBaseFromHistory);
    return std::string(kMedicalBaseToType);
}

namespace {

void FillDeclarationBase(MedicalCertificate& c, const MedicalBase& base) {
    // The declaration divides the first by the second: the income of the six
    // months, not the monthly base, gives the real daily average.
    c.base_rounded = RoundDecimals(0, base.gross_sum);
    c.base_days_rounded = RoundDecimals(0, base.days);
    c.daily_average = base.daily_average;
}

}  // namespace

MedicalCertificate NewCertificateWithBase(std::string_view employee_code, const MedicalBase& base) {
    MedicalCertificate c = NewCertificate(employee_code);
    c.monthly_base = base.monthly_base;
    c.base_days = base.days;
    // A certificate fresh from NewCertificate has rate and hours 0, so the base on which pay is
    // computed starts out as the monthly base. The clerk may later type a different one without
    // touching monthly_base.
    if (c.rate * c.sick_hours == 0) c.base = c.monthly_base;
    FillDeclarationBase(c, base);
    return c;
}

void RecomputeFundPay(MedicalCertificate& c, std::int32_t norm) {
    if (FundBearsWholePay(c.leave_type)) {
        c.fund_pay = c.pay;
    } else {
        // The rate is a double and comes first, so hours / norm is not cut by integer division:
        // 0.75 * 5040 * 40 / 168 = 900. The norm must not be 0.
        c.fund_pay = RoundDecimals(0, c.rate * c.base * c.fund_hours / norm);
    }
}

// The order matters: the fund hours are settled first, then the pay, and the fund's part last,
// because it is either a copy of the pay or computed from the fund hours. With rate 0.75, base
// 5040 and norm 168, 80 sick hours give 1800. Amounts typed by hand in pay or fund_pay are
// overwritten.
void RecomputeCertificatePay(MedicalCertificate& c, std::int32_t norm) {
    if (FundBearsWholePay(c.leave_type)) c.fund_hours = c.sick_hours;
    c.pay = RoundDecimals(0, c.rate * c.base * c.sick_hours / norm);
    RecomputeFundPay(c, norm);
}

void SetLeaveType(MedicalCertificate& c, int type, std::int32_t norm) {
    // The rate is looked up with the type as typed, before it is normalized: an unknown type is
    // stored as 0 but with rate 0, and so without pay.
    c.rate = RateForLeaveType(type);
    c.leave_type = NormalizeLeaveType(type);
    RecomputeCertificatePay(c, norm);
}

// The three parts add up to the working days, a negative count being taken as 0. Ten days in March
// 2026 split into 1 unpaid, 5 for the employer and 4 for the fund; in January 2026 they split into
// 0, 5 and 5.
SickLeaveDays SplitSickLeaveDays(int working_days, int month, int year) {
    constexpr int kEmployerDays = 5;
    const int days = std::max(0, working_days);
    SickLeaveDays split;
    // OUG 91/2025: the first day unpaid from February 2026.
    if (year * 100 + month >= 202602) split.unpaid = std::min(days, 1);
    split.employer = std::min(days - split.unpaid, kEmployerDays);
    split.fund = days - split.unpaid - split.employer;
    return split;
}

// The date given is the first day of the episode, compared as yyyymmdd. From the change on, 7 days
// are paid at 0.55, 8 to 14 at 0.65 and longer ones at 0.75; an episode that began on 31 July 2025
// stays at 0.75 whatever its length.
double OrdinaryIllnessRate(int calendar_days, int day, int month, int year) {
    // Law 141/2025: episodes from 1 August 2025 by their length. An episode of
    // exactly 15 days is paid 75 % (the law says "over 15", its bands stop at 14).
    if (year * 10000 + month * 100 + day < 20250801) return 0.75;
    if (calendar_days <= 7) return 0.55;
    if (calendar_days <= 14) return 0.65;
    return 0.75;
}

namespace {

// Only the whole part of the code counts, so 4.9 is treated as 4. This is the insured code of the
// payroll line, not the leave type that FundBearsWholePay tests, although the numbers are the
// same.
bool InsuredWithFundHours(double insured_code) {
    const int whole = static_cast<int>(std::trunc(insured_code));
    return whole == 1 || whole == 4 || whole == 5 || whole == 6;
}

template <std::size_t N>
void SetText(common::CountedText<N>& field, std::string_view text, std::size_t limit = N) {
    field = text.substr(0, std::min(limit, text.size()));
}

std::string Amount(double v) {
    // Values that two decimals would show as zero become an empty cell.
    if (std::fabs(v) < 0.005) return {};
    return common::FormatFixed(v, 0, 2);
}

std::string Hours(std::int32_t v) {
    return v == 0 ? std::string() : std::to_string(v);
}

}  // namespace

namespace {

// The indemnity code of a certificate: its text's two digits, else its leave type's.
int IndemnityCodeNumber(const MedicalCertificate& c) {
    const std::string text = c.indemnity_code.str();
    if (text.size() >= 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
        std::isdigit(static_cast<unsigned char>(text[1]))) {
        return (text[0] - '0') * 10 + (text[1] - '0');
    }
    // Without two leading digits the leave type decides. Types 0 and 5 both fall to code 1, on
    // which SickPayExemptFromCass exempts nothing under either of its rules.
    switch (c.leave_type) {
        case 1:
            return 8;
        case 2:
            return 3;
        case 4:
            return 9;
        case 6:
            return 15;
        case 7:
            return 12;
        default:
            return 1;
    }
}

// A dd.mm.yyyy text as yyyymmdd, 0 when it is not one.
int DateNumber(std::string_view text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return 0;
    int value = 0;
    // Reads the year, then the month, then the day, so that numbers compare in date order:
    // 05.03.2026 becomes 20260305. Only the shape is checked; 31.02.2026 passes here and must be
    // caught by a caller that needs a real date.
    for (std::size_t i : {6, 7, 8, 9, 3, 4, 0, 1}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// From August 2025 the rate of an ordinary illness follows the certificate's
// days (an episode of several certificates is the clerk's to rate).
void ApplyEpisodeRate(MedicalCertificate& c, std::int32_t norm) {
    if (NormalizeLeaveType(c.leave_type) != 0 || IndemnityCodeNumber(c) != 1) return;
    const int start = DateNumber(c.start_date.str());
    const int end = DateNumber(c.end_date.str());
    // This also covers an unreadable end date, since its 0 is below any readable start.
    if (start == 0 || end < start) return;
    using namespace std::chrono;
    auto date_of = [](int n) {
        return year_month_day(year(n / 10000), month(static_cast<unsigned>(n / 100 % 100)),
                              day(static_cast<unsigned>(n % 100)));
    };
    const year_month_day first = date_of(start);
    const year_month_day last = date_of(end);
    if (!first.ok() || !last.ok()) return;
    // Both end days count, hence the 1: 01.09.2025 to 07.09.2025 is 7 days and gives 0.55, one day
    // more gives 0.65.
    const int days = static_cast<int>((sys_days(last) - sys_days(first)).count()) + 1;
    c.rate = OrdinaryIllnessRate(days, start % 100, start / 100 % 100, start / 10000);
    RecomputeCertificatePay(c, norm);
}

}  // namespace

// Applies one typed cell and brings the dependent amounts up to date. Each path that returns false
// does so before changing the certificate, so a refused cell leaves it as it was.
bool SetCertificateCell(MedicalCertificate& c, int column, std::string_view text,
                        const CertificateContext& ctx, common::Operator& op) {
    const std::int32_t norm = ctx.norm;
    switch (column) {
        case kColLeaveType:
            SetLeaveType(c, common::TextToInt(text), norm);
            break;
        case kColRate: {
            const std::optional<double> rate = ReadRate(text);
            if (!rate) {
                op.ShowMessage(kWrongRateMessage);
                return false;
            }
            c.rate = *rate;
            RecomputeCertificatePay(c, norm);
            break;
        }
        case kColSickHours: {
            const std::int32_t hours = common::TextToInt(text);
            if (hours < 0) {
                op.ShowMessage(kNegativeHoursMessage);
                return false;
            }
            c.sick_hours = hours;
            // The fund never bears more than the leave.
            if (InsuredWithFundHours(ctx.line.insured_code) || c.fund_hours > c.sick_hours) {
                c.fund_hours = c.sick_hours;
            }
            RecomputeCertificatePay(c, norm);
            // This is only a warning; the hours are already stored and the cell counts as
            // accepted.
            if (HoursOverNorm(ctx.line, ctx.history.vacation_hours(ctx.month), c.sick_hours)) {
                op.ShowMessage(kOverbookedMessage);
            }
            break;
        }
        case kColFundHours: {
            const std::int32_t hours = common::TextToInt(text);
            if (hours < 0) {
                op.ShowMessage(kNegativeHoursMessage);
                return false;
            }
            if (hours > c.sick_hours) {
                op.ShowMessage(kFundHoursOverMessage);
                return false;
            }
            c.fund_hours = hours;
            // For the leave types borne wholly by the fund, this recompute sets the fund hours
            // back to the sick hours, so a smaller typed figure does not last.
            RecomputeCertificatePay(c, norm);
            break;
        }
        case kColMonthlyBase:
            // No recompute here, because pay is worked out from base and not from monthly_base.
            c.monthly_base = common::TextToNumber(text);
            break;
        case kColBase:
            c.base = common::TextToNumber(text);
            RecomputeCertificatePay(c, norm);
            break;
        case kColPay:
            c.pay = common::TextToNumber(text);
            // Only the fund's part is recomputed; RecomputeCertificatePay would replace the amount
            // just typed.
            RecomputeFundPay(c, norm);
            break;
        case kColFundPay:
            c.fund_pay = common::TextToNumber(text);
            break;
        case kColSeries:
            SetText(c.series, text);
            break;
        case kColNumber:
            SetText(c.number, text);
            break;
        case kColIssueDate:
            SetText(c.issue_date, text);
            break;
        case kColStartDate:
            SetText(c.start_date, text);
            break;
        case kColEndDate:
            SetText(c.end_date, text);
            break;
        case kColIndemnityCode:
            SetText(c.indemnity_code, text);
            break;
        case kColDiseaseCode:
            SetText(c.disease_code, text);
            break;
        case kColEmergencyCode:
            SetText(c.emergency_code, text, MedicalCertificate::kEmergencyCodeTyped);
            break;
        case kColExpertOpinion:
            SetText(c.expert_opinion, text);
            break;
        case kColInitialSeries:
            SetText(c.initial_series, text);
            break;
        case kColInitialNumber:
            SetText(c.initial_number, text);
            break;
        case kColPrescribedBy:
            c.prescribed_by = common::TextToInt(text);
            break;
        case kColChildCode:
            SetText(c.child_code, text);
            break;
        default:
            return false;
    }
    // These four cells decide whether the certificate is an ordinary illness and how long it
    // lasts. A rate typed by hand therefore holds until one of them is typed again, and the switch
    // must have stored the new text before the rate is derived.
    if (column == kColLeaveType || column == kColStartDate || column == kColEndDate ||
        column == kColIndemnityCode) {
        ApplyEpisodeRate(c, norm);
    }
    c.base_days_rounded = RoundDecimals(0, c.base_days);
    return true;
}

std::string CertificateCellText(const MedicalCertificate& c, int column) {
    switch (column) {
        case kColLeaveType:
            // Type 0 is a real type, so it is shown as "0" once a rate is set; with rate 0 nothing
            // has been chosen yet and the cell stays blank.
            return c.leave_type == 0 && c.rate == 0 ? std::string() : std::to_string(c.leave_type);
        case kColRate:
            return Amount(c.rate);
        case kColSickHours:
            return Hours(c.sick_hours);
        case kColFundHours:
            return Hours(c.fund_hours);
        case kColMonthlyBase:
            return Amount(c.monthly_base);
        case kColBase:
            return Amount(c.base);
        case kColPay:
            return Amount(c.pay);
        case kColFundPay:
            return Amount(c.fund_pay);
        case kColSeries:
            return c.series.str();
        case kColNumber:
            return c.number.str();
        case kColIssueDate:
            return c.issue_date.str();
        case kColStartDate:
            return c.start_date.str();
        case kColEndDate:
            return c.end_date.str();
        case kColIndemnityCode:
            return c.indemnity_code.str();
        case kColDiseaseCode:
            return c.disease_code.str();
        case kColEmergencyCode:
            return c.emergency_code.str();
        case kColExpertOpinion:
            return c.expert_opinion.str();
        case kColInitialSeries:
            return c.initial_series.str();
        case kColInitialNumber:
            return c.initial_number.str();
        case kColPrescribedBy:
            return c.prescribed_by == 0 ? std::string() : std::to_string(c.prescribed_by);
        case kColChildCode:
            return c.child_code.str();
        default:
            return {};
    }
}

bool IsEmptyCertificate(const MedicalCertificate& c) {
    // A saved certificate never counts as empty, even with its cells cleared: its record stays in
    // the file and has to be rewritten. The bases are not tested, because NewCertificateWithBase
    // fills them in before anything is typed.
    return c.file_position < 0 && c.sick_hours == 0 && c.fund_hours == 0 && c.pay == 0 &&
           c.fund_pay == 0 && c.series.empty() && c.number.empty() && c.initial_series.empty() &&
           c.initial_number.empty() && c.expert_opinion.empty() && c.issue_date.empty() &&
           c.start_date.empty() && c.end_date.empty() && c.indemnity_code.empty() &&
           c.disease_code.empty() && c.emergency_code.empty() && c.child_code.empty();
}

bool AddCertificate(std::vector<MedicalCertificate>& rows, std::string_view employee_code,
                    const MedicalBase& base, common::Operator& op) {
    if (rows.size() >= static_cast<std::size_t>(kMaxCertificatesPerEmployee)) {
        op.ShowMessage(kTooManyCertificatesMessage);
        return false;
    }
    rows.push_back(NewCertificateWithBase(employee_code, base));
    return true;
}

std::optional<MedicalEntry> OpenMedicalEntry(payroll::EmployeeMonth records, int month,
                                             int working_year,
                                             const std::vector<MedicalCertificate>& month_file,
                                             common::Operator& op) {
    const auto norm = EmployeeNorm(records.line, op);
    if (!norm) return std::nullopt;
    MedicalEntry e;
    e.month = month;
    e.norm = *norm;
    e.base = ComputeMedicalBase(records.income.monthly_history, month, working_year,
                                records.line.part_time_code, records.line.norm_hours);
    const std::string code = records.line.employee_code.str();
    if (const auto number = personnel::ParseEmployeeCode(code)) {
        // Copies of the employee's certificates, each with its file position, which is what later
        // sends it back to its own record.
        e.rows = CertificatesOf(month_file, *number);
    }
    // A file written with more than the limit keeps them all; only adding stops.
    if (e.rows.empty()) e.rows.push_back(NewCertificateWithBase(code, e.base));
    // Moved last, since the norm, the base and the code above are all read from records.
    e.records = std::move(records);
    return e;
}

CertificateContext ContextOf(const MedicalEntry& e) {
    return CertificateContext{e.records.line, e.records.income.monthly_history, e.month, e.norm};
}

void StoreMedicalTotals(const std::vector<MedicalCertificate>& certificates, int m,
                        personnel::MonthlyHistory& h, payroll::PayrollLine& line) {
    // The month's totals are rebuilt from zero, so applying the same certificates twice does not
    // double them, and an empty list clears them.
    h.sick_hours_fund(m) = 0;
    h.sick_hours(m) = 0;
    h.sick_pay(m) = 0;
    h.sick_pay_fund(m) = 0;
    for (const MedicalCertificate& c : certificates) {
        h.sick_pay(m) += c.pay;
        h.sick_pay_fund(m) += c.fund_pay;
        h.sick_hours(m) += c.sick_hours;
        h.sick_hours_fund(m) += c.fund_hours;
        // The month has a single rate, so with several certificates the last one's stands.
        h.sick_pay_rate(m) = c.rate;
    }
    line.sick_pay = h.sick_pay(m);
    line.sick_pay_fund = h.sick_pay_fund(m);
}

double SickPayExemptFromCass(const std::vector<MedicalCertificate>& certificates,
                             const common::CalendarDate& month_date) {
    // OUG 115/2023 from 2024; OUG 34/2024 from 12 April 2024.
    constexpr int kCassFrom = 20240101;
    constexpr int kOnlyOrdinaryFrom = 20240412;
    // Day 31 is used for any month, as the number is only compared and never turned into a date. A
    // certificate without a readable start date counts as starting then, so in April 2024 it falls
    // under the later rule.
    const int month_end = month_date.year * 10000 + month_date.month * 100 + 31;
    if (month_end < kCassFrom) return 0;
    double exempt = 0;
    for (const MedicalCertificate& c : certificates) {
        int start = DateNumber(c.start_date.str());
        if (start == 0) start = month_end;
        const int code = IndemnityCodeNumber(c);
        // The rule follows the start of the certificate, not the payroll month. Code 8 starting on
        // 05.04.2024 still owes the contribution, while starting on 15.04.2024 its pay is exempt;
        // codes 2 to 4 are exempt under both rules.
        const bool owed = start >= kOnlyOrdinaryFrom ? (code == 1 || code == 7 || code == 10)
                                                     : !(code >= 2 && code <= 4);
        if (!owed) exempt += c.pay;
    }
    return exempt;
}

// The steps build on each other: empty certificates go first, the totals are then stored in
// history and line, and the line is recomputed last, over those new figures. Running it again on
// the same entry starts the totals afresh.
void ApplyMedicalLeave(MedicalEntry& e, const payroll::EngineInputs& in,
                       const common::CalendarDate& month_date) {
    std::erase_if(e.rows, IsEmptyCertificate);
    StoreMedicalTotals(e.rows, e.month, e.records.income.monthly_history, e.records.line);
    if (month_date.year * 100 + month_date.month >= 202401) {
        e.records.line.sick_pay_cass_exempt() = SickPayExemptFromCass(e.rows, month_date);
    }
    payroll::PayrollResult result;
    payroll::ComputePayrollLine(in, month_date, e.records.employee, e.records.income, result,
                                e.records.line);
}

void SaveMedicalLeave(MedicalEntry& e, const fs::path& company_folder,
                      const payroll::EngineInputs& in, const common::CalendarDate& month_date) {
    // Has to come first, as the encoding checks and the writes below work on the totals and the
    // line it produces.
    ApplyMedicalLeave(e, in, month_date);
    // Everything is encoded before the first write: a value the files cannot
    // hold changes none of them.
    for (const MedicalCertificate& c : e.rows) (void)EncodeMedicalCertificate(c);
    (void)payroll::EncodePayrollLine(e.records.line);
    (void)personnel::EncodeEmployeeIncomeRecord(e.records.income);
    // The certificates, the line and the history: all of them or none.
    common::FileTransaction tx = LeaveTransaction(company_folder, "CONCEDII_MEDICALE",
                                                  "CONCEDIILE MEDICALE ALE", e.records, e.month);
    // The line and the slot are checked before the certificates are written.
    std::vector<MedicalCertificate> rows = e.rows;
    WriteEmployeeMonth(company_folder, e.month, e.records,
                       [&] { WriteMedicalCertificates(company_folder, e.month, rows); });
    tx.Commit();
    // The record numbers given to new certificates reach the entry only after the commit. Had the
    // save failed, they would still be at -1, and a second attempt would append them instead of
    // looking for records that were never kept.
    e.rows = std::move(rows);
}

}  // namespace benefits
