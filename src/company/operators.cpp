/*
 * Reads, checks, edits and lists the operator records of CASIER.DAT and carries the login. One
 * field table ties the record's bytes to its members and serves decoding, encoding and the limit
 * check of a whole file. A login goes from the typed code to FindOperator, which puts the record
 * into the work context, and then to a password test against that record. The nomenclature's list
 * holds codes, names and file positions, empty until Reload; the other fields are read from the
 * file when needed. Save and DeleteMarked hold the folder's exclusive lock while they compare the
 * stored bytes and write.
 */
#include "company/operators.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include "common/company_lock.h"
#include "common/encoding.h"
#include "common/errors.h"
#include "common/field_table.h"
#include "common/file_helpers.h"
#include "common/file_names.h"
#include "common/file_transaction.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_limits.h"
#include "common/report_file.h"
#include "common/settings.h"
#include "common/stale_check.h"
#include "common/text_fit.h"
#include "company/work_context.h"

namespace company {

namespace fs = std::filesystem;

namespace {

// One setting for the whole process. Kept inside a function, it is built on first use, whatever
// order other static objects start in.
std::string& LocalDataSlot() {
    static std::string folder = "C:\\DATEN\\";
    return folder;
}

// Converting a double outside the range of int is undefined in C++, so the value is clamped first:
// 7.9 gives 7, -0.5 gives 0, 3e9 gives INT32_MAX, and a NaN or infinity gives 0.
int Truncated(double value) {
    if (!std::isfinite(value)) return 0;
    const double t = std::trunc(value);
    if (t <= -2147483648.0) return INT32_MIN;
    if (t >= 2147483647.0) return INT32_MAX;
    return static_cast<int>(t);
}

// Listing cells: control bytes as blanks, the code page's letters kept (the
// list printer shows them), padded or cut to width.
std::string Cell(std::string_view text, std::size_t width) {
    // Starting from blanks does the padding: a text shorter than the width leaves the rest of the
    // cell as it is.
    std::string out(width, ' ');
    for (std::size_t i = 0; i < width && i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out[i] = (c >= 32 && c != 127) ? static_cast<char>(c) : ' ';
    }
    return out;
}

}  // namespace

int OperatorRecord::Code() const {
    return Truncated(code);
}

int OperatorRecord::Level() const {
    return Truncated(level);
}

namespace {

using O = OperatorRecord;
using common::Field;
using namespace common::field_kinds;
// CASIER.DAT: the code and level are written from the value every time (a
// stored real that merely reads the same is rewritten).
constexpr auto kOperatorFields = common::MakeFieldTable<OperatorRecord>(
    O::kSize,
    Field(O::kCodeOffset, 6, kReal6Fresh, &O::code)
        .Within(common::WholeInRange("UTILIZATOR", -1, common::kMaxCode)),
    Field(O::kNameOffset, O::kNameLength + 1, kText, &O::name),
    Field(O::kPasswordOffset, O::kPasswordLength + 1, kText, &O::password),
    Field(O::kAccess2Offset, O::kAccess2Length + 1, kText, &O::access2),
    Field(O::kAccessOffset, O::kAccessLength + 1, kText, &O::access),
    Field(O::kOtherOffset, O::kOtherLength + 1, kText, &O::other),
    Field(O::kLevelOffset, 6, kReal6Fresh, &O::level)
        .Within(common::WholeInRange("NIVEL", -common::kMaxCode, common::kMaxCode)));
// Each text takes one byte more than its length constant, and so the fields meet without gaps: 6 +
// 36 = 42, 42 + 36 = 78, 78 + 21 = 99, 99 + 36 = 135, 135 + 15 = 150, and the level's 6 bytes end
// at 156. A change to one offset or length has to carry through to those after it.
static_assert(common::FieldTableIsSound(kOperatorFields));

}  // namespace

OperatorRecord OperatorRecord::Decode(common::ConstBytes image) {
    return common::DecodeRecord(kOperatorFields, image, "CASIER.DAT record");
}

std::array<std::uint8_t, OperatorRecord::kSize> OperatorRecord::Encode() const {
    return common::EncodeRecord(kOperatorFields, *this);
}

// raw is taken from the record's own encoding, so that the image and the members describe the same
// empty record.
OperatorRecord NoOperator() {
    OperatorRecord r;
    r.code = -1;
    r.level = 0;
    r.raw = r.Encode();
    return r;
}

void SetLocalDataFolder(std::string_view dos_folder) {
    LocalDataSlot() = std::string(dos_folder);
}

const std::string& LocalDataFolderSetting() {
    return LocalDataSlot();
}

fs::path LocalDataFolder() {
    return common::MapDosPath(LocalDataSlot());
}

fs::path LastOperatorFile() {
    return common::FileIn(LocalDataFolder(), kLastOperatorFileName);
}

fs::path OperatorsListingFile() {
    return LocalDataFolder() / std::string(kOperatorsListingName);
}

// A negative size is taken as "no such file", here and in the other tests of this source; an empty
// file counts as present.
fs::path OperatorsFile(const fs::path& company_folder) {
    // Without NOMEN.DAT the operators live with the company, as for an empty operators' line.
    if (common::FileSizeOf(common::FileIn(company_folder, common::kNomenFile)) < 0) {
        return common::FileIn(company_folder, kOperatorsFileName);
    }
    const std::string folder = common::NomenFolder(company_folder, common::kNomenOperatorsLine);
    if (folder.empty()) return common::FileIn(company_folder, kOperatorsFileName);
    return common::FileIn(common::MapDosPath(folder, company_folder), kOperatorsFileName);
}

// The whole file is judged before a record is decoded, so the caller gets the full list or an
// exception, not a shortened list. Deleted records are included: an index in the result is the
// record's position in the file, and Reload depends on that.
std::vector<OperatorRecord> ReadOperatorRecords(const fs::path& file) {
    const common::RecordFile records(file, OperatorRecord::kSize, common::RecordFile::Mode::kRead);
    const std::vector<std::uint8_t> all = records.ReadAll();
    // Nobody logs in from a cut file or from bytes that are no operators.
    common::RefusePartialRecord(file, records.TailBytes());
    common::CheckRecords(file, OperatorRecord::kSize, all, [](common::ConstBytes image) {
        return common::FirstFieldOutOfLimits(kOperatorFields, image);
    });
    std::vector<OperatorRecord> out;
    out.reserve(all.size() / OperatorRecord::kSize);
    for (std::size_t at = 0; at + OperatorRecord::kSize <= all.size();
         at += OperatorRecord::kSize) {
        out.push_back(
            OperatorRecord::Decode(common::ConstBytes(all).subspan(at, OperatorRecord::kSize)));
    }
    return out;
}

bool PasswordMatches(const OperatorRecord& op, std::string_view typed) {
    const std::string stored =
        common::UpperStored(op.password.substr(0, OperatorRecord::kPasswordLength));
    const std::string given = common::UpperStored(typed.substr(0, OperatorRecord::kPasswordLength));
    // The lengths take part because a missing byte is read as 0 below; without them a text ending
    // in a zero byte would equal the shorter one. For "ANA" against "AN", 3 ^ 2 = 1 already makes
    // diff non-zero.
    unsigned diff = static_cast<unsigned>(stored.size() ^ given.size());
    // Runs over all 35 positions and gathers the differences; leaving at the first one would make
    // the time depend on how much of the text matches.
    for (std::size_t i = 0; i < OperatorRecord::kPasswordLength; ++i) {
        const auto a = i < stored.size() ? static_cast<unsigned char>(stored[i]) : 0u;
        const auto b = i < given.size() ? static_cast<unsigned char>(given[i]) : 0u;
        diff |= a ^ b;
    }
    return diff == 0;
}

// A missing, unreadable or empty file gives false, and `code` then keeps the caller's value.
bool ReadLastOperator(int& code) {
    const fs::path file = LastOperatorFile();
    if (common::FileSizeOf(file) < 0) return false;
    try {
        const auto lines = common::ReadLines(file);
        if (lines.empty()) return false;
        code = common::TextToInt(lines.front());
        return true;
    } catch (const common::FileError&) {
        return false;
    }
}

void WriteLastOperator(int code) {
    const fs::path file = LastOperatorFile();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    common::WriteLinesAtomic(file, {std::to_string(code)});
}

bool FindOperator(WorkContext& ctx, int code) {
    // Cleared before anything can fail, so a wrong code, a missing file or an exception from a
    // damaged one does not leave the previous operator logged in.
    ctx.CurrentOperator = NoOperator();
    if (code == -1 && !ReadLastOperator(code)) return false;
    // A negative code marks a deleted or empty record: nobody logs in as one.
    if (code < 0) return false;
    const fs::path file = OperatorsFile(ctx.CompanyFolder);
    if (common::FileSizeOf(file) < 0) {
        // The access tests below take a cleared flag to mean a company without operators. It is
        // not set back to true here.
        ctx.OperatorsFilePresent = false;
        return false;
    }
    // The first record with the code wins if the file holds it twice. The loop variable is a
    // reference into the temporary vector, so the record can be moved out.
    for (OperatorRecord& r : ReadOperatorRecords(file)) {
        if (r.Code() == code) {
            ctx.CurrentOperator = std::move(r);
            return true;
        }
    }
    return false;
}

bool OperatorsNomenclatureAllowed(const WorkContext& ctx) {
    const int level = ctx.CurrentOperator.Level();
    // Level 50 and above passes in either case; levels 20 to 49 pass only while editing is not
    // restricted. Level 30, for instance, is admitted with RestrictOperatorEditing off and refused
    // with it on.
    return !ctx.OperatorsFilePresent || level >= kLevelAdministrator ||
           (!ctx.RestrictOperatorEditing && level >= kLevelDeleteDocuments);
}

bool MonthReopeningAllowed(const WorkContext& ctx) {
    return !ctx.OperatorsFilePresent || ctx.CurrentOperator.Level() >= kLevelAdministrator;
}

LoginSession::Greeting LoginSession::LeaveCode(std::string_view text) {
    code_ = common::TextToInt(text);
    // A changed code voids an earlier acceptance: the password has to be given again for the new
    // operator.
    accepted_ = false;
    // The code is passed by value. When -1 is typed, code_ stays -1 and the code actually found is
    // in ctx_.CurrentOperator.
    found_ = FindOperator(ctx_, code_);
    Greeting g;
    g.found = found_;
    if (found_) {
        // The greeting takes 10 characters, which leaves 35 of the 45 for the name, the full
        // kNameLength.
        g.line1 = ("Buna ziua " + ctx_.CurrentOperator.name).substr(0, Greeting::kLineWidth);
        g.line2 = " Ce mai faci?";
    } else {
        g.line1 = std::string(kUnknownOperatorLine1);
        g.line2 = std::string(kUnknownOperatorLine2);
    }
    return g;
}

bool LoginSession::LeavePassword(std::string_view typed) {
    // found_ has to be tested first: after a failed search the current operator is the empty
    // record, whose empty password an empty entry would match.
    accepted_ = found_ && PasswordMatches(ctx_.CurrentOperator, typed);
    return accepted_;
}

OperatorsNomenclature::OperatorsNomenclature(fs::path operators_file)
    : file_(std::move(operators_file)) {
    list_.InitList('S', "", "", ' ');
}

void OperatorsNomenclature::Reload() {
    // Emptied before the file test, so a missing file leaves an empty list and not the old
    // entries.
    list_.InitList('S', "", "", ' ');
    if (common::FileSizeOf(file_) < 0) return;
    const std::vector<OperatorRecord> records = ReadOperatorRecords(file_);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const OperatorRecord& r = records[i];
        // A deleted record is passed over, but the index still advances, so the entry's value
        // remains a file position: codes 5, -1, 7 give entries with values 0 and 2.
        if (r.Code() < 0) continue;
        list_.AddEntry(r.Code(), static_cast<std::int32_t>(i), "", r.name, 'C', ' ');
    }
}

OperatorRecord OperatorsNomenclature::Load(int code) const {
    OperatorRecord r = NoOperator();
    const common::NomenEntry* entry = list_.FindByCode(code);
    if (entry && entry->value >= 0 && common::FileSizeOf(file_) >= 0) {
        common::RecordFile records(file_, OperatorRecord::kSize, common::RecordFile::Mode::kRead);
        const auto position = static_cast<std::size_t>(entry->value);
        // The file may have become shorter since the list was read; a position past its end falls
        // through to the empty record.
        if (position < records.Count()) {
            std::array<std::uint8_t, OperatorRecord::kSize> image{};
            records.Read(position, image);
            return OperatorRecord::Decode(image);
        }
    }
    r.code = code;
    return r;
}

namespace {

std::string OperatorSubject(int code) {
    return "DATELE OPERATORULUI " + std::to_string(code);
}

}  // namespace

// For a code already in the list, record.raw must still be the image that Load returned, since it
// is the proof of what the user was editing. Change the members and leave raw alone, or the save
// is refused.
void OperatorsNomenclature::Save(const OperatorRecord& record) {
    const auto image = record.Encode();  // a level it cannot hold fails before the file opens
    const fs::path folder = file_.parent_path();
    // From the check of what is stored to the write: one operation.
    const common::CompanyLock lock(folder, common::LockKind::kExclusive, "OPERATORI");
    common::NomenEntry* entry = list_.FindByCode(record.Code());
    if (entry) {
        const std::vector<std::uint8_t> stored = common::StoredRecord(
            file_, OperatorRecord::kSize, static_cast<std::size_t>(entry->value));
        // Compared under the lock, so no other holder of this lock can change the record between
        // this test and the write.
        if (!std::ranges::equal(stored, record.raw)) {
            common::ThrowDataChangedElsewhere(OperatorSubject(record.Code()), file_);
        }
        if (std::ranges::equal(stored, image)) return;  // stored so already
    } else if (common::FileSizeOf(file_) >= 0) {
        // The code is not in the list, but the list may be older than the file. The scan finds an
        // operator that someone else added under the same code in the meantime.
        common::RecordFile records(file_, OperatorRecord::kSize, common::RecordFile::Mode::kRead);
        for (std::size_t i = 0, n = records.Count(); i < n; ++i) {
            if (OperatorRecord::Decode(records.Read(i)).Code() == record.Code()) {
                common::ThrowChangedElsewhere(
                    "OPERATORUL " + std::to_string(record.Code()) + " A FOST ADAUGAT", file_);
            }
        }
    }
    // Create mode is used only when there is no file; an existing one is opened for update to keep
    // its other records.
    const auto mode = common::FileSizeOf(file_) < 0 ? common::RecordFile::Mode::kCreate
                                                    : common::RecordFile::Mode::kReadWrite;
    common::RecordFile records(file_, OperatorRecord::kSize, mode);
    if (!entry) {
        // The count before the write is the position just past the last record: with 4 records, at
        // 0 to 3, the new one goes to 4.
        entry = &list_.AddEntry(record.Code(), static_cast<std::int32_t>(records.Count()), "",
                                record.name, 'C', ' ');
    }
    records.Write(static_cast<std::size_t>(entry->value), image);
    list_.SetName(*entry, record.name);
}

int OperatorsNomenclature::DeleteMarked() {
    // The pointers refer to entries inside list_, so the list is left unchanged until the records
    // have been written.
    std::vector<const common::NomenEntry*> marked;
    for (const auto& e : list_) {
        if (e.mark == '*') marked.push_back(&e);
    }
    if (marked.empty()) return 0;
    const fs::path folder = file_.parent_path();
    const common::CompanyLock lock(folder, common::LockKind::kExclusive, "OPERATORI");
    // Each record must still hold the operator listed; all of them go or none.
    const auto blank = NoOperator().Encode();
    std::vector<common::RecordSave> saves;
    for (const common::NomenEntry* e : marked) {
        if (e->value < 0) continue;
        std::vector<std::uint8_t> stored =
            common::StoredRecord(file_, OperatorRecord::kSize, static_cast<std::size_t>(e->value));
        // An entry with no stored record has nothing to blank. It still leaves the list at the end
        // but is not in the returned count.
        if (stored.empty()) continue;
        if (OperatorRecord::Decode(stored).Code() != e->code()) {
            common::ThrowDataChangedElsewhere(OperatorSubject(e->code()), file_);
        }
        // The bytes just read go along with the blank ones, so that the save can check that the
        // record is still unchanged.
        saves.push_back({file_,
                         OperatorRecord::kSize,
                         static_cast<std::size_t>(e->value),
                         stored,
                         {blank.begin(), blank.end()},
                         OperatorSubject(e->code())});
    }
    common::FileTransaction tx(folder, "OPERATORI", 0, "STERGERE OPERATORI");
    common::SaveRecordsIfUnchanged(folder, "STERGERE OPERATORI", saves);
    tx.Commit();
    // The entries go only after the commit: an exception before this point leaves the list and its
    // marks as they were.
    for (const common::NomenEntry* e : marked) list_.Remove(*e);
    return static_cast<int>(saves.size());
}

std::vector<std::string> OperatorsNomenclature::ListingLines() const {
    std::vector<std::string> lines;
    const std::string rule(160, '=');
    lines.emplace_back();
    lines.emplace_back("   Lista operatorilor existenti ");
    lines.emplace_back();
    lines.push_back(rule);
    lines.push_back(common::RightAligned("Cod", 6) + common::RightAligned("Nivel", 6) +
                    Cell("Nume operator", 36) + Cell("Acces", 36) + Cell("Alte date ", 21) +
                    Cell("Alte date", 15));
    lines.push_back(rule);
    std::optional<common::RecordFile> records;
    if (common::FileSizeOf(file_) >= 0) {
        records.emplace(file_, OperatorRecord::kSize, common::RecordFile::Mode::kRead);
    }
    std::array<std::uint8_t, OperatorRecord::kSize> image{};
    for (const auto& e : list_) {
        // An entry whose record cannot be reached is still listed, with its code, level 0 and
        // blank texts.
        OperatorRecord r = NoOperator();
        if (records && e.value >= 0 && static_cast<std::size_t>(e.value) < records->Count()) {
            records->Read(static_cast<std::size_t>(e.value), image);
            r = OperatorRecord::Decode(image);
        }
        lines.push_back(common::RightAligned(std::to_string(e.code()), 6) +
                        common::RightAligned(std::to_string(r.Level()), 6) + " " +
                        Cell(r.name, 36) + Cell(r.access, 36) + Cell(r.access2, 21) +
                        Cell(r.other, 15));
    }
    return lines;
}

void OperatorsNomenclature::WriteListing(const fs::path& listing) const {
    std::error_code ec;
    fs::create_directories(listing.parent_path(), ec);
    common::ReportFile out(listing);
    for (const std::string& line : ListingLines()) out.WriteLine(line);
    out.Close();
}

bool PrintOperatorsListing(common::Operator& op, const fs::path& company_folder,
                           const fs::path& listing) {
    std::string program;
    if (common::FileSizeOf(common::FileIn(company_folder, common::kNomenFile)) >= 0) {
        // The folder reader ends the text with a backslash; the program is the text before it.
        program = common::NomenFolder(company_folder, common::kNomenListPrinterLine);
        while (!program.empty() && program.back() == '\\') program.pop_back();
    }
    // Only the file name decides, in upper case: "C:\UTIL\tipar.exe" gives "TIPAR.EXE". With no
    // separator find_last_of returns npos, and npos + 1 wraps to 0, so the whole text is taken.
    const std::string name = common::UpperStored(program.substr(program.find_last_of("\\/:") + 1));
    if (program.empty() || name == "TIPAR.EXE") return common::PrintListing(op, listing);
    return common::RunProgram(op, program, {listing.string()});
}

}  // namespace company
