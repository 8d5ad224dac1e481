// Reading analysis files a sentence at a time.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lexicon/analysis_file.h"

namespace trelvo {
namespace {

constexpr const char szFinal[] = ".?!:;";

// Every sentence of the text as "word word ..|word ..", failures shown with
// a trailing "!" and words without a word text as "?".
struct SentenceRun {
    std::string sentences;
    std::string log;
};

SentenceRun readSentences(std::string text) {
    FILE* pInput = fmemopen(text.data(), text.size(), "r");
    char* pLog = nullptr;
    size_t uiLog = 0;
    FILE* pLogFile = open_memstream(&pLog, &uiLog);
    SentenceRun run;
    {
        AnalysisSentenceReader reader(pInput, "t.ana");
        while (AnalyzedWord** ppWords = readAnalysisSentence(&reader, szFinal, nullptr, pLogFile)) {
            if (!run.sentences.empty())
                run.sentences += "|";
            for (AnalyzedWord** pp = ppWords; *pp; ++pp) {
                if (pp != ppWords)
                    run.sentences += " ";
                run.sentences += (*pp)->pszWord ? (*pp)->pszWord : "?";
                if ((*pp)->pAnalyses == nullptr)
                    run.sentences += "!";
            }
        }
    }
    std::fclose(pLogFile);
    run.log.assign(pLog, uiLog);
    std::free(pLog);
    std::fclose(pInput);
    return run;
}

std::string record(const char* pszAnalysis, const char* pszWord, const char* pszNonAlpha = nullptr) {
    std::string s = std::string("\\a ") + pszAnalysis + "\n";
    if (pszWord)
        s += std::string("\\w ") + pszWord + "\n";
    if (pszNonAlpha)
        s += std::string("\\n ") + pszNonAlpha + "\n";
    return s + "\n";
}

TEST(AnalysisSentenceTest, SentencesEndAtFinalCharacters) {
    struct Case {
        std::string text;
        const char* pszExpected;
    };
    const Case aCases[] = {
        {record("A", "the") + record("N", "dog") + record("V", "barks", ".") + record("N", "cats") +
             record("V", "sleep"),
         "the dog barks|cats sleep"},
        // Each final character ends a sentence, anywhere in the nonalphabetic text.
        {record("A", "a", "?") + record("A", "b", "!") + record("A", "c", " : ") + record("A", "d", ";\\n") +
             record("A", "e", ","),
         "a|b|c|d|e"},
        // An empty nonalphabetic field or a plain blank ends nothing.
        {"\\a A\n\\w a\n\\n\n\n" + record("A", "b", "."), "a b"},
        // A failure record is a word of its sentence.
        {record("A", "I") + record("%0%xyzzy%", nullptr) + record("V", "go", "."),
         "I xyzzy! go"},
        {record("%1%plugh%", nullptr, "."), "plugh!"},
        // A record with no word, analyses or forms ends the sentence and is
        // dropped; before the first word it is skipped.
        {record("%0%%", nullptr) + record("A", "a") + record("%0%%", nullptr) + record("A", "b") +
             record("%0%%", nullptr) + record("%0%%", nullptr),
         "a|b"},
        {record("%2%", nullptr) + record("A", "a"), "a"},
        {"", ""},
        {record("%0%%", nullptr), ""},
        // A record without an analysis line joins the next one.
        {"\\w lost\n\n" + record("A", "kept", "."), "kept"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(readSentences(c.text).sentences, c.pszExpected) << c.text;
}

// Long sentences outgrow the word array several times over.
TEST(AnalysisSentenceTest, LongSentenceIsKeptWhole) {
    std::string text;
    std::string expected;
    for (int i = 0; i < 57; ++i) {
        text += record("A", ("w" + std::to_string(i)).c_str());
        expected += (i ? " w" : "w") + std::to_string(i);
    }
    EXPECT_EQ(readSentences(text + record("A", "end", ".")).sentences, expected + " end");
}

// The warning names the file, the sentence (from 1) and the word (from 1);
// it goes to the console and the log.
TEST(AnalysisSentenceTest, MissingWordIsReportedWithItsPosition) {
    std::string text = record("A", "one", ".") + record("A", "two") + record("B", nullptr) +
                       record("%2%C%D%", nullptr, ".");
    testing::internal::CaptureStderr();
    SentenceRun run = readSentences(text);
    std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.sentences, "one|two ? ?");
    const std::string expected =
        "\nWARNING: in t.ana\nZANDOR analysis file is missing the \\w field in s 2 w 2\n"
        "\nWARNING: in t.ana\nZANDOR analysis file is missing the \\w field in s 2 w 3\n";
    EXPECT_EQ(run.log, expected);
    EXPECT_EQ(console, expected);
}

// Sentence numbers start again at 1 for every file.
TEST(AnalysisSentenceTest, SentenceNumbersRestartPerFile) {
    std::string text = record("B", nullptr, ".");
    testing::internal::CaptureStderr();
    SentenceRun first = readSentences(text);
    SentenceRun second = readSentences(text);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(first.log, "\nWARNING: in t.ana\nZANDOR analysis file is missing the \\w field in s 1 w 1\n");
    EXPECT_EQ(second.log, first.log);
}

// The words of one sentence are released when the next is read.
TEST(AnalysisSentenceTest, EveryCallReplacesTheWords) {
    std::string text = record("A", "a", ".") + record("A", "b", ".");
    FILE* pInput = fmemopen(text.data(), text.size(), "r");
    AnalysisSentenceReader reader(pInput, "t.ana");
    AnalyzedWord** ppFirst = readAnalysisSentence(&reader, szFinal, nullptr, nullptr);
    ASSERT_NE(ppFirst, nullptr);
    EXPECT_STREQ(ppFirst[0]->pszWord, "a");
    AnalyzedWord** ppSecond = readAnalysisSentence(&reader, szFinal, nullptr, nullptr);
    ASSERT_NE(ppSecond, nullptr);
    EXPECT_STREQ(ppSecond[0]->pszWord, "b");
    EXPECT_EQ(ppSecond[1], nullptr);
    EXPECT_EQ(readAnalysisSentence(&reader, szFinal, nullptr, nullptr), nullptr);
    EXPECT_EQ(readAnalysisSentence(&reader, szFinal, nullptr, nullptr), nullptr);
    std::fclose(pInput);
}

}  // namespace
}  // namespace trelvo
