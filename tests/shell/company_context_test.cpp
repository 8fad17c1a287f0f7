/*
 * Checks how a company is loaded into the work context, how its empty files are created, and how a
 * payroll month is opened. Each test writes small company files into a temporary installation,
 * calls the function and then looks at the context, the files on disk and the operator's messages.
 * The scripted operator supplies the answers to questions in order and records what was asked and
 * said. Most expectations concern order: what is checked first, what is already done when a step
 * fails, and that a backup exists before anything is emptied.
 */
#include "shell/company_context.h"
#include "company/work_context.h"
#include "payroll/month_context.h"
#include "payroll/payroll_file.h"
#include "personnel/employee_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/company_lock.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "mocks/scripted_operator.h"
#include "personnel/employee_record.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the CR LF written here as it is on every platform. With no lines the file is
// still created, with length 0, which several tests use as a valid empty data file.
void WriteText(const fs::path& file, const std::vector<std::string>& lines) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
}

common::CalendarDate Date(int d, int m, int y) {
    common::CalendarDate date;
    common::SetDate(date, d, m, y);
    return date;
}

// Slots of VENIT.DAT / EVIDE.DAT: code text and surname; "-1" is a deleted slot.
void WriteEmployees(const fs::path& folder,
                    const std::vector<std::pair<std::string, std::string>>& slots) {
    // Both files are created anew, and each slot is appended to both in the same turn, so slot n
    // of VENIT.DAT and slot n of EVIDE.DAT belong to the same employee. A deleted slot takes its
    // place in both.
    common::RecordFile venit(folder / "VENIT.DAT", personnel::kEmployeeRecordSize,
                             common::RecordFile::Mode::kCreate);
    common::RecordFile evide(folder / "EVIDE.DAT", personnel::kEmployeeIncomeRecordSize,
                             common::RecordFile::Mode::kCreate);
    for (const auto& [code, surname] : slots) {
        personnel::EmployeeRecord e;
        personnel::EmployeeIncomeRecord i;
        personnel::InitEmployeeRecord(e, code, Date(1, 1, 2011));
        personnel::InitEmployeeIncomeRecord(i, code, Date(1, 1, 2011));
        e.surname = surname;
        e.first_name = "ION";
        venit.Append(personnel::EncodeEmployeeRecord(e));
        evide.Append(personnel::EncodeEmployeeIncomeRecord(i));
    }
}

std::vector<std::string> ImpozitLines() {
    return {"0.16",
            "2500000 1000000",
            "6000000 14000000",
            "0.2 0.25 0.3 0.105 0.005",
            "0.005 0.005",
            "0.052 0.055",
            "0.0075",
            "0.0085",
            "0.0025",
            "0",
            "1"};
}

class WorkContextTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override {
        root_ = temp_.path();
        // The root is set before CommonFolder() is asked for the program folder; the folders
        // themselves are created only after both paths are known.
        common::SetInstallationRoot(root_);
        ctx_.ProgramFolder = common::CommonFolder();
        ctx_.CompanyFolder = root_ / "SAL2011" / "ALFA";
        fs::create_directories(ctx_.CompanyFolder);
        fs::create_directories(ctx_.ProgramFolder);
        // Date, month and year are separate fields of the context, so a test that changes one has
        // to keep the others in step.
        ctx_.WorkingDate = Date(15, 7, 2011);
        ctx_.WorkingMonth = 7;
        ctx_.WorkingYear = 2011;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path file(const std::string& name) const { return ctx_.CompanyFolder / name; }
    // Finds the backup folders by name: rfind with position 0 matches only at the start, so the
    // test is "begins with COPIE_". Plain files with such a name are passed over.
    std::vector<fs::path> Backups() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(ctx_.CompanyFolder)) {
            if (e.is_directory() && e.path().filename().string().rfind("COPIE_", 0) == 0) {
                found.push_back(e.path());
            }
        }
        return found;
    }

    fs::path root_;
    company::WorkContext ctx_;
    ScriptedOperator op_;
};

TEST_F(WorkContextTest, CompanyLoadTakesYearListsAndKeysFromTheCompanyFiles) {
    WriteText(file("NOMEN.DAT"), {"SC ALFA SRL$", "2009"});
    WriteText(file("GEST_SAL.CFG"), {"{#101 ", "1", "{#201 ", "01.06.2010"});
    WriteText(file("CASE.DAT"), {"   7 CJAS ALFA            13"});
    WriteText(file("LP.DAT"), {"2 SEDIU               421", "1 PUNCT LUCRU         422"});
    WriteText(ctx_.ProgramFolder / "NUME_COR.TXT", {"241103\tcontabil"});
    WriteEmployees(ctx_.CompanyFolder, {{"1", "POPESCU"}, {"-1", "STERS"}, {"3", "ALBU"}});
    ctx_.RuleCutoffDate = Date(1, 1, 2012);  // the file's date counts, not this one

    // Counts the calls of the login callback. Without an operators' file the load must not ask for
    // a login.
    int logins = 0;
    shell::LoadCompanyContext(ctx_, op_, [&](company::WorkContext&) { ++logins; });

    EXPECT_EQ(logins, 0);  // no CASIER.DAT
    // The second line of NOMEN.DAT gives the year. Only the year of the working date changes:
    // 15.07.2011 becomes 15.07.2009.
    EXPECT_EQ(ctx_.WorkingYear, 2009);
    EXPECT_EQ(common::FormatDate(ctx_.WorkingDate), "15.07.2009");
    // The packed form has to follow the change too: 2009 * 10000 + 7 * 100 + 15 = 20090715.
    EXPECT_EQ(ctx_.WorkingDate.packed, 20090715);
    EXPECT_EQ(ctx_.AllowSalaryPercent, 1);
    EXPECT_EQ(ctx_.DefaultLeaveDays, 21);
    EXPECT_EQ(common::FormatDate(ctx_.RuleCutoffDate), "30.07.2010");

    ASSERT_EQ(ctx_.HealthHouseList.size(), 1u);
    EXPECT_EQ(ctx_.HealthHouseList.begin()->code(), 7);
    std::vector<int> places;
    for (const auto& e : ctx_.PaymentPlaceList) places.push_back(e.code());
    // The file lists place 2 before place 1, so this order shows that the list is sorted by code
    // and not kept as read.
    EXPECT_EQ(places, (std::vector<int>{1, 2}));
    EXPECT_NE(ctx_.CorList.FindByCode(241103), nullptr);

    // Name order, the deleted slot left out, values = slot numbers.
    std::vector<std::pair<int, int>> employees;
    for (const auto& e : ctx_.EmployeeList) employees.emplace_back(e.code(), e.value);
    // ALBU has code 3 in slot 2 and POPESCU code 1 in slot 0. The deleted STERS still takes up
    // slot 1; numbering only the live entries would give ALBU 1 and point at the wrong record.
    EXPECT_EQ(employees, (std::vector<std::pair<int, int>>{{3, 2}, {1, 0}}));
    EXPECT_TRUE(op_.messages.empty());
    // The company settings were read (and created from the template).
    EXPECT_EQ(ctx_.CompanySettings.company_name, "Den.societate");
}

TEST_F(WorkContextTest, WorkingYearStaysWithoutNomenAndLeapDayMovesToTheMonthEnd) {
    ctx_.WorkingDate = Date(29, 2, 2012);
    ctx_.WorkingYear = 2012;
    // With no NOMEN.DAT the year of the context stands, and 29 February stays valid because 2012
    // is a leap year. The callback can be empty, as there is no operators' file to call for it.
    shell::LoadCompanyContext(ctx_, op_, {});
    EXPECT_EQ(ctx_.WorkingYear, 2012);
    EXPECT_EQ(common::FormatDate(ctx_.WorkingDate), "29.02.2012");

    WriteText(file("NOMEN.DAT"), {"SC ALFA SRL$", "2011"});
    shell::LoadCompanyContext(ctx_, op_, {});
    // 29.02.2012 moved to 2011 would be a day that does not exist, so the day is cut to the last
    // one of February.
    EXPECT_EQ(common::FormatDate(ctx_.WorkingDate), "28.02.2011");

    WriteText(file("NOMEN.DAT"), {"SC ALFA SRL$", "0"});  // 0 keeps the year
    shell::LoadCompanyContext(ctx_, op_, {});
    EXPECT_EQ(ctx_.WorkingYear, 2011);
}

TEST_F(WorkContextTest, EmployeeListNeedsBothEmployeeFiles) {
    // Neither file exists, yet there is one message: EVIDE.DAT is looked for first and the check
    // stops there. VENIT.DAT is reported only once EVIDE.DAT is present.
    EXPECT_FALSE(personnel::LoadEmployeeList(ctx_, op_, ctx_.EmployeeList));
    ASSERT_EQ(op_.messages.size(), 1u);
    EXPECT_EQ(op_.messages[0],
              " Lipsa fisier evidenta. Pentru deschidere societate executati \"SOCIETATE NOUA\" "
              "din meniul INTRETINERE");

    WriteText(file("EVIDE.DAT"), {});
    op_.messages.clear();
    EXPECT_FALSE(personnel::LoadEmployeeList(ctx_, op_, ctx_.EmployeeList));
    EXPECT_EQ(op_.messages, (std::vector<std::string>{" Lipsa fisier venituri evidenta "}));

    WriteText(file("VENIT.DAT"), {});
    op_.messages.clear();
    // Two files of length 0 are a company without employees, not an error: the load succeeds and
    // the list is empty.
    EXPECT_TRUE(personnel::LoadEmployeeList(ctx_, op_, ctx_.EmployeeList));
    EXPECT_TRUE(ctx_.EmployeeList.empty());
    EXPECT_TRUE(op_.messages.empty());
}

TEST_F(WorkContextTest, MonthPayrollIsFoundByTheMonthsTwoDigits) {
    EXPECT_EQ(payroll::PayrollFileName(3), "STAT03.DAT");
    EXPECT_EQ(payroll::PayrollFileName(11), "STAT11.DAT");
    EXPECT_FALSE(payroll::CheckMonthPayroll(ctx_, op_, Date(31, 3, 2011)));
    EXPECT_EQ(op_.messages, (std::vector<std::string>{"Reformati statul din contextul anterior"}));
    WriteText(file("stat03.dat"), {});  // empty, lower case: still the month's file
    op_.messages.clear();
    EXPECT_TRUE(payroll::CheckMonthPayroll(ctx_, op_, Date(31, 3, 2011)));
    EXPECT_TRUE(op_.messages.empty());
}

TEST_F(WorkContextTest, CreateEmptyCompanyFilesAsksTwiceSayingWhatGoesAndBacksUpFirst) {
    WriteEmployees(ctx_.CompanyFolder, {{"1", "POPESCU"}});
    WriteText(file("STAT07.DAT"), {"date"});
    WriteText(file("NOMENSAL.DAT"), {"SC ALFA SRL"});
    ASSERT_TRUE(personnel::LoadEmployeeList(ctx_, op_, ctx_.EmployeeList));
    // The bytes of each company file by name, taken before the first call, to be compared with the
    // backup at the end.
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(ctx_.CompanyFolder)) {
        // The lock's own file is not data and is not copied.
        if (e.path().filename() == common::kCompanyLockFile) continue;
        before[e.path().filename().string()] = common::ReadWholeFile(e.path());
    }

    // Answers are used up in order. The files keep their length, the list keeps its entry and no
    // backup folder appears, so nothing is touched until the second yes.
    op_.answers = {true, false};  // the second question cancelled: nothing changes
    EXPECT_FALSE(shell::CreateEmptyCompanyFiles(ctx_, op_));
    EXPECT_GT(common::FileSizeOf(file("EVIDE.DAT")), 0);
    EXPECT_EQ(ctx_.EmployeeList.size(), 1u);
    EXPECT_EQ(Backups().size(), 0u);

    // The refused attempt recorded its two questions; without this clear the count below would be
    // 4.
    op_.confirmations.clear();
    op_.answers = {true, true};
    EXPECT_TRUE(shell::CreateEmptyCompanyFiles(ctx_, op_));
    ASSERT_EQ(op_.confirmations.size(), 2u);
    EXPECT_EQ(op_.confirmations[0].rfind("EVIDENTA EXISTA, CONTINUATI? ", 0), 0u);
    EXPECT_EQ(op_.confirmations[1].rfind(" VETI INCEPE LUCRUL IN LUNA 07 SUNTETI DE CORD?", 0), 0u);
    const std::vector<fs::path> backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    for (const std::string& question : op_.confirmations) {
        EXPECT_NE(question.find("SE STERG TOTI ANGAJATII (VENIT.DAT, EVIDE.DAT) SI STATUL LUNII 07 "
                                "(STAT07.DAT)"),
                  std::string::npos)
            << question;
        // The question already names the folder in which the backup is then found, so the name is
        // settled before the operator answers and is not worked out again afterwards.
        EXPECT_NE(question.find(backups[0].string()), std::string::npos) << question;
    }
    for (const char* name : {"VENIT.DAT", "EVIDE.DAT", "STAT07.DAT"}) {
        // The files are emptied, not removed: a length of 0 means present and empty, while a
        // missing file gives -1.
        EXPECT_EQ(common::FileSizeOf(file(name)), 0) << name;
    }
    // Every file of the company, as it was before.
    for (const auto& [name, bytes] : before) {
        EXPECT_EQ(common::ReadWholeFile(backups[0] / name), bytes) << name;
    }
    // The list follows the empty files: no entry points at a slot that is gone.
    EXPECT_TRUE(ctx_.EmployeeList.empty());
}

TEST_F(WorkContextTest, CreateEmptyCompanyFilesRefusesWhenTheBackupCannotBeMade) {
    WriteEmployees(ctx_.CompanyFolder, {{"1", "POPESCU"}});
    const std::string evide = common::ReadWholeFile(file("EVIDE.DAT"));
    // A company file that cannot be read, even by root.
    fs::create_symlink("/proc/self/mem", file("MEM.DAT"));
    // Both questions get a yes, so the refusal can come only from the backup that fails on the
    // unreadable file.
    op_.answers = {true, true};
    EXPECT_FALSE(shell::CreateEmptyCompanyFiles(ctx_, op_));
    ASSERT_EQ(op_.messages.size(), 1u);
    // The message starts with the fixed text and goes on to name the file that could not be
    // copied, so only its start is compared here.
    EXPECT_EQ(op_.messages[0].rfind(shell::kNoBackupMessage, 0), 0u);
    EXPECT_NE(op_.messages[0].find("MEM.DAT"), std::string::npos) << op_.messages[0];
    EXPECT_EQ(common::ReadWholeFile(file("EVIDE.DAT")), evide);
    // The failed backup must leave no folder behind, since a partial one would look like a
    // complete copy.
    EXPECT_EQ(Backups().size(), 0u);
}

TEST_F(WorkContextTest, ABackupThatFailsHalfWayLeavesNoFolder) {
    WriteText(file("A.DAT"), {"a"});
    fs::create_directory(ctx_.CompanyFolder / "COPIE_X");
    // COPIE_X exists already, and that alone makes the call fail. Copying into it could mix the
    // files of two backups.
    EXPECT_THROW(common::BackupFolderFiles(ctx_.CompanyFolder, "COPIE_X"), common::FileError);
    EXPECT_TRUE(fs::is_empty(ctx_.CompanyFolder / "COPIE_X"));  // an existing folder is not used
    const fs::path made = common::BackupFolderFiles(ctx_.CompanyFolder, "COPIE_Y");
    EXPECT_EQ(common::ReadWholeFile(made / "A.DAT"), common::ReadWholeFile(file("A.DAT")));
    EXPECT_FALSE(fs::exists(made / "COPIE_X"));  // folders are not copied
    // Only the length is compared, which holds whether the name is made from local time or UTC: 6
    // characters for COPIE_, 8 for the date, 1 separator and 6 for the time, 21 in all.
    EXPECT_EQ(shell::NewBackupName(0).size(), std::string("COPIE_19700101_000000").size());
}

TEST_F(WorkContextTest, CreateEmptyCompanyFilesOnANewCompanyAsksOnlyForTheMonth) {
    ctx_.WorkingMonth = 3;
    // One answer for each call: with no employee files there is only one question, so the no ends
    // the first call and the yes is left for the second.
    op_.answers = {false, true};
    EXPECT_FALSE(shell::CreateEmptyCompanyFiles(ctx_, op_));
    EXPECT_EQ(op_.confirmations.size(), 1u);
    // -1 means there is no such file, so the refused call has not created it.
    EXPECT_EQ(common::FileSizeOf(file("STAT03.DAT")), -1);

    EXPECT_TRUE(shell::CreateEmptyCompanyFiles(ctx_, op_));
    // After the yes the month's payroll file exists with length 0, and so does EVIDE.DAT.
    EXPECT_EQ(common::FileSizeOf(file("STAT03.DAT")), 0);
    EXPECT_EQ(common::FileSizeOf(file("EVIDE.DAT")), 0);
}

TEST_F(WorkContextTest, OpenMonthLoadsTheMonthsCoefficientsAndNeedsItsPayrollFile) {
    WriteText(file("IMPOZIT.DAT"), ImpozitLines());
    auto& entry = ctx_.PaymentPlaceList.AddEntry(1, -1, "", "SEDIU", 'C', '*');
    // The entry carries a mark and a link as if left from a month opened earlier. Opening a month
    // has to clear both, or the entry would keep pointing into the former month's data.
    entry.payload = common::MonthLink{4, 1, '0'};

    // There is no STAT03.DAT yet, so the call returns false. What follows shows which steps have
    // been done by then.
    EXPECT_FALSE(payroll::OpenMonth(ctx_, op_, 'S', Date(31, 3, 2010)));
    EXPECT_EQ(op_.messages, (std::vector<std::string>{"Reformati statul din contextul anterior"}));
    // The coefficients are loaded first, and the month's copy made.
    EXPECT_GE(common::FileSizeOf(file("IMP03.DAT")), 0);
    EXPECT_DOUBLE_EQ(ctx_.TaxTable.minimum_wage, 600);
    // The mark and the link are cleared although the month was not opened, so after a failed call
    // the list no longer shows the earlier month.
    EXPECT_EQ(entry.mark, ' ');
    EXPECT_FALSE(entry.payload.has_value());

    // A payroll file of length 0 is enough to open the month, as are employee files without slots.
    WriteText(file("STAT03.DAT"), {});
    WriteEmployees(ctx_.CompanyFolder, {});
    op_.messages.clear();
    EXPECT_TRUE(payroll::OpenMonth(ctx_, op_, 'A', Date(31, 3, 2010)));
    EXPECT_TRUE(op_.messages.empty());

    // A piece of a line at the end of the month's file: the month is not opened.
    {
        // Appending to the empty file leaves it with exactly 100 bytes, less than one whole line,
        // and the error message has to give that number.
        std::ofstream out(file("STAT03.DAT"), std::ios::binary | std::ios::app);
        out << std::string(100, 'x');
    }
    // The text of the exception is checked as well as its type, hence the explicit try. Without
    // ADD_FAILURE() a call that does not throw would pass unnoticed.
    try {
        payroll::OpenMonth(ctx_, op_, 'A', Date(31, 3, 2010));
        ADD_FAILURE() << "opened";
    } catch (const common::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("STAT03.DAT"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("INCOMPLETA (100 OCTETI)"), std::string::npos);
    }
    EXPECT_TRUE(op_.messages.empty());
    // The incomplete file is reported but neither cut nor padded: its length is still 100.
    EXPECT_EQ(common::FileSizeOf(file("STAT03.DAT")), 100);
}

TEST_F(WorkContextTest, LastDayOfMonthFollowsTheLeapRule) {
    EXPECT_EQ(common::FormatDate(company::LastDayOfMonth(7, 2011)), "31.07.2011");
    // February is asked for in a common year and then in a leap year, so a length kept from one
    // year would show up in the other.
    EXPECT_EQ(common::FormatDate(company::LastDayOfMonth(2, 2011)), "28.02.2011");
    EXPECT_EQ(common::FormatDate(company::LastDayOfMonth(2, 2012)), "29.02.2012");
    EXPECT_EQ(common::FormatDate(company::LastDayOfMonth(4, 2012)), "30.04.2012");
}

TEST_F(WorkContextTest, CompanyFilesResolveInTheCompanyFolderWhateverTheirCase) {
    WriteText(file("nomen.dat"), {"x"});
    // The path returned has the spelling found on disk. For a file that does not exist, as on the
    // next line, the name comes back as it was asked for.
    EXPECT_EQ(ctx_.CompanyFile("NOMEN.DAT"), file("nomen.dat"));
    EXPECT_EQ(ctx_.CompanyFile("EVIDE.DAT"), file("EVIDE.DAT"));
}

}  // namespace
