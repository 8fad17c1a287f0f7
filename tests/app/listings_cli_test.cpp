// Every listing salarii-cli writes, and the declaration 112, made from the
// golden company (support/golden_company.h) and compared with its reference
// in tests/data/<subsystem>/ (support/golden.h): the personnel register's
// fifteen lists, the leave lists, advances, deductions, meal tickets, the
// attendance sheets, the declaration with its annexes, the fiscal sheets,
// certificates, the register, statistics, the exports and the card file, and
// the operators. (The payroll run's listings are app_payroll_cli_test's.) A
// listing's stamp of the date and time it was written is the only text left
// out of the comparison. After an intended change:
//
//   SALARII_REGENERATE_GOLDEN=1 build/tests/app_listings_cli_test
//
// and review the difference before committing it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/golden.h"
#include "support/golden_company.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

namespace fs = std::filesystem;

class ListingsCliTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;
    fs::path root_ = temp_.path();
    fs::path company_;
    fs::path local_ = root_ / "DATEN";  // the local data folder, C:\DATEN\ of the installation
    std::vector<std::string> run_dates_;

    void SetUp() override {
        company_ = fixture::BuildGoldenCompany(root_);
        run_dates_ = {fixture::TodayStamp()};
    }

    // salarii-cli `command` on the company; it must succeed.
    std::string Cli(const std::string& command, const std::vector<std::string>& options) {
        const fixture::ProgramRun run =
            fixture::GoldenCommand(SALARII_CLI_PROGRAM, root_, company_, command, options);
        EXPECT_EQ(run.exit_code, 0) << command << "\n" << run.out;
        return run.out;
    }
    std::string Month(const std::string& command, std::vector<std::string> options = {}) {
        options.insert(options.begin(), {"--date", "31.03.2011"});
        return Cli(command, options);
    }
    void Payroll() { Month("payroll"); }

    // `written` against tests/data/`reference`.
    void Golden(const fs::path& written, const fs::path& reference) {
        run_dates_.push_back(fixture::TodayStamp());  // a run past midnight
        fixture::ExpectGoldenFile(written, reference, run_dates_);
    }
    // Files of the company folder (or `folder`) against tests/data/`subsystem`.
    void Goldens(const fs::path& subsystem, const std::vector<std::string>& names,
                 const fs::path& folder = {}) {
        for (const std::string& name : names) {
            Golden((folder.empty() ? company_ : folder) / name, subsystem / name);
        }
    }
};

TEST_F(ListingsCliTest, PersonnelRegisterListings) {
    const std::string out = Month("personnel", {"--list", "all"});
    Goldens("personnel",
            {"EVID_TOT.LST", "EVID_LUN.LST", "EVID_FUN.LST", "EVID_LP.LST", "EVID_RD.LST",
             "EVID_DUR.LST", "EVID_NOR.LST", "INTRETIN.LST", "ANGAJARI.LST", "PLECARI.LST",
             "PERS_ACT.LST", "CONTRACT.LST", "ORD_ANG.LST", "ORD_PLEC.LST", "ORD_LICH.LST"});
    EXPECT_NE(out.find((company_ / "ORD_LICH.LST").string()), std::string::npos) << out;
    // TIP SORTARE by occupation name: each payment place's employees in its order.
    Month("personnel", {"--list", "place", "--sort", "occupation"});
    Golden(company_ / "EVID_LP.LST", "personnel/sorted-by-occupation/EVID_LP.LST");
}

TEST_F(ListingsCliTest, LeaveListings) {
    struct Listing {
        std::string command;
        std::vector<std::string> options;
        std::string file;
        fs::path reference;
    };
    const Listing listings[] = {
        {"vacation", {"--list", "pay"}, "CO.LST", "leave/pay/CO.LST"},
        {"vacation", {"--list", "summary"}, "CO.LST", "leave/summary/CO.LST"},
        {"vacation",
         {"--list", "summary", "--in-days", "--employed-only"},
         "CO.LST",
         "leave/summary-in-days/CO.LST"},
        {"medical-leave", {"--list", "pay"}, "CML.LST", "leave/pay/CML.LST"},
        {"medical-leave", {"--list", "by-place"}, "CML.LST", "leave/by-place/CML.LST"},
        {"medical-leave", {"--list", "base", "--employee", "3"}, "CM.LST", "leave/CM.LST"},
    };
    for (const Listing& l : listings) {
        Month(l.command, l.options);
        Golden(company_ / l.file, l.reference);
    }
}

TEST_F(ListingsCliTest, AdvancesDeductionsAndTickets) {
    Month("advances", {"--lists"});
    Goldens("advances", {"AVANS.LST", "CENAV.LST", "STAT.LST"});
    Month("deductions", {"--list", "all"});
    Golden(local_ / "XX", "deductions/XX");
    Month("tickets", {"--value", "9", "--compute", "--series", "1001", "--lists", "--yes"});
    Goldens("tickets",
            {"TICHSTAT.LST", "TICHSTAT.XLS", "TICHTAB.LST", "TICHTAB.XLS", "ALTEVAL.LST",
             "ALTEVAL.XLS"},
            local_);
    // One list as the window writes it: XX and its spreadsheet copy XX.XLS.
    Month("tickets", {"--list", "table"});
    Goldens("tickets/window", {"XX", "XX.XLS"}, local_);
}

TEST_F(ListingsCliTest, AttendanceSheets) {
    Month("sheets");
    Golden(company_ / "PONTAJE.LST", "sheets/PONTAJE.LST");
    Month("sheets", {"--export"});
    Golden(company_ / "PONTAJE.LST", "sheets/export/PONTAJE.LST");
}

TEST_F(ListingsCliTest, DeclarationAndItsAnnexes) {
    Payroll();
    Month("d112");
    const fs::path xml = company_ / "D112_123456_2011_03.XML";
    Goldens("declaration", {"D112_123456_2011_03.XML", "ANEXA11.LST", "ANEXA12D.LST"});
    const fixture::ProgramRun check = fixture::RunProgram(
        {SALARII_CLI_PROGRAM, "d112", "--check", xml.string()}, root_, {}, true);
    EXPECT_EQ(check.exit_code, 0) << check.out;
}

TEST_F(ListingsCliTest, FiscalSheets) {
    Payroll();
    for (const std::string mode : {"sheets", "bordereau", "taxes", "export"}) {
        Cli("fiscal-sheets", {"--year", "2011", "--to-month", "3", "--mode", mode});
        Golden(company_ / "210_2011.TXT", fs::path("fiscal") / mode / "210_2011.TXT");
    }
}

TEST_F(ListingsCliTest, CertificatesRegisterAndStatistics) {
    Payroll();
    Cli("certificate", {"--employee", "3", "--from", "01.2011", "--to", "03.2011"});
    Goldens("certificates/income", {"ADEV.LST", "ADEV.XLS"});
    Cli("certificate",
        {"--employee", "3", "--from", "01.2011", "--to", "03.2011", "--medical-leave"});
    Goldens("certificates/medical-leave", {"LISTCM.LST", "LISTCM.XLS"});
    Cli("certificate", {"--employee", "3", "--from", "01.2011", "--to", "03.2011",
                        "--medical-leave", "--detailed"});
    Goldens("certificates/medical-leave-detailed", {"LISTCM.LST", "LISTCM.XLS"});

    Month("register");
    Golden(company_ / "EVIDE.LST", "register/cards/EVIDE.LST");
    Month("register", {"--table"});
    Goldens("register/table", {"EVIDE.LST", "EVIDE.XLS"});

    Month("statistics");
    Goldens("statistics", {"COMPAR.LST", "STATIST.LST", "STATIST.XLS"});
    // The deduction check takes the lines with meal tickets.
    Month("tickets", {"--value", "9", "--compute", "--enter", "--yes"});
    Month("statistics", {"--deduction-check"});
    Golden(local_ / "XX.LST", "statistics/XX.LST");
}

TEST_F(ListingsCliTest, ExportsAndCardFile) {
    Payroll();
    Month("export");
    Goldens("exports", {"EXPSAL.LST", "EXPSAL.XLS"});
    Month("card-file", {"--transfer-date", "25.03.2011"});
    Goldens("card", {"SCARD.LST", "FCARD.XLS"});
    fixture::ExpectGolden(fixture::DbfAsText(company_ / "FCARD.DBF"), "card/FCARD.DBF.txt");
    // TABEL VIRAMENTE PE CARD, a page for each payment place.
    Month("card-table", {"--page-break"});
    Golden(company_ / "SCARD.LST", "card/table/SCARD.LST");
}

TEST_F(ListingsCliTest, Operators) {
    Month("operators", {"--list"});
    Golden(local_ / "XX", "operators/XX");
}

// The commands of the windows' listings refuse what their windows would not do.
TEST_F(ListingsCliTest, ListingCommandsRefuseWhatTheirWindowsWouldNotList) {
    struct Refusal {
        std::string command;
        std::vector<std::string> options;
        int login;
        int exit_code;
        std::string said;
    };
    const Refusal refusals[] = {
        // Operator 2 (level 10) is not let into the operators window.
        {"operators", {"--list"}, 2, 1, "OPERATORUL NU ARE ACCES LA NOMENCLATORUL DE CASIERI"},
        {"personnel", {"--list", "evid_tot"}, 1, 2, "lista necunoscuta \"evid_tot\""},
        {"personnel", {"--list", "all", "--sort", "name"}, 1, 2, "--sort"},
        {"vacation", {"--list", "days"}, 1, 2, "--list pay|summary"},
        {"medical-leave", {"--list", "base"}, 1, 2, "--employee"},
        {"medical-leave", {"--list", "pay", "--employee", "3"}, 1, 2, "--employee"},
        // The window's grid holds only the employees with a line of the month.
        {"medical-leave",
         {"--list", "base", "--employee", "99"},
         1,
         1,
         "MARCA 99 NU ARE STAT DE PLATA IN LUNA 03.2011"},
        {"medical-leave", {"--list", "pay", "--employees", "3,x"}, 1, 2, "--employees"},
    };
    for (const Refusal& r : refusals) {
        std::vector<std::string> options = {"--date", "31.03.2011"};
        options.insert(options.end(), r.options.begin(), r.options.end());
        const fixture::ProgramRun run = fixture::GoldenCommand(SALARII_CLI_PROGRAM, root_, company_,
                                                               r.command, options, {}, r.login);
        EXPECT_EQ(run.exit_code, r.exit_code) << r.command << " " << r.said << "\n" << run.out;
        EXPECT_NE(run.out.find(r.said), std::string::npos) << run.out;
    }
    EXPECT_FALSE(fs::exists(local_ / "XX"));
    EXPECT_FALSE(fs::exists(company_ / "CM.LST"));
    EXPECT_FALSE(fs::exists(company_ / "EVID_TOT.LST"));
}

}  // namespace
