#pragma once
// The company's record files as the journal of changes names their fields.

namespace company {

// CASIER.DAT (common::RegisterRecordLayout); the password is never shown.
void RegisterJournalLayouts();

}  // namespace company
