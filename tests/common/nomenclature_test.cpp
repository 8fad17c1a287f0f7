/*
 * Checks the nomenclature list, the loaders that fill it from text files, and the lookup functions
 * that turn it into display lines. List tests add entries in a chosen mode, then compare the order
 * seen by iteration with an expected one and look entries up by code, so the chain and the code
 * index are checked against each other. Loader tests write small files into a temporary folder and
 * load them over a list that already has content. Lookup tests go from entries to filtered lines,
 * and from a selection of lines back to marks on the list.
 */
#include "common/nomenclature.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using common::lnom_ob;
using common::NomenEntry;

namespace {

// Reads the codes by iterating, so the result shows list order and does not depend on the index
// behind FindByCode.
std::vector<std::int32_t> Codes(const lnom_ob& list) {
    std::vector<std::int32_t> out;
    for (const NomenEntry& e : list) out.push_back(e.code());
    return out;
}

// Needed where two entries share a code: Codes would print the same number twice, while the values
// tell which of the two comes first.
std::vector<std::int32_t> Values(const lnom_ob& list) {
    std::vector<std::int32_t> out;
    for (const NomenEntry& e : list) out.push_back(e.value);
    return out;
}

class TempDir : public fixture::TempFolder {
  public:
    // Binary mode keeps "\r\n" exactly as the test gives it. The stream is a temporary that closes
    // at the end of the statement, so the bytes are in the file before the path is returned.
    fs::path Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path() / name, std::ios::binary) << bytes;
        return path() / name;
    }
};

}  // namespace

TEST(NomenclatureList, InitListSetsHeaderAndEmpties) {
    lnom_ob list;
    list.AddEntry(1, 0, "", "A", ' ', ' ');
    // The entry added just before must vanish from both the chain and the code index, which is why
    // the test checks empty() and head() as well as FindByCode(1).
    list.InitList('S', "T1", "T2", 'E');
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.head(), nullptr);
    EXPECT_EQ(list.kind, 'S');
    EXPECT_EQ(list.display_key, 'E');
    EXPECT_EQ(list.filter_mode, ' ');
    EXPECT_EQ(list.spare1, -1);
    EXPECT_EQ(list.spare2, -1);
    EXPECT_EQ(list.text1, "T1");
    EXPECT_EQ(list.flag, 1);
    EXPECT_EQ(list.FindByCode(1), nullptr);
}

TEST(NomenclatureList, CodeModeOrdersAndPutsEqualCodeFirst) {
    lnom_ob list;
    list.AddEntry(5, 1, "", "X", 'C', ' ');
    list.AddEntry(2, 2, "", "X", 'C', ' ');
    list.AddEntry(9, 3, "", "X", 'C', ' ');
    EXPECT_EQ(Codes(list), (std::vector<std::int32_t>{2, 5, 9}));
    // The second entry with code 5 goes in front of the first. The values were 2, 1, 3 in code
    // order, and value 4 lands before value 1.
    list.AddEntry(5, 4, "", "X", 'C', ' ');
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{2, 4, 1, 3}));
    // FindByCode gives the first in list order, the one added last.
    EXPECT_EQ(list.FindByCode(5)->value, 4);
}

// The fifth argument of AddEntry chooses the place: blank and 'N' go by name, 'M' goes to the head
// whatever the name. Name insertion stops at the first entry whose name is not less than the new
// one. With ZETA at the head, BARBU stops there at once and becomes the new head, giving 5 4 2 3
// 1.
TEST(NomenclatureList, NameModeHeadModeAndEntryTexts) {
    lnom_ob list;
    list.AddEntry(1, 0, "", "POPESCU", ' ', ' ');
    list.AddEntry(2, 0, "", "  ALBU", ' ', ' ');   // leading blanks go
    list.AddEntry(3, 0, "", "POPESCU", 'N', ' ');  // before the equal name
    list.AddEntry(4, 0, "", "ZETA", 'M', ' ');     // head, out of order
    list.AddEntry(5, 0, "", "BARBU", ' ', ' ');    // walks the list as it stands
    EXPECT_EQ(Codes(list), (std::vector<std::int32_t>{5, 4, 2, 3, 1}));
    EXPECT_EQ(list.FindByCode(2)->name(), "ALBU");

    // Oversized texts are cut rather than refused: 40 characters of name become 35 and 30 of
    // external code become 20. The returned reference is the entry in the list, so its fields can
    // be read or set directly.
    NomenEntry& e = list.AddEntry(7, 9, std::string(30, 'E'), std::string(40, 'N'), ' ', '*');
    EXPECT_EQ(e.name().size(), 35u);
    EXPECT_EQ(e.ext_code.size(), 20u);
    EXPECT_EQ(e.mark, '*');
    EXPECT_TRUE(e.other.empty());
    EXPECT_FALSE(e.payload.has_value());
    // A mode the list does not know throws instead of falling back to some default place.
    EXPECT_THROW(list.AddEntry(8, 0, "", "V", 'V', ' '), std::invalid_argument);
}

// The name-order fast path must give exactly what walking the list gives.
TEST(NomenclatureList, ManyNameInsertionsMatchAPlainWalk) {
    // The fixed seed repeats the same sequence on each run. With 400 possible names for 3000
    // insertions, equal names are frequent, so the tie rule is exercised along with the order.
    std::mt19937 rng(7);
    lnom_ob list;
    std::vector<std::pair<std::string, int>> reference;  // (name, code) in list order
    for (int i = 0; i < 3000; ++i) {
        std::string name = "N" + std::to_string(rng() % 400);
        if (i == 1500) {
            // ZZZ at the head is greater than each later "N..." name, so a walk stops there at the
            // latest. From here on new names sort among themselves in front of ZZZ, and the 1499
            // or more older entries behind it are not reached. A search that assumed the whole
            // list sorted would put them elsewhere.
            list.AddEntry(i, 0, "", "ZZZ", 'M', ' ');  // breaks the order once
            reference.insert(reference.begin(), {"ZZZ", i});
            continue;
        }
        list.AddEntry(i, 0, "", name, ' ', ' ');
        // The plain walk: the first entry not less than the name marks the place, so a new name
        // goes before its equals.
        auto at = std::find_if(reference.begin(), reference.end(),
                               [&](const auto& r) { return !(r.first < name); });
        reference.insert(at, {name, i});
    }
    std::vector<std::int32_t> want;
    for (const auto& r : reference) want.push_back(r.second);
    EXPECT_EQ(Codes(list), want);
    // These codes were added first, just before the order broke, at the break, and last, so the
    // index is probed on both sides of it.
    for (int code : {0, 1499, 1500, 2999}) ASSERT_EQ(list.FindByCode(code)->code(), code);
}

// AssignInNameOrder takes a whole vector and must end in the order that repeated AddEntry calls
// give, including ties, where the entry later in the vector comes first.
TEST(NomenclatureList, AssigningInNameOrderEqualsInsertingOneByOne) {
    std::mt19937 rng(11);
    lnom_ob inserted;
    std::vector<NomenEntry> entries;
    for (int i = 0; i < 2000; ++i) {
        // Few distinct names, some with leading blanks, so ties are common.
        const std::string name = std::string(rng() % 2, ' ') + "N" + std::to_string(rng() % 150);
        // Both containers get the same string object, so the comparison holds whichever of the two
        // random calls above is evaluated first.
        inserted.AddEntry(i, i, "", name, ' ', ' ');
        entries.push_back(lnom_ob::MakeEntry(i, i, "", name, ' '));
    }
    lnom_ob assigned;
    // An entry from before the assignment must disappear from the chain and from the index, as the
    // FindByCode(99999) check confirms.
    assigned.AddEntry(99999, 0, "", "OLD", ' ', ' ');
    assigned.AssignInNameOrder(entries);
    EXPECT_EQ(Codes(assigned), Codes(inserted));
    EXPECT_EQ(assigned.FindByCode(99999), nullptr);
    // ASSERT rather than EXPECT, because the next check dereferences the result.
    ASSERT_NE(assigned.FindByCode(1234), nullptr);
    EXPECT_EQ(assigned.FindByCode(1234)->value, 1234);
    // The name index is live: a later insertion by name lands where a walk would.
    inserted.AddEntry(5000, 0, "", "N77", ' ', ' ');
    assigned.AddEntry(5000, 0, "", "N77", ' ', ' ');
    EXPECT_EQ(Codes(assigned), Codes(inserted));
}

TEST(NomenclatureList, IndexFollowsRemoveSetCodeAndCopies) {
    lnom_ob list;
    for (int c = 1; c <= 5; ++c) list.AddEntry(c, c * 10, "", "E" + std::to_string(c), 'C', ' ');
    // This pointer is kept across a removal, a code change and a copy. Callers may hold such
    // pointers as long as the entry itself stays in the list.
    NomenEntry* third = list.FindByCode(3);
    list.Remove(*list.FindByCode(2));
    EXPECT_EQ(list.FindByCode(2), nullptr);
    EXPECT_EQ(list.FindByCode(3), third);  // addresses are stable
    // The code goes through SetCode so that the index drops 3 and learns 40. The entry keeps its
    // place in the chain: the order at the end is 1 40 4 5, not sorted by code again.
    list.SetCode(*third, 40);
    EXPECT_EQ(list.FindByCode(3), nullptr);
    EXPECT_EQ(list.FindByCode(40)->value, 30);

    lnom_ob copy = list;
    copy.FindByCode(40)->mark = '*';
    EXPECT_EQ(list.FindByCode(40)->mark, ' ');  // copies do not share entries
    EXPECT_NE(copy.FindByCode(40), third);

    lnom_ob moved = std::move(copy);
    EXPECT_EQ(moved.FindByCode(40)->mark, '*');
    EXPECT_EQ(Codes(moved), (std::vector<std::int32_t>{1, 40, 4, 5}));
}

// NextFreeCode gives the highest code plus one, but at least 1: an empty list and one holding just
// -4 both give 1, and 12 gives 13. At INT32_MAX it stays there instead of wrapping.
TEST(NomenclatureList, FindByExtCodeAndNextFreeCode) {
    lnom_ob list;
    EXPECT_EQ(list.NextFreeCode(), 1);
    list.AddEntry(-4, 0, "", "NEG", 'C', ' ');
    EXPECT_EQ(list.NextFreeCode(), 1);
    list.AddEntry(12, 0, "1234", "A", 'C', ' ');
    list.AddEntry(3, 0, "99", "B", 'C', ' ');
    EXPECT_EQ(list.NextFreeCode(), 13);
    list.AddEntry(INT32_MAX, 0, "", "LAST", 'C', ' ');  // from a damaged file: no overflow
    EXPECT_EQ(list.NextFreeCode(), INT32_MAX);
    // Blanks in the searched text are ignored, so "12 34" finds the entry stored with "1234". The
    // result is the entry's code, with -1 for no match.
    EXPECT_EQ(list.FindByExtCode("12 34"), 12);
    EXPECT_EQ(list.FindByExtCode(" 9 9 "), 3);
    EXPECT_EQ(list.FindByExtCode("5"), -1);
}

// The one character given to ForEachEntry is either a mark to set or, for D, F, M and P, an order
// to drop payloads. Marking leaves payloads in place, and dropping leaves marks in place.
TEST(NomenclatureList, ForEachEntryMarksOrDropsPayloads) {
    lnom_ob list;
    list.AddEntry(1, 0, "", "A", 'C', ' ').payload = common::MonthLink{3, 7, '1'};
    list.AddEntry(2, 0, "", "B", 'C', 'N');
    list.ForEachEntry('*');
    for (const NomenEntry& e : list) EXPECT_EQ(e.mark, '*');
    EXPECT_TRUE(list.FindByCode(1)->payload.has_value());
    for (char drop : {'D', 'F', 'M', 'P'}) {
        // The previous round emptied the payload, so it is filled again; otherwise the later
        // letters would pass without doing anything.
        list.FindByCode(1)->payload = common::MonthLink{};
        list.ForEachEntry(drop);
        EXPECT_FALSE(list.FindByCode(1)->payload.has_value()) << drop;
        EXPECT_EQ(list.FindByCode(1)->mark, '*') << drop;
    }
}

// The cases are not independent: each sort starts from the order the previous one left, and ties
// depend on that order, so moving or removing a case changes the expected results of those after
// it.
TEST(NomenclatureList, SortListKeysAndTieOrder) {
    lnom_ob list;
    auto add = [&](int code, const char* name, const char* ext, const char* marca,
                   const char* other, char mark) {
        // AddEntry has no arguments for marca and other, so they are set through the returned
        // reference.
        NomenEntry& e = list.AddEntry(code, 0, ext, name, 'M', mark);
        e.marca = marca;
        e.other = other;
    };
    // Added at the head each time: list order is 4 3 2 1.
    add(1, "DAN", "B", "M2", "O1", '*');
    add(2, "ANA", "A", "M1", "O2", ' ');
    add(3, "ANA", "B", "M1", "O1", '*');
    add(4, "CIP", "A", "M2", "O2", ' ');
    struct Case {
        char key;
        std::vector<std::int32_t> order;
    };
    // Within equal keys the expected order follows the name. For 'E', code A holds 2 (ANA) and 4
    // (CIP), and B holds 3 (ANA) and 1 (DAN), giving 2 4 3 1. For 'M', entries 2 and 3 share both
    // M1 and ANA, so they are a full tie and swap to 3 2.
    for (const Case& c : std::vector<Case>{{'C', {1, 2, 3, 4}},
                                           {'E', {2, 4, 3, 1}},
                                           {'M', {3, 2, 4, 1}},  // ties of 'E' order reversed
                                           {'S', {3, 1, 2, 4}},
                                           {'T', {2, 4, 3, 1}},
                                           {'N', {3, 2, 4, 1}}}) {
        list.SortList(c.key);
        EXPECT_EQ(Codes(list), c.order) << c.key;
    }
    // Equal keys: the entry that came later ends up first.
    list.SortList('N');
    EXPECT_EQ(Codes(list), (std::vector<std::int32_t>{2, 3, 4, 1}));
    // After sorting, adding by name still finds its place.
    list.AddEntry(5, 0, "", "BOB", ' ', ' ');
    EXPECT_EQ(Codes(list), (std::vector<std::int32_t>{2, 3, 5, 4, 1}));
}

// A line is a code, one blank, a name field of 20 characters, and a remainder read as a number and
// right-aligned to 10. In the second line the name ends after "LUNG ", the remainder is "XYZ
// 4411", and its letters are skipped to give 4411. A short line gets 0, and blank lines add
// nothing.
TEST(NomenclatureLoaders, CodeListLines) {
    TempDir dir;
    dir.Write("CASE.DAT",
              "   7 CJAS ALFA           13\r\n"
              "2 CASA BETA NUME LUNG XYZ 4411\r\n"
              "\r\n"
              "   \r\n"
              "5 SCURT\r\n");
    lnom_ob list;
    list.AddEntry(99, 0, "", "OLD", 'C', ' ');
    common::LoadCodeList(dir.path(), "CASE.DAT", list);
    EXPECT_EQ(list.kind, 'X');
    EXPECT_EQ(list.display_key, 'C');
    ASSERT_EQ(Codes(list), (std::vector<std::int32_t>{2, 5, 7}));
    const NomenEntry* e = list.FindByCode(7);
    // Trailing blanks inside the 20-character field are kept, so code that compares names from
    // this loader must allow for them.
    EXPECT_EQ(e->name(), "CJAS ALFA           ");
    EXPECT_EQ(e->ext_code, "        13");
    EXPECT_EQ(e->value, -1);
    EXPECT_EQ(list.FindByCode(2)->name(), "CASA BETA NUME LUNG ");
    EXPECT_EQ(list.FindByCode(2)->ext_code, "      4411");
    EXPECT_EQ(list.FindByCode(5)->name(), "SCURT");
    EXPECT_EQ(list.FindByCode(5)->ext_code, "         0");
}

// A missing file is not an error, but the list is still emptied, so entries of an earlier load
// cannot be taken for the contents of the file.
TEST(NomenclatureLoaders, MissingFilesLeaveEmptyLists) {
    TempDir dir;
    lnom_ob list;
    list.AddEntry(1, 0, "", "OLD", 'C', ' ');
    common::LoadCodeList(dir.path() / "LP.DAT", list);
    EXPECT_TRUE(list.empty());
    list.AddEntry(1, 0, "", "OLD", 'C', ' ');
    common::LoadCorList(dir.path() / "NUME_COR.TXT", list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.display_key, ' ');
}

// Fields are split by tabs. A line without a tab gives an entry with an empty name, while a code
// that is not a number or is 0 skips the line. 311201 comes before 214201 because both names are
// equal after blanks go and the cut to 35, and the later one goes first.
TEST(NomenclatureLoaders, CorListFields) {
    TempDir dir;
    const std::string long_name =
        "inginer constructii civile industriale si agricole cu specializare in drumuri";
    dir.Write("NUME_COR.TXT", "214201\t" + long_name +
                                  "\tx\r\n"
                                  "411001\tfunctionar administrativ\r\n"
                                  "123456\r\n"
                                  "ABC\tNU E COD\r\n"
                                  "0\tZERO\r\n"
                                  "311201\t  " +
                                  long_name + "\r\n");
    lnom_ob list;
    common::LoadCorList(dir.path() / "NUME_COR.TXT", list);
    EXPECT_EQ(list.kind, 'X');
    ASSERT_EQ(Codes(list),
              (std::vector<std::int32_t>{123456, 411001, 311201, 214201}));  // name order
    const NomenEntry* eng = list.FindByCode(214201);
    std::string upper = common::UpperStored(long_name);
    EXPECT_EQ(eng->name(), upper.substr(0, 35));
    EXPECT_EQ(eng->other, upper.substr(35, 50));
    EXPECT_EQ(eng->ext_code, "214201");
    EXPECT_EQ(eng->value, 1);
    EXPECT_EQ(list.FindByCode(411001)->name(), "FUNCTIONAR ADMINISTRATIV");
    EXPECT_EQ(list.FindByCode(123456)->name(), "");
    // Leading blanks go before the name is cut to 35; "other" still counts from the field's start.
    const NomenEntry* padded = list.FindByCode(311201);
    EXPECT_EQ(padded->name(), upper.substr(0, 35));
    // Two leading blanks shift the cut: "other" starts two letters earlier in the text than for
    // 214201, so "RI" of INDUSTRIALE stands at the end of the name and again at the start of
    // "other".
    EXPECT_EQ(padded->other, ("  " + upper).substr(35, 50));
}

// The column widths are 8 for the code, 35 name, 20 external code, 10 marca and 50 other, with one
// blank between. The display key moves one column to the front, and the rest keep their relative
// order.
TEST(NomenclatureLookup, LineLayoutByDisplayKey) {
    NomenEntry e(42, 0, "EXT", "NUME");
    e.marca = "MRC";
    e.other = "ALT";
    const std::string code = "      42", name = "NUME" + std::string(31, ' '),
                      ext = "EXT" + std::string(17, ' '), marca = "MRC" + std::string(7, ' '),
                      other = "ALT" + std::string(47, ' ');
    EXPECT_EQ(common::FormatLookupLine(e, 'C'),
              code + " " + name + " " + ext + " " + marca + " " + other);
    EXPECT_EQ(common::FormatLookupLine(e, 'E'),
              ext + " " + code + " " + name + " " + marca + " " + other);
    EXPECT_EQ(common::FormatLookupLine(e, 'M'),
              marca + " " + code + " " + name + " " + ext + " " + other);
    EXPECT_EQ(common::FormatLookupLine(e, 'S'),
              other + " " + code + " " + name + " " + ext + " " + marca);
    EXPECT_EQ(common::FormatLookupLine(e, ' '),
              name + " " + code + " " + ext + " " + marca + " " + other);
    EXPECT_EQ(common::LastCodeCaption(43), "Ultimul cod     43");
}

TEST(NomenclatureLookup, FiltersAndWords) {
    lnom_ob list;
    auto& a = list.AddEntry(1, 0, "E100", "POPESCU ION", ' ', ' ');
    a.marca = "M7";
    a.other = "SOFER";
    auto& b = list.AddEntry(2, 0, "E200", "IONESCU DAN", ' ', ' ');
    b.other = "CONTABIL";
    list.AddEntry(3, 0, "X300", "ALBU ANA", ' ', ' ');

    // Runs one search and returns the codes in line order. The words pass through
    // SplitSearchWords, which turns them to capitals, so lower-case input matches the stored
    // names.
    auto codes = [&](char display, char mode, std::string_view search, std::string words = "") {
        std::vector<std::int32_t> out;
        for (const auto& l :
             common::BuildLookupLines(list, display, mode, search, common::SplitSearchWords(words))
                 .lines)
            out.push_back(l.code);
        return out;
    };
    using V = std::vector<std::int32_t>;
    EXPECT_EQ(codes(' ', ' ', "ZZZ"), (V{3, 2, 1}));  // sorted by line
    EXPECT_EQ(codes('C', 'X', ""), (V{1, 2, 3}));
    EXPECT_EQ(codes(' ', 'D', "ION"), (V{2, 1}));
    EXPECT_EQ(codes('E', 'D', "ION"), V{});  // 'D' looks at the leading part only
    EXPECT_EQ(codes(' ', 'E', "E"), (V{2, 1}));
    EXPECT_EQ(codes(' ', 'M', "M7"), V{1});
    EXPECT_EQ(codes(' ', 'S', "CONT"), V{2});
    // 'W' needs all the words, and they may lie in different fields: ION is in the name and SOFER
    // in "other" of entry 1. Entry 2 has ION within IONESCU but no SOFER. 'Z' is content with one
    // of the words, and with no words it keeps all entries.
    EXPECT_EQ(codes(' ', 'W', "", "ion sofer"), V{1});
    EXPECT_EQ(codes(' ', 'Z', "", "sofer ana"), (V{3, 1}));
    EXPECT_EQ(codes(' ', 'Z', "", ""), (V{3, 2, 1}));

    // The text holds 13 words; the first ten are kept, so J is last. A single word is cut to 20
    // characters.
    auto words = common::SplitSearchWords(" a  b c d e f g h i j k l " + std::string(25, 'x'));
    ASSERT_EQ(words.size(), 10u);
    EXPECT_EQ(words.front(), "A");
    EXPECT_EQ(words.back(), "J");
    EXPECT_EQ(common::SplitSearchWords(std::string(25, 'y')).front(), std::string(20, 'Y'));

    // The word-in-name search shows the leading part with a blank in front.
    auto lines = common::BuildLookupLines(list, ' ', 'D', "ALBU", {}).lines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.substr(0, 6), " ALBU ");
    EXPECT_EQ(lines[0].text.size(), common::FormatLookupLine(*list.FindByCode(3), ' ').size());
    // With the code leading, no extra blank is added: the 3 is still in the eighth column.
    EXPECT_EQ(common::BuildLookupLines(list, 'C', 'D', "3", {}).lines[0].text.substr(0, 8),
              "       3");
}

TEST(NomenclatureLookup, LinesCappedAndNextCodeOverWholeList) {
    lnom_ob list;
    // Adding at the head needs no walk, which keeps 32005 insertions cheap.
    for (int c = 1; c <= 32005; ++c) list.AddEntry(c, 0, "", "N", 'M', ' ');
    auto built = common::BuildLookupLines(list, 'C', ' ', "", {});
    EXPECT_EQ(built.lines.size(), common::kLookupMaxLines);
    // The next code counts the entries beyond the cap too: the highest code is 32005, so 32006 is
    // offered.
    EXPECT_EQ(built.next_code, 32006);
}

TEST(NomenclatureLookup, AcceptResultsAndMarks) {
    lnom_ob list;
    for (int c = 1; c <= 3; ++c) list.AddEntry(c, 0, "", "N" + std::to_string(c), 'C', ' ');
    list.FindByCode(3)->mark = '*';
    // Display key 'M' leads with marca: the code is never read back from the text.
    auto lines = common::BuildLookupLines(list, 'M', ' ', "", {}).lines;
    struct Case {
        std::vector<bool> selected;
        std::int32_t result;
    };
    // One selected line gives its code, several give -2, and -1 stands for both none and all,
    // which the marks tell apart. The same list serves each case, so AcceptLookup must also clear
    // old marks: the one set on 3 before the loop, then the one on 2 from the second case.
    for (const Case& c : std::vector<Case>{{{false, false, false}, -1},
                                           {{false, true, false}, lines[1].code},
                                           {{true, false, true}, -2},
                                           {{true, true, true}, -1}}) {
        EXPECT_EQ(common::AcceptLookup(list, lines, c.selected), c.result);
        std::string marks;
        for (const NomenEntry& e : list) marks += e.mark;
        std::string want;
        for (const NomenEntry& e : list) {
            bool chosen = false;
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (c.selected[i] && lines[i].code == e.code()) chosen = true;
            want += chosen ? '*' : ' ';
        }
        EXPECT_EQ(marks, want);
    }
    // One line, selected: its code, not "all".
    lnom_ob one;
    one.AddEntry(77, 0, "", "SINGUR", 'C', ' ');
    auto single = common::BuildLookupLines(one, ' ', ' ', "", {}).lines;
    // The count of one is decided before the question of all, since here both are true.
    EXPECT_EQ(common::AcceptLookup(one, single, {true}), 77);
    EXPECT_EQ(one.FindByCode(77)->mark, '*');
}
