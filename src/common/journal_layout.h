#pragma once
// How the journal of changes names what changed in a company file: each
// subsystem registers its record types (a file name pattern, the record size
// and the fields by name), and a changed record is described field by field
// with its old and new values. Files without a registered layout are
// described line by line (the text files) or by their size.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_codec.h"

namespace common {

// kHidden: a text never shown (a password): only that it changed.
enum class JournalValue { kText, kChar, kInt32, kReal6, kHidden };

struct JournalField {
    std::size_t offset = 0;
    std::size_t width = 0;
    JournalValue kind = JournalValue::kReal6;
    std::string name;     // the key stored in the journal
    std::string caption;  // what the clerk reads: the field's caption in its window
    int month = 0;        // the month whose data the field holds (1..12), 0 none
    bool key = false;     // shown when a run's results are summarised
};

struct RecordLayout {
    // "STAT##.DAT": '#' stands for a digit; the two digits are the file's month.
    std::string pattern;
    std::size_t record_size = 0;
    std::vector<JournalField> fields;
    // The employee (or operator) code of a record: a counted text at this
    // offset, or none.
    std::optional<std::size_t> code_offset;
    std::size_t code_width = 7;
};

// Adds the fields `name`[1..count] (or name[01]..[12] when by_month) of one
// kind, `width` bytes each from `offset`. Each element's caption is `caption`
// with "##" replaced by its number (two digits by month), or followed by it
// when there is no "##". A field without a caption is a logic_error.
void AddJournalFields(RecordLayout& layout, std::size_t offset, std::size_t width,
                      JournalValue kind, std::string_view name, std::string_view caption,
                      std::size_t count = 1, bool by_month = false, bool key = false);

// A layout from its fields in offset order, each as wide as the distance to
// the next (the last to the record's end), divided among `count` elements.
// An entry with `skip` only ends the field before it (a group added apart).
struct LayoutEntry {
    std::size_t offset = 0;
    JournalValue kind = JournalValue::kReal6;
    std::string_view name;
    std::string_view caption;
    std::size_t count = 1;
    bool by_month = false;
    bool key = false;
    bool skip = false;
};
RecordLayout MakeLayout(std::string pattern, std::size_t record_size,
                        std::initializer_list<LayoutEntry> entries);

// Registered once per record type; a second layout for a pattern replaces the first.
void RegisterRecordLayout(RecordLayout layout);
// The layout of a file name (any case), or nullptr.
const RecordLayout* LayoutForFile(std::string_view file_name);
// Every layout registered, in the order registered.
std::vector<RecordLayout> RegisteredLayouts();
// The caption of `field` (a stored name) of `file_name`'s layout; the name
// itself when the file has no layout or its layout no such field.
std::string FieldCaption(std::string_view file_name, std::string_view field);
// A run's summary ("gross=1200; income_tax=140") with each field's caption.
std::string CaptionedSummary(std::string_view file_name, std::string_view summary);
// The month in a month file's name (STAT03.DAT: 3), 0 for another file.
int FileMonth(std::string_view file_name);

// A company data file, whose changes are journaled: a name with a data
// extension (.DAT .CFG .TXT .MNU, any case) but the batch job's results
// REZmm.DAT.
bool IsCompanyDataName(std::string_view file_name);

struct FieldChange {
    std::string field;
    int month = 0;
    std::string before;  // UTF-8
    std::string after;
    bool key = false;
};

// The fields whose bytes differ between two images of one record (either may
// be empty: a record added or removed, compared with zero bytes).
std::vector<FieldChange> DescribeRecord(const RecordLayout& layout, ConstBytes before,
                                        ConstBytes after);
// The code held by a record, nullopt when it holds none (or no number).
std::optional<std::int64_t> RecordCode(const RecordLayout& layout, ConstBytes record);

struct LineChange {
    std::size_t line = 0;  // 1-based, of the new file (of the old for a removed line)
    std::optional<std::string> before;
    std::optional<std::string> after;
};
// The lines that differ between two texts (CR LF or LF), UTF-8.
std::vector<LineChange> DescribeLines(std::string_view before, std::string_view after);

}  // namespace common
