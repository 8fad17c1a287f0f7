/*
 * Checks the conversion between UTF-8 text and the single-byte code page of the stored files, in
 * both directions, and the upper-casing of stored bytes. The code page is a setting shared by the
 * whole process. The other tests here assume CP1250 bytes, so the one test that switches it has to
 * put CP1250 back before it ends.
 */
#include "common/encoding.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using common::StoredToUtf8;
using common::Utf8ToStored;

TEST(Encoding, RomanianLettersRoundTripWithTheirCp1250Bytes) {
    struct Case {
        const char* utf8;
        const char* stored;
    } cases[] = {
        {"ă", "\xE3"},
        {"â", "\xE2"},
        {"î", "\xEE"},
        {"ş", "\xBA"},
        {"ţ", "\xFE"},
        {"Ă", "\xC3"},
        {"Â", "\xC2"},
        {"Î", "\xCE"},
        {"Ş", "\xAA"},
        {"Ţ", "\xDE"},
        {"SC ALFA SRL 12,50", "SC ALFA SRL 12,50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToStored(c.utf8), c.stored) << c.utf8;
        EXPECT_EQ(StoredToUtf8(c.stored), c.utf8) << c.utf8;
    }
    EXPECT_EQ(StoredToUtf8(Utf8ToStored("ÎNCĂLŢĂMINTE ŞI ţesături")), "ÎNCĂLŢĂMINTE ŞI ţesături");
}

TEST(Encoding, CommaBelowLettersAreStoredAsTheirCedillaTwins) {
    EXPECT_EQ(Utf8ToStored("șȘțȚ"), "\xBA\xAA\xFE\xDE");
    // The trip back is not symmetric: comma-below ș is stored as BA, and BA reads as cedilla ş.
    EXPECT_EQ(StoredToUtf8(Utf8ToStored("ș")), "ş");
}

TEST(Encoding, WhatCannotBeConvertedBecomesAQuestionMark) {
    // Literals are split after a hex escape when a hex digit follows, because "\xFFb" would be
    // taken as one escape.
    struct Case {
        std::string utf8;
        std::string stored;
    } to_stored[] = {
        {"a中b", "a?b"},
        {"x😀", "x?"},
        {"a\xFF"
         "b",
         "a?b"},            // not UTF-8
        {"ok\xC4", "ok?"},  // cut in the middle of a letter
        {"€", "\x80"},
    };
    for (const Case& c : to_stored) {
        EXPECT_EQ(Utf8ToStored(c.utf8), c.stored) << testing::PrintToString(c.utf8);
    }
    // Bytes the code page leaves undefined.
    EXPECT_EQ(StoredToUtf8("A\x81"
                           "B\x98"),
              "A?B?");
    // The explicit lengths keep the leading NUL, and ă takes two bytes in UTF-8, so two stored
    // bytes become three.
    EXPECT_EQ(StoredToUtf8(std::string("\0\xE3", 2)), std::string("\0ă", 3));
}

TEST(Encoding, CodePageIsASetting) {
    ASSERT_EQ(common::StoredCodePage(), "CP1250");
    common::SetStoredCodePage("CP1252");
    EXPECT_EQ(Utf8ToStored("é"), "\xE9");
    EXPECT_EQ(Utf8ToStored("ă"), "?");
    EXPECT_EQ(StoredToUtf8("\xE3"), "ã");
    EXPECT_THROW(common::SetStoredCodePage("NO-SUCH-PAGE"), std::invalid_argument);
    // A refused name leaves the previous setting in force.
    EXPECT_EQ(common::StoredCodePage(), "CP1252");
    common::SetStoredCodePage("CP1250");
    EXPECT_EQ(StoredToUtf8("\xE3"), "ă");
}

TEST(UpperStored, CoversTheCodePagesLetters) {
    // a-breve, a-circumflex, i-circumflex, s-cedilla, t-cedilla in CP1250
    EXPECT_EQ(common::UpperStored("ab\xE3\xE2\xEE\xBA\xFE 1"), "AB\xC3\xC2\xCE\xAA\xDE 1");
    // E3 becomes C3 by taking away 20 hex, but the same step would turn F7 into D7, the
    // multiplication sign, so it must not be applied to the whole range.
    EXPECT_EQ(common::UpperStored("\xF7\xDF"), "\xF7\xDF");  // division sign, sharp s
    // "ştefănescu ţiţeica" as typed in the operators window
    EXPECT_EQ(common::UpperStored(common::Utf8ToStored("ştefănescu ţiţeica")),
              common::Utf8ToStored("ŞTEFĂNESCU ŢIŢEICA"));
}

}  // namespace
