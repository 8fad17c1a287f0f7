/*
 * Keeps the list of companies and creates new ones. A register is read into memory together with
 * an image of its file; a change is made under the folder's exclusive lock, after the file is
 * compared with that image, and on a copy that replaces the caller's register only once it is
 * written. The year roll-over works on the file's raw lines instead. Creating a company checks the
 * typed fields, makes folders and files while noting what is new, and writes the register entry
 * last, so that a failure can undo the noted items. Typed company paths pass through
 * NormalizeRegisterPath before they are stored.
 */
#include "company/company_register.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "common/company_lock.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/file_names.h"
#include "common/journal.h"
#include "common/nomenclature.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/system_errors.h"
#include "common/text_fit.h"
#include "company/company_settings.h"
#include "company/tax_table.h"
#include "company/values_in_force.h"

namespace fs = std::filesystem;

namespace company {

namespace {

using common::Cut;

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

// True for an empty text too, since all_of holds on an empty range; callers rely on this to treat
// "" and a run of blanks alike.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

bool HasDrive(std::string_view text) {
    return text.size() >= 2 && text[1] == ':' &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

// A missing file and an unreadable one are treated alike, so ReadInstallSettings falls back on its
// defaults in both cases.
std::vector<std::string> LinesOrNone(const fs::path& file) {
    if (common::FileSizeOf(file) < 0) return {};
    try {
        return common::ReadLines(file);
    } catch (const common::FileError&) {
        return {};
    }
}

// One folder name of a path typed or derived from a company name.
bool ValidFolderName(std::string_view name) {
    if (name.empty()) return false;
    // Refuses "." and "..", which would mean the folder itself or its parent, and longer runs of
    // dots with them; "A.B" passes.
    if (std::all_of(name.begin(), name.end(), [](char c) { return c == '.'; })) return false;
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
        if (std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos) return false;
    }
    return true;
}

// "\A\B" -> {"A", "B"}; false when the text does not start with "\" or has
// an empty name ("\A\\B", a trailing "\").
bool SplitFolder(std::string_view text, std::vector<std::string_view>& names) {
    // The names are views into the caller's buffer, which has to outlive them. After a false
    // result `names` may already hold the names that came before the bad one.
    if (text.empty() || text[0] != '\\') return false;
    text.remove_prefix(1);
    // For "\SAL2011\ALFA" the first round takes "SAL2011" and drops eight characters; the second
    // finds no backslash, takes "ALFA" and ends. A trailing backslash leaves an empty name for the
    // next round, which is refused.
    while (true) {
        std::size_t slash = text.find('\\');
        std::string_view name = text.substr(0, slash);
        if (!ValidFolderName(name)) return false;
        names.push_back(name);
        if (slash == std::string_view::npos) return true;
        text.remove_prefix(slash + 1);
    }
}

}  // namespace

bool CompanyEntry::blank() const {
    return IsBlank(name) && IsBlank(path);
}

CompanyEntry& CompanyRegister::entry(int number) {
    if (number < 1 || number > kMaxCompanies) throw std::out_of_range("company entry number");
    return entries[static_cast<std::size_t>(number - 1)];
}

const CompanyEntry& CompanyRegister::entry(int number) const {
    // The cast lets both overloads share one range check; the other overload only returns a
    // reference and changes nothing itself.
    return const_cast<CompanyRegister*>(this)->entry(number);
}

std::string NormalizeRegisterPath(std::string_view text) {
    std::string path = common::UpperStored(WithoutBlanks(text));
    // The blanks are gone by now, so the tests see the first real characters: " sal2011 \alfa"
    // becomes "\SAL2011\ALFA", while "d:\firme" keeps its drive.
    if (!path.empty() && path[0] != '\\' && !(path.size() >= 2 && path[1] == ':')) {
        path.insert(path.begin(), '\\');
    }
    return path;
}

// A register without a source, or one read from another path, passes without the file being looked
// at. Call this after taking the lock and before writing: a check made before the lock could be
// out of date by the time of the write.
void CheckRegisterUnchanged(const CompanyRegister& reg, const fs::path& file) {
    if (reg.source && reg.source->path == file && common::ReadFileImage(file) != *reg.source) {
        common::ThrowFileChangedElsewhere(file);
    }
}

CompanyRegister ReadCompanyRegister(const fs::path& file) {
    CompanyRegister reg;
    // Unreadable: an empty register that is never written over the file
    // (its check cannot read the file either).
    reg.source = common::FileImage{file, std::nullopt};
    std::vector<std::string> lines;
    try {
        reg.source = common::ReadFileImage(file);
    } catch (const common::FileError&) {
        return reg;
    }
    if (reg.source->bytes) lines = common::SplitLines(*reg.source->bytes);
    if (lines.empty()) return reg;
    // The upper limit keeps entry() from throwing in the loop below; a negative count gives no
    // entries.
    int count = std::clamp(common::TextToInt(lines[0]), 0, kMaxCompanies);
    int read = 0;
    for (int i = 1; i <= count && static_cast<std::size_t>(i) < lines.size(); ++i) {
        std::string_view line = lines[static_cast<std::size_t>(i)];
        CompanyEntry& e = reg.entry(i);
        e.name = common::UpperStored(Cut(line, kCompanyTextWidth));
        // The path is written from column 52, so a 50-character path ends in
        // column 101: columns 51-101 are read (not only 51-100, which would
        // cut its last character); whatever follows column 101 is not the path.
        if (line.size() > kCompanyTextWidth) {
            e.path = std::string(
                Cut(NormalizeRegisterPath(line.substr(kCompanyTextWidth, kCompanyTextWidth + 1)),
                    kCompanyTextWidth));
        }
        // A blank entry line still takes its number and stays a free slot, which AddCompanyPath
        // can fill later.
        read = i;
    }
    // A count beyond the lines of the file counts the lines there are.
    reg.count = read;
    return reg;
}

// Entries 1 to count are written, blank ones included, so that each keeps its number when the file
// is read again. Anything beyond the count is left out.
std::vector<std::string> FormatCompanyRegister(const CompanyRegister& reg) {
    std::vector<std::string> lines;
    lines.push_back(common::RightAligned(reg.count, 4));
    for (int i = 1; i <= reg.count; ++i) {
        const CompanyEntry& e = reg.entry(i);
        std::string line = common::Fit(e.name, kCompanyTextWidth) + ' ';
        line += Cut(e.path, kCompanyTextWidth);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Makes no check of its own: callers take the lock, call CheckRegisterUnchanged and renew the
// register's source after the write. With the old source, the next save would take this one for a
// change made elsewhere.
void WriteCompanyRegister(const fs::path& file, const CompanyRegister& reg) {
    common::WriteLinesAtomic(file, FormatCompanyRegister(reg));
}

fs::path CompanyRegisterFile(const fs::path& program_folder) {
    return common::FileIn(program_folder, kCompanyRegisterFile);
}

std::optional<fs::path> CompanyHostFolder(const CompanyEntry& entry) {
    if (IsBlank(entry.path)) return std::nullopt;
    return common::MapDosPath(entry.path);
}

StartChoice DecideStartCompany(const fs::path& program_folder) {
    StartChoice choice;
    choice.reg = ReadCompanyRegister(CompanyRegisterFile(program_folder));
    choice.folder = program_folder;
    // The count decides, not the number of filled entries: two entries of which one is blank still
    // lead to the selection window.
    if (choice.reg.count > 1) {
        choice.kind = StartChoice::Kind::kSeveral;
    } else if (choice.reg.count == 1) {
        if (auto folder = CompanyHostFolder(choice.reg.entry(1))) {
            choice.kind = StartChoice::Kind::kOne;
            choice.folder = *folder;
        }
    }
    return choice;
}

bool AddCompanyPath(CompanyRegister& reg, const fs::path& register_file, std::string_view name,
                    std::string_view path, common::Operator& op) {
    if (IsBlank(name)) {
        op.ShowMessage(kNoCompanyNameMessage);
        return false;
    }
    if (IsBlank(path)) {
        op.ShowMessage(kNoCompanyPathMessage);
        return false;
    }
    const std::string dos_path = NormalizeRegisterPath(path);
    // Measured after normalizing, because that is the text stored: 50 typed characters without a
    // leading backslash become 51 and are refused.
    if (dos_path.size() > kCompanyTextWidth) {
        op.ShowMessage(kPathTooLongMessage);
        return false;
    }
    // A folder that is not there would make every later save of the company fail.
    std::error_code ec;
    if (!fs::is_directory(common::MapDosPath(dos_path), ec)) {
        op.ShowMessage(std::string(kNoSuchCompanyFolderMessage) + dos_path);
        return false;
    }
    // Held from the comparison until the file is written, so that no other holder of this lock can
    // write the register in between.
    const common::CompanyLock lock(register_file.parent_path(), common::LockKind::kExclusive,
                                   "REGISTRU SOCIETATI");
    CheckRegisterUnchanged(reg, register_file);
    // Looks through all 100 entries, past the count as well. With a count of 3 and entry 2 blank,
    // entry 2 is filled and the count stays 3; with the first three filled, entry 4 is taken and
    // the count becomes 4.
    for (int i = 1; i <= kMaxCompanies; ++i) {
        CompanyEntry& e = reg.entry(i);
        if (!e.blank()) continue;
        // The change is made on a copy: if the write throws, `reg` still holds what was read.
        CompanyRegister updated = reg;
        CompanyEntry& slot = updated.entry(i);
        slot.name = std::string(Cut(name, kCompanyTextWidth));
        slot.path = dos_path;
        updated.count = std::max(updated.count, i);
        WriteCompanyRegister(register_file, updated);  // memory follows the file
        // The image is built from the lines just written, so the next save through this register
        // is compared with this state of the file.
        updated.source =
            common::FileImage{register_file, common::JoinLines(FormatCompanyRegister(updated))};
        reg = std::move(updated);
        return true;
    }
    op.ShowMessage(kRegisterFullMessage);
    return false;
}

bool AddToRegister(const fs::path& program_folder, std::string_view name, std::string_view path,
                   common::Operator& op) {
    if (program_folder.empty()) return false;
    // Asked before the lock is taken, so that nobody else waits for the lock while the operator
    // decides.
    if (!op.Confirm(kAddToRegisterQuestion)) return false;
    const fs::path file = CompanyRegisterFile(program_folder);
    // Read and written back as one operation.
    const common::CompanyLock lock(program_folder, common::LockKind::kExclusive,
                                   "REGISTRU SOCIETATI");
    // The raw lines are used, not a CompanyRegister, which would put the existing entries into
    // upper case and normalize their paths on the way back.
    std::vector<std::string> lines;
    if (common::FileSizeOf(file) >= 0) {
        // An unreadable register is never replaced by a register of one entry.
        try {
            lines = common::ReadLines(file);
        } catch (const common::FileError& e) {
            op.ShowMessage(std::string(kUnreadableRegisterMessage) + e.what());
            return false;
        }
    }
    const int count = lines.empty() ? 0 : std::clamp(common::TextToInt(lines[0]), 0, kMaxCompanies);
    if (count >= kMaxCompanies) {
        op.ShowMessage(kRegisterFullMessage);
        return false;
    }
    const std::string dos_path = NormalizeRegisterPath(path);
    if (dos_path.size() > kCompanyTextWidth) {
        op.ShowMessage(kPathTooLongMessage);
        return false;
    }
    // Refused, not shortened; AddCompanyPath cuts a long name to 50 characters instead.
    if (name.size() > kCompanyTextWidth) {
        op.ShowMessage("NUMELE SOCIETATII ARE MAI MULT DE 50 DE CARACTERE");
        return false;
    }
    std::vector<std::string> out;
    out.push_back(common::RightAligned(count + 1, 4));
    // Missing lines are filled in so that the new entry lands on the number the count gives it: a
    // count of 5 with only three entry lines gets two empty ones, and the new entry is number 6.
    // Lines after the counted ones are not carried over.
    for (int i = 1; i <= count; ++i) {
        out.push_back(static_cast<std::size_t>(i) < lines.size()
                          ? lines[static_cast<std::size_t>(i)]
                          : std::string());
    }
    out.push_back(common::Fit(name, kCompanyTextWidth) + ' ' + dos_path);
    common::WriteLinesAtomic(file, out);
    return true;
}

std::optional<std::string> HostFolderToDos(const fs::path& folder) {
    std::error_code ec;
    // Both paths are made canonical so that links and ".." are resolved before they are compared;
    // weakly_canonical also accepts a path whose last parts do not exist.
    fs::path root = fs::weakly_canonical(common::InstallationRoot(), ec);
    if (ec) return std::nullopt;
    fs::path full = fs::weakly_canonical(folder, ec);
    if (ec) return std::nullopt;
    fs::path rel = full.lexically_relative(root);
    // A result starting with ".." leads out of the installation; an empty one means there is no
    // relative path, as between two drives.
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    std::string dos;
    for (const fs::path& part : rel) {
        // The installation root itself comes out as ".", which is skipped, leaving the empty text
        // that becomes "\" below.
        if (part == ".") continue;
        dos += '\\';
        dos += part.string();
    }
    if (dos.empty()) dos = "\\";
    return common::UpperStored(dos);
}

// ---- INSTAL.CFG ----

InstallSettings ReadInstallSettings(const fs::path& program_folder) {
    InstallSettings s;
    std::vector<std::string> lines =
        LinesOrNone(common::FileIn(program_folder, kInstallSettingsFile));
    // Line numbers count from 1. A missing or blank line leaves the default in `into`, so a short
    // file is accepted.
    auto take = [&](std::size_t line_number, std::string& into) {
        if (line_number <= lines.size() && !IsBlank(lines[line_number - 1])) {
            into = lines[line_number - 1];
        }
    };
    take(4, s.nomen_line46);
    take(5, s.list_printer);
    for (std::size_t i = 0; i < s.other_program_folders.size(); ++i) {
        take(7 + i, s.other_program_folders[i]);
    }
    take(13, s.install_folder);
    return s;
}

// ---- new company ----

NewCompany NewCompanyDefaults(std::string_view kind_text, int current_year,
                              const InstallSettings& install) {
    NewCompany c;
    c.year_folder = (kind_text == kSalaryKind ? "\\SAL" : "\\DATE") + std::to_string(current_year);
    c.address = install.default_locality;
    c.county = install.default_county;
    c.registration = install.default_registration;
    return c;
}

// A DOS folder name holds eight characters.
constexpr std::size_t kDosNameWidth = 8;

std::string CompanyFolderFromName(std::string_view name) {
    std::size_t start = name.find_first_not_of(' ');
    if (start == std::string_view::npos) return "";
    name.remove_prefix(start);
    // The word is only a proposal and is not checked here: "A/B SERV" gives "\A/B", which
    // ValidCompanyFolder refuses later. A name of blanks has already returned "", which
    // CheckNewCompany refuses as well.
    std::string_view word = name.substr(0, name.find(' '));
    return "\\" + std::string(Cut(word, kDosNameWidth));
}

bool ValidCompanyFolder(std::string_view company_folder) {
    std::vector<std::string_view> names;
    // A named copy, since the views in `names` point into it until they are counted.
    std::string text = WithoutBlanks(company_folder);
    return SplitFolder(text, names) && names.size() == 1;
}

bool ValidYearFolder(std::string_view year_folder) {
    std::string text = WithoutBlanks(year_folder);
    std::string_view rest = text;
    // The drive is taken off first because no name may contain ':'. The rest must still start with
    // a backslash, so "D:\FIRME" is valid and "D:FIRME" is not.
    if (HasDrive(rest)) rest.remove_prefix(2);
    std::vector<std::string_view> names;
    return SplitFolder(rest, names);
}

std::string NewCompanyPath(const NewCompany& company) {
    return NormalizeRegisterPath(company.year_folder + company.company_folder);
}

bool CompanyAlreadyCreated(const NewCompany& company) {
    // Tested before the text is mapped to a host folder. False here does not mean that the folder
    // is usable, so a caller has to check the folder texts itself.
    if (!ValidYearFolder(company.year_folder) || !ValidCompanyFolder(company.company_folder)) {
        return false;
    }
    fs::path folder = common::MapDosPath(NewCompanyPath(company));
    return common::FileSizeOf(common::FileIn(folder, kCompanyNomenFile)) > 0;
}

std::vector<std::string> NomenDatLines(const NewCompany& c, const InstallSettings& install) {
    // All 60 lines exist from the start and those not set below stay empty, which keeps the later
    // ones on their line numbers. `line` counts from 1 and does not check its range, so a number
    // has to stay within 1 to 60.
    std::vector<std::string> lines(60);
    auto line = [&](int n) -> std::string& { return lines[static_cast<std::size_t>(n - 1)]; };
    const std::string full_name = "SC " + c.name + " " + c.type;
    line(1) = full_name + "$";
    // With the default type, fiscal code and registration, the name ALFA gives "SC ALFA SRL$RO
    // J40/$". When the last two are both empty, the line ends after the first "$".
    if (!c.fiscal_code.empty() || !c.registration.empty()) {
        line(1) += c.fiscal_code + " " + c.registration + "$";
    }
    line(common::kNomenYearLine) = std::to_string(common::TextToInt(c.year_folder));
    line(3) = "30";
    line(4) = "NU";
    line(5) = "A4";
    line(10) = c.county;
    line(11) = c.fiscal_code;
    line(12) = c.address;
    line(13) = c.bank;
    line(14) = c.bank_account;
    line(15) = c.registration;
    line(21) = full_name;
    line(23) = "15 1 14 4 10 10";
    line(24) = "15 4 14 2 10 10";
    line(26) = "TRUE";
    for (int n = 27; n <= 32; ++n) line(n) = "0";
    line(33) = install.other_program_folders[0];
    line(34) = install.other_program_folders[0];
    for (int n = 39; n <= 43; ++n) {
        line(n) = install.other_program_folders[static_cast<std::size_t>(n - 38)];
    }
    line(45) = install.second_list_printer;
    line(46) = install.nomen_line46;
    line(common::kNomenListPrinterLine) = install.list_printer;
    line(common::kNomenListViewerLine) = install.list_viewer;
    return lines;
}

// Numbers follow the order of the list, from 1: the default application gives "1: SALARII" and
// then "   salarii".
std::vector<std::string> LauncherMenuLines(const std::vector<LauncherApp>& apps) {
    std::vector<std::string> lines;
    int n = 0;
    for (const LauncherApp& app : apps) {
        lines.push_back(std::to_string(++n) + ": " + app.title);
        lines.push_back("   " + app.command);
    }
    return lines;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::string_view>& SalaryCompanyFiles() {
    static const std::vector<std::string_view> files{
        common::kHealthHouseFile, common::kActivityCodeFile, common::kDencFile,
        common::kTaxTemplateFile, common::kPaymentPlaceFile, common::kProgramFile};
    return files;
}

const std::vector<std::string_view>& LauncherCompanyFiles() {
    static const std::vector<std::string_view> files{
        common::kGeneralSettingsFile, common::kCashSettingsFile, common::kCumulSettingsFile,
        common::kBalanceSettingsFile};
    return files;
}

CompanySettingsFile NewCompanySettings(const NewCompany& company) {
    // Starting from the template leaves its values in the lines that are not set below.
    CompanySettingsFile file = CompanySettingsTemplate();
    file.head[kLineCompanyName] = "SC " + company.name + " " + company.type;
    file.head[kLineFiscalCode] = company.fiscal_code;
    file.head[kLineLocality] = company.address;
    file.head[kLineCounty] = company.county;
    file.head[kLineTradeRegisterNo] = company.registration;
    file.head[BankLine(0, kBankName)] = company.bank;
    file.head[BankLine(0, kBankBranch)].clear();  // the branch was not asked
    file.head[BankLine(0, kBankAccount)] = company.bank_account;
    return file;
}

namespace {

// The checks of the window's fields and the register's room; the company's
// path as the register holds it, or nullopt when the operator is told why not.
std::optional<std::string> CheckNewCompany(const CompanyRegister& reg, const NewCompany& company,
                                           common::Operator& op) {
    // The folder texts have to be checked before CompanyAlreadyCreated, which answers false for a
    // text it cannot accept. All this runs before the lock is taken; CreateCompany then confirms
    // under the lock that the file is still as read, so the count tested here still holds for a
    // register read from it.
    if (IsBlank(company.name) || IsBlank(company.company_folder)) {
        op.ShowMessage(kNoNameMessage);
        return std::nullopt;
    }
    if (!ValidYearFolder(company.year_folder) || !ValidCompanyFolder(company.company_folder)) {
        op.ShowMessage(kBadFolderMessage);
        return std::nullopt;
    }
    // An existing company's NOMEN.DAT is never overwritten.
    if (CompanyAlreadyCreated(company)) {
        op.ShowMessage(kAlreadyCreatedMessage);
        return std::nullopt;
    }
    std::string dos_path = NewCompanyPath(company);
    if (dos_path.size() > kCompanyTextWidth) {
        op.ShowMessage(kPathTooLongMessage);
        return std::nullopt;
    }
    if (reg.count >= kMaxCompanies) {
        op.ShowMessage(kRegisterFullMessage);
        return std::nullopt;
    }
    return dos_path;
}

// What a creation makes, so that a failure half-way takes it back: a company
// either is created and registered, or leaves no file behind.
class MadeFiles {
  public:
    // `p` when it does not exist yet.
    void NoteNew(const fs::path& p) {
        // Has to be called before the file is written. A path that already exists is not noted, so
        // Remove leaves it in place.
        if (common::FileSizeOf(p) < 0) made_.push_back(p);
    }
    // The missing folders of `folder`, outermost first.
    void NoteMissingFolders(const fs::path& folder) {
        // Walks up from `folder` to the first part that exists. If \SAL2011\ALFA is missing
        // altogether, it collects ALFA, then SAL2011, and stores them the other way round; Remove
        // goes backwards and so deletes ALFA before SAL2011.
        std::vector<fs::path> missing;
        for (fs::path p = folder; !p.empty() && p != p.parent_path(); p = p.parent_path()) {
            if (common::FileSizeOf(p) >= 0) break;
            missing.push_back(p);
        }
        made_.insert(made_.end(), missing.rbegin(), missing.rend());
    }
    // Files first, then the folders, innermost first.
    void Remove() const {
        std::error_code ec;
        // fs::remove deletes a folder only when it is empty, so one that has meanwhile received
        // some other file stays. Errors are ignored, and a path that was noted but never created
        // does no harm.
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) fs::remove(*it, ec);
    }

  private:
    // Kept in order of creation, a folder before the files inside it; Remove depends on this
    // order.
    std::vector<fs::path> made_;
};

void MakeCompanyFolder(const fs::path& register_file, const fs::path& year_folder,
                       const fs::path& folder, MadeFiles& made) {
    // Tested before any company folder is made: without the register's folder the entry could not
    // be written at the end.
    if (!fs::is_directory(register_file.parent_path())) {
        throw common::FileError(
            common::FileErrorMessage("NU SE POATE SCRIE REGISTRUL", register_file,
                                     std::make_error_code(std::errc::no_such_file_or_directory)),
            register_file);
    }
    // Has to come before the folders are created, or none would be found missing.
    made.NoteMissingFolders(folder);
    std::error_code ec;
    fs::create_directories(year_folder, ec);
    if (!ec) fs::create_directories(folder, ec);
    // The folder is looked for again even when no error was reported; if it is not there, the
    // error code is filled in so that the message has a reason to show.
    if (ec || !fs::is_directory(folder)) {
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        throw common::FileError(common::FileErrorMessage("NU SE POATE CREA DIRECTORUL", folder, ec),
                                folder);
    }
}

// The new company's files: its NOMEN.DAT and lock file, the files the
// installation ships for its kind, and what the kind adds.
void WriteCompanyFiles(const NewCompany& company, bool salary, const InstallSettings& install,
                       const fs::path& folder, MadeFiles& made) {
    const fs::path nomen = common::FileIn(folder, kCompanyNomenFile);
    made.NoteNew(nomen);
    made.NoteNew(folder / std::string(common::kCompanyLockFile));
    common::CreateCompanyLockFile(folder);
    common::WriteLinesAtomic(nomen, NomenDatLines(company, install));

    // The setting has no leading backslash of its own: "TP55\SAL2010" becomes "\TP55\SAL2010".
    const fs::path source = common::MapDosPath("\\" + install.install_folder);
    for (std::string_view name : salary ? SalaryCompanyFiles() : LauncherCompanyFiles()) {
        fs::path from = common::FileIn(source, name);
        if (common::FileSizeOf(from) < 0) continue;  // not shipped: skipped
        const fs::path to = common::FileIn(folder, name);
        made.NoteNew(to);
        common::CopyFileAs(from, to);
    }
    // From 2018 the coefficients are the values in force of the month, not
    // the installation's template of 2011.
    const int year = common::TextToInt(company.year_folder);
    const int month = company.month >= 1 && company.month <= 12 ? company.month : 1;
    // Year and month are joined into one number that sorts by date: March 2024 gives 202403. If
    // ValuesInForceFor finds nothing, the files copied above stay as they are.
    if (salary && year * 100 + month >= kExtraLinesFrom) {
        const auto in_force =
            ValuesInForceFor(common::FileIn(source, kValuesInForceFile), month, year);
        if (in_force) {
            const fs::path tax = common::FileIn(folder, kTaxTemplateFileName);
            made.NoteNew(tax);
            WriteTaxTableFile(tax, *in_force);
        }
    }
    // The company window opens on what was typed here, not on the template.
    const fs::path settings = common::FileIn(folder, kSettingsFileName);
    // A settings file that already has content is kept; one that is missing or empty is written.
    if (salary && CompanySettingsFileName() == kSettingsFileName &&
        common::FileSizeOf(settings) <= 0) {
        made.NoteNew(settings);
        WriteCompanySettingsFile(settings, NewCompanySettings(company));
    }
    if (!salary) {
        const fs::path menu = common::FileIn(folder, "NC.MNU");
        made.NoteNew(menu);
        common::WriteLinesAtomic(menu, LauncherMenuLines(install.launcher_apps));
    }
}

// The register with the company added, written.
CompanyRegister RegisterWith(const CompanyRegister& reg, const fs::path& register_file,
                             const NewCompany& company, const std::string& dos_path) {
    // Appends after the last counted entry and leaves blank ones before it alone, unlike
    // AddCompanyPath. There must be room, which CheckNewCompany has tested: with 100 entries in
    // use, entry() would throw.
    CompanyRegister updated = reg;
    ++updated.count;
    CompanyEntry& e = updated.entry(updated.count);
    e.name = std::string(Cut("SC " + company.name + " " + company.type, kCompanyTextWidth));
    e.path = dos_path;
    WriteCompanyRegister(register_file, updated);
    updated.source =
        common::FileImage{register_file, common::JoinLines(FormatCompanyRegister(updated))};
    return updated;
}

}  // namespace

bool CreateCompany(CompanyRegister& reg, const fs::path& register_file, const NewCompany& company,
                   std::string_view kind_text, const InstallSettings& install,
                   common::Operator& op) {
    const std::optional<std::string> dos_path = CheckNewCompany(reg, company, op);
    if (!dos_path) return false;

    // The register is read back as the window showed it until it is written.
    const common::CompanyLock lock(register_file.parent_path(), common::LockKind::kExclusive,
                                   "CREARE SOCIETATE");
    // A new company's files are nobody's change yet: its journal starts with the first.
    const common::JournalSuspended unjournaled;
    // A register changed elsewhere throws here, before any folder is made, so there is nothing to
    // undo.
    CheckRegisterUnchanged(reg, register_file);

    const fs::path year_folder = common::MapDosPath(NormalizeRegisterPath(company.year_folder));
    const fs::path folder = common::MapDosPath(*dos_path);
    MadeFiles made;
    try {
        MakeCompanyFolder(register_file, year_folder, folder, made);
        WriteCompanyFiles(company, kind_text == kSalaryKind, install, folder, made);
        // The entry comes last, once the company's folders and files have been written. `reg` is
        // assigned only after the register file has been written.
        reg = RegisterWith(reg, register_file, company, *dos_path);
    } catch (...) {
        // Runs with the lock still held, as it was taken outside the try block; the exception then
        // goes on to the caller unchanged.
        made.Remove();
        throw;
    }
    return true;
}

}  // namespace company
