/*
 * Builds lists of files that belong to a monthly declaration and copies such a list into a target
 * folder. DeclarationFilingFiles joins the XML, the two annexes and the card export into one list
 * of source paths and target names. CopyForFiling takes a list from either function, settles the
 * folder first and then works file by file, so one declined or failed file does not stop the rest.
 */
#include "fiscal/filing_copy.h"

#include "common/errors.h"
#include "common/operator.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/safe_write.h"
#include "fiscal/declaration_annexes.h"
#include "fiscal/monthly_declaration.h"

namespace fiscal {

namespace fs = std::filesystem;

std::vector<FilingFile> CardExportFiles(const fs::path& company_folder, char card_type,
                                        bool with_tret) {
    std::vector<FilingFile> files;
    auto add = [&](std::string_view name) {
        files.push_back({common::FileIn(company_folder, name), std::string(name)});
    };
    switch (card_type) {
        case '1':
            add("card.dbf");
            break;
        case '2':
            add("fcard.dbf");
            break;
        case '3':
            add("Tcard.DBF");
            if (with_tret) add("tret.DBF");
            break;
        case '5':
            add("salarii.dbf");
            break;
        default:
            break;
    }
    return files;
}

std::vector<FilingFile> DeclarationFilingFiles(const fs::path& company_folder,
                                               const company::CompanySettings& settings,
                                               const common::CalendarDate& date) {
    std::vector<FilingFile> files;
    const std::string xml = DeclarationFileName(settings.fiscal_code, date);
    for (const std::string_view name :
         {std::string_view(xml), kEmployerAnnexName, kPersonAnnexName}) {
        files.push_back({common::FileIn(company_folder, name), std::string(name)});
    }
    // With tret.DBF included, card type '3' gives five files in all, '1' gives four, and a type
    // without an export leaves the three declaration files.
    const auto card = CardExportFiles(company_folder, settings.card_type, true);
    files.insert(files.end(), card.begin(), card.end());
    return files;
}

int CopyForFiling(common::Operator& op, const std::vector<FilingFile>& files,
                  const fs::path& target) {
    std::error_code ec;
    // Resolved like the source folders below, so a relative path or a link leading to the company
    // folder still compares equal to it.
    const fs::path folder = fs::weakly_canonical(fs::absolute(target, ec), ec).lexically_normal();
    for (const FilingFile& f : files) {
        std::error_code same_ec;
        const fs::path source_folder =
            fs::weakly_canonical(fs::absolute(f.source).parent_path(), same_ec);
        if (source_folder == folder) {
            op.ShowMessage("Folderul destinatie " + folder.string() +
                           " este folderul societatii: alegeti alt folder");
            return 0;
        }
    }
    fs::create_directories(folder, ec);
    // Success is judged by the folder being there, not by the error code of the creation.
    if (!fs::is_directory(folder, ec)) {
        op.ShowMessage("Nu se poate crea folderul " + folder.string());
        return 0;
    }
    int copied = 0;
    std::string failed;
    for (const FilingFile& f : files) {
        const fs::path to = folder / f.target_name;
        // A declined file is neither counted as copied nor listed as failed.
        if (fs::exists(to, ec) &&
            !op.Confirm("Fisierul " + to.string() + " exista. Il inlocuiti?")) {
            continue;
        }
        try {
            // The source is read whole first, so an unreadable one fails before the existing
            // target is touched.
            common::WriteFileAtomic(to, common::ReadWholeFile(f.source));
            ++copied;
        } catch (const common::FileError&) {
            failed += "\n" + f.source.string();
        }
    }
    if (!failed.empty()) op.ShowMessage("Nu s-au putut copia:" + failed);
    return copied;
}

}  // namespace fiscal
