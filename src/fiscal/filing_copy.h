#pragma once
// "SALVARE": the declaration's files copied to a folder for filing.

#include <filesystem>
#include <string>
#include <vector>

#include "common/calendar_date.h"
#include "company/company_settings.h"

namespace common {
class Operator;
}

namespace fiscal {

struct FilingFile {
    std::filesystem::path source;
    std::string target_name;
};

// The bank-card export of the company's card type ('1' card.dbf, '2' fcard.dbf,
// '3' Tcard.DBF, and tret.DBF with `with_tret`, '5' salarii.dbf), from the
// company folder under the same name; none for the other types.
std::vector<FilingFile> CardExportFiles(const std::filesystem::path& company_folder, char card_type,
                                        bool with_tret);

// What the declaration item copies: the month's XML file and its two annexes,
// and the bank-card export file of the company's card type ('1' card.dbf,
// '2' fcard.dbf, '3' Tcard.DBF and tret.DBF, '5' salarii.dbf). DeclarationError
// for a fiscal code without digits (DeclarationFileName).
std::vector<FilingFile> DeclarationFilingFiles(const std::filesystem::path& company_folder,
                                               const company::CompanySettings& settings,
                                               const common::CalendarDate& date);

// Copies the files into `target` (normalised; created when missing). A target
// that is the folder of a source is refused; an existing file is replaced only
// when the operator agrees. Every file that could not be copied is named in
// one message. Returns how many were copied.
int CopyForFiling(common::Operator& op, const std::vector<FilingFile>& files,
                  const std::filesystem::path& target);

}  // namespace fiscal
