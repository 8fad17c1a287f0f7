/*
 * Turns elements entered in an editor into text lines and appends them to a nomenclature file.
 * SaveNomenclatureElement stores and marks an entry, NewNomenclatureLines makes lines from the 'N'
 * marks, and AppendNomenclatureLinesIfUnchanged writes them; AppendNomenclatureElement handles one
 * ready-made line. Both of these writers take the folder's lock, read the file again, and only
 * then append.
 */
#include "common/nomenclature_editing.h"

#include <stdexcept>

#include "common/company_lock.h"
#include "common/file_helpers.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/text_fit.h"

namespace common {

namespace {

// Kept in kind order, because NomenclatureKindOf picks row kind - 1: kind 2 must stay in the
// second row.
constexpr NomenclatureKind kKinds[] = {
    {1, "DENUMIRE FUNCTIE COR", 85, 2, kCorFile},
    {2, "NUME LOC PLATA", 20, 3, kPaymentPlaceFile},
    {3, "CASA SANATATE", 20, 2, kHealthHouseFile},
};

}  // namespace

const NomenclatureKind& NomenclatureKindOf(int kind) {
    if (kind < 1 || kind > 3) throw std::out_of_range("nomenclature kind");
    return kKinds[kind - 1];
}

int NomenclatureKindOfLetter(char letter) {
    switch (letter) {
        case 'F':
            return 1;
        case 'L':
            return 2;
        case 'C':
            return 3;
        default:
            return 0;
    }
}

std::filesystem::path NomenclatureFile(int kind, const std::filesystem::path& company_folder) {
    if (kind == 1) return CorListFile();
    return FileIn(company_folder, NomenclatureKindOf(kind).file);
}

std::string NomenclatureLine(int kind, const NomenEntry& entry) {
    switch (kind) {
        case 1:
            // 85 is the 35 of the name plus the 50 of other, the widths at which the loader splits
            // the field again.
            return std::to_string(entry.code()) + "\t" +
                   std::string(Cut(entry.name() + entry.other, 85));
        case 2:
            return RightAligned(entry.code(), 10) + " " + Fit(entry.name(), 21) + entry.ext_code;
        default:
            return RightAligned(entry.code(), 10) + " " + Fit(entry.name(), 20);
    }
}

void AppendNomenclatureLines(const std::filesystem::path& file,
                             const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::string bytes = FileSizeOf(file) >= 0 ? ReadWholeFile(file) : std::string();
    // Without this break the first new line would run on from the last stored one; an empty file
    // needs none.
    if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
    for (const std::string& line : lines) bytes += line + "\r\n";
    WriteFileAtomic(file, bytes);
}

void AppendNomenclatureLinesIfUnchanged(const FileImage& read,
                                        const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    const CompanyLock lock(read.path.parent_path(), LockKind::kExclusive, "NOMENCLATOARE");
    // Compared after the lock is taken: checked earlier, another program could still write between
    // the check and the append.
    if (ReadFileImage(read.path) != read) ThrowFileChangedElsewhere(read.path);
    AppendNomenclatureLines(read.path, lines);
}

void AppendNomenclatureElement(int kind, const std::filesystem::path& file, std::int32_t code,
                               const std::string& line) {
    const CompanyLock lock(file.parent_path(), LockKind::kExclusive, "NOMENCLATOARE");
    lnom_ob stored;
    // The code is looked up in a fresh load made under the lock, since the caller's list may
    // predate another program's addition.
    LoadNomenclature(kind, file, stored);
    if (stored.FindByCode(code)) {
        ThrowChangedElsewhere("CODUL " + std::to_string(code) + " A FOST ADAUGAT", file);
    }
    AppendNomenclatureLines(file, {line});
}

void LoadNomenclature(int kind, const std::filesystem::path& file, lnom_ob& list) {
    if (kind == 1) {
        LoadCorList(file, list);
    } else {
        LoadCodeList(file, list);
    }
}

NomenEntry* SaveNomenclatureElement(lnom_ob& list, int kind, std::int32_t code,
                                    std::string_view name, std::string_view ext_code) {
    if (code <= 0) return nullptr;
    NomenEntry* entry = list.FindByCode(code);
    if (entry) {
        if (entry->mark != 'N') entry->mark = 'M';
    } else {
        entry = &list.AddEntry(code, 1, ext_code, Cut(name, kNomenNameWidth), ' ', 'N');
    }
    // Goes through SetName because the name-order accelerator must follow. An existing entry keeps
    // its place in the list even when the new name sorts elsewhere.
    list.SetName(*entry, Cut(name, kNomenNameWidth));
    entry->ext_code = std::string(Cut(ext_code, kNomenExtCodeWidth));
    if (kind == 1 || kind == 3) {
        // A 50-character name leaves 15 characters for other. A name of 35 or fewer empties it, so
        // no tail of a longer earlier name survives; kind 2 leaves other untouched.
        entry->other = name.size() > kNomenNameWidth
                           ? std::string(Cut(name.substr(kNomenNameWidth), kNomenOtherWidth))
                           : std::string();
    }
    return entry;
}

std::vector<std::string> NewNomenclatureLines(const lnom_ob& list, int kind) {
    std::vector<std::string> lines;
    for (const NomenEntry& e : list) {
        if (e.mark == 'N') lines.push_back(NomenclatureLine(kind, e));
    }
    return lines;
}

}  // namespace common
