/*
 * Maps an item of the declarations window to what is run for it and what is filed.
 * FundDeclarationOf picks the item's program, listings and conversion script; the two Run
 * functions start the program and then the script through StartAndWaitForProgram, the first with
 * the text that DeclarationParameter builds. FilingFilesOf only pairs source and target names for
 * the copy, so the runs that produce the DBF files have to come before it. No state is kept
 * between calls: dates, settings and folders come from the caller.
 */
#include "fiscal/fund_declarations.h"

#include <ctime>

#include "common/numeric.h"
#include "common/operator.h"
#include "common/paths.h"
#include "fiscal/monthly_declaration.h"

namespace fiscal {

namespace fs = std::filesystem;

// The month counts in 2010 alone: July 2010 gives false, August 2010 and January 2011 give true.
bool NewUnemploymentStructure(const common::CalendarDate& working_date) {
    return working_date.year > 2010 || (working_date.year == 2010 && working_date.month >= 8);
}

std::string DeclarationParameter(const common::CalendarDate& working_date, int hour, int minute,
                                 int second) {
    const std::string month = common::TwoDigits(working_date.month);
    const std::string year = std::to_string(working_date.year);
    // This day, unlike the one in front, is padded with a blank. On 5 March 2011 at 09:07:02 the
    // whole text is "05/03/201109:07:02032011 5"; with no separators, a part of another width
    // would shift all that follows.
    std::string day = std::to_string(working_date.day);
    if (day.size() < 2) day.insert(0, 1, ' ');
    return common::TwoDigits(working_date.day) + "/" + month + "/" + year +
           common::TwoDigits(hour) + ":" + common::TwoDigits(minute) + ":" +
           common::TwoDigits(second) + month + year + day;
}

std::string DeclarationParameterNow(const common::CalendarDate& working_date) {
    // The clock gives the time of day alone; the date stays the working date, so an earlier month
    // can be declared today.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DeclarationParameter(working_date, local.tm_hour, local.tm_min, local.tm_sec);
}

// An item without a case of its own, such as kEmptyItem, keeps the null program and the empty
// script, which the Run functions answer with false.
FundDeclaration FundDeclarationOf(int item, bool new_unemployment) {
    FundDeclaration kind;
    switch (item) {
        case kPensionItem:
            kind.program = &common::kPensionDeclarationSetting;
            kind.listings = {"LISTACAS.LST", "LICAS.LST"};
            kind.script = "cas.prg";
            break;
        case kHealthItem:
            kind.program = &common::kHealthDeclarationSetting;
            kind.listings = {"LSANA1.LST", "LSANA2.LST", "LSANA3.LST", "L1.LST", "L2.LST"};
            kind.script = "sana2007.prg";
            break;
        case kUnemploymentItem:
            kind.program = new_unemployment ? &common::kUnemployment2010DeclarationSetting
                                            : &common::kUnemploymentDeclarationSetting;
            kind.listings = {"LSOMAJ1.LST", "LSOMAJ2.LST"};
            kind.script = new_unemployment ? "somaj_10.prg" : "somaj.prg";
            break;
        case kMonthlyDeclarationItem:
            // The empty first name holds its place, so that the two annexes fall to the second and
            // third buttons.
            kind.listings = {"", "ANEXA11.LST", "ANEXA12D.LST"};
            break;
        default:
            break;
    }
    return kind;
}

std::string FiscalCodeNumber(std::string_view fiscal_code) {
    // The digits as text, so that a long code cannot overflow a number.
    std::size_t i = fiscal_code.find_first_of("0123456789");
    std::string digits;
    // Without a digit `i` is npos and the loop does not run. It stops at the first character that
    // is no digit: "RO12 34" gives "12".
    for (; i < fiscal_code.size() && fiscal_code[i] >= '0' && fiscal_code[i] <= '9'; ++i) {
        if (!(digits.empty() && fiscal_code[i] == '0')) digits += fiscal_code[i];
    }
    return digits.empty() ? "0" : digits;
}

std::vector<FilingFile> FilingFilesOf(int item, bool new_unemployment,
                                      const fs::path& common_folder, const fs::path& company_folder,
                                      const company::CompanySettings& settings,
                                      const common::CalendarDate& working_date) {
    std::vector<FilingFile> files;
    auto add = [&](std::string_view source, std::string target) {
        files.push_back({common::FileIn(common_folder, source), std::move(target)});
    };
    switch (item) {
        case kPensionItem:
            add("a11.dbf", "a11.dbf");
            add("a12.dbf", "a12.dbf");
            break;
        case kHealthItem: {
            // Checked first because FiscalCodeNumber answers "0" for a code without digits, and
            // the files would be named with it.
            if (FiscalCodeDigits(settings.fiscal_code).empty()) {
                throw DeclarationError(std::string(kFiscalCodeWithoutDigitsMessage));
            }
            // March 2011 with the code "RO00123" gives "0311_123.dbf", so anexa3a.dbf is filed as
            // "1a_0311_123.dbf".
            const std::string suffix = common::TwoDigits(working_date.month) +
                                       common::TwoDigits(working_date.year % 100) + "_" +
                                       FiscalCodeNumber(settings.fiscal_code) + ".dbf";
            add("anexa3a.dbf", "1a_" + suffix);
            add("ANEXA3b.dbf", "1b_" + suffix);
            add("ANEXA3c.dbf", "1c_" + suffix);
            break;
        }
        case kUnemploymentItem:
            // Both structures are filed under the same target names; the source alone differs.
            add(new_unemployment ? "cap1_10.dbf" : "cap1.dbf", "cap1.dbf");
            add(new_unemployment ? "cap2_10.dbf" : "cap2.dbf", "cap2.dbf");
            break;
        case kEmptyItem:
            files = CardExportFiles(company_folder, settings.card_type, false);
            break;
        case kMonthlyDeclarationItem:
            files = DeclarationFilingFiles(company_folder, settings, working_date);
            break;
        default:
            break;
    }
    return files;
}

bool StartAndWaitForProgram(common::Operator& op, const common::ProgramSetting& setting,
                            const std::vector<std::string>& arguments,
                            const fs::path& company_folder) {
    if (!common::StartSettingProgram(op, setting, arguments, company_folder)) return false;
    // The wait is for the operator's answer, not for the end of the process.
    return op.Confirm(kWaitForProgramMessage);
}

bool RunDeclarationProgram(common::Operator& op, const FundDeclaration& kind,
                           const std::string& parameter, const fs::path& company_folder) {
    return kind.program && StartAndWaitForProgram(op, *kind.program, {parameter}, company_folder);
}

bool RunConversionProgram(common::Operator& op, const FundDeclaration& kind,
                          const fs::path& common_folder, const fs::path& company_folder) {
    // Items without a script end here, before the operator is asked anything.
    if (kind.script.empty()) return false;
    return StartAndWaitForProgram(op, common::kDeclarationDatabaseSetting,
                                  {common::FileIn(common_folder, kind.script).string()},
                                  company_folder);
}

}  // namespace fiscal
