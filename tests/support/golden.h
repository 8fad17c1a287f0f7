#pragma once
// Reference files of what the programs write (tests/data/<subsystem>/), kept
// as text so that a change shows in the diff of its commit. After an intended
// change the references are written again from the test:
//
//   SALARII_REGENERATE_GOLDEN=1 build/tests/app_listings_cli_test
//
// and the difference is reviewed before it is committed.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fixture {

bool RegeneratingGolden();

// The date and time a listing stamps when it is written ("03.01.2027 /
// 12:35:26") replaced by "DD.MM.YYYY / HH:MM:SS", only where its date is one
// of `run_dates` (dd.mm.yyyy): the rest of the line is compared.
std::string MaskRunStamps(std::string text, const std::vector<std::string>& run_dates);
// Today's date as the listings stamp it, dd.mm.yyyy.
std::string TodayStamp();

// Expects `text` to equal the reference tests/data/`reference` byte for byte
// (reporting the first line that differs), or writes it there when
// regenerating.
void ExpectGolden(std::string_view text, const std::filesystem::path& reference);
// The same for a file a program wrote, its run stamps masked.
void ExpectGoldenFile(const std::filesystem::path& written, const std::filesystem::path& reference,
                      const std::vector<std::string>& run_dates);

// A dBASE table as text: its header bytes, its fields and code page, every
// record field by field and the whole file in hexadecimal.
std::string DbfAsText(const std::filesystem::path& table);

}  // namespace fixture
