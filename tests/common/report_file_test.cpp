/*
 * Covers the way listings are made: directive and header lines, a report file kept in memory until
 * it is closed, table rows, and the programs that print or open the result. Most tests read the
 * text straight from the ReportFile and never close it, so they leave no file behind. A table is
 * filled cell by cell through a running counter, then one call writes the row to the listing and,
 * if given, to a tab-separated file. The program tests change the installation root and printer
 * setting, which their fixture saves and restores.
 */
#include "common/report_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "mocks/scripted_operator.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using common::ListingIdentity;
using common::ReportFile;
using common::ReportTable;

const std::string kStamp = "31.07.2010 / 14:05:09";
const ListingIdentity kCompany{"SC ALFA$RO 123$", "J12/345/2001", "RO123456"};

// Splits at CR LF and reports a line that lacks it, dropping the rest. It returns a value, so it
// can use EXPECT but not ASSERT, which only works in functions returning void. A form feed stays
// at the start of the line after it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "line without CR LF";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// Right-aligns the text with blanks. The text must not be longer than width, since the unsigned
// difference would wrap to a huge count.
std::string Padded(const std::string& text, int width) {
    return std::string(width - text.size(), ' ') + text;
}

class TempFolder : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override { folder_ = temp_.path(); }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST(ListingDirectives, DirectiveLineCarriesPitchLengthOrientationAndPrinterBytes) {
    EXPECT_EQ(common::ListingDirectiveLine("10", "P", 80),
              "  @C10  @L80  @OP     \x1b"
              "M\x0f");

    ReportFile file("unused.LST");
    // Kind 5 writes the directive line and the date line but no company name.
    common::WriteListingDirectives(file, "8", "L", 5, 60, kCompany, kStamp);
    auto lines = Lines(file.text());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "  @C8  @L60  @OL     \x1b"
              "M\x0f");
    // Here the date ends at column 120; with pitch "10" and "P", as in the next test, it ends at
    // column 100.
    EXPECT_EQ(lines[1], Padded(kStamp, 120));
    EXPECT_EQ(file.page_length(), 60);
    EXPECT_EQ(file.LinesOnPage(), 1) << "the directive line is not a line of the page";
}

TEST(ListingDirectives, KindSelectsTheHeaderLines) {
    const std::string directive = common::ListingDirectiveLine("10", "P", 70);
    const std::string name = "SC ALFA RO 123 ";  // every '$' as a blank
    const std::string date = Padded(kStamp, 100);
    // The kind picks any of three lines, which keep the order directive, name, date. An unlisted
    // kind such as 9 writes nothing.
    struct Case {
        int kind;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {directive, name}},
        {1, {directive, name, date}},
        {2, {directive}},
        {3, {name, date}},
        {4, {name}},
        {5, {directive, date}},
        {9, {}},
    };
    for (const Case& c : cases) {
        ReportFile file("unused.LST");
        common::WriteListingDirectives(file, "10", "P", c.kind, 70, kCompany, kStamp);
        EXPECT_EQ(Lines(file.text()), c.lines) << "kind " << c.kind;
    }
}

TEST(ListingDirectives, CompanyHeaderKeepsTheNameAsStored) {
    ReportFile file("unused.LST");
    common::WriteCompanyHeader(file, 80, kCompany);
    auto lines = Lines(file.text());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Padded(std::string(common::kProductBanner), 80));
    // Unlike the name line of the directives, this one leaves each '$' in place.
    EXPECT_EQ(lines[1], "SC ALFA$RO 123$");
    EXPECT_EQ(lines[2], "Nr.inreg.:J12/345/2001     CUI:RO123456");
}

TEST(ReportFileTest, PagesStartWithAFormFeedAndCountTheirLines) {
    ReportFile file("unused.LST");
    file.WriteLine("a");
    file.Write("b");
    file.WriteLine("c");
    // Write does not end a line, so "b" and "c" form one line and the page has two.
    EXPECT_EQ(file.LinesOnPage(), 2);
    file.NewPage();
    file.WriteLine("HEADER");
    EXPECT_EQ(file.LinesOnPage(), 1);
    // The form feed comes right before the first text of the new page, with no line end of its
    // own.
    EXPECT_EQ(file.text(), "a\r\nbc\r\n\fHEADER\r\n");
}

TEST_F(TempFolder, ListingIsWrittenWholeOnlyAtClose) {
    const fs::path path = folder_ / "STAT.LST";
    common::WriteFileAtomic(path, "old listing\r\n");
    {
        ReportFile file(path);
        // The object goes out of scope without Close(), which must drop the text and not write it.
        file.WriteLine("half a listing");
        // Given up (an error on the way): the old listing stays.
    }
    EXPECT_EQ(common::ReadWholeFile(path), "old listing\r\n");

    ReportFile file(path);
    file.WriteLine("LINIA 1 \xE3\xBA");  // stored bytes go out unchanged
    file.NewPage();
    file.WriteLine("LINIA 2");
    EXPECT_EQ(common::ReadWholeFile(path), "old listing\r\n");
    file.Close();
    EXPECT_EQ(common::ReadWholeFile(path), "LINIA 1 \xE3\xBA\r\n\fLINIA 2\r\n");
    // Text added after Close() could no longer reach the file, so it is an error in the calling
    // code.
    EXPECT_THROW(file.WriteLine("late"), std::logic_error);

    // A missing folder is not noticed here or by WriteLine; the error comes from Close(), where
    // the file is first written.
    ReportFile nowhere(folder_ / "missing" / "X.LST");
    nowhere.WriteLine("x");
    EXPECT_THROW(nowhere.Close(), common::FileError);
}

// A table of a text column, a grouped amount, a plain number and a suffix-only
// column, as the listings set it up from their header row.
struct TableFixture : TempFolder {
    // Sets up four columns from their headings. The numbers after each heading are the decimals,
    // the kind and the width; the counter moves on with each cell. Decimals of -1 make a column
    // that shows only the suffix of a number.
    void SetUpTable() {
        common::InitTable(table, 4, 30);
        int counter = 0;
        common::AddTextCell(table, counter, "NUME", 0, ReportTable::kText, 10);
        common::AddTextCell(table, counter, "SUMA", 2, ReportTable::kGroupedAmount, 12);
        common::AddTextCell(table, counter, "ORE", 1, 1, 6);
        common::AddTextCell(table, counter, "UM", -1, 1, 4);
        EXPECT_EQ(counter, 4);
    }
    ReportTable table;
};

TEST_F(TableFixture, RowGoesToTheListingAlignedAndToTheTabFileWhole) {
    SetUpTable();
    // Starting again from 0 puts the values into the columns the headings have just set up; number
    // cells take their decimals and width from there.
    int counter = 0;
    common::AddTextCell(table, counter, "POPESCU ION", 0, ReportTable::kText, 10);
    common::AddNumberCell(table, counter, "", 1234.5);
    common::AddNumberCell(table, counter, "h", 168.24);
    common::AddNumberCell(table, counter, "LEI", 99.0);
    EXPECT_EQ(table.column[1].cell, "1.234,50");
    EXPECT_EQ(table.column[2].cell, "168.2h");  // fixed notation, no leading blanks
    EXPECT_EQ(table.column[3].cell, "LEI");     // decimals -1: the suffix alone

    ReportFile listing(folder_ / "T.LST");
    ReportFile tab(folder_ / "T.XLS");
    // The two characters draw a rule above and below the row, each 30 long as given to InitTable.
    common::WriteRow(table, listing, &tab, '=', '-');

    // Text: a blank, the cell cut to width - 2, blanks to width (width + 1 in all).
    const std::string row = " POPESCU   " + Padded("1.234,50", 12) + Padded("168.2h", 6) + " LEI";
    EXPECT_EQ(Lines(listing.text()),
              (std::vector<std::string>{std::string(30, '='), row, std::string(30, '-')}));
    // The tab file gets the full text and width plays no part. The grouped amount goes out as
    // 1234.50, without thousands marks and with a decimal point, and each cell is followed by a
    // tab, the last one too.
    EXPECT_EQ(tab.text(), "POPESCU ION\t1234.50\t168.2h\tLEI\t\r\n");
}

TEST_F(TableFixture, BlankRulesAndNarrowColumnsAreCut) {
    SetUpTable();
    int counter = 0;
    common::AddTextCell(table, counter, "ANA", 0, ReportTable::kText, 10);
    common::AddNumberCell(table, counter, "", -1234567.891);
    common::AddNumberCell(table, counter, "", 123456.0);  // 8 characters in a 6 wide column
    common::AddNumberCell(table, counter, "KG", 0);

    ReportFile listing("unused.LST");
    // Without rule characters no rules are drawn, and without a tab file only the listing is
    // written.
    common::WriteRow(table, listing, nullptr);
    auto lines = Lines(listing.text());
    ASSERT_EQ(lines.size(), 1u);
    // "-1.234.567,89" has 13 characters and loses its last one in the 12 wide column. Numbers are
    // cut on the right like this, and short ones are padded on the left.
    EXPECT_EQ(lines[0], std::string(" ANA       ") + "-1.234.567,8" + "123456" + "  KG");
}

TEST(ReportTableTest, CounterStopsAtTheLastColumnAndCellsAreBounded) {
    ReportTable table;
    common::InitTable(table, 0, 10);
    int counter = 0;
    for (int i = 1; i <= 201; ++i) {
        common::AddTextCell(table, counter, std::to_string(i), 0, 1, 4);
    }
    EXPECT_EQ(counter, ReportTable::kMaxColumns);
    EXPECT_EQ(table.columns, ReportTable::kMaxColumns);
    // Once the counter is at its limit, further cells overwrite the last column: 199, 200 and 201
    // all went to index 198 and the last one stayed, while index 197 still holds 198.
    EXPECT_EQ(table.column[198].cell, "201");
    EXPECT_EQ(table.column[197].cell, "198");

    counter = 0;
    common::AddTextCell(table, counter, std::string(300, 'x'), 0, 0, 10);
    EXPECT_EQ(table.column[0].cell.size(), ReportTable::kMaxCellLength);

    // A table used again must not show what an earlier listing left in it, so setting it up resets
    // the cells and formats.
    common::InitTable(table, 3, 10);
    EXPECT_EQ(table.column[0].kind, 1);
    EXPECT_EQ(table.column[0].width, 1);
    EXPECT_EQ(table.column[0].decimals, 0);
    EXPECT_EQ(table.column[0].cell, "");
}

class ProgramsTest : public TempFolder {
  protected:
    void SetUp() override {
        TempFolder::SetUp();
        // Both settings outlive a test, so they are saved here before the root is pointed at the
        // temporary folder. The base SetUp has to come first because it sets folder_.
        saved_root_ = common::InstallationRoot();
        saved_setting_ = common::ListPrinterSetting();
        common::SetInstallationRoot(folder_);
    }
    void TearDown() override {
        common::SetInstallationRoot(saved_root_);
        common::SetListPrinterProgram(saved_setting_);
        TempFolder::TearDown();
    }
    fs::path saved_root_;
    std::string saved_setting_;
    ScriptedOperator op;
};

TEST_F(ProgramsTest, ListingGoesToOurListPrinterByDefault) {
    EXPECT_EQ(common::ListPrinterSetting(), "\\TP55\\TIPAR.EXE");
    const fs::path listing = folder_ / "STAT.LST";
    EXPECT_TRUE(common::PrintListing(op, listing));
    ASSERT_EQ(op.started_programs.size(), 1u);
    // The DOS name TIPAR.EXE in the setting stands for a program called tipar, so the path is not
    // used literally.
    EXPECT_EQ(op.started_programs[0].first.filename(), "tipar");
    EXPECT_EQ(op.started_programs[0].second, std::vector<std::string>{listing.string()});

    // A relative name is handed over absolute, so it can never read as an option.
    op.started_programs.clear();
    common::PrintListing(op, "-x.LST");
    ASSERT_EQ(op.started_programs.size(), 1u);
    EXPECT_TRUE(fs::path(op.started_programs[0].second.at(0)).is_absolute());

    // When the program does not start, PrintListing only returns false and shows no message, which
    // leaves the reporting to its caller.
    op.start_succeeds = false;
    EXPECT_FALSE(common::PrintListing(op, listing));
    EXPECT_TRUE(op.messages.empty());
}

TEST_F(ProgramsTest, ProgramSettingsMapDosTextsIntoTheInstallation) {
    // The drive letter and lower case make no difference: this is recognised as the same program
    // as the default setting.
    common::SetListPrinterProgram("c:\\tp55\\tipar.exe");
    EXPECT_EQ(common::ListPrinterProgram().filename(), "tipar");

    // A DOS path from the root is placed under the installation root, while a path with forward
    // slashes, as below, is taken as it stands.
    common::SetListPrinterProgram("\\TOOLS\\VIEW.EXE");
    EXPECT_EQ(common::ListPrinterProgram(), folder_ / "TOOLS" / "VIEW.EXE");
    common::SetListPrinterProgram("/usr/bin/okular");
    EXPECT_EQ(common::ListPrinterProgram(), fs::path("/usr/bin/okular"));
    // A program with arguments of its own: they come before the listing.
    common::SetListPrinterProgram("\"/opt/my viewer/view\" --page 1");
    EXPECT_EQ(common::ListPrinterProgram(), fs::path("/opt/my viewer/view"));
    EXPECT_TRUE(common::PrintListing(op, folder_ / "STAT.LST"));
    ASSERT_EQ(op.started_programs.size(), 1u);
    EXPECT_EQ(op.started_programs[0].second,
              (std::vector<std::string>{"--page", "1", (folder_ / "STAT.LST").string()}));
    op.started_programs.clear();

    EXPECT_TRUE(common::RunProgram(op, "\\TP55\\SAL2010\\FF2007.EXE", {"a b", "c"}));
    // A bare name has no folder to map and is handed on unchanged.
    EXPECT_TRUE(common::RunProgram(op, "xdg-open", {"D112.XML"}));
    // An empty program name is refused before anything is started, so three calls leave only two
    // entries.
    EXPECT_FALSE(common::RunProgram(op, "", {}));
    ASSERT_EQ(op.started_programs.size(), 2u);
    EXPECT_EQ(op.started_programs[0].first, folder_ / "TP55" / "SAL2010" / "FF2007.EXE");
    // "a b" arrives as one argument; blanks inside an argument do not split it.
    EXPECT_EQ(op.started_programs[0].second, (std::vector<std::string>{"a b", "c"}));
    EXPECT_EQ(op.started_programs[1].first, fs::path("xdg-open"));
}

}  // namespace
