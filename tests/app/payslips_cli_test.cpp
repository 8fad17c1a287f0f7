// salarii-cli payslips on the demo month, read as an employee reads the files:
// every figure of the typeset slip, found by text extraction, is the figure
// of FLUT.LST and of STAT.LST; the listing layout is FLUT.LST's slip; a
// protected slip opens with its employee's password only.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

using fixture::ReadText;

namespace fs = std::filesystem;

// The right end drops carriage returns as well as blanks, so a field that reaches the end of a
// CRLF line still compares equal.
std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    // An all-blank field has to return here: substr from npos would throw out_of_range.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \r") - a + 1);
}

// Splits on any whitespace, so column padding and line ends disappear; labels and amounts compared
// through it match however widely a listing or an extracted PDF spaces them.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// FLUT.LST's slips by code: each "label  amount" line as the label (trimmed,
// a bonus's mark dropped) and the amount's text.
struct FlutSlip {
    // Read from a field 21 characters wide, so a longer name is held cut.
    std::string name;
    std::vector<std::pair<std::string, std::string>> amounts;
    // The listing layout is compared with these, because it prints the label with its '*' or 'x'
    // mark; the typeset slip is compared with the amounts above.
    std::vector<std::pair<std::string, std::string>> lines;  // the label as printed, the amount
};

// A "Marca " line opens a slip and the rows after it belong to that code until the next such line.
// Rows before the first one are ignored, and a code met again adds to its existing slip.
std::map<std::string, FlutSlip> FlutSlips(const std::string& listing) {
    std::map<std::string, FlutSlip> slips;
    std::istringstream in(listing);
    std::string code;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Marca ", 0) == 0) {
            // Fixed columns: the code is in 6 to 12 and the name in 13 to 33.
            code = Trim(line.substr(6, 7));
            slips[code].name = Trim(line.substr(13, 21));
        } else if (!code.empty() && line.size() >= 44 && line.size() <= 54 &&
                   line.rfind("Ore:", 0) != 0) {
            // Amount rows are told apart by shape: 44 to 54 characters, with the label in columns
            // 0 to 29 and the amount in 30 to 43. Whatever follows column 43 is not read.
            std::string label = Trim(line.substr(0, 30));
            const std::string amount = Trim(line.substr(30, 14));
            // A row of the right length whose amount field is blank or holds other characters is
            // text, not a figure; without this test its words would be looked for as an amount.
            if (amount.empty() || amount.find_first_not_of("-0123456789.") != std::string::npos) {
                continue;
            }
            slips[code].lines.push_back({label, amount});
            // Only the mark itself goes. A blank left behind it does no harm to AmountAfter, which
            // compares words.
            if (!label.empty() && (label[0] == '*' || label[0] == 'x')) label = label.substr(1);
            slips[code].amounts.push_back({label, amount});
        }
    }
    return slips;
}

// STAT.LST's second row of an employee: code, gross, unemployment, CAS,
// health, personal deduction, taxable, other, tax, technical unemployment,
// net, ..., rest, "........".
std::map<std::string, std::vector<std::string>> StatRows(
    const std::string& listing, const std::map<std::string, FlutSlip>& codes) {
    std::map<std::string, std::vector<std::string>> rows;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> w = Words(line);
        // An employee's row is recognised by its dotted signature field, its length and a first
        // word that is a code known from FLUT.LST, which keeps headers and totals out. The code
        // stays at index 0, so unemployment is at 2 and the rest to pay is the last word but one.
        if (w.size() > 12 && w.back() == "........" && codes.count(w[0])) rows[w[0]] = w;
    }
    return rows;
}

// The last number (with `first`, the first word) after the first line of
// `text` whose words begin with those of `label` (blanks do not count).
std::string AmountAfter(const std::string& text, const std::string& label, bool first = false) {
    const std::vector<std::string> wanted = Words(label);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> all = Words(line);
        // The length is tested first because std::equal reads as many words from the line as the
        // label has.
        if (all.size() < wanted.size() || !std::equal(wanted.begin(), wanted.end(), all.begin())) {
            continue;
        }
        const std::vector<std::string> w(all.begin() + static_cast<long>(wanted.size()), all.end());
        // This mode settles on the first matching line even if nothing follows the label; the
        // other mode goes on to later matching lines until one holds a number.
        if (first) return w.empty() ? "(lipsa)" : w.front();
        for (auto it = w.rbegin(); it != w.rend(); ++it) {
            if (it->find_first_not_of("-0123456789.") == std::string::npos) return *it;
        }
    }
    // A visible word instead of an empty string, so a failed comparison shows that the row was
    // absent.
    return "(lipsa)";
}

// Each test starts from a freshly generated demo company with March already calculated. The
// listings of that calculation are the reference, and the tests compare the PDFs made by the
// payslips command with them.
class PaySlipsCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fixture::OnPath("pdftotext")) GTEST_SKIP() << "pdftotext missing (poppler-utils)";
        const auto demo = fixture::RunProgram(
            {cli_, "demo", (tmp_.path() / "demo").string(), "--employees", "12"}, tmp_.path(), {},
            true);
        ASSERT_EQ(demo.exit_code, 0) << demo.out;
        // Run passes this path as --company, so it has to be known before the payroll below is
        // started.
        company_ = fixture::ReportValue(demo.out, "director:");
        ASSERT_FALSE(company_.empty()) << demo.out;
        const fs::path listings = tmp_.path() / "listari";
        fs::create_directories(listings);
        // The listings go outside the company folder, which lets a test check that payslips itself
        // leaves no FLUT.LST there.
        const auto run = Run({"payroll", "--listings", listings.string()});
        ASSERT_EQ(run.exit_code, 0) << run.out;
        flut_ = FlutSlips(ReadText(listings / "FLUT.LST"));
        stat_ = ReadText(listings / "STAT.LST");
        // The tests loop over these slips; with an empty map their loops would pass without
        // comparing anything.
        ASSERT_GE(flut_.size(), 10u);
    }

    // Takes the subcommand and its own options; the program goes in front, and the company, date
    // and root common to the calls go at the end.
    fixture::ProgramRun Run(std::vector<std::string> argv) {
        argv.insert(argv.begin(), cli_);
        for (const std::string& a :
             {std::string("--company"), company_, std::string("--date"), std::string("31.03.2011"),
              std::string("--root"), (tmp_.path() / "demo").string()}) {
            argv.push_back(a);
        }
        return fixture::RunProgram(argv, tmp_.path(), {}, true);
    }

    // The PDF of each code in `folder` ("12_NAME.pdf").
    std::map<std::string, fs::path> Pdfs(const fs::path& folder) {
        // The key is the file name up to the first '_'. Two files of one code would fall into one
        // entry, which the callers notice by comparing the size with the number of slips.
        std::map<std::string, fs::path> out;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            EXPECT_TRUE(file.ends_with(".pdf")) << file;
            out[file.substr(0, file.find('_'))] = entry.path();
        }
        return out;
    }

    // The -layout option keeps a label and its amount on one text line, which AmountAfter relies
    // on. A failed extraction gives an empty string, and the protection test reads that as a PDF
    // that did not open.
    std::string Text(const fs::path& pdf, const std::string& password = {}) {
        std::vector<std::string> argv = {"pdftotext", "-layout"};
        if (!password.empty()) argv.insert(argv.end(), {"-upw", password});
        argv.insert(argv.end(), {pdf.string(), "-"});
        const auto run = fixture::RunProgram(argv, tmp_.path(), {}, true);
        return run.exit_code == 0 ? run.out : std::string();
    }

    fixture::TempFolder tmp_;
    const std::string cli_ = SALARII_CLI_PROGRAM;
    std::string company_;
    std::map<std::string, FlutSlip> flut_;
    // Kept as raw text because the tests need different rows of it: StatRows takes the second row
    // of an employee, the protection test the first.
    std::string stat_;
};

TEST_F(PaySlipsCliTest, TypesetSlipShowsTheFiguresOfFlutAndStat) {
    const fs::path out = tmp_.path() / "fluturasi";
    const auto made = Run({"payslips", "--out", out.string()});
    ASSERT_EQ(made.exit_code, 0) << made.out;
    EXPECT_FALSE(fs::exists(fs::path(company_) / "FLUT.LST")) << "payslips writes no listing";
    const auto pdfs = Pdfs(out);
    // Equal sizes, together with the lookup of each code below, mean one PDF per slip and none
    // left over.
    ASSERT_EQ(pdfs.size(), flut_.size()) << made.out;
    const auto stat = StatRows(stat_, flut_);
    ASSERT_EQ(stat.size(), flut_.size());

    // FLUT.LST's label -> the typeset slip's.
    const std::map<std::string, std::string> label_of = {
        {"Cf. formatie:", "Salariu pentru timpul lucrat"},
        {"Total realizari:", "Total venituri"},
        {"CAS", "Contribuția de asigurări sociale (CAS)"},
        {"Sanatate", "Contribuția de asigurări de sănătate"},
        {"Somaj", "Contribuția la șomaj"},
        {"- Venit net:", "Venit net"},
        {"- deduceri:", "Deducere personală"},
        {"Salariu impozabil:", "Venit impozabil"},
        {"Impozit pe salariu:", "Impozit pe venit"},
        {"Rest de plata :", "REST DE PLATĂ"},
        {"Avans:", "Avans"},
        {"CO :", "Concediu de odihnă"},
        {"CM :", "Concediu medical"},
        {"Regularizari:", "Regularizări"},
        {"Lichidare", "Lichidare"},
        {"Alte ven. impoz.:", "Tichete de masă și alte venituri impozabile"},
        {"Indemnizatie somaj tehnic:", "Indemnizație de șomaj tehnic"},
    };
    int bonuses = 0;
    for (const auto& [code, slip] : flut_) {
        ASSERT_TRUE(pdfs.count(code)) << code;
        const std::string text = Text(pdfs.at(code));
        ASSERT_NE(text.find(slip.name), std::string::npos) << text;
        EXPECT_NE(text.find("FLUTURAȘ DE SALARIU"), std::string::npos) << text;
        for (const auto& [label, amount] : slip.amounts) {
            const auto mapped = label_of.find(label);
            if (amount == "0" && label != "Rest de plata :") continue;  // rows of 0 are left out
            if (label == "Salariu incadrare:") {  // beside the employee's function
                const std::size_t at = text.find("Salariu de încadrare");
                ASSERT_NE(at, std::string::npos) << text;
                // The offset is in bytes: "Salariu de încadrare" has 20 characters but takes 21
                // bytes in UTF-8, because of the "î". AmountAfter cannot be used, since this label
                // need not begin its line.
                EXPECT_EQ(Words(text.substr(at + 21)).at(0), amount) << code;
                continue;
            }
            if (mapped == label_of.end()) {
                if (label == "Prime:" || label == "C.O. :") continue;  // 0 in the demo
                ++bonuses;  // a bonus or a deduction, by its own name
                EXPECT_EQ(AmountAfter(text, label), amount) << code << " " << label << "\n" << text;
                continue;
            }
            EXPECT_EQ(AmountAfter(text, mapped->second), amount) << code << " " << label << "\n"
                                                                 << text;
        }
        // STAT.LST: unemployment, CAS, health, personal deduction, taxable, tax; the rest.
        const std::vector<std::string>& row = stat.at(code);
        // Unlike the FLUT.LST loop, these checks do not skip 0, so each of these rows has to be
        // present on the slip.
        EXPECT_EQ(AmountAfter(text, "Contribuția la șomaj"), row[2]) << code;
        EXPECT_EQ(AmountAfter(text, "Contribuția de asigurări sociale (CAS)"), row[3]) << code;
        EXPECT_EQ(AmountAfter(text, "Contribuția de asigurări de sănătate"), row[4]) << code;
        EXPECT_EQ(AmountAfter(text, "Deducere personală"), row[5]) << code;
        EXPECT_EQ(AmountAfter(text, "Venit impozabil"), row[6]) << code;
        EXPECT_EQ(AmountAfter(text, "Impozit pe venit"), row[8]) << code;
        EXPECT_EQ(AmountAfter(text, "Venit net după impozit"), row[10]) << code;
        // Counted from the end, so the columns between the net and the rest do not matter; the
        // last word is the dotted field.
        EXPECT_EQ(AmountAfter(text, "REST DE PLATĂ"), row[row.size() - 2]) << code;
    }
    // Shows that the branch for labels without a mapping was taken at least once.
    EXPECT_GT(bonuses, 0) << "the demo pays bonuses: their names are on the slips";
}

TEST_F(PaySlipsCliTest, ListingLayoutIsFlutsSlipAndCombinedPutsTwoToASheet) {
    const fs::path out = tmp_.path() / "listing";
    const fs::path all = tmp_.path() / "toti.pdf";
    const auto made =
        Run({"payslips", "--out", out.string(), "--layout", "listing", "--combined", all.string()});
    ASSERT_EQ(made.exit_code, 0) << made.out;
    const auto pdfs = Pdfs(out);
    ASSERT_EQ(pdfs.size(), flut_.size());
    for (const auto& [code, slip] : flut_) {
        const std::string text = Text(pdfs.at(code));
        EXPECT_NE(text.find("C O N F I D E N T I A L"), std::string::npos) << text;
        EXPECT_NE(text.find(slip.name), std::string::npos) << text;
        for (const auto& [label, amount] : slip.lines) {
            // The first word after the label is wanted here, because a FLUT.LST row may carry more
            // text after its amount and the last number could come from there.
            EXPECT_EQ(Words(AmountAfter(text, label, true)).at(0), amount)
                << code << " " << label << "\n"
                << text;
        }
    }
    const auto info = fixture::RunProgram({"pdfinfo", all.string()}, tmp_.path());
    const std::size_t pages = info.out.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info.out;
    // Two slips to a page, rounded up: 12 slips need 6 pages and 11 also need 6.
    EXPECT_EQ(std::stoul(info.out.substr(pages + 6)), (flut_.size() + 1) / 2) << info.out;
}

TEST_F(PaySlipsCliTest, ProtectedSlipOpensWithTheBirthDateOfItsPersonalCodeOnly) {
    const fs::path out = tmp_.path() / "protejati";
    const auto made = Run({"payslips", "--out", out.string(), "--protect"});
    ASSERT_EQ(made.exit_code, 0) << made.out;
    EXPECT_NE(made.out.find("PAROLA FIECARUI FLUTURAS: DATA NASTERII DIN CNP"), std::string::npos)
        << made.out;
    // The personal code of STAT.LST's first row of each employee (after the
    // sequence, the name and the occupation).
    std::map<std::string, std::string> cnp_of_name;
    std::istringstream in(stat_);
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 48) continue;
        // The personal code fills columns 35 to 47, hence the minimum length of 48. Rows with
        // anything but digits there are headings or other rows of the employee.
        const std::string cnp = line.substr(35, 13);
        if (cnp.find_first_not_of("0123456789") == std::string::npos) {
            // The name field is 21 wide, as in FlutSlips, so a long name is cut alike in both
            // listings and still matches.
            cnp_of_name[Trim(line.substr(7, 21))] = cnp;
        }
    }
    const auto pdfs = Pdfs(out);
    ASSERT_EQ(pdfs.size(), flut_.size());
    for (const auto& [code, slip] : flut_) {
        ASSERT_TRUE(cnp_of_name.count(slip.name)) << slip.name;
        const std::string cnp = cnp_of_name.at(slip.name);
        EXPECT_EQ(Text(pdfs.at(code)), "") << "opens without a password: " << code;
        // Five digits right and the last one set to 0, which is a wrong password as long as the
        // birth day does not end in 0.
        EXPECT_EQ(Text(pdfs.at(code), cnp.substr(1, 5) + "0"), "") << code;
        // In a personal code the first digit gives sex and century and the next six the birth date
        // as YYMMDD: one beginning 1800215 gives 800215, 15 February 1980. Opening here also shows
        // that the empty results above came from the password, not from a damaged file.
        const std::string text = Text(pdfs.at(code), cnp.substr(1, 6));
        EXPECT_NE(text.find(slip.name), std::string::npos) << code << ": " << text;
        EXPECT_EQ(ReadText(pdfs.at(code)).find(slip.name), std::string::npos)
            << "the name readable in the file's bytes";
    }
}

TEST(PaySlipsCliUsageTest, RequiresTheOutputFolderAndKnownWords) {
    fixture::TempFolder tmp;
    const std::string cli = SALARII_CLI_PROGRAM;
    const std::vector<std::string> at = {"--company", tmp.path().string(), "--date", "31.03.2011"};
    // In turn: no output folder, an unknown layout, an unknown password word, and --password
    // without --protect. Each must end with exit code 2.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{},
          {"--out", "x", "--layout", "frumos"},
          {"--out", "x", "--protect", "--password", "zodia"},
          {"--out", "x", "--password", "cnp"}}) {
        std::vector<std::string> argv = {cli, "payslips"};
        argv.insert(argv.end(), at.begin(), at.end());
        argv.insert(argv.end(), extra.begin(), extra.end());
        const auto run = fixture::RunProgram(argv, tmp.path(), {}, true);
        EXPECT_EQ(run.exit_code, 2) << run.out;
    }
}

}  // namespace
