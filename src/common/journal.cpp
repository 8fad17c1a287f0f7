/*
 * Keeps a company folder's change journal in SQLite: what changed in the data files, who changed
 * it, and which months are closed. Staged changes go through JournalStagedChanges before their
 * renames, and their token lets JournalDropToken take them back. Writes in place build an
 * InPlaceJournal before the write and call Done() after it; ResolvePending settles unconfirmed
 * ones from the file's bytes. The file_state table holds the last known state of the data files,
 * so differences found later are entered as changes from outside. Changes to the journal run
 * between Begin() and Commit(), and an exception rolls them back.
 */
#include "common/journal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <system_error>

#include "common/company_lock.h"
#include "common/encoding.h"
#include "common/file_helpers.h"
#include "common/file_io.h"
#include "common/journal_layout.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/safe_write.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// A depth kept per thread, so nested JournalSuspended objects work: journaling resumes when the
// last of them is gone.
thread_local int suspended = 0;

// ---- SQLite ---------------------------------------------------------------

[[noreturn]] void ThrowJournal(const fs::path& db_file, std::string_view detail) {
    throw FileError("JURNALUL DE MODIFICARI " + db_file.string() +
                        " NU SE POATE SCRIE: " + std::string(detail) + ": NU S-A MODIFICAT NIMIC",
                    db_file);
}

class Statement;

// Owns one connection. The transaction flag lets the destructor undo unfinished work, so a
// function may leave by exception or early return after Begin() without a rollback of its own.
class Db {
  public:
    Db(fs::path file, bool write) : file_(std::move(file)) {
        // A reader opens it for writing too where it can: what a killed writer
        // left half written (its rollback journal) is then undone first.
        const int flags =
            write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE;
        int rc = sqlite3_open_v2(file_.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK && !write) {
            // SQLite hands back a handle even when opening fails, so it is closed before the
            // second try. Read-only is the fallback, for instance for a folder that may not be
            // written.
            sqlite3_close(db_);
            db_ = nullptr;
            rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        }
        if (rc != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : "nu se poate deschide";
            sqlite3_close(db_);
            db_ = nullptr;
            ThrowJournal(file_, why);
        }
        // Another connection's transaction is waited for instead of failing at once. SQLite takes
        // the number as milliseconds: the count of CompanyLockWait() plus 1000, so a count of 5000
        // would give 6000.
        sqlite3_busy_timeout(db_, static_cast<int>(CompanyLockWait().count()) + 1000);
        // FULL syncs a commit to disk before it returns, which the order of work in InPlaceJournal
        // needs: the old bytes must be kept before the file changes.
        Exec("PRAGMA synchronous=FULL");
        // SQLite leaves foreign keys unenforced by default, and the setting belongs to the
        // connection. Without it ON DELETE CASCADE does nothing, and deleting an entry would leave
        // its changes and images behind.
        Exec("PRAGMA foreign_keys=ON");
        // The tables: entries has a row per operation, with state M for staged, P for a write in
        // place not yet confirmed, F for finished; changes has the rows shown; images the raw
        // bytes of unconfirmed writes in place; file_state the last known state of files;
        // prior_state what that was before an operation that may yet be dropped. prior_state has
        // no foreign key, so its rows must be removed by a statement of their own.
        if (write) {
            Exec("PRAGMA journal_mode=DELETE");
            // One transaction for the whole schema: a new journal is then
            // made with one sync instead of one for each table.
            Exec(
                "BEGIN;"
                "CREATE TABLE IF NOT EXISTS entries("
                " id INTEGER PRIMARY KEY, at TEXT NOT NULL, operator_code TEXT NOT NULL,"
                " operator TEXT NOT NULL, program TEXT NOT NULL, operation TEXT NOT NULL,"
                " description TEXT NOT NULL, month INTEGER NOT NULL, year INTEGER NOT NULL,"
                " state TEXT NOT NULL, token TEXT);"
                "CREATE TABLE IF NOT EXISTS changes("
                " entry INTEGER NOT NULL REFERENCES entries(id) ON DELETE CASCADE,"
                " image INTEGER, file TEXT NOT NULL, record INTEGER, employee INTEGER,"
                " month INTEGER NOT NULL, field TEXT NOT NULL, before TEXT NOT NULL,"
                " after TEXT NOT NULL);"
                "CREATE INDEX IF NOT EXISTS changes_entry ON changes(entry);"
                "CREATE INDEX IF NOT EXISTS changes_employee ON changes(employee);"
                "CREATE TABLE IF NOT EXISTS images("
                " id INTEGER PRIMARY KEY, entry INTEGER NOT NULL REFERENCES entries(id)"
                " ON DELETE CASCADE, file TEXT NOT NULL, offset INTEGER NOT NULL,"
                " truncate INTEGER NOT NULL, before BLOB NOT NULL, after BLOB NOT NULL);"
                "CREATE TABLE IF NOT EXISTS file_state("
                " file TEXT PRIMARY KEY, size INTEGER NOT NULL, mtime INTEGER NOT NULL,"
                " inode INTEGER NOT NULL, hash INTEGER, recorded INTEGER NOT NULL);"
                "CREATE TABLE IF NOT EXISTS prior_state("
                " token TEXT, image INTEGER, file TEXT NOT NULL, present INTEGER NOT NULL,"
                " size INTEGER, mtime INTEGER, inode INTEGER, hash INTEGER, recorded INTEGER);"
                "CREATE TABLE IF NOT EXISTS closed_months("
                " month INTEGER PRIMARY KEY, year INTEGER NOT NULL, by TEXT NOT NULL,"
                " at TEXT NOT NULL);"
                "COMMIT;");
        }
    }
    ~Db() {
        if (in_transaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string why = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            ThrowJournal(file_, why);
        }
    }
    void Begin() {
        // IMMEDIATE takes the write lock at the start. What is then read, such as closed months
        // and file states, cannot be changed by another connection before the commit.
        Exec("BEGIN IMMEDIATE");
        in_transaction_ = true;
    }
    void Commit() {
        Exec("COMMIT");
        in_transaction_ = false;
    }
    std::int64_t LastId() const { return sqlite3_last_insert_rowid(db_); }
    sqlite3* handle() const { return db_; }
    const fs::path& file() const { return file_; }

  private:
    fs::path file_;
    sqlite3* db_ = nullptr;
    bool in_transaction_ = false;
};

// A prepared statement, finalized by its destructor. It must go before its Db: sqlite3_close
// refuses while statements are left, and the connection would stay open. Parameters count from 1
// and result columns from 0, as in SQLite.
class Statement {
  public:
    Statement(Db& db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &st_, nullptr) != SQLITE_OK) {
            ThrowJournal(db.file(), sqlite3_errmsg(db.handle()));
        }
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int i, std::int64_t v) {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    Statement& Bind(int i, std::string_view v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary such as the result
        // of Now() may be bound although Step() comes later.
        sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, const std::optional<std::int64_t>& v) {
        if (v) return Bind(i, *v);
        sqlite3_bind_null(st_, i);
        return *this;
    }
    Statement& BindBlob(int i, ConstBytes v) {
        // A null pointer would bind NULL, which the NOT NULL columns before and after refuse. An
        // empty blob therefore gets the address of a dummy byte and length 0, as when a record is
        // appended and nothing stood there before.
        static const std::uint8_t none = 0;
        sqlite3_bind_blob(st_, i, v.empty() ? &none : v.data(), static_cast<int>(v.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // True while there is a row.
    bool Step() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) ThrowJournal(db_.file(), sqlite3_errmsg(db_.handle()));
        return false;
    }
    void Run() {
        Step();
        Reset();
    }
    void Reset() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    std::int64_t Int(int c) const { return sqlite3_column_int64(st_, c); }
    bool Null(int c) const { return sqlite3_column_type(st_, c) == SQLITE_NULL; }
    std::optional<std::int64_t> OptInt(int c) const {
        return Null(c) ? std::nullopt : std::optional<std::int64_t>(Int(c));
    }
    std::string Text(int c) const {
        const auto* t = sqlite3_column_text(st_, c);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    }
    std::vector<std::uint8_t> Blob(int c) const {
        const auto* b = static_cast<const std::uint8_t*>(sqlite3_column_blob(st_, c));
        const int n = sqlite3_column_bytes(st_, c);
        return b ? std::vector<std::uint8_t>(b, b + n) : std::vector<std::uint8_t>();
    }

  private:
    Db& db_;
    sqlite3_stmt* st_ = nullptr;
};

// ---- files ----------------------------------------------------------------

struct FileStat {
    bool present = false;
    std::int64_t size = 0;
    std::int64_t mtime = 0;  // ns
    std::int64_t inode = 0;
};

FileStat StatOf(const fs::path& path) {
    struct stat st {};
    FileStat s;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    s.present = true;
    s.size = st.st_size;
    s.mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.inode = static_cast<std::int64_t>(st.st_ino);
    return s;
}

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A file mapped read-only for one pass (empty when it is not there).
class Mapped {
  public:
    explicit Mapped(const fs::path& path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) {
            // Absence is a valid answer, left as present() false. Other failures throw, so an
            // unreadable file is not taken for a missing one.
            if (errno == ENOENT) return;
            ThrowFileError(kReadErrorText, path, SystemErrorText(errno));
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            ThrowFileError(kReadErrorText, path, "nu este un fisier obisnuit");
        }
        present_ = true;
        size_ = static_cast<std::size_t>(st.st_size);
        // mmap refuses a length of 0. An empty file is present with no bytes, which the callers
        // tell apart from an absent one.
        if (size_ > 0) {
            void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
            if (p == MAP_FAILED) ThrowFileError(kReadErrorText, path, SystemErrorText(errno));
            ::madvise(p, size_, MADV_SEQUENTIAL);
            data_ = static_cast<const std::uint8_t*>(p);
        }
    }
    ~Mapped() {
        if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
        if (fd_ >= 0) ::close(fd_);
    }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;
    bool present() const { return present_; }
    ConstBytes bytes() const { return ConstBytes(data_, size_); }

  private:
    int fd_ = -1;
    bool present_ = false;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// The content hash of a file: the sum of the hashes of its pieces of
// kChunk bytes (each seeded with its number), so that bytes written in place
// change it by the difference of the pieces they fall in.
constexpr std::size_t kChunk = 1 << 16;

std::uint64_t ChunkHash(ConstBytes chunk, std::size_t n) {
    // The piece number as seed makes position count: without it, two pieces that change places
    // would leave the sum the same.
    return XXH3_64bits_withSeed(chunk.data(), chunk.size(), n);
}

std::uint64_t ContentHash(ConstBytes bytes) {
    // The sum wraps around at 64 bits, and so does subtraction, which lets HashAfterWrite take a
    // piece out exactly. 150000 bytes make pieces of 65536, 65536 and 18928 bytes with numbers 0,
    // 1 and 2; no bytes give 0.
    std::uint64_t sum = 0;
    for (std::size_t at = 0, n = 0; at < bytes.size(); at += kChunk, ++n) {
        sum += ChunkHash(bytes.subspan(at, std::min(kChunk, bytes.size() - at)), n);
    }
    return sum;
}

std::uint64_t FileHash(const fs::path& path) {
    const Mapped m(path);
    return ContentHash(m.bytes());
}

// The record size of a file's layout, for the sizes the journal shows.
std::size_t RecordSizeOf(const fs::path& file) {
    const RecordLayout* layout = LayoutForFile(file.filename().string());
    return layout ? layout->record_size : 0;
}

// The hash of a file of `size` bytes once `after` is written at `offset`,
// from `hash` before: the pieces the write falls in, read as they are now.
std::uint64_t HashAfterWrite(int fd, std::uint64_t size, std::uint64_t hash, std::uint64_t offset,
                             ConstBytes after, const fs::path& file) {
    // Takes the old pieces out of the sum and adds the new ones, from the piece holding `offset`
    // to the last piece of the file. With size 150000 and 200 bytes at 131000, first is 1, last is
    // 2 and from is 65536, so 84464 bytes are read and piece 0 is left alone. It must run before
    // the write, since it reads the old bytes through fd.
    const std::uint64_t first = offset / kChunk;
    const std::uint64_t end = std::max<std::uint64_t>(size, offset + after.size());
    // The maximum with 1 keeps an empty file with nothing to write from going below zero in
    // unsigned arithmetic.
    const std::uint64_t last = (std::max<std::uint64_t>(end, 1) - 1) / kChunk;
    const std::uint64_t from = first * kChunk;
    const std::uint64_t old_to = std::min<std::uint64_t>(size, (last + 1) * kChunk);
    std::vector<std::uint8_t> piece(old_to > from ? old_to - from : 0);
    for (std::size_t done = 0; done < piece.size();) {
        const ssize_t got =
            ::pread(fd, piece.data() + done, piece.size() - done, static_cast<off_t>(from + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) ThrowFileError(kReadErrorText, file, SystemErrorText(got < 0 ? errno : EIO));
        done += static_cast<std::size_t>(got);
    }
    for (std::size_t at = 0, n = first; at < piece.size(); at += kChunk, ++n) {
        hash -= ChunkHash(ConstBytes(piece).subspan(at, std::min(kChunk, piece.size() - at)), n);
    }
    const std::uint64_t new_to = std::min<std::uint64_t>(end, (last + 1) * kChunk);
    piece.resize(new_to - from);
    std::copy(after.begin(), after.end(),
              piece.begin() + static_cast<std::ptrdiff_t>(offset - from));
    for (std::size_t at = 0, n = first; at < piece.size(); at += kChunk, ++n) {
        hash += ChunkHash(ConstBytes(piece).subspan(at, std::min(kChunk, piece.size() - at)), n);
    }
    return hash;
}

// ---- who, when ------------------------------------------------------------

std::string TimeText(const char* format) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Room for 31 characters and the end mark; the two formats used here give 19, as "2011-03-05
    // 14:07:09". strftime leaves no usable text when the result does not fit.
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

// Sorted as text: the order of time.
std::string Now() {
    return TimeText("%Y-%m-%d %H:%M:%S");
}

std::string Utf8(std::string_view stored) {
    return StoredToUtf8(stored);
}

struct Who {
    std::string code;
    std::string name;
    std::string program;
};

Who CurrentWho() {
    Who who;
    who.name = Utf8(LockHolderOperator());
    // The code is the name up to the first blank: "A1 OPERATOR" gives "A1". Without a blank, find
    // returns npos and the whole name is the code.
    who.code = who.name.substr(0, who.name.find(' '));
    who.program = Utf8(LockHolderProgram());
    return who;
}

int FolderYear(const fs::path& folder) {
    // 0 stands for a year that is not known, when NOMEN.DAT is missing, cannot be read or is
    // shorter than two lines. The journal entry is written all the same, and ReadJournal lets
    // entries with year 0 pass its year filter.
    try {
        const fs::path nomen = FileIn(folder, "NOMEN.DAT");
        if (FileSizeOf(nomen) < 0) return 0;
        const std::vector<std::string> lines = ReadLines(nomen);
        if (lines.size() >= 2) return TextToInt(lines[1]);
    } catch (const FileError&) {
    }
    return 0;
}

std::int64_t InsertEntry(Db& db, std::string_view operation, std::string_view description,
                         int month, int year, std::string_view state, std::string_view token,
                         const Who& who) {
    Statement ins(db,
                  "INSERT INTO entries(at, operator_code, operator, program, operation,"
                  " description, month, year, state, token) VALUES(?,?,?,?,?,?,?,?,?,?)");
    ins.Bind(1, Now()).Bind(2, who.code).Bind(3, who.name).Bind(4, who.program);
    ins.Bind(5, operation).Bind(6, Utf8(description)).Bind(7, std::int64_t{month});
    ins.Bind(8, std::int64_t{year}).Bind(9, state);
    if (!token.empty()) ins.Bind(10, token);
    ins.Run();
    return db.LastId();
}

struct Row {
    std::string file;
    std::optional<std::int64_t> record;
    std::optional<std::int64_t> employee;
    int month = 0;
    std::string field;
    std::string before;
    std::string after;
};

void InsertRows(Db& db, std::int64_t entry, std::optional<std::int64_t> image,
                const std::vector<Row>& rows) {
    // `image` ties the rows to one write in place, so ResolvePending can remove just those if the
    // write did not happen. Staged changes pass none. One prepared statement serves the whole
    // list, as Run() resets it after each row.
    Statement ins(db,
                  "INSERT INTO changes(entry, image, file, record, employee, month, field,"
                  " before, after) VALUES(?,?,?,?,?,?,?,?,?)");
    for (const Row& r : rows) {
        ins.Bind(1, entry).Bind(2, image).Bind(3, r.file).Bind(4, r.record).Bind(5, r.employee);
        ins.Bind(6, std::int64_t{r.month}).Bind(7, r.field).Bind(8, r.before).Bind(9, r.after);
        ins.Run();
    }
}

// ---- file state -------------------------------------------------------------

struct State {
    FileStat stat;
    // Empty when no hash could be given. If such a file later shows another size, time or inode,
    // RecordOutsideChanges takes it as it is and reports nothing.
    std::optional<std::uint64_t> hash;
    std::int64_t recorded = 0;
};

// A state from columns `c`.. of a query (size, mtime, inode, hash, recorded).
State StateAt(const Statement& q, int c) {
    State s;
    // A saved row stands for a file that was there, hence present is set without a column. SQLite
    // integers are signed, so the hash is stored bit for bit as an int64 and turned back here.
    s.stat.present = true;
    s.stat.size = q.Int(c);
    s.stat.mtime = q.Int(c + 1);
    s.stat.inode = q.Int(c + 2);
    if (!q.Null(c + 3)) s.hash = static_cast<std::uint64_t>(q.Int(c + 3));
    s.recorded = q.Int(c + 4);
    return s;
}

std::map<std::string, State> ReadStates(Db& db) {
    std::map<std::string, State> states;
    Statement q(db, "SELECT file, size, mtime, inode, hash, recorded FROM file_state");
    while (q.Step()) states.emplace(q.Text(0), StateAt(q, 1));
    return states;
}

std::optional<State> ReadState(Db& db, const std::string& file) {
    Statement q(db, "SELECT size, mtime, inode, hash, recorded FROM file_state WHERE file = ?");
    q.Bind(1, file);
    if (!q.Step()) return std::nullopt;
    return StateAt(q, 0);
}

void WriteState(Db& db, const std::string& file, const FileStat& stat,
                std::optional<std::uint64_t> hash, std::int64_t recorded = NowNs()) {
    // An absent file has no row, so the old one is deleted. The default for `recorded` is worked
    // out at each call, while RestorePriorState passes the old time so that the race test of
    // SameStat still fits the restored row.
    if (!stat.present) {
        Statement del(db, "DELETE FROM file_state WHERE file = ?");
        del.Bind(1, file).Run();
        return;
    }
    Statement up(db,
                 "INSERT OR REPLACE INTO file_state(file, size, mtime, inode, hash, recorded)"
                 " VALUES(?,?,?,?,?,?)");
    up.Bind(1, file).Bind(2, stat.size).Bind(3, stat.mtime).Bind(4, stat.inode);
    if (hash) {
        up.Bind(5, static_cast<std::int64_t>(*hash));
    } else {
        up.Bind(5, std::optional<std::int64_t>());
    }
    up.Bind(6, recorded).Run();
}

// Kept for an operation that may yet be dropped.
void SavePriorState(Db& db, std::string_view token, std::optional<std::int64_t> image,
                    const std::string& file) {
    // Must run before WriteState for the same file, since it copies the row that file_state holds
    // now. present 0 records that there was no row, so a restore deletes the new one.
    const std::optional<State> s = ReadState(db, file);
    Statement ins(db,
                  "INSERT INTO prior_state(token, image, file, present, size, mtime, inode,"
                  " hash, recorded) VALUES(?,?,?,?,?,?,?,?,?)");
    if (token.empty()) {
        ins.Bind(1, std::optional<std::int64_t>());
    } else {
        ins.Bind(1, token);
    }
    ins.Bind(2, image).Bind(3, file).Bind(4, std::int64_t{s ? 1 : 0});
    if (s) {
        ins.Bind(5, s->stat.size).Bind(6, s->stat.mtime).Bind(7, s->stat.inode);
        if (s->hash) ins.Bind(8, static_cast<std::int64_t>(*s->hash));
        ins.Bind(9, s->recorded);
    }
    ins.Run();
}

// Puts back the file states saved under `where` ("token = ?" or "image = ?").
template <typename Key>
void RestorePriorState(Db& db, const char* select, const char* remove, const Key& key) {
    // Collected first, so that file_state is written after the query is done. The rows come oldest
    // first and are applied newest first: for one file saved as A and then B, B is put back, then
    // A over it, and A stays.
    std::vector<std::pair<std::string, std::optional<State>>> back;
    {
        Statement q(db, select);
        q.Bind(1, key);
        while (q.Step()) {
            std::optional<State> s;
            if (q.Int(1) != 0) s = StateAt(q, 2);
            back.emplace_back(q.Text(0), s);
        }
    }
    // The earliest saved state is the one from before.
    std::reverse(back.begin(), back.end());
    for (const auto& [file, s] : back) {
        if (!s) {
            WriteState(db, file, FileStat{}, std::nullopt);
            continue;
        }
        WriteState(db, file, s->stat, s->hash, s->recorded);
    }
    Statement del(db, remove);
    del.Bind(1, key).Run();
}

// Tells from size, time and inode that a file need not be read. 100000000 ns is a tenth of a
// second: recorded at 10.00 s, a file time of 9.95 s is too near and gives false, while one of
// 9.50 s is accepted if the three values match. False means that the content must be compared, not
// that it changed.
bool SameStat(const State& s, const FileStat& now) {
    // A change within the clock's step after the state was recorded could
    // leave the same time: such a state is checked by its content.
    const bool racy = now.mtime + 100000000 >= s.recorded;
    return !racy && s.stat.size == now.size && s.stat.mtime == now.mtime &&
           s.stat.inode == now.inode;
}

// ---- which files ----------------------------------------------------------

std::mutex company_mutex;
// Folders found to be companies, remembered for the life of the process. Callers hold
// company_mutex while they use the set; the keys are texts of folders normalised by NormalFolder.
std::set<std::string>& KnownCompanies() {
    static std::set<std::string> known;
    return known;
}

constexpr std::string_view kCompanyFiles[] = {"NOMEN.DAT", "VENIT.DAT", "EVIDE.DAT",
                                              "NOMENSAL.DAT"};

void KnowCompany(const fs::path& folder) {
    std::lock_guard<std::mutex> g(company_mutex);
    KnownCompanies().insert(folder.string());
}

bool IsCompanyFolder(const fs::path& folder) {
    {
        // The lock ends with this block, because KnowCompany below takes the same mutex and a
        // std::mutex may not be locked twice by one thread.
        std::lock_guard<std::mutex> g(company_mutex);
        if (KnownCompanies().count(folder.string()) != 0) return true;
    }
    for (std::string_view name : kCompanyFiles) {
        if (FileSizeOf(FileIn(folder, name)) >= 0) {
            KnowCompany(folder);
            return true;
        }
    }
    return false;
}

fs::path NormalFolder(const fs::path& folder) {
    std::error_code ec;
    fs::path p = fs::absolute(folder.empty() ? fs::path(".") : folder, ec).lexically_normal();
    // A trailing slash leaves an empty last name: "/DATE/FIRMA/" is cut to "/DATE/FIRMA", so both
    // spellings give one key. The root has no relative part and stays.
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

// A folder whose company files are being made by `changes` (the year's
// folder of a roll-over) is a company from this change on.
void KnowCompanyMadeBy(const fs::path& company, const std::vector<StagedChange>& changes) {
    for (const StagedChange& c : changes) {
        // Works before the files exist on disk, when IsCompanyFolder would still find nothing: the
        // names of the staged targets, in upper case, are compared instead.
        const std::string name = UpperStored(c.target.filename().string());
        if (NormalFolder(c.target.parent_path()) != company) continue;
        for (std::string_view file : kCompanyFiles) {
            if (name == file) return KnowCompany(company);
        }
    }
}

fs::path DbFile(const fs::path& folder) {
    return FileIn(folder, kJournalFile);
}

bool DbPresent(const fs::path& folder) {
    // An empty file counts as no journal, since SQLite may create the file before anything is
    // written in it.
    return FileSizeOf(DbFile(folder)) > 0;
}

// Every data file of the folder by name.
std::vector<fs::path> DataFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsCompanyDataName(name) || IsTemporaryName(name)) continue;
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The first time a folder's journal is written, every data file's state is
// taken as it is: the program's own from then on.
void Baseline(Db& db, const fs::path& folder, const std::set<std::string>& except) {
    {
        Statement q(db, "SELECT COUNT(*) FROM file_state");
        q.Step();
        if (q.Int(0) != 0) return;
    }
    for (const fs::path& file : DataFiles(folder)) {
        const std::string name = file.filename().string();
        // The files being changed are left out: the caller writes their states itself, from the
        // staged content. The others are read in full for their hash.
        if (except.count(name) != 0) continue;
        WriteState(db, name, StatOf(file), FileHash(file));
    }
}

// ---- closed months ----------------------------------------------------------

std::optional<ClosedMonth> ClosedIn(Db& db, int month) {
    Statement q(db, "SELECT month, year, by, at FROM closed_months WHERE month = ?");
    q.Bind(1, std::int64_t{month});
    if (!q.Step()) return std::nullopt;
    return ClosedMonth{static_cast<int>(q.Int(0)), static_cast<int>(q.Int(1)), q.Text(2),
                       q.Text(3)};
}

[[noreturn]] void ThrowClosed(const ClosedMonth& closed, const std::string& file,
                              const fs::path& folder) {
    throw ClosedMonthError(ClosedMonthText(closed) + " (" + file + ")", folder / file);
}

void RefuseClosed(Db& db, const std::map<int, std::string>& months, const fs::path& folder) {
    for (const auto& [month, file] : months) {
        // Month 0 means no month and is not checked. The test runs inside the transaction, so a
        // month cannot be closed between it and the commit; the exception makes the Db roll back.
        if (month < 1 || month > 12) continue;
        if (const auto closed = ClosedIn(db, month)) ThrowClosed(*closed, file, folder);
    }
}

// ---- describing -------------------------------------------------------------

std::string SizeText(bool present, std::size_t bytes, std::size_t record_size) {
    if (!present) return "(lipsa)";
    // 250 bytes in records of 100 read as "2 inregistrari si 50 octeti"; with record size 0 they
    // read as "250 octeti".
    if (record_size > 0) {
        return std::to_string(bytes / record_size) + " inregistrari" +
               (bytes % record_size ? " si " + std::to_string(bytes % record_size) + " octeti"
                                    : std::string());
    }
    return std::to_string(bytes) + " octeti";
}

bool IsText(ConstBytes bytes) {
    // Passes codes 9 to 13, 26 and from 32 up, which lets in tabs, line ends, the DOS end-of-file
    // mark and letters above 127. Empty content counts as text.
    return std::none_of(bytes.begin(), bytes.end(),
                        [](std::uint8_t b) { return b < 9 || (b > 13 && b < 32 && b != 26); });
}

// A run's results: one row per employee and file, its key fields only.
bool Summarised(std::string_view operation) {
    for (std::string_view op : {"RULARE", "CALCUL", "REFORMARE", "PRELUARE_AN"}) {
        if (operation == op) return true;
    }
    return false;
}

// Limits the rows that DescribeFile adds field by field for one file. It is tested before a
// record, so the record that crosses it is still described whole: from 19990, 30 more fields make
// 20020 and the next changed record is summed up.
constexpr std::size_t kDetailLimit = 20000;

struct Described {
    std::vector<Row> rows;
    // The months the change touches, with a file that shows it.
    std::map<int, std::string> months;
};

// One record that changed (number n, `a` before, `b` after, either empty
// when added or removed): its rows, and the months whose data it held.
// Returns how many fields it described one by one.
std::size_t DescribeChangedRecord(const std::string& name, const RecordLayout& layout,
                                  std::size_t n, ConstBytes a, ConstBytes b, bool summary,
                                  Described& out) {
    const int file_month = FileMonth(name);
    const std::vector<FieldChange> fields = DescribeRecord(layout, a, b);
    std::optional<std::int64_t> code = RecordCode(layout, a);
    if (!code || *code < 0) {
        if (auto other = RecordCode(layout, b); other && *other >= 0) code = other;
    }
    // A record added holds no month's data yet.
    if (!a.empty()) {
        for (const FieldChange& c : fields) {
            if (c.month != 0) out.months.emplace(c.month, name);
        }
    }
    Row r;
    r.file = name;
    r.record = static_cast<std::int64_t>(n);
    r.employee = code;
    r.month = file_month;
    if (summary || fields.empty()) {
        // One row stands for the record. Changed bytes that no field covers are reported as
        // reserved; the key fields are joined, as "A=1; B=2", once for the old and once for the
        // new values. JournalCell recognises summary rows by the start of this text, so it must
        // change together with Summary().
        r.field = a.empty()        ? "INREGISTRARE NOUA"
                  : b.empty()      ? "INREGISTRARE STEARSA"
                  : fields.empty() ? "OCTETI REZERVATI"
                                   : "REZULTATE (" + std::to_string(fields.size()) + " CAMPURI)";
        for (const FieldChange& c : fields) {
            if (!c.key) continue;
            r.before += (r.before.empty() ? "" : "; ") + c.field + "=" + c.before;
            r.after += (r.after.empty() ? "" : "; ") + c.field + "=" + c.after;
        }
        out.rows.push_back(std::move(r));
        return 0;
    }
    for (const FieldChange& c : fields) {
        Row f = r;
        f.month = c.month != 0 ? c.month : file_month;
        f.field = c.field;
        f.before = c.before;
        f.after = c.after;
        out.rows.push_back(std::move(f));
    }
    return fields.size();
}

// What changed from `before` to `after` of one file.
void DescribeFile(const std::string& name, bool had, ConstBytes before, bool has, ConstBytes after,
                  bool summary, Described& out) {
    const RecordLayout* layout = LayoutForFile(name);
    const int file_month = FileMonth(name);
    // A month file made anew replaces no existing data of its month, so it is not listed for the
    // closed month check; one that was there is.
    if (file_month != 0 && had) out.months.emplace(file_month, name);
    const std::size_t rs = layout ? layout->record_size : 0;
    // A file made, emptied or removed: said as a whole.
    if (!had || before.empty() || !has || after.empty()) {
        Row r;
        r.file = name;
        r.month = file_month;
        // Tested in this order: a file not there before is new even if its content is empty. The
        // last case is a file that was empty and now has content.
        r.field = !had            ? "FISIER NOU"
                  : !has          ? "FISIER STERS"
                  : after.empty() ? "FISIER GOLIT"
                                  : "FISIER COMPLETAT";
        r.before = SizeText(had, before.size(), rs);
        r.after = SizeText(has, after.size(), rs);
        out.rows.push_back(std::move(r));
        if (layout && had && !before.empty()) {
            // What was in it: the months of the records that go.
            for (std::size_t at = 0; at + rs <= before.size(); at += rs) {
                // Each whole old record is compared with nothing, which collects the months its
                // fields belong to, so a closed one can stop the removal. A partial record at the
                // end is not looked at.
                for (const FieldChange& c : DescribeRecord(*layout, before.subspan(at, rs), {})) {
                    if (c.month != 0) out.months.emplace(c.month, name);
                }
            }
        }
        return;
    }
    if (!layout) {
        Row r;
        r.file = name;
        r.month = file_month;
        if (IsText(before) && IsText(after)) {
            const std::string_view a(reinterpret_cast<const char*>(before.data()), before.size());
            const std::string_view b(reinterpret_cast<const char*>(after.data()), after.size());
            for (const LineChange& c : DescribeLines(a, b)) {
                r.record = static_cast<std::int64_t>(c.line);
                r.field = "LINIA " + std::to_string(c.line);
                r.before = c.before.value_or("(lipsa)");
                r.after = c.after.value_or("(lipsa)");
                out.rows.push_back(r);
            }
            return;
        }
        r.field = "CONTINUT";
        r.before = SizeText(true, before.size(), 0);
        r.after = SizeText(true, after.size(), 0);
        out.rows.push_back(std::move(r));
        return;
    }
    // Rounded up so that a partial last record counts: 250 bytes before and 200 after, in records
    // of 100, give 3. Record 2 then has 50 old bytes and an empty new side, which reads as
    // removed.
    const std::size_t n = std::max(before.size(), after.size()) / rs +
                          ((std::max(before.size(), after.size()) % rs) ? 1 : 0);
    std::size_t detailed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = i * rs;
        const ConstBytes a = at < before.size()
                                 ? before.subspan(at, std::min(rs, before.size() - at))
                                 : ConstBytes();
        const ConstBytes b =
            at < after.size() ? after.subspan(at, std::min(rs, after.size() - at)) : ConstBytes();
        if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0) continue;
        detailed +=
            DescribeChangedRecord(name, *layout, i, a, b, summary || detailed >= kDetailLimit, out);
    }
}

// Finishes the writes in place that a kill left unconfirmed: a record that
// holds the new bytes was written, one that still holds the old was not.
void ResolvePending(Db& db, const fs::path& folder) {
    struct Pending {
        std::int64_t id, entry;
        std::string file;
        std::int64_t offset;
        bool truncate;
        std::vector<std::uint8_t> before, after;
    };
    // Runs inside the caller's transaction, before the caller reads file_state. The pending rows
    // are gathered first, because the loop deletes from images. The content of the file decides,
    // so it does not matter whether this runs from Done(), from the destructor or at a later
    // opening.
    std::vector<Pending> pending;
    {
        Statement q(db, "SELECT id, entry, file, offset, truncate, before, after FROM images");
        while (q.Step()) {
            pending.push_back(Pending{q.Int(0), q.Int(1), q.Text(2), q.Int(3), q.Int(4) != 0,
                                      q.Blob(5), q.Blob(6)});
        }
    }
    for (const Pending& p : pending) {
        const fs::path path = folder / p.file;
        bool written = false;
        bool unwritten = false;
        {
            const Mapped m(path);
            const ConstBytes now = m.bytes();
            auto holds = [&](const std::vector<std::uint8_t>& image) {
                const auto off = static_cast<std::size_t>(p.offset);
                // An emptied file is judged by size alone: 0 means done, the old size means not
                // done.
                if (p.truncate) return image.empty() ? now.empty() : now.size() == image.size();
                // The image must stand at its offset. If it is shorter than the new bytes, the
                // write would have made the file longer, so the file must also end where the image
                // ends. Appending 100 bytes to a file of 500: the old image is empty and holds at
                // size 500; at 550 neither image holds.
                return off + image.size() <= now.size() &&
                       std::memcmp(now.data() + off, image.data(), image.size()) == 0 &&
                       (image.size() >= p.after.size() || now.size() == off + image.size());
            };
            written = holds(p.after);
            // Both can be false, for a half-written record or one changed again since; the file is
            // then hashed anew below and its rows stay.
            unwritten = !written && holds(p.before);
        }
        if (unwritten) {
            RestorePriorState(
                db,
                "SELECT file, present, size, mtime, inode, hash, recorded FROM prior_state"
                " WHERE image = ? ORDER BY rowid",
                "DELETE FROM prior_state WHERE image = ?", p.id);
            Statement del(db, "DELETE FROM changes WHERE image = ?");
            del.Bind(1, p.id).Run();
        } else {
            // Written (or changed again since): its state is the file's now.
            Statement hash(db, "SELECT hash FROM file_state WHERE file = ?");
            hash.Bind(1, p.file);
            std::optional<std::uint64_t> h;
            if (hash.Step() && !hash.Null(0)) h = static_cast<std::uint64_t>(hash.Int(0));
            // The hash worked out by InPlaceJournal stands if the new bytes are there, which saves
            // hashing the whole file again. Otherwise, or without one, the file is hashed now.
            if (!written || !h) h = FileHash(path);
            WriteState(db, p.file, StatOf(path), h);
            Statement del(db, "DELETE FROM prior_state WHERE image = ?");
            del.Bind(1, p.id).Run();
        }
        Statement del(db, "DELETE FROM images WHERE id = ?");
        del.Bind(1, p.id).Run();
        Statement left(db, "SELECT COUNT(*) FROM changes WHERE entry = ?");
        left.Bind(1, p.entry);
        left.Step();
        // Without rows left the entry says nothing and is deleted. With rows it turns to F once
        // its last image is gone: of two unsettled writes in one entry, the first to be settled
        // leaves it P, the second finishes it.
        if (left.Int(0) == 0) {
            Statement gone(db, "DELETE FROM entries WHERE id = ?");
            gone.Bind(1, p.entry).Run();
        } else {
            Statement done(db,
                           "UPDATE entries SET state = 'F' WHERE id = ? AND NOT EXISTS"
                           " (SELECT 1 FROM images WHERE entry = ?)");
            done.Bind(1, p.entry).Bind(2, p.entry).Run();
        }
    }
}

// The tokens that operations under way (or cut, not yet finished) carry.
std::set<std::string> LiveTokens(const fs::path& folder) {
    // Two places name tokens still in use: the interrupted operations, and lines that start with
    // "JURNAL " in files whose names start with "INTRERUPT.". That mark is seven characters long
    // with its blank, and the token is the rest of the line.
    std::set<std::string> tokens;
    for (const InterruptedOperation& op : InterruptedOperations(folder, -1)) {
        if (!op.journal_token.empty()) tokens.insert(op.journal_token);
    }
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with("INTRERUPT.")) continue;
        try {
            for (const std::string& line : ReadLines(it->path())) {
                if (line.starts_with("JURNAL ")) tokens.insert(line.substr(7));
            }
        } catch (const FileError&) {
        }
    }
    return tokens;
}

void ForgetFinishedTokens(Db& db, const fs::path& folder, std::string_view current) {
    std::set<std::string> live = LiveTokens(folder);
    // The operation being journaled may not be found in the folder yet; without this its own prior
    // state would be thrown away.
    live.insert(std::string(current));
    std::vector<std::string> tokens;
    {
        Statement q(db, "SELECT DISTINCT token FROM prior_state WHERE token IS NOT NULL");
        while (q.Step()) tokens.push_back(q.Text(0));
    }
    for (const std::string& t : tokens) {
        if (live.count(t) != 0) continue;
        Statement del(db, "DELETE FROM prior_state WHERE token = ?");
        del.Bind(1, t).Run();
        Statement fin(db, "UPDATE entries SET state = 'F', token = NULL WHERE token = ?");
        fin.Bind(1, t).Run();
    }
}

// The files whose content is not what the journal last knew: journaled as
// changed outside the program. `only` limits the check to those files.
std::vector<std::string> RecordOutsideChanges(Db& db, const fs::path& folder,
                                              const std::map<std::string, State>& states,
                                              const std::vector<std::string>& names,
                                              const std::map<std::string, std::uint64_t>& known) {
    // Reports a file when its content differs from file_state, with the cheaper tests first:
    // presence, then SameStat, then the hash. The state is brought up to date in the same pass, so
    // once committed a difference is not reported again. `states` is the caller's earlier snapshot
    // and is not changed here.
    std::vector<Row> rows;
    std::vector<std::string> files;
    for (const std::string& name : names) {
        const fs::path path = folder / name;
        const FileStat now = StatOf(path);
        const auto found = states.find(name);
        Row r;
        r.file = name;
        r.month = FileMonth(name);
        r.field = "CONTINUT";
        const std::size_t rs = RecordSizeOf(path);
        if (found == states.end()) {
            if (!now.present) continue;
            WriteState(db, name, now, FileHash(path));
            if (now.size == 0) continue;  // made empty: nothing in it yet
            r.field = "FISIER NOU";
            r.before = "(lipsa)";
            r.after = SizeText(true, static_cast<std::size_t>(now.size), rs);
        } else if (!now.present) {
            WriteState(db, name, now, std::nullopt);
            r.field = "FISIER STERS";
            r.before = SizeText(true, static_cast<std::size_t>(found->second.stat.size), rs);
            r.after = "(lipsa)";
        } else {
            if (SameStat(found->second, now)) continue;
            const auto k = known.find(name);
            const std::uint64_t hash = k != known.end() ? k->second : FileHash(path);
            if (found->second.hash && *found->second.hash == hash) {
                // Same content with another time or inode, as after a copy: the stamp is renewed
                // and nothing is reported.
                WriteState(db, name, now, hash);
                continue;
            }
            WriteState(db, name, now, hash);
            if (!found->second.hash) continue;  // never known: taken as it is
            r.before = SizeText(true, static_cast<std::size_t>(found->second.stat.size), rs);
            r.after = SizeText(true, static_cast<std::size_t>(now.size), rs);
        }
        files.push_back(name);
        rows.push_back(std::move(r));
    }
    if (!rows.empty()) {
        Who outside;
        outside.program = "ALT PROGRAM";
        const std::int64_t entry = InsertEntry(db, "EXTERN", "MODIFICAT IN AFARA PROGRAMULUI", 0,
                                               FolderYear(folder), "F", "", outside);
        InsertRows(db, entry, std::nullopt, rows);
    }
    return files;
}

}  // namespace

// ---- public -----------------------------------------------------------------

std::optional<fs::path> JournalFolderOf(const fs::path& file) {
    // The cheap tests come first, since IsCompanyFolder may look at the disk. The folder comes
    // back normalised, and callers compare it and open the journal with it.
    if (suspended > 0) return std::nullopt;
    if (!IsCompanyDataName(file.filename().string())) return std::nullopt;
    const fs::path folder = NormalFolder(file.parent_path());
    if (!IsCompanyFolder(folder)) return std::nullopt;
    return folder;
}

bool HasJournal(const fs::path& folder) {
    return DbPresent(NormalFolder(folder));
}

std::string NewJournalToken() {
    static std::mutex m;
    // Seeded once per process; the mutex is needed because the generator may not be used by two
    // threads at once. A token looks like "4711-00c0a1b2c3d4e5f6", the process id and 16 hex
    // digits, which fits 40 bytes.
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard<std::mutex> g(m);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%d-%016llx", static_cast<int>(::getpid()),
                  static_cast<unsigned long long>(random()));
    return buf;
}

// To be called while the targets still hold their old content and the staged files the new, since
// both are read here. The order is: compare and describe, open the journal, settle pending writes,
// refuse closed months, enter outside changes, then the operation itself. False means that nothing
// was journaled.
bool JournalStagedChanges(const fs::path& folder, std::string_view operation, int month,
                          std::string_view description, std::string_view token,
                          const std::vector<StagedChange>& changes) {
    if (suspended > 0) return false;
    const fs::path company = NormalFolder(folder);
    Described described;
    std::vector<std::string> names;
    // The files' content before and after, by name.
    std::map<std::string, std::pair<std::optional<std::uint64_t>, std::uint64_t>> hashes;
    std::map<std::string, FileStat> new_stats;
    const bool summary = Summarised(operation);
    KnowCompanyMadeBy(company, changes);
    for (const StagedChange& c : changes) {
        const auto journal = JournalFolderOf(c.target);
        if (!journal || *journal != company) continue;
        const std::string name = c.target.filename().string();
        const Mapped before(c.target);
        const Mapped after(c.staged);
        const ConstBytes a = before.bytes();
        const ConstBytes b = after.bytes();
        // Identical content is no change. A new empty file does not meet this test, because
        // present() is false, and is journaled as new.
        if (before.present() && a.size() == b.size() &&
            (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0)) {
            continue;
        }
        hashes[name] = {
            before.present() ? std::optional<std::uint64_t>(ContentHash(a)) : std::nullopt,
            ContentHash(b)};
        // The staged file's time and inode survive the rename onto the target, so this state can
        // match the file once it is in place.
        new_stats[name] = StatOf(c.staged);
        DescribeFile(name, before.present(), a, true, b, summary, described);
        names.push_back(name);
    }
    if (names.empty()) return false;

    Db db(FileIn(company, kJournalFile), true);
    db.Begin();
    ResolvePending(db, company);
    RefuseClosed(db, described.months, company);
    const std::set<std::string> changed(names.begin(), names.end());
    std::map<std::string, State> states = ReadStates(db);
    if (states.empty()) {
        Baseline(db, company, changed);
    } else {
        // Another program's change of a file since the journal last saw it.
        std::map<std::string, std::uint64_t> known;
        for (const auto& [name, h] : hashes) {
            if (h.first) known.emplace(name, *h.first);
        }
        std::vector<std::string> check;
        for (const std::string& name : names) {
            const auto found = states.find(name);
            const bool had = hashes[name].first.has_value();
            // Neither on disk nor known: a file this operation makes, so nothing to check. One
            // that is known but gone from the disk stays in the list and is entered as deleted
            // outside.
            if (found == states.end() && !had) continue;
            check.push_back(name);
        }
        RecordOutsideChanges(db, company, states, check, known);
    }
    const std::int64_t entry = InsertEntry(db, operation, description, month, FolderYear(company),
                                           "M", token, CurrentWho());
    InsertRows(db, entry, std::nullopt, described.rows);
    for (const std::string& name : names) {
        // The old state is saved before the new one replaces it. An outside change was already
        // entered above, so what is saved is the state just before this operation.
        SavePriorState(db, token, std::nullopt, name);
        WriteState(db, name, new_stats[name], hashes[name].second);
    }
    ForgetFinishedTokens(db, company, token);
    db.Commit();
    return true;
}

void JournalDropToken(const fs::path& folder, std::string_view token) {
    // Undoes the journal's side of an operation that was not carried out: saved states return and
    // its entries go, with their rows by cascade. Tokens cleared by ForgetFinishedTokens match
    // nothing, so a finished operation is not taken back.
    if (token.empty()) return;
    const fs::path company = NormalFolder(folder);
    if (!DbPresent(company)) return;
    Db db(DbFile(company), true);
    db.Begin();
    RestorePriorState(db,
                      "SELECT file, present, size, mtime, inode, hash, recorded FROM prior_state"
                      " WHERE token = ? ORDER BY rowid",
                      "DELETE FROM prior_state WHERE token = ?", std::string(token));
    Statement del(db, "DELETE FROM entries WHERE token = ?");
    del.Bind(1, token).Run();
    db.Commit();
}

// ---- in place ---------------------------------------------------------------

namespace {

// Gathers the writes in place made by one thread under one hold of the company lock into a single
// entry. `hold` 0 joins nothing, so such writes are entered one by one.
struct InPlaceGroup {
    std::string folder;
    std::uint64_t hold = 0;
    std::int64_t entry = 0;
};
thread_local InPlaceGroup group;

// The bytes a write in place replaces, read through the file written.
std::vector<std::uint8_t> ReadBefore(int fd, const fs::path& file, std::uint64_t from,
                                     std::uint64_t length) {
    std::vector<std::uint8_t> before(length);
    for (std::size_t done = 0; done < before.size();) {
        const ssize_t got = ::pread(fd, before.data() + done, before.size() - done,
                                    static_cast<off_t>(from + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) ThrowFileError(kReadErrorText, file, SystemErrorText(got < 0 ? errno : EIO));
        done += static_cast<std::size_t>(got);
    }
    return before;
}

// The rows a write in place gives the journal: the file emptied, each record
// that changes by its fields, or, without a layout that fits, the bytes.
Described DescribeInPlace(const std::string& name, std::size_t record_size, std::uint64_t offset,
                          const std::vector<std::uint8_t>& before, ConstBytes after,
                          bool truncate) {
    Described described;
    const RecordLayout* layout = LayoutForFile(name);
    const std::size_t rs = layout ? layout->record_size : 0;
    if (truncate) {
        DescribeFile(name, true, before, true, {}, false, described);
    } else if (layout && rs == record_size && offset % rs == 0) {
        // An existing month file changes its month; so do the month's columns
        // of a record that was there.
        if (const int file_month = FileMonth(name); file_month != 0) {
            described.months.emplace(file_month, name);
        }
        for (std::size_t at = 0; at < after.size(); at += rs) {
            const ConstBytes a = at < before.size() ? ConstBytes(before).subspan(
                                                          at, std::min(rs, before.size() - at))
                                                    : ConstBytes();
            const ConstBytes b = after.subspan(at, std::min(rs, after.size() - at));
            if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0) continue;
            // Records count from 0: in records of 100, a write at offset 300 with `at` 100 changes
            // record 3 + 1 = 4.
            const std::size_t n = static_cast<std::size_t>(offset / rs) + at / rs;
            DescribeChangedRecord(name, *layout, n, a, b, false, described);
        }
    } else {
        Row r;
        r.file = name;
        r.month = FileMonth(name);
        if (r.month != 0) described.months.emplace(r.month, name);
        // The second number is the first byte after the write: 5 bytes at offset 10 give "OCTETII
        // 10..15".
        r.field =
            "OCTETII " + std::to_string(offset) + ".." + std::to_string(offset + after.size());
        r.before = std::to_string(before.size()) + " octeti";
        r.after = std::to_string(after.size()) + " octeti";
        described.rows.push_back(std::move(r));
    }

    return described;
}

}  // namespace

// Must be built before the bytes are written, with fd readable, because the old content is read
// from it. The rows, the old and new bytes and the expected state are committed first, so
// ResolvePending can later tell from the images what became of the write. An early return leaves
// entry_ untouched, and Done() and the destructor then have nothing to settle.
InPlaceJournal::InPlaceJournal(const fs::path& file, int fd, std::size_t record_size,
                               std::uint64_t offset, ConstBytes after, bool truncate) {
    const auto journal = JournalFolderOf(file);
    if (!journal) return;
    // The bytes there now, read through the file written.
    struct stat st {};
    if (::fstat(fd, &st) != 0) ThrowFileError(kReadErrorText, file, SystemErrorText(errno));
    const auto size = static_cast<std::uint64_t>(st.st_size);
    const std::uint64_t from = truncate ? 0 : offset;
    // The bytes that exist and will be replaced: size 250, offset 200 and 100 new bytes give 50;
    // at or past the end it is 0, an append.
    const std::uint64_t length =
        truncate ? size : std::min<std::uint64_t>(after.size(), size > offset ? size - offset : 0);
    const std::vector<std::uint8_t> before = ReadBefore(fd, file, from, length);
    if (!truncate && before.size() == after.size() &&
        std::equal(before.begin(), before.end(), after.begin())) {
        return;
    }
    if (truncate && size == 0) return;

    const std::string name = file.filename().string();
    const Described described = DescribeInPlace(name, record_size, offset, before, after, truncate);
    folder_ = *journal;
    Db db(FileIn(folder_, kJournalFile), true);
    db.Begin();
    ResolvePending(db, folder_);
    RefuseClosed(db, described.months, folder_);
    // No file is left out, as this one still has its old content here. HashAfterWrite below needs
    // the hash this stores.
    if (ReadStates(db).empty()) Baseline(db, folder_, {});
    const auto [hold, what] = CompanyLockHold(folder_);
    bool joined = false;
    // Joins the entry of an earlier write under the same hold and folder. The entry is looked up
    // again because ResolvePending may have deleted it, when the earlier write did not reach the
    // file.
    if (hold != 0 && group.hold == hold && group.folder == folder_.string() && group.entry != 0) {
        Statement q(db, "SELECT 1 FROM entries WHERE id = ?");
        q.Bind(1, group.entry);
        joined = q.Step();
    }
    if (joined) {
        entry_ = group.entry;
        // Back to P, so ReadJournal leaves the entry out until this write is settled too.
        Statement pend(db, "UPDATE entries SET state = 'P' WHERE id = ?");
        pend.Bind(1, entry_).Run();
    } else {
        const int month = FileMonth(name);
        entry_ = InsertEntry(db, "SALVARE", what.empty() ? "SALVARE " + name : what, month,
                             FolderYear(folder_), "P", "", CurrentWho());
        group = InPlaceGroup{folder_.string(), hold, entry_};
    }
    {
        Statement ins(db,
                      "INSERT INTO images(entry, file, offset, truncate, before, after)"
                      " VALUES(?,?,?,?,?,?)");
        ins.Bind(1, entry_).Bind(2, name).Bind(3, static_cast<std::int64_t>(from));
        ins.Bind(4, std::int64_t{truncate ? 1 : 0}).BindBlob(5, before).BindBlob(6, after).Run();
        image_ = db.LastId();
    }
    InsertRows(db, entry_, image_, described.rows);
    // The file's content once written: its hash moves by the records that change.
    SavePriorState(db, "", image_, name);
    const std::optional<State> s = ReadState(db, name);
    std::optional<std::uint64_t> h;
    if (truncate) {
        h = ContentHash({});
    } else if (s && s->hash) {
        // Worked out from the hash in file_state, so the pieces before the write are not read
        // again. Without a known hash h stays empty and ResolvePending hashes the whole file.
        h = HashAfterWrite(fd, size, *s->hash, offset, after, file);
    }
    // The hash is already that of the content to come, while size and time are still the old ones;
    // ResolvePending puts in the new stat after the write.
    WriteState(db, name, s ? s->stat : StatOf(file), h);
    // Committed before the caller writes, so a stop after this point leaves an image to compare
    // with the file.
    db.Commit();
    if (entry_ != 0) WriteFaultPoint("journal in place");
}

void InPlaceJournal::Done() {
    // Set first: if the journal fails below, the destructor does not try a second time. The call
    // alone does not confirm the write; ResolvePending still compares the file.
    done_ = true;
    if (entry_ == 0) return;
    WriteFaultPoint("written in place");
    Db db(DbFile(folder_), true);
    db.Begin();
    ResolvePending(db, folder_);
    db.Commit();
}

InPlaceJournal::~InPlaceJournal() {
    if (entry_ == 0 || done_) return;
    // Not written (or not all of it): what the file holds decides.
    try {
        Db db(DbFile(folder_), true);
        db.Begin();
        ResolvePending(db, folder_);
        db.Commit();
    } catch (const std::exception&) {
        // Resolved by the next change or opening of the company.
    }
}

JournalSuspended::JournalSuspended() {
    // While the count is above 0, JournalFolderOf, JournalStagedChanges and CheckOutsideChanges
    // return at once on this thread.
    ++suspended;
}
JournalSuspended::~JournalSuspended() {
    --suspended;
}

std::optional<std::string> CheckOutsideChanges(const fs::path& folder) {
    // Gives the text to show, or nothing when no difference was found. A FileError is turned into
    // text as well, so a journal that cannot be opened is told to the caller without an exception.
    if (suspended > 0) return std::nullopt;
    const fs::path company = NormalFolder(folder);
    if (!DbPresent(company)) return std::nullopt;
    std::vector<std::string> files;
    try {
        Db db(DbFile(company), true);
        db.Begin();
        bool resolved = false;
        {
            // Settled writes must be committed even when no outside change is found, so their
            // presence is noted before ResolvePending removes them.
            Statement pending(db, "SELECT COUNT(*) FROM images");
            pending.Step();
            resolved = pending.Int(0) != 0;
        }
        ResolvePending(db, company);
        const std::map<std::string, State> states = ReadStates(db);
        if (!states.empty()) {
            // Names from the disk show new files, names from the states show deleted ones; the set
            // removes doubles.
            std::set<std::string> names;
            for (const fs::path& f : DataFiles(company)) names.insert(f.filename().string());
            for (const auto& [name, state] : states) names.insert(name);
            files = RecordOutsideChanges(db, company, states,
                                         std::vector<std::string>(names.begin(), names.end()), {});
        }
        // An opening that finds nothing new leaves the journal's file as it
        // was (a file only stamped anew is looked at again next time).
        if (resolved || !files.empty()) {
            ForgetFinishedTokens(db, company, "");
            db.Commit();
        }
    } catch (const FileError& e) {
        return std::string(e.what());
    }
    if (files.empty()) return std::nullopt;
    std::string text =
        "FISIERE MODIFICATE IN AFARA PROGRAMULUI DE LA ULTIMA LUI SCRIERE (TRECUTE IN "
        "JURNAL): ";
    for (std::size_t i = 0; i < files.size(); ++i) text += (i ? ", " : "") + files[i];
    return text;
}

// ---- closed months ----------------------------------------------------------

std::vector<ClosedMonth> ClosedMonths(const fs::path& folder) {
    std::vector<ClosedMonth> months;
    const fs::path company = NormalFolder(folder);
    if (!DbPresent(company)) return months;
    Db db(DbFile(company), false);
    Statement q(db, "SELECT month, year, by, at FROM closed_months ORDER BY month");
    while (q.Step()) {
        months.push_back(ClosedMonth{static_cast<int>(q.Int(0)), static_cast<int>(q.Int(1)),
                                     q.Text(2), q.Text(3)});
    }
    return months;
}

std::optional<ClosedMonth> FindClosedMonth(const fs::path& folder, int month) {
    for (ClosedMonth& c : ClosedMonths(folder)) {
        if (c.month == month) return c;
    }
    return std::nullopt;
}

std::string ClosedMonthText(const ClosedMonth& closed) {
    return "LUNA " + TwoDigits(closed.month) + "/" + std::to_string(closed.year) +
           " ESTE INCHISA DE " + Utf8ToStored(closed.by) + " LA " + closed.at +
           ": NU S-A MODIFICAT NIMIC. LUNA POATE FI REDESCHISA DE UN ADMINISTRATOR";
}

void RefuseClosedMonth(const fs::path& folder, int month) {
    if (const auto closed = FindClosedMonth(folder, month)) {
        throw ClosedMonthError(ClosedMonthText(*closed), DbFile(NormalFolder(folder)));
    }
}

bool ToldMonthClosed(const fs::path& folder, int month, Operator& op) {
    const auto closed = FindClosedMonth(folder, month);
    if (closed) op.ShowMessage(ClosedMonthText(*closed));
    return closed.has_value();
}

namespace {

std::string MonthText(int month, int year) {
    return TwoDigits(month) + "/" + std::to_string(year);
}

std::string DisplayNow() {
    return TimeText("%d.%m.%Y %H:%M:%S");
}

// Closing or reopening, as one journaled change of the journal itself.
bool SetMonthClosed(const fs::path& folder, int month, int year, bool close,
                    std::string_view reason) {
    if (month < 1 || month > 12) throw std::invalid_argument("luna " + std::to_string(month));
    const fs::path company = NormalFolder(folder);
    const std::string what =
        std::string(close ? "INCHIDEREA" : "REDESCHIDEREA") + " LUNII " + MonthText(month, year);
    // Taken before the journal is opened and held to the end, so another holder of the company
    // lock cannot be at work while the month is closed or reopened.
    const CompanyLock lock(company, LockKind::kExclusive, what);
    Db db(FileIn(company, kJournalFile), true);
    db.Begin();
    ResolvePending(db, company);
    if (ReadStates(db).empty()) Baseline(db, company, {});
    const bool was = ClosedIn(db, month).has_value();
    // Already as asked: the Db rolls back, so a baseline or a settled write from just above is not
    // kept and is done again next time.
    if (was == close) return false;
    const Who who = CurrentWho();
    if (close) {
        Statement ins(db, "INSERT INTO closed_months(month, year, by, at) VALUES(?,?,?,?)");
        ins.Bind(1, std::int64_t{month}).Bind(2, std::int64_t{year});
        ins.Bind(3, who.name.empty() ? who.program : who.name).Bind(4, DisplayNow()).Run();
    } else {
        Statement del(db, "DELETE FROM closed_months WHERE month = ?");
        del.Bind(1, std::int64_t{month}).Run();
    }
    const std::string description = reason.empty() ? what : what + ": " + std::string(reason);
    // Entered as finished and without a token, in the same transaction as closed_months, so the
    // month's state and its record in the journal come together.
    const std::int64_t entry = InsertEntry(db, close ? "INCHIDERE" : "REDESCHIDERE", description,
                                           month, year, "F", "", who);
    Row r;
    r.month = month;
    r.field = "LUNA " + MonthText(month, year);
    r.before = close ? "DESCHISA" : "INCHISA";
    r.after = close ? "INCHISA" : "DESCHISA";
    if (!reason.empty()) r.after += " (" + Utf8(reason) + ")";
    InsertRows(db, entry, std::nullopt, {r});
    db.Commit();
    return true;
}

}  // namespace

bool CloseMonth(const fs::path& folder, int month, int year) {
    return SetMonthClosed(folder, month, year, true, {});
}

bool ReopenMonth(const fs::path& folder, int month, int year, std::string_view reason) {
    return SetMonthClosed(folder, month, year, false, reason);
}

// ---- reading ----------------------------------------------------------------

std::vector<JournalRow> ReadJournal(const fs::path& folder, const JournalFilter& filter) {
    std::vector<JournalRow> rows;
    const fs::path company = NormalFolder(folder);
    if (!DbPresent(company)) return rows;
    Db db(DbFile(company), false);
    // The LEFT JOIN gives one row per change, and an entry without changes still gives one row
    // with empty change columns. P entries are hidden because it is not settled whether their
    // write took place.
    std::string sql =
        "SELECT e.id, e.at, e.operator, e.program, e.operation, e.description, e.month,"
        " c.file, c.record, c.employee, c.field, c.before, c.after, c.month"
        " FROM entries e LEFT JOIN changes c ON c.entry = e.id WHERE e.state <> 'P'";
    if (filter.employee) sql += " AND c.employee = :employee";
    if (filter.month) {
        // A change without a month falls back on its entry's month: filter 3 keeps a row with
        // month 0 in an entry of month 3, but not a row of month 4.
        sql += " AND (c.month = :month OR (COALESCE(c.month, 0) = 0 AND e.month = :month))";
    }
    if (filter.year) sql += " AND (e.year = :year OR e.year = 0)";
    // Compared as text: "2011-03-05" sorts before "2011-03-05 00:00:00", so the whole of that day
    // is included.
    if (filter.since) sql += " AND e.at >= :since";
    if (filter.operator_code) sql += " AND e.operator_code = :operator";
    sql += " ORDER BY e.id, c.rowid";
    Statement q(db, sql.c_str());
    // SQLite numbers named parameters by first appearance, and :month counts once although it
    // stands twice. The binds must therefore follow the order of the clauses: with just employee
    // and since set, they are 1 and 2.
    int i = 1;
    if (filter.employee) q.Bind(i++, *filter.employee);
    if (filter.month) q.Bind(i++, std::int64_t{*filter.month});
    if (filter.year) q.Bind(i++, std::int64_t{*filter.year});
    if (filter.since) q.Bind(i++, *filter.since);
    if (filter.operator_code) q.Bind(i++, *filter.operator_code);
    while (q.Step()) {
        JournalRow r;
        r.entry = q.Int(0);
        r.when = q.Text(1);
        r.operator_name = q.Text(2);
        r.program = q.Text(3);
        r.operation = q.Text(4);
        r.description = q.Text(5);
        r.month = static_cast<int>(q.Int(6));
        r.file = q.Text(7);
        r.record = q.OptInt(8);
        r.employee = q.OptInt(9);
        r.field = q.Text(10);
        r.before = q.Text(11);
        r.after = q.Text(12);
        if (!q.Null(13) && q.Int(13) != 0) r.month = static_cast<int>(q.Int(13));
        rows.push_back(std::move(r));
    }
    return rows;
}

std::string JournalSince(int day, int month, int year) {
    // Must match the start of what Now() writes, year first, for the text comparison in
    // ReadJournal: day 5, month 3 of 2011 gives "2011-03-05".
    return std::to_string(year) + "-" + TwoDigits(month) + "-" + TwoDigits(day);
}

const std::vector<std::string>& JournalColumns() {
    // The order is tied to the case numbers in JournalCell, from 0 for NR to 12 for VALOARE NOUA;
    // a column added here needs its case there.
    static const std::vector<std::string> columns = {
        "NR",     "DATA",   "OPERATOR", "PROGRAM", "OPERATIE",      "DESCRIERE",   "LUNA",
        "FISIER", "INREG.", "MARCA",    "CAMP",    "VALOARE VECHE", "VALOARE NOUA"};
    return columns;
}

namespace {

// A row of a record's key fields as "name=value; ..." (a run's results, a
// record added or removed).
bool Summary(const JournalRow& r) {
    // These starts are written by DescribeChangedRecord. The test uses the stored field name, not
    // the caption.
    return r.field.starts_with("REZULTATE (") || r.field.starts_with("INREGISTRARE ");
}

}  // namespace

std::string JournalCell(const JournalRow& r, std::size_t c) {
    switch (c) {
        case 0:
            return std::to_string(r.entry);
        case 1:
            return r.when;
        case 2:
            return r.operator_name;
        case 3:
            return r.program;
        case 4:
            return r.operation;
        case 5:
            return r.description;
        case 6:
            return r.month > 0 ? TwoDigits(r.month) : std::string();
        case 7:
            return r.file;
        case 8:
            return r.record ? std::to_string(*r.record) : std::string();
        case 9:
            return r.employee ? std::to_string(*r.employee) : std::string();
        case 10:
            return FieldCaption(r.file, r.field);
        case 11:
            // Summary rows hold several "name=value" parts, whose names need captions inside the
            // text; other values are shown as stored.
            return Summary(r) ? CaptionedSummary(r.file, r.before) : r.before;
        case 12:
            return Summary(r) ? CaptionedSummary(r.file, r.after) : r.after;
        default:
            return {};
    }
}

std::string JournalCsv(const std::vector<JournalRow>& rows) {
    auto cell = [](const std::string& text) {
        // Quoted when it has a comma, a quote or a line end, with inner quotes doubled: A"B
        // becomes "A""B".
        if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
        std::string quoted = "\"";
        for (char c : text) {
            if (c == '"') quoted += '"';
            quoted += c;
        }
        return quoted + "\"";
    };
    std::string out;
    const auto& columns = JournalColumns();
    for (std::size_t c = 0; c < columns.size(); ++c) out += (c ? "," : "") + cell(columns[c]);
    // The field's stored name last, for the scripts that match it.
    out += ",CAMP TEHNIC\r\n";
    for (const JournalRow& r : rows) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            out += (c ? "," : "") + cell(JournalCell(r, c));
        }
        out += "," + cell(r.field) + "\r\n";
    }
    return out;
}

}  // namespace common
