#pragma once
// The monthly declaration 112: the XML file of the month's contributions and
// income tax, per employer and per insured person.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "benefits/medical_certificate.h"
#include "common/calendar_date.h"
#include "company/company_settings.h"
#include "payroll/centralizer.h"
#include "personnel/employee_record.h"

namespace common {
class Operator;
}
namespace company {
struct WorkContext;
}

namespace fiscal {

inline constexpr std::string_view kDeclarationNamespace =
    "mfp:anaf:dgti:declaratie_unica:declaratie:v1";

struct InsuredEntry {
    std::int32_t employee_code = 0;
    std::int32_t section = 1;  // 1 asiguratA, 2 asiguratB1..B4, 3 asiguratC
    std::int32_t leave_insured = 2;
    std::int32_t unemployment_insured = 2;
    std::string norm_code = "N";
    std::string pensioner_code = "0";
    std::string insured_type = "1";
    std::int32_t day_hours = 8;
    std::int32_t paid_hours = 0;
    std::int32_t other_hours = 0;
    std::int32_t tech_hours = 0;
    double unemployment_contribution = 0;
    double fund_sick_pay = 0;
    double gross_without_fund_sick_pay = 0;
    double employer_base = 0;
    double health_contribution = 0;
    double gross_without_sick_pay = 0;
    double total_income = 0;
    double pension_contribution = 0;
    double pension_base = 0;
};

// What the file says of one insured person besides the entry.
struct InsuredPerson {
    InsuredEntry entry;
    std::string personal_code;  // stored code page
    std::string surname;
    std::string first_name;
    personnel::EmployeeDate hire_date;
    personnel::EmployeeDate leave_date;
    std::array<personnel::DependantEntry, personnel::EmployeeRecord::kDependantCount> dependants{};
    // The month's history: rows 1, 3, 5 and 14.
    double fund_sick_hours = 0;
    double sick_hours = 0;
    double sick_pay_history = 0;
    double fund_sick_pay_history = 0;
    // Of the payroll line.
    double sick_pay = 0;
    double sick_pay_fund = 0;
    double insured_code = 0;
    double tech_unemployment_hours = 0;
    std::vector<benefits::MedicalCertificate> certificates;  // sick_hours not 0, file order
};

struct InsuredGathering {
    std::vector<InsuredPerson> persons;  // employee-list order
    std::int32_t month_norm = 0;         // norm_hours of the month's first line
    std::int32_t unemployment_count = 0;
    std::int32_t leave_count = 0;
    std::int32_t pension_count = 0;
    std::int32_t death_aid_count = 0;
    double gross_wage_fund = 0;
    double other_contract_income = 0;
    // The month's certificates of employees without an entry: counted in the
    // employer's indemnity table all the same (8 hours a day).
    std::vector<benefits::MedicalCertificate> unlisted_certificates;
};

// Everything the file is made of.
struct DeclarationInputs {
    common::CalendarDate date;
    company::CompanySettings settings;
    double work_accident_risk = 0;
    int owes_risk_fund = 1;
    double average_wage = 0;
    std::string activity_code;  // first line of CODCAEN.DAT
    std::string health_house;   // two letters, from CASE.DAT
    std::int32_t month_norm = 0;
    payroll::DeclarationTotals totals;
    InsuredGathering insured;
};

// A declaration that cannot be made (the message says why).
class DeclarationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The digits of a fiscal code ("RO00123" gives "00123"): the only part of it
// that a file name takes, so that no code can name a file outside its folder.
std::string FiscalCodeDigits(std::string_view fiscal_code);
inline constexpr std::string_view kFiscalCodeWithoutDigitsMessage =
    "CODUL FISCAL AL SOCIETATII NU ARE CIFRE: COMPLETATI-L IN DATELE SOCIETATII";

// "D112_" + the digits of the fiscal code + "_" + yyyy + "_" + mm + ".XML";
// DeclarationError (kFiscalCodeWithoutDigitsMessage) for a code without digits.
std::string DeclarationFileName(std::string_view fiscal_code, const common::CalendarDate& date);

// The bytes of the declaration file. DeclarationError (benefits::kZeroNormMessage)
// on a zero month norm.
std::string WriteMonthlyDeclaration(const DeclarationInputs& in);

// The two-digit indemnity code of a leave type.
std::string IndemnityCode(std::int32_t leave_type);

struct SickLeaveFigures {
    int cases = 0;
    double employer_days = 0;
    double fund_days = 0;
    double employer_amount = 0;
    double fund_amount = 0;
    // The days as declared, each figure rounded once: the total is the days
    // of all the hours, so it may differ by one from the two parts added.
    long long declared_employer_days() const;
    long long declared_fund_days() const;
    long long declared_total_days() const;
};
// Over the certificates of one indemnity row (1..5) or of all (-1).
SickLeaveFigures SickLeaveRow(const InsuredGathering& insured, int row);

// A certificate's days borne by the employer, by the fund and in all, each
// the hours divided by the day's hours and rounded once (8 hours, 4 of them
// the fund's, of 8-hour days: 1, 1 and 1).
struct CertificateDays {
    long long employer = 0;
    long long fund = 0;
    long long total = 0;
};
CertificateDays DeclaredDays(const benefits::MedicalCertificate& r, std::int32_t day_hours);

// What a declared certificate cannot hold, or nothing: negative hours, days
// or amounts, more days than the month has, a daily average that does not
// follow from its base and days. The figures are those the file would carry.
std::optional<std::string> ImpossibleCertificateFigures(const benefits::MedicalCertificate& r,
                                                        std::int32_t day_hours,
                                                        const common::CalendarDate& date);
// DeclarationError naming CO_CMmm.DAT, the certificate's record and employee
// and what cannot be, for the first certificate the declaration would write
// or count with figures that cannot be; nothing is written then.
void RefuseImpossibleCertificates(const std::filesystem::path& company_folder,
                                  const InsuredGathering& insured,
                                  const common::CalendarDate& date);

// The persons in the file's order: section 1, 2, then 3, each in list order.
std::vector<const InsuredPerson*> DeclarationOrder(const InsuredGathering& insured);
// The certificates declared for a person with medical-leave hours (one made up
// from the month's history when none is stored), empty series, number and
// dates defaulted.
std::vector<benefits::MedicalCertificate> DeclaredCertificates(const InsuredPerson& p,
                                                               const common::CalendarDate& date);
// The co-insured declared: among the first ten dependants, spouse ('1') or
// other ('4') with names, a code and units in the month; at most three.
inline constexpr std::size_t kCoinsuredExamined = 10;
std::vector<const personnel::DependantEntry*> DeclaredCoinsured(const InsuredPerson& p, int month);
// Six-month income / days, or the stored daily average when the days are 0.
double DailyAverage(const benefits::MedicalCertificate& r);

// The "602".."419" line, or nullopt when it is left out; A_plata rounded as written.
struct Obligation {
    std::string code;
    std::string budget_code;
    long long owed = 0;
    long long deductible = 0;
    long long to_pay = 0;
};
std::optional<Obligation> ObligationLine(std::string_view code, std::string_view budget_code,
                                         double owed, double deductible, bool always);
std::vector<Obligation> ObligationLines(const DeclarationInputs& in);

// A person's name as declared: diacritics to their base letters, cut after the
// last letter A..Z, every other character "_".
std::string CleanPersonName(std::string_view stored);
// A figure as the declaration and its annexes print it: an amount rounded to
// a whole number, or fixed decimals, halves up in magnitude as every amount
// of the system (a product that should be x.5 and comes out a hair below
// still goes up).
long long DeclaredAmount(double x);
std::string DeclaredDecimals(double x, int decimals);

// The phone of the declaration and its annex: "004" when the company has none
// (the stored settings keep it empty).
std::string DeclaredPhone(const company::CompanySettings& settings);
// The declarant's surname and first name from the representative's name.
std::pair<std::string, std::string> SplitDeclarantName(std::string_view stored);

// The insured persons of the month as the payroll run computed them
// (`month` from RunPayroll without storing), with their certificates.
InsuredGathering GatherInsuredPersons(const company::WorkContext& ctx,
                                      const payroll::PayrollMonth& month,
                                      const common::CalendarDate& date);

// The whole run: centralizer, persons, certificates; the XML file and the two
// annexes staged beside their targets in `out_folder` (the company folder when
// empty), synced, then renamed. Returns the XML file's path; nullopt, with the operator told why,
// when a step fails (nothing is written then). Refused before anything is read: a month whose
// payroll run was interrupted, a fiscal code without digits.
std::optional<std::filesystem::path> WriteDeclarationFile(company::WorkContext& ctx,
                                                          common::Operator& op,
                                                          const common::CalendarDate& date,
                                                          const std::filesystem::path& out_folder);

}  // namespace fiscal
