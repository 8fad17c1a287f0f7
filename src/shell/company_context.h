#pragma once
// A company becoming current: the login, the lists, the employee index and the
// keyed settings; and the creation of a company's empty files.

#include <ctime>
#include <string>
#include <string_view>

#include "company/operators.h"
#include "company/work_context.h"

namespace common {
class Operator;
}

namespace shell {

// Registers the record types of every subsystem with the journal of changes
// (once; LoadCompanyContext does it too).
void RegisterJournalLayouts();

// The login sequence: no operator; with a non-empty CASIER.DAT,
// OperatorsFilePresent, RestrictOperatorEditing from GEST.CFG, the login
// window, then the last-operator file gets the logged-in code.
void Login(company::WorkContext& ctx, const company::LoginWindow& window);

// The steps of a company becoming current (ctx.CompanyFolder already set): the
// login (skipped when `login` is empty: the batch side has no login window),
// the lists, the employee index, the keyed settings and the working year of
// NOMEN.DAT line 2, which then becomes WorkingDate's year. What operations
// killed on the company left is finished first, and the files another
// program changed since the journal last saw them are journaled and said.
void LoadCompanyContext(company::WorkContext& ctx, common::Operator& op,
                        const company::LoginWindow& login);

// After two confirmations, empties VENIT.DAT, EVIDE.DAT and the working month's
// payroll file. When any of them holds data, both questions say what is
// erased and where the backup goes, and every file of the company folder is
// first copied into a dated folder inside it (COPIE_yyyymmdd_hhmmss); when
// that copy cannot be made, kNoBackupMessage with the reason and nothing is
// erased. Returns whether the files were created.
bool CreateEmptyCompanyFiles(company::WorkContext& ctx, common::Operator& op);

inline constexpr std::string_view kNoBackupMessage =
    "NU S-A STERS NIMIC: COPIA DE SIGURANTA A FISIERELOR SOCIETATII NU S-A PUTUT FACE. ";

// The backup folder's name for the time `now`: "COPIE_yyyymmdd_hhmmss".
std::string NewBackupName(std::time_t now);

}  // namespace shell
