// SPDX-License-Identifier: GPL-3.0-or-later
// Which strings are DOS 8.3 names, their directory form, and pattern matching.
#include <gtest/gtest.h>

#include <string>

#include "pc/dos/dos_names.h"

namespace pc::dos {
namespace {

// Checks how text becomes a fixed eleven-character field, eight for the name and three for the
// extension, and how a pattern field is compared with a name field. Tables pair input text with
// the expected check result. Field tests then compare the parsers' output with padded literals
// built by field. The matching test joins the two parsers: a pattern and a name are parsed apart,
// both must be valid, and only then are their fields compared.
NameField field(const char (&eleven)[12]) {
    NameField f{};
    // The bound of 12 is eleven characters plus the literal's terminating zero, so a literal of
    // any other length does not compile. The loop leaves the zero out.
    for (size_t i = 0; i < f.size(); ++i) f[i] = eleven[i];
    return f;
}

struct NameCase {
    const char* text;
    NameCheck check;
};

TEST(DosNames, AcceptsOnlyEightThreeNamesAndSpotsPaths) {
    const NameCase cases[] = {
        {"CAT.KBO", NameCheck::Valid},
        {"cat.kbo", NameCheck::Valid},
        {"A", NameCheck::Valid},
        {"ABCDEFGH.KBO", NameCheck::Valid},
        {"MY_CAT.KBO", NameCheck::Valid},
        {"!#$%&'()", NameCheck::Valid},
        {"-@^_`{}~.A1", NameCheck::Valid},
        {"", NameCheck::NotDosName},
        {"ABCDEFGHI.KBO", NameCheck::NotDosName},
        {"CAT.KBOX", NameCheck::NotDosName},
        {"CAT.", NameCheck::NotDosName},
        {".KBO", NameCheck::NotDosName},
        {".HIDDEN", NameCheck::NotDosName},
        {".KIBO-a1B2c3", NameCheck::NotDosName},
        {"A.B.C", NameCheck::NotDosName},
        {"MY CAT.KBO", NameCheck::NotDosName},
        {"CAT*.KBO", NameCheck::NotDosName},
        {"CA?.KBO", NameCheck::NotDosName},
        {"C+T.KBO", NameCheck::NotDosName},
        {"\xC1.KBO", NameCheck::NotDosName},
        {".", NameCheck::Path},
        {"..", NameCheck::Path},
        {"../CAT.KBO", NameCheck::Path},
        {"SUB/CAT.KBO", NameCheck::Path},
        {"SUB\\CAT.KBO", NameCheck::Path},
        {"C:CAT.KBO", NameCheck::Path},
        {"/etc/passwd", NameCheck::Path},
    };
    for (const NameCase& c : cases) {
        // The quotes in the failure message keep the empty string and embedded blanks visible.
        EXPECT_EQ(c.check, parse_name(c.text).check) << '"' << c.text << '"';
    }
}

TEST(DosNames, FieldIsUpperCaseAndBlankPadded) {
    EXPECT_EQ(field("CAT     KBO"), parse_name("cat.Kbo").field);
    EXPECT_EQ(field("README     "), parse_name("ReadMe").field);
    EXPECT_EQ(field("ABCDEFGHXYZ"), parse_name("abcdefgh.xyz").field);
    EXPECT_EQ("CAT.KBO", dotted_name(parse_name("cat.kbo").field));
    EXPECT_EQ("README", dotted_name(parse_name("readme").field));
    EXPECT_EQ("A.B", dotted_name(parse_name("a.b").field));
}

TEST(DosNames, PatternsExpandStarsAndKeepQuestionMarks) {
    EXPECT_EQ(field("????????KBO"), parse_pattern("*.KBO").field);
    EXPECT_EQ(field("???????????"), parse_pattern("*.*").field);
    // Without an extension part the last three places stay blank, so "*" takes CAT but not
    // CAT.KBO, unlike "*.*", whose last three places are question marks.
    EXPECT_EQ(field("????????   "), parse_pattern("*").field);
    EXPECT_EQ(field("????????   "), parse_pattern("*.").field);
    EXPECT_EQ(field("CA?     KBO"), parse_pattern("ca?.kbo").field);
    // A and B take two places and the star fills the other six of the name. In the extension, K
    // takes one and the star fills two.
    EXPECT_EQ(field("AB??????K??"), parse_pattern("AB*XY.K*").field);  // DOS drops what follows '*'
    EXPECT_EQ(NameCheck::Path, parse_pattern("../*.KBO").check);
    EXPECT_EQ(NameCheck::NotDosName, parse_pattern("").check);
    EXPECT_EQ(NameCheck::NotDosName, parse_pattern("*.KBOX").check);
    EXPECT_EQ(NameCheck::NotDosName, parse_pattern("A B.*").check);
}

struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(DosNames, MatchesNameAndExtensionSeparately) {
    const MatchCase cases[] = {
        {"*.KBO", "CAT.KBO", true},
        {"*.KBO", "cat.kbo", true},
        {"*.KBO", "ABCDEFGH.KBO", true},
        {"*.KBO", "CAT", false},
        {"*.KBO", "CAT.KB", false},
        {"*.KBO", "KBO", false},
        {"*.*", "CAT", true},
        {"*.*", "CAT.KBO", true},
        {"*", "CAT", true},
        {"*", "CAT.KBO", false},
        {"CA?.KBO", "CAT.KBO", true},
        {"CA?.KBO", "CA.KBO", true},  // '?' also matches the padding
        {"CA?.KBO", "CATS.KBO", false},
        {"????.*", "CATS.TXT", true},
        {"????.*", "CATSS.TXT", false},
        {"*.KB?", "A.KB", true},
        {"DOG.TXT", "dog.txt", true},
        {"DOG.TXT", "DOGS.TXT", false},
    };
    for (const MatchCase& c : cases) {
        ParsedName pattern = parse_pattern(c.pattern);
        ParsedName name = parse_name(c.name);
        // ASSERT ends the test here, because comparing the field of a rejected pattern or name
        // would say nothing about matching.
        ASSERT_EQ(NameCheck::Valid, pattern.check) << c.pattern;
        ASSERT_EQ(NameCheck::Valid, name.check) << c.name;
        EXPECT_EQ(c.matches, field_matches(pattern.field, name.field)) << c.pattern << " vs " << c.name;
    }
}

}  // namespace
}  // namespace pc::dos
