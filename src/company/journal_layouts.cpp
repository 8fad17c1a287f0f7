/*
 * Registers the fields of CASIER.DAT with the common journal code, each with its kind, a short key
 * and a caption, taking the offsets and the record size from OperatorRecord so that this layout
 * and the record's own field table cannot drift apart.
 */
#include "company/journal_layouts.h"

#include "common/journal_layout.h"
#include "company/operators.h"

namespace company {

void RegisterJournalLayouts() {
    using common::JournalValue;
    using O = OperatorRecord;
    common::RegisterRecordLayout(common::MakeLayout(
        "CASIER.DAT", O::kSize,
        {{O::kCodeOffset, JournalValue::kReal6, "code", "UTILIZATOR", 1, false, true},
         {O::kNameOffset, JournalValue::kText, "name", "NUME UTILIZATOR", 1, false, true},
         {O::kPasswordOffset, JournalValue::kHidden, "password", "PAROLA"},
         {O::kAccess2Offset, JournalValue::kText, "access_2", "ACCES 2"},
         {O::kAccessOffset, JournalValue::kText, "access", "ACCES"},
         {O::kOtherOffset, JournalValue::kText, "other_data", "ALTE DATE"},
         {O::kLevelOffset, JournalValue::kReal6, "level", "NIVEL", 1, false, true}}));
}

}  // namespace company
