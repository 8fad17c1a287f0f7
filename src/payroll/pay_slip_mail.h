#pragma once
// Each employee's pay slip by e-mail: one message per employee with an
// address (personnel/employee_emails.h), the slip's PDF attached, sent over
// SMTP with libcurl, or written as .eml files into an outbox folder. The
// server, port, TLS and user are settings of the installation (PROGRAME.CFG);
// the password is never stored by this program: it comes from the
// environment (SALARII_SMTP_PASSWORD), from a file only its owner can read,
// or is asked each time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/program_settings.h"
#include "payroll/pay_slip_files.h"
#include "personnel/employee_emails.h"

namespace payroll {

inline constexpr common::ProgramSetting kSmtpServerSetting{"{#521 ", "serverul de posta",
                                                           "localhost"};
inline constexpr common::ProgramSetting kSmtpPortSetting{"{#522 ", "portul serverului de posta",
                                                         "587"};
// "starttls" (the default), "ssl" (TLS from the first byte), "none".
inline constexpr common::ProgramSetting kSmtpTlsSetting{"{#523 ", "securitatea postei (TLS)",
                                                        "starttls"};
inline constexpr common::ProgramSetting kSmtpUserSetting{"{#524 ", "utilizatorul de posta", ""};
inline constexpr common::ProgramSetting kSmtpSenderSetting{"{#525 ", "adresa expeditorului", ""};
// A file holding the password on its first line, readable by its owner only.
inline constexpr common::ProgramSetting kSmtpPasswordFileSetting{"{#526 ",
                                                                 "fisierul cu parola de posta", ""};

inline constexpr const char* kSmtpPasswordVariable = "SALARII_SMTP_PASSWORD";

struct MailSettings {
    std::string server;
    int port = 587;
    enum class Tls { kStartTls, kSsl, kNone } tls = Tls::kStartTls;
    std::string user;    // empty: no authentication
    std::string sender;  // the From address
    std::filesystem::path password_file;
};

// The settings of the installation in use; nullopt with `error` when one is
// unusable (a port that is not a number, an unknown TLS word, no sender).
std::optional<MailSettings> ReadMailSettings(std::string* error);

// The password of the settings' user: the environment variable, else the
// password file (refused when others may read it). nullopt when neither
// gives one (`error` says why when the file was refused or unreadable).
std::optional<std::string> SmtpPassword(const MailSettings& settings, std::string* error);

struct MailRequest {
    // Where the messages go: written into `outbox` when it is set, else sent.
    std::filesystem::path outbox;
    MailSettings settings;
    std::string password;  // kept in memory for the run only
};

struct MailReport {
    struct Item {
        PaySlipFile slip;
        std::string address;
        std::string error;  // UTF-8
    };
    std::vector<Item> sent;        // or written into the outbox
    std::vector<Item> no_address;  // listed so that the clerk hands them over
    std::vector<Item> failed;
    std::filesystem::path outbox;
};

// Everything a delivery needs, checked before any slip is written: the
// settings, and for sending with a user the password (environment, file,
// else `ask(user)`). nullopt with `error` (UTF-8) when one is missing.
// An empty `outbox` sends.
std::optional<MailRequest> PrepareMail(
    const std::filesystem::path& outbox,
    const std::function<std::optional<std::string>(const std::string& user)>& ask,
    std::string* error);

// What the window says after a delivery: the counts, and the employees left
// without their slip by name (UTF-8).
std::string MailReportText(const MailReport& report);

// The message of one slip (RFC 5322 with a MIME attachment, CR LF lines).
std::string PaySlipMessage(const std::string& sender, const std::string& to,
                           const std::string& subject_utf8, const std::string& body_utf8,
                           const std::string& attachment_name, const std::string& pdf);

// One message per slip of `run` whose employee has an address. `company` and
// `month_title` (UTF-8) go into the subject. A slip that cannot be read or
// sent is reported, and the others go on; a connection that cannot be made
// fails every slip with the server's answer.
MailReport DeliverPaySlips(const PaySlipRun& run, const personnel::EmailAddresses& addresses,
                           const MailRequest& request, const std::string& company,
                           const std::string& month_title);

}  // namespace payroll
