// FILE DISAMBIGUATE's sentence step: readings from analyses, pruning of the
// analyses no parse used, and the records written back.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "grammar/grammar.h"
#include "lexicon/analysis_file.h"
#include "lexicon/disambiguate.h"
#include "lexicon/lexicon.h"
#include "support/settings.h"

namespace trelvo {
namespace {

constexpr const char szFinal[] = ".?!:;";

class DisambiguateSentenceTest : public testing::Test {
protected:
    void SetUp() override {
        settings.bQuiet = true;
        std::string name = std::string(TRELVO_TEST_DATA) + "/analysis/a.grm";
        ASSERT_EQ(loadGrammarFile(name.c_str(), &settings), 1);
    }
    void TearDown() override {
        freeGrammar(&settings);
        eraseLexicon(settings);
    }

    // Every sentence of the text disambiguated; returns what was written and
    // the parse counts ("2 0 1").
    std::string run(std::string text, std::string* pCounts, bool bWriteParses = false) {
        FILE* pInput = fmemopen(text.data(), text.size(), "r");
        char* pBuffer = nullptr;
        size_t uiSize = 0;
        FILE* pOutput = open_memstream(&pBuffer, &uiSize);
        {
            AnalysisSentenceReader reader(pInput, "t.ana");
            while (AnalyzedWord** ppWords = readAnalysisSentence(&reader, szFinal, nullptr, nullptr)) {
                int iParses = disambiguateSentence(ppWords, pOutput, nullptr, false, bWriteParses,
                                                   nullptr, settings);
                if (!pCounts->empty())
                    *pCounts += " ";
                *pCounts += std::to_string(iParses);
            }
        }
        std::fclose(pOutput);
        std::fclose(pInput);
        std::string out(pBuffer, uiSize);
        std::free(pBuffer);
        return out;
    }

    TrelSettings settings;
};

TEST_F(DisambiguateSentenceTest, KeepsTheAnalysesTheParsesUsed) {
    struct Case {
        const char* pszInput;
        const char* pszCounts;
        const char* pszOutput;
    };
    const Case aCases[] = {
        // Three analyses, the parses use the first and the third: those two
        // stay, written back in the reverse of the file order as always.
        {"\\a PRO\n\\cat PRO\n\\fd pl\n\\w they\n\n"
         "\\a %3%V1%N2%V3%\n\\cat %3%V%N%V%\n\\fd %3%pl%pl%pl%\n\\w fish\n\\n .\n\n",
         "2",
         "\\a PRO\n\\cat PRO\n\\fd pl\n\\w they\n\n"
         "\\a %2%V3%V1%\n\\cat %2%V%V%\n\\fd %2%pl%pl%\n\\w fish\n\\n .\n\n"},
        // One analysis used of two: written without delimiters.
        {"\\a DET\n\\cat DET\n\\w the\n\n\\a %2%N%V%\n\\cat %2%N%V%\n\\fd %2%sg%sg%\n\\w dog\n\n"
         "\\a V\n\\cat V\n\\fd sg\n\\w sleeps\n\\n .\n\n",
         "1",
         "\\a DET\n\\cat DET\n\\w the\n\n\\a N\n\\cat N\n\\fd sg\n\\w dog\n\n"
         "\\a V\n\\cat V\n\\fd sg\n\\w sleeps\n\\n .\n\n"},
        // Agreement rules out an analysis by its features.
        {"\\a %2%Nsg%Npl%\n\\cat %2%N%N%\n\\fd %2%sg%pl%\n\\w sheep\n\n\\a V\n\\cat V\n\\fd pl\n\\w run\n\\n .\n\n",
         "1", "\\a Npl\n\\cat N\n\\fd pl\n\\w sheep\n\n\\a V\n\\cat V\n\\fd pl\n\\w run\n\\n .\n\n"},
        // An unanalysed word reads FAIL: no parse, and everything is kept.
        {"\\a %2%N1%N2%\n\\cat %2%N%N%\n\\w birds\n\n\\a %0%xyzzy%\n\\d %0%xyzzy%\n\\w xyzzy\n\\n .\n\n",
         "0",
         "\\a %2%N2%N1%\n\\cat %2%N%N%\n\\w birds\n\n\\a %0%xyzzy%\n\\d %0%xyzzy%\n\\w xyzzy\n\\n .\n\n"},
        // A template with alternatives gives an analysis several readings, all
        // numbered like it: whichever of them a parse uses keeps the analysis.
        {"\\a PRO\n\\cat PRO\n\\fd pl\n\\w we\n\n\\a %2%AUX1%N1%\n\\cat %2%AUX%N%\n\\w can\n\\n .\n\n",
         "1", "\\a PRO\n\\cat PRO\n\\fd pl\n\\w we\n\n\\a AUX1\n\\cat AUX\n\\w can\n\\n .\n\n"},
        {"\\a PRO\n\\cat PRO\n\\fd sg\n\\w it\n\n\\a %2%AUX1%N1%\n\\cat %2%AUX%N%\n\\w can\n\\n .\n\n",
         "1", "\\a PRO\n\\cat PRO\n\\fd sg\n\\w it\n\n\\a AUX1\n\\cat AUX\n\\w can\n\\n .\n\n"},
        // An analysis without a category gives no reading and goes when the
        // sentence parses; one with a category that no rule wants goes too.
        {"\\a PRO\n\\cat PRO\n\\w we\n\n\\a %3%V%X%Q%\n\\cat %3%V%%Q%\n\\w go\n\\n !\n\n", "1",
         "\\a PRO\n\\cat PRO\n\\w we\n\n\\a V\n\\cat V\n\\w go\n\\n !\n\n"},
    };
    for (const Case& c : aCases) {
        std::string counts;
        EXPECT_EQ(run(c.pszInput, &counts), c.pszOutput) << c.pszInput;
        EXPECT_EQ(counts, c.pszCounts) << c.pszInput;
    }
}

TEST_F(DisambiguateSentenceTest, SentenceNumberRunsAcrossCalls) {
    std::string counts;
    unsigned uiBefore = getDisambiguateSentenceNumber();
    run("\\a PRO\n\\cat PRO\n\\w we\n\\n .\n\n\\a V\n\\cat V\n\\w go\n\\n .\n\n", &counts);
    run("\\a PRO\n\\cat PRO\n\\w we\n\\n .\n\n", &counts);
    EXPECT_EQ(getDisambiguateSentenceNumber(), uiBefore + 3);
    EXPECT_EQ(counts, "0 0 0");
}

TEST_F(DisambiguateSentenceTest, DisplaySwitchesComeBack) {
    settings.uFeatureDisplay = 9;
    settings.bGlossesPresent = false;
    std::string counts;
    run("\\a PRO\n\\cat PRO\n\\w we\n\n\\a V\n\\cat V\n\\w go\n\\n .\n\n", &counts, true);
    EXPECT_EQ(counts, "1");
    EXPECT_EQ(settings.uFeatureDisplay, 9);
    EXPECT_FALSE(settings.bGlossesPresent);
}

}  // namespace
}  // namespace trelvo
