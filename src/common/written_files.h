#pragma once
// What an operation that writes files tells the clerk once they are written:
// which files, in which folder, and how many records or lines each holds.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace common {

struct WrittenFile {
    std::filesystem::path path;
    std::size_t count = 0;
    std::string_view one = "INREGISTRARE";  // what is counted: one, many
    std::string_view many = "INREGISTRARI";
};

// "1 EROARE", "3 ERORI", "20 DE ERORI": Romanian puts "de" after 20 and more
// (in upper case when the word is).
std::string CountOf(std::size_t n, std::string_view one, std::string_view many);

// One file: "S-A SCRIS FISIERUL FCARD.DBF IN <folder>: 14 INREGISTRARI".
// Several: "S-AU SCRIS IN <folder>:" and a line "FCARD.DBF: 14 INREGISTRARI"
// for each file, the files of another folder after their own heading. Paths
// are shown in the stored code page, as every message is.
std::string WrittenFilesMessage(const std::vector<WrittenFile>& files);

}  // namespace common
