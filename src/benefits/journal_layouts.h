#pragma once
// The leave and benefit records as the journal of changes names their fields.

namespace benefits {

// CO_CMmm.DAT and ALTEmm.DAT (common::RegisterRecordLayout).
void RegisterJournalLayouts();

}  // namespace benefits
