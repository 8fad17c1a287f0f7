#pragma once
// Extending the three editable nomenclatures: COR occupations (kind 1,
// NUME_COR.TXT in the common folder), payment places (kind 2, LP.DAT) and
// health-insurance houses (kind 3, CASE.DAT). New elements are appended to the
// file as lines its loader reads back.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/nomenclature.h"
#include "common/stale_check.h"

namespace common {

struct NomenclatureKind {
    int kind = 0;
    std::string_view caption;  // the window caption and the name column's title
    int name_width = 0;        // the name column, in characters
    int columns = 0;           // 2: code, name; 3: and the expense account
    std::string_view file;
};

// Kinds 1..3; std::out_of_range for another.
const NomenclatureKind& NomenclatureKindOf(int kind);
// Kind of the new-element letters: 'F' 1, 'L' 2, 'C' 3; 0 for another.
int NomenclatureKindOfLetter(char letter);
// The kind's file: NUME_COR.TXT of the common folder, the others in the company folder.
std::filesystem::path NomenclatureFile(int kind, const std::filesystem::path& company_folder);

// The line appended for an entry:
//  1: the code, a TAB, the name followed by the other field (85 at most), as
//     LoadCorList reads it;
//  2: the code right-aligned in 10, a blank, the name cut and padded to 21, extCode;
//  3: the code right-aligned in 10, a blank, the name cut and padded to 20.
std::string NomenclatureLine(int kind, const NomenEntry& entry);

// Appends the lines (CR LF each) to the file, creating it when missing; a
// file that does not end in a line break gets one first. Whole-file write
// through a temporary file (FileError when it fails; the file stays as it was).
void AppendNomenclatureLines(const std::filesystem::path& file,
                             const std::vector<std::string>& lines);

// Appends the lines as AppendNomenclatureLines does, under the lock of the
// file's folder, while the file is still as the editor read it (`read`):
// ChangedElsewhereError otherwise, nothing written. No lines: nothing done.
void AppendNomenclatureLinesIfUnchanged(const FileImage& read,
                                        const std::vector<std::string>& lines);

// Appends the line of a new element `code` under the lock of the file's
// folder, unless the file as stored holds the code already (another program
// added it): ChangedElsewhereError then, nothing written.
void AppendNomenclatureElement(int kind, const std::filesystem::path& file, std::int32_t code,
                               const std::string& line);

// The kind's list loaded again from its file (LoadCorList, LoadCodeList).
void LoadNomenclature(int kind, const std::filesystem::path& file, lnom_ob& list);

inline constexpr std::string_view kNomenclatureCodeMessage =
    "CODUL TREBUIE SA FIE MAI MARE DECAT 0";

// "SALVARE ELEMENT NOU" of the editor: a code <= 0 is refused (false); an
// entry with the code gets the data and the mark 'M' (one added in this
// window keeps 'N', so it is written once, with the last data); otherwise a
// new entry (value 1, name order) marked 'N'. The name takes the first 35
// characters, the rest goes to `other` for kinds 1 and 3. Returns the entry.
NomenEntry* SaveNomenclatureElement(lnom_ob& list, int kind, std::int32_t code,
                                    std::string_view name, std::string_view ext_code);

// The lines of the entries marked 'N', in list order.
std::vector<std::string> NewNomenclatureLines(const lnom_ob& list, int kind);

}  // namespace common
