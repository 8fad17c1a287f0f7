/*
 * Checks that an errno value turns into a fixed Romanian text, alone or after a heading and a
 * path, and that a code without such a text still shows its error marker.
 */
#include "common/system_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(SystemErrors, TheClerksErrorsReadInRomanianBesideTheFile) {
    struct Case {
        int err;
        const char* text;
    };
    for (const Case& c :
         {Case{ENOENT, "fisierul sau directorul nu exista"},
          Case{EACCES, "acces interzis (drepturi insuficiente)"},
          Case{ENOSPC, "nu mai este loc pe disc"}, Case{EROFS, "discul este doar pentru citire"}}) {
        EXPECT_EQ(common::SystemErrorText(c.err), c.text) << c.err;
        EXPECT_EQ(common::SystemErrorText(std::error_code(c.err, std::generic_category())), c.text);
        // On POSIX both categories carry errno values, so filesystem exceptions and plain errno
        // must read alike.
        EXPECT_EQ(common::SystemErrorText(std::error_code(c.err, std::system_category())), c.text);
    }
    EXPECT_EQ(common::FileErrorMessage("EROARE LA SCRIEREA FISIERULUI", "/d/STAT03.DAT", ENOSPC),
              "EROARE LA SCRIEREA FISIERULUI /d/STAT03.DAT: nu mai este loc pe disc");
    // One without a Romanian text still says which it is.
    EXPECT_NE(common::SystemErrorText(ENOTSOCK).find("(eroarea "), std::string::npos);
}

}  // namespace
