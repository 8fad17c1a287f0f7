#pragma once
// The operating system's errors as the clerk reads them: in Romanian, and
// always beside the name of the file they concern.

#include <filesystem>
#include <string>
#include <system_error>

namespace common {

// "fisierul sau directorul nu exista", "acces interzis", "nu mai este loc pe
// disc", ...; an error without a Romanian text gives the system's own text
// with its number.
std::string SystemErrorText(int err);
std::string SystemErrorText(const std::error_code& ec);

// what + " " + file + ": " + the error's text ("EROARE LA SCRIEREA FISIERULUI
// /x/STAT03.DAT: nu mai este loc pe disc").
std::string FileErrorMessage(std::string_view what, const std::filesystem::path& file, int err);
std::string FileErrorMessage(std::string_view what, const std::filesystem::path& file,
                             const std::error_code& ec);

}  // namespace common
