// Each company file damaged as a copy or an old diskette leaves it (random
// bytes, cut short, emptied, another company's): salarii-cli stops with a
// non-zero exit and a message naming the file, and no byte of the company
// folder changes. The journal only says, from the opening, that the damaged
// file was changed by another program: the refused command adds nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "benefits/medical_certificate.h"
#include "common/journal.h"
#include "common/record_codec.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

using fixture::ReadText;
using fixture::WriteText;

namespace fs = std::filesystem;

// Builds one demo company through salarii-cli itself and keeps its file contents in memory as the
// reference state. SetUp fills pristine_ after the commands that produce the monthly files. A case
// then calls Restore, damages something, takes a Snapshot, calls Run and compares a second
// Snapshot with the first. Run needs company_ and root_, so SetUp has to find the company folder
// before any command that works on it. The program runs as a separate process and sees only what
// is on disk.
class DamagedFilesCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = temp_.path() / "inst";
        std::string out;
        // The demo command creates the company, so company_ is still empty here and the company
        // arguments are left out (with_company is false). A failed ASSERT in SetUp keeps the test
        // body from running.
        ASSERT_EQ(Run({"demo", root_.string(), "--employees", "6"}, out, false), 0) << out;
        // The folder's name is taken from the disk instead of being written here. The last entry
        // visited wins, so this relies on the demo leaving a single entry under SAL2011.
        for (const auto& e : fs::directory_iterator(root_ / "SAL2011")) company_ = e.path();
        ASSERT_FALSE(company_.empty());
        // A month run and a ticket list first: the results, the listings and
        // ALTE03.DAT are there, as in a company in use.
        ASSERT_EQ(Run({"payroll"}, out), 0) << out;
        ASSERT_EQ(Run({"tickets", "--compute", "--yes", "--lists"}, out), 0) << out;
        ASSERT_EQ(Run({"d112"}, out), 0) << out;
        // Taken only after the three commands, so that the files they write can be damaged too.
        // The journal is included, which lets Restore put it back as well.
        for (const auto& e : fs::directory_iterator(company_)) {
            if (e.is_regular_file()) pristine_[e.path().filename().string()] = ReadText(e.path());
        }
    }

    // salarii-cli with `args` (and the demo company, March 2011 and the root).
    int Run(std::vector<std::string> args, std::string& output, bool with_company = true) {
        // The program path must be the first argument, ahead of the command, whether or not the
        // company arguments are added.
        args.insert(args.begin(), SALARII_CLI_PROGRAM);
        if (with_company) args = fixture::OnCompany(std::move(args), company_, "31.03.2011", root_);
        const fixture::ProgramRun run = fixture::RunProgram(
            args, temp_.path(), {"SALARII_DATA_DIR=" SALARII_SOURCE_DIR "/data"}, true);
        output = run.out;
        return run.exit_code;
    }

    // The company's files but the journal (checked by its entries).
    std::map<std::string, std::string> Snapshot() const {
        // Maps file name to full contents, so comparing two snapshots catches a changed byte as
        // well as a file created or deleted in between. A subfolder counts by its name only.
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(company_)) {
            if (e.path().filename() == common::kJournalFile) continue;
            files[e.path().filename().string()] =
                e.is_regular_file() ? ReadText(e.path()) : "<dir>";
        }
        return files;
    }

    // Goes back to the state at the end of SetUp in two steps. Entries that pristine_ does not
    // know are deleted first, such as the STAT01.DAT or STAT02.DAT a case has added; then each
    // known file is rewritten, which also brings back one that was deleted. Without the first step
    // an added damaged file would stay and spoil the later cases.
    void Restore() {
        for (const auto& e : fs::directory_iterator(company_)) {
            if (!pristine_.count(e.path().filename().string())) fs::remove_all(e.path());
        }
        for (const auto& [name, bytes] : pristine_) WriteText(company_ / name, bytes);
    }

    fixture::TempFolder temp_;
    fs::path root_;
    fs::path company_;
    // File name to bytes as SetUp left them. The damage helpers start from these bytes and not
    // from the disk, so damage never accumulates. They look names up with at(), which throws for a
    // file that was not there after SetUp.
    std::map<std::string, std::string> pristine_;
};

// The helpers below do not damage anything when called: each returns a function that the loop at
// the end runs after Restore. They therefore copy their own parameters into that function, because
// a reference to a parameter would dangle by then, while the test's locals may be captured by
// reference.
TEST_F(DamagedFilesCliTest, EachDamagedFileStopsTheCommandNamingItAndNothingChanges) {
    // The fixed seed makes the noise the same on every run. The bytes are drawn when a case's
    // damage runs, so adding, removing or moving a random case changes the bytes of the random
    // cases after it.
    std::mt19937 random(24);
    auto noise = [&](std::size_t size) {
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        return bytes;
    };
    // Keeps the file's original size, so the content is what gets refused and not an incomplete
    // last record.
    auto random_bytes = [&](const std::string& file) {
        return [&, file] { WriteText(company_ / file, noise(pristine_.at(file).size())); };
    };
    // The amount decides which check is met. Taking 100 bytes off VENIT.DAT leaves 3548 of a
    // 3648-byte record, reported as incomplete; taking 1832 off EVIDE.DAT removes exactly one
    // record, so only the comparison of record counts can notice it. The amount must not exceed
    // the file size, or the unsigned subtraction wraps and substr returns the whole file.
    auto cut = [&](const std::string& file, std::size_t bytes) {
        return [&, file, bytes] {
            const std::string& whole = pristine_.at(file);
            WriteText(company_ / file, whole.substr(0, whole.size() - bytes));
        };
    };
    // One field of a record of a file set to a value no genuine file holds.
    auto patch = [&](const std::string& file, std::size_t at,
                     const std::function<void(common::Bytes, std::size_t)>& change) {
        // The change writes through a view of the local copy's buffer, so the size stays the same
        // and only the chosen field differs. The offset is counted from the start of the file: 668
        // + 68 is byte 68 of record 1 in STAT03.DAT, whose records are 668 bytes long.
        return [&, file, at, change] {
            std::string bytes = pristine_.at(file);
            change(common::Bytes(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()), at);
            WriteText(company_ / file, bytes);
        };
    };
    auto int32 = [](std::int32_t v) {
        return [v](common::Bytes b, std::size_t at) { common::PutI32(b, at, v); };
    };
    auto code = [](const char* text) {
        return [text](common::Bytes b, std::size_t at) { common::PutTextStr(b, at, 6, text); };
    };
    // As long as one CASIER.DAT record. The last case appends a single byte to it, 157 in all, and
    // expects that 1 byte to be reported as an incomplete record.
    const std::string cas_operator(156, '\0');
    // A certificate of employee 1 (two days, paid 200 by the employer), changed.
    auto certificate = [&](const std::function<void(benefits::MedicalCertificate&)>& change) {
        // Replaces CO_CM03.DAT with this one record. The change is applied after the defaults and
        // so can override them: 8 * 40 hours become 40 days at 8 hours a day, more than the 31 of
        // March.
        return [&, change] {
            benefits::MedicalCertificate c = benefits::NewCertificate("1");
            c.sick_hours = 16;
            c.pay = 200;
            c.file_position = 0;
            change(c);
            const auto image = benefits::EncodeMedicalCertificate(c);
            WriteText(company_ / "CO_CM03.DAT",
                      std::string(reinterpret_cast<const char*>(image.data()), image.size()));
        };
    };
    // The field file is the one the message must name, which need not be the damaged one:
    // EVIDE.DAT short by a record is reported under VENIT.DAT. Every text in says must appear in
    // the output, and what only labels a failure.
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::vector<std::string> command;
        std::string file;
        std::vector<std::string> says;
    } cases[] = {
        {"VENIT.DAT random",
         random_bytes("VENIT.DAT"),
         {"payroll"},
         "VENIT.DAT",
         {"INREGISTRAREA 0"}},
        {"VENIT.DAT cut inside its last record",
         cut("VENIT.DAT", 100),
         {"payroll"},
         "VENIT.DAT",
         {"INCOMPLETA (3548 OCTETI)"}},
        {"EVIDE.DAT cut by one record",
         cut("EVIDE.DAT", 1832),
         {"payroll"},
         "VENIT.DAT",
         {"NU AU ACELASI NUMAR DE INREGISTRARI"}},
        {"EVIDE.DAT cut inside its last record",
         cut("EVIDE.DAT", 32),
         {"compute"},
         "EVIDE.DAT",
         {"INCOMPLETA (1800 OCTETI)"}},
        {"a hire date of 30 February",
         patch("VENIT.DAT", 3648 + 376,
               [](common::Bytes b, std::size_t at) {
                   // Day and month are adjacent 32-bit fields in record 1. The year is left alone,
                   // so the expected text stops at "30.2.".
                   common::PutI32(b, at, 30);
                   common::PutI32(b, at + 4, 2);
               }),
         {"payroll"},
         "VENIT.DAT",
         {"INREGISTRAREA 1", "DATA ANGAJARII", "30.2."}},
        {"STAT03.DAT random",
         random_bytes("STAT03.DAT"),
         {"payroll"},
         "STAT03.DAT",
         {"INREGISTRAREA 0"}},
        {"STAT03.DAT random, for the declaration",
         random_bytes("STAT03.DAT"),
         {"d112"},
         "STAT03.DAT",
         {"INREGISTRAREA 0"}},
        {"STAT03.DAT cut",
         cut("STAT03.DAT", 68),
         {"employees"},
         "STAT03.DAT",
         {"INCOMPLETA (600 OCTETI)"}},
        {"STAT03.DAT of another company",
         [&] {
             std::string bytes = pristine_.at("STAT03.DAT");
             // Overwrites just the six-byte code at the start of each record, 9000 in record 0,
             // 9001 in record 1 and so on. The records stay well formed, so the refusal has to
             // come from codes that match no employee.
             for (std::size_t at = 0; at < bytes.size(); at += 668) {
                 common::PutTextStr(
                     common::Bytes(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()), at,
                     6, std::to_string(9000 + at / 668));
             }
             WriteText(company_ / "STAT03.DAT", bytes);
         },
         {"advances", "--percent", "40", "--yes"},
         "STAT03.DAT",
         {"NICIUNA DIN CELE"}},
        {"hours beyond a month's",
         patch("STAT03.DAT", 668 + 68, int32(745)),
         {"payroll"},
         "STAT03.DAT",
         {"INREGISTRAREA 1", "ORE LUCRATE", "745"}},
        {"an employee code of letters",
         patch("STAT03.DAT", 0, code("1X")),
         {"tickets", "--lists"},
         "STAT03.DAT",
         {"CAMPUL MARCA", "\"1X\""}},
        {"the previous month random, for re-forming",
         [&] { WriteText(company_ / "STAT02.DAT", noise(pristine_.at("STAT03.DAT").size())); },
         {"reform", "--yes"},
         "STAT02.DAT",
         {"INREGISTRAREA 0"}},
        {"another month cut, for the statistics",
         [&] { WriteText(company_ / "STAT01.DAT", pristine_.at("STAT03.DAT").substr(0, 700)); },
         {"statistics"},
         "STAT01.DAT",
         {"INCOMPLETA (32 OCTETI)"}},
        {"CO_CM03.DAT random",
         [&] { WriteText(company_ / "CO_CM03.DAT", noise(2 * 296)); },
         {"d112"},
         "CO_CM03.DAT",
         {"INREGISTRAREA 0"}},
        {"CO_CM03.DAT of another company",
         certificate([](benefits::MedicalCertificate& c) { c.employee_code = "9999"; }),
         {"d112"},
         "CO_CM03.DAT",
         {"NICIUNUL DIN CELE 1 CERTIFICATE"}},
        {"a certificate of negative pay",
         certificate([](benefits::MedicalCertificate& c) { c.pay = -500; }),
         {"d112"},
         "CO_CM03.DAT",
         {"INREGISTRAREA 0 (MARCA 1)", "SUMA NEGATIVA"}},
        {"a certificate of more days than March has",
         certificate([](benefits::MedicalCertificate& c) { c.sick_hours = 8 * 40; }),
         {"d112"},
         "CO_CM03.DAT",
         {"40 ZILE DE CONCEDIU, LUNA ARE 31"}},
        {"a certificate with a daily average and no days",
         certificate([](benefits::MedicalCertificate& c) { c.daily_average = 90; }),
         {"d112"},
         "CO_CM03.DAT",
         {"MEDIA ZILNICA 90.0000 FARA ZILE"}},
        {"CEN03.DAT random", random_bytes("CEN03.DAT"), {"d112"}, "CEN03.DAT", {"INREGISTRAREA 0"}},
        {"ALTE03.DAT random",
         random_bytes("ALTE03.DAT"),
         {"tickets", "--lists"},
         "ALTE03.DAT",
         {"INREGISTRAREA 0"}},
        {"ALTE03.DAT cut",
         cut("ALTE03.DAT", 72),
         {"tickets", "--cancel", "--yes"},
         "ALTE03.DAT",
         {"INCOMPLETA (600 OCTETI)"}},
        {"NOMENSAL.DAT emptied",
         [&] { WriteText(company_ / "NOMENSAL.DAT", ""); },
         {"d112"},
         "NOMENSAL.DAT",
         {"GOL"}},
        {"NOMENSAL.DAT random",
         random_bytes("NOMENSAL.DAT"),
         {"payroll"},
         "NOMENSAL.DAT",
         {"OCTETUL DE CONTROL"}},
        {"NOMEN.DAT random", random_bytes("NOMEN.DAT"), {"payroll"}, "NOMEN.DAT", {"LINIA"}},
        {"LP.DAT random", random_bytes("LP.DAT"), {"payroll"}, "LP.DAT", {"OCTETUL DE CONTROL"}},
        {"CASE.DAT random", random_bytes("CASE.DAT"), {"d112"}, "CASE.DAT", {"OCTETUL DE CONTROL"}},
        {"IMP03.DAT random", random_bytes("IMP03.DAT"), {"payroll"}, "IMP03.DAT", {"LINIA 1"}},
        {"CASIER.DAT random",
         [&] { WriteText(company_ / "CASIER.DAT", noise(3 * 156)); },
         {"payroll"},
         "CASIER.DAT",
         {"INREGISTRAREA 0", "UTILIZATOR"}},
        {"CASIER.DAT cut",
         [&] { WriteText(company_ / "CASIER.DAT", cas_operator + "\x81"); },
         {"payroll"},
         "CASIER.DAT",
         {"INCOMPLETA (1 OCTETI)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore();
        c.damage();
        // Taken after the damage, so the damaged file itself must also stay as it is: a command
        // that repaired or rewrote it would fail the comparison.
        const auto before = Snapshot();
        // Restore has put the journal back and the damage bypasses it, so entries from this index
        // on were added by the command under test.
        const std::size_t entries = common::ReadJournal(company_, {}).size();
        std::string out;
        EXPECT_NE(Run(c.command, out), 0) << out;
        EXPECT_NE(out.find((company_ / c.file).string()), std::string::npos) << out;
        for (const std::string& part : c.says) {
            EXPECT_NE(out.find(part), std::string::npos) << part << " in " << out;
        }
        EXPECT_EQ(Snapshot(), before) << out;
        const auto journal = common::ReadJournal(company_, {});
        for (std::size_t i = entries; i < journal.size(); ++i) {
            EXPECT_EQ(journal[i].operation, "EXTERN") << journal[i].file << " " << journal[i].field;
        }
    }
    // The company as it was runs again.
    Restore();
    // Shows that the refusals came from the damage and that Restore leaves nothing of it behind.
    std::string out;
    EXPECT_EQ(Run({"payroll"}, out), 0) << out;
}

}  // namespace
