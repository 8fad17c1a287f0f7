/*
 * Sets up a company whose changes are journaled and picks out the journal rows a test is
 * interested in. A test takes LastJournalEntry before the change, reads JournalRowsAfter that
 * number and looks up the expected change in the result.
 */
#include "support/journal_rows.h"

#include <algorithm>

#include "common/paths.h"
#include "shell/company_context.h"
#include "support/fixture_company.h"
#include "support/text_file.h"

namespace fixture {

std::filesystem::path JournaledCompany(const std::filesystem::path& root) {
    // The layouts and the root are process-wide and stay set after the return.
    shell::RegisterJournalLayouts();
    common::SetInstallationRoot(root);
    FixtureCompany company(root, 2011);
    company.AddPaidEmployee(Hire(21), 3, 1, 2000, 184);
    company.AddPaidEmployee(Hire(22), 3, 1, 1500, 184);
    company.Write();
    WriteText(company.folder() / "NOMEN.DAT", "SC ALFA SRL$\r\n2011\r\nBUCURESTI\r\n");
    return company.folder();
}

std::int64_t LastJournalEntry(const std::filesystem::path& folder) {
    const std::vector<common::JournalRow> rows = common::ReadJournal(folder, {});
    // Rows come oldest first, so the last has the highest number.
    return rows.empty() ? 0 : rows.back().entry;
}

std::vector<common::JournalRow> JournalRowsAfter(const std::filesystem::path& folder,
                                                 std::int64_t after) {
    std::vector<common::JournalRow> rows = common::ReadJournal(folder, {});
    // An entry can span several rows; they share its number and stay or go together.
    std::erase_if(rows, [&](const common::JournalRow& r) { return r.entry <= after; });
    return rows;
}

// `before` and `after` are not compared here: the caller checks them on the row found. The pointer
// leads into `rows`, which must outlive it.
const common::JournalRow* FindJournalChange(const std::vector<common::JournalRow>& rows,
                                            const JournalChange& change) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const common::JournalRow& r) {
        return r.file == change.file && r.employee == change.employee &&
               r.field.starts_with(change.field);
    });
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace fixture
