#pragma once
// The per-fund declarations (pension, health, unemployment): outside programs
// started with the month as their parameter, a database program converting
// their output into the DBF files that are filed, and what "SALVARE" copies for
// each item of the declarations window.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/calendar_date.h"
#include "common/program_settings.h"
#include "company/company_settings.h"
#include "fiscal/filing_copy.h"

namespace common {
class Operator;
}

namespace fiscal {

// Items of the window's list.
inline constexpr int kPensionItem = 0;
inline constexpr int kHealthItem = 1;
inline constexpr int kUnemploymentItem = 2;
inline constexpr int kEmptyItem = 3;
inline constexpr int kMonthlyDeclarationItem = 4;

inline constexpr std::string_view kWaitForProgramMessage = "Apasati la terminare aplicatie ";
inline constexpr std::string_view kInsertDisketteMessage = "Introduceti discheta ";

// The unemployment declaration has its new structure from August 2010 on.
bool NewUnemploymentStructure(const common::CalendarDate& working_date);

// The only parameter of the declaration programs: "dd/mm/yyyy", the time of day
// "hh:mm:ss", the month "mm", the year "yyyy" and the day in two characters
// (a blank before a single digit), without separators.
std::string DeclarationParameter(const common::CalendarDate& working_date, int hour, int minute,
                                 int second);
// The same at the present time of day.
std::string DeclarationParameterNow(const common::CalendarDate& working_date);

struct FundDeclaration {
    const common::ProgramSetting* program = nullptr;  // none for the empty item and the 112
    std::array<std::string, 5> listings;              // of Button6..Button10; empty: hidden
    std::string script;                               // conversion script in the common folder
};

// What an item starts and lists; `new_unemployment` chooses the unemployment
// program, script and files.
FundDeclaration FundDeclarationOf(int item, bool new_unemployment);

// The fiscal code read as a number: its digits without the leading zeros
// ("RO00123" -> "123"; "0" when it has none).
std::string FiscalCodeNumber(std::string_view fiscal_code);

// What "SALVARE" copies for the item: the per-fund DBF files from the common
// folder (the health ones named by month, year and fiscal code), the card
// export for the empty item, the declaration 112 with its annexes and the
// card export for the 112. DeclarationError (kFiscalCodeWithoutDigitsMessage)
// when a file is to be named from a fiscal code without digits.
std::vector<FilingFile> FilingFilesOf(int item, bool new_unemployment,
                                      const std::filesystem::path& common_folder,
                                      const std::filesystem::path& company_folder,
                                      const company::CompanySettings& settings,
                                      const common::CalendarDate& working_date);

// Starts the program of the setting in the company folder (where it finds the
// month's files) and waits for the operator to say it has finished. False when
// it could not start (told) or the operator cancelled.
bool StartAndWaitForProgram(common::Operator& op, const common::ProgramSetting& setting,
                            const std::vector<std::string>& arguments,
                            const std::filesystem::path& company_folder);

// The item's declaration program with the parameter, then the database program
// with the item's conversion script; each followed by the operator's
// confirmation. False as soon as one does not start or is cancelled.
bool RunDeclarationProgram(common::Operator& op, const FundDeclaration& kind,
                           const std::string& parameter,
                           const std::filesystem::path& company_folder);
bool RunConversionProgram(common::Operator& op, const FundDeclaration& kind,
                          const std::filesystem::path& common_folder,
                          const std::filesystem::path& company_folder);

}  // namespace fiscal
