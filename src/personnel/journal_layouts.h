#pragma once
// The employee files' records as the journal of changes names their fields.

namespace personnel {

// VENIT.DAT and EVIDE.DAT (common::RegisterRecordLayout).
void RegisterJournalLayouts();

}  // namespace personnel
