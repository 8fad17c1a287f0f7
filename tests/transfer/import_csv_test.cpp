/*
 * Feeds literal bytes to the CSV reader and compares what comes back with values written out by
 * hand. The table tests go through ParseCsv, whose result carries the separator, the header, the
 * rows with their file lines and an error text; the control byte test passes that table on to
 * FindControlBytes. Numbers and dates are parsed from single cells, and only the last test touches
 * the disk, through ReadCsvFile. Expected cell text is in CP1250, whatever encoding the input had.
 */
#include "transfer/import_csv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace {

struct Case {
    const char* name;
    std::string bytes;
    char separator;
    // Expected true for the Unicode inputs, UTF-16 among them, and false for plain ASCII without a
    // mark at its start.
    bool utf8;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines;
};

TEST(ImportCsv, SeparatorsEncodingsAndLines) {
    const Case cases[] = {
        {"semicolon, UTF-8 with BOM, Romanian letters",
         "\xEF\xBB\xBFmarca;nume\r\n1;\xC8\x98tef\xC4\x83nescu\r\n",
         ';',
         true,
         {"MARCA", "NUME"},
         {{"1",
           "\xAA"
           "tef\xE3nescu"}},
         {2}},
        {"tab, UTF-8 without BOM",
         "MARCA\tNUME\n7\t\xC3\x8Env\xC4\x83\xC8\x9B\n",
         '\t',
         true,
         {"MARCA", "NUME"},
         {{"7", "\xCEnv\xE3\xFE"}},
         {2}},
        {"comma, CP1250 bytes kept, quoted comma",
         "MARCA,NUME\n3,\"Pop, \xAA\"\n",
         ',',
         false,
         {"MARCA", "NUME"},
         {{"3", "Pop, \xAA"}},
         {2}},
        {"empty lines skipped, lines counted, no final newline",
         "MARCA;ORE_LUCRATE\n\n1;160\n;\n2;8,5",
         ';',
         false,
         {"MARCA", "ORE_LUCRATE"},
         {{"1", "160"}, {"2", "8,5"}},
         {3, 5}},
        {"a quoted first cell over two lines: its row keeps the line it began on",
         "NUME;CNP\r\n\"Pop\r\nescu\";1\r\n\r\nDan;2\r\n",
         ';',
         false,
         {"NUME", "CNP"},
         {{"Pop\r\nescu", "1"}, {"Dan", "2"}},
         {2, 5}},
        {"UTF-16 with its BOM, as a spreadsheet's Unicode text",
         std::string("\xFF\xFE"
                     "M\0\t\0A\0\r\0\n\0"
                     "1\0\t\0\x18\x02\r\0\n\0",
                     22),
         '\t',
         true,
         {"M", "A"},
         {{"1", "\xAA"}},
         {2}},
        {"a CR alone ends a line",
         "MARCA;ORE\r1;160\r\r2;8\r",
         ';',
         false,
         {"MARCA", "ORE"},
         {{"1", "160"}, {"2", "8"}},
         {2, 4}},
        {"semicolon wins over decimal commas of the header",
         "A;B,C\n1;2,5\n",
         ';',
         false,
         {"A", "B,C"},
         {{"1", "2,5"}},
         {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const transfer::CsvTable t = transfer::ParseCsv(c.bytes);
        EXPECT_EQ(t.error, "");
        EXPECT_EQ(t.separator, c.separator);
        EXPECT_EQ(t.utf8, c.utf8);
        EXPECT_EQ(t.header, c.header);
        // Stops the test on a different row count, because the loop below indexes t.rows by the
        // expected size.
        ASSERT_EQ(t.rows.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(t.rows[i].fields, c.rows[i]);
            EXPECT_EQ(t.rows[i].line, c.lines[i]);
        }
    }
    EXPECT_NE(transfer::ParseCsv("").error, "");
}

TEST(ImportCsv, NumbersAndDates) {
    // With both marks present the last one is the decimal mark. A lone point groups thousands only
    // when three digits follow a group that is not zero: 3.500 is 3500, but 0.125, 12.50 and
    // 1.2345 stay decimals.
    const struct {
        const char* text;
        std::optional<double> value;
    } numbers[] = {{"1234,56", 1234.56},
                   {"1234.56", 1234.56},
                   {"1.234,56", 1234.56},
                   {"1,234.56", 1234.56},
                   {"-3", -3.0},
                   {" 0,5 ", 0.5},
                   {"", std::nullopt},
                   {"abc", std::nullopt},
                   {"1,2,3", std::nullopt},
                   {"-", std::nullopt},
                   {"12a", std::nullopt},
                   // Points alone grouping thousands, as a decimal-comma sheet writes whole sums.
                   {"3.500", 3500.0},
                   {"-1.234.567", -1234567.0},
                   {"0.125", 0.125},
                   {"12.50", 12.5},
                   {"1.2345", 1.2345},
                   {"1\xA0"
                    "234,50",
                    1234.5}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.text);
        const auto v = transfer::ParseDecimal(n.text);
        // Presence is compared first, so both optionals hold a value when they are dereferenced
        // below.
        ASSERT_EQ(v.has_value(), n.value.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *n.value);
        }
    }
    EXPECT_EQ(transfer::ParseWhole("160"), 160);
    EXPECT_EQ(transfer::ParseWhole("8,5"), std::nullopt);

    const auto d = transfer::ParseDayDate("05.03.2024");
    ASSERT_TRUE(d);
    // packed is year x 10000 + month x 100 + day: 2024, 3 and 5 give 20240305.
    EXPECT_EQ(d->packed, 20240305);
    EXPECT_EQ(transfer::ParseDayDate("1.7.1985")->packed, 19850701);  // not 2085
    EXPECT_EQ(transfer::ParseDayDate("29.02.2000")->packed, 20000229);
    // Refused here are a day the month lacks, year-first order, a two-digit year and 29 February
    // 1900, a century year that does not divide by 400 as 2000 does.
    for (const char* bad :
         {"31.04.2024", "2024-03-05", "5.3.24", "", "aa.bb.cccc", "29.02.1900", "1.2.3.2011"}) {
        EXPECT_FALSE(transfer::ParseDayDate(bad)) << bad;
    }
}

}  // namespace

namespace {

TEST(ImportCsv, ControlBytesFoundInEveryCellWithLineColumnAndPosition) {
    using Found = std::vector<std::array<int, 4>>;  // line, column, position, byte
    const struct {
        const char* name;
        // A std::string with its length given where needed, since a plain literal would end at the
        // NUL of the second case.
        std::string bytes;
        Found found;
    } cases[] = {
        {"an ESC sequence in a name", "MARCA;NUME\n1;POP\x1b[31mESCU\n", {{2, 1, 4, 27}}},
        {"a NUL", std::string("MARCA;NUME\n1;PO\0P\n", 18), {{2, 1, 3, 0}}},
        {"DEL", "MARCA;NUME\n1;POP\x7f\n", {{2, 1, 4, 127}}},
        {"a TAB inside a cell of a ; file", "MARCA;NUME\n1;ION\tPOP\n", {{2, 1, 4, 9}}},
        {"a TAB inside a quoted cell of a TAB file",
         "MARCA\tNUME\n1\t\"ION\tPOP\"\n",
         {{2, 1, 4, 9}}},
        {"a line break inside a quoted cell", "NUME;CNP\n\"Pop\r\nescu\";1\n", {{2, 0, 4, 13}}},
        {"the header",
         "MAR\x01"
         "CA;NUME\n1;POP\n",
         {{1, 0, 4, 1}}},
        {"the first byte of each cell",
         "A;B\n\x02\x03;x\x04\n3;4\n\x05;5\n",
         {{2, 0, 1, 2}, {2, 1, 2, 4}, {4, 0, 1, 5}}},
        {"TABs separating cells, blanks and TABs around them", "MARCA\tNUME\n1\t POP\t\n", {}},
        {"blanks and TABs around a cell of a ; file", "MARCA;NUME\n1;\tPOP \t\r\n", {}},
        {"letters of the code page above 127",
         "NUME\n\xAA"
         "TEF\xC3N\x9A\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const transfer::CsvTable table = transfer::ParseCsv(c.bytes);
        ASSERT_EQ(table.error, "");
        Found found;
        for (const transfer::CsvControlByte& b : transfer::FindControlBytes(table)) {
            // Braced initialisation refuses narrowing, hence the casts to int.
            found.push_back({b.line, static_cast<int>(b.column), static_cast<int>(b.position),
                             static_cast<int>(b.byte)});
        }
        EXPECT_EQ(found, c.found);
    }
}

TEST(ImportCsv, OnlyARegularFileIsRead) {
    fixture::TempFolder temp;
    const std::filesystem::path pipe = temp.path() / "pontaj.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A pipe nobody writes to would block the read; a folder reads as nothing.
    for (const std::filesystem::path& p : {pipe, temp.path()}) {
        const transfer::CsvTable table = transfer::ReadCsvFile(p);
        EXPECT_NE(table.error.find("Nu este un fisier de date"), std::string::npos) << p;
    }
    // A missing file has to report an error as well, or it would pass for a table without rows.
    EXPECT_NE(transfer::ReadCsvFile(temp.path() / "lipsa.csv").error, "");
}

}  // namespace
