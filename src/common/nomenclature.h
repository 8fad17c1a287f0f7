#pragma once
// Nomenclature lists: employees, COR occupations, payment places, health-insurance
// houses, operators. One ordered list of entries (code, name, three further
// texts, a value, a mark and an attached month link) with the letters that say
// how the lookup window shows and filters it.
//
// Entries live in a std::list, so a NomenEntry's address stays valid until that
// entry is removed or the list is cleared; a hash index code -> entries is kept
// in step with every insertion and removal, so FindByCode never walks the list.
// The code and the name of an entry are changed only through lnom_ob::SetCode
// and lnom_ob::SetName (the index and the name-order accelerator follow);
// every other field may be written directly.

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/encoding.h"
#include "common/file_names.h"

namespace common {

// Widths of the entry texts: AddEntry cuts longer texts, the lookup window pads
// or cuts every text to its width. Texts are stored code-page bytes.
inline constexpr std::size_t kNomenNameWidth = 35;
inline constexpr std::size_t kNomenOtherWidth = 50;
inline constexpr std::size_t kNomenExtCodeWidth = 20;
inline constexpr std::size_t kNomenMarcaWidth = 10;
inline constexpr std::size_t kNomenCodeWidth = 8;  // code right-aligned in the lookup lines

// The link of a list entry to its line of the working month (STATmm.DAT). The
// month index creates it on demand for employee entries (line and payment
// place) and payment-place entries (group); it lives in NomenEntry::payload.
struct MonthLink {
    std::int32_t line_index = -1;    // record number in STATmm.DAT, -1: no line this month
    std::int32_t payment_place = 0;  // the line's payment place (employee entries)
    char group = ' ';                // category group of the line, ' ' when new
    friend bool operator==(const MonthLink&, const MonthLink&) = default;
};

class lnom_ob;

struct NomenEntry {
    NomenEntry() = default;
    NomenEntry(std::int32_t code, std::int32_t value, std::string_view ext_code,
               std::string_view name, char mark = ' ');

    std::int32_t code() const { return code_; }
    const std::string& name() const { return name_; }  // up to 35

    std::string other;     // up to 50 (COR name beyond 35 characters; "ALTE")
    std::string ext_code;  // up to 20: a code of another numbering, or a number as text
    std::string marca;     // up to 10 ("MARCA")
    std::int32_t value = 0;
    // ' ' none, '*' chosen in the lookup window (or linked in the month),
    // 'N' added / 'M' modified in a nomenclature editor.
    char mark = ' ';
    // Owned by the entry: set, read and reset by the month index; ForEachEntry
    // 'D', 'F', 'M', 'P' and ClearList drop it.
    std::optional<MonthLink> payload;

  private:
    friend class lnom_ob;
    std::int32_t code_ = 0;
    std::string name_;
};

class lnom_ob {
  public:
    using iterator = std::list<NomenEntry>::iterator;
    using const_iterator = std::list<NomenEntry>::const_iterator;

    // Header fields. kind is 'S' or 'X'; display_key: 'C' code, 'E' extCode,
    // 'M' marca, 'S' other, any other letter the name leads each lookup line
    // (and hence sets its order); filter_mode is the lookup window's filter on
    // opening (' ' shows everything).
    char kind = ' ';
    char display_key = ' ';
    char filter_mode = ' ';
    std::int32_t spare1 = -1;
    std::int32_t spare2 = -1;
    std::string text1;
    std::string text2;
    std::uint8_t flag = 0;

    lnom_ob() = default;
    // Copies are deep: the entries (with their payloads) are copied and the copy
    // gets its own index. Moves keep the entries' addresses.
    lnom_ob(const lnom_ob& other);
    lnom_ob& operator=(const lnom_ob& other);
    lnom_ob(lnom_ob&& other) noexcept;
    lnom_ob& operator=(lnom_ob&& other) noexcept;

    // Empties the list and sets the header: filter ' ', spares -1, flag 1.
    void InitList(char kind, std::string_view text1, std::string_view text2, char display_key);
    // Removes every entry (their payloads with them); the header stays.
    void ClearList();

    // A new entry (other and marca empty, no payload), name without leading
    // blanks and cut to 35, extCode cut to 20, inserted by mode:
    //   'M' at the head; 'C' before the first entry whose code is not smaller;
    //   any other letter before the first entry whose name is not smaller (byte order).
    // The detached form ('V', the caller keeps it) is MakeEntry; AddEntry throws
    // std::invalid_argument for 'V'.
    NomenEntry& AddEntry(std::int32_t code, std::int32_t value, std::string_view ext_code,
                         std::string_view name, char mode, char mark);
    static NomenEntry MakeEntry(std::int32_t code, std::int32_t value, std::string_view ext_code,
                                std::string_view name, char mark);
    // Inserts an entry made elsewhere by the same modes ('V' throws).
    NomenEntry& Insert(NomenEntry entry, char mode);

    // Replaces the entries by `entries` in name order, exactly as inserting each
    // of them in turn by name into an empty list would (of equal names the
    // later one first), with one sort instead of a lookup per entry.
    void AssignInNameOrder(std::vector<NomenEntry> entries);
    // Removes that entry (it must belong to this list); others keep their addresses.
    void Remove(const NomenEntry& entry);
    // Change an entry's code or name (cut to 35) in place; the order is not
    // changed (SortList reorders).
    void SetCode(NomenEntry& entry, std::int32_t code);
    void SetName(NomenEntry& entry, std::string_view name);

    // The first entry (in list order) with that code, or nullptr. Hashed.
    NomenEntry* FindByCode(std::int32_t code);
    const NomenEntry* FindByCode(std::int32_t code) const;
    // Every blank removed from text; the code of the first entry whose extCode
    // equals it, or -1.
    std::int32_t FindByExtCode(std::string_view text) const;
    // The largest code plus one, at least 1 (INT32_MAX when that is the largest).
    std::int32_t NextFreeCode() const;

    // 'D', 'F', 'M', 'P': every payload dropped; any other character becomes
    // the mark of every entry (' ' clears marks, '*' marks all).
    void ForEachEntry(char letter);

    // Stable reordering of the whole list by key: 'C' code; 'E' extCode then
    // name; 'M' marca then name; 'S' other then name; 'T' mark then name; any
    // other letter name. Among equal keys the entry that came later ends up first.
    void SortList(char key);

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    NomenEntry* head() { return entries_.empty() ? nullptr : &entries_.front(); }

  private:
    iterator NamePosition(const std::string& name);
    void RebuildIndex();
    void IndexAdd(NomenEntry* entry);
    void IndexRemove(NomenEntry* entry);

    std::list<NomenEntry> entries_;
    // code -> the entries with it (nearly always one).
    std::unordered_map<std::int32_t, std::vector<NomenEntry*>> index_;
    // While the list is in name order: the entries by name, equal names in
    // list order, so that adding in name order does not walk the list.
    std::multimap<std::string, iterator> by_name_;
    bool by_name_valid_ = false;
};

// File names of the nomenclature files.
// File names of the nomenclature files: kHealthHouseFile, kPaymentPlaceFile
// and kCorFile of common/file_names.h.

// CASE.DAT / LP.DAT: "code name(20) number" lines. InitList('X', "", "", 'C'),
// then one entry per line in code order: name = the 20 characters after the
// separator, extCode = the trailing number right-aligned in 10, value -1. A
// missing file leaves the list empty.
void LoadCodeList(const std::filesystem::path& file, lnom_ob& list);
// Same, the file found by name in `folder` (whatever its case).
void LoadCodeList(const std::filesystem::path& folder, std::string_view name, lnom_ob& list);

// NUME_COR.TXT: TAB-separated "code<TAB>name[<TAB>...]" lines. InitList('X',
// "", "", ' '), entries in name order: code and extCode field 1, name = field
// 2 in upper case (35 characters, the rest up to 50 in other), value 1. Lines
// whose code reads as 0 are skipped; a missing file leaves the list empty.
void LoadCorList(const std::filesystem::path& file, lnom_ob& list);
// The installation's NUME_COR.TXT ("\TP55\SAL2010\" = CommonFolder()).
std::filesystem::path CorListFile();

// ---- Lookup window logic (the window itself is common::ui::Tshelp) ----

inline constexpr std::size_t kLookupMaxLines = 32000;
inline constexpr std::size_t kLookupMaxWords = 10;
inline constexpr std::size_t kLookupMaxWordLength = 20;

// Lookup results besides a code.
inline constexpr std::int32_t kLookupNone = -1;     // nothing chosen, or all
inline constexpr std::int32_t kLookupSeveral = -2;  // several: walk the entries marked '*'

struct LookupLine {
    std::string text;       // the fixed-pitch line
    std::int32_t code = 0;  // the entry's code (lines are never parsed back)
};

struct LookupLines {
    std::vector<LookupLine> lines;  // sorted by text (byte order), at most 32000
    std::int32_t next_code = 1;     // largest code + 1 over the whole list
};

// One line: code right-aligned in 8, name 35, extCode 20, marca 10, other 50,
// joined by one blank, the part chosen by display_key first:
// 'C' code name ext marca other; 'E' ext code name marca other; 'M' marca code
// name ext other; 'S' other code name ext marca; other: name code ext marca other.
std::string FormatLookupLine(const NomenEntry& entry, char display_key);

// The search words: blanks split, at most 10 of at most 20 characters, upper case.
std::vector<std::string> SplitSearchWords(std::string_view text);

// Filter modes: 'D' the leading part contains search (shown with a blank in
// front); 'E' extCode, 'M' marca, 'S' other contains search; 'W' all words, 'Z'
// any word contained in name + marca + extCode + other; anything else: all.
// An empty word list lets every entry through in 'W' and 'Z'.
bool PassesFilter(const NomenEntry& entry, char display_key, char mode, std::string_view search,
                  const std::vector<std::string>& words);

LookupLines BuildLookupLines(const lnom_ob& list, char display_key, char mode,
                             std::string_view search, const std::vector<std::string>& words);

// "Ultimul cod " + next code right-aligned in 6.
std::string LastCodeCaption(std::int32_t next_code);

// Accepting the lookup: every mark cleared, then each selected line's entry
// marked '*'. Result: -1 when more than one line exists and all are selected
// or when none is; the code when exactly one is; -2 when several, not all.
std::int32_t AcceptLookup(lnom_ob& list, const std::vector<LookupLine>& lines,
                          const std::vector<bool>& selected);

}  // namespace common
