/*
 * Reads, creates and rewrites the company settings text file, and turns its lines into the values
 * the rest of the program works with. ReadCompanySettings runs the whole path: check the file,
 * create it if absent, split it into a CompanySettingsFile, then parse that into CompanySettings.
 * Writing starts from the stored lines, not from the parsed values, because parsing drops or
 * corrects some of the text. The file name is state shared by the whole run, so a switch must come
 * before the reads it is meant to affect. The helpers at the end convert single lines for the
 * window and maintain small separate text files.
 */
#include "company/company_settings.h"

#include <algorithm>
#include <cstdio>

#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_limits.h"

namespace company {

namespace fs = std::filesystem;

namespace {

// Looked up at each call through CompanySettingsFileName, so a change affects later reads but not
// a path already built.
std::string g_settings_file_name{kSettingsFileName};
bool g_legacy_name_requested = false;

constexpr std::array<std::string_view, kSettingsHeadLines> kTemplateHead = {
    "Den.societate",
    "Cod fiscal",
    "Localitate",
    "Judet",
    "Strada",
    "Nr",
    "Codpostal",
    "Etaj",
    "Ap",
    "Scara",
    "Bl",
    "Sector",
    "J00/00000/0000",
    "banca1",
    "fil1",
    "cont1",
    "banca2",
    "fil2",
    "cont2",
    "banca3",
    "fil3",
    "cont3",
    "banca4",
    "fil4",
    "cont4",
    "Tipang",
    "Zisalarii",
    "tipsoc,tipcard,tipret",
    "Numerep",
    "Functie",
    "Maxlin",
};

// The four count lines of a new file (count not aligned, as the template has them).
constexpr std::array<std::string_view, kSettingsListCount> kTemplateCountLines = {
    "0    Nr. sporuri proc. la tarifar",
    "0    Nr. sporuri proc. la ore lucrate",
    "0    Nr. sporuri in suma fixa",
    "0    Nr. tipuri retineri (den:16, cont)",
};

// A count of 3 gives "    3", then four blanks and the label. The label of the deduction list
// starts with a blank of its own, so five blanks show there.
std::string CountLine(std::size_t count, std::string_view label) {
    char number[16];
    std::snprintf(number, sizeof number, "%5zu", count);
    return std::string(number) + "    " + std::string(label);
}

// The CAS county code that a county's first letter implies; empty for other letters.
std::string_view CasCodeOfCountyLetter(char letter) {
    // The match is case-sensitive: a county written with a small 'b' gets no code from here.
    switch (letter) {
        case 'B':
            return "411";
        case 'C':
            return "131";
        case 'I':
            return "211";
        case 'S':
            return "471";
        case 'T':
            return "361";
        default:
            return {};
    }
}

}  // namespace

const std::string& CompanySettingsFileName() {
    return g_settings_file_name;
}

void SetCompanySettingsFileName(std::string_view name) {
    g_settings_file_name = name;
}

void NoteStartArgument(std::string_view first_argument) {
    // The text may stand anywhere in the argument, and a later call replaces the earlier answer.
    g_legacy_name_requested = first_argument.find("2007") != std::string_view::npos;
}

void SwitchSettingsFileNameOnFirstOpen() {
    if (!g_legacy_name_requested) return;
    // Clearing the request makes the switch happen once, so a name set afterwards with
    // SetCompanySettingsFileName is not overwritten when the window opens again.
    g_legacy_name_requested = false;
    g_settings_file_name = kLegacySettingsFileName;
}

CompanySettingsFile CompanySettingsTemplate() {
    CompanySettingsFile file;
    // The lists are left empty, so formatting this template gives four counts of 0.
    for (int i = 0; i < kSettingsHeadLines; ++i) file.head[i] = kTemplateHead[i];
    file.phone = "Telefon";
    file.email = "Email";
    file.signatures = "Semnaturi";
    file.cas_county_line = "Cod judet CAS";
    file.fax = "Fax";
    return file;
}

CompanySettingsFile ReadCompanySettingsFile(const fs::path& path) {
    std::vector<std::string> lines;
    if (common::FileSizeOf(path) > 0) lines = common::ReadLines(path);
    std::size_t next = 0;
    auto take = [&]() -> std::string {
        // The position never passes the end of the lines, which keeps the subtraction lines.size()
        // - next below from wrapping around.
        return next < lines.size() ? lines[next++] : std::string();
    };

    CompanySettingsFile file;
    for (auto& line : file.head) line = take();
    for (int i = 0; i < kSettingsListCount; ++i) {
        auto& list = file.lists[i];
        const std::int32_t count = common::TextToInt(take());
        const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
        // With a count of 12 and 5 lines left, a bonus list takes those 5 and is then padded to
        // 10, its capacity. With 20 lines left it takes all 12 and needs no padding.
        const std::size_t available = std::min(wanted, lines.size() - next);
        list.assign(lines.begin() + static_cast<std::ptrdiff_t>(next),
                    lines.begin() + static_cast<std::ptrdiff_t>(next + available));
        // Moves past every name taken, even those beyond the table capacity; otherwise the next
        // count line would be read from the middle of this list.
        next += available;
        // Names missing at the end of a short file read as empty texts (within the table).
        const std::size_t padded = std::min<std::size_t>(wanted, ListCapacity(i));
        if (list.size() < padded) list.resize(padded);
    }
    file.phone = take();
    file.email = take();
    file.signatures = take();
    file.cas_county_line = take();
    file.fax = take();
    return file;
}

std::vector<std::string> FormatCompanySettingsFile(const CompanySettingsFile& file) {
    std::vector<std::string> lines(file.head.begin(), file.head.end());
    for (int i = 0; i < kSettingsListCount; ++i) {
        // The count comes from the list itself, so it always agrees with the names that follow.
        // The label is the standard one, whatever text the count line had when it was read.
        lines.push_back(CountLine(file.lists[i].size(), kSettingsListLabels[i]));
        lines.insert(lines.end(), file.lists[i].begin(), file.lists[i].end());
    }
    lines.push_back(file.phone);
    lines.push_back(file.email);
    lines.push_back(file.signatures);
    lines.push_back(file.cas_county_line);
    lines.push_back(file.fax);
    return lines;
}

void WriteCompanySettingsFile(const fs::path& path, const CompanySettingsFile& file) {
    common::WriteLinesAtomic(path, FormatCompanySettingsFile(file));
}

bool EnsureCompanySettingsFile(const fs::path& company_folder) {
    const fs::path path = common::FileIn(company_folder, CompanySettingsFileName());
    // A file with any content is left untouched.
    if (common::FileSizeOf(path) >= 1) return false;
    std::vector<std::string> lines(kTemplateHead.begin(), kTemplateHead.end());
    lines.insert(lines.end(), kTemplateCountLines.begin(), kTemplateCountLines.end());
    const CompanySettingsFile blank = CompanySettingsTemplate();
    lines.push_back(blank.phone);
    lines.push_back(blank.email);
    lines.push_back(blank.signatures);
    lines.push_back(blank.cas_county_line);
    lines.push_back(blank.fax);
    common::WriteLinesAtomic(path, lines);
    return true;
}

CompanySettings::CompanySettings() {
    // A blank means "no flag", the same value ParseCompanySettings resets to; the default
    // initializer alone would leave zero characters.
    for (auto& flags : bonus_flag) flags.fill(' ');
}

bool ParseCompanySettings(const CompanySettingsFile& file, CompanySettings& s) {
    // The object may hold values from an earlier read, and names past the new counts would
    // otherwise survive.
    for (int g = 0; g < kBonusGroups; ++g) {
        s.bonus_names[g].fill(common::CountedText<35>{});
        s.bonus_flag[g].fill(' ');
        s.bonus_count[g] = 0;
    }
    s.deduction_types.fill(DeductionType{});
    s.deduction_count = 0;

    const auto& h = file.head;
    s.company_name = h[kLineCompanyName];

    const std::string& fiscal = h[kLineFiscalCode];
    const std::size_t blank = fiscal.find(' ');
    // "123 1" gives code "123" and flag '1'. Without a blank the whole line is the code and the
    // flag stays '0'; with two blanks in a row the flag also stays '0', since only the character
    // right after the first blank is looked at.
    s.fiscal_code = fiscal.substr(0, blank);
    s.fiscal_flag = '0';
    if (blank != std::string::npos && blank + 1 < fiscal.size() &&
        (fiscal[blank + 1] == '0' || fiscal[blank + 1] == '1')) {
        s.fiscal_flag = fiscal[blank + 1];
    }

    s.locality = h[kLineLocality];
    s.county = h[kLineCounty];
    if (!s.county.empty()) {
        const std::string_view code = CasCodeOfCountyLetter(s.county[0]);
        // Unknown letters leave the earlier code in place. This step runs before the stored county
        // code line is examined, so a valid line there wins.
        if (!code.empty()) s.cas_county_code = code;
    }
    s.street = h[kLineStreet];
    s.street_number = h[kLineStreetNumber];
    s.postal_code = h[kLinePostalCode];
    s.floor = h[kLineFloor];
    s.apartment = h[kLineApartment];
    s.staircase = h[kLineStaircase];
    s.block = h[kLineBlock];
    s.sector = h[kLineSector];
    s.trade_register_no = h[kLineTradeRegisterNo];
    for (int b = 0; b < kBankCount; ++b) {
        s.bank[b].name = h[BankLine(b, kBankName)];
        s.bank[b].branch = h[BankLine(b, kBankBranch)];
        s.bank[b].account = h[BankLine(b, kBankAccount)];
    }
    s.employer_type = common::TextToInt(h[kLineEmployerType]);
    s.pay_day = common::TextToInt(h[kLinePayDay]);

    std::string types = h[kLineTypes];
    // Padding makes the three index reads below valid: "1" becomes "100".
    if (types.size() < 3) types.resize(3, '0');
    s.company_type_flag = types[0] == '1' ? '1' : '0';
    s.card_type = types[1];
    s.deduction_mode = (types[2] >= '1' && types[2] <= '9') ? types[2] : '0';

    s.representative_name = h[kLineRepresentativeName];
    s.representative_function = h[kLineRepresentativeFunction];
    s.lines_per_page = common::TextToInt(h[kLineLinesPerPage]);
    // A page needs a positive length; 0 (or a negative) takes the standard 66.
    if (s.lines_per_page <= 0) s.lines_per_page = 66;

    int stored_bonuses = 0;
    for (int g = 0; g < kBonusGroups; ++g) {
        const auto& names = file.lists[g];
        const int kept = std::min<int>(static_cast<int>(names.size()), kMaxBonusNames);
        // Adds up the stored names, including those beyond the table, so groups of 4, 4 and 3
        // total 11 and trigger the warning although each fits its own limit.
        stored_bonuses += static_cast<int>(names.size());
        for (int i = 0; i < kept; ++i) {
            s.bonus_names[g][i] = names[i];  // the first 35 characters
            const char first = names[i].empty() ? ' ' : names[i][0];
            if (g == kBonusGroupFixed) {
                if (first == 'x') s.bonus_flag[g][i] = 'x';
            } else if (first == '*') {
                s.bonus_flag[g][i] = '*';
            }
        }
        // A group with 10 names keeps all ten in the table, but its count says 9.
        s.bonus_count[g] = std::min(kept, kMaxBonusesUsed);
    }

    const auto& deductions = file.lists[kListDeductionTypes];
    s.deduction_count = std::min<int>(static_cast<int>(deductions.size()), kMaxDeductionTypes);
    for (int i = 0; i < s.deduction_count; ++i) {
        s.deduction_types[i].name = deductions[i];  // the first 35 characters
        // The number is taken from the full line, so an account standing after the 35th character
        // is still found.
        s.deduction_types[i].account = common::TextToNumber(deductions[i]);
    }

    s.phone = file.phone;
    s.email = file.email;
    s.signatures = file.signatures;
    const std::string& cas = file.cas_county_line;
    // Only the length and the first character are tested. The template text "Cod judet CAS" fails
    // on length, so a new file does not change the code.
    if (cas.size() == 3 && cas[0] >= '0' && cas[0] <= '4') s.cas_county_code = cas;
    s.fax = file.fax;
    return stored_bonuses > kMaxBonusesUsed;
}

void CheckCompanySettingsFile(const fs::path& path) {
    const auto size = common::FileSizeOf(path);
    // A negative size means there is no file, which is accepted here because
    // EnsureCompanySettingsFile then creates it.
    if (size < 0) return;
    // An empty file is one that lost its lines, not a new company.
    if (size == 0) {
        common::ThrowDamagedFile(path, "FISIERUL ESTE GOL", common::kCompanyNotOpened);
    }
    // Lines missing at its end read as empty texts: an older file may lack them.
    common::RefuseBinaryText(path, common::ReadWholeFile(path), common::kCompanyNotOpened);
}

void ReadCompanySettings(const fs::path& company_folder, CompanySettings& settings,
                         common::Operator& op) {
    const fs::path path = common::FileIn(company_folder, CompanySettingsFileName());
    // Must come before EnsureCompanySettingsFile, which also fills an empty file: in the other
    // order, a file that lost its lines would silently become a blank template.
    CheckCompanySettingsFile(path);
    EnsureCompanySettingsFile(company_folder);
    const CompanySettingsFile file = ReadCompanySettingsFile(path);
    // The settings are already filled when the message appears; the result is a warning, not a
    // failure.
    if (ParseCompanySettings(file, settings))
        op.ShowMessage("Atentie! S-au depasit max. 9 sporuri");
}

int ShownPayDay(std::string_view line) {
    const int day = common::TextToInt(line);
    // The limit applies to the shown value only; ParseCompanySettings stores the number as it was
    // read.
    return day >= 1 && day <= 31 ? day : 20;
}

int ShownLinesPerPage(std::string_view line) {
    const int lines = common::TextToInt(line);
    return lines > 0 ? lines : 60;
}

int TypeDigit(std::string_view line, int index) {
    // Taking a single character keeps the digits apart: index 1 of "123" gives 2, not 23.
    return index >= 0 && index < static_cast<int>(line.size())
               ? common::TextToInt(line.substr(static_cast<std::size_t>(index), 1))
               : 0;
}

std::string PackTypeDigits(const std::array<int, 3>& digits) {
    std::string line;
    // {1, 12, 3} gives "103".
    for (int d : digits) line += static_cast<char>('0' + (d >= 0 && d <= 9 ? d : 0));
    return line;
}

std::string CompanyNameForHeader(const CompanySettings& settings) {
    std::string name = settings.company_name;
    // Works on a copy, so the stored name keeps its '$' characters.
    std::replace(name.begin(), name.end(), '$', ' ');
    return name;
}

std::string ReadFirstLine(const fs::path& path) {
    if (common::FileSizeOf(path) <= 0) return {};
    const std::vector<std::string> lines = common::ReadLines(path);
    return lines.empty() ? std::string() : lines.front();
}

void WriteSingleLine(const fs::path& path, std::string_view line) {
    common::WriteLinesAtomic(path, {std::string(line)});
}

void WriteCompanyHealthHouse(const fs::path& path, std::string_view line) {
    // The old list is read and merged in full before the write starts, so replacing the file
    // cannot lose the other houses.
    common::WriteLinesAtomic(
        path, CompanyHealthHouseLines(common::FileSizeOf(path) > 0 ? common::ReadLines(path)
                                                                   : std::vector<std::string>{},
                                      line));
}

std::vector<std::string> CompanyHealthHouseLines(const std::vector<std::string>& houses,
                                                 std::string_view line) {
    std::vector<std::string> lines{std::string(line)};
    const std::int32_t code = common::TextToInt(line);
    for (const std::string& old : houses) {
        // Houses are compared by number alone, so a changed name replaces the old entry: "7 A" and
        // "9 B" with the new line "9 C" give "9 C", "7 A". The remaining houses keep their order.
        if (common::TextToInt(old) != code) lines.push_back(old);
    }
    return lines;
}

}  // namespace company
