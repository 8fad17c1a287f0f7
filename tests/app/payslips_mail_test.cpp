// salarii-cli payslips --send against a local SMTP server that the test starts
// and stops itself (tests/support/smtp_sink.py, Debian's python3-aiosmtpd):
// one message per employee with an address, to that address, with that
// employee's PDF attached; the employees without an address listed; the
// password taken from the environment and never printed. --outbox writes the
// same messages as files.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using fixture::ReadText;

constexpr const char* kPython = "/usr/bin/python3";

bool HaveAiosmtpd(const fs::path& scratch) {
    if (!fs::exists(kPython)) return false;
    return fixture::RunProgram({kPython, "-c", "import aiosmtpd"}, scratch).exit_code == 0;
}

// The test's own SMTP server on the loopback, for the life of the object.
class SmtpSink {
  public:
    SmtpSink(const fs::path& folder, const std::vector<std::string>& auth) : folder_(folder) {
        fs::create_directories(folder);
        const fs::path port_file = folder.parent_path() / "smtp.port";
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        const std::string script = std::string(SALARII_SOURCE_DIR) + "/tests/support/smtp_sink.py";
        std::vector<std::string> argv = {kPython, script, folder.string(), port_file.string()};
        argv.insert(argv.end(), auth.begin(), auth.end());
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        if (posix_spawn(&pid_, kPython, &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        stdin_ = fds[1];
        // Bounded: the server says its port within seconds, or the test fails.
        for (int i = 0; i < 600 && pid_ > 0 && !fs::exists(port_file); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (fs::exists(port_file)) port_ = ReadText(port_file);
    }
    ~SmtpSink() {
        if (stdin_ >= 0) close(stdin_);  // its end of input stops it
        if (pid_ > 0) {
            int status = 0;
            for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
    }
    const std::string& port() const { return port_; }
    // The messages received: N.eml with its envelope N.env.
    std::vector<std::pair<std::string, std::string>> Messages() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (int n = 1; fs::exists(folder_ / (std::to_string(n) + ".eml")); ++n) {
            out.push_back({ReadText(folder_ / (std::to_string(n) + ".eml")),
                           ReadText(folder_ / (std::to_string(n) + ".env"))});
        }
        return out;
    }

  private:
    fs::path folder_;
    pid_t pid_ = -1;
    int stdin_ = -1;
    std::string port_;
};

std::string DecodeBase64(const std::string& text) {
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else
            continue;
        value = (value << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

struct Attachment {
    std::string name;
    std::string bytes;
};

Attachment AttachmentOf(const std::string& message) {
    const std::string marker = "Content-Disposition: attachment; filename=\"";
    const std::size_t at = message.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t name_end = message.find('"', at + marker.size());
    const std::size_t body = message.find("\r\n\r\n", at) + 4;
    const std::size_t end = message.find("\r\n--", body);
    return {message.substr(at + marker.size(), name_end - at - marker.size()),
            DecodeBase64(message.substr(body, end - body))};
}

std::string HeaderOf(const std::string& m, const std::string& name) {
    std::size_t at = m.rfind(name + ": ", 0) == 0 ? 0 : m.find("\r\n" + name + ": ");
    if (at == std::string::npos) return {};
    if (at != 0) at += 2;
    const std::size_t start = at + name.size() + 2;
    return m.substr(start, m.find("\r\n", start) - start);
}

class PaySlipsMailTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto demo = fixture::RunProgram({cli_, "demo", root_.string(), "--employees", "6"},
                                              tmp_.path(), {}, true);
        ASSERT_EQ(demo.exit_code, 0) << demo.out;
        company_ = fixture::ReportValue(demo.out, "director:");
        ASSERT_FALSE(company_.empty()) << demo.out;
        const auto set = Run({"emails", "--set",
                              "1=popescu@example.ro,2=Vasile.M@Example.ro,4=zaharia@example.ro,"
                              "5=radu@example.ro"});
        ASSERT_EQ(set.exit_code, 0) << set.out;
        EXPECT_NE(set.out.find("vasile.m@example.ro"), std::string::npos) << set.out;
    }

    void Settings(const std::string& port, const std::string& user,
                  const std::string& password_file = {}) {
        std::ofstream cfg(root_ / "TP55" / "SAL2010" / "PROGRAME.CFG", std::ios::binary);
        for (const auto& [key, value] :
             std::vector<std::pair<std::string, std::string>>{{"{#521 ", "127.0.0.1"},
                                                              {"{#522 ", port},
                                                              {"{#523 ", "none"},
                                                              {"{#524 ", user},
                                                              {"{#525 ", "salarii@demo.ro"},
                                                              {"{#526 ", password_file}}) {
            cfg << key << "\r\n" << value << "\r\n";
        }
    }

    fixture::ProgramRun Run(std::vector<std::string> argv, std::vector<std::string> env = {}) {
        argv.insert(argv.begin(), cli_);
        argv = fixture::OnCompany(std::move(argv), company_, "31.03.2011", root_);
        return fixture::RunProgram(argv, tmp_.path(), env, true);
    }

    // The slips of `folder` by file name.
    std::map<std::string, std::string> Pdfs(const fs::path& folder) {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) {
            out[e.path().filename().string()] = ReadText(e.path());
        }
        return out;
    }

    fixture::TempFolder tmp_;
    const std::string cli_ = SALARII_CLI_PROGRAM;
    const fs::path root_ = tmp_.path() / "demo";
    std::string company_;
};

TEST_F(PaySlipsMailTest, SendDeliversOneMessagePerAddressWithItsSlipAndListsTheOthers) {
    if (!HaveAiosmtpd(tmp_.path())) GTEST_SKIP() << "python3-aiosmtpd missing";
    SmtpSink sink(tmp_.path() / "primite", {"clerk", "s3cret!"});
    ASSERT_FALSE(sink.port().empty()) << "the SMTP server did not start";
    Settings(sink.port(), "clerk");
    const fs::path out = tmp_.path() / "fluturasi";
    const auto run =
        Run({"payslips", "--out", out.string(), "--send"}, {"SALARII_SMTP_PASSWORD=s3cret!"});
    ASSERT_EQ(run.exit_code, 0) << run.out;
    EXPECT_EQ(run.out.find("s3cret"), std::string::npos) << "the password printed";
    EXPECT_NE(run.out.find("4 mesaje trimise, 2 fara adresa, 0 esuate"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("FARA ADRESA 3 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("FARA ADRESA 6 "), std::string::npos) << run.out;

    const std::map<std::string, std::string> pdfs = Pdfs(out);
    const std::map<std::string, std::string> address_of = {{"1", "popescu@example.ro"},
                                                           {"2", "vasile.m@example.ro"},
                                                           {"4", "zaharia@example.ro"},
                                                           {"5", "radu@example.ro"}};
    const auto messages = sink.Messages();
    ASSERT_EQ(messages.size(), 4u) << run.out;
    std::map<std::string, int> seen;
    for (const auto& [message, envelope] : messages) {
        const Attachment a = AttachmentOf(message);
        ASSERT_TRUE(pdfs.count(a.name)) << a.name;
        EXPECT_EQ(a.bytes, pdfs.at(a.name)) << a.name << ": not the slip written";
        const std::string code = a.name.substr(0, a.name.find('_'));
        ++seen[code];
        ASSERT_TRUE(address_of.count(code)) << code;
        EXPECT_EQ(HeaderOf(message, "To"), address_of.at(code));
        EXPECT_NE(envelope.find("to " + address_of.at(code) + "\n"), std::string::npos) << envelope;
        EXPECT_NE(envelope.find("user clerk\n"), std::string::npos) << envelope;
        EXPECT_NE(envelope.find("from salarii@demo.ro\n"), std::string::npos) << envelope;
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(PaySlipsMailTest, AWrongPasswordFailsEveryMessageAndSaysSo) {
    if (!HaveAiosmtpd(tmp_.path())) GTEST_SKIP() << "python3-aiosmtpd missing";
    SmtpSink sink(tmp_.path() / "primite", {"clerk", "s3cret!"});
    ASSERT_FALSE(sink.port().empty());
    Settings(sink.port(), "clerk");
    const auto run = Run({"payslips", "--out", (tmp_.path() / "f").string(), "--send"},
                         {"SALARII_SMTP_PASSWORD=gresit"});
    EXPECT_EQ(run.exit_code, 1) << run.out;
    EXPECT_NE(run.out.find("0 mesaje trimise, 2 fara adresa, 4 esuate"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("gresit"), std::string::npos) << run.out;
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(PaySlipsMailTest, PasswordFileOthersCanReadIsRefusedBeforeAnyFileIsWritten) {
    const fs::path secret = tmp_.path() / "parola";
    std::ofstream(secret) << "s3cret!\n";
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    Settings("2525", "clerk", secret.string());
    const fs::path out = tmp_.path() / "f";
    const auto run = Run({"payslips", "--out", out.string(), "--send"}, {"SALARII_SMTP_PASSWORD"});
    EXPECT_EQ(run.exit_code, 1) << run.out;
    EXPECT_NE(run.out.find("POATE FI CITIT SI DE ALTII"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(out)) << "slips written before the delivery could start";
}

TEST_F(PaySlipsMailTest, OutboxWritesEachMessageAsAFileInsteadOfSending) {
    Settings("1", "clerk");  // no server: nothing may be sent
    const fs::path out = tmp_.path() / "fluturasi";
    const fs::path outbox = tmp_.path() / "de_trimis";
    const auto run = Run({"payslips", "--out", out.string(), "--outbox", outbox.string()},
                         {"SALARII_SMTP_PASSWORD"});
    ASSERT_EQ(run.exit_code, 0) << run.out;
    EXPECT_NE(run.out.find("4 mesaje scrise, 2 fara adresa, 0 esuate"), std::string::npos)
        << run.out;
    const std::map<std::string, std::string> pdfs = Pdfs(out);
    int messages = 0;
    for (const auto& e : fs::directory_iterator(outbox)) {
        const std::string name = e.path().filename().string();
        ASSERT_TRUE(name.ends_with(".eml")) << name;
        const std::string message = ReadText(e.path());
        const Attachment a = AttachmentOf(message);
        EXPECT_EQ(a.name, name.substr(0, name.size() - 4) + ".pdf");
        ASSERT_TRUE(pdfs.count(a.name)) << a.name;
        EXPECT_EQ(a.bytes, pdfs.at(a.name));
        EXPECT_EQ(HeaderOf(message, "From"), "salarii@demo.ro");
        EXPECT_NE(HeaderOf(message, "Subject").find("=?UTF-8?B?"), std::string::npos)
            << "the subject's words in UTF-8";
        ++messages;
    }
    EXPECT_EQ(messages, 4);
}

TEST_F(PaySlipsMailTest, AnAddressThatCouldAddARecipientIsRefused) {
    for (const std::string& bad : std::vector<std::string>{
             "a@b.ro,c@d.ro", "x@y.ro>\r\nBcc: z@w.ro", "fara-at.ro", "@b.ro"}) {
        const auto run = Run({"emails", "--set", "1=" + bad});
        EXPECT_EQ(run.exit_code, 2) << bad << "\n" << run.out;
    }
}

}  // namespace
