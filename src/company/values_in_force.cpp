/*
 * Turns the month table's text into one month's coefficients file. Each line is parsed into an
 * entry, the newest entry that applies is picked for every coefficients line, and the result is
 * handed out only when no line went without one. Parsing is strict and throws at the first bad
 * line, so the picking step can index its array by an entry's line unchecked. Finding the table's
 * path is a separate step that reads no entries.
 */
#include "company/values_in_force.h"

#include <cctype>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"

namespace company {

namespace fs = std::filesystem;

namespace {

std::size_t SkipBlanks(const std::string& s, std::size_t pos) {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
    return pos;
}

std::size_t TokenEnd(const std::string& s, std::size_t pos) {
    while (pos < s.size() && s[pos] != ' ' && s[pos] != '\t') ++pos;
    return pos;
}

// Empty text is refused because std::stoi, which callers run next, throws on it. The cast keeps
// negative char values out of isdigit, where they are undefined.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// "LL.AAAA" as year * 100 + month, 0 when it is not such a month.
int MonthOf(std::string_view token) {
    // The fixed length makes both slices valid: "03.2024" gives 202403, while "3.2024" has six
    // characters and is refused. Real results start at 199001, so 0 is free to mean failure.
    if (token.size() != 7 || token[2] != '.') return 0;
    if (!AllDigits(token.substr(0, 2)) || !AllDigits(token.substr(3))) return 0;
    const int month = std::stoi(std::string(token.substr(0, 2)));
    const int year = std::stoi(std::string(token.substr(3)));
    if (month < 1 || month > 12 || year < 1990) return 0;
    return year * 100 + month;
}

[[noreturn]] void Bad(const fs::path& file, std::size_t number, const std::string& what) {
    throw common::FileError("TABELUL VALORILOR IN VIGOARE " + file.string() + ", LINIA " +
                                std::to_string(number) + ": " + what,
                            file);
}

}  // namespace

ValuesInForceTable ParseValuesInForce(const std::vector<std::string>& lines, const fs::path& file) {
    ValuesInForceTable table;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& text = lines[n];
        std::size_t pos = SkipBlanks(text, 0);
        if (pos == text.size() || text[pos] == ';') continue;
        std::size_t end = TokenEnd(text, pos);
        const int from = MonthOf(std::string_view(text).substr(pos, end - pos));
        if (from == 0) Bad(file, n + 1, "NU INCEPE CU O LUNA LL.AAAA");
        pos = SkipBlanks(text, end);
        end = TokenEnd(text, pos);
        const std::string number = text.substr(pos, end - pos);
        // The two-digit cap keeps std::stoi from overflowing. A missing number, "x" or "007"
        // becomes 0 and fails the range test below.
        const int line = AllDigits(number) && number.size() <= 2 ? std::stoi(number) : 0;
        if (line < 1 || line > kTaxAllLines) {
            Bad(file, n + 1,
                "LINIA IMPOZITARULUI TREBUIE SA FIE INTRE 1 SI " + std::to_string(kTaxAllLines));
        }
        ValuesInForceEntry entry{from, line - 1, text.substr(SkipBlanks(text, end))};
        if (TaxLineValuesPresent({entry.text}, 0) == 0) Bad(file, n + 1, "NU ARE NICIO VALOARE");
        table.entries.push_back(std::move(entry));
    }
    return table;
}

ValuesInForceTable ReadValuesInForce(const fs::path& file) {
    return ParseValuesInForce(common::ReadLines(file), file);
}

bool MonthValues::Complete() const {
    for (int f : from) {
        if (f == 0) return false;
    }
    return true;
}

MonthValues ValuesOfMonth(const ValuesInForceTable& table, int month, int year) {
    const int ym = year * 100 + month;
    MonthValues out;
    // Points into the table's entries, which stay unchanged during the call.
    std::array<const ValuesInForceEntry*, kTaxAllLines> chosen{};
    for (const ValuesInForceEntry& e : table.entries) {
        if (e.from > ym) continue;
        const auto k = static_cast<std::size_t>(e.line);
        // Entries need no order in the file. With entries for 202401 and 202403, month 202402
        // keeps the first. The >= lets a later entry for the same month replace an earlier one.
        if (chosen[k] == nullptr || e.from >= chosen[k]->from) chosen[k] = &e;
    }
    for (int line = 0; line < kTaxAllLines; ++line) {
        const ValuesInForceEntry* e = chosen[static_cast<std::size_t>(line)];
        if (e == nullptr) continue;
        ParseTaxTableLine(out.file, line, e->text);
        out.from[static_cast<std::size_t>(line)] = e->from;
    }
    return out;
}

fs::path ValuesInForceFile(const fs::path& company_folder) {
    const fs::path installed = common::FileIn(common::CommonFolder(), kValuesInForceFile);
    if (common::FileSizeOf(installed) > 0 || company_folder.empty()) return installed;
    fs::path folder = fs::absolute(company_folder).lexically_normal();
    // A trailing separator leaves an empty last component; without dropping it, the two parent
    // steps below would climb one folder too few.
    if (folder.filename().empty()) folder = folder.parent_path();
    const fs::path root = folder.parent_path().parent_path();
    const fs::path beside =
        common::FileIn(common::FindExisting(root / "TP55" / "SAL2010"), kValuesInForceFile);
    // An empty file counts as absent, and when neither exists the common folder's path is
    // returned.
    return common::FileSizeOf(beside) > 0 ? beside : installed;
}

std::optional<TaxTableFile> ValuesInForceFor(const fs::path& table_file, int month, int year) {
    if (common::FileSizeOf(table_file) <= 0) return std::nullopt;
    MonthValues values = ValuesOfMonth(ReadValuesInForce(table_file), month, year);
    if (!values.Complete()) return std::nullopt;
    // Complete has just shown that every line was filled, so the extra ones can be marked present.
    values.file.extra_present.fill(true);
    return values.file;
}

std::string NoValuesInForceMessage(int month, int year) {
    return "NU EXISTA VALORI IN VIGOARE PENTRU LUNA " + common::TwoDigits(month) + "." +
           std::to_string(year) + " (" + std::string(kValuesInForceFile) + ")";
}

}  // namespace company
