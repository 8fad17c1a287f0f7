#include "company/operators.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "company/work_context.h"
#include "payroll/month_context.h"
#include "personnel/employee_list.h"
#include "shell/company_context.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using company::OperatorRecord;

namespace {

void WriteText(const fs::path& file, const std::vector<std::string>& lines) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
}

OperatorRecord Op(int code, std::string name, std::string password, int level) {
    OperatorRecord r = company::NoOperator();
    r.code = code;
    r.name = std::move(name);
    r.password = std::move(password);
    r.level = level;
    return r;
}

void WriteOperators(const fs::path& file, const std::vector<OperatorRecord>& ops) {
    fs::create_directories(file.parent_path());
    common::RecordFile f(file, OperatorRecord::kSize, common::RecordFile::Mode::kCreate);
    for (const auto& r : ops) f.Append(r.Encode());
}

std::vector<OperatorRecord> ReadOperators(const fs::path& file) {
    common::RecordFile f(file, OperatorRecord::kSize, common::RecordFile::Mode::kRead);
    std::vector<OperatorRecord> out;
    for (std::size_t i = 0; i < f.Count(); ++i) out.push_back(OperatorRecord::Decode(f.Read(i)));
    return out;
}

class OperatorsTest : public ::testing::Test {
  protected:
    fixture::TempFolder temp_;

    void SetUp() override {
        root_ = temp_.path();
        fs::create_directories(root_ / "SAL2011" / "ALFA");
        common::SetInstallationRoot(root_);
        company::SetLocalDataFolder("C:\\DATEN\\");
        ctx_.CompanyFolder = root_ / "SAL2011" / "ALFA";
        WriteText(company() / "NOMEN.DAT", {"SC ALFA SRL$", "2011"});
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path company() const { return ctx_.CompanyFolder; }
    fs::path casier() const { return company() / "CASIER.DAT"; }

    fs::path root_;
    company::WorkContext ctx_;
};

TEST_F(OperatorsTest, RecordFieldsSitAtTheirOffsetsAndUndefinedBytesSurvive) {
    std::array<std::uint8_t, OperatorRecord::kSize> image{};
    image.fill(0xEE);  // what another program may leave after the texts
    OperatorRecord r = OperatorRecord::Decode(image);
    r.code = 12;
    r.name = "POPESCU ION";
    r.password = "SECRET";
    r.access2 = "AB";
    r.access = "XYZ";
    r.other = "ALTE";
    r.level = 50;
    const auto out = r.Encode();

    EXPECT_EQ(out[6], 11);
    EXPECT_EQ(std::string(out.begin() + 7, out.begin() + 18), "POPESCU ION");
    EXPECT_EQ(out[18], 0xEE);  // tail of the name field untouched
    EXPECT_EQ(out[42], 6);
    EXPECT_EQ(std::string(out.begin() + 43, out.begin() + 49), "SECRET");
    EXPECT_EQ(out[78], 2);
    EXPECT_EQ(out[99], 3);
    EXPECT_EQ(out[135], 4);
    EXPECT_EQ(std::string(out.begin() + 136, out.begin() + 140), "ALTE");

    const OperatorRecord back = OperatorRecord::Decode(out);
    EXPECT_EQ(back.Code(), 12);
    EXPECT_EQ(back.Level(), 50);
    EXPECT_EQ(back.access2, "AB");
    EXPECT_EQ(back.access, "XYZ");
    EXPECT_EQ(back.Encode(), out);

    // A length byte above the field's size reads as the size.
    image[135] = 200;
    EXPECT_EQ(OperatorRecord::Decode(image).other.size(), 14u);
}

TEST_F(OperatorsTest, LoginFieldsAcceptOnlyTheRightPassword) {
    WriteOperators(casier(), {Op(1, "ION", "", 10), Op(2, "MARIA", "PAROLA", 50),
                              company::NoOperator(), Op(3, "ANA", "X1", 20)});
    struct Case {
        const char* code;
        const char* password;
        bool found;
        bool accepted;
    } cases[] = {
        {"1", "", true, true},  // empty password: leave the field empty
        {"1", "A", true, false},       {"2", "parola", true, true},  // typed in lower case
        {"2", "PAROL", true, false},                                 // a prefix is not the password
        {"2", "PAROLAA", true, false}, {" 3 ", "x1", true, true},
        {"9", "", false, false},   // unknown code
        {"-1", "", false, false},  // no last-operator file yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.password);
        company::LoginSession login(ctx_);
        const auto greeting = login.LeaveCode(c.code);
        EXPECT_EQ(greeting.found, c.found);
        EXPECT_EQ(login.LeavePassword(c.password), c.accepted);
        if (!c.found) {
            EXPECT_EQ(greeting.line1, " Nu existi tu, utilizatorule!!! ");
            EXPECT_EQ(greeting.line2, " Nu vreau sa am de-a face cu tine!");
            EXPECT_EQ(ctx_.CurrentOperator.Code(), -1);
        }
    }
}

TEST_F(OperatorsTest, GreetingIsCutToFortyFiveCharacters) {
    WriteOperators(casier(), {Op(4, std::string(35, 'N'), "", 0)});
    company::LoginSession login(ctx_);
    const auto g = login.LeaveCode("4");
    EXPECT_EQ(g.line1, "Buna ziua " + std::string(35, 'N'));
    EXPECT_EQ(g.line1.size(), 45u);
    EXPECT_EQ(g.line2, " Ce mai faci?");
}

TEST_F(OperatorsTest, MinusOneLogsInAsTheLastOperatorButNeverAsADeletedRecord) {
    WriteOperators(casier(), {company::NoOperator(), Op(5, "DAN", "PW", 20)});
    company::WriteLastOperator(5);
    EXPECT_TRUE(fs::exists(root_ / "DATEN" / "CASIER"));
    {
        company::LoginSession login(ctx_);
        EXPECT_TRUE(login.LeaveCode("-1").found);
        EXPECT_EQ(ctx_.CurrentOperator.name, "DAN");
        EXPECT_FALSE(login.LeavePassword(""));
        EXPECT_TRUE(login.LeavePassword("pw"));
    }
    // The deleted record (code -1, empty password) is no way in.
    company::WriteLastOperator(-1);
    company::LoginSession login(ctx_);
    EXPECT_FALSE(login.LeaveCode("-1").found);
    EXPECT_FALSE(login.LeavePassword(""));
}

TEST_F(OperatorsTest, LoginRunsTheWindowOnlyWithOperatorsAndRemembersWhoLoggedIn) {
    int windows = 0;
    auto window = [&](company::WorkContext& ctx) {
        ++windows;
        company::LoginSession login(ctx);
        login.LeaveCode("7");
        ASSERT_TRUE(login.LeavePassword("ok"));
    };

    shell::Login(ctx_, window);  // no CASIER.DAT
    EXPECT_EQ(windows, 0);
    EXPECT_FALSE(ctx_.OperatorsFilePresent);
    EXPECT_TRUE(company::OperatorsNomenclatureAllowed(ctx_));

    WriteOperators(casier(), {});  // empty: still nobody logs in
    shell::Login(ctx_, window);
    EXPECT_EQ(windows, 0);
    EXPECT_FALSE(ctx_.OperatorsFilePresent);

    WriteOperators(casier(), {Op(7, "IOANA", "OK", 20)});
    WriteText(company() / "GEST.CFG", {"comentariu", "{#990 ", "1"});
    shell::Login(ctx_, window);
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(ctx_.OperatorsFilePresent);
    EXPECT_TRUE(ctx_.RestrictOperatorEditing);
    EXPECT_EQ(ctx_.CurrentOperator.name, "IOANA");
    int last = 0;
    ASSERT_TRUE(company::ReadLastOperator(last));
    EXPECT_EQ(last, 7);
}

TEST_F(OperatorsTest, GivingUpInTheLoginWindowEndsTheApplication) {
    WriteOperators(casier(), {Op(7, "IOANA", "OK", 20)});
    auto give_up = [](company::WorkContext&) { throw common::ApplicationEnd(); };
    EXPECT_THROW(shell::Login(ctx_, give_up), common::ApplicationEnd);
    int last = 0;
    EXPECT_FALSE(company::ReadLastOperator(last));
}

TEST_F(OperatorsTest, OperatorsFolderComesFromLine49OfNomen) {
    EXPECT_EQ(company::OperatorsFile(company()), company() / "CASIER.DAT");
    std::vector<std::string> lines(60);
    lines[1] = "2011";
    lines[48] = " \\oper ";
    WriteText(company() / "NOMEN.DAT", lines);
    EXPECT_EQ(company::OperatorsFile(company()), root_ / "oper" / "CASIER.DAT");

    WriteOperators(root_ / "oper" / "CASIER.DAT", {Op(3, "COMUN", "", 0)});
    EXPECT_TRUE(company::FindOperator(ctx_, 3));
    // Without NOMEN.DAT the company folder holds the operators.
    fs::remove(company() / "NOMEN.DAT");
    EXPECT_FALSE(company::FindOperator(ctx_, 3));
}

TEST_F(OperatorsTest, AccessRuleOfTheOperatorsNomenclature) {
    struct Case {
        bool present;
        bool restrict_editing;
        int level;
        bool allowed;
    } cases[] = {
        {false, true, 0, true},  {true, true, 20, false},  {true, true, 50, true},
        {true, false, 20, true}, {true, false, 19, false}, {true, false, 0, false},
    };
    for (const Case& c : cases) {
        ctx_.OperatorsFilePresent = c.present;
        ctx_.RestrictOperatorEditing = c.restrict_editing;
        ctx_.CurrentOperator.level = c.level;
        EXPECT_EQ(company::OperatorsNomenclatureAllowed(ctx_), c.allowed)
            << c.present << c.restrict_editing << c.level;
    }
}

TEST_F(OperatorsTest, NomenclatureSavesInPlaceAppendsNewCodesAndDeletesByMarking) {
    WriteOperators(casier(), {Op(9, "ZOE", "A", 10), company::NoOperator(), Op(2, "BOB", "B", 50)});
    company::OperatorsNomenclature nom(casier());
    nom.Reload();
    std::vector<int> codes;
    for (const auto& e : nom.list()) codes.push_back(e.code());
    EXPECT_EQ(codes, (std::vector<int>{2, 9}));
    EXPECT_EQ(nom.list().FindByCode(2)->value, 2);

    OperatorRecord bob = nom.Load(2);
    EXPECT_EQ(bob.name, "BOB");
    bob.name = "ROBERT";
    nom.Save(bob);
    OperatorRecord fresh = nom.Load(4);  // unknown code: an empty record carrying it
    EXPECT_EQ(fresh.Code(), 4);
    EXPECT_TRUE(fresh.name.empty());
    fresh.name = "NOU";
    fresh.level = 8;
    nom.Save(fresh);

    auto stored = ReadOperators(casier());
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[2].name, "ROBERT");
    EXPECT_EQ(stored[2].password, "B");
    EXPECT_EQ(stored[3].Code(), 4);
    EXPECT_EQ(nom.list().FindByCode(2)->name(), "ROBERT");

    nom.list().FindByCode(9)->mark = '*';
    EXPECT_EQ(nom.DeleteMarked(), 1);
    stored = ReadOperators(casier());
    ASSERT_EQ(stored.size(), 4u);  // the record stays, as no operator
    EXPECT_EQ(stored[0].Code(), -1);
    EXPECT_TRUE(stored[0].name.empty());
    EXPECT_TRUE(stored[0].password.empty());
    EXPECT_EQ(nom.list().FindByCode(9), nullptr);
    nom.Reload();
    EXPECT_EQ(nom.list().FindByCode(9), nullptr);
    EXPECT_FALSE(company::FindOperator(ctx_, 9));
}

TEST_F(OperatorsTest, SavingIntoAMissingFileCreatesIt) {
    company::OperatorsNomenclature nom(casier());
    nom.Reload();
    EXPECT_TRUE(nom.list().empty());
    nom.Save(Op(1, "PRIMUL", "", 50));
    EXPECT_EQ(ReadOperators(casier()).size(), 1u);
}

TEST_F(OperatorsTest, ListingShowsEachOperatorWithoutPasswords) {
    // The code page's letters print as they are ("ŞTEF\xC3N"), a control byte as a blank.
    OperatorRecord a = Op(12, "\xAATEF\xC3N\x07", "TAINA", 50);
    a.access = "ABC";
    a.access2 = "Z";
    a.other = "X";
    WriteOperators(casier(), {a, Op(-1, "STERS", "", 0)});
    company::OperatorsNomenclature nom(casier());
    nom.Reload();
    const auto lines = nom.ListingLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "   Lista operatorilor existenti ");
    EXPECT_EQ(lines[3], std::string(160, '='));
    EXPECT_EQ(lines[4].substr(0, 12), "   Cod Nivel");
    EXPECT_EQ(lines[4].substr(12, 13), "Nume operator");
    EXPECT_EQ(lines[4].size(), 12u + 36 + 36 + 21 + 15);
    const std::string& row = lines[6];
    EXPECT_EQ(row.substr(0, 13), "    12    50 ");
    EXPECT_EQ(row.substr(13, 36), "\xAATEF\xC3N " + std::string(29, ' '));
    EXPECT_EQ(row.substr(49, 3), "ABC");
    EXPECT_EQ(row.substr(85, 1), "Z");
    EXPECT_EQ(row.substr(106, 1), "X");
    for (const auto& l : lines) EXPECT_EQ(l.find("TAINA"), std::string::npos);

    const fs::path listing = company::LocalDataFolder() / "XX";
    nom.WriteListing(listing);
    EXPECT_EQ(common::FileSizeOf(listing) > 0, true);
}

}  // namespace
