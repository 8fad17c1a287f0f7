/*
 * Turns the month's pay slip PDFs into MIME messages and either writes them as .eml files in one
 * batch or sends them over SMTP with libcurl. PrepareMail comes first: it reads the settings and
 * settles the password, and its MailRequest is what DeliverPaySlips works from. DeliverPaySlips
 * sorts the slips into sent, without address and failed, and MailReportText makes the clerk's text
 * from that report. The reading functions return nullopt to stop the delivery and give the reason
 * through `error`, which may be null. One libcurl handle serves a whole run, so messages can share
 * a connection.
 */
#include "payroll/pay_slip_mail.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

#include "common/batch_write.h"
#include "common/encoding.h"
#include "common/errors.h"
#include "common/numeric.h"
#include "common/record_file.h"

namespace payroll {

namespace {

std::string Trimmed(std::string s) {
    const auto a = s.find_first_not_of(" \t\r");
    // A text of blanks only would make substr throw on npos; it comes back empty instead and so
    // counts as a setting not given.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Three bytes become four characters, with CR LF after each `line` characters, or one unbroken
// line for 0. The column is checked only after whole groups, so `line` should be a multiple of 4,
// as 76 is. Nothing follows the last group: the caller adds its own line end.
std::string Base64(std::string_view in, std::size_t line = 76) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // A line of 76 characters holds 57 input bytes; dividing by 54 leaves a little room over for
    // the line ends, and 8 covers the padded last group.
    out.reserve(in.size() * 4 / 3 + in.size() / 54 * 2 + 8);
    std::size_t column = 0;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        // Without the cast a byte above 0x7F could be negative as a char and spoil the other bits
        // of `v`.
        const auto b0 = static_cast<unsigned char>(in[i]);
        const auto b1 = i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) : 0u;
        const auto b2 = i + 2 < in.size() ? static_cast<unsigned char>(in[i + 2]) : 0u;
        // "Io" is 0x49 0x6F, so v is 0x496F00; its six-bit parts 18, 22 and 60 give "SW8", and the
        // missing third byte gives "=".
        const unsigned v = (b0 << 16) | (b1 << 8) | b2;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < in.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kAlphabet[v & 63] : '=';
        column += 4;
        if (line != 0 && column >= line && i + 3 < in.size()) {
            out += "\r\n";
            column = 0;
        }
    }
    return out;
}

// A header text in UTF-8 as an encoded word when it is not plain ASCII.
std::string HeaderText(const std::string& utf8) {
    // Control characters count as not plain too, so a CR or LF in the text ends up inside the
    // base64 and cannot begin a header line of its own.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) {
        return static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) < 0x7F;
    });
    if (ascii) return utf8;
    // Line length 0, because a line break inside the encoded word would cut the header in two.
    return "=?UTF-8?B?" + Base64(utf8, 0) + "?=";
}

// Judged from the setting's text with no name lookup: another name of this same machine counts as
// remote, and DeliverPaySlips then refuses to send a password to it without TLS.
bool IsLoopback(const std::string& host) {
    return host == "localhost" || host.rfind("127.", 0) == 0 || host == "::1" || host == "[::1]";
}

// libcurl's global setup has to come before its first handle; call_once makes a second thread wait
// until it is finished.
void CurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Reading position in a message. The text is borrowed, so it must outlive curl_easy_perform.
struct Upload {
    const std::string* data;
    std::size_t at = 0;
};

// libcurl calls this until it returns 0, which ends the message. With a buffer of 16384 bytes, a
// message of 40000 goes out as 16384, 16384 and 7232 bytes, then 0.
std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    const std::size_t n = std::min(size * count, up->data->size() - up->at);
    std::memcpy(buffer, up->data->data() + up->at, n);
    up->at += n;
    return n;
}

}  // namespace

std::optional<MailSettings> ReadMailSettings(std::string* error) {
    MailSettings s;
    s.server = Trimmed(common::ReadProgramSetting(kSmtpServerSetting));
    const std::string port = Trimmed(common::ReadProgramSetting(kSmtpPortSetting));
    const std::string tls = Trimmed(common::ReadProgramSetting(kSmtpTlsSetting));
    s.user = Trimmed(common::ReadProgramSetting(kSmtpUserSetting));
    s.sender = Trimmed(common::ReadProgramSetting(kSmtpSenderSetting));
    s.password_file = Trimmed(common::ReadProgramSetting(kSmtpPasswordFileSetting));
    // Adds the place of the setting to the message, so the clerk knows what to correct, and
    // returns nullopt so that a check can end with `return fail(...)`.
    auto fail = [&](const common::ProgramSetting& setting, const std::string& what) {
        if (error) *error = what + " (" + common::ProgramSettingPlace(setting) + ")";
        return std::nullopt;
    };
    if (s.server.empty()) return fail(kSmtpServerSetting, "NU ESTE DAT SERVERUL DE POSTA");
    // The tests run in this order so that TextToInt sees one to five digits, without sign or
    // blank. "70000" passes the first ones and is refused by the range.
    if (port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos || common::TextToInt(port) < 1 ||
        common::TextToInt(port) > 65535) {
        return fail(kSmtpPortSetting, "PORTUL DE POSTA NU ESTE UN NUMAR DE PORT: " + port);
    }
    s.port = static_cast<int>(common::TextToInt(port));
    // The words are compared exactly, so "SSL" is refused. An unknown word is an error and not a
    // default, so a typing mistake cannot switch TLS off.
    if (tls == "starttls") {
        s.tls = MailSettings::Tls::kStartTls;
    } else if (tls == "ssl") {
        s.tls = MailSettings::Tls::kSsl;
    } else if (tls == "none") {
        s.tls = MailSettings::Tls::kNone;
    } else {
        return fail(kSmtpTlsSetting, "SECURITATEA POSTEI ESTE starttls, ssl SAU none, NU " + tls);
    }
    const auto sender = personnel::NormalizeEmail(s.sender);
    if (!sender || sender->empty()) {
        return fail(kSmtpSenderSetting, "NU ESTE DATA ADRESA EXPEDITORULUI");
    }
    s.sender = *sender;
    return s;
}

std::optional<std::string> SmtpPassword(const MailSettings& settings, std::string* error) {
    // A variable that is set but empty counts as not set, and the password file is tried.
    if (const char* env = std::getenv(kSmtpPasswordVariable); env && *env) return std::string(env);
    // `error` stays untouched here: PrepareMail takes nullopt without a reason to mean that it may
    // ask the user.
    if (settings.password_file.empty()) return std::nullopt;
    struct stat st {};
    if (::stat(settings.password_file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = "NU POT CITI FISIERUL CU PAROLA " + settings.password_file.string();
        return std::nullopt;
    }
    // A password others could read is no secret: refused, as ssh refuses such a key.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::getuid()) {
        // Mode 640 ends here because of the group's read bit, and so does a 600 file of another
        // user; modes 600 and 400 of the program's own user pass.
        if (error) {
            *error = "FISIERUL CU PAROLA " + settings.password_file.string() +
                     " POATE FI CITIT SI DE ALTII: DATI-I DREPTURI 600";
        }
        return std::nullopt;
    }
    const std::vector<std::string> lines = common::ReadLines(settings.password_file);
    if (lines.empty() || lines.front().empty()) {
        if (error) *error = "FISIERUL CU PAROLA " + settings.password_file.string() + " ESTE GOL";
        return std::nullopt;
    }
    return lines.front();
}

std::optional<MailRequest> PrepareMail(
    const std::filesystem::path& outbox,
    const std::function<std::optional<std::string>(const std::string& user)>& ask,
    std::string* error) {
    std::string why;
    auto settings = ReadMailSettings(&why);
    if (!settings) {
        if (error) *error = why;
        return std::nullopt;
    }
    MailRequest request;
    request.settings = *settings;
    request.outbox = outbox;
    // An outbox or a server without a user needs no password. The settings were checked above even
    // for an outbox, since the sender goes into each message.
    if (outbox.empty() && !settings->user.empty()) {
        auto password = SmtpPassword(*settings, &why);
        // Asked only when no source gave a password and none was refused: a password file with
        // wrong rights has to be corrected, not passed over by typing.
        if (!password && why.empty() && ask) password = ask(settings->user);
        if (!password) {
            if (error) {
                *error = !why.empty()
                             ? why
                             : std::string("LIPSESTE PAROLA DE POSTA: ") + kSmtpPasswordVariable +
                                   " SAU " + common::ProgramSettingPlace(kSmtpPasswordFileSetting);
            }
            return std::nullopt;
        }
        request.password = *password;
    }
    return request;
}

std::string MailReportText(const MailReport& report) {
    std::string text = std::to_string(report.sent.size()) +
                       (report.outbox.empty() ? " FLUTURASI TRIMISI PE E-MAIL"
                                              : " MESAJE SCRISE IN " + report.outbox.string());
    auto names = [&](const std::vector<MailReport::Item>& items, const std::string& title) {
        if (items.empty()) return;
        text += "\n" + title + " (" + std::to_string(items.size()) + "):";
        std::size_t shown = 0;
        for (const auto& item : items) {
            // The title gives the full count but at most 20 names follow: of 23 employees, 20 are
            // listed and then " ...".
            if (++shown > 20) {
                text += " ...";
                break;
            }
            text +=
                " " + std::to_string(item.slip.code) + " " + common::StoredToUtf8(item.slip.name);
            if (!item.error.empty()) text += " (" + item.error + ")";
            text += ";";
        }
    };
    names(report.no_address, "FARA ADRESA DE E-MAIL");
    names(report.failed, "NETRIMISI");
    return text;
}

std::string PaySlipMessage(const std::string& sender, const std::string& to,
                           const std::string& subject_utf8, const std::string& body_utf8,
                           const std::string& attachment_name, const std::string& pdf) {
    // The boundary cannot occur in base64 text nor in the body's base64.
    const std::string boundary = "=_salarii_fluturas_=";
    // Both parts travel as base64, so the diacritics of the body become ASCII and the lines stay
    // short. Addresses and the attachment name are put in as they are: they must hold no line end,
    // and the name no quote.
    std::string m;
    m.reserve(pdf.size() * 4 / 3 + 2048);
    m += "From: " + sender + "\r\n";
    m += "To: " + to + "\r\n";
    m += "Subject: " + HeaderText(subject_utf8) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    // The empty line ends the headers; without it the first boundary would be read as one of them.
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += Base64(body_utf8) + "\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: application/pdf; name=\"" + attachment_name + "\"\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: attachment; filename=\"" + attachment_name + "\"\r\n\r\n";
    m += Base64(pdf) + "\r\n";
    // The two dashes after the boundary mark the end of the last part.
    m += "--" + boundary + "--\r\n";
    return m;
}

MailReport DeliverPaySlips(const PaySlipRun& run, const personnel::EmailAddresses& addresses,
                           const MailRequest& request, const std::string& company,
                           const std::string& month_title) {
    MailReport report;
    report.outbox = request.outbox;
    const MailSettings& s = request.settings;
    std::vector<MailReport::Item> to_send;
    for (const PaySlipFile& slip : run.written) {
        const auto found = addresses.find(slip.code);
        if (found == addresses.end()) {
            report.no_address.push_back({slip, {}, {}});
        } else {
            to_send.push_back({slip, found->second, {}});
        }
    }
    const std::string subject = "Fluturaș de salariu " + month_title + " - " + company;
    // The PDF is read when its message is built, so sending holds one slip's message at a time. A
    // read failure comes out as FileError, which both ways of delivery catch.
    auto message_of = [&](const MailReport::Item& item) {
        const std::string body = "Bună ziua,\r\n\r\nalăturat găsiți fluturașul de salariu pe " +
                                 month_title + ".\r\n\r\n" + company + "\r\n";
        return PaySlipMessage(s.sender, item.address, subject, body,
                              item.slip.path.filename().string(),
                              common::ReadWholeFile(item.slip.path));
    };

    if (!request.outbox.empty()) {
        try {
            std::error_code ec;
            std::filesystem::create_directories(request.outbox, ec);
            // One batch for the whole outbox: an error at one slip reports them all as failed,
            // unlike sending, where the others go on.
            common::BatchWrite batch(request.outbox);
            for (MailReport::Item& item : to_send) {
                std::string name = item.slip.path.filename().string();
                // Takes off the four characters of ".pdf": "12_POPESCU_ION.pdf" gives
                // "12_POPESCU_ION.eml".
                name = name.substr(0, name.size() - 4) + ".eml";
                batch.Write(name, message_of(item));
            }
            batch.Commit();
            // Moved only after Commit, so that the handler below still finds the whole list when
            // something throws.
            report.sent = std::move(to_send);
        } catch (const common::FileError& e) {
            for (MailReport::Item& item : to_send) {
                item.error = e.what();
                report.failed.push_back(std::move(item));
            }
        }
        return report;
    }

    CurlOnce();
    CURL* curl = curl_easy_init();
    const bool tls = s.tls != MailSettings::Tls::kNone;
    // Once this holds a text, nothing more is sent and the slips left fail with it. It is set here
    // for reasons known beforehand, and in the loop after an error that would repeat.
    std::string refusal;
    if (curl == nullptr) refusal = "libcurl nu porneste";
    if (!s.user.empty() && !tls && !IsLoopback(s.server)) {
        // The password would cross the network in the clear.
        refusal =
            "PAROLA NU SE TRIMITE FARA TLS: SETATI " + common::ProgramSettingPlace(kSmtpTlsSetting);
    }
    if (!refusal.empty()) {
        for (MailReport::Item& item : to_send) {
            item.error = refusal;
            report.failed.push_back(std::move(item));
        }
        if (curl) curl_easy_cleanup(curl);
        return report;
    }
    // "smtps" speaks TLS from the first byte; "starttls" begins as plain "smtp" and is raised to
    // TLS by the option set below.
    const std::string url = std::string(s.tls == MailSettings::Tls::kSsl ? "smtps://" : "smtp://") +
                            s.server + ":" + std::to_string(s.port);
    const std::string from = "<" + s.sender + ">";
    for (MailReport::Item& item : to_send) {
        if (!refusal.empty()) {
            item.error = refusal;
            report.failed.push_back(std::move(item));
            continue;
        }
        std::string message;
        try {
            message = message_of(item);
        } catch (const common::FileError& e) {
            item.error = e.what();
            report.failed.push_back(std::move(item));
            continue;
        }
        // Clears the options of the message before but keeps the open connection, so the next
        // message need not connect and log in again.
        curl_easy_reset(curl);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // CURLUSESSL_ALL fails the transfer when the server offers no TLS, before any password is
        // sent; a lesser level would go on in the clear.
        if (s.tls == MailSettings::Tls::kStartTls)
            curl_easy_setopt(curl, CURLOPT_USE_SSL, CURLUSESSL_ALL);
        if (!s.user.empty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, s.user.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
        }
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
        const std::string rcpt = "<" + item.address + ">";
        // libcurl keeps the pointer and does not copy the list, so it is freed only after the
        // transfer.
        curl_slist* recipients = curl_slist_append(nullptr, rcpt.c_str());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
        Upload upload{&message};
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
        curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        // 20 seconds to connect and 120 for the whole transfer, so a silent server cannot hold the
        // run; a timeout also ends the sending of the rest.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        const CURLcode code = curl_easy_perform(curl);
        curl_slist_free_all(recipients);
        // The server has accepted the message; whether it reaches the employee is not known here.
        if (code == CURLE_OK) {
            report.sent.push_back(std::move(item));
            continue;
        }
        // The buffer is more exact than the general text of the code, but libcurl may leave it
        // empty.
        item.error = *error ? error : curl_easy_strerror(code);
        report.failed.push_back(std::move(item));
        // Refused credentials or no server: the next messages would fail the same way.
        const bool hopeless = code == CURLE_LOGIN_DENIED || code == CURLE_COULDNT_CONNECT ||
                              code == CURLE_COULDNT_RESOLVE_HOST ||
                              code == CURLE_OPERATION_TIMEDOUT || code == CURLE_SSL_CONNECT_ERROR ||
                              code == CURLE_USE_SSL_FAILED ||
                              code == CURLE_PEER_FAILED_VERIFICATION;
        // Taken from the report because `item` has already been moved there.
        if (hopeless) refusal = report.failed.back().error;
    }
    curl_easy_cleanup(curl);
    return report;
}

}  // namespace payroll
