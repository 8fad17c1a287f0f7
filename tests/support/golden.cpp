/*
 * Compares the text a program produced with a stored reference, or rewrites the reference when the
 * regenerate variable is set. A written file first goes through MaskRunStamps, so that the moment
 * of the run does not count as a difference, and then ExpectGolden compares it byte for byte.
 * DbfAsText turns a binary table into text that can be compared the same way. Differences are
 * reported through the test framework, so the comparing functions return nothing.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "common/dbf_table.h"
#include "support/text_file.h"

namespace fixture {

namespace fs = std::filesystem;

namespace {

const fs::path kDataFolder = SALARII_TEST_DATA;

bool Digits(std::string_view text, std::size_t at, std::size_t n) {
    if (at + n > text.size()) return false;
    // isdigit is defined only for unsigned char values and EOF, so a byte above 127 must not reach
    // it as a negative char.
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                       text.begin() + static_cast<std::ptrdiff_t>(at + n),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "dd.mm.yyyy / hh:mm:ss" at `at`.
bool StampAt(std::string_view text, std::size_t at) {
    // The order matters: each Digits call proves that the text reaches the start of the next
    // substr, which would throw past the end.
    return Digits(text, at, 2) && text.substr(at + 2, 1) == "." && Digits(text, at + 3, 2) &&
           text.substr(at + 5, 1) == "." && Digits(text, at + 6, 4) &&
           text.substr(at + 10, 3) == " / " && Digits(text, at + 13, 2) &&
           text.substr(at + 15, 1) == ":" && Digits(text, at + 16, 2) &&
           text.substr(at + 18, 1) == ":" && Digits(text, at + 19, 2);
}

// The line `n` (from 1) of `text` without its end, or "<end>".
std::string LineOf(std::string_view text, std::size_t n) {
    std::size_t start = 0;
    for (std::size_t i = 1; i < n; ++i) {
        start = text.find('\n', start);
        if (start == std::string_view::npos) return "<end>";
        ++start;
    }
    if (start >= text.size()) return "<end>";
    const std::size_t end = text.find('\n', start);
    return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace

bool RegeneratingGolden() {
    // Only the presence of the variable counts, so setting it to 0 regenerates too.
    return std::getenv("SALARII_REGENERATE_GOLDEN") != nullptr;
}

std::string TodayStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return text;
}

std::string MaskRunStamps(std::string text, const std::vector<std::string>& run_dates) {
    static constexpr std::string_view kMask = "DD.MM.YYYY / HH:MM:SS";
    for (std::size_t at = text.find(" / "); at != std::string::npos;
         at = text.find(" / ", at + 1)) {
        // The separator stands 10 characters into a stamp; testing `at` first keeps the
        // subtraction from wrapping around.
        if (at < 10 || !StampAt(text, at - 10)) continue;
        const std::string date = text.substr(at - 10, 10);
        if (std::find(run_dates.begin(), run_dates.end(), date) == run_dates.end()) continue;
        // The mask is as long as a stamp, 21 characters, so nothing after it moves and the search
        // can go on from `at`.
        text.replace(at - 10, kMask.size(), kMask);
    }
    return text;
}

void ExpectGolden(std::string_view text, const fs::path& reference) {
    const fs::path file = kDataFolder / reference;
    // Nothing is compared while regenerating.
    if (RegeneratingGolden()) {
        WriteText(file, text);
        return;
    }
    ASSERT_TRUE(fs::exists(file)) << "no reference " << file;
    const std::string want = ReadText(file);
    if (want == text) return;
    std::size_t line = 1;
    const std::size_t n = std::min(want.size(), text.size());
    for (std::size_t i = 0; i < n && want[i] == text[i]; ++i) line += want[i] == '\n';
    ADD_FAILURE() << reference.string() << " differs from line " << line
                  << ":\n  written:   " << LineOf(text, line)
                  << "\n  reference: " << LineOf(want, line);
}

void ExpectGoldenFile(const fs::path& written, const fs::path& reference,
                      const std::vector<std::string>& run_dates) {
    ASSERT_TRUE(fs::exists(written)) << written;
    ExpectGolden(MaskRunStamps(ReadText(written), run_dates), reference);
}

std::string DbfAsText(const fs::path& table) {
    const std::string bytes = ReadText(table);
    std::string out;
    char text[80];
    if (bytes.size() >= 32) {
        // Through unsigned char, so that a byte such as 0xC8 prints as c8 and not as a negative
        // int.
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        std::snprintf(text, sizeof text, "version %02x, date %02u.%02u.%02u, language driver %u\n",
                      byte(0), byte(3), byte(2), byte(1), byte(29));
        out += text;
    }
    const auto layout = common::ReadDbfLayout(table);
    if (layout) {
        out += "code page " + layout->code_page + "\n";
        for (const common::DbfField& f : layout->fields) {
            std::snprintf(text, sizeof text, "field %-10s %c %3d %d\n", f.name.c_str(), f.type,
                          f.width, f.decimals);
            out += text;
        }
        for (const auto& record : common::ReadDbfRecords(table)) {
            out += "record";
            for (std::size_t i = 0; i < record.size() && i < layout->fields.size(); ++i) {
                out += " " + layout->fields[i].name + "=[" + record[i] + "]";
            }
            out += "\n";
        }
    }
    // The dump does not depend on the layout, so a table whose layout cannot be read still gives
    // text to compare.
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        std::snprintf(text, sizeof text, "%08zx:", at);
        out += text;
        for (std::size_t i = at; i < std::min(at + 16, bytes.size()); ++i) {
            std::snprintf(text, sizeof text, " %02x", static_cast<unsigned char>(bytes[i]));
            out += text;
        }
        out += "\n";
    }
    return out;
}

}  // namespace fixture
