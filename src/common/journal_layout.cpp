/*
 * Keeps a process-wide table of record layouts and uses it to turn raw record images into named
 * old and new values. MakeLayout computes field widths, RegisterRecordLayout stores the result
 * with a caption map, and the lookups by file name match the upper-cased name against the stored
 * patterns. One mutex guards the table, and the helper that searches it expects the caller to hold
 * that mutex. DescribeRecord, RecordCode and DescribeLines work on their arguments alone and take
 * no lock.
 */
#include "common/journal_layout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>

#include "common/encoding.h"
#include "common/numeric.h"
#include "common/record_file.h"

namespace common {

namespace {

// The static is built on the first call, so the mutex exists even when a layout is registered
// while other globals are still being initialised. The table below is built the same way.
std::mutex& LayoutsMutex() {
    static std::mutex m;
    return m;
}
// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// bytes above 127 would be where char is signed.
std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Compares character by character at equal length, so a pattern covers the whole name and never a
// part of it. "STAT##.DAT" accepts "STAT03.DAT" but neither "STAT3.DAT" nor "STATAB.DAT". The name
// must already be in upper case.
bool Matches(std::string_view pattern, std::string_view upper) {
    if (pattern.size() != upper.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '#') {
            if (!std::isdigit(static_cast<unsigned char>(upper[i]))) return false;
        } else if (pattern[i] != upper[i]) {
            return false;
        }
    }
    return true;
}

// A layout together with its captions keyed by field name, which spares FieldCaption a walk
// through the fields. The transparent std::less<> lets a string_view be looked up without building
// a string.
struct Registered {
    RecordLayout layout;
    std::map<std::string, std::string, std::less<>> captions;  // by name
};
// A deque: the layouts handed out stay where they are.
std::deque<Registered>& Layouts() {
    static std::deque<Registered> layouts;
    return layouts;
}

// The caller must hold LayoutsMutex. Patterns are tried in table order, so when two of them fit a
// name the one registered earlier wins.
const Registered* RegisteredFor(std::string_view upper) {
    for (const Registered& r : Layouts()) {
        if (Matches(r.layout.pattern, upper)) return &r;
    }
    return nullptr;
}

// An empty range counts as zero too, since std::all_of is true when there is nothing to test.
bool IsZero(ConstBytes bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// Prints four decimals, then trims: 1200.5 goes from "1200.5000" to "1200.5", and 1200 from
// "1200.0000" through "1200." to "1200". For finite values the point stops the trimming, so zeros
// of the whole part stay.
std::string FormatReal(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string text = buf;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A small negative value such as -0.00001 prints as "-0.0000" and is trimmed to "-0"; it must
    // read the same as a plain zero.
    if (text == "-0") text = "0";
    return text;
}

// The field's value in a record image; an image too short for it (a record
// added or removed) reads as zero bytes.
std::string FieldValue(const JournalField& f, ConstBytes image) {
    // Declared outside the if because `image` may be pointed at this buffer and is read until the
    // function returns.
    std::vector<std::uint8_t> zero;
    if (image.size() < f.offset + f.width) {
        zero.assign(f.offset + f.width, 0);
        image = ConstBytes(zero.data(), zero.size());
    }
    switch (f.kind) {
        case JournalValue::kText: {
            // The first byte is the text's length and the text follows it. The length is capped at
            // width - 1, so a length byte of 200 in a field 7 bytes wide reads 6 characters and
            // does not run into the next field.
            const std::size_t length = std::min<std::size_t>(image[f.offset], f.width - 1);
            std::string stored(reinterpret_cast<const char*>(image.data() + f.offset + 1), length);
            return StoredToUtf8(stored);
        }
        case JournalValue::kChar: {
            const auto c = static_cast<unsigned char>(image[f.offset]);
            // Printable ASCII is shown as it is; another byte becomes "#" and its decimal value,
            // so byte 7 reads "#7".
            if (c >= 32 && c < 127) return std::string(1, static_cast<char>(c));
            return "#" + std::to_string(c);
        }
        case JournalValue::kInt32:
            return std::to_string(GetI32(image, f.offset));
        case JournalValue::kReal6:
            return FormatReal(GetReal6(image, f.offset));
        case JournalValue::kHidden:
            return "***";
    }
    return {};
}

// Splitting comes first, on the stored bytes, and each line is then converted to UTF-8 by itself.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines = SplitLines(std::string(text));
    for (std::string& line : lines) line = StoredToUtf8(line);
    return lines;
}

}  // namespace

// Appends `count` fields to the layout, element i starting at offset + i * width. With offset 10,
// width 6, count 12 and by_month, the name "gross" gives "gross[01]" at 10 through "gross[12]" at
// 76, with months 1 to 12. With a count of 1 the name carries no index and the month stays 0.
void AddJournalFields(RecordLayout& layout, std::size_t offset, std::size_t width,
                      JournalValue kind, std::string_view name, std::string_view caption,
                      std::size_t count, bool by_month, bool key) {
    if (caption.empty()) throw std::logic_error("AddJournalFields: " + std::string(name));
    // The position found here stays right for each element, because every pass starts from a fresh
    // copy of the original caption.
    const std::size_t mark = caption.find("##");
    for (std::size_t i = 0; i < count; ++i) {
        JournalField f;
        f.offset = offset + i * width;
        f.width = width;
        f.kind = kind;
        f.key = key;
        const std::string number =
            by_month ? TwoDigits(static_cast<int>(i + 1)) : std::to_string(i + 1);
        f.caption = std::string(caption);
        if (mark != std::string_view::npos) {
            // A single field has no number to show, so its "##" is simply removed.
            f.caption.replace(mark, 2, count > 1 ? number : std::string());
        } else if (count > 1) {
            f.caption += " " + number;
        }
        if (count == 1) {
            f.name = std::string(name);
        } else {
            f.name = std::string(name) + "[" + number + "]";
            // Elements past the twelfth keep month 0, which holds the field's month within 1..12.
            if (by_month && i < 12) f.month = static_cast<int>(i + 1);
        }
        layout.fields.push_back(std::move(f));
    }
}

// Widths are derived, not given, so the entries must be in rising offset order. An entry at 10
// with count 12, followed by one at 82, has 72 bytes and yields twelve fields of 6 bytes. A
// logic_error is thrown when the distance is zero or negative, or does not divide evenly among the
// elements.
RecordLayout MakeLayout(std::string pattern, std::size_t record_size,
                        std::initializer_list<LayoutEntry> entries) {
    RecordLayout layout;
    layout.pattern = std::move(pattern);
    layout.record_size = record_size;
    for (auto e = entries.begin(); e != entries.end(); ++e) {
        if (e->skip) continue;
        // The next entry is used even when it is marked `skip`; that is how such an entry closes
        // the field before it while adding none itself.
        const std::size_t end = std::next(e) == entries.end() ? record_size : std::next(e)->offset;
        if (end <= e->offset || (end - e->offset) % e->count != 0) {
            throw std::logic_error("MakeLayout " + layout.pattern + ": " + std::string(e->name));
        }
        AddJournalFields(layout, e->offset, (end - e->offset) / e->count, e->kind, e->name,
                         e->caption, e->count, e->by_month, e->key);
    }
    return layout;
}

void RegisterRecordLayout(RecordLayout layout) {
    // File names are upper-cased before matching, so a pattern kept in lower case would never
    // match.
    layout.pattern = Upper(layout.pattern);
    Registered made;
    // This has to run before the layout is moved away on the next line. emplace keeps the first
    // caption when a field name occurs twice.
    for (const JournalField& f : layout.fields) made.captions.emplace(f.name, f.caption);
    made.layout = std::move(layout);
    // Locked only now: the caption map is built without holding up other threads.
    std::lock_guard<std::mutex> g(LayoutsMutex());
    for (Registered& r : Layouts()) {
        if (r.layout.pattern == made.layout.pattern) {
            // Assigned over the same element, so the layout keeps its place in the matching order.
            // A pointer handed out earlier then reads the new layout, but references into its
            // previous fields no longer hold.
            r = std::move(made);
            return;
        }
    }
    Layouts().push_back(std::move(made));
}

// The pointer is used after the lock is released. That works because the table grows only at its
// end and no element is removed, and a deque does not move its elements on push_back.
const RecordLayout* LayoutForFile(std::string_view file_name) {
    const std::string upper = Upper(file_name);
    std::lock_guard<std::mutex> g(LayoutsMutex());
    const Registered* r = RegisteredFor(upper);
    return r ? &r->layout : nullptr;
}

// Hands out copies made under the lock, so the caller can walk them while other layouts are being
// registered.
std::vector<RecordLayout> RegisteredLayouts() {
    std::lock_guard<std::mutex> g(LayoutsMutex());
    std::vector<RecordLayout> layouts;
    for (const Registered& r : Layouts()) layouts.push_back(r.layout);
    return layouts;
}

std::string FieldCaption(std::string_view file_name, std::string_view field) {
    const std::string upper = Upper(file_name);
    std::lock_guard<std::mutex> g(LayoutsMutex());
    if (const Registered* r = RegisteredFor(upper)) {
        // The caption is returned as a copy, made while the lock is still held.
        if (const auto c = r->captions.find(field); c != r->captions.end()) return c->second;
    }
    return std::string(field);
}

// Works through the parts one at a time and swaps only the text before "=". If the layout gives
// "gross" the caption "Gross pay", then "gross=1200; done" becomes "Gross pay=1200; done".
// FieldCaption takes LayoutsMutex for each part, so this function must not hold it: std::mutex
// cannot be locked twice by one thread.
std::string CaptionedSummary(std::string_view file_name, std::string_view summary) {
    // "name=value" parts joined by "; "; a part whose name is no field stays.
    std::string out;
    std::size_t at = 0;
    // The test is <= so that a summary ending in "; " gets one last, empty part; the break below
    // ends the loop.
    while (at <= summary.size()) {
        std::size_t end = summary.find("; ", at);
        if (end == std::string_view::npos) end = summary.size();
        const std::string_view part = summary.substr(at, end - at);
        // The first "=" splits the part, so a value may itself contain one.
        const std::size_t eq = part.find('=');
        if (eq != std::string_view::npos) {
            const std::string_view name = part.substr(0, eq);
            const std::string caption = FieldCaption(file_name, name);
            out += caption != name ? caption + std::string(part.substr(eq)) : std::string(part);
        } else {
            out += part;
        }
        if (end == summary.size()) break;
        out += "; ";
        at = end + 2;
    }
    return out;
}

// The name must be one of the prefixes, two digits and ".DAT", which is the prefix length plus 6:
// "CEN03.DAT" has 3 + 6 = 9 characters and gives 3. Any other shape gives 0.
int FileMonth(std::string_view file_name) {
    const std::string upper = Upper(file_name);
    for (const char* prefix : {"STAT", "CEN", "IMP", "CO_CM", "ALTE"}) {
        const std::string_view p(prefix);
        if (upper.size() != p.size() + 6 || !upper.starts_with(p) || !upper.ends_with(".DAT")) {
            continue;
        }
        int month = 0;
        const char* first = upper.data() + p.size();
        const auto [end, ec] = std::from_chars(first, first + 2, month);
        // Both characters must have been consumed, which rejects "3X", and the range test rejects
        // "00", "13" and a signed "-3".
        if (ec == std::errc() && end == first + 2 && month >= 1 && month <= 12) return month;
    }
    return 0;
}

bool IsCompanyDataName(std::string_view file_name) {
    const std::string upper = Upper(file_name);
    // The length test comes first and makes positions 3 and 4 valid to read. Only two digits after
    // REZ exclude the file; "REZAB.DAT" still counts as company data.
    if (upper.size() == 9 && upper.starts_with("REZ") && upper.ends_with(".DAT") &&
        std::isdigit(static_cast<unsigned char>(upper[3])) &&
        std::isdigit(static_cast<unsigned char>(upper[4]))) {
        return false;
    }
    for (const char* ext : {".DAT", ".CFG", ".TXT", ".MNU"}) {
        // Longer than 4 characters means that a bare extension, ".DAT" alone, is no file name
        // here.
        if (upper.size() > 4 && upper.ends_with(ext)) return true;
    }
    return false;
}

// Goes through the fields in layout order and reports those that changed. Raw bytes are compared
// first, so unchanged fields are never decoded. An image holds a field only if the field fits in
// it completely, so an empty image stands for a record that was added or removed.
std::vector<FieldChange> DescribeRecord(const RecordLayout& layout, ConstBytes before,
                                        ConstBytes after) {
    std::vector<FieldChange> changes;
    for (const JournalField& f : layout.fields) {
        const std::size_t end = f.offset + f.width;
        const bool had = before.size() >= end;
        const bool has = after.size() >= end;
        if (had && has &&
            std::equal(before.begin() + static_cast<std::ptrdiff_t>(f.offset),
                       before.begin() + static_cast<std::ptrdiff_t>(end),
                       after.begin() + static_cast<std::ptrdiff_t>(f.offset))) {
            continue;
        }
        if (!had && !has) continue;
        // A record added or removed: the fields it holds (not zero).
        if (!had && IsZero(after.subspan(f.offset, f.width))) continue;
        if (!has && IsZero(before.subspan(f.offset, f.width))) continue;
        FieldChange c;
        c.field = f.name;
        c.month = f.month;
        c.key = f.key;
        // Only a side that holds the field is decoded; the other stays an empty string, which
        // tells "not there" from a value of "0".
        if (had) c.before = FieldValue(f, before);
        if (has) c.after = FieldValue(f, after);
        // The bytes differ but the value reads the same (a Real6 written anew).
        if (had && has && c.before == c.after) continue;
        changes.push_back(std::move(c));
    }
    return changes;
}

// Reads a counted text, trims blanks on both sides and wants the whole rest to be a number: "
// 0042" gives 42, while "12A" gives nullopt. A layout without a code offset or a record too short
// for the field also gives nullopt.
std::optional<std::int64_t> RecordCode(const RecordLayout& layout, ConstBytes record) {
    if (!layout.code_offset) return std::nullopt;
    const std::size_t off = *layout.code_offset;
    if (record.size() < off + layout.code_width) return std::nullopt;
    const std::size_t length = std::min<std::size_t>(record[off], layout.code_width - 1);
    std::string text(reinterpret_cast<const char*>(record.data() + off + 1), length);
    // For a text of blanks only, the search returns npos and the erase empties the string; the
    // next line then sees npos + 1, which is 0, and has nothing left to erase.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    std::int64_t code = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return code;
}

std::vector<LineChange> DescribeLines(std::string_view before, std::string_view after) {
    const std::vector<std::string> a = Lines(before);
    const std::vector<std::string> b = Lines(after);
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
    std::size_t suffix = 0;
    // Both limits leave out the prefix, so a line already matched from the top is not matched
    // again from the bottom. Without them the two subtractions below could wrap around.
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
        ++suffix;
    }
    std::vector<LineChange> changes;
    const std::size_t old_n = a.size() - prefix - suffix;
    const std::size_t new_n = b.size() - prefix - suffix;
    for (std::size_t i = 0; i < std::max(old_n, new_n); ++i) {
        LineChange c;
        // Past the end of the shorter side one of the two texts stays unset, which marks an added
        // or a removed line.
        c.line = prefix + i + 1;
        if (i < old_n) c.before = a[prefix + i];
        if (i < new_n) c.after = b[prefix + i];
        changes.push_back(std::move(c));
    }
    return changes;
}

}  // namespace common
