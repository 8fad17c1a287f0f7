/*
 * Checks the Romanian texts that report written files: counts with their nouns, and messages that
 * name one file or group several by folder.
 */
#include "common/written_files.h"

#include <gtest/gtest.h>

namespace {

TEST(WrittenFilesTest, CountsInRomanian) {
    // "DE" comes in when the last two digits are 00 or at least 20, but not for 0 itself: 101 ends
    // in 01 and has none, 120 ends in 20 and has it.
    const std::pair<std::size_t, std::string> cases[] = {
        {0, "0 LINII"},      {1, "1 LINIE"},     {2, "2 LINII"},        {19, "19 LINII"},
        {20, "20 DE LINII"}, {101, "101 LINII"}, {120, "120 DE LINII"}, {1000, "1000 DE LINII"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(common::CountOf(n, "LINIE", "LINII"), text);
    EXPECT_EQ(common::CountOf(25, "eroare", "erori"), "25 de erori");
}

TEST(WrittenFilesTest, OneFileOrSeveralByFolder) {
    EXPECT_EQ(common::WrittenFilesMessage({{"/r/SAL2011/DEMO/FCARD.DBF", 14}}),
              "S-A SCRIS FISIERUL FCARD.DBF IN /r/SAL2011/DEMO: 14 INREGISTRARI");
    // A file given without nouns is counted in INREGISTRARE or INREGISTRARI.
    EXPECT_EQ(common::WrittenFilesMessage({{"/r/D/STAT04.DAT", 1, "LINIE", "LINII"},
                                           {"/r/D/VENIT.DAT", 1},
                                           {"/media/a/210_2011.TXT", 2, "FISA", "FISE"}}),
              "S-AU SCRIS IN /r/D:\nSTAT04.DAT: 1 LINIE\nVENIT.DAT: 1 INREGISTRARE\n"
              "SI IN /media/a:\n210_2011.TXT: 2 FISE");
}

}  // namespace
