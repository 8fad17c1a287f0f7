/*
 * Keeps the addresses as text lines keyed by employee code, with one normaliser deciding what
 * counts as an address. Reading passes each stored line through that normaliser again, so a line
 * that no longer qualifies is left out of the map. Writing takes the lock, reads the current file,
 * merges the changes and writes everything back, so a caller passes only the codes that change.
 */
#include "personnel/employee_emails.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "common/company_lock.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"

namespace personnel {

std::optional<std::string> NormalizeEmail(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string();
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // The cast to unsigned makes bytes above 0x7F compare as large values, so `tolower` is
        // only given plain ASCII.
        if (u <= ' ' || u >= 0x7F || c == ',' || c == ';' || c == '<' || c == '>' || c == '"' ||
            c == '(' || c == ')' || c == '\\') {
            return std::nullopt;
        }
        out += static_cast<char>(std::tolower(u));
    }
    const auto at = out.find('@');
    if (at == 0 || at == std::string::npos || out.find('@', at + 1) != std::string::npos) {
        return std::nullopt;
    }
    const std::string domain = out.substr(at + 1);
    const auto dot = domain.find('.');
    if (dot == 0 || dot == std::string::npos || domain.back() == '.' || out.size() > 254) {
        return std::nullopt;
    }
    return out;
}

EmailAddresses ReadEmailAddresses(const std::filesystem::path& company_folder) {
    EmailAddresses out;
    const std::filesystem::path file = common::FileIn(company_folder, kEmailsFile);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return out;
    for (const std::string& line : common::ReadLines(file)) {
        const auto semicolon = line.find(';');
        if (semicolon == std::string::npos) continue;
        const std::string code = line.substr(0, semicolon);
        if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto address = NormalizeEmail(line.substr(semicolon + 1));
        if (!address || address->empty()) continue;
        // When a code stands on two lines, the later one wins.
        out[common::TextToInt(code)] = *address;
    }
    return out;
}

void WriteEmailAddresses(const std::filesystem::path& company_folder,
                         const EmailAddresses& changes) {
    const common::CompanyLock lock(company_folder, common::LockKind::kExclusive,
                                   "ADRESE DE E-MAIL");
    // Read under the lock, so changes stored before it was taken are kept.
    EmailAddresses all = ReadEmailAddresses(company_folder);
    for (const auto& [code, address] : changes) {
        if (address.empty()) {
            all.erase(code);
        } else {
            all[code] = address;
        }
    }
    std::vector<std::string> lines;
    lines.reserve(all.size());
    for (const auto& [code, address] : all) lines.push_back(std::to_string(code) + ";" + address);
    common::WriteLinesAtomic(common::FileIn(company_folder, kEmailsFile), lines);
}

}  // namespace personnel
