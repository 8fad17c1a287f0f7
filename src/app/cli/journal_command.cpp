// salarii-cli journal: who changed what in a company, from its journal.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/cli_args.h"
#include "app/cli/company_session.h"
#include "common/company_lock.h"
#include "common/encoding.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/journal.h"
#include "common/paths.h"
#include "common/safe_write.h"
#include "company/work_context.h"
#include "shell/company_context.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

// Characters shown, not bytes: the journal's texts are UTF-8.
std::size_t Width(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Pad(const std::string& text, std::size_t width) {
    return text + std::string(width > Width(text) ? width - Width(text) : 0, ' ');
}

// One line per changed field, its columns aligned; the values last, whole.
void PrintTable(const std::vector<common::JournalRow>& rows) {
    // DATA, OPERATOR, PROGRAM, OPERATIE, LUNA, FISIER, MARCA, CAMP of JournalColumns.
    static constexpr std::size_t kShown[] = {1, 2, 3, 4, 6, 7, 9, 10};
    const auto& titles = common::JournalColumns();
    std::vector<std::size_t> widths;
    for (std::size_t c : kShown) widths.push_back(Width(titles[c]));
    for (const common::JournalRow& r : rows) {
        for (std::size_t i = 0; i < widths.size(); ++i) {
            widths[i] = std::max(widths[i], Width(common::JournalCell(r, kShown[i])));
        }
    }
    auto line = [&](auto cell, const std::string& values) {
        std::string out;
        for (std::size_t i = 0; i < widths.size(); ++i)
            out += Pad(cell(kShown[i]), widths[i]) + "  ";
        out += values;
        std::printf("%s\n", out.c_str());
    };
    line([&](std::size_t c) { return titles[c]; }, titles[11] + " -> " + titles[12]);
    for (const common::JournalRow& r : rows) {
        line([&](std::size_t c) { return common::JournalCell(r, c); },
             common::JournalCell(r, 11) + " -> " + common::JournalCell(r, 12));
    }
}

}  // namespace

int RunJournal(const std::vector<std::string>& words) {
    const Args args(words, {"csv"},
                    {"company", "employee", "month", "since", "operator", "login", "csv", "root"});
    ApplyRootOption(args);
    const fs::path folder = CompanyFolderOption(args);
    if (common::FileSizeOf(folder) < 0 || !fs::is_directory(folder)) {
        throw common::FileError("NU EXISTA DIRECTORUL SOCIETATII " + folder.string(), folder);
    }
    common::JournalFilter filter;
    if (args.Has("employee")) {
        const int code = args.GetInt("employee", -1);
        if (code < 0)
            throw UsageError("--employee cere o marca, nu \"" + *args.Get("employee") + "\"");
        filter.employee = code;
    }
    if (args.Has("month")) {
        const auto [month, year] = MonthOption(args, "month");
        filter.month = month;
        filter.year = year;
    }
    if (const auto since = args.GetDate("since")) {
        filter.since = common::JournalSince(since->day, since->month, since->year);
    }
    // Here --operator chooses whose changes are shown; who reads them logs in
    // with --login, as for every other command on a company with operators
    // (the journal holds the old and new pay of everyone).
    filter.operator_code = args.Get("operator");

    shell::RegisterJournalLayouts();
    // Read as one, and after what the last opening left: an interrupted
    // operation finished and another program's changes noted.
    const common::CompanyLock lock(folder, common::LockKind::kShared, "JURNAL MODIFICARI");
    {
        company::WorkContext login_ctx;
        login_ctx.ProgramFolder = common::CommonFolder();
        login_ctx.CompanyFolder = folder;
        shell::Login(login_ctx, CliLogin(args.Get("login"), "--login"));
    }
    for (const std::string& done : common::CompleteInterruptedWrites(folder)) {
        std::fprintf(stderr, "salarii-cli journal: %s\n", common::StoredToUtf8(done).c_str());
    }
    if (const auto outside = common::CheckOutsideChanges(folder)) {
        std::fprintf(stderr, "salarii-cli journal: %s\n", common::StoredToUtf8(*outside).c_str());
    }
    const std::vector<common::JournalRow> rows = common::ReadJournal(folder, filter);
    if (args.Has("csv")) {
        const std::string csv = common::JournalCsv(rows);
        std::fwrite(csv.data(), 1, csv.size(), stdout);
    } else {
        PrintTable(rows);
    }
    return 0;
}

}  // namespace cli
