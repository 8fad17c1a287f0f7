// salarii-cli payroll on the golden company (support/golden_company.h): two
// payment places, cash and card, a leaver, a medical leave, a vacation, a
// deduction, a '*' bonus, a part-timer hired in the month and an employee
// without a timesheet. The listings are compared with the references in
// tests/data/payroll/ (support/golden.h); after an intended change regenerate
// them:
//
//   SALARII_REGENERATE_GOLDEN=1 build/tests/app_payroll_cli_test
//
// and review the difference before committing it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/company_lock.h"
#include "common/record_codec.h"
#include "company/company_settings.h"
#include "payroll/payroll_result.h"
#include "support/golden.h"
#include "support/golden_company.h"
#include "support/listing_checks.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

using fixture::ReadText;

namespace fs = std::filesystem;

const fs::path kGoldenFolder = fs::path(SALARII_TEST_DATA) / "payroll";
const std::vector<std::string> kListings = {"CEN.LST",    "RECAP.LST", "NOTA.LST", "REPCONT.LST",
                                            "STAT.LST",   "FOI.LST",   "SEMN.LST", "FLUT.LST",
                                            "MESAJE.LST", "CENRET.LST"};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class PayrollCliTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override {
        root_ = temp_.path();
        listings_ = root_ / "listari";
        fs::create_directories(listings_);
        company_ = fixture::BuildGoldenCompany(root_, {.leaver_state = leaver_state_});
    }

    // salarii-cli payroll on the company for March 2011 with `options`; returns
    // its exit code, stdout and stderr in `output`.
    int Run(const std::vector<std::string>& options, std::string& output) {
        std::vector<std::string> args = {"--date", "31.03.2011"};
        args.insert(args.end(), options.begin(), options.end());
        const fixture::ProgramRun run =
            fixture::GoldenCommand(SALARII_CLI_PROGRAM, root_, company_, "payroll", args);
        output = run.out;
        return run.exit_code;
    }

    double ResultAt(const std::string& results, int record, std::size_t offset) const {
        const auto* p = reinterpret_cast<const std::uint8_t*>(results.data());
        return common::GetReal6(
            common::ConstBytes(p, results.size()),
            payroll::kPayrollResultSize * static_cast<std::size_t>(record) + offset);
    }

    // The row of `name` in a listing: its line and the line below.
    static std::string RowOf(const std::string& listing, const std::string& name) {
        const std::vector<std::string> lines = Lines(listing);
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i].find(name) != std::string::npos) return lines[i] + "\n" + lines[i + 1];
        }
        return {};
    }

    // The stored real at `offset` of record `slot` of a company file.
    double StoredAt(std::string_view file, std::size_t record_size, int slot,
                    std::size_t offset) const {
        return ResultAt(ReadText(company_ / std::string(file)), 0,
                        record_size * static_cast<std::size_t>(slot) + offset);
    }
    static constexpr std::size_t kEmployeeSize = 3648;
    static constexpr std::size_t kIncomeSize = 1832;
    // March of the history (income record) and of the deduction entries.
    static constexpr std::size_t History(int row) {
        return 128 + 84 * static_cast<std::size_t>(row) + 6 * 2;
    }
    static constexpr std::size_t Deduction(int index) {
        return 400 + 54 * 2 + 6 * static_cast<std::size_t>(index);
    }

    fs::path root_;
    fs::path company_;
    fs::path listings_;
    char leaver_state_ = 0;
};

class LiquidationCliTest : public PayrollCliTest {
  protected:
    void SetUp() override {
        leaver_state_ = 'D';
        PayrollCliTest::SetUp();
    }
};

TEST_F(PayrollCliTest, ListingsMatchTheReferences) {
    std::string output;
    ASSERT_EQ(Run({"--listings", listings_.string()}, output), 0) << output;
    for (const std::string& name : kListings) {
        const fs::path written = listings_ / name;
        EXPECT_NE(output.find(written.string()), std::string::npos) << name;
        fixture::ExpectGoldenFile(written, fs::path("payroll") / name, {});
    }
    for (const std::string name : {"CEN03.DAT", "NSAL03.NOT"}) {
        if (fixture::RegeneratingGolden()) {
            fs::copy_file(company_ / name, kGoldenFolder / name,
                          fs::copy_options::overwrite_existing);
            continue;
        }
        EXPECT_TRUE(ReadText(company_ / name) == ReadText(kGoldenFolder / name)) << name;
    }
}

// The leavers' listings of "STAT DE PLATA PENTRU LICHIDARI".
TEST_F(LiquidationCliTest, ListingsMatchTheReferences) {
    std::string output;
    ASSERT_EQ(Run({"--liquidation", "--listings", listings_.string()}, output), 0) << output;
    for (const std::string name : {"STAT.LST", "FOI.LST", "SEMN.LST", "FLUT.LST"}) {
        fixture::ExpectGoldenFile(listings_ / name, fs::path("payroll") / "liquidation" / name, {});
    }
}

TEST_F(PayrollCliTest, SecondRunChangesNoByte) {
    std::string output;
    ASSERT_EQ(Run({}, output), 0) << output;
    std::vector<std::pair<fs::path, std::string>> before;
    for (const auto& entry : fs::directory_iterator(company_)) {
        before.emplace_back(entry.path(), ReadText(entry.path()));
    }
    ASSERT_EQ(Run({}, output), 0) << output;
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(company_)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, before.size());
    for (const auto& [path, bytes] : before) EXPECT_EQ(ReadText(path), bytes) << path;
}

// Every file of the company folder with its bytes (the lock's own file aside).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename() == common::kCompanyLockFile) continue;
        files[e.path().filename().string()] = ReadText(e.path());
    }
    return files;
}

// A company held by another program, or a listing that cannot be written at
// the end of the run: the run stops, says why, and no byte of the company changed.
TEST_F(PayrollCliTest, ARunThatCannotFinishChangesNoByte) {
    const auto before = Snapshot(company_);
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t holder = ::fork();
        if (holder == 0) {
            common::SetLockHolderProgram("salarii-cli import");
            common::CompanyLock lock(company_, common::LockKind::kExclusive, "IMPORT PONTAJ");
            [[maybe_unused]] ssize_t n = ::write(ready[1], "x", 1);
            for (;;) ::pause();
        }
        char c;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        const fixture::ProgramRun run =
            fixture::GoldenCommand(SALARII_CLI_PROGRAM, root_, company_, "payroll",
                                   {"--date", "31.03.2011"}, {"SALARII_LOCK_WAIT_MS=200"});
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        EXPECT_EQ(run.exit_code, 1) << run.out;
        EXPECT_NE(run.out.find("ESTE FOLOSITA DE ALT PROGRAM (salarii-cli import - IMPORT PONTAJ"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(Snapshot(company_), before);
    }
    fs::create_directories(listings_ / "FLUT.LST");
    std::string output;
    EXPECT_EQ(Run({"--listings", listings_.string()}, output), 1) << output;
    EXPECT_NE(output.find("FLUT.LST"), std::string::npos) << output;
    EXPECT_EQ(Snapshot(company_), before);
    EXPECT_FALSE(fs::exists(listings_ / "STAT.LST"));
}

TEST_F(PayrollCliTest, FiguresComputedByHand) {
    std::string output;
    ASSERT_EQ(Run({}, output), 0) << output;

    // POPESCU: 2000 for the whole norm; CAS 10.5 % 210, unemployment 0.5 % 10,
    // health 5.5 % 110, personal deduction 130, tax 16 % of 1520 = 243.2 -> 246 on
    // (2000 - 330 - 130) ... as the engine tests: tax 246, rest 1424.
    const std::string stat = ReadText(company_ / "STAT.LST");
    const std::string row = RowOf(stat, "POPESCU ION");
    ASSERT_FALSE(row.empty()) << stat;
    for (const std::string value : {" 2000", " 210", " 10", " 110", " 246", " 1424"}) {
        EXPECT_NE(row.find(value), std::string::npos) << value << "\n" << row;
    }

    // CENmm.DAT: one record per payment place, key the code, the persons summed.
    const std::string cen = ReadText(company_ / "CEN03.DAT");
    ASSERT_EQ(cen.size(), 2 * payroll::kPayrollResultSize);
    const auto* p = reinterpret_cast<const std::uint8_t*>(cen.data());
    const common::ConstBytes bytes(p, cen.size());
    // Place 1 keeps POPESCU, IONESCU and SERBAN.
    EXPECT_EQ(common::GetTextStr(bytes, 0, 6), "1");
    EXPECT_EQ(common::GetI32(bytes, payroll::PayrollResult::kPersonCount), 3);
    EXPECT_EQ(common::GetTextStr(bytes, payroll::kPayrollResultSize, 6), "2");
    // Place 2 keeps POPA and STAN; DUMITRU has no timesheet.
    EXPECT_EQ(
        common::GetI32(bytes, payroll::kPayrollResultSize + payroll::PayrollResult::kPersonCount),
        2);
    EXPECT_EQ(ResultAt(cen, 1, payroll::PayrollResult::kAdvance), 200);
    EXPECT_EQ(ResultAt(cen, 1, payroll::PayrollResult::kSickPayFund), 200);

    // The month's figures in the employee files (slot 0 POPESCU): gross, base
    // salary and hours in the history; tax, taxable income and personal
    // deduction in the deduction entry.
    EXPECT_EQ(StoredAt("EVIDE.DAT", kIncomeSize, 0, History(12)), 2000);
    EXPECT_EQ(StoredAt("EVIDE.DAT", kIncomeSize, 0, History(13)), 2000);
    EXPECT_EQ(StoredAt("EVIDE.DAT", kIncomeSize, 0, History(0)), 184);
    EXPECT_EQ(StoredAt("VENIT.DAT", kEmployeeSize, 0, Deduction(5)), 246);
    EXPECT_EQ(StoredAt("VENIT.DAT", kEmployeeSize, 0, Deduction(4)), 1540);
    EXPECT_EQ(StoredAt("VENIT.DAT", kEmployeeSize, 0, Deduction(6)), 130);
    // The employee dropped from the payroll keeps nothing of an earlier run.
    EXPECT_EQ(StoredAt("EVIDE.DAT", kIncomeSize, 4, History(12)), 0);
    EXPECT_EQ(StoredAt("VENIT.DAT", kEmployeeSize, 4, Deduction(5)), 0);

    // The error list names the employee without a timesheet.
    const std::string errors = ReadText(company_ / "MESAJE.LST");
    const std::string dumitru = RowOf(errors, "DUMITRU GHEORGHE");
    EXPECT_NE(dumitru.find(" *** este angajat in luna dar nu are pontaj"), std::string::npos)
        << errors;

    // Pay slips: the card note for the card employee, the greeting for March.
    const std::string slips = ReadText(company_ / "FLUT.LST");
    EXPECT_NE(slips.find("*** Depus pe card        ****"), std::string::npos);
    EXPECT_NE(slips.find("   !!! LA MULTI ANI !!!"), std::string::npos);
}

TEST_F(PayrollCliTest, CardChoiceListsOnlyCardPaidEmployees) {
    std::string output;
    ASSERT_EQ(Run({"--payment", "card", "--places", "1"}, output), 0) << output;
    const std::string stat = ReadText(company_ / "STAT.LST");
    EXPECT_NE(stat.find("IONESCU MARIA"), std::string::npos);
    EXPECT_EQ(stat.find("POPESCU ION"), std::string::npos);
    EXPECT_EQ(stat.find("Loc de plata 2"), std::string::npos);
    // The results still hold every place.
    EXPECT_EQ(ReadText(company_ / "CEN03.DAT").size(), 2 * payroll::kPayrollResultSize);
}

TEST_F(PayrollCliTest, BadOptionsAreRefusedBeforeAnythingIsWritten) {
    std::string output;
    EXPECT_NE(Run({"--payment", "cheque"}, output), 0);
    EXPECT_NE(Run({"--places", "1,x"}, output), 0);
    EXPECT_FALSE(fs::exists(company_ / "CEN03.DAT"));
    EXPECT_FALSE(fs::exists(company_ / "STAT.LST"));
}

TEST_F(LiquidationCliTest, TheRestIsPaidOnceAndPrinted) {
    std::string output;
    ASSERT_EQ(Run({"--liquidation"}, output), 0) << output;
    const std::string stat = ReadText(company_ / "STAT.LST");
    EXPECT_NE(stat.find("STAT DE LICHIDARE"), std::string::npos);
    EXPECT_EQ(stat.find("POPESCU ION"), std::string::npos) << "only leavers";
    const std::string row = RowOf(stat, "STAN ANDREI");
    EXPECT_NE(row.find(" 441"), std::string::npos) << row;
    EXPECT_FALSE(fs::exists(company_ / "CEN03.DAT"));
    // The rest is the month's liquidation sum, once however often it is listed.
    EXPECT_EQ(StoredAt("EVIDE.DAT", kIncomeSize, 3, History(16)), 441);
    ASSERT_EQ(Run({"--liquidation"}, output), 0) << output;
    EXPECT_EQ(StoredAt("EVIDE.DAT", kIncomeSize, 3, History(16)), 441);
    EXPECT_EQ(ReadText(company_ / "STAT.LST"), stat);

    // Closed, then the month's payroll: the leaver has nothing left to pay.
    ASSERT_EQ(Run({"--liquidation", "--close"}, output), 0) << output;
    EXPECT_EQ(ReadText(company_ / "EVIDE.DAT")[kIncomeSize * 3 + 1644], '1');
    ASSERT_EQ(Run({}, output), 0) << output;
    const std::string month = RowOf(ReadText(company_ / "STAT.LST"), "STAN ANDREI");
    EXPECT_NE(month.find("       0 ......"), std::string::npos) << month;
    // What the liquidation paid is settled in the month's note: 421 balances.
    EXPECT_NE(ReadText(company_ / "NOTA.LST").find("Plati efectuate in cursul lunii"),
              std::string::npos);
    const fixture::AccountSides pay = fixture::AccountInNote(company_ / "NSAL03.NOT", 421);
    EXPECT_GT(pay.credit, 0);
    EXPECT_DOUBLE_EQ(pay.debit, pay.credit);
}

// The demo's March as the clerk lists it: the accounting note balances account
// 421 (the 'x' bonuses booked as an expense) and every pay slip lists each
// amount its "Total realizari" sums.
TEST(DemoPayrollCliTest, TheNoteBalancesAndEverySlipAddsUp) {
    fixture::TempFolder temp;
    const fs::path root = temp.path() / "demo";
    const fs::path company = root / "SAL2011" / "DEMO";
    auto run = [&](const std::vector<std::string>& args) {
        const fixture::ProgramRun r = fixture::RunProgram(
            args, temp.path(), {"SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data"}, true);
        return r.exit_code == 0 ? std::string()
                                : r.out + " (exit " + std::to_string(r.exit_code) + ")";
    };
    ASSERT_EQ(run({SALARII_CLI_PROGRAM, "demo", root.string()}), "");
    ASSERT_EQ(run({SALARII_CLI_PROGRAM, "payroll", "--company", company.string(), "--date",
                   "31.03.2011"}),
              "");

    const fixture::AccountSides pay = fixture::AccountInNote(company / "NSAL03.NOT", 421);
    EXPECT_GT(pay.credit, 0);
    EXPECT_DOUBLE_EQ(pay.debit, pay.credit);
    const std::string note = ReadText(company / "NOTA.LST");
    EXPECT_NE(note.find("Sporuri acordate in afara brutului       6458.00             421.00"),
              std::string::npos)
        << note;

    const auto slips = fixture::PaySlipEarnings(ReadText(company / "FLUT.LST"));
    EXPECT_EQ(slips.size(), 25u);
    for (const fixture::SlipEarnings& slip : slips) {
        EXPECT_GT(slip.total, 0) << slip.employee;
        EXPECT_DOUBLE_EQ(slip.listed, slip.total) << slip.employee;
    }
}

}  // namespace
