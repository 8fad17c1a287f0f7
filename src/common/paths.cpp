/*
 * Turns path texts kept in data files, and file names used by the program, into host paths. One
 * installation root is shared by the whole process: it is set explicitly, or the first reader
 * works it out from the environment and keeps it. Lookups try a name as given and only then read
 * folders for an entry that differs in ASCII case. Set the root before mapping anything, because
 * paths already returned do not follow a later change.
 */
#include "common/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

#include "common/errors.h"

namespace common {

namespace {

// Set before the work starts and read by every thread of a batch: guarded, and
// handed out as a copy.
std::mutex& RootMutex() {
    static std::mutex m;
    return m;
}
// Callers hold RootMutex while they use the reference. An empty path means that no root has been
// chosen yet.
fs::path& RootSlot() {
    static fs::path root;
    return root;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// The link itself is examined, so a symbolic link counts as existing even when its target is gone.
// An error, such as a folder that may not be searched, reads as not existing.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The entry of `folder` whose name equals `name` ignoring ASCII case; empty
// when there is none. Of several, the first in byte order (upper case wins).
fs::path MatchInFolder(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // An empty folder is read as the current one, but the result is still joined to the empty path
    // and so stays relative.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return {};
    std::string best;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string entry = it->path().filename().string();
        if (EqualNoCase(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    if (best.empty()) return {};
    return folder / best;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

fs::path DefaultInstallationRoot() {
    if (const char* root = std::getenv("SALARII_ROOT"); root && *root) return root;
    // XDG: a relative XDG_DATA_HOME is invalid and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return fs::path(xdg) / "salarii";
    }
    return fs::path(HomeFolder()) / ".local" / "share" / "salarii";
}

void SetInstallationRoot(const fs::path& root) {
    std::lock_guard<std::mutex> g(RootMutex());
    RootSlot() = root;
}

fs::path InstallationRoot() {
    std::lock_guard<std::mutex> g(RootMutex());
    fs::path& root = RootSlot();
    // The default is kept once worked out, so later changes of the environment have no effect
    // unless an empty root is set.
    if (root.empty()) root = DefaultInstallationRoot();
    return root;
}

fs::path FindExisting(const fs::path& path) {
    if (path.empty() || Exists(path)) return path;
    fs::path result = path.root_path();
    bool found = true;
    for (const fs::path& part : path.relative_path()) {
        std::string name = part.string();
        // An empty part comes from a trailing slash, and appending it keeps that slash in the
        // result.
        if (!found || name.empty() || name == "." || name == "..") {
            result /= part;
            continue;
        }
        fs::path exact = result / part;
        if (Exists(exact)) {
            result = std::move(exact);
            continue;
        }
        fs::path match = MatchInFolder(result, name);
        if (match.empty()) {
            found = false;  // nothing below a missing component can exist
            result = std::move(exact);
        } else {
            result = std::move(match);
        }
    }
    return result;
}

fs::path MapDosPath(std::string_view dos, const fs::path& base) {
    // A stored text may carry bytes after an embedded NUL; the name ends there.
    if (auto nul = dos.find('\0'); nul != std::string_view::npos) dos = dos.substr(0, nul);

    fs::path start;
    std::size_t pos = 0;
    // The drive letter is dropped, so "C:\DATEN" and "D:\DATEN" both give DATEN under the root,
    // and so does "C:DATEN" without a backslash.
    if (dos.size() >= 2 && dos[1] == ':' &&
        ((dos[0] >= 'A' && dos[0] <= 'Z') || (dos[0] >= 'a' && dos[0] <= 'z'))) {
        start = InstallationRoot();
        pos = 2;
    } else if (!dos.empty() && (dos[0] == '\\' || dos[0] == '/')) {
        start = InstallationRoot();
    } else {
        start = base.empty() ? InstallationRoot() : base;
    }

    // Components are resolved lexically and ".." stops at the starting folder:
    // a path text read from a data file never leads outside the installation.
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (part == "..") {
            // "\SAL2011\..\..\DATEN" pushes SAL2011, pops it, ignores the second ".." because
            // nothing is left, and ends as root/DATEN.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (; pos < dos.size(); ++pos) {
        char c = dos[pos];
        if (c == '\\' || c == '/') {
            flush();
        } else {
            part += c;
        }
    }
    flush();

    fs::path result = start;
    for (const std::string& p : parts) result /= p;
    return FindExisting(result);
}

// The name must be a single component, so separators and NUL are refused by an exception. When no
// entry matches, the result still uses the folder's real spelling, which lets a caller create the
// file there.
fs::path FileIn(const fs::path& folder, std::string_view name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        throw FileError("NUME DE FISIER INVALID: " + std::string(name), folder);
    }
    fs::path exact = folder / name;
    if (Exists(exact)) return exact;
    fs::path dir = FindExisting(folder);
    fs::path match = MatchInFolder(dir, std::string(name));
    return match.empty() ? dir / name : match;
}

fs::path CommonFolder() {
    return FindExisting(InstallationRoot() / "TP55" / "SAL2010");
}

namespace {

// Absolute, without "." or ".." and without a trailing slash.
fs::path Normal(const fs::path& folder, std::error_code& ec) {
    fs::path p = fs::absolute(folder, ec).lexically_normal();
    // "/a/b/" has an empty last component; without this step its parent would be "/a/b" again and
    // comparisons with "/a/b" would fail. "/" itself is left alone.
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

std::optional<fs::path> InstallationAbove(fs::path folder) {
    for (;;) {
        std::error_code ec;
        if (fs::is_directory(FindExisting(folder / "TP55" / "SAL2010"), ec)) return folder;
        // The root folder has been tested by now, and its parent is itself, so the walk must end
        // here.
        if (!folder.has_relative_path()) return std::nullopt;
        folder = folder.parent_path();
    }
}

}  // namespace

std::optional<fs::path> InstallationOf(const fs::path& folder) {
    std::error_code ec;
    const fs::path given = Normal(folder, ec);
    if (ec) return std::nullopt;
    if (auto found = InstallationAbove(given)) return found;
    const fs::path real = Normal(fs::weakly_canonical(given, ec), ec);
    if (ec || real == given) return std::nullopt;
    return InstallationAbove(real);
}

bool FolderHolds(const fs::path& outer, const fs::path& inner) {
    std::error_code ec;
    const fs::path a = Normal(fs::weakly_canonical(Normal(outer, ec), ec), ec);
    if (ec) return false;
    const fs::path b = Normal(fs::weakly_canonical(Normal(inner, ec), ec), ec);
    if (ec) return false;
    // The comparison goes by components: "/r/a/b" against "/r/a" gives "b", the same folder gives
    // ".", and "/r/ab" gives "../ab", which is refused although the text begins alike.
    const fs::path rel = b.lexically_relative(a);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace common
