/*
 * Tests the editing of code lists: an element is saved into the list in memory, the lines for new
 * elements are built from it, and these are appended to the list's file. The mark on an entry
 * links the steps, since only entries marked 'N' are written. Two tests load the file again to
 * prove that the written columns match what the loaders expect.
 */
#include "common/nomenclature_editing.h"

#include <gtest/gtest.h>

#include "common/record_file.h"
#include "support/fixture_company.h"

namespace {

namespace fs = std::filesystem;

TEST(NomenclatureEditingTest, PaymentPlaceLineReadsBack) {
    fixture::TempFolder temp;
    const fs::path file = temp.path() / "LP.DAT";
    common::WriteFileAtomic(file, "   1 SEDIU CENTRAL          641");  // no final line break
    common::lnom_ob list;
    common::LoadCodeList(file, list);
    common::NomenEntry* e = common::SaveNomenclatureElement(list, 2, 7, "MAGAZIN 2", "       641");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->mark, 'N');
    // Corrected while the window is open: still written once, with the last name.
    e = common::SaveNomenclatureElement(list, 2, 7, "MAGAZIN DOI", "       641");
    // The entry stays 'N' and does not become 'M', because it is not in the file yet; with 'M' it
    // would never be written.
    EXPECT_EQ(e->mark, 'N');
    const auto lines = common::NewNomenclatureLines(list, 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "         7 MAGAZIN DOI                 641");
    // The file does not end in a line break, so one has to be added first or the new element would
    // run on from the old line.
    common::AppendNomenclatureLines(file, lines);
    EXPECT_EQ(common::ReadWholeFile(file),
              "   1 SEDIU CENTRAL          641\r\n         7 MAGAZIN DOI                 641\r\n");
    common::lnom_ob reloaded;
    common::LoadCodeList(file, reloaded);
    const common::NomenEntry* seven = reloaded.FindByCode(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->ext_code, "       641");
    // The loaded name keeps its padding: 11 characters and 9 blanks make up the 20 of the column.
    EXPECT_EQ(seven->name(), "MAGAZIN DOI         ");
}

TEST(NomenclatureEditingTest, ChangedEntriesAreNotWrittenAndCodesMustBePositive) {
    common::lnom_ob list;
    list.AddEntry(3, -1, "", "CASA VECHE", 'C', ' ');
    // Zero and negative codes are refused with a null result, so callers must check it before
    // using the entry.
    EXPECT_EQ(common::SaveNomenclatureElement(list, 3, 0, "X", ""), nullptr);
    EXPECT_EQ(common::SaveNomenclatureElement(list, 3, -4, "X", ""), nullptr);
    common::NomenEntry* e = common::SaveNomenclatureElement(list, 3, 3, "CASA NOUA", "");
    // The code was already in the list without a mark, so the entry is changed in place and marked
    // 'M', which keeps it out of the lines to append.
    EXPECT_EQ(e->mark, 'M');
    EXPECT_EQ(e->name(), "CASA NOUA");
    EXPECT_TRUE(common::NewNomenclatureLines(list, 3).empty());
    common::SaveNomenclatureElement(list, 3, 12, std::string(40, 'C'), "");
    const auto lines = common::NewNomenclatureLines(list, 3);
    ASSERT_EQ(lines.size(), 1u);
    // Kind 3: the name cut and padded to 20, as kind 2.
    EXPECT_EQ(lines[0], "        12 " + std::string(20, 'C'));
}

TEST(NomenclatureEditingTest, OccupationLineReadsBackWithLoadCorList) {
    fixture::TempFolder temp;
    const fs::path file = temp.path() / "NUME_COR.TXT";
    common::lnom_ob list;
    const std::string name = "INGINER CONSTRUCTII CIVILE INDUSTRIALE SI AGRICOLE";
    common::SaveNomenclatureElement(list, 1, 214201, name, "");
    // The file does not exist yet, so the append has to create it.
    common::AppendNomenclatureLines(file, common::NewNomenclatureLines(list, 1));
    common::lnom_ob reloaded;
    common::LoadCorList(file, reloaded);
    const common::NomenEntry* e = reloaded.FindByCode(214201);
    ASSERT_NE(e, nullptr);
    // A long occupation name is split over two members on loading, and only both together give the
    // whole text.
    EXPECT_EQ(e->name() + e->other, name);
    EXPECT_EQ(e->ext_code, "214201");
}

}  // namespace
