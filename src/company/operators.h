#pragma once
// The operators ("casieri") of CASIER.DAT: the record, the login sequence, the
// last-operator file and the operators nomenclature. CASIER.DAT is shared with
// other programs of the installation, so its layout (password included, stored
// upper case as typed) stays as they read it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_names.h"
#include "common/nomenclature.h"
#include "common/record_codec.h"

namespace common {
class Operator;
}

namespace company {

struct WorkContext;

// One record of CASIER.DAT (156 bytes). The raw image it was read from is kept,
// so a record read and written back is unchanged outside the fields edited.
struct OperatorRecord {
    static constexpr std::size_t kSize = 156;
    static constexpr std::size_t kCodeOffset = 0;
    static constexpr std::size_t kNameOffset = 6;
    static constexpr std::size_t kPasswordOffset = 42;
    static constexpr std::size_t kAccess2Offset = 78;
    static constexpr std::size_t kAccessOffset = 99;
    static constexpr std::size_t kOtherOffset = 135;
    static constexpr std::size_t kLevelOffset = 150;
    static constexpr std::size_t kNameLength = 35;
    static constexpr std::size_t kPasswordLength = 35;
    static constexpr std::size_t kAccess2Length = 20;
    static constexpr std::size_t kAccessLength = 35;
    static constexpr std::size_t kOtherLength = 14;

    double code = -1;      // -1: deleted or empty record ("Utilizator")
    std::string name;      // "Nume utilizator", upper case
    std::string password;  // "Parola", upper case
    std::string access2;   // "Acces 2 "
    std::string access;    // "Acces": rights letters of the other programs
    std::string other;     // "Alte date"
    double level = 0;      // "Nivel"
    std::array<std::uint8_t, kSize> raw{};

    // The code and level as the system uses them: truncated to an integer.
    int Code() const;
    int Level() const;

    static OperatorRecord Decode(common::ConstBytes image);
    std::array<std::uint8_t, kSize> Encode() const;
};

// Code -1, empty texts, level 0, zero bytes elsewhere.
OperatorRecord NoOperator();

// Access levels named in the window's legend; only the last two are tested.
inline constexpr int kLevelEditStock = 8;
inline constexpr int kLevelEditCash = 9;
inline constexpr int kLevelEditDocuments = 10;
inline constexpr int kLevelDeleteDocuments = 20;
inline constexpr int kLevelAdministrator = 50;

inline constexpr std::string_view kOperatorsFileName = common::kOperatorsFile;
inline constexpr std::string_view kLastOperatorFileName = "CASIER";
inline constexpr std::string_view kOperatorsListingName = "XX";

// The local data folder of this computer (last-operator file, the operators
// listing), a DOS text mapped into the installation: "C:\DATEN\" unless set.
void SetLocalDataFolder(std::string_view dos_folder);
const std::string& LocalDataFolderSetting();
std::filesystem::path LocalDataFolder();
std::filesystem::path LastOperatorFile();
// The operators listing: XX of the local data folder.
std::filesystem::path OperatorsListingFile();

// CASIER.DAT of the company: in the folder on line 49 of its NOMEN.DAT, the
// company folder itself when that line is empty or NOMEN.DAT is missing.
std::filesystem::path OperatorsFile(const std::filesystem::path& company_folder);

// Every record of CASIER.DAT (`file`), in file order. A damaged file is
// refused (FileError naming the file, the record and the field): a piece of a
// record at the end, a code or level that is not a whole number within its
// limits. FileError too when it cannot be read.
std::vector<OperatorRecord> ReadOperatorRecords(const std::filesystem::path& file);

// Whether `typed` (upper-cased, cut to the field) is the stored password. The
// comparison takes the same time whatever the texts hold.
bool PasswordMatches(const OperatorRecord& op, std::string_view typed);

// The code of the last-operator file; false when it cannot be read.
bool ReadLastOperator(int& code);
// Rewrites the last-operator file with the code as an integer.
void WriteLastOperator(int code);

// Sets ctx.CurrentOperator to the operator with that code (-1: the code of the
// last-operator file) and returns whether one was found; no operator when not.
// A missing CASIER.DAT also clears ctx.OperatorsFilePresent.
bool FindOperator(WorkContext& ctx, int code);

// The login window: returns once an operator was accepted into
// ctx.CurrentOperator; throws common::ApplicationEnd when the operator gives up.
using LoginWindow = std::function<void(WorkContext&)>;

// Whether the operators nomenclature may be opened by the current operator.
bool OperatorsNomenclatureAllowed(const WorkContext& ctx);
// Whether the current operator may reopen a closed month: an administrator,
// or anyone in a company without operators.
bool MonthReopeningAllowed(const WorkContext& ctx);
inline constexpr std::string_view kReopenRefusedMessage =
    "NUMAI UN ADMINISTRATOR (NIVEL 50) POATE REDESCHIDE O LUNA INCHISA. NU S-A MODIFICAT NIMIC.";

// The state of the login window's two fields, without the window.
class LoginSession {
  public:
    explicit LoginSession(WorkContext& ctx) : ctx_(ctx) {}

    struct Greeting {
        static constexpr std::size_t kLineWidth = 45;
        bool found = false;
        std::string line1;  // "Buna ziua " + name, at most kLineWidth characters
        std::string line2;  // " Ce mai faci?"
    };
    // Leaving the code field: the typed text read as an integer.
    Greeting LeaveCode(std::string_view text);
    // Leaving the password field: true when the login is accepted.
    bool LeavePassword(std::string_view typed);

    int code() const { return code_; }
    bool found() const { return found_; }
    bool accepted() const { return accepted_; }

  private:
    WorkContext& ctx_;
    int code_ = -1;
    bool found_ = false;
    bool accepted_ = false;
};

// The operators nomenclature: the list of CASIER.DAT and its edits. Records go
// to their position in the file; deleting writes the no-operator record over
// the operator, which stays in the file with code -1 and leaves the list.
class OperatorsNomenclature {
  public:
    explicit OperatorsNomenclature(std::filesystem::path operators_file);

    // Reads the list again: one entry per record with code >= 0, in code order;
    // the entry's value is the record's position in the file.
    void Reload();
    common::lnom_ob& list() { return list_; }
    const common::lnom_ob& list() const { return list_; }

    // The record of that code, or an empty record carrying the code.
    OperatorRecord Load(int code) const;
    // Writes the record at its entry's position (a new code goes to the end),
    // under the lock of the file's folder, when the stored record is still
    // the one read (record.raw) and, for a new code, no record holds the
    // code: ChangedElsewhereError otherwise, nothing written. A record stored
    // so already is not written again.
    void Save(const OperatorRecord& record);
    // Writes the no-operator record at every entry marked '*' and drops those
    // entries; returns how many. All or none, and none when a record no
    // longer holds its entry's operator (ChangedElsewhereError).
    int DeleteMarked();
    // The listing of the entries, in list order (lines without their ends).
    std::vector<std::string> ListingLines() const;
    void WriteListing(const std::filesystem::path& listing) const;

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    common::lnom_ob list_;
};

inline constexpr std::string_view kDeleteOperatorsQuestion =
    " Atentie!  Codurile selectete vor fi sterse! Renuntati?";
inline constexpr std::string_view kUnknownOperatorLine1 = " Nu existi tu, utilizatorule!!! ";
inline constexpr std::string_view kUnknownOperatorLine2 = " Nu vreau sa am de-a face cu tine!";

// Hands the listing to the list printer of line 47 of the company's NOMEN.DAT
// (our own tipar when the line is empty or names TIPAR.EXE).
bool PrintOperatorsListing(common::Operator& op, const std::filesystem::path& company_folder,
                           const std::filesystem::path& listing);

}  // namespace company
