#pragma once
// The company register ANALIZA.CFG (companies by name and folder), the
// installation defaults INSTAL.CFG, and the creation of a new company: year
// folder, company folder, NOMEN.DAT, the common files, the register entry.
//
// Folders stay DOS texts ("\SAL2011\ALFA", "D:\FIRME\ALFA") in the files and
// in memory; they become host folders only through common::MapDosPath, so a
// register entry can never point outside the installation. Texts are stored
// code-page bytes.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_names.h"
#include "common/stale_check.h"
#include "company/company_settings.h"

namespace common {
class Operator;
}

namespace company {

inline constexpr std::string_view kCompanyRegisterFile = common::kCompanyRegisterFile;
inline constexpr std::string_view kInstallSettingsFile = common::kInstallSettingsFile;
inline constexpr std::string_view kCompanyNomenFile = common::kNomenFile;
inline constexpr int kMaxCompanies = 100;
inline constexpr std::size_t kCompanyTextWidth = 50;  // name and path

struct CompanyEntry {
    std::string name;  // upper case, blanks kept, up to 50
    std::string path;  // upper case, no blanks, "\..." or "X:...", up to 50; may be empty
    // Neither name nor path holds anything but blanks: a free slot.
    bool blank() const;
    friend bool operator==(const CompanyEntry&, const CompanyEntry&) = default;
};

struct CompanyRegister {
    std::array<CompanyEntry, kMaxCompanies> entries;  // entry i (1..100) at entries[i - 1]
    int count = 0;                                    // entries in use, 0..100
    // The file as it was read (none: a register made in memory). A register
    // is written back only while its file is still so: another program may
    // have registered a company meanwhile.
    std::optional<common::FileImage> source;

    // Entry number 1..100; anything else throws std::out_of_range.
    CompanyEntry& entry(int number);
    const CompanyEntry& entry(int number) const;
};

// A register path as read: every blank removed, upper case, "\" in front
// unless it starts with "\" or has ':' as its second character. "" stays "".
std::string NormalizeRegisterPath(std::string_view text);

// The register is written while `reg` was read from `file` and the file is
// still as read (ChangedElsewhereError otherwise, nothing written). The
// caller holds the lock of the file's folder.
void CheckRegisterUnchanged(const CompanyRegister& reg, const std::filesystem::path& file);

// Reads the register. Line 1 is the count (clamped to 0..100); then up to that
// many lines, each: columns 1-50 the name (upper case, blanks kept), columns
// 51-101 the path (NormalizeRegisterPath, then its first 50 characters). When the file ends
// early the count is the number of entry lines read. A missing or unreadable file gives an empty
// register.
CompanyRegister ReadCompanyRegister(const std::filesystem::path& file);
// The lines of the file: the count right-aligned in 4, then per entry the name
// padded with blanks to 51 columns followed by the path.
std::vector<std::string> FormatCompanyRegister(const CompanyRegister& reg);
// Rewrites the whole file (temporary file renamed over it). FileError on failure.
void WriteCompanyRegister(const std::filesystem::path& file, const CompanyRegister& reg);
// FileIn(program_folder, "ANALIZA.CFG").
std::filesystem::path CompanyRegisterFile(const std::filesystem::path& program_folder);

// The host folder of an entry; none when its path is empty.
std::optional<std::filesystem::path> CompanyHostFolder(const CompanyEntry& entry);

// What the start sequence does with the register of the program folder.
struct StartChoice {
    enum class Kind {
        kStay,     // no company registered (or the only one has no path): program folder
        kOne,      // exactly one company: its folder, without the selection window
        kSeveral,  // the selection window (Taleg_s) chooses
    };
    Kind kind = Kind::kStay;
    std::filesystem::path folder;  // kStay: the program folder; kOne: the company's folder
    CompanyRegister reg;
};
StartChoice DecideStartCompany(const std::filesystem::path& program_folder);

// ---- adding an existing folder ----

inline constexpr std::string_view kNoCompanyNameMessage = " Nu ati numit societatea ";
inline constexpr std::string_view kNoCompanyPathMessage = " Nu ati dat calea pentru societatea ";
inline constexpr std::string_view kPathTooLongMessage =
    "CALEA SOCIETATII ARE MAI MULT DE 50 DE CARACTERE";
inline constexpr std::string_view kNoSuchCompanyFolderMessage =
    "DIRECTORUL NU EXISTA (ALEGETI-L CU F1 SAU DUBLU CLIC): ";
inline constexpr std::string_view kRegisterFullMessage =
    "REGISTRUL DE SOCIETATI ESTE PLIN: SE POT INREGISTRA CEL MULT 100 DE SOCIETATI";

// Name and path (already upper case) into the first blank entry; the count
// becomes the larger of itself and that entry's number; the register file
// rewritten. Messages and false for an empty name, an empty path, a path of
// more than 50 characters, a folder that does not exist (kNoSuchCompanyFolderMessage
// + the path) or a full register (nothing changed then). The path is stored as it reads
// back (NormalizeRegisterPath).
bool AddCompanyPath(CompanyRegister& reg, const std::filesystem::path& register_file,
                    std::string_view name, std::string_view path, common::Operator& op);

// ---- appending a new year's folder (the year roll-over) ----

inline constexpr std::string_view kAddToRegisterQuestion =
    "SE INTRODUCE IN CALEA IN LISTA SOCIETATILOR? ";
inline constexpr std::string_view kUnreadableRegisterMessage =
    "REGISTRUL DE SOCIETATI NU SE POATE CITI; NU S-A MODIFICAT: ";

// After the question kAddToRegisterQuestion (Cancel: false, nothing done),
// appends to ANALIZA.CFG of `program_folder` the entry `name`, `path` after
// the register's `count` entries, even when the folder is registered already:
// the count becomes count + 1, the entry lines stay as they are (an empty line
// for each one missing), the new line is the name padded to 51 columns and the
// path, as the register is written. Refused with a message, nothing written:
// a register that exists but cannot be read, a full register, a name or path
// longer than 50 characters. Returns whether the entry was added. FileError
// when the file cannot be written.
bool AddToRegister(const std::filesystem::path& program_folder, std::string_view name,
                   std::string_view path, common::Operator& op);

// A host folder (from the file dialog) as the DOS text of the register: "\"
// + its path below the installation root, with backslashes, upper case. None
// when the folder is not inside the installation.
std::optional<std::string> HostFolderToDos(const std::filesystem::path& folder);

// ---- installation defaults (INSTAL.CFG) ----

struct LauncherApp {
    std::string title;    // menu title
    std::string command;  // the command the menu runs
};

struct InstallSettings {
    std::string nomen_line46;                            // INSTAL.CFG line 4
    std::string list_printer = "\\TP55\\TIPAR.EXE";      // line 5
    std::array<std::string, 6> other_program_folders{};  // lines 7..12
    std::string install_folder = "TP55\\SAL2010";        // line 13, below the drive root
    std::string second_list_printer = "\\TP55\\TIPAR_DR.EXE";
    std::string list_viewer = "\\TP55\\LIST.EXE";
    std::string editor = "c:\\windows\\system32\\edit.com";
    // Initial values of the new-company fields.
    std::string default_locality = "BUCURESTI";
    std::string default_county = "BUCURESTI";
    std::string default_registration = "J40/";  // "J" + the county's number + "/"
    // The launcher menu NC.MNU of companies made from "APELATOR FIRME".
    std::vector<LauncherApp> launcher_apps{{"SALARII", "salarii"}};
};

// Defaults, then each line of INSTAL.CFG in `program_folder` that exists and
// is not empty overrides its value. A missing file gives the defaults.
InstallSettings ReadInstallSettings(const std::filesystem::path& program_folder);

// ---- creating a new company ----

inline constexpr std::string_view kSalaryKind = "SALARII";
inline constexpr std::string_view kNoNameMessage = "Nu se poate fara sa denumiti societatea";
inline constexpr std::string_view kAlreadyCreatedMessage = "ACEASTA SOCIETATE A FOST CREATA DEJA.";
inline constexpr std::string_view kBadFolderMessage =
    "AN DE LUCRU SI DIRECTORUL DE LUCRU INCEP CU \\ (\\SAL2011, \\ALFA); DIRECTORUL DE LUCRU ESTE "
    "UN SINGUR NUME. UN NUME DE DIRECTOR NU POATE CONTINE / : * ? \" < > | SI NU POATE FI FORMAT "
    "DOAR DIN PUNCTE";

struct NewCompany {
    std::string year_folder;     // "\SAL2011" (kind "SALARII") or "\DATE2011"
    std::string name;            // without "SC" and "SRL"
    std::string company_folder;  // "\ALFA"
    std::string type = "SRL";
    std::string address;
    std::string county;
    std::string fiscal_code = "RO";
    std::string bank = "BANCA";
    std::string bank_account = "CONT";
    std::string registration;  // trade-register number
    // The month whose values in force the coefficients get, in the folder's
    // year (from 2018; 0 or another value: January).
    int month = 0;
};

// The panel's initial values: year folder by kind, address, county and
// registration from the installation defaults.
NewCompany NewCompanyDefaults(std::string_view kind_text, int current_year,
                              const InstallSettings& install);

// "\" + the name's characters up to the first blank, at most 8 ("ALFA BETA" ->
// "\ALFA", "CONSTRUCTII" -> "\CONSTRUC"). Leading blanks are skipped.
std::string CompanyFolderFromName(std::string_view name);

// Whether a folder text can be created inside the installation as typed:
// company folder: "\" and one name; year folder: "\" (or "X:\") and one or
// more names. A name holds no control character, none of / \ : * ? " < > |,
// and is not made of dots only. Blanks are removed before the check.
bool ValidCompanyFolder(std::string_view company_folder);
bool ValidYearFolder(std::string_view year_folder);

// year folder + company folder ("\SAL2011" + "\ALFA").
std::string NewCompanyPath(const NewCompany& company);
// NOMEN.DAT exists, not empty, in year folder + company folder.
bool CompanyAlreadyCreated(const NewCompany& company);

// The 60 lines of the new company's NOMEN.DAT.
std::vector<std::string> NomenDatLines(const NewCompany& company, const InstallSettings& install);
// NC.MNU: per application "n: title" and "   command".
std::vector<std::string> LauncherMenuLines(const std::vector<LauncherApp>& apps);

// Files copied into a new company from "\" + install folder.
const std::vector<std::string_view>& SalaryCompanyFiles();    // kind "SALARII"
const std::vector<std::string_view>& LauncherCompanyFiles();  // any other kind

// The new company's NOMENSAL.DAT: the template with what the panel asked
// (name as registered, fiscal code, locality, county, trade register, the
// first bank and its account).
CompanySettingsFile NewCompanySettings(const NewCompany& company);

// Creates the company: checks (empty name or folder, a folder that is not
// allowed, a path of more than 50 characters, NOMEN.DAT already there, a full
// register: message, false, nothing created), makes the year and company folders (existing ones are
// used), writes NOMEN.DAT, copies the common files of the kind (missing ones skipped), for a kind
// other than "SALARII" writes NC.MNU, then appends the entry ("SC " + name + " " + type, year
// folder + company folder) and rewrites the register file. For "SALARII" it also writes
// NOMENSAL.DAT (NewCompanySettings) when the folder has none. FileError when a folder or file
// cannot be written; whatever this call made is removed again then.
bool CreateCompany(CompanyRegister& reg, const std::filesystem::path& register_file,
                   const NewCompany& company, std::string_view kind_text,
                   const InstallSettings& install, common::Operator& op);

}  // namespace company
