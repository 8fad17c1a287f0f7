/*
 * Builds the monthly declaration as XML text in memory, from totals, settings and insured persons
 * gathered beforehand. WriteMonthlyDeclaration leads: it works out the obligation lines, opens the
 * employer's element with their total, writes the employer's sections, then one block for each
 * insured person with a section A, B or C and the medical certificates. Whole amounts go through
 * DeclaredAmount, and the payment total is summed from lines already rounded.
 * RefuseImpossibleCertificates is a separate check that throws DeclarationError and has to run
 * before the text is built. Nothing is kept between calls, but several functions return pointers
 * into the gathered data.
 */
#include "fiscal/monthly_declaration.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>

#include "benefits/leave_common.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "common/record_file.h"
#include "common/safe_write.h"
#include "common/xml_writer.h"
#include "company/work_context.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_run.h"
#include "personnel/employee_files.h"

namespace fiscal {

namespace {

using personnel::MonthlyHistory;

long long Amount(double x) {
    return DeclaredAmount(x);
}
std::string Decimals(double x, int decimals) {
    return DeclaredDecimals(x, decimals);
}

// The width is a minimum: 3 gives "03", while a number of three digits is written whole.
std::string TwoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

std::string DateText(const personnel::EmployeeDate& d) {
    return TwoDigits(d.day) + "." + TwoDigits(d.month) + "." + std::to_string(d.year);
}

// Romanian (and the other CP1250) letters with a diacritic to their base letter.
char BaseLetter(unsigned char c) {
    // One byte goes in and one comes out, so a folded text keeps its length and positions. Bytes
    // without a case, plain ASCII among them, pass unchanged.
    switch (c) {
        case 0xAA:
        case 0x8A:
        case 0x8C:
            return 'S';  // S cedilla, S caron, S acute
        case 0xBA:
        case 0x9A:
        case 0x9C:
            return 's';
        case 0xDE:
        case 0x8D:
            return 'T';  // T cedilla, T caron
        case 0xFE:
        case 0x9D:
            return 't';
        case 0xC3:
        case 0xC2:
        case 0xC1:
        case 0xC4:
        case 0xA5:
            return 'A';
        case 0xE3:
        case 0xE2:
        case 0xE1:
        case 0xE4:
        case 0xB9:
            return 'a';
        case 0xCE:
        case 0xCD:
            return 'I';
        case 0xEE:
        case 0xED:
            return 'i';
        case 0xC9:
        case 0xCB:
        case 0xCC:
        case 0xCA:
            return 'E';
        case 0xE9:
        case 0xEB:
        case 0xEC:
        case 0xEA:
            return 'e';
        case 0xD3:
        case 0xD4:
        case 0xD5:
        case 0xD6:
            return 'O';
        case 0xF3:
        case 0xF4:
        case 0xF5:
        case 0xF6:
            return 'o';
        case 0xDA:
        case 0xD9:
        case 0xDB:
        case 0xDC:
            return 'U';
        case 0xFA:
        case 0xF9:
        case 0xFB:
        case 0xFC:
            return 'u';
        case 0xC7:
        case 0xC8:
        case 0xC6:
            return 'C';
        case 0xE7:
        case 0xE8:
        case 0xE6:
            return 'c';
        case 0x8E:
        case 0x8F:
        case 0xAF:
            return 'Z';
        case 0x9E:
        case 0x9F:
        case 0xBF:
            return 'z';
        case 0xD1:
        case 0xD2:
            return 'N';
        case 0xF1:
        case 0xF2:
            return 'n';
        case 0xA3:
            return 'L';
        case 0xB3:
            return 'l';
        case 0xCF:
        case 0xD0:
            return 'D';
        case 0xEF:
        case 0xF0:
            return 'd';
        case 0xD8:
        case 0xC0:
            return 'R';
        case 0xF8:
        case 0xE0:
            return 'r';
        case 0xDD:
            return 'Y';
        case 0xFD:
            return 'y';
        default:
            return static_cast<char>(c);
    }
}

std::string FoldDiacritics(std::string_view stored) {
    std::string out(stored);
    // The cast matters where char is signed: the cases above are values from 0x80 up, which a
    // negative char would not match.
    for (char& c : out) c = BaseLetter(static_cast<unsigned char>(c));
    return out;
}

// Tests plain ASCII capitals, whatever the locale, so letters with a diacritic must go through
// FoldDiacritics first.
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// The day plays no part; a date with month 0 matches no working month.
bool LeftInMonth(const personnel::EmployeeDate& d, const common::CalendarDate& date) {
    return d.month == date.month && d.year == date.year;
}

// The certificate as written: the defaults of an empty series, number and dates.
struct CertificateRow {
    benefits::MedicalCertificate certificate;
    std::int32_t day_hours = 8;
};

// Gives the row of the indemnity table (1 to 5) by way of the two-digit code. Leave type 1 has
// code "08" and goes to row 3, type 4 has "09" and goes to row 4, type 6 has "15" and goes to row
// 5. The code "00" of an unknown type falls through to row 1, so no certificate is left out of the
// table.
int IndemnityRow(std::int32_t leave_type) {
    const int n = common::TextToInt(IndemnityCode(leave_type));
    if ((n >= 1 && n <= 6) || (n >= 12 && n <= 14)) return 1;
    if (n == 7 || n == 10 || n == 11) return 2;
    if (n == 8) return 3;
    if (n == 9) return 4;
    if (n == 15) return 5;
    return 1;
}

void AddAmount(common::XmlElement& e, std::string_view name, double value) {
    e.Attr(name, Amount(value));
}

// Writes one certificate that DeclaredCertificates has already completed, so series, number and
// dates are not tested here. Optional texts leave out their attribute when empty, and the child's
// code is written for code "09" alone.
std::string CertificateLine(const benefits::MedicalCertificate& r, std::int32_t h) {
    const std::string code = IndemnityCode(r.leave_type);
    common::XmlElement e("asiguratD");
    e.Attr("D_1", r.series.str()).Attr("D_2", r.number.str());
    if (!r.initial_series.str().empty()) e.Attr("D_3", r.initial_series.str());
    if (!r.initial_number.str().empty()) e.Attr("D_4", r.initial_number.str());
    e.Attr("D_5", r.issue_date.str()).Attr("D_6", r.start_date.str()).Attr("D_7", r.end_date.str());
    if (code == "09") e.Attr("D_8", r.child_code.str());
    e.Attr("D_9", code).Attr("D_10", TwoDigits(r.prescribed_by));
    if (!r.emergency_code.str().empty()) e.Attr("D_11", r.emergency_code.str());
    if (!r.disease_code.str().empty()) e.Attr("D_12", r.disease_code.str());
    if (!r.expert_opinion.str().empty()) e.Attr("D_13", r.expert_opinion.str());
    const CertificateDays days = DeclaredDays(r, h);
    e.Attr("D_14", days.employer).Attr("D_15", days.fund).Attr("D_16", days.total);
    e.Attr("D_17", Amount(r.base_rounded)).Attr("D_18", Amount(r.base_days_rounded));
    e.Attr("D_19", Decimals(DailyAverage(r), 4));
    // `pay` is the whole amount and includes the fund's part, so the employer's share is the
    // difference.
    AddAmount(e, "D_20", r.pay - r.fund_pay);
    AddAmount(e, "D_21", r.fund_pay);
    return e.Empty();
}

std::string CoinsuredLine(const InsuredPerson& p, int month) {
    std::string out;
    for (const auto* d : DeclaredCoinsured(p, month)) {
        common::XmlElement e("coAsigurati");
        // DeclaredCoinsured lets through the relationships '1' and '4' alone, so "P" here stands
        // for '4'.
        e.Attr("tip", d->relationship == '1' ? "S" : "P")
            .Attr("cnp", d->personal_code.str())
            .Attr("nume", CleanPersonName(d->surname.str()))
            .Attr("prenume", CleanPersonName(d->first_name.str()));
        // The blank separates the element from the next one, because the section follows on the
        // same line in WriteInsured.
        out += e.Empty() + " ";
    }
    return out;
}

// The hours of a working day, 8 when the entry has none.
double DayHours(const InsuredEntry& x) {
    // The result is a double and above zero, so the sections can divide hours by it and keep the
    // fractions.
    return x.day_hours > 0 ? x.day_hours : 8;
}

// Section A: an insured person with a work contract, without medical leave.
std::string SectionA(InsuredEntry x, const DeclarationInputs& in) {
    // The entry is taken by value: the hours replaced for type "4" must not reach the gathered
    // person.
    const double h = DayHours(x);
    if (x.insured_type == "4") {
        // The month's norm counts days of 8 hours, hence the factor 0.125. With 4 hours a day and
        // a norm of 168 this gives 4 * 168 * 0.125 = 84 hours, and A_8 becomes 84 / 4 = 21 days.
        x.paid_hours = static_cast<std::int32_t>(std::lround(x.day_hours * in.month_norm * 0.125));
        x.other_hours = 0;
    }
    common::XmlElement e("asiguratA");
    e.Attr("A_1", x.insured_type).Attr("A_2", x.pensioner_code).Attr("A_3", x.norm_code);
    e.Attr("A_4", "8");
    AddAmount(e, "A_5", x.employer_base);
    e.Attr("A_6", x.paid_hours).Attr("A_7", x.other_hours);
    AddAmount(e, "A_8", x.paid_hours / h);
    AddAmount(e, "A_9", x.gross_without_fund_sick_pay);
    AddAmount(e, "A_10", x.unemployment_contribution);
    AddAmount(e, "A_11", x.gross_without_sick_pay);
    AddAmount(e, "A_12", x.health_contribution);
    AddAmount(e, "A_13", x.pension_base);
    AddAmount(e, "A_14", x.pension_contribution);
    AddAmount(e, "A_20", x.total_income);
    return e.Empty();
}

// Section B3: the medical leave of the month.
std::string SectionB3(const InsuredPerson& p, const DeclarationInputs& in, double h) {
    const double sick = p.sick_hours;
    common::XmlElement b3("asiguratB3");
    AddAmount(b3, "B3_1", sick / h);
    b3.Attr("B3_4", "0");
    long long b37 = 0;
    // The insured code holds a leave type, as MadeUpCertificate uses it. Type 2 has its days
    // declared in B3_8 and gets no B3_7; its B3_11 is then 0.
    if (Amount(p.insured_code) != 2) {
        AddAmount(b3, "B3_6", sick / h);
        // The norm hours of the month for this person's working day. With a norm of 168 and a
        // 4-hour day it is 84; 42 hours of leave at an average wage of 2000 then give 42 * 2000 *
        // 0.35 / 84 = 350.
        const double divisor = in.month_norm * 0.125 * h;
        b37 = Amount(divisor != 0 ? sick * in.average_wage * 0.35 / divisor : 0);
        b3.Attr("B3_7", b37);
    } else {
        AddAmount(b3, "B3_8", sick / h);
    }
    b3.Attr("B3_11", b37);
    AddAmount(b3, "B3_12", p.sick_pay - p.sick_pay_fund);
    AddAmount(b3, "B3_13", p.sick_pay_fund);
    return b3.Empty();
}

// Section B: an insured person with medical leave or technical unemployment,
// in its parts B1 to B4.
std::string SectionB(const InsuredPerson& p, const DeclarationInputs& in) {
    // A copy, so that the hours set for type "4" stay inside this section.
    InsuredEntry x = p.entry;
    const double h = DayHours(x);
    const double sick = p.sick_hours, fund_sick = p.fund_sick_hours;
    if (x.insured_type == "4") {
        x.paid_hours = in.month_norm;
        x.other_hours = 0;
    }
    common::XmlElement b1("asiguratB1");
    b1.Attr("B1_1", x.insured_type).Attr("B1_2", x.pensioner_code).Attr("B1_3", x.norm_code);
    b1.Attr("B1_4", "8");
    AddAmount(b1, "B1_5", x.employer_base);
    AddAmount(b1, "B1_6", (sick - fund_sick) / h + x.paid_hours);
    AddAmount(b1, "B1_7", x.other_hours - (sick - fund_sick) / h);
    b1.Attr("B1_8", x.tech_hours);
    AddAmount(b1, "B1_9", x.tech_hours / h);
    AddAmount(b1, "B1_10", x.gross_without_fund_sick_pay);
    AddAmount(b1, "B1_15", (fund_sick + x.paid_hours) / h);
    // B1 is closed by hand with an end tag, while B2, B3 and B4 are written as empty elements.
    std::string out = b1.Open() + "</asiguratB1>";
    common::XmlElement b2("asiguratB2");
    b2.Attr("B2_1", "0");
    AddAmount(b2, "B2_2", x.paid_hours / h);
    AddAmount(b2, "B2_5", x.total_income - p.sick_pay);
    out += b2.Empty();
    // Section B also takes persons with technical unemployment alone; without hours of leave B3 is
    // left out whole.
    if (sick != 0) out += SectionB3(p, in, h);
    common::XmlElement b4("asiguratB4");
    AddAmount(b4, "B4_1", x.paid_hours / h);
    AddAmount(b4, "B4_2", p.tech_unemployment_hours / h);
    AddAmount(b4, "B4_3", x.gross_without_fund_sick_pay);
    AddAmount(b4, "B4_4", x.unemployment_contribution);
    AddAmount(b4, "B4_5", x.gross_without_sick_pay);
    AddAmount(b4, "B4_6", x.health_contribution);
    AddAmount(b4, "B4_7", x.pension_base);
    AddAmount(b4, "B4_8", x.pension_contribution);
    AddAmount(b4, "B4_14", x.employer_base);
    return out + b4.Empty();
}

// Section C: an insured person without a work contract.
std::string SectionC(const InsuredPerson& p) {
    const InsuredEntry& x = p.entry;
    const double h = DayHours(x);
    const double sick = p.sick_hours, fund_sick = p.fund_sick_hours;
    common::XmlElement c("asiguratC");
    c.Attr("C_1", x.insured_type);
    AddAmount(c, "C_2", x.paid_hours / h);
    // The same split by leave type as in SectionB3, but the amounts come from the month's history:
    // type 2 declares the fund's days and pay, the others the whole sick pay.
    if (Amount(p.insured_code) != 2) {
        AddAmount(c, "C_3", sick / h);
        AddAmount(c, "C_4", p.sick_pay_history);
    } else {
        AddAmount(c, "C_5", sick / h);
        AddAmount(c, "C_17", fund_sick / h);
        AddAmount(c, "C_18", p.fund_sick_pay_history);
    }
    // Type "3" declares no total income here, although its other bases are written.
    AddAmount(c, "C_19", x.insured_type == "3" ? 0.0 : x.total_income);
    AddAmount(c, "C_6", x.gross_without_fund_sick_pay);
    AddAmount(c, "C_7", x.unemployment_contribution);
    AddAmount(c, "C_8", x.gross_without_sick_pay);
    AddAmount(c, "C_9", x.health_contribution);
    AddAmount(c, "C_10", x.pension_base);
    AddAmount(c, "C_11", x.pension_contribution);
    return c.Empty();
}

// Any section other than 1 and 2 would be written as C; DeclarationOrder lets through 1 to 3
// alone, so C here means 3.
std::string SectionLine(const InsuredPerson& p, const DeclarationInputs& in) {
    if (p.entry.section == 1) return SectionA(p.entry, in);
    if (p.entry.section == 2) return SectionB(p, in);
    return SectionC(p);
}

// The certificate made up from the month's history when none is stored.
benefits::MedicalCertificate MadeUpCertificate(const InsuredPerson& p) {
    // Only the leave type, hours and amounts come from the history. Series, number and dates that
    // are still empty are filled in by DeclaredCertificates.
    benefits::MedicalCertificate r =
        benefits::NewCertificate(std::to_string(p.entry.employee_code));
    r.leave_type = static_cast<std::int32_t>(Amount(p.insured_code));
    r.sick_hours = static_cast<std::int32_t>(Amount(p.sick_hours));
    r.fund_hours = static_cast<std::int32_t>(Amount(p.fund_sick_hours));
    r.pay = p.sick_pay_history;
    r.fund_pay = p.fund_sick_pay_history;
    return r;
}

}  // namespace

// Chooses at most three entries and returns pointers into `p`, so the person must outlive the
// result. `month` is 1..12, since it indexes the units of the month.
std::vector<const personnel::DependantEntry*> DeclaredCoinsured(const InsuredPerson& p, int month) {
    std::vector<const personnel::DependantEntry*> out;
    // The first ten entries only, as the salary engine counts them.
    for (std::size_t i = 0; i < kCoinsuredExamined && out.size() < 3; ++i) {
        const personnel::DependantEntry& d = p.dependants.at(i);
        // A name counts as missing when nothing is left of it after CleanPersonName, as that is
        // the form in which it would be written.
        if (CleanPersonName(d.surname.str()).empty() ||
            CleanPersonName(d.first_name.str()).empty() || d.personal_code.str().empty()) {
            continue;
        }
        if (d.month_units.at(static_cast<std::size_t>(month - 1)) == 0) continue;
        if (d.relationship == '1' || d.relationship == '4') out.push_back(&d);
    }
    return out;
}

// Divides the two figures as they are declared in D_17 and D_18, not as stored, so that D_19
// agrees with them: 12600 over 126 days gives 100. Without days the stored average is used, which
// also avoids a division by zero.
double DailyAverage(const benefits::MedicalCertificate& r) {
    const long long income = Amount(r.base_rounded);
    const long long days = Amount(r.base_days_rounded);
    return days != 0 ? static_cast<double>(income) / static_cast<double>(days) : r.daily_average;
}

// One pass for each section, so persons come out as A, B, C and within a section in the order they
// were gathered. A person with another section number is left out. The pointers are valid as long
// as `insured.persons` is not changed.
std::vector<const InsuredPerson*> DeclarationOrder(const InsuredGathering& insured) {
    std::vector<const InsuredPerson*> order;
    for (int section = 1; section <= 3; ++section) {
        for (const InsuredPerson& p : insured.persons) {
            if (p.entry.section == section) order.push_back(&p);
        }
    }
    return order;
}

std::vector<benefits::MedicalCertificate> DeclaredCertificates(const InsuredPerson& p,
                                                               const common::CalendarDate& date) {
    // The month's hours of leave decide: without them nothing is declared, even if certificates
    // are stored.
    if (p.sick_hours == 0) return {};
    // The defaults below are set on copies; the gathered certificates keep their empty fields.
    std::vector<benefits::MedicalCertificate> out = p.certificates;
    if (out.empty()) out.push_back(MadeUpCertificate(p));
    // The working date, not the date of the computer.
    const std::string today = common::FormatDate(date);
    for (auto& r : out) {
        if (r.series.str().empty()) r.series = "MF";
        if (r.number.str().empty()) r.number = "1";
        if (r.issue_date.str().empty()) r.issue_date = today;
        if (r.start_date.str().empty()) r.start_date = today;
        if (r.end_date.str().empty()) r.end_date = today;
    }
    return out;
}

// Takes digits from the whole text and keeps leading zeros: "RO00123" gives "00123", where
// FiscalCodeNumber gives "123".
std::string FiscalCodeDigits(std::string_view fiscal_code) {
    std::string digits;
    for (const char c : fiscal_code) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

// The code "RO00123" in March 2011 gives "D112_00123_2011_03.XML". A code without digits throws,
// so no file name is made with an empty part.
std::string DeclarationFileName(std::string_view fiscal_code, const common::CalendarDate& date) {
    const std::string digits = FiscalCodeDigits(fiscal_code);
    if (digits.empty()) throw DeclarationError(std::string(kFiscalCodeWithoutDigitsMessage));
    return "D112_" + digits + "_" + std::to_string(date.year) + "_" + TwoDigits(date.month) +
           ".XML";
}

// Type 3 and values outside the list give "00". IndemnityRow and the child's code in
// CertificateLine depend on these texts, so a change here also moves certificates between rows of
// the table.
std::string IndemnityCode(std::int32_t leave_type) {
    switch (leave_type) {
        case 0:
        case 5:
            return "01";
        case 1:
            return "08";
        case 2:
            return "03";
        case 4:
            return "09";
        case 6:
            return "15";
        case 7:
            return "12";
        default:
            return "00";
    }
}

// Each figure is rounded on its own. For 40 hours of leave, 16 of them from the fund, at 8 hours a
// day: 3 days from the employer, 2 from the fund, 5 in all.
CertificateDays DeclaredDays(const benefits::MedicalCertificate& r, std::int32_t day_hours) {
    const double h = day_hours > 0 ? day_hours : 8;
    // In the wider type: the difference of two stored counts cannot overflow.
    return {Amount((static_cast<double>(r.sick_hours) - r.fund_hours) / h),
            Amount(r.fund_hours / h), Amount(r.sick_hours / h)};
}

// Returns the first problem found as text for the operator, or nullopt when the figures can be
// declared. The order matters: negative hours are ruled out before hours are compared and turned
// into days.
std::optional<std::string> ImpossibleCertificateFigures(const benefits::MedicalCertificate& r,
                                                        std::int32_t day_hours,
                                                        const common::CalendarDate& date) {
    if (r.sick_hours < 0 || r.fund_hours < 0) return "ORE NEGATIVE";
    if (r.fund_hours > r.sick_hours) {
        return "ORE CAS (" + std::to_string(r.fund_hours) + ") PESTE ORE CM (" +
               std::to_string(r.sick_hours) + ")";
    }
    const CertificateDays days = DeclaredDays(r, day_hours);
    const int month_days = company::LastDayOfMonth(date.month, date.year).day;
    // The limit is the calendar days of the month: 256 hours at 8 a day are 32 days, too many for
    // any month.
    if (days.total > month_days) {
        return std::to_string(days.total) + " ZILE DE CONCEDIU, LUNA ARE " +
               std::to_string(month_days);
    }
    // Tested after rounding, as declared: a difference of -0.3 becomes 0 and passes.
    if (Amount(r.pay - r.fund_pay) < 0 || Amount(r.fund_pay) < 0) {
        return "SUMA NEGATIVA (VAL.CM " + Decimals(r.pay, 2) + ", CM.CAS " +
               Decimals(r.fund_pay, 2) + ")";
    }
    if (Amount(r.base_rounded) < 0 || Amount(r.base_days_rounded) < 0 || r.daily_average < 0) {
        return "BAZA DE CALCUL SAU ZILELE EI NEGATIVE";
    }
    // With no days in the base there is no daily average.
    if (Amount(r.base_days_rounded) == 0 && std::fabs(r.daily_average) >= 0.00005) {
        return "MEDIA ZILNICA " + Decimals(r.daily_average, 4) + " FARA ZILE DE BAZA";
    }
    return std::nullopt;
}

// Throws at the first certificate with impossible figures, naming the file, the record and the
// employee. WriteMonthlyDeclaration does not call it, and the message says that nothing was
// written, so it has to run before the declaration is built and saved.
void RefuseImpossibleCertificates(const std::filesystem::path& company_folder,
                                  const InsuredGathering& insured,
                                  const common::CalendarDate& date) {
    const std::string file = benefits::MedicalCertificateFile(company_folder, date.month).string();
    auto refuse = [&](const benefits::MedicalCertificate& r, std::int32_t day_hours) {
        const auto problem = ImpossibleCertificateFigures(r, day_hours, date);
        if (!problem) return;
        // A negative position means that the certificate has no record in the file, so the message
        // names the month's history instead.
        const std::string record = r.file_position >= 0
                                       ? "INREGISTRAREA " + std::to_string(r.file_position)
                                       : std::string("CONCEDIUL DIN ISTORICUL LUNII");
        throw DeclarationError("CERTIFICATUL MEDICAL DIN " + file + ", " + record + " (MARCA " +
                               r.employee_code.str() + "): " + *problem +
                               ". DECLARATIA NU S-A SCRIS.");
    };
    for (const InsuredPerson& p : insured.persons) {
        // Every stored certificate counts in the indemnity table; one made up
        // from the history is declared when none is stored.
        for (const auto& r : p.certificates) refuse(r, p.entry.day_hours);
        if (p.certificates.empty()) {
            for (const auto& r : DeclaredCertificates(p, date)) refuse(r, p.entry.day_hours);
        }
    }
    // These certificates have no insured entry to give the hours of a day, so 8 are taken, as in
    // SickLeaveRow.
    for (const auto& r : insured.unlisted_certificates) refuse(r, 8);
}

// The sums keep fractions of days and are rounded here, once. Three certificates of 10 employer
// hours at 8 a day make 3.75 days, declared as 4; rounded one by one they would make 3.
long long SickLeaveFigures::declared_employer_days() const {
    return Amount(employer_days);
}
long long SickLeaveFigures::declared_fund_days() const {
    return Amount(fund_days);
}
// Rounded from the unrounded sum, so it can differ from the two parts: 1.25 and 1.375 days are
// declared as 1 and 1, with a total of 3.
long long SickLeaveFigures::declared_total_days() const {
    return Amount(employer_days + fund_days);
}

// Sums the certificates of one row of the indemnity table, or of all rows when `row` is -1. It
// takes the stored certificates, those of persons not listed included, but none made up from the
// history.
SickLeaveFigures SickLeaveRow(const InsuredGathering& insured, int row) {
    SickLeaveFigures f;
    auto add = [&](const benefits::MedicalCertificate& r, std::int32_t day_hours) {
        if (row != -1 && IndemnityRow(r.leave_type) != row) return;
        const double h = day_hours > 0 ? day_hours : 8;
        ++f.cases;
        f.employer_days += (static_cast<double>(r.sick_hours) - r.fund_hours) / h;
        f.fund_days += r.fund_hours / h;
        f.employer_amount += r.pay - r.fund_pay;
        f.fund_amount += r.fund_pay;
    };
    for (const InsuredPerson& p : insured.persons) {
        for (const auto& r : p.certificates) add(r, p.entry.day_hours);
    }
    for (const auto& r : insured.unlisted_certificates) add(r, 8);
    return f;
}

// Gives no line when both amounts are below 0.01, unless `always` asks for a zero line.
std::optional<Obligation> ObligationLine(std::string_view code, std::string_view budget_code,
                                         double owed, double deductible, bool always) {
    if (!always && std::fabs(owed) < 0.01 && std::fabs(deductible) < 0.01) return std::nullopt;
    Obligation o{std::string(code), std::string(budget_code), Amount(owed), Amount(deductible), 0};
    // Taken from the rounded amounts so that the line adds up: 100.6 owed and 40.4 deductible
    // become 101 - 40 = 61, although the exact difference 60.2 would round to 60.
    o.to_pay = o.owed - o.deductible;
    return o;
}

std::vector<Obligation> ObligationLines(const DeclarationInputs& in) {
    const payroll::DeclarationTotals& t = in.totals;
    double fund_sick = 0;
    for (const auto& p : in.insured.persons) fund_sick += p.entry.fund_sick_pay;
    const double recovery = std::min(t.leave_fund_contribution, fund_sick);
    const std::string_view b = "5502XXXXXX";
    std::vector<Obligation> lines;
    auto add = [&](std::optional<Obligation> o) {
        if (o) lines.push_back(*o);
    };
    add(ObligationLine("602", "20470101XX", t.total_income_tax, 0, true));
    // The death aid is deducted up to the employer's contribution; PensionElement declares the
    // rest in C1_6.
    add(ObligationLine("412", b, t.individual_pension, 0, true));
    add(ObligationLine("411", b, t.employer_pension, std::min(t.death_aid, t.employer_pension),
                       true));
    add(ObligationLine("416", b, t.accident_fund,
                       t.accident_sick_pay + t.health_og150 + t.art6_contribution, true));
    add(ObligationLine("432", b, t.employee_health, 0, true));
    add(ObligationLine("431", b, t.employer_health, 0, false));
    add(ObligationLine("439", b, t.leave_fund_contribution, recovery, false));
    add(ObligationLine("422", b, t.employee_unemployment, 0, true));
    add(ObligationLine("421", b, t.employer_unemployment, 0, true));
    // Unlike the lines written even at zero, this one is absent altogether unless the employer
    // owes the fund.
    if (in.owes_risk_fund == 1) add(ObligationLine("423", b, t.guarantee_fund, 0, true));
    add(ObligationLine("419", b, t.other_individual_pension, 0, false));
    return lines;
}

// Folds the diacritics, cuts everything after the last capital and turns each other character
// between capitals into '_': "POPESCU-ION " gives "POPESCU_ION". A name without a capital gives an
// empty text, which DeclaredCoinsured uses as its test.
std::string CleanPersonName(std::string_view stored) {
    std::string name = FoldDiacritics(stored);
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (IsUpper(name[i])) last = i;
    }
    if (last == std::string::npos) return {};
    name.resize(last + 1);
    for (char& c : name) {
        if (!IsUpper(c)) c = '_';
    }
    return name;
}

// Takes the first two runs of capitals as surname and first name and ignores the rest: "POPESCU
// ION MIHAI" gives "POPESCU" and "ION". With a single word the first name is empty.
std::pair<std::string, std::string> SplitDeclarantName(std::string_view stored) {
    const std::string name = FoldDiacritics(stored);
    std::size_t i = 0;
    auto skip_others = [&] {
        while (i < name.size() && !IsUpper(name[i])) ++i;
    };
    auto run = [&] {
        const std::size_t start = i;
        while (i < name.size() && IsUpper(name[i])) ++i;
        return name.substr(start, i - start);
    };
    // The two lambdas share the position `i`, so the calls have to stay in this order.
    skip_others();
    std::string surname = run();
    skip_others();
    std::string first = run();
    return {surname, first};
}

long long DeclaredAmount(double x) {
    // llround has no defined result for an infinity or a NaN, so these are declared as 0.
    if (!std::isfinite(x)) return 0;
    return std::llround(common::RoundDecimals(0, x));
}

std::string DeclaredDecimals(double x, int decimals) {
    x = std::isfinite(x) ? common::RoundDecimals(decimals, x) : 0.0;
    char buffer[64];
    // A text longer than the buffer is cut by snprintf; the figures declared here are far shorter.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    return buffer;
}

// Used for both phone attributes of the employer, so neither is written without a number.
std::string DeclaredPhone(const company::CompanySettings& settings) {
    return settings.phone.empty() ? "004" : settings.phone;
}

namespace {

// The declaration as it is written: one element a line, CR LF after each.
class DeclarationText {
  public:
    void Line(const std::string& text) { out_ += text + "\r\n"; }
    // Moves the text out, so it is called once, after the last Line.
    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
};

std::string RootOpening(const DeclarationInputs& in) {
    const company::CompanySettings& s = in.settings;
    // The declarant's name is stored as one text but declared in two attributes.
    const auto [surname, first] = SplitDeclarantName(s.representative_name);
    common::XmlElement root("declaratieUnica");
    root.Attr("luna_r", in.date.month).Attr("an_r", in.date.year).Attr("d_rec", "0");
    root.Attr("nume_declar", surname).Attr("prenume_declar", first);
    root.Attr("functie_declar", s.representative_function);
    root.Attr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    root.Attr("xmlns", kDeclarationNamespace);
    root.Attr("xsi:schemaLocation", kDeclarationNamespace);
    // Returns the start tag alone; WriteMonthlyDeclaration writes the matching end tag after the
    // last insured person.
    return root.Open();
}

std::string EmployerOpening(const DeclarationInputs& in,
                            const std::vector<Obligation>& obligations) {
    const company::CompanySettings& s = in.settings;
    long long total = 0;
    // Adds the rounded amounts to pay, so that totalPlata_A equals the sum of the A_plata
    // attributes written below it.
    for (const Obligation& o : obligations) total += o.to_pay;
    const std::string phone = DeclaredPhone(s);
    const std::string address = s.locality + "," + s.county + "," + s.street + " " +
                                s.street_number + " " + s.block + " " + s.apartment;
    common::XmlElement employer("angajator");
    employer.Attr("cif", s.fiscal_code).Attr("rgCom", s.trade_register_no);
    employer.Attr("caen", in.activity_code).Attr("den", s.company_name);
    employer.Attr("adrSoc", address).Attr("telSoc", phone).Attr("faxSoc", s.fax);
    // The second set of address, phone and fax repeats the first with a blank at the end.
    employer.Attr("adrFisc", address + " ")
        .Attr("telFisc", phone + " ")
        .Attr("faxFisc", s.fax + " ");
    employer.Attr("casaAng", in.health_house);
    // The risk is stored as a fraction and declared as a percentage: 0.00253 gives "0.253".
    employer.Attr("tRisc", Decimals(in.work_accident_risk * 100, 3));
    employer.Attr("dat", in.owes_risk_fund);
    employer.Attr("totalPlata_A", total);
    return employer.Open();
}

std::string ObligationElement(const Obligation& o) {
    common::XmlElement e("angajatorA");
    e.Attr("A_codOblig", o.code).Attr("A_codBugetar", o.budget_code);
    e.Attr("A_datorat", o.owed).Attr("A_deductibil", o.deductible).Attr("A_plata", o.to_pay);
    return e.Empty();
}

std::string InsuredCountsElement(const InsuredGathering& g) {
    common::XmlElement e("angajatorB");
    e.Attr("B_cnp", g.unemployment_count).Attr("B_sanatate", g.leave_count);
    e.Attr("B_pensie", g.pension_count);
    AddAmount(e, "B_brutSalarii", g.gross_wage_fund);
    return e.Empty();
}

std::string PensionElement(const payroll::DeclarationTotals& t) {
    double c11 = 0;
    // Adds the first eleven pension bases; the same sum is declared as C1_11 and as the total
    // C1_T1.
    for (int i = 0; i <= 10; ++i) c11 += t.pension_base.at(static_cast<std::size_t>(i));
    common::XmlElement e("angajatorC1");
    AddAmount(e, "C1_11", c11);
    AddAmount(e, "C1_12", t.sick_leave_pension_base);
    AddAmount(e, "C1_T1", c11);
    AddAmount(e, "C1_T2", t.sick_leave_pension_base);
    AddAmount(e, "C1_T3", t.employer_pension);
    const bool excess = t.death_aid > 0.01 && t.death_aid > t.employer_pension;
    AddAmount(e, "C1_6", excess ? t.death_aid - t.employer_pension : 0.0);
    return e.Empty();
}

// Fills the indemnity table from SickLeaveRow, then settles the fund's payments against the
// contribution for leave.
std::string SickLeaveElement(const InsuredGathering& g, const payroll::DeclarationTotals& t) {
    common::XmlElement e("angajatorC2");
    const SickLeaveFigures r1 = SickLeaveRow(g, 1);
    e.Attr("C2_11", r1.cases);
    e.Attr("C2_12", r1.declared_total_days());
    e.Attr("C2_13", r1.declared_employer_days());
    e.Attr("C2_14", r1.declared_fund_days());
    AddAmount(e, "C2_15", r1.employer_amount);
    AddAmount(e, "C2_16", r1.fund_amount);
    for (int row = 2; row <= 5; ++row) {
        const SickLeaveFigures f = SickLeaveRow(g, row);
        // Attribute names are put together from the row and the column: row 3 gives C2_31, C2_32,
        // C2_34 and C2_36. Row 1 is written apart because it also has the employer's days and
        // amount.
        const std::string p = "C2_" + std::to_string(row);
        e.Attr(p + "1", f.cases);
        e.Attr(p + "2", f.declared_total_days());
        e.Attr(p + "4", f.declared_fund_days());
        AddAmount(e, p + "6", f.fund_amount);
    }
    const double fund_total = SickLeaveRow(g, -1).fund_amount;
    const double leave = t.leave_fund_contribution;
    // The part of the fund's payments covered by the contribution. With a contribution of 500 and
    // payments of 700, C2_110 is 500, C2_120 is 0 and C2_130 is 200; with payments of 300 they are
    // 300, 200 and 0.
    const double c110 = std::min(leave, fund_total);
    AddAmount(e, "C2_T6", fund_total);
    AddAmount(e, "C2_7", leave);
    e.Attr("C2_8", "0");
    AddAmount(e, "C2_9", leave);
    AddAmount(e, "C2_10", fund_total);
    AddAmount(e, "C2_110", c110);
    AddAmount(e, "C2_120", leave - c110);
    AddAmount(e, "C2_130", fund_total - leave > 0 ? fund_total - leave : 0.0);
    return e.Empty();
}

// An element whose attributes are all "0".
common::XmlElement Zeros(const char* name, std::initializer_list<const char*> attributes) {
    common::XmlElement e(name);
    for (const char* n : attributes) e.Attr(n, "0");
    return e;
}

std::string DeathAidElement(const InsuredGathering& g, const payroll::DeclarationTotals& t) {
    common::XmlElement e =
        Zeros("angajatorC3",
              {"C3_11", "C3_12", "C3_13", "C3_14", "C3_21", "C3_22", "C3_23", "C3_24", "C3_31",
               "C3_32", "C3_33", "C3_34", "C3_41", "C3_42", "C3_43", "C3_44", "C3_suma"});
    e.Attr("C3_aj_nr", g.death_aid_count);
    AddAmount(e, "C3_aj_suma", t.death_aid);
    return e.Empty();
}

// The prefix starts both attribute names: "C6" gives C6_baza and C6_ct.
std::string FundElement(const char* name, const std::string& prefix, double base,
                        double contribution) {
    common::XmlElement e(name);
    AddAmount(e, prefix + "_baza", base);
    AddAmount(e, prefix + "_ct", contribution);
    return e.Empty();
}

// The employer's sections B to E, in their order.
void WriteEmployerSections(DeclarationText& text, const DeclarationInputs& in) {
    const payroll::DeclarationTotals& t = in.totals;
    const InsuredGathering& g = in.insured;
    text.Line(InsuredCountsElement(g));
    text.Line(PensionElement(t));
    text.Line(SickLeaveElement(g, t));
    text.Line(DeathAidElement(g, t));
    text.Line(common::XmlElement("angajatorC4").Attr("C4_scutitaSo", "0").Empty());
    text.Line(FundElement("angajatorC6", "C6", t.unemployment_fund_base, t.employer_unemployment));
    text.Line(FundElement("angajatorC7", "C7", t.guarantee_base, t.guarantee_fund));
    text.Line(Zeros("angajatorD", {"D1", "D2", "D3", "D4"}).Empty());
    {
        common::XmlElement e("angajatorE1");
        AddAmount(e, "E1_venit", g.other_contract_income);
        e.Attr("E1_baza", "0").Attr("E1_ct", "0");
        text.Line(e.Empty());
    }
    text.Line(
        Zeros("angajatorE2", {"E2_11", "E2_12", "E2_14", "E2_16", "E2_21",  "E2_22",  "E2_24",
                              "E2_26", "E2_31", "E2_32", "E2_34", "E2_36",  "E2_41",  "E2_42",
                              "E2_44", "E2_46", "E2_51", "E2_52", "E2_54",  "E2_56",  "E2_66",
                              "E2_7",  "E2_8",  "E2_9",  "E2_10", "E2_110", "E2_120", "E2_130"})
            .Empty());
    text.Line(Zeros("angajatorE3", {"E3_total", "E3_suma"}).Empty());
}

// One insured person: the person, the section line, the medical certificates.
void WriteInsured(DeclarationText& text, const DeclarationInputs& in, const InsuredPerson& p,
                  int id) {
    common::XmlElement e("asigurat");
    e.Attr("cnpAsig", p.personal_code).Attr("idAsig", id);
    e.Attr("numeAsig", CleanPersonName(p.surname));
    e.Attr("prenAsig", CleanPersonName(p.first_name));
    e.Attr("dataAng", DateText(p.hire_date));
    // The end date is written only for someone who left in the declared month; an earlier or later
    // date is left out.
    if (LeftInMonth(p.leave_date, in.date)) e.Attr("dataSf", DateText(p.leave_date));
    e.Attr("casaSn", in.health_house);
    e.Attr("asigCI", p.entry.leave_insured).Attr("asigSO", p.entry.unemployment_insured);
    text.Line(e.Open());
    // Both go on one line; without coinsured persons the first part is empty and the line starts
    // with the section.
    text.Line(CoinsuredLine(p, in.date.month) + SectionLine(p, in));
    for (const auto& r : DeclaredCertificates(p, in.date)) {
        text.Line(CertificateLine(r, p.entry.day_hours));
    }
    text.Line("</asigurat>");
}

}  // namespace

std::string WriteMonthlyDeclaration(const DeclarationInputs& in) {
    // Refused before anything is built, because the sections calculate with the norm and SectionB3
    // divides by it.
    if (in.month_norm <= 0) throw DeclarationError(std::string(benefits::kZeroNormMessage));
    DeclarationText text;
    text.Line(std::string(common::kXmlProlog));
    text.Line(RootOpening(in));
    // Worked out before the employer's element is opened, since its start tag already carries
    // their total.
    const std::vector<Obligation> obligations = ObligationLines(in);
    text.Line(EmployerOpening(in, obligations));
    for (const Obligation& o : obligations) text.Line(ObligationElement(o));
    WriteEmployerSections(text, in);
    text.Line("</angajator>");
    int id = 0;
    // The numbers run from 1 through all three sections without starting again, so they follow the
    // order of DeclarationOrder.
    for (const InsuredPerson* person : DeclarationOrder(in.insured)) {
        WriteInsured(text, in, *person, ++id);
    }
    text.Line("</declaratieUnica>");
    return text.Take();
}

}  // namespace fiscal
