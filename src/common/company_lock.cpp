/*
 * Guards a company folder against conflicting use, by other programs and by other threads of this
 * one. Inside the process a registry keyed by the folder's canonical path gives each folder to one
 * thread at a time, and that thread may nest holds; between processes a kernel lock on one byte of
 * the lock file decides. A CompanyLock first waits for other threads, then polls for the kernel
 * lock under the same deadline, then records itself in the file; its destructor undoes this. The
 * holders' lines serve to tell a waiting operator who has the folder and grant nothing themselves.
 */
#include "common/company_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "common/file_io.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// Byte 0 of the lock file is the company lock; byte 1 guards the holders'
// lines the file holds (who, since when), edited by each holder in turn.
constexpr off_t kLockByte = 0;
constexpr off_t kInfoByte = 1;
constexpr auto kRetryPause = std::chrono::milliseconds(50);

// Negative until a wait is set or CompanyLockWait() is first asked.
std::atomic<long long> wait_ms{-1};

std::mutex& IdentityMutex() {
    static std::mutex m;
    return m;
}
// Starts as the process name the kernel reports. Callers hold IdentityMutex() for as long as they
// use the reference, as they do for OperatorCode().
std::string& ProgramName() {
    static std::string name = [] {
        std::string comm;
        if (FILE* f = std::fopen("/proc/self/comm", "r")) {
            char buf[64] = {};
            if (std::fgets(buf, sizeof buf, f)) comm = buf;
            std::fclose(f);
        }
        while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\r')) comm.pop_back();
        return comm.empty() ? std::string("salarii") : comm;
    }();
    return name;
}
std::string& OperatorCode() {
    static std::string code;
    return code;
}
// The operator logged in on this thread, when it set one: the companies of a
// batch computed side by side each name theirs.
std::optional<std::string>& ThreadOperatorCode() {
    thread_local std::optional<std::string> code;
    return code;
}

LockWaitHook& WaitHook() {
    static LockWaitHook hook;
    return hook;
}

// One folder held by this process. Empty `kinds` means that it is free; `fd` is -1 when the lock
// file could not be opened, and the hold then counts inside this process alone. `kernel_exclusive`
// records what the kernel granted, which can differ from the kinds asked for.
struct Entry {
    int fd = -1;
    bool writable = false;
    bool kernel_exclusive = false;
    std::thread::id owner;
    std::vector<LockKind> kinds;  // the nested holds, outermost first
    std::string what;             // of the outermost exclusive hold
    std::string since;
    std::uint64_t hold = 0;  // new at each first hold
};

// Guards the registry and its entries. The condition variable is notified whenever an entry is
// erased, which is when a thread waiting for that folder may go on.
std::mutex registry_mutex;
std::condition_variable registry_cv;
// Never destroyed: a lock still held at exit is let go by the kernel.
std::map<std::string, Entry>& Registry() {
    static auto* entries = new std::map<std::string, Entry>;
    return *entries;
}

// Different spellings of one folder must give one key, or two threads could hold it side by side:
// "/data/firma/" and "/data/./firma" both become "/data/firma". When the path cannot be resolved,
// a purely textual cleanup is used. An empty folder gives an empty key, which the constructor
// takes as nothing to lock.
std::string KeyOf(const fs::path& folder) {
    if (folder.empty()) return {};
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec || canonical.empty()) canonical = fs::absolute(folder, ec).lexically_normal();
    if (canonical.empty()) canonical = folder;
    std::string key = canonical.string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

// Locks or unlocks a single byte and returns 0 or the errno. These locks belong to the open file
// description and not to the process, so closing another descriptor of the same file does not drop
// them; l_pid has to be 0 for them. Without `wait`, a byte held elsewhere gives EAGAIN or EACCES
// at once.
int SetLock(int fd, short type, off_t start, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = 1;
    fl.l_pid = 0;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) != 0) {
        if (errno == EINTR) continue;
        return errno;
    }
    return 0;
}

std::string Now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &tm);
    return buf;
}

// Signal 0 delivers nothing and just tests the pid; EPERM means that the process exists under
// another user. Pids of 0 or below are refused because kill() would take them for process groups.
bool Alive(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

std::string ReadAllFd(int fd) {
    std::string data;
    char buf[4096];
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buf, sizeof buf, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        data.append(buf, static_cast<std::size_t>(got));
        at += got;
        if (data.size() > (1u << 20)) break;  // not a lock file of ours
    }
    return data;
}

struct HolderLine {
    long pid = 0;
    char kind = 'S';
    std::string since, program, operator_code, what;
};

std::vector<HolderLine> ParseHolders(const std::string& data) {
    std::vector<HolderLine> out;
    std::istringstream in(data);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            cells.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        // A holder's line has six tab-separated cells; a shorter one, or one whose pid is not a
        // whole number, is passed over.
        if (cells.size() < 6) continue;
        HolderLine h;
        char* end = nullptr;
        h.pid = std::strtol(cells[0].c_str(), &end, 10);
        if (end == cells[0].c_str() || *end != '\0') continue;
        h.kind = cells[1].empty() ? 'S' : cells[1][0];
        h.since = cells[2];
        h.program = cells[3];
        h.operator_code = cells[4];
        h.what = cells[5];
        out.push_back(std::move(h));
    }
    return out;
}

// Rewrites this process's line of the holders (none when `kind` is 0).
void WriteHolderLine(const Entry& e, char kind) {
    if (e.fd < 0 || !e.writable) return;
    // The whole file is read, changed and written back under the info byte's lock, so two
    // processes editing at once cannot lose each other's lines.
    if (SetLock(e.fd, F_WRLCK, kInfoByte, true) != 0) return;
    const long me = static_cast<long>(::getpid());
    std::string out;
    for (const HolderLine& h : ParseHolders(ReadAllFd(e.fd))) {
        // This process's old line goes because a new one may follow below; lines of ended
        // processes go too, so what a killed program left behind disappears at the next edit.
        if (h.pid == me || !Alive(h.pid)) continue;
        out += std::to_string(h.pid) + "\t" + h.kind + "\t" + h.since + "\t" + h.program + "\t" +
               h.operator_code + "\t" + h.what + "\n";
    }
    if (kind != 0) {
        std::string program, code;
        {
            std::lock_guard<std::mutex> g(IdentityMutex());
            program = ProgramName();
            code = ThreadOperatorCode() ? *ThreadOperatorCode() : OperatorCode();
        }
        // Tabs and line ends separate cells and lines, so inside a value they become blanks.
        auto clean = [](std::string s) {
            for (char& c : s) {
                if (c == '\t' || c == '\n' || c == '\r') c = ' ';
            }
            return s;
        };
        out += std::to_string(me) + "\t" + kind + "\t" + e.since + "\t" + clean(program) + "\t" +
               clean(code) + "\t" + clean(e.what) + "\n";
    }
    // The new text overwrites from the start and the file is cut afterwards: with 120 bytes
    // replaced by 80, the last 40 would otherwise remain as stale lines.
    if (WriteFully(e.fd, out.data(), out.size(), 0) == 0) {
        [[maybe_unused]] int ignored = ::ftruncate(e.fd, static_cast<off_t>(out.size()));
    }
    SetLock(e.fd, F_UNLCK, kInfoByte, false);
}

std::string DescribeHolders(int fd) {
    if (fd < 0) return {};
    // If the guard cannot be had the file is read all the same, since the result is just text for
    // a message.
    const bool guarded = SetLock(fd, F_RDLCK, kInfoByte, true) == 0;
    const std::string data = ReadAllFd(fd);
    if (guarded) SetLock(fd, F_UNLCK, kInfoByte, false);
    const long me = static_cast<long>(::getpid());
    std::vector<HolderLine> writers, readers;
    for (HolderLine& h : ParseHolders(data)) {
        if (h.pid == me || !Alive(h.pid)) continue;
        (h.kind == 'E' ? writers : readers).push_back(std::move(h));
    }
    std::string text;
    // Writers are named before readers, and readers are marked "citire".
    for (const auto* list : {&writers, &readers}) {
        for (const HolderLine& h : *list) {
            if (!text.empty()) text += "; ";
            text += h.program;
            if (!h.what.empty()) text += " - " + h.what;
            if (!h.operator_code.empty()) text += ", operator " + h.operator_code;
            text += ", din " + h.since + ", pid " + std::to_string(h.pid);
            if (h.kind != 'E') text += ", citire";
        }
    }
    return text;
}

int OpenLockFile(const fs::path& folder, bool& writable) {
    const fs::path path = folder / std::string(kCompanyLockFile);
    // A write lock needs a descriptor open for writing. Where that is refused, an existing file is
    // opened for reading, which is enough for a shared lock; `writable` tells the caller which it
    // got.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    writable = fd >= 0;
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

[[noreturn]] void ThrowBusy(const fs::path& folder, const std::string& holders) {
    std::string message = "SOCIETATEA " + folder.string() + " ESTE FOLOSITA DE ALT PROGRAM";
    if (!holders.empty()) message += " (" + holders + ")";
    message += ": NU S-A MODIFICAT NIMIC. INCERCATI DIN NOU DUPA CE TERMINA";
    throw CompanyBusyError(message, folder / std::string(kCompanyLockFile));
}

bool AnyExclusive(const std::vector<LockKind>& kinds) {
    for (LockKind k : kinds) {
        if (k == LockKind::kExclusive) return true;
    }
    return false;
}

}  // namespace

void SetLockHolderProgram(std::string program) {
    std::lock_guard<std::mutex> g(IdentityMutex());
    ProgramName() = std::move(program);
}

void SetLockHolderOperator(std::string operator_code) {
    // The code is stored for this thread and also as the process-wide default, which threads that
    // set none of their own write into their lines.
    ThreadOperatorCode() = operator_code;
    std::lock_guard<std::mutex> g(IdentityMutex());
    OperatorCode() = std::move(operator_code);
}

std::string LockHolderProgram() {
    std::lock_guard<std::mutex> g(IdentityMutex());
    return ProgramName();
}

std::string LockHolderOperator() {
    std::lock_guard<std::mutex> g(IdentityMutex());
    return OperatorCode();
}

void SetCompanyLockWait(std::chrono::milliseconds wait) {
    wait_ms = wait.count();
}

std::chrono::milliseconds CompanyLockWait() {
    long long ms = wait_ms;
    if (ms < 0) {
        ms = 5000;
        // The variable counts when all of it is a number of 0 or more: "250" is taken, "250ms"
        // leaves the 5000. The result is kept, so the environment is read once.
        if (const char* env = std::getenv("SALARII_LOCK_WAIT_MS")) {
            char* end = nullptr;
            const long long v = std::strtoll(env, &end, 10);
            if (end != env && *end == '\0' && v >= 0) ms = v;
        }
        wait_ms = ms;
    }
    return std::chrono::milliseconds(ms);
}

void SetLockWaitHook(LockWaitHook hook) {
    WaitHook() = std::move(hook);
}

// Takes the folder for the calling thread or throws CompanyBusyError at the deadline. A thread
// that already holds it passes the first wait at once, which is what makes nesting possible; other
// threads wait even if both sides want a shared hold.
CompanyLock::CompanyLock(const fs::path& folder, LockKind kind, std::string_view what)
    : key_(KeyOf(folder)), kind_(kind) {
    if (key_.empty()) return;  // no folder: nothing of a company to hold
    const auto me = std::this_thread::get_id();
    // One deadline covers both waits, for other threads and for other processes. With a wait of 0
    // the kernel lock is still tried once.
    const auto deadline = std::chrono::steady_clock::now() + CompanyLockWait();
    std::unique_lock<std::mutex> guard(registry_mutex);
    Entry* e = &Registry()[key_];
    // Another thread of this process on the same company: wait for it.
    while (!e->kinds.empty() && e->owner != me) {
        if (registry_cv.wait_until(guard, deadline) == std::cv_status::timeout &&
            !e->kinds.empty() && e->owner != me) {
            ThrowBusy(folder, "alt fir al acestui program");
        }
        e = &Registry()[key_];
    }
    const bool first = e->kinds.empty();
    if (first) {
        e->fd = OpenLockFile(key_, e->writable);
        e->owner = me;
        e->kernel_exclusive = false;
        e->since = Now();
        e->what.clear();
        static std::uint64_t holds = 0;
        // Nested holds keep this number, so a caller can tell whether it is still within the same
        // outermost hold.
        e->hold = ++holds;
    }
    // The kernel is asked on the first hold and when an exclusive hold is nested in a shared one.
    // A shared hold inside an exclusive one asks for nothing, as the stronger lock already covers
    // it.
    const bool need =
        e->fd >= 0 && (first || (kind == LockKind::kExclusive && !e->kernel_exclusive));
    // Reserved before the wait, so other threads queue behind this one.
    e->kinds.push_back(kind);
    if (kind == LockKind::kExclusive && e->what.empty()) e->what = std::string(what);
    if (first && kind == LockKind::kShared) e->what = std::string(what);
    if (need) {
        const int fd = e->fd;
        const bool exclusive = kind == LockKind::kExclusive;
        // Released while polling, so that threads working on other companies are not held up.
        guard.unlock();
        int err = 0;
        bool told = false;
        std::string holders;
        for (;;) {
            // A write lock on a read-only descriptor would fail with EBADF, so that answer is
            // given without asking.
            err = (exclusive && !e->writable)
                      ? EBADF
                      : SetLock(fd, exclusive ? F_WRLCK : F_RDLCK, kLockByte, false);
            // Just these two errors mean that someone else holds the byte; any other will not pass
            // by waiting, so the loop ends.
            if (err == 0 || (err != EAGAIN && err != EACCES)) break;
            if (std::chrono::steady_clock::now() >= deadline) break;
            if (!told) {
                holders = DescribeHolders(fd);
                told = true;
            }
            // Each pause: a window keeps repainting its wait window.
            if (WaitHook()) WaitHook()(holders, false);
            std::this_thread::sleep_for(kRetryPause);
        }
        // Closes the wait for the hook, whether the lock was won or not, if a wait was announced.
        if (told && WaitHook()) WaitHook()(holders, true);
        guard.lock();
        // The kind pushed above kept the entry from being erased while the mutex was free.
        e = &Registry()[key_];
        if (err == EAGAIN || err == EACCES) {
            holders = DescribeHolders(fd);
            // The destructor does not run for a constructor that throws, so the reservation is
            // undone here. After a failed upgrade the outer shared hold and its lock remain; a
            // failed first hold is closed and erased.
            e->kinds.pop_back();
            if (e->kinds.empty()) {
                ::close(e->fd);
                Registry().erase(key_);
                registry_cv.notify_all();
            }
            ThrowBusy(folder, holders);
        }
        // Any other error (a read-only copy, a file system without locks):
        // held without the kernel's lock, as a folder that cannot be locked.
        if (err == 0) {
            if (exclusive) e->kernel_exclusive = true;
            WriteHolderLine(*e, e->kernel_exclusive ? 'E' : 'S');
        }
    }
    taken_ = true;
}

// Drops the innermost kind, whichever object is being destroyed, so nested locks have to end in
// the reverse order of their creation, as scoped objects do.
CompanyLock::~CompanyLock() {
    if (!taken_) return;
    std::lock_guard<std::mutex> guard(registry_mutex);
    auto found = Registry().find(key_);
    if (found == Registry().end()) return;
    Entry& e = found->second;
    if (!e.kinds.empty()) e.kinds.pop_back();
    if (e.kinds.empty()) {
        if (e.fd >= 0) {
            // Done before the close, while the descriptor is still open to edit the file.
            WriteHolderLine(e, 0);
            ::close(e.fd);  // lets go of the lock
        }
        Registry().erase(found);
        registry_cv.notify_all();
        return;
    }
    // With a shared hold outside and an exclusive one just ended, the kernel lock is weakened to
    // shared. With an exclusive hold outside and a shared one ended, nothing changes.
    if (e.kernel_exclusive && !AnyExclusive(e.kinds) && e.fd >= 0) {
        // The outer hold is shared again: others may read from now on.
        if (SetLock(e.fd, F_RDLCK, kLockByte, false) == 0) {
            e.kernel_exclusive = false;
            WriteHolderLine(e, 'S');
        }
    }
}

// Answers for the calling thread alone, and an exclusive hold satisfies a question about a shared
// one. It goes by the registry, so a folder held without the kernel's lock counts as held.
bool HoldsCompanyLock(const fs::path& folder, LockKind kind) {
    const std::string key = KeyOf(folder);
    if (key.empty()) return false;
    std::lock_guard<std::mutex> guard(registry_mutex);
    auto found = Registry().find(key);
    if (found == Registry().end() || found->second.kinds.empty()) return false;
    if (found->second.owner != std::this_thread::get_id()) return false;
    return kind == LockKind::kShared || AnyExclusive(found->second.kinds);
}

// Hold numbers start at 1, so 0 means that this thread does not hold the folder.
std::pair<std::uint64_t, std::string> CompanyLockHold(const fs::path& folder) {
    const std::string key = KeyOf(folder);
    std::lock_guard<std::mutex> guard(registry_mutex);
    auto found = Registry().find(key);
    if (found == Registry().end() || found->second.kinds.empty() ||
        found->second.owner != std::this_thread::get_id()) {
        return {0, {}};
    }
    return {found->second.hold, found->second.what};
}

// Opening is what creates the file; an existing one keeps its contents.
void CreateCompanyLockFile(const fs::path& folder) {
    bool writable = false;
    const int fd = OpenLockFile(folder, writable);
    if (fd >= 0) ::close(fd);
}

// Takes no company lock, so it can be asked while others hold the folder. This process is left out
// of the answer, and the text is empty when nobody else is listed or the file cannot be opened.
std::string CompanyLockHolders(const fs::path& folder) {
    bool writable = false;
    const int fd = OpenLockFile(folder, writable);
    if (fd < 0) return {};
    std::string text = DescribeHolders(fd);
    ::close(fd);
    return text;
}

}  // namespace common
