#pragma once
// The month's pay slips as PDF files: one per employee, optionally protected
// by a password that only its employee knows, and optionally one file of all
// of them to print (two A5 slips to an A4 sheet). The command line's
// `payslips` and the window's "FLUTURASI" call WriteMonthPaySlips.
//
// Fast because a run shares its work: the fonts are subset once for every
// file, the slips are laid out and written on every core, and the folder is
// synced once at the end (payroll/pay_slip_document.h lays out one slip).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/calendar_date.h"
#include "common/operator.h"
#include "payroll/pay_slip_document.h"
#include "payroll/payroll_listings.h"

namespace company {
struct WorkContext;
}

namespace payroll {

// Where each file's password comes from.
enum class PasswordRule {
    kBirthDate,     // digits 2 to 7 of the personal code: the birth date, AALLZZ
    kPersonalCode,  // the whole personal code
    kEmployeeCode,  // the employee code ("marca")
};
// "date", "cnp", "marca"; nullopt for another word.
std::optional<PasswordRule> ParsePasswordRule(std::string_view word);
// What the clerk tells the employees, once per run (no diacritics).
std::string PasswordRuleText(PasswordRule rule);
// The employee's password; nullopt when the record holds none that fits
// (a personal code that is not 13 digits).
std::optional<std::string> SlipPassword(PasswordRule rule, const RunEmployee& e);

// "12_POPESCU_ION.pdf": the code and the name, with anything but letters,
// digits and '-' as '_', so the name is safe as a file name and as an
// attachment.
std::string PaySlipPdfName(std::int32_t code, const std::string& stored_name);

struct PaySlipRequest {
    SlipLayout layout = SlipLayout::kTypeset;
    std::filesystem::path folder;    // one PDF per employee (created when missing)
    std::filesystem::path combined;  // empty: none; else every slip, two to a sheet
    std::optional<PasswordRule> protect;
    unsigned threads = 0;  // 0: every core
};

struct PaySlipFile {
    std::int32_t code = 0;
    std::string name;  // stored code page
    std::filesystem::path path;
};

struct PaySlipRun {
    std::vector<PaySlipFile> written;  // FLUT.LST's order
    // Employees left without a file, and why (stored code page): a
    // protected file asked for without a password to give it.
    std::vector<std::pair<PaySlipFile, std::string>> refused;
    std::filesystem::path combined;
};

// The month computed as the payroll run computes it (nothing is stored), the
// slips of the employees `options` lists written. nullopt when the month
// cannot be opened or a file cannot be written (the operator was told; no
// file of the folder was replaced then).
std::optional<PaySlipRun> WriteMonthPaySlips(company::WorkContext& ctx, common::Operator& op,
                                             const common::CalendarDate& date,
                                             const ListingOptions& options,
                                             const PaySlipRequest& request);

}  // namespace payroll
