// salarii-cli headless: the batch main job over an installation. For every
// company of the register it computes the month and writes the results file,
// several companies at once (--jobs), each under its own company lock.

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "app/cli/month_run.h"
#include "app/cli/print_lines.h"
#include "common/calendar_date.h"
#include "common/cli_operator.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/journal.h"
#include "common/numeric.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "company/company_register.h"
#include "company/work_context.h"
#include "payroll/month_compute.h"
#include "personnel/employee_files.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxJobs = 256;

// The latest month that has its payroll file, 0 when none.
int LatestMonth(const fs::path& folder) {
    for (int m = 12; m >= 1; --m) {
        if (common::FileSizeOf(common::FileIn(folder, payroll::PayrollFileName(m))) >= 0) {
            return m;
        }
    }
    return 0;
}

// The cores this process may run on.
int Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return CPU_COUNT(&set);
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

// What the batch options say for every company.
struct Batch {
    std::optional<common::CalendarDate> fixed_date;
    std::optional<std::string> operator_code;
    bool yes = false;
    bool quiet = false;
};

struct CompanyOutcome {
    enum class Kind { kComputed, kSkipped, kFailed } kind = Kind::kFailed;
    std::size_t employees = 0;
};

// One company's month computed and its results written; false when its
// month cannot be opened (the reason went to `err`).
bool ComputeCompany(const fs::path& folder, const common::CalendarDate& date, const Batch& batch,
                    std::FILE* out, std::FILE* err, bool terminal, std::size_t& employees) {
    std::vector<std::string> company_words = {"--company", folder.string()};
    if (batch.operator_code) {
        company_words.insert(company_words.end(), {"--operator", *batch.operator_code});
    }
    const Args company_args(company_words, {}, {"company", "operator"});
    // At the terminal as the single commands ask; side by side, never.
    common::CliOperator op(batch.yes, err, terminal ? stdin : nullptr,
                           terminal ? std::nullopt : std::optional<bool>(false));
    const fs::path results = common::FileIn(folder, "REZ" + common::TwoDigits(date.month) + ".DAT");
    if (!payroll::CheckMonthComputeTargets(folder, common::CommonFolder(), date, results, op)) {
        return false;
    }
    company::WorkContext ctx;
    OpenCompany(ctx, op, company_args, date);
    common::RefuseClosedMonth(ctx.CompanyFolder, date.month);

    MonthRunTotals totals;
    const auto stats = ComputeAndWriteMonth(ctx, op, date, results, batch.quiet, &totals, out);
    CloseCompany();
    if (!stats) return false;
    employees = stats->computed;
    const double gross = totals.gross, tax = totals.tax, rest = totals.rest;
    std::fprintf(out, "  %zu salariati calculati; brut %s, impozit %s, rest de plata %s\n",
                 stats->computed, common::FormatAmount(gross, 0, 0).c_str(),
                 common::FormatAmount(tax, 0, 0).c_str(), common::FormatAmount(rest, 0, 0).c_str());
    PrintLeftOutLines(out, *stats, "  ");
    std::fprintf(out, "  statul lunii: %s\n  rezultatele: %s\n",
                 ctx.CompanyFile(payroll::PayrollFileName(date.month)).string().c_str(),
                 results.string().c_str());
    return true;
}

// Everything the batch does for register entry `entry`, told on `out` and
// `err`. `terminal`: questions may be asked at the keyboard.
CompanyOutcome RunCompany(const company::CompanyEntry& entry, const std::string& name,
                          const Batch& batch, std::FILE* out, std::FILE* err, bool terminal) {
    CompanyOutcome outcome;
    const auto folder = company::CompanyHostFolder(entry);
    if (!folder || common::FileSizeOf(*folder) < 0) {
        std::fprintf(err, "salarii-cli headless: %s: directorul %s nu exista\n", name.c_str(),
                     folder ? folder->string().c_str() : entry.path.c_str());
        return outcome;
    }

    common::CalendarDate date;
    const int year = company::ReadWorkingYear(*folder);
    if (batch.fixed_date) {
        date = *batch.fixed_date;
        if (year != 0 && year != date.year) {
            std::fprintf(out, "%s (%s): anul de lucru %d, nu se calculeaza\n", name.c_str(),
                         folder->string().c_str(), year);
            outcome.kind = CompanyOutcome::Kind::kSkipped;
            return outcome;
        }
    } else {
        const int month = LatestMonth(*folder);
        if (month == 0 || year == 0) {
            std::fprintf(out, "%s (%s): nicio luna de calculat\n", name.c_str(),
                         folder->string().c_str());
            outcome.kind = CompanyOutcome::Kind::kSkipped;
            return outcome;
        }
        date = company::LastDayOfMonth(month, year);
    }
    // A closed month keeps its results: not a failure of the batch.
    if (const auto closed = common::FindClosedMonth(*folder, date.month)) {
        std::fprintf(out, "%s (%s): luna %02d/%d inchisa de %s la %s, nu se calculeaza\n",
                     name.c_str(), folder->string().c_str(), closed->month, closed->year,
                     closed->by.c_str(), closed->at.c_str());
        outcome.kind = CompanyOutcome::Kind::kSkipped;
        return outcome;
    }
    // The month table of this thread follows the company's year from here on.
    common::CalendarDate table_year;
    common::SetDate(table_year, date.day, date.month, date.year);

    std::fprintf(out, "%s (%s), luna %s:\n", name.c_str(), folder->string().c_str(),
                 common::FormatDate(date).c_str());
    std::fflush(out);
    try {
        if (ComputeCompany(*folder, date, batch, out, err, terminal, outcome.employees)) {
            outcome.kind = CompanyOutcome::Kind::kComputed;
        }
    } catch (const std::exception& e) {
        CloseCompany();
        std::fflush(out);
        std::fprintf(err, "salarii-cli headless: %s: %s\n", name.c_str(),
                     *e.what() ? e.what() : "lucrul s-a oprit");
    }
    return outcome;
}

// What one company printed, kept until the companies before it are printed.
class Captured {
  public:
    Captured() : file_(::open_memstream(&data_, &size_)) {
        if (!file_) throw std::bad_alloc();
    }
    ~Captured() {
        if (file_) std::fclose(file_);
        std::free(data_);
    }
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;
    std::FILE* file() { return file_; }
    // Everything written, once: the stream is closed.
    void WriteTo(std::FILE* to) {
        std::fclose(file_);
        file_ = nullptr;
        if (size_ > 0) std::fwrite(data_, 1, size_, to);
    }

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

struct Job {
    const company::CompanyEntry* entry = nullptr;
    std::string name;
    std::unique_ptr<Captured> out, err;
    CompanyOutcome outcome;
    bool done = false;
};

// The one progress line of a batch on a terminal.
class ProgressLine {
  public:
    explicit ProgressLine(int companies)
        : companies_(companies), shown_(::isatty(STDERR_FILENO) == 1) {}
    void Show(int finished, std::size_t employees, int failed) {
        if (!shown_) return;
        std::fprintf(stderr, "\rsocietati %d/%d, salariati %zu, esuate %d", finished, companies_,
                     employees, failed);
        std::fflush(stderr);
        visible_ = true;
    }
    void Clear() {
        if (!visible_) return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        visible_ = false;
    }

  private:
    int companies_;
    bool shown_;
    bool visible_ = false;
};

// The register's companies as jobs, in register order.
std::vector<Job> JobsOf(const company::CompanyRegister& reg) {
    std::vector<Job> all(static_cast<std::size_t>(reg.count));
    for (int i = 1; i <= reg.count; ++i) {
        Job& job = all[static_cast<std::size_t>(i - 1)];
        job.entry = &reg.entry(i);
        job.name = job.entry->name;
        while (!job.name.empty() && job.name.back() == ' ') job.name.pop_back();
    }
    return all;
}

// The largest companies first, so that the last ones to finish are small and
// the workers end together.
std::vector<std::size_t> LargestFirst(const std::vector<Job>& all) {
    std::vector<std::size_t> order(all.size());
    std::vector<std::int64_t> size(all.size(), 0);
    for (std::size_t i = 0; i < all.size(); ++i) {
        order[i] = i;
        if (const auto folder = company::CompanyHostFolder(*all[i].entry)) {
            size[i] = common::FileSizeOf(personnel::EmployeeFile(*folder));
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return size[a] > size[b]; });
    return order;
}

// What the workers and the printer share.
struct WorkQueue {
    std::vector<std::size_t> order;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t finished_count = 0;
};

// Each worker takes the next company, its output kept. Nothing is asked at
// the terminal.
std::vector<std::thread> StartWorkers(WorkQueue& queue, std::vector<Job>& all, const Batch& batch,
                                      int jobs) {
    const auto work = [&queue, &all, &batch] {
        const NoTerminalQuestions no_questions;
        for (std::size_t n; (n = queue.next++) < queue.order.size();) {
            Job& job = all[queue.order[n]];
            CompanyOutcome outcome;
            try {
                outcome = RunCompany(*job.entry, job.name, batch, job.out->file(), job.err->file(),
                                     false);
            } catch (const std::exception& e) {
                std::fprintf(job.err->file(), "salarii-cli headless: %s: %s\n", job.name.c_str(),
                             e.what());
            }
            std::lock_guard<std::mutex> g(queue.mutex);
            job.outcome = outcome;
            job.done = true;
            ++queue.finished_count;
            queue.finished.notify_one();
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < jobs; ++w) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            if (workers.empty()) throw;
            break;  // the threads there are do the work
        }
    }
    return workers;
}

// What the companies printed, in register order as they finish: every company
// finished whose companies before it in the register are all finished too.
void PrintInRegisterOrder(WorkQueue& queue, std::vector<Job>& all, int companies) {
    ProgressLine progress(companies);
    std::size_t printed = 0, seen = 0;
    std::unique_lock<std::mutex> lock(queue.mutex);
    while (printed < all.size()) {
        queue.finished.wait(lock, [&] { return queue.finished_count > seen; });
        seen = queue.finished_count;
        std::vector<Job*> ready;
        for (; printed < all.size() && all[printed].done; ++printed) ready.push_back(&all[printed]);
        int failed = 0;
        std::size_t employees = 0;
        for (const Job& job : all) {
            if (!job.done) continue;
            if (job.outcome.kind == CompanyOutcome::Kind::kFailed) ++failed;
            employees += job.outcome.employees;
        }
        lock.unlock();
        progress.Clear();
        for (Job* job : ready) {
            std::fflush(stdout);
            job->err->WriteTo(stderr);
            job->out->WriteTo(stdout);
            std::fflush(stdout);
            job->out.reset();
            job->err.reset();
        }
        progress.Show(static_cast<int>(seen), employees, failed);
        lock.lock();
    }
    lock.unlock();
    progress.Clear();
}

// Several companies at once; the output is the one of a single job.
void RunInParallel(std::vector<Job>& all, const Batch& batch, int jobs) {
    for (Job& job : all) {
        job.out = std::make_unique<Captured>();
        job.err = std::make_unique<Captured>();
    }
    WorkQueue queue;
    queue.order = LargestFirst(all);
    std::vector<std::thread> workers = StartWorkers(queue, all, batch, jobs);
    PrintInRegisterOrder(queue, all, static_cast<int>(all.size()));
    for (std::thread& t : workers) t.join();
}

// The summary: companies, employees, and the companies that failed by name;
// the exit status.
int PrintSummary(const std::vector<Job>& all, double seconds, int jobs) {
    int computed = 0, skipped = 0;
    std::size_t employees = 0;
    std::vector<std::string> failed;
    for (const Job& job : all) {
        employees += job.outcome.employees;
        switch (job.outcome.kind) {
            case CompanyOutcome::Kind::kComputed:
                ++computed;
                break;
            case CompanyOutcome::Kind::kSkipped:
                ++skipped;
                break;
            case CompanyOutcome::Kind::kFailed:
                failed.push_back(job.name);
                break;
        }
    }
    std::printf("total: %d societati calculate, %zu salariati", computed, employees);
    if (skipped > 0) std::printf("; %d fara luna de calculat", skipped);
    std::printf("; %zu esuate", failed.size());
    for (std::size_t i = 0; i < failed.size(); ++i) {
        std::printf("%s%s", i == 0 ? ": " : ", ", failed[i].c_str());
    }
    std::printf("\ntimp: %.2f s, %d lucrari in paralel, %.0f salariati-luna pe minut\n", seconds,
                jobs, seconds > 0 ? static_cast<double>(employees) * 60 / seconds : 0.0);
    return failed.empty() ? 0 : 1;
}

}  // namespace

int RunHeadless(const std::vector<std::string>& words) {
    const Args args(words, {"yes", "quiet"}, {"root", "date", "operator", "yes", "quiet", "jobs"});
    ApplyRootOption(args);
    Batch batch;
    batch.fixed_date = args.GetDate("date");
    batch.operator_code = args.Get("operator");
    batch.yes = args.Has("yes");
    batch.quiet = args.Has("quiet");
    const int jobs_wanted = args.GetInt("jobs", Cores());
    if (jobs_wanted < 1 || jobs_wanted > kMaxJobs) {
        throw UsageError("--jobs cere un numar intre 1 si " + std::to_string(kMaxJobs));
    }
    const fs::path program_folder = common::CommonFolder();
    const company::CompanyRegister reg =
        company::ReadCompanyRegister(company::CompanyRegisterFile(program_folder));
    if (reg.count == 0) {
        throw common::FileError(
            "NU EXISTA SOCIETATI IN " + company::CompanyRegisterFile(program_folder).string(),
            program_folder);
    }

    std::vector<Job> all = JobsOf(reg);
    const int jobs = std::min(jobs_wanted, reg.count);
    const auto started = std::chrono::steady_clock::now();
    // One company that cannot be computed (a locked or damaged file, a refused
    // login) is reported and the batch goes on with the others.
    if (jobs == 1) {
        for (Job& job : all) {
            job.outcome = RunCompany(*job.entry, job.name, batch, stdout, stderr, true);
        }
    } else {
        RunInParallel(all, batch, jobs);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return PrintSummary(all, seconds, jobs);
}

}  // namespace cli
