#pragma once
// The journal of changes read by tests: the rows written after a point.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/journal.h"

namespace fixture {

// A company of 2011 under `root` whose changes are journaled (the layouts
// registered): employees 21 and 22 with lines in March, NOMEN.DAT of 2011
// ("SC ALFA SRL$", "2011", "BUCURESTI"). Returns its folder; the
// installation root is `root`.
std::filesystem::path JournaledCompany(const std::filesystem::path& root);

// The number of the journal's last entry (0 when it has none).
std::int64_t LastJournalEntry(const std::filesystem::path& folder);
// The rows of the entries after entry `after`, oldest first.
std::vector<common::JournalRow> JournalRowsAfter(const std::filesystem::path& folder,
                                                 std::int64_t after);

// One changed field as the journal should say it.
struct JournalChange {
    const char* file;
    std::optional<std::int64_t> employee;
    const char* field;  // the field's name, or its beginning
    const char* before;
    const char* after;
};
// The row of `rows` for the change's file, employee and field, or null.
const common::JournalRow* FindJournalChange(const std::vector<common::JournalRow>& rows,
                                            const JournalChange& change);

}  // namespace fixture
