/*
 * Implements a list of coded entries, its loaders from text files, and the filtering and
 * formatting of lookup lines. The entries live in a std::list, whose nodes do not move, and two
 * structures refer to them: index_ finds them by code, and by_name_ holds them in name order while
 * the list itself is in that order. Whatever changes the list must keep both in step or drop
 * by_name_ by clearing by_name_valid_. For a lookup, BuildLookupLines turns the list into sorted
 * text lines, and AcceptLookup turns the chosen lines back into marks and a code.
 */
#include "common/nomenclature.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/text_fit.h"

namespace common {

namespace {

std::string_view WithoutLeadingBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return text.substr(i);
}

bool Contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

}  // namespace

// The parameters hide the members of the same name, so each initialiser reads the argument.
// Leading blanks of the name are dropped before the cut, so they do not use up its width.
NomenEntry::NomenEntry(std::int32_t code, std::int32_t value, std::string_view ext_code,
                       std::string_view name, char mark)
    : ext_code(Cut(ext_code, kNomenExtCodeWidth)),
      value(value),
      mark(mark),
      code_(code),
      name_(Cut(WithoutLeadingBlanks(name), kNomenNameWidth)) {}

// ---- copies and moves ----

lnom_ob::lnom_ob(const lnom_ob& other)
    : kind(other.kind),
      display_key(other.display_key),
      filter_mode(other.filter_mode),
      spare1(other.spare1),
      spare2(other.spare2),
      text1(other.text1),
      text2(other.text2),
      flag(other.flag),
      entries_(other.entries_) {
    // The copied entries are new nodes, so pointers taken from `other` would lead into the wrong
    // list. by_name_ starts out invalid and is built again when a name position is next needed.
    RebuildIndex();
}

lnom_ob& lnom_ob::operator=(const lnom_ob& other) {
    if (this == &other) return *this;
    // The copy is made in full before this object is touched, so an exception while copying leaves
    // the list as it was.
    lnom_ob copy(other);
    *this = std::move(copy);
    return *this;
}

lnom_ob::lnom_ob(lnom_ob&& other) noexcept
    : kind(other.kind),
      display_key(other.display_key),
      filter_mode(other.filter_mode),
      spare1(other.spare1),
      spare2(other.spare2),
      text1(std::move(other.text1)),
      text2(std::move(other.text2)),
      flag(other.flag),
      entries_(std::move(other.entries_)),
      index_(std::move(other.index_)),
      by_name_(std::move(other.by_name_)),
      by_name_valid_(other.by_name_valid_) {
    // Leaves the source empty and consistent: its index must not keep pointers to nodes that now
    // belong to this object.
    other.entries_.clear();
    other.index_.clear();
    other.by_name_.clear();
    other.by_name_valid_ = false;
}

lnom_ob& lnom_ob::operator=(lnom_ob&& other) noexcept {
    if (this == &other) return *this;
    kind = other.kind;
    display_key = other.display_key;
    filter_mode = other.filter_mode;
    spare1 = other.spare1;
    spare2 = other.spare2;
    text1 = std::move(other.text1);
    text2 = std::move(other.text2);
    flag = other.flag;
    // std::list keeps its nodes on a move, so the index pointers stay valid.
    entries_ = std::move(other.entries_);
    index_ = std::move(other.index_);
    by_name_ = std::move(other.by_name_);
    by_name_valid_ = other.by_name_valid_;
    other.entries_.clear();
    other.index_.clear();
    other.by_name_.clear();
    other.by_name_valid_ = false;
    return *this;
}

// ---- index ----

void lnom_ob::IndexAdd(NomenEntry* entry) {
    // Entries sharing a code are appended in the order they were indexed, which need not be their
    // order in the list.
    index_[entry->code_].push_back(entry);
}

// Looks the entry up under the code it carries now, so it must be called before that code changes
// and while the entry still exists.
void lnom_ob::IndexRemove(NomenEntry* entry) {
    auto it = index_.find(entry->code_);
    if (it == index_.end()) return;
    auto& slot = it->second;
    slot.erase(std::remove(slot.begin(), slot.end(), entry), slot.end());
    // An emptied slot is removed, so a code that is no longer used does not count in NextFreeCode.
    if (slot.empty()) index_.erase(it);
}

void lnom_ob::RebuildIndex() {
    index_.clear();
    // Room for one slot per entry is the most that can be needed, as equal codes share a slot.
    index_.reserve(entries_.size());
    for (NomenEntry& e : entries_) IndexAdd(&e);
    by_name_.clear();
    by_name_valid_ = false;
}

// Where an entry of this name goes: before the first entry whose name is not
// smaller. While the list is in name order that is a lookup in by_name_; once
// it is not, the list is walked as it stands.
lnom_ob::iterator lnom_ob::NamePosition(const std::string& name) {
    if (!by_name_valid_) {
        bool ordered = std::is_sorted(
            entries_.begin(), entries_.end(),
            [](const NomenEntry& a, const NomenEntry& b) { return a.name_ < b.name_; });
        if (ordered) {
            by_name_.clear();
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                // The list was just found to be sorted, so each name belongs at the end, and equal
                // names keep their list order.
                by_name_.emplace_hint(by_name_.end(), it->name_, it);
            }
            by_name_valid_ = true;
        }
    }
    if (by_name_valid_) {
        // lower_bound gives the first of several equal names, so a new entry goes in front of
        // those already there.
        auto found = by_name_.lower_bound(name);
        return found == by_name_.end() ? entries_.end() : found->second;
    }
    // In the unordered list C, A, D the name B goes before C, the first name that is not smaller
    // than B, even though A comes later.
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const NomenEntry& e) { return !(e.name_ < name); });
}

// ---- operations ----

void lnom_ob::InitList(char kind_letter, std::string_view first_text, std::string_view second_text,
                       char display) {
    // The entries go first, along with both indexes; what follows resets the fields that describe
    // the list.
    ClearList();
    kind = kind_letter;
    display_key = display;
    filter_mode = ' ';
    spare1 = -1;
    spare2 = -1;
    text1 = std::string(first_text);
    text2 = std::string(second_text);
    flag = 1;
}

void lnom_ob::ClearList() {
    entries_.clear();
    index_.clear();
    by_name_.clear();
    by_name_valid_ = true;  // an empty list is in name order
}

// Fills the list in one pass with the order that adding the entries one by one in name mode would
// give. There each entry goes before its equals, so on equal names the later one comes first: B,
// A, B at positions 0, 1, 2 is placed as 1, 2, 0.
void lnom_ob::AssignInNameOrder(std::vector<NomenEntry> entries) {
    ClearList();
    // Positions are sorted in place of the entries, so every entry is moved just once, and its
    // original position is at hand to settle equal names.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = entries[a].name_.compare(entries[b].name_);
        return c != 0 ? c < 0 : a > b;
    });
    index_.reserve(entries.size());
    for (std::size_t i : order) {
        entries_.push_back(std::move(entries[i]));
        const iterator placed = std::prev(entries_.end());
        IndexAdd(&*placed);
        // The name is read from the placed entry, because entries[i] has been moved from by now.
        by_name_.emplace_hint(by_name_.end(), placed->name_, placed);
    }
    by_name_valid_ = true;
}

NomenEntry lnom_ob::MakeEntry(std::int32_t code, std::int32_t value, std::string_view ext_code,
                              std::string_view name, char mark) {
    return NomenEntry(code, value, ext_code, name, mark);
}

NomenEntry& lnom_ob::AddEntry(std::int32_t code, std::int32_t value, std::string_view ext_code,
                              std::string_view name, char mode, char mark) {
    return Insert(MakeEntry(code, value, ext_code, name, mark), mode);
}

// The mode picks the place: 'M' puts the entry at the front, 'C' before the first code that is not
// smaller, and another letter goes by name. 'V' is refused with an exception. The reference
// returned stays valid until that entry is removed, since list nodes do not move.
NomenEntry& lnom_ob::Insert(NomenEntry entry, char mode) {
    if (mode == 'V') throw std::invalid_argument("lnom_ob::Insert: mode 'V' keeps the entry out");
    iterator at;
    bool by_name = false;
    if (mode == 'M') {
        at = entries_.begin();
    } else if (mode == 'C') {
        at = std::find_if(entries_.begin(), entries_.end(),
                          [&](const NomenEntry& e) { return e.code_ >= entry.code_; });
    } else {
        at = NamePosition(entry.name_);
        by_name = true;
    }
    // The place was found before this move because the searches above still read the entry's code
    // and name.
    iterator placed = entries_.insert(at, std::move(entry));
    IndexAdd(&*placed);
    if (by_name_valid_) {
        if (by_name) {
            // Before the first equal name, as in the list.
            by_name_.emplace_hint(by_name_.lower_bound(placed->name_), placed->name_, placed);
        } else {
            // A place at the front or by code may break the name order, so the name index is
            // dropped and the order is tested afresh at the next insertion by name.
            by_name_.clear();
            by_name_valid_ = false;
        }
    }
    return *placed;
}

// The entry is found by its address, not its contents, so an equal copy removes nothing. After a
// removal the caller's reference is dangling.
void lnom_ob::Remove(const NomenEntry& entry) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (&*it != &entry) continue;
        IndexRemove(&*it);
        if (by_name_valid_) {
            auto [first, last] = by_name_.equal_range(it->name_);
            for (auto m = first; m != last; ++m) {
                // Several entries may share the name; only the item that refers to this very node
                // may go.
                if (m->second == it) {
                    by_name_.erase(m);
                    break;
                }
            }
        }
        // The node goes last, because the steps above still read its code and name.
        entries_.erase(it);
        return;
    }
}

// The order matters: IndexRemove finds the entry by its old code, and changing that first would
// leave a stale pointer in the old slot. The entry keeps its place in the list, so a list in code
// order may no longer be in order afterwards.
void lnom_ob::SetCode(NomenEntry& entry, std::int32_t code) {
    IndexRemove(&entry);
    entry.code_ = code;
    IndexAdd(&entry);
}

// The entry is not moved to the place of its new name. Unlike the constructor, this keeps leading
// blanks of the name.
void lnom_ob::SetName(NomenEntry& entry, std::string_view name) {
    std::string cut(Cut(name, kNomenNameWidth));
    // The same name again leaves the list in its order: the index stays.
    if (cut == entry.name_) return;
    entry.name_ = std::move(cut);
    // The entry may now stand out of order, and its item in by_name_ was filed under the old name.
    // NamePosition rebuilds the index if the list still turns out to be sorted.
    by_name_.clear();
    by_name_valid_ = false;
}

NomenEntry* lnom_ob::FindByCode(std::int32_t code) {
    // The cast only gives back the write access the caller already had: the list is not const
    // here.
    return const_cast<NomenEntry*>(std::as_const(*this).FindByCode(code));
}

const NomenEntry* lnom_ob::FindByCode(std::int32_t code) const {
    auto it = index_.find(code);
    if (it == index_.end() || it->second.empty()) return nullptr;
    // The usual case ends here without walking the list. With several entries the slot cannot
    // answer, as it is in indexing order and not in list order.
    if (it->second.size() == 1) return it->second.front();
    // Several entries share the code: the first in list order.
    for (const NomenEntry& e : entries_) {
        if (e.code_ == code) return &e;
    }
    return nullptr;
}

// Blanks are removed from the searched text wherever they stand, while the stored ext_code is
// compared as it is. The first match in list order supplies the code, and -1 means none was found.
std::int32_t lnom_ob::FindByExtCode(std::string_view text) const {
    std::string wanted;
    for (char c : text) {
        if (c != ' ') wanted += c;
    }
    for (const NomenEntry& e : entries_) {
        if (e.ext_code == wanted) return e.code_;
    }
    return -1;
}

// One more than the largest code in use, with gaps left unfilled: codes 1, 2 and 7 give 8. An
// empty list, or one with no code above 0, gives 1.
std::int32_t lnom_ob::NextFreeCode() const {
    // Wider than the codes: a file may hold the largest code there is.
    std::int64_t next = 1;
    for (const auto& [code, entries] : index_) {
        if (!entries.empty() && code >= next) next = std::int64_t{code} + 1;
    }
    // Limits the result to INT32_MAX, so one past the largest code does not wrap to a negative
    // number.
    return static_cast<std::int32_t>(std::min<std::int64_t>(next, INT32_MAX));
}

// The letter is either a command or a value: D, F, M and P release the payloads and leave the
// marks alone, while another letter becomes the mark of every entry. AcceptLookup passes a blank
// to clear the marks.
void lnom_ob::ForEachEntry(char letter) {
    const bool drop_payloads = letter == 'D' || letter == 'F' || letter == 'M' || letter == 'P';
    for (NomenEntry& e : entries_) {
        if (drop_payloads) {
            e.payload.reset();
        } else {
            e.mark = letter;
        }
    }
}

void lnom_ob::SortList(char key) {
    // Except for 'C', which compares codes alone, equal keys are settled by name; an unknown
    // letter sorts by name.
    auto less = [key](const NomenEntry& a, const NomenEntry& b) {
        switch (key) {
            case 'C':
                return a.code_ < b.code_;
            case 'E':
                return std::tie(a.ext_code, a.name_) < std::tie(b.ext_code, b.name_);
            case 'M':
                return std::tie(a.marca, a.name_) < std::tie(b.marca, b.name_);
            case 'S':
                return std::tie(a.other, a.name_) < std::tie(b.other, b.name_);
            case 'T':
                return std::tie(a.mark, a.name_) < std::tie(b.mark, b.name_);
            default:
                return a.name_ < b.name_;
        }
    };
    // Equal keys end up in reverse of their previous order: reverse, then a
    // stable sort.
    entries_.reverse();
    // std::list::sort relinks the nodes without moving them, so the pointers in index_ stay good
    // and only the name index is dropped.
    entries_.sort(less);
    by_name_.clear();
    by_name_valid_ = false;
}

// ---- texts ----

// ---- loaders ----

namespace {

std::vector<std::string> LinesOrNone(const std::filesystem::path& file) {
    // A negative size is taken as no file to read and gives no lines, without going through an
    // exception.
    if (FileSizeOf(file) < 0) return {};
    try {
        return ReadLines(file);
    } catch (const FileError&) {
        return {};  // a list file that cannot be read leaves the list empty
    }
}

// The leading integer of a CASE.DAT / LP.DAT line: blanks, an optional sign,
// digits. Returns the position after it, or npos when there is no number.
std::size_t ReadLeadingInt(std::string_view line, std::int32_t& value) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    // The sign is stepped over here, so a sign with no digit behind it is caught by the digit test
    // below and leaves `value` untouched.
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    std::size_t digits_start = i;
    std::int64_t n = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        n = n * 10 + (line[i] - '0');
        // Limiting after every digit keeps n * 10 within 64 bits however long the number is. Both
        // ends are therefore INT32_MAX and its negative.
        if (n > INT32_MAX) n = INT32_MAX;
        ++i;
    }
    if (i == digits_start) return std::string_view::npos;
    value = static_cast<std::int32_t>(negative ? -n : n);
    return i;
}

}  // namespace

// Each line holds a code, one separator character, a name of 20 characters and a number. For a
// line starting with "7 " the code is 7, the name begins at position 2 and the number at 22. The
// number goes into the ext_code, right-aligned to 10, and value is set to -1. Mode 'C' keeps the
// list in code order, and of two lines with the same code the later one comes first.
void LoadCodeList(const std::filesystem::path& file, lnom_ob& list) {
    list.InitList('X', "", "", 'C');
    for (const std::string& text : LinesOrNone(file)) {
        std::string_view line = text;
        std::int32_t code = 0;
        std::size_t pos = ReadLeadingInt(line, code);
        if (pos == std::string_view::npos) continue;  // blank or foreign line
        // Without this test a line that ends right after its code would push the position past the
        // end, and substr would throw.
        if (pos < line.size()) ++pos;                 // the separator
        std::string_view rest = line.substr(pos);
        std::string_view name = Cut(rest, 20);
        // A name shorter than 20 characters uses up the line, and the number is then read from an
        // empty text.
        std::int32_t number = TextToInt(rest.substr(name.size()));
        list.AddEntry(code, -1, RightAligned(number, 10), name, 'C', ' ');
    }
}

void LoadCodeList(const std::filesystem::path& folder, std::string_view name, lnom_ob& list) {
    LoadCodeList(FileIn(folder, name), list);
}

// Reads lines of tab-separated fields: the first is both the code and the ext_code, the second the
// name, and later fields are ignored. Names are upper-cased before they are added, so the name
// order is that of the upper-case text.
void LoadCorList(const std::filesystem::path& file, lnom_ob& list) {
    list.InitList('X', "", "", ' ');
    for (const std::string& text : LinesOrNone(file)) {
        std::string_view line = text;
        std::size_t tab = line.find('\t');
        // Without a tab, find returns npos and the whole line becomes the first field, which
        // leaves the name empty.
        std::string_view field1 = line.substr(0, tab);
        std::string_view field2;
        if (tab != std::string_view::npos) {
            std::string_view after = line.substr(tab + 1);
            field2 = after.substr(0, after.find('\t'));
        }
        std::int32_t code = TextToInt(field1);
        // A line whose first field reads as 0 makes no entry.
        if (code == 0) continue;
        std::string upper = UpperStored(field2);
        // The whole field: AddEntry drops its leading blanks before cutting it to 35.
        NomenEntry& e = list.AddEntry(code, 1, field1, upper, ' ', ' ');
        // A long name continues in `other`: with 50 characters and no leading blanks, the first 35
        // are the name and the other 15 go here, as far as kNomenOtherWidth allows.
        if (upper.size() > kNomenNameWidth) {
            e.other =
                std::string(Cut(std::string_view(upper).substr(kNomenNameWidth), kNomenOtherWidth));
        }
    }
}

std::filesystem::path CorListFile() {
    return FileIn(CommonFolder(), kCorFile);
}

// ---- lookup logic ----

namespace {

// The columns of a lookup line, each already brought to its fixed width so that the lines stand
// under one another.
struct LineParts {
    std::string code, name, ext, marca, other;
};

LineParts PartsOf(const NomenEntry& e) {
    return {RightAligned(e.code(), kNomenCodeWidth), Fit(e.name(), kNomenNameWidth),
            Fit(e.ext_code, kNomenExtCodeWidth), Fit(e.marca, kNomenMarcaWidth),
            Fit(e.other, kNomenOtherWidth)};
}

// The part that leads the line for this display key.
const std::string& LeadOf(const LineParts& p, char display_key) {
    // The reference returned points into `p`, so `p` must outlive it.
    switch (display_key) {
        case 'C':
            return p.code;
        case 'E':
            return p.ext;
        case 'M':
            return p.marca;
        case 'S':
            return p.other;
        default:
            return p.name;
    }
}

// The lead is passed on its own so that a marked version can replace the plain column. The
// remaining columns follow in the order code, name, ext, marca, other, leaving out the one that
// leads.
std::string Join(const LineParts& p, const std::string& lead, char display_key) {
    auto j = [](std::initializer_list<const std::string*> parts) {
        std::string out;
        for (const std::string* s : parts) {
            if (!out.empty()) out += ' ';
            out += *s;
        }
        return out;
    };
    switch (display_key) {
        case 'C':
            return j({&lead, &p.name, &p.ext, &p.marca, &p.other});
        case 'E':
            return j({&lead, &p.code, &p.name, &p.marca, &p.other});
        case 'M':
            return j({&lead, &p.code, &p.name, &p.ext, &p.other});
        case 'S':
            return j({&lead, &p.code, &p.name, &p.ext, &p.marca});
        default:
            return j({&lead, &p.code, &p.ext, &p.marca, &p.other});
    }
}

// The leading part of a line found by the word-in-name search, with a blank in
// front: a trailing blank is dropped to keep its width, and a right-aligned
// code already starts with one; nothing visible is cut off.
std::string MarkedLead(const std::string& lead) {
    // "ABC " becomes " ABC" and "  12" stays as it is. A lead that fills its width without a
    // blank, such as "ABCD", becomes " ABCD" and makes the line one character longer.
    if (!lead.empty() && lead.back() == ' ') return " " + lead.substr(0, lead.size() - 1);
    if (!lead.empty() && lead.front() == ' ') return lead;
    return " " + lead;
}

}  // namespace

std::string FormatLookupLine(const NomenEntry& entry, char display_key) {
    LineParts p = PartsOf(entry);
    return Join(p, LeadOf(p, display_key), display_key);
}

// Words beyond kLookupMaxWords are ignored, and the tail of an overlong word is dropped, not taken
// as a word of its own. The words come out in upper case, since PassesFilter compares them
// exactly.
std::vector<std::string> SplitSearchWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size() && words.size() < kLookupMaxWords) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        // Trailing blanks lead here with nothing collected. An empty word must not be stored,
        // because it would be found in every entry.
        if (i > start)
            words.push_back(UpperStored(Cut(text.substr(start, i - start), kLookupMaxWordLength)));
    }
    return words;
}

// Mode 'D' searches the leading column of the line, E, M and S one field each, and W and Z look
// for the words; another mode lets every entry through. An empty search text is contained in any
// field, so it filters nothing out.
bool PassesFilter(const NomenEntry& entry, char display_key, char mode, std::string_view search,
                  const std::vector<std::string>& words) {
    switch (mode) {
        case 'D': {
            // The padded column is searched, not the bare field, so blanks in the search text can
            // match the padding.
            LineParts p = PartsOf(entry);
            return Contains(LeadOf(p, display_key), search);
        }
        case 'E':
            return Contains(entry.ext_code, search);
        case 'M':
            return Contains(entry.marca, search);
        case 'S':
            return Contains(entry.other, search);
        case 'W':
        case 'Z': {
            // Without this, 'Z' would reject every entry, since std::any_of is false for an empty
            // list of words.
            if (words.empty()) return true;
            std::string all = entry.name() + entry.marca + entry.ext_code + entry.other;
            auto in_all = [&](const std::string& w) { return Contains(all, w); };
            // W wants every word and Z at least one. With the words ION and POP, an entry holding
            // just ION passes Z but not W.
            return mode == 'W' ? std::all_of(words.begin(), words.end(), in_all)
                               : std::any_of(words.begin(), words.end(), in_all);
        }
        default:
            return true;
    }
}

LookupLines BuildLookupLines(const lnom_ob& list, char display_key, char mode,
                             std::string_view search, const std::vector<std::string>& words) {
    LookupLines out;
    // Taken from the whole list, so neither the filter nor the line limit affects it.
    out.next_code = list.NextFreeCode();
    for (const NomenEntry& e : list) {
        // The limit counts accepted lines in list order, before the sort below. When more entries
        // pass, the lines kept are the first in the list and not the first by text.
        if (out.lines.size() >= kLookupMaxLines) break;
        if (!PassesFilter(e, display_key, mode, search, words)) continue;
        LineParts p = PartsOf(e);
        const std::string& lead = LeadOf(p, display_key);
        std::string text =
            mode == 'D' ? Join(p, MarkedLead(lead), display_key) : Join(p, lead, display_key);
        out.lines.push_back({std::move(text), e.code()});
    }
    // Being stable, the sort leaves lines with equal text in list order. Each line carries its
    // code, so the sorting does not part it from its entry.
    std::stable_sort(out.lines.begin(), out.lines.end(),
                     [](const LookupLine& a, const LookupLine& b) { return a.text < b.text; });
    return out;
}

std::string LastCodeCaption(std::int32_t next_code) {
    return "Ultimul cod " + RightAligned(next_code, 6);
}

// The result depends on how many lines were chosen. Of three lines, one gives its code, two give
// kLookupSeveral, and all three give kLookupNone, the same as none. The chosen entries are marked
// '*' in each of these cases.
std::int32_t AcceptLookup(lnom_ob& list, const std::vector<LookupLine>& lines,
                          const std::vector<bool>& selected) {
    // Marks from an earlier lookup are cleared first, so afterwards '*' stands only on the present
    // choice.
    list.ForEachEntry(' ');
    std::size_t count = 0;
    std::int32_t last_code = kLookupNone;
    for (std::size_t i = 0; i < lines.size() && i < selected.size(); ++i) {
        if (!selected[i]) continue;
        ++count;
        last_code = lines[i].code;
        // Where several entries share a code, FindByCode returns the first in the list, and the
        // mark goes to that one.
        if (NomenEntry* e = list.FindByCode(lines[i].code)) e->mark = '*';
    }
    if (count == 0) return kLookupNone;
    // A single line is left out of this rule, so choosing the only line there is still returns its
    // code.
    if (lines.size() > 1 && count == lines.size()) return kLookupNone;
    if (count == 1) return last_code;
    return kLookupSeveral;
}

}  // namespace common
