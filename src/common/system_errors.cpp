/*
 * Turns error numbers and std::error_code values into Romanian text and joins that text with an
 * action and a file name. Both message builders go through SystemErrorText; the error_code form
 * hands the value to the errno table only for categories that use errno numbers, and numbers the
 * table lacks get the system's text.
 */
#include "common/system_errors.h"

#include <cerrno>
#include <cstring>

namespace common {

std::string SystemErrorText(int err) {
    switch (err) {
        case 0:
            return "fara eroare";
        case ENOENT:
            return "fisierul sau directorul nu exista";
        case EACCES:
        case EPERM:
            return "acces interzis (drepturi insuficiente)";
        case ENOSPC:
            return "nu mai este loc pe disc";
        case EDQUOT:
            return "s-a depasit spatiul permis pe disc";
        case EROFS:
            return "discul este doar pentru citire";
        case EEXIST:
            return "exista deja";
        case ENOTDIR:
            return "o parte a caii nu este director";
        case EISDIR:
            return "este un director, nu un fisier";
        case ENOTEMPTY:
            return "directorul nu este gol";
        case ENAMETOOLONG:
            return "numele este prea lung";
        case ELOOP:
            return "prea multe legaturi simbolice in cale";
        case EIO:
            return "eroare de citire/scriere a discului";
        case EBUSY:
            return "fisierul este ocupat";
        case EAGAIN:
            return "fisierul este folosit de alt program";
        case EMFILE:
        case ENFILE:
            return "prea multe fisiere deschise";
        case EFBIG:
            return "fisierul este prea mare";
        case EXDEV:
            return "fisierele sunt pe discuri diferite";
        case EINVAL:
            return "argument nevalid";
        case ENOMEM:
            return "memorie insuficienta";
        case EINTR:
            return "operatie intrerupta";
        case ENXIO:
        case ENODEV:
            return "nu este un fisier obisnuit";
        default: {
            // strerror_r: strerror may share one buffer between threads.
            char buffer[256];
            // The GNU form returns the text's address, which need not be buffer, so the result is
            // used and not the array.
            const char* text = ::strerror_r(err, buffer, sizeof buffer);
            // Copied before buffer goes out of scope; on Linux 32 gives "Broken pipe (eroarea 32)"
            // in the C locale.
            return std::string(text) + " (eroarea " + std::to_string(err) + ")";
        }
    }
}

std::string SystemErrorText(const std::error_code& ec) {
    // Other categories number their errors differently: std::io_errc::stream is 1, which the table
    // would take for EPERM on Linux.
    if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
        return SystemErrorText(ec.value());
    }
    return ec.message();
}

// Nothing here reads errno, so the caller's number holds even if building the strings changes
// errno.
std::string FileErrorMessage(std::string_view what, const std::filesystem::path& file, int err) {
    return std::string(what) + " " + file.string() + ": " + SystemErrorText(err);
}

std::string FileErrorMessage(std::string_view what, const std::filesystem::path& file,
                             const std::error_code& ec) {
    return std::string(what) + " " + file.string() + ": " + SystemErrorText(ec);
}

}  // namespace common
