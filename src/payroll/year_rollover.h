#pragma once
// The year roll-over: the company's folder of the next year, with the
// employees still employed in December carried over (prepared for January),
// January's payroll file started from the December lines, the settings and
// nomenclature files copied with the working year advanced, and the new
// folder added to the company register. The old year's files are only read;
// its December is closed in its journal.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"

namespace common {
class Operator;
class MultiFileWrite;
}  // namespace common
namespace company {
struct WorkContext;
}

namespace payroll {

inline constexpr std::string_view kNoDecemberMessage = "NU ATI FACUT STATUL PE LUNA 12 ";
inline constexpr std::string_view kRedoRolloverQuestion =
    "ATI FACUT PRELUAREA PENTRU LUNA 01. O RECACETI? ";
inline constexpr std::string_view kSameFolderMessage =
    "DIRECTORUL DE LUCRU AL ANULUI NOU ESTE CHIAR DIRECTORUL SOCIETATII. NU SE FACE PRELUAREA.";

// The norm and hours of January's lines.
inline constexpr std::int32_t kJanuaryNormHours = 168;

// The files copied into the new folder when present in the old one.
const std::vector<std::string_view>& YearTextFiles();

struct RolloverRequest {
    std::string company_name;     // "ALFA": the company folder's name, upper case
    std::string new_year_folder;  // "\SAL2012"
};

// The window's initial values: the last component of the company folder and
// "\SAL" + (year of the working date + 1).
RolloverRequest DefaultRolloverRequest(const company::WorkContext& ctx);

// New year folder + "\" + company name ("\SAL2012\ALFA").
std::string NewCompanyFolderText(const RolloverRequest& request);

// Writes `file_name` of `old_folder`, line by line, into `write` as the file of
// `new_folder`; for NOMEN.DAT line 2 becomes `new_year` (a file of fewer than
// two lines gets lines of the new year until it has three). False, nothing
// staged, when the old file cannot be opened.
bool CopyTextFileToNewYear(const std::filesystem::path& old_folder,
                           const std::filesystem::path& new_folder, std::string_view file_name,
                           int new_year, common::MultiFileWrite& write);

struct RolloverResult {
    std::filesystem::path new_folder;
    std::size_t employees = 0;                 // carried over
    std::vector<std::filesystem::path> files;  // written, in order
    bool registered = false;                   // the register got the entry
    bool december_closed = false;              // closed now (not already)
};

// Asked by the roll-over into a year from 2018 when the company's IMPOZIT.DAT
// is not the values in force in the new January: OK gives the new year those.
std::string NewYearValuesQuestion(int new_year);

// The roll-over of the company of ctx (working date in the old year):
// nullopt when it stops (no December payroll, a declined question, a folder
// text refused, the new folder being the current one: the operator was told).
// VENIT.DAT, EVIDE.DAT and STAT01.DAT of the new folder are rebuilt from
// scratch and put in place with the copied files as one operation; then the
// old year's December is closed (common::CloseMonth) and the register of
// ctx.ProgramFolder gets the entry (company::AddToRegister).
std::optional<RolloverResult> RollOverToNewYear(const company::WorkContext& ctx,
                                                const RolloverRequest& request,
                                                common::Operator& op);

}  // namespace payroll
