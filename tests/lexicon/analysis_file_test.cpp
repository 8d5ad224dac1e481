// Reading and writing analysis-file records.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "lexicon/analysis_file.h"
#include "textin/text_control.h"

namespace trelvo {
namespace {

std::string readFixture(const char* pszName) {
    std::ifstream in(std::string(TRELVO_TEST_DATA) + "/analysis/" + pszName, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A read-only stream over a text (fmemopen refuses a zero-sized buffer).
struct InputText {
    std::string text;
    FILE* pFile;
    explicit InputText(std::string s) : text(std::move(s)) {
        pFile = text.empty() ? std::fopen("/dev/null", "r")
                             : fmemopen(text.data(), text.size(), "r");
    }
    ~InputText() { std::fclose(pFile); }
};

// A stream collecting what is written to it.
struct OutputText {
    char* pBuffer = nullptr;
    size_t uiSize = 0;
    FILE* pFile = open_memstream(&pBuffer, &uiSize);
    std::string take() {
        std::fclose(pFile);
        pFile = nullptr;
        std::string s(pBuffer, uiSize);
        std::free(pBuffer);
        pBuffer = nullptr;
        return s;
    }
    ~OutputText() {
        if (pFile)
            take();
    }
};

// Reads every word of the text and writes it back.
std::string passThrough(const std::string& text, const TextControl* pTextControl = nullptr) {
    InputText in(text);
    OutputText out;
    while (AnalyzedWord* pWord = readAnalyzedWord(in.pFile, pTextControl)) {
        writeAnalyzedWord(out.pFile, nullptr, pWord, pTextControl);
        freeAnalyzedWord(pWord);
    }
    return out.take();
}

std::string show(const char* psz) {
    if (psz == nullptr)
        return "-";
    std::string s;
    for (const char* p = psz; *p; ++p) {
        switch (*p) {
        case '\n': s += "<nl>"; break;
        case '\t': s += "<tab>"; break;
        case '\b': s += "<bs>"; break;
        case '\r': s += "<cr>"; break;
        case '\f': s += "<ff>"; break;
        default: s += *p;
        }
    }
    return "'" + s + "'";
}

// One line per word: word, format, nonalphabetic, capitalization, bits, then
// each analysis in held order as a|d|cat|p|fd|u|s.
std::string dumpWord(const AnalyzedWord* pWord) {
    if (pWord == nullptr)
        return "none";
    std::string s = "w=" + show(pWord->pszWord) + " f=" + show(pWord->pszFormat) +
                    " n=" + show(pWord->pszNonAlpha) + " c=" + std::to_string(pWord->iCapitalization) +
                    " bits=" + std::to_string(pWord->uiFieldsPresent) + " [";
    for (const WordAnalysis* p = pWord->pAnalyses; p; p = p->pNext) {
        s += show(p->pszAnalysis) + "|" + show(p->pszDecomposition) + "|" + show(p->pszCategory) +
             "|" + show(p->pszProperties) + "|" + show(p->pszFeatures) + "|" +
             show(p->pszUnderlyingForm) + "|" + show(p->pszSurfaceForm);
        if (p->pNext)
            s += "; ";
    }
    return s + "]";
}

std::string readOneWord(const std::string& text, const TextControl* pTextControl = nullptr) {
    InputText in(text);
    AnalyzedWord* pWord = readAnalyzedWord(in.pFile, pTextControl);
    std::string s = dumpWord(pWord);
    freeAnalyzedWord(pWord);
    return s;
}

// ---------------------------------------------------------------------------

TEST(AnalysisFileTest, RoundTripTwiceGivesTheOriginal) {
    const std::string original = readFixture("roundtrip.ana");
    ASSERT_FALSE(original.empty());
    // The fixture holds every field the writer knows, the ambiguous ones
    // with 0, 1 and several analyses, so that none can be lost unseen.
    std::set<std::string> kinds;
    std::istringstream lines(original);
    for (std::string line; std::getline(lines, line);) {
        std::size_t uiBlank = line.find(' ');
        if (line.empty() || line[0] == '\t' || uiBlank == std::string::npos) {
            kinds.insert(line.empty() || line[0] != '\t' ? line : "\t");  // bare markers, continuations
            continue;
        }
        std::string marker = line.substr(0, uiBlank);
        std::string value = line.substr(uiBlank + 1);
        kinds.insert(marker + (value.rfind("%0%", 0) == 0 ? "/0"
                               : value.rfind("%", 0) == 0 ? "/n"
                                                          : "/1"));
    }
    for (const char* pszMarker : {"\\a", "\\d", "\\cat", "\\p", "\\fd", "\\u", "\\s"})
        for (const char* pszKind : {"/0", "/1", "/n"})
            EXPECT_TRUE(kinds.count(std::string(pszMarker) + pszKind)) << pszMarker << pszKind;
    for (const char* pszKind : {"\\w/1", "\\f/1", "\\c/1", "\\n/1", "\\n", "\t"})
        EXPECT_TRUE(kinds.count(pszKind)) << pszKind;
    const std::string once = passThrough(original);
    // The first pass puts every ambiguous field in the opposite order.
    EXPECT_NE(once, original);
    EXPECT_NE(once.find("\\a %2%V(dog)%N(dog)%\n\\d %2%dog%dog%\n\\cat %2%V%N%\n\\p %2%pres%sg%\n"
                        "\\fd %2%vt%sg=yes%\n"),
              std::string::npos)
        << once;
    EXPECT_NE(once.find("\\a %3%A3%A2%A1%\n\\cat %3%Z%%X%\n"), std::string::npos) << once;
    EXPECT_EQ(passThrough(once), original);
}

TEST(AnalysisFileTest, RecordWithoutAnalysisMergesIntoTheNext) {
    const std::string expected = readFixture("merge.expected.ana");
    EXPECT_EQ(passThrough(readFixture("merge.ana")), expected);
    EXPECT_EQ(passThrough(passThrough(expected)), expected);
}

TEST(AnalysisFileTest, ReadsWords) {
    struct Case {
        const char* pszInput;
        const char* pszExpected;
    };
    const Case aCases[] = {
        // One analysis: no delimiters; the nonalphabetic field keeps its preset blank.
        {"\\a N(dog)\n\\cat N\n\\w dog\n\n",
         "w='dog' f=- n=' ' c=0 bits=34 ['N(dog)'|-|'N'|-|-|-|-]"},
        // Alternatives are held last first; every field pairs by position.
        {"\\a %2%A%B%\n\\d %2%a%b%\n\\cat %2%x%y%\n\\p %2%p1%p2%\n\\fd %2%f1%f2%\n\\u %2%u1%u2%\n"
         "\\s %2%s1%s2%\n\\w ab\n",
         "w='ab' f=- n=' ' c=0 bits=127 ['B'|'b'|'y'|'p2'|'f2'|'u2'|'s2'; "
         "'A'|'a'|'x'|'p1'|'f1'|'u1'|'s1']"},
        // Failures: the word comes from the analysis field, no analyses.
        {"\\a %0%dog%\n", "w='dog' f=- n=' ' c=0 bits=0 []"},
        {"\\a %1%dog%\n\\cat %0%%\n", "w='dog' f=- n=' ' c=0 bits=2 []"},
        {"\\a %0%dog%\n\\w Dog\n", "w='Dog' f=- n=' ' c=0 bits=32 []"},
        {"\\a %0%%\n", "w='' f=- n=- c=0 bits=0 []"},
        {"\\a %0%%\n\\n x\n", "w='' f=- n='x' c=0 bits=0 []"},
        // Fewer category alternatives than analyses: the last analysis has none.
        {"\\a %3%A%B%C%\n\\cat %2%x%y%\n",
         "w=- f=- n=' ' c=0 bits=2 ['C'|-|-|-|-|-|-; 'B'|-|'y'|-|-|-|-; 'A'|-|'x'|-|-|-|-]"},
        // More alternatives than analyses: the extra ones are dropped.
        {"\\a A\n\\cat %3%x%y%z%\n", "w=- f=- n=' ' c=0 bits=2 ['A'|-|'x'|-|-|-|-]"},
        // A field that is not ambiguous goes to the first analysis of the file.
        {"\\a %2%A%B%\n\\cat x\n", "w=- f=- n=' ' c=0 bits=2 ['B'|-|-|-|-|-|-; 'A'|-|'x'|-|-|-|-]"},
        // Surface forms: analyses past the last alternative copy the first one's.
        {"\\a %3%A%B%C%\n\\s sf\n",
         "w=- f=- n=' ' c=0 bits=64 ['C'|-|-|-|-|-|'sf'; 'B'|-|-|-|-|-|'sf'; 'A'|-|-|-|-|-|'sf']"},
        {"\\a %3%A%B%C%\n\\s %2%sa%sb%\n",
         "w=- f=- n=' ' c=0 bits=64 ['C'|-|-|-|-|-|'sa'; 'B'|-|-|-|-|-|'sb'; 'A'|-|-|-|-|-|'sa']"},
        {"\\a %0%w%\n\\s %0%%\n", "w='w' f=- n=' ' c=0 bits=64 []"},
        // Escapes and continuation lines in the format and nonalphabetic fields.
        {"\\a A\n\\f \\\\id\\n\n\t\\\\p\n\\n ,\\t\\b\\r\\f\\q\\\n",
         "w=- f='\\id<nl>\\p' n=',<tab><bs><cr><ff>q\\' c=0 bits=0 ['A'|-|-|-|-|-|-]"},
        {"\\a A\n\\n a\tb\n\tc\n", "w=- f=- n='abc' c=0 bits=0 ['A'|-|-|-|-|-|-]"},
        // Continuations only follow \f and \n.
        {"\\a A\n\\w x\n\ty\n", "w='x' f=- n=' ' c=0 bits=32 ['A'|-|-|-|-|-|-]"},
        {"\\a A\n\\n\n", "w=- f=- n=- c=0 bits=0 ['A'|-|-|-|-|-|-]"},
        {"\\a A\n\\c 12\n\\x other\n\\cat\n", "w=- f=- n=' ' c=12 bits=0 ['A'|-|-|-|-|-|-]"},
        // Later fields replace earlier ones; empty lines before \a are skipped.
        {"\n\n\\w one\n\n\\w two\n\\a A\n\\a B\n\n\\w three\n",
         "w='two' f=- n=' ' c=0 bits=32 ['B'|-|-|-|-|-|-]"},
        // Bad counts never read past the field.
        {"\\a %3%A%B%\n", "w=- f=- n=' ' c=0 bits=0 ['B'|-|-|-|-|-|-; 'A'|-|-|-|-|-|-]"},
        {"\\a %1000000000000%A%B%\n", "w=- f=- n=' ' c=0 bits=0 ['B'|-|-|-|-|-|-; 'A'|-|-|-|-|-|-]"},
        {"\\a %99999999999999999999999%A%\n", "w=- f=- n=' ' c=0 bits=0 ['A'|-|-|-|-|-|-]"},
        {"\\a %2%A%B", "w=- f=- n=' ' c=0 bits=0 ['B'|-|-|-|-|-|-; 'A'|-|-|-|-|-|-]"},
        {"\\a %2\n", "w=- f=- n=' ' c=0 bits=0 []"},
        {"\\a %1%dog", "w='dog' f=- n=' ' c=0 bits=0 []"},
        {"\\a %\n", "w='' f=- n=' ' c=0 bits=0 []"},
        {"\\a \n", "w=- f=- n=' ' c=0 bits=0 [''|-|-|-|-|-|-]"},
        // No analysis field before the end: nothing.
        {"\\w lost\n\\cat N\n\n", "none"},
        {"", "none"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(readOneWord(c.pszInput), c.pszExpected) << show(c.pszInput);
}

TEST(AnalysisFileTest, AmbiguityMarkerComesFromTheTextControl) {
    TextControl textControl;
    textControl.cAmbiguityMarker = '#';
    EXPECT_EQ(readOneWord("\\a #2#A#B#\n\\cat #2#x%#y#\n", &textControl),
              "w=- f=- n=' ' c=0 bits=2 ['B'|-|'y'|-|-|-|-; 'A'|-|'x%'|-|-|-|-]");
    EXPECT_EQ(passThrough("\\a #2#A#B#\n\\w ab\n\n", &textControl), "\\a #2#B#A#\n\\w ab\n\n");
    EXPECT_EQ(readOneWord("\\a %2%A%B%\n", &textControl),
              "w=- f=- n=' ' c=0 bits=0 ['%2%A%B%'|-|-|-|-|-|-]");
}

TEST(AnalysisFileTest, WritesFieldLines) {
    struct Case {
        const char* pszInput;
        const char* pszExpected;
    };
    const Case aCases[] = {
        // n = 0: the word in the analysis and decomposition lines, empty elsewhere;
        // a count of 1 in a failure is written back as 0.
        {"\\a %1%dog%\n\\d %1%dog%\n\\cat %1%dog%\n\\p x\n\\fd y\n\\u z\n",
         "\\a %0%dog%\n\\d %0%dog%\n\\cat %0%%\n\\p %0%%\n\\fd %0%%\n\\u %0%%\n\n"},
        {"\\a %0%%\n\\w \n", "\\a %0%%\n\\w \n\\n\n\n"},
        // n = 1: no delimiters, a missing value writes nothing.
        {"\\a A\n\\d \n\\p %0%%\n", "\\a A\n\\d \n\\p \n\n"},
        // n >= 2: count, each value followed by the delimiter.
        {"\\a %2%A%B%\n\\u %2%%u%\n", "\\a %2%B%A%\n\\u %2%u%%\n\n"},
        {"\\a %2%A%B%\n\\u %0%%\n", "\\a %2%B%A%\n\\u %2%%%\n\n"},
        // Surface forms are written back after the underlying forms, those
        // copied from the first analysis included.
        {"\\a A\n\\s sf\n\\w w\n", "\\a A\n\\s sf\n\\w w\n\n"},
        {"\\a %2%A%B%\n\\u %2%u1%u2%\n\\s s\n", "\\a %2%B%A%\n\\u %2%u2%u1%\n\\s %2%s%s%\n\n"},
        {"\\a %1%dog%\n\\s %2%x%y%\n", "\\a %0%dog%\n\\s %0%%\n\n"},
        // Capitalization 0 is not written.
        {"\\a A\n\\c 0\n", "\\a A\n\n"},
        {"\\a A\n\\n  \n", "\\a A\n\n"},
        {"\\a A\n\\n \n", "\\a A\n\\n \n\n"},
        // Escaped text with tab-indented continuation lines.
        {"\\a A\n\\f \\n\\nx\\ny\\n\n\\n \\t\\n\n",
         "\\a A\n\\f \\n\\n\n\tx\\n\n\ty\\n\n\\n \\t\\n\n\n"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(passThrough(c.pszInput), c.pszExpected) << show(c.pszInput);
}

TEST(AnalysisFileTest, EscapesReadBackToTheSameText) {
    const char* apszTexts[] = {
        "", " ", "plain", "a\nb", "\n", "\n\n\nx", "x\n\n", "\t\b\r\f\\", "\\n", "tab\tend\n\tnext",
        "caf\xc3\xa9\n\xc3\xa9t\xc3\xa9",
    };
    for (const char* pszText : apszTexts) {
        OutputText out;
        writeEscapedAnalysisText(out.pFile, pszText);
        std::string escaped = out.take();
        // Reading joins the continuation lines without their newline and tab.
        std::string raw;
        for (std::size_t i = 0; i < escaped.size(); ++i) {
            if (escaped.compare(i, 2, "\n\t") == 0) {
                ++i;
                continue;
            }
            raw += escaped[i];
        }
        // Raw tabs and newlines appear only as continuation breaks.
        for (std::size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] == '\n') {
                EXPECT_EQ(escaped.compare(i, 2, "\n\t"), 0) << show(pszText);
            }
            if (escaped[i] == '\t') {
                EXPECT_TRUE(i > 0 && escaped[i - 1] == '\n') << show(pszText);
            }
        }
        EXPECT_EQ(resolveAnalysisEscapes(raw), pszText) << show(pszText);
    }
}

TEST(AnalysisFileTest, HugeFieldAndFuzzedRecordsStayInBounds) {
    std::string big(1 << 20, 'x');
    std::string text = "\\a %2%" + big + "%B%\n\\f " + big + "\n\t" + big + "\n\\w w\n\n";
    InputText in(text);
    AnalyzedWord* pWord = readAnalyzedWord(in.pFile, nullptr);
    ASSERT_NE(pWord, nullptr);
    ASSERT_NE(pWord->pAnalyses, nullptr);
    EXPECT_STREQ(pWord->pAnalyses->pszAnalysis, "B");
    ASSERT_NE(pWord->pAnalyses->pNext, nullptr);
    EXPECT_EQ(std::string(pWord->pAnalyses->pNext->pszAnalysis), big);
    EXPECT_EQ(std::string(pWord->pszFormat), big + big);
    freeAnalyzedWord(pWord);

    // Records assembled from pieces of well- and ill-formed lines: every one
    // must read, write and read again without faults.
    const char* apszPieces[] = {
        "\\a %2%A%B%", "\\a %9%A%", "\\a %", "\\a %%%%", "\\a %0%", "\\a %1%w%x%", "\\cat %3%a",
        "\\d %2%%%%%%", "\\s %5%s%", "\\fd %x%y%", "\\w", "\\w q", "\\f \\", "\\n \\", "\t\\",
        "\t", "", "\\n", "\\c 99999999999999999999999", "\\c -", "\\u %4294967297%a%b%",
    };
    unsigned uiSeed = 12345;
    for (int iRound = 0; iRound < 300; ++iRound) {
        std::string input;
        for (int i = 0; i < 8; ++i) {
            uiSeed = uiSeed * 1103515245u + 12345u;
            input += apszPieces[(uiSeed >> 16) % (sizeof apszPieces / sizeof *apszPieces)];
            if ((uiSeed >> 8) % 5 != 0)
                input += "\n";
        }
        std::string once = passThrough(input);
        passThrough(once);
    }
}

TEST(TextControlTest, AnalysisFilesUseTheDefaults) {
    const TextControl& textControl = analysisTextControl();
    EXPECT_EQ(textControl.cAmbiguityMarker, '%');
    EXPECT_EQ(textControl.cDecompositionSeparator, '-');
    EXPECT_EQ(textControl.cFormatMarker, '\\');
    EXPECT_EQ(textControl.cBarChar, '|');
}

}  // namespace
}  // namespace trelvo
