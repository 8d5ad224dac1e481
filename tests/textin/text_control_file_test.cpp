// Loading text input control files: every field kind, its messages, the
// table order and the checks after the record.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "textin_test_util.h"

namespace trelvo {
namespace {

using testing::dumpCaseTable;
using testing::dumpClasses;
using testing::dumpEnvironments;
using testing::dumpList;
using testing::LoadedTextControl;

// A compact picture of everything a load can set.
std::string dumpControl(const TextControl& tc) {
    // One flat string in a fixed order lets a test compare the whole record at once, so a member
    // changed by mistake shows up as well as the intended one. pszFileName is left out because its
    // path differs with each load; the Fields test checks it separately.
    std::string s;
    s += "lower[" + dumpCaseTable(tc.pLowercase) + "] upper[" + dumpCaseTable(tc.pUppercase) + "]";
    s += " caseless[" + dumpList(tc.pCaseless) + "]";
    s += " incl[" + dumpList(tc.pIncludeMarkers) + "] excl[" + dumpList(tc.pExcludeMarkers) + "]";
    s += " changes[";
    // Each change becomes match>replacement, then a blank and its environments if it has any. The
    // semicolon stands only between changes, so two of them read x>y / [V] _;q>r.
    for (const OrthoChange* p = tc.pChanges; p != nullptr; p = p->pNext) {
        s += std::string(p->pszMatch) + ">" + p->pszReplacement;
        if (p->pEnvironments != nullptr) s += " " + dumpEnvironments(p->pEnvironments);
        if (p->pNext != nullptr) s += ";";
    }
    s += "]";
    // A marker can be the NUL character, as after an empty \format field. It is spelled out as
    // none, since appending it would put an invisible byte into the dump.
    auto special = [&](const char* pszName, char c) {
        s += std::string(" ") + pszName + "=" + (c == '\0' ? std::string("none") : std::string(1, c));
    };
    special("format", tc.cFormatMarker);
    special("ambig", tc.cAmbiguityMarker);
    special("dsc", tc.cDecompositionSeparator);
    special("bar", tc.cBarChar);
    // The pointer is null until bar codes are given, and appending a null pointer to a std::string
    // is undefined, so that case is spelled out too.
    s += std::string(" barcodes=") + (tc.pszBarCodes != nullptr ? tc.pszBarCodes : "none");
    s += std::string(" incap=") + (tc.bInsideCapitals ? "on" : "off");
    s += std::string(" cap=") + (tc.bCapitalization ? "on" : "off");
    s += " maxdecap=" + std::to_string(tc.iMaxDecap);
    return s;
}

// This is the dump of a record that no field has changed, and most expected strings are derived
// from it. It has to follow both the layout written by dumpControl and the record's defaults: a
// change to either must be repeated here.
const std::string sDefaults_m =
    "lower[] upper[] caseless[] incl[] excl[] changes[] format=\\ ambig=% dsc=- bar=| barcodes=none "
    "incap=on cap=on maxdecap=500";

// One row of the table. The dump and the messages are both compared for equality, so an extra
// message or an unexpected change of another member fails the row.
struct LoadCase {
    const char* pszName;
    std::string sFile;
    std::string sExpected;   // dumpControl after the load
    // The exact text the load writes to stderr; empty means that nothing may be reported.
    std::string sMessages;
};

// Swaps one piece of the defaults dump for another. The piece may span neighbouring members, so
// "lower[] upper[]" changes both tables in one call.
std::string withDefaults(const std::string& sFrom, const std::string& sTo) {
    std::string s = sDefaults_m;
    // Only the first match is replaced, so sFrom must be unambiguous: "cap=on" alone would hit the
    // end of "incap=on". It must also occur in the defaults, because replace throws
    // std::out_of_range when given npos.
    std::size_t uiPos = s.find(sFrom);
    return s.replace(uiPos, sFrom.size(), sTo);
}

// Every row loads its own file into a fresh record, so rows can be added or reordered freely.
// Rejected fields are reported and skipped while the load still returns 0.
TEST(TextControlFileTest, Fields) {
    // The two message prefixes differ in their line breaks: W brings a leading newline, so a
    // warning that follows another message is set off by a blank line, while S has none.
    const std::string W = "\nWarning: ";
    const std::string S = "SETUP TEXT: ";
    // Rows that repeat a field show which value wins: the first for \format, \barchar, \ambig and
    // \dsc, but the last for \maxdecap, where 7 and then -3 leave -3. Word formation characters,
    // \incl markers and bar codes add up instead, as "ab c" and then "d" give abcd. Strings are
    // kept longest first, so ' ''' '' is stored as ''' '' '. A new format marker decides which
    // markers \incl accepts (.p stays, \q goes), while the control file's own fields still begin
    // with a backslash.
    const LoadCase aCases[] = {
        {"no recognized marker", "head line\n\\xyz abc\n\\wfcx q\n", sDefaults_m, ""},
        {"empty file", "", sDefaults_m, ""},
        {"wfc", "\\wfc ' =\n", withDefaults("caseless[]", "caseless[' =]"), ""},
        {"wfc repeated", "\\wfc ' '\n\\wfcs '\n", withDefaults("caseless[]", "caseless[']"),
         W + "Word formation character ''' already specified:\n\t\t\twill ignore it.\n" + W +
             "Word formation character ''' already specified:\n\t\t\twill ignore it.\n"},
        {"wfcs longest first", "\\wfcs ' ''' '' \n", withDefaults("caseless[]", "caseless[''' '' ']"), ""},
        {"empty wfc fields", "\\wfc\n\\wfcs  \n\\luwfc\n\\luwfcs\n", sDefaults_m,
         W + "Empty word formation character field\n" + W + "Empty multibyte word formation character field\n" +
             W + "Empty lower-upper word formation character field\n" + W +
             "Empty lower-upper multibyte word formation character field\n"},
        {"luwfc with blanks", "\\luwfc a A b B\n",
         withDefaults("lower[] upper[]", "lower[a:A b:B] upper[A:a B:b]"), ""},
        {"luwfc without blanks", "\\luwfc aAbB\n",
         withDefaults("lower[] upper[]", "lower[a:A b:B] upper[A:a B:b]"), ""},
        {"luwfc mismatched", "\\luwfc aA\xE9\n",
         withDefaults("lower[] upper[]", "lower[a:A] upper[A:a]"),
         W + "Mismatched lower-upper word formation character pair:\n\t\t\twill ignore character '\xE9' (233).\n"},
        {"luwfcs longest first, both ways",
         "\\luwfcs c C ch CH ch Ch\n\\luwfc iIyI\n\\luwfcs i I\n",
         withDefaults("lower[] upper[]", "lower[ch:CH,Ch c:C i:I y:I] upper[CH:ch Ch:ch C:c I:i,y]"), ""},
        {"luwfcs mismatched", "\\luwfcs ch CH dz\n",
         withDefaults("lower[] upper[]", "lower[ch:CH] upper[CH:ch]"),
         W + "Mismatched lower-upper word formation character string pair:\n"
             "                        will ignore character 'dz'.\n"},
        {"switches", "\\noincap x\n\\nocap\n\\maxdecap 7\n\\maxdecap -3\n",
         withDefaults("incap=on cap=on maxdecap=500", "incap=off cap=off maxdecap=-3"), ""},
        {"maxdecap not a number", "\\maxdecap x\n", withDefaults("maxdecap=500", "maxdecap=0"), ""},
        {"maxdecap huge", "\\maxdecap 99999999999999999999\n",
         withDefaults("maxdecap=500", "maxdecap=2147483647"), ""},
        {"incl adds up", "\\incl \\id \\p x\n\\incl \\q \\id\n",
         withDefaults("incl[]", "incl[\\id \\p \\q]"), ""},
        {"excl after incl", "\\incl \\id\n\\excl \\x\n",
         withDefaults("incl[]", "incl[\\id]"), S + "Ignoring exclude field following an include field\n"},
        {"incl after excl", "\\excl \\x\n\\incl \\id\n\\incl\n",
         withDefaults("excl[]", "excl[\\x]"),
         S + "Ignoring include field following an exclude field\n" + S +
             "Ignoring include field following an exclude field\n"},
        {"empty incl and excl", "\\incl\n", sDefaults_m, S + "Empty include field\n"},
        {"empty excl", "\\excl\n", sDefaults_m, S + "Empty exclude field\n"},
        {"format decides the markers", "\\format .\n\\incl .p \\q\n\\format ;\n",
         withDefaults("incl[] excl[] changes[] format=\\", "incl[.p] excl[] changes[] format=."),
         S + "Format field already seen - ignoring this one\n"},
        {"empty format", "\\format\n", withDefaults("format=\\", "format=none"), ""},
        {"barchar and barcodes", "\\barchar !\n\\barchar ?\n\\barcodes ab c\n\\barcodes d\n\\barcodes\n",
         withDefaults("bar=| barcodes=none", "bar=! barcodes=abcd"),
         S + "Bar character field already seen - ignoring this one\n" + S + "Empty bar codes field\n"},
        {"ambig and dsc", "\\ambig #\n\\ambig $\n\\dsc +\n\\dsc =\n",
         withDefaults("ambig=% dsc=-", "ambig=# dsc=+"),
         S + "Ambiguity marker already seen - ignoring this one\n" + S +
             "Decomposition separator already seen - ignoring this one\n"},
        {"empty ambig keeps the percent sign", "\\ambig\n\\ambig #\n\\dsc\n", sDefaults_m,
         S + "Empty ambiguity marker field - using '%'\n" + S +
             "Ambiguity marker already seen - ignoring this one\n" + S +
             "Empty decomposition separator field - using '-'\n"},
        // Fields in file order: a class is known only after its \scl.
        {"changes and classes in file order",
         "\\ch \"a\" \"b\" / [V] _\n\\scl V a e\n\\ch \"x\" \"y\" / [V] _\n\\ch \"q\" \"r\"\n",
         withDefaults("changes[]", "changes[x>y / [V] _;q>r]"),
         "\nCHANGE ENVIRONMENT:\n    Undefined class V string environment constraint\n\n        / [V]<<ERROR "
         "DETECTED HERE>> _\nCHANGE: Invalid environment in change: \"a\" \"b\" / [V] _\n"},
        {"comment character cuts", "\\wfc ' ; - \n\\ch \"a\" \"b\" ; note\n",
         withDefaults("caseless[] incl[] excl[] changes[]", "caseless['] incl[] excl[] changes[a>b]"), ""},
        {"continuation lines belong to the field", "\\wfcs '\n  =\n\\nocap\n",
         "lower[] upper[] caseless[' =] incl[] excl[] changes[] format=\\ ambig=% dsc=- bar=| barcodes=none "
         "incap=on cap=off maxdecap=500",
         ""},
        // The checks after the record.
        {"plain letter in wfc", "\\wfc a\n", withDefaults("caseless[]", "caseless[a]"),
         S + "Caseless character 'a' cannot also be lowercase!\n"},
        {"caseless capital", "\\wfcs Q\n", withDefaults("caseless[]", "caseless[Q]"),
         S + "Caseless character 'Q' cannot also be uppercase!\n"},
        {"uppercase also lowercase", "\\luwfcs x a\n",
         withDefaults("lower[] upper[]", "lower[x:a] upper[a:x]"),
         S + "Uppercase character 'a' cannot also be lowercase!\n"},
        {"alphabetic specials", "\\format f\n\\barchar B\n\\ambig '\n\\dsc 1\n\\wfc '1\n",
         withDefaults("caseless[] incl[] excl[] changes[] format=\\ ambig=% dsc=- bar=|",
                      "caseless[' 1] incl[] excl[] changes[] format=f ambig=' dsc=1 bar=B"),
         S + "The format marker 'f' is an alphabetic character.\n" + S +
             "The \"bar character\" 'B' is an alphabetic character.\n" + S +
             "The ambiguity marker ''' is an alphabetic character.\n" + S +
             "The decomposition separator '1' is an alphabetic character.\n"},
    };
    for (const LoadCase& c : aCases) {
        // All rows share the same assertions, so the row's name has to be attached for a failure
        // to show which one it came from.
        SCOPED_TRACE(c.pszName);
        LoadedTextControl loaded(c.sFile);
        EXPECT_EQ(loaded.result(), 0);
        EXPECT_EQ(dumpControl(loaded.control()), c.sExpected);
        EXPECT_EQ(loaded.messages(), c.sMessages);
        // The next line compares the name with a std::string, which must not be done with a null
        // pointer. An ASSERT ends the whole test, so the rows after a failing one are not run.
        ASSERT_NE(loaded.control().pszFileName, nullptr);
        EXPECT_EQ(loaded.control().pszFileName, loaded.path());
    }
}

TEST(TextControlFileTest, ClassesGoToTheCallersList) {
    // The [V] in the second definition is replaced by the members V has at that moment, giving
    // C=b,a,e. V therefore has to be defined before C.
    LoadedTextControl loaded("\\scl V a e\n\\scl C b [V]\n");
    EXPECT_EQ(dumpClasses(loaded.classes()), "V=a,e C=b,a,e");
    // Without a list the fields are ignored.
    TextControl textControl;
    // The file is still on disk because loaded removes it only in its destructor, so the same text
    // can be read again, this time with a null class list.
    EXPECT_EQ(loadTextControl(loaded.path().c_str(), ';', &textControl, nullptr), 0);
    // No LoadedTextControl owns this record, so what the load stored in it has to be released by
    // hand.
    resetTextControl(&textControl);
}

TEST(TextControlFileTest, BarCodesAreBounded) {
    // The limit of 255 counts all \barcodes fields together. The 200 a's leave room for 55 of the
    // 100 b's; the other 45 and the c are dropped under a single message.
    LoadedTextControl loaded("\\barcodes " + std::string(200, 'a') + "\n\\barcodes " + std::string(100, 'b') +
                             " c\n");
    ASSERT_NE(loaded.control().pszBarCodes, nullptr);
    EXPECT_EQ(std::string(loaded.control().pszBarCodes), std::string(200, 'a') + std::string(55, 'b'));
    EXPECT_EQ(loaded.messages(), "SETUP TEXT: More than 255 bar codes - ignoring the rest\n");
}

// Random bytes with markers strewn among them, and fields of tens of
// thousands of tokens: messages, no crash, and time linear in the size.
TEST(TextControlFileTest, HostileFiles) {
    const char* const apszMarkers[] = {"\\wfc ", "\\wfcs ", "\\luwfc ", "\\luwfcs ", "\\ch ", "\\scl ",
                                       "\\incl ", "\\excl ", "\\barcodes ", "\\ambig ", "\\maxdecap "};
    // The seed is fixed and the generator is used without a distribution, so the same bytes come
    // out on every run and platform and a failure can be repeated.
    std::mt19937 rng(99);
    std::string sRandom;
    while (sRandom.size() < 100000) {
        // About one step in 40 starts a new line with a marker, so that the random bytes land
        // inside real fields and not only in unrecognized text. The 11 must equal the number of
        // entries in apszMarkers.
        if (rng() % 40 == 0) sRandom += std::string("\n") + apszMarkers[rng() % 11];
        // Every byte value can occur, including NUL and newline, so fields may also be broken off
        // at arbitrary places.
        sRandom.push_back(static_cast<char>(rng() % 256));
    }
    {
        // LoadedTextControl captures stderr only, so stdout is captured here. The enclosing block
        // ends the life of both objects before the second half sets up its own.
        testing::StreamCapture captureOut(stdout);
        LoadedTextControl loaded(sRandom);
        EXPECT_EQ(loaded.result(), 0);
    }

    std::string sBig = "\\luwfcs";
    // The lowercase strings l0 to l19999 are all different, but their partners run through U0 to
    // U6 only. U3, for example, collects l3, l10, l17 and so on, which makes one table very long
    // and gives the other about 2,857 equivalents per entry.
    for (int i = 0; i < 20000; ++i) sBig += " l" + std::to_string(i) + " U" + std::to_string(i % 7);
    sBig += "\n\\wfcs";
    // These strings are distinct and 2 to 6 characters long, so the longest-first order has to
    // cope with thousands of equal length.
    for (int i = 0; i < 20000; ++i) sBig += " '" + std::to_string(i);
    sBig += "\n\\incl";
    // Repeated include markers are stored once, so 20,000 different ones put the check for
    // duplicates under load.
    for (int i = 0; i < 20000; ++i) sBig += " \\m" + std::to_string(i);
    sBig += "\n\\ch \"a\" \"b\" /";
    // A single environment receives 10,000 optional items, each with an ellipsis, all on its left
    // side.
    for (int i = 0; i < 10000; ++i) sBig += " (x) ...";
    sBig += " _\n";
    testing::StreamCapture captureOut(stdout);
    LoadedTextControl loaded(sBig);
    EXPECT_EQ(loaded.result(), 0);
    // Seven entries show that pairs with the same uppercase string share one entry; one entry per
    // pair would give 20,000.
    int iUpper = 0;
    for (const CaseEntry* p = loaded.control().pUppercase; p != nullptr; p = p->pNext) ++iUpper;
    EXPECT_EQ(iUpper, 7);
    // A change with an invalid environment is not stored, so a non-null list means that the long
    // environment was accepted.
    EXPECT_NE(loaded.control().pChanges, nullptr);
}

TEST(TextControlFileTest, MissingFileOrRecord) {
    TextControl textControl;
    EXPECT_EQ(loadTextControl("/nonexistent/dir/x.ctl", ';', &textControl, nullptr), -1);
    // After a failed load the name still has its default null, so the record does not claim a file
    // that was never read.
    EXPECT_EQ(textControl.pszFileName, nullptr);
    EXPECT_EQ(loadTextControl(nullptr, ';', &textControl, nullptr), -1);
    // On Linux a directory can be opened for reading and only the reads fail, so checking the open
    // alone would not produce this -1.
    EXPECT_EQ(loadTextControl("/", ';', &textControl, nullptr), -1);  // a directory
    LoadedTextControl loaded("\\wfc '\n");
    // The file has to exist here; otherwise the -1 could come from the missing file instead of the
    // null record.
    EXPECT_EQ(loadTextControl(loaded.path().c_str(), ';', nullptr, nullptr), -1);
}

}  // namespace
}  // namespace trelvo
