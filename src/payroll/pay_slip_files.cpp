/*
 * Runs a month's payroll and writes its pay slips as PDF files, one per employee, optionally
 * protected by a password and optionally gathered two to a sheet in a combined file. Employees are
 * first sorted into slips to write and slips refused; then the slips are built once to collect
 * their characters, the fonts are made from those, and the slips are rendered in parallel. The
 * files go through batches committed only at the end, so a failure while rendering stops before
 * any commit. Operator messages are shown from the calling thread.
 */
#include "payroll/pay_slip_files.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "common/batch_write.h"
#include "common/encoding.h"
#include "common/errors.h"
#include "common/numeric.h"
#include "common/pdf_document.h"
#include "company/work_context.h"
#include "payroll/payroll_run.h"

namespace payroll {

namespace {

// Runs work(i) for i in 0..count on `threads` threads; the first exception
// stops the others and is thrown again here.
void ForEachParallel(std::size_t count, unsigned threads,
                     const std::function<void(std::size_t, unsigned)>& work) {
    // hardware_concurrency may return 0 when the number is unknown, hence the minimum of one.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // No more threads than items, so worker ids stay below the number the caller passed; callers
    // size their per-thread arrays by it. A count of 0 still gives one worker, which finds nothing
    // to do.
    threads =
        static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(count, 1)));
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex error_mutex;
    auto worker = [&](unsigned id) {
        try {
            // The atomic increment hands each index to one worker only. After a failure no new
            // item is begun by a worker that sees the flag, but items already started run to their
            // end.
            for (std::size_t i; !failed && (i = next++) < count;) work(i, id);
        } catch (...) {
            // Several workers may fail at once; under the lock only the first exception is kept.
            const std::lock_guard<std::mutex> lock(error_mutex);
            if (!error) error = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as number 0; with one thread nothing is
    // spawned.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker, t);
    worker(0);
    // Everything the workers use lives in this frame, so they must be joined before `error` is
    // read or the function leaves.
    for (std::thread& t : pool) t.join();
    if (error) std::rethrow_exception(error);
}

bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

std::optional<PasswordRule> ParsePasswordRule(std::string_view word) {
    if (word == "date") return PasswordRule::kBirthDate;
    if (word == "cnp") return PasswordRule::kPersonalCode;
    if (word == "marca") return PasswordRule::kEmployeeCode;
    return std::nullopt;
}

std::string PasswordRuleText(PasswordRule rule) {
    switch (rule) {
        case PasswordRule::kBirthDate:
            return "PAROLA FIECARUI FLUTURAS: DATA NASTERII DIN CNP, CIFRELE 2-7 (AALLZZ)";
        case PasswordRule::kPersonalCode:
            return "PAROLA FIECARUI FLUTURAS: CNP-UL ANGAJATULUI (13 CIFRE)";
        case PasswordRule::kEmployeeCode:
            return "PAROLA FIECARUI FLUTURAS: MARCA ANGAJATULUI";
    }
    return {};
}

// Gives nothing when the rule needs a personal code and the stored one is not exactly 13 digits;
// the employee code always works.
std::optional<std::string> SlipPassword(PasswordRule rule, const RunEmployee& e) {
    const std::string cnp = Trimmed(e.personal_code);
    switch (rule) {
        case PasswordRule::kBirthDate:
            if (cnp.size() != 13 || !AllDigits(cnp)) return std::nullopt;
            // Skips the first digit and takes the next six: 1234567890123 gives 234567.
            return cnp.substr(1, 6);
        case PasswordRule::kPersonalCode:
            if (cnp.size() != 13 || !AllDigits(cnp)) return std::nullopt;
            return cnp;
        case PasswordRule::kEmployeeCode:
            return std::to_string(e.code);
    }
    return std::nullopt;
}

// The employee code in front keeps the files of namesakes apart. Code 12 with the name "POP
// ION-DAN." gives "12_POP_ION-DAN.pdf".
std::string PaySlipPdfName(std::int32_t code, const std::string& stored_name) {
    std::string name = std::to_string(code) + "_";
    bool blank = false;
    for (unsigned char c : common::StoredToUtf8(stored_name)) {
        // Bytes from 0x80 up belong to multi-byte UTF-8 letters; keeping them all leaves accented
        // letters whole.
        const bool keep = c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                          (c >= 'a' && c <= 'z') || c == '-';
        if (keep) {
            // A run of dropped characters becomes one underscore, written only when a kept
            // character follows, so none is doubled after the code or left at the end.
            if (blank && name.back() != '_') name += '_';
            name += static_cast<char>(c);
            blank = false;
        } else {
            blank = true;
        }
    }
    // A name with nothing to keep leaves only the code and its underscore; this makes it "12.pdf".
    if (name.back() == '_') name.pop_back();
    return name + ".pdf";
}

std::optional<PaySlipRun> WriteMonthPaySlips(company::WorkContext& ctx, common::Operator& op,
                                             const common::CalendarDate& date,
                                             const ListingOptions& options,
                                             const PaySlipRequest& request) {
    std::optional<PayrollMonth> month;
    {
        const common::WaitWindow wait(op, "STAI CA ACUS AM TERMINAT", 0);
        month = RunPayroll(ctx, op, date, false, false);
    }
    if (!month) return std::nullopt;
    const ListingContext lc(ctx, *month, options);
    const std::vector<const RunEmployee*> employees = PaySlipEmployees(lc);

    PaySlipRun run;
    // Indexed like `employees`; an entry stays empty when no protection was asked for.
    std::vector<std::optional<std::string>> passwords(employees.size());
    // Runs parallel to run.written, not to `employees`: if the second of three is refused,
    // to_write is {0, 2} and run.written[1] belongs to employee 2.
    std::vector<std::size_t> to_write;
    for (std::size_t i = 0; i < employees.size(); ++i) {
        const RunEmployee& e = *employees[i];
        const PaySlipFile file{e.code, e.name, request.folder / PaySlipPdfName(e.code, e.name)};
        if (request.protect) {
            passwords[i] = SlipPassword(*request.protect, e);
            if (!passwords[i]) {
                run.refused.push_back({file, "FARA CNP VALID, FLUTURASUL NU POATE FI PROTEJAT"});
                continue;
            }
        }
        to_write.push_back(i);
        run.written.push_back(file);
    }

    try {
        const common::WaitWindow wait(op, "Asteptati generare fluturasi", 0);
        std::error_code ec;
        // The error code is not examined; whether the folder exists afterwards decides, which also
        // accepts one that was there before.
        std::filesystem::create_directories(request.folder, ec);
        if (!std::filesystem::is_directory(request.folder, ec)) {
            op.ShowMessage("NU POT CREA FOLDERUL " + common::Utf8ToStored(request.folder.string()));
            return std::nullopt;
        }
        // First the characters every slip uses, then the fonts once.
        const unsigned threads =
            request.threads ? request.threads : std::max(1u, std::thread::hardware_concurrency());
        // One set per worker, so they fill without a lock; the same `threads` value sizes the
        // array and bounds the worker ids.
        std::vector<common::pdf::CharacterSet> chars(threads);
        // Goes over all the employees, not just to_write, because the combined file also shows
        // those refused above and needs their characters in the fonts.
        ForEachParallel(employees.size(), threads, [&](std::size_t i, unsigned t) {
            chars[t].Add(PaySlipDocument(lc, *employees[i], request.layout));
        });
        common::pdf::CharacterSet all;
        for (const auto& c : chars) all.Merge(c);
        const auto fonts = common::pdf::EmbeddedFonts::Build(all);

        common::BatchWrite batch(request.folder);
        std::vector<std::unique_ptr<common::pdf::Renderer>> renderers(threads);
        ForEachParallel(to_write.size(), threads, [&](std::size_t k, unsigned t) {
            // Each worker makes its own renderer at its first slip and keeps it; the fonts are
            // shared among them.
            if (!renderers[t]) renderers[t] = std::make_unique<common::pdf::Renderer>(fonts);
            const std::size_t i = to_write[k];
            common::pdf::RenderOptions render;
            if (passwords[i]) render.protection = common::pdf::Protection{*passwords[i], {}};
            const std::string bytes =
                renderers[t]->Render(PaySlipDocument(lc, *employees[i], request.layout), render);
            // The batch is shared, so its Write is called from several threads at once.
            batch.Write(run.written[k].path.filename().string(), bytes);
        });

        // A batch of its own, because the combined file may belong in another folder.
        std::optional<common::BatchWrite> combined_batch;
        if (!request.combined.empty() && !employees.empty()) {
            // Sized beforehand so each worker fills its own element. The sheets below hold
            // pointers to these pages, so `docs` must outlive the rendering.
            std::vector<common::pdf::Document> docs(employees.size());
            ForEachParallel(employees.size(), threads, [&](std::size_t i, unsigned) {
                docs[i] = PaySlipDocument(lc, *employees[i], request.layout);
            });
            // A4 portrait halved is A5: two slips side by side on a landscape sheet.
            const double scale = std::sqrt(0.5);
            std::vector<common::pdf::Sheet> sheets;
            // Steps by two; with an odd number of slips the last sheet has only its left half
            // filled.
            for (std::size_t i = 0; i < docs.size(); i += 2) {
                common::pdf::Sheet sheet{common::pdf::kA4Height, common::pdf::kA4Width, {}};
                for (std::size_t j = i; j < std::min(i + 2, docs.size()); ++j) {
                    for (const auto& page : docs[j].pages()) {
                        // The offset is 0 for the left slip and half the sheet's width for the
                        // right one.
                        sheet.placed.push_back(
                            {page.get(), (j - i) * common::pdf::kA4Height / 2, 0, scale});
                        break;  // a slip of one page
                    }
                }
                sheets.push_back(std::move(sheet));
            }
            common::pdf::Renderer renderer(fonts);
            const std::string title =
                "Fluturasi " + common::TwoDigits(date.month) + "." + std::to_string(date.year);
            std::filesystem::path folder = request.combined.parent_path();
            // A bare file name has no parent path, so it is written to the current directory.
            if (folder.empty()) folder = ".";
            combined_batch.emplace(folder);
            combined_batch->Write(request.combined.filename().string(),
                                  renderer.RenderSheets(sheets, title));
            run.combined = request.combined;
        }
        // Reached only when the slips and the combined file have all been rendered and written to
        // their batches.
        batch.Commit();
        if (combined_batch) combined_batch->Commit();
    } catch (const common::FileError& error) {
        // A FileError thrown in a worker arrives here too, through ForEachParallel; exceptions of
        // other types go on to the caller.
        op.ShowMessage(error.what());
        return std::nullopt;
    }
    return run;
}

}  // namespace payroll
