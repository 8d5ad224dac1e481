// Reading and writing analysis files (see analysis_file.h for the format).

#include "lexicon/analysis_file.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "support/memory.h"
#include "support/message.h"
#include "support/platform.h"
#include "support/textfile.h"
#include "textin/text_control.h"

namespace trelvo {

namespace {

// ---------------------------------------------------------------------------
// Raw records
// ---------------------------------------------------------------------------

// Field markers with their blank, indexed like AnalysisRawField.
constexpr const char* apszMarkers_m[RAW_FIELD_COUNT] = {
    "\\a ", "\\d ", "\\cat ", "\\p ", "\\fd ", "\\u ", "\\s ", "\\w ", "\\f ", "\\c ", "\\n ",
};

// The field a line sets, or RAW_FIELD_COUNT when it is no field line.
unsigned matchFieldMarker(const char* pszLine) {
    // The blank at the end of each marker is part of the comparison. It keeps "\c " from matching
    // a line such as "\cat N", so the order of the table does not matter, and a marker with
    // nothing after it is not matched here.
    for (unsigned i = 0; i < RAW_FIELD_COUNT; ++i)
        if (std::strncmp(pszLine, apszMarkers_m[i], std::strlen(apszMarkers_m[i])) == 0)
            return i;
    return RAW_FIELD_COUNT;
}

char cMarkerOf(const TextControl* pTextControl) {
    return pTextControl != nullptr ? pTextControl->cAmbiguityMarker : cDefaultAmbiguityMarker_g;
}

// ---------------------------------------------------------------------------
// Ambiguous fields
// ---------------------------------------------------------------------------

// Reads the count of an ambiguous field that begins with d: the digits after
// the first delimiter, saturated so that a huge count cannot overflow.  The
// alternatives start after the second delimiter (*puiStart; npos when the
// field has no second delimiter).
unsigned long long readAlternativeCount(std::string_view field, char d, std::size_t* puiStart) {
    // The field must begin with d, since reading starts at index 1. For "%2%ab%cd%" with '%' as d,
    // the count is 2, the second delimiter is at index 2 and *puiStart becomes 3. Without digits
    // the count is 0.
    unsigned long long ullCount = 0;
    std::size_t i = 1;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        // Below this bound one more digit gives a value under 10 to the 16th, which fits the type.
        // Further digits are still stepped over but no longer change the count.
        if (ullCount < 1000000000000000ULL)
            ullCount = ullCount * 10 + static_cast<unsigned>(field[i] - '0');
    }
    std::size_t uiSecond = field.find(d, 1);
    *puiStart = uiSecond == std::string_view::npos ? uiSecond : uiSecond + 1;
    return ullCount;
}

// Splits a field into its alternatives, in file order.  A field that does
// not begin with d is one alternative; one that begins with d and counts
// fewer than 2 has none.  The count only bounds the split: a field that
// holds fewer alternatives than it claims gives those it holds, and a last
// alternative cut off before its delimiter still counts.
std::vector<std::string_view> splitAlternatives(std::string_view field, char d) {
    // The views point into the text behind field, so that text must outlive the result.
    // "%2%ab%cd%" gives "ab" from index 3 and "cd" from index 6, then stops at index 9, the end.
    // In "%2%%x%" the first alternative is empty but still takes its place, which keeps the
    // alternatives of different fields lined up by index.
    std::vector<std::string_view> aAlternatives;
    // An empty field also takes this way out and gives one empty alternative, not none.
    if (field.empty() || field[0] != d) {
        aAlternatives.push_back(field);
        return aAlternatives;
    }
    std::size_t uiPos = 0;
    unsigned long long ullCount = readAlternativeCount(field, d, &uiPos);
    if (ullCount < 2 || uiPos == std::string_view::npos)
        return aAlternatives;
    while (aAlternatives.size() < ullCount && uiPos < field.size()) {
        std::size_t uiEnd = field.find(d, uiPos);
        if (uiEnd == std::string_view::npos) {
            aAlternatives.push_back(field.substr(uiPos));
            break;
        }
        aAlternatives.push_back(field.substr(uiPos, uiEnd - uiPos));
        uiPos = uiEnd + 1;
    }
    return aAlternatives;
}

// True when an analysis field says the analyzer found nothing (d, a count
// below 2, d, word, d).  *pWord receives the word.
bool isFailureField(std::string_view field, char d, std::string_view* pWord) {
    // "%0%dog%" is a failure with the word "dog", and so is "%1%dog%", because a real single
    // analysis is written without delimiters. A field with no second delimiter, such as "%0", is a
    // failure with an empty word. *pWord is left untouched when the result is false.
    if (field.empty() || field[0] != d)
        return false;
    std::size_t uiStart = 0;
    if (readAlternativeCount(field, d, &uiStart) >= 2)
        return false;
    if (uiStart == std::string_view::npos) {
        *pWord = std::string_view();
        return true;
    }
    // If the closing delimiter is absent, the word runs to the end of the field; substr takes npos
    // as "all the rest".
    std::size_t uiEnd = field.find(d, uiStart);
    *pWord = field.substr(uiStart, uiEnd == std::string_view::npos ? uiEnd : uiEnd - uiStart);
    return true;
}

char* copyText(std::string_view text) {
    char* psz = static_cast<char*>(allocMemory(text.size() + 1));
    // An empty view can carry a null data pointer, as the word of a failure field may, and memcpy
    // must not be given one even for zero bytes.
    if (!text.empty())
        std::memcpy(psz, text.data(), text.size());
    return psz;
}

// The i-th alternatives of one ambiguous field go into the i-th analyses (in
// file order); extra alternatives are dropped.  Returns how many were stored.
std::size_t storeAlternatives(const std::string& field, char d,
                              const std::vector<WordAnalysis*>& apAnalyses,
                              char* WordAnalysis::*pMember) {
    // The member pointer lets one function fill any of the text members. Each analysis gets its
    // own copy, which freeWordAnalyses later frees. A field without delimiters is one alternative,
    // so with three analyses only the first receives it and the result is 1; after a failure field
    // there are no analyses and nothing is stored.
    std::vector<std::string_view> aAlternatives = splitAlternatives(field, d);
    std::size_t uiStored = 0;
    for (; uiStored < aAlternatives.size() && uiStored < apAnalyses.size(); ++uiStored)
        apAnalyses[uiStored]->*pMember = copyText(aAlternatives[uiStored]);
    return uiStored;
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

// One ambiguous field line for the analyses in their held order.
void writeFieldLine(FILE* pOutput, const char* pszMarker, const WordAnalysis* pAnalyses,
                    char* WordAnalysis::*pMember, bool bWordOnFailure, const char* pszWord, char d) {
    // The number of analyses picks the layout that splitAlternatives and isFailureField can tell
    // apart. With '%' as d, none gives "%0%dog%" or "%0%%", one gives the bare text, and two give
    // "%2%ab%cd%".
    unsigned uiCount = countWordAnalyses(pAnalyses);
    if (uiCount == 0) {
        if (bWordOnFailure)
            std::fprintf(pOutput, "%s%c0%c%s%c\n", pszMarker, d, d, pszWord ? pszWord : "", d);
        else
            std::fprintf(pOutput, "%s%c0%c%c\n", pszMarker, d, d, d);
        return;
    }
    std::fputs(pszMarker, pOutput);
    if (uiCount == 1) {
        if (pAnalyses->*pMember != nullptr)
            std::fputs(pAnalyses->*pMember, pOutput);
    } else {
        std::fprintf(pOutput, "%c%u%c", d, uiCount, d);
        for (const WordAnalysis* p = pAnalyses; p != nullptr; p = p->pNext) {
            if (p->*pMember != nullptr)
                std::fputs(p->*pMember, pOutput);
            // The delimiter is written even after a null member, so the later alternatives keep
            // their positions.
            std::fputc(d, pOutput);
        }
    }
    std::fputc('\n', pOutput);
}

}  // namespace

// ---------------------------------------------------------------------------
// Escapes
// ---------------------------------------------------------------------------

std::string resolveAnalysisEscapes(const std::string& raw) {
    // Undoes writeEscapedAnalysisText. Any character after a backslash other than the five letters
    // below stands for itself, which turns a doubled backslash into one.
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\t' || c == '\n')
            continue;  // layout only, never part of the value
        // A backslash that is the last character has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 >= raw.size()) {
            value.push_back(c);
            continue;
        }
        c = raw[++i];
        switch (c) {
        case 'n': value.push_back('\n'); break;
        case 'b': value.push_back('\b'); break;
        case 'f': value.push_back('\f'); break;
        case 'r': value.push_back('\r'); break;
        case 't': value.push_back('\t'); break;
        default: value.push_back(c); break;
        }
    }
    return value;
}

// The text must not be null. A newline in it becomes the two characters "\n", so a real line break
// in the output is layout only: "a", newline, "b" is written as "a\n", a line break, a tab and
// "b". The reader joins the two lines again, and resolveAnalysisEscapes restores the newline.
void writeEscapedAnalysisText(FILE* pOutput, const char* pszText) {
    bool bAfterNewline = false;
    for (const char* p = pszText; *p != '\0'; ++p) {
        char c = *p;
        // Text after a run of newlines goes on a tab-indented continuation
        // line, so that a reader sees the lines the text describes.
        if (c != '\n' && bAfterNewline)
            std::fputs("\n\t", pOutput);
        bAfterNewline = c == '\n';
        switch (c) {
        case '\b': std::fputs("\\b", pOutput); break;
        case '\t': std::fputs("\\t", pOutput); break;
        case '\r': std::fputs("\\r", pOutput); break;
        case '\f': std::fputs("\\f", pOutput); break;
        case '\\': std::fputs("\\\\", pOutput); break;
        case '\n': std::fputs("\\n", pOutput); break;
        default: std::fputc(c, pOutput); break;
        }
    }
}

// ---------------------------------------------------------------------------
// Reading one record and one word
// ---------------------------------------------------------------------------

std::optional<AnalysisRecord> readAnalysisRecord(FILE* pInput) {
    AnalysisRecord record;
    // A record without a "\n" line means one blank after the word; writeAnalyzedWord leaves the
    // line out in just that case.
    record.aFields[RAW_NONALPHA] = " ";
    bool bPresetNonAlpha = true;  // the nonalphabetic field still holds the preset blank
    bool bHaveAnalysis = false;
    // Remembers which field a tab-indented line continues. The count value means that no field has
    // been seen yet.
    unsigned uiLastField = RAW_FIELD_COUNT;
    const char* pszLine;
    while ((pszLine = readLine(pInput, nullptr, '\0')) != nullptr) {
        if (*pszLine == '\0') {
            if (bHaveAnalysis)
                break;
            continue;  // a record does not end before its analysis line
        }
        if (*pszLine == '\t') {
            // Only the two fields that writeEscapedAnalysisText can spread over several lines are
            // continued; after other fields a tab line is dropped. The leading tab is layout and
            // is not appended.
            if (uiLastField == RAW_FORMAT || uiLastField == RAW_NONALPHA) {
                std::optional<std::string>& field = record.aFields[uiLastField];
                // The field is without a value after a bare "\n" line, and the continuation then
                // starts it.
                if (field)
                    field->append(pszLine + 1);
                else
                    field = pszLine + 1;
                if (uiLastField == RAW_NONALPHA)
                    bPresetNonAlpha = false;
            }
            continue;
        }
        // The marker without its blank cannot match in matchFieldMarker, so it is tested here. It
        // removes the preset blank and leaves the field without a value, which is different from
        // an empty text.
        if (std::strcmp(pszLine, "\\n") == 0) {
            record.aFields[RAW_NONALPHA].reset();
            bPresetNonAlpha = false;
            uiLastField = RAW_NONALPHA;
            continue;
        }
        unsigned uiField = matchFieldMarker(pszLine);
        if (uiField == RAW_FIELD_COUNT)
            continue;  // not a field of ours
        // The text is copied into the record, so it does not depend on the line buffer. A marker
        // that occurs twice in a record keeps its last value.
        record.aFields[uiField] = pszLine + std::strlen(apszMarkers_m[uiField]);
        uiLastField = uiField;
        if (uiField == RAW_ANALYSIS)
            bHaveAnalysis = true;
        else if (uiField == RAW_NONALPHA)
            bPresetNonAlpha = false;
    }
    // Reached with no analysis line only when the input has ended, so fields read after the last
    // full record are dropped.
    if (!bHaveAnalysis)
        return std::nullopt;
    // An empty failure that has no "\n" line of its own does not get the preset blank. This lets
    // an entirely empty record be told from a word followed by a blank.
    if (*record.aFields[RAW_ANALYSIS] == "%0%%" && bPresetNonAlpha)
        record.aFields[RAW_NONALPHA].reset();
    return record;
}

AnalyzedWord* readAnalyzedWord(FILE* pInput, const TextControl* pTextControl) {
    // The views made below point into the strings of this record, so it has to live until they
    // have all been copied. A record always has its analysis field, which is why that one is used
    // without a test.
    std::optional<AnalysisRecord> record = readAnalysisRecord(pInput);
    if (!record)
        return nullptr;
    const char d = cMarkerOf(pTextControl);
    auto* pWord = new AnalyzedWord{};
    std::optional<std::string>* aFields = record->aFields;

    // The analyses in file order while they are filled; linked in reverse.
    std::vector<WordAnalysis*> apAnalyses;
    std::string_view failureWord;
    // A failure gives a word but no analyses, so apAnalyses stays empty and the fields below store
    // nothing. An empty analysis field is no failure: it gives one analysis with empty text.
    if (isFailureField(*aFields[RAW_ANALYSIS], d, &failureWord)) {
        pWord->pszWord = copyText(failureWord);
    } else {
        for (std::string_view alternative : splitAlternatives(*aFields[RAW_ANALYSIS], d)) {
            auto* pAnalysis = new WordAnalysis{};
            pAnalysis->pszAnalysis = copyText(alternative);
            apAnalyses.push_back(pAnalysis);
        }
    }

    struct OptionalField {
        AnalysisRawField eField;
        char* WordAnalysis::*pMember;
        unsigned uiBit;
    };
    static constexpr OptionalField aOptional[] = {
        {RAW_DECOMPOSITION, &WordAnalysis::pszDecomposition, ANALYSIS_FIELD_DECOMPOSITION},
        {RAW_CATEGORY, &WordAnalysis::pszCategory, ANALYSIS_FIELD_CATEGORY},
        {RAW_PROPERTIES, &WordAnalysis::pszProperties, ANALYSIS_FIELD_PROPERTIES},
        {RAW_FEATURES, &WordAnalysis::pszFeatures, ANALYSIS_FIELD_FEATURES},
        {RAW_UNDERLYING, &WordAnalysis::pszUnderlyingForm, ANALYSIS_FIELD_UNDERLYING},
    };
    for (const OptionalField& optional : aOptional) {
        if (!aFields[optional.eField])
            continue;
        storeAlternatives(*aFields[optional.eField], d, apAnalyses, optional.pMember);
        // The bit records that the line was there, even if no alternative could be stored, so that
        // writeAnalyzedWord writes the line again for a word without analyses.
        pWord->uiFieldsPresent |= optional.uiBit;
    }
    if (aFields[RAW_SURFACE]) {
        std::size_t uiStored =
            storeAlternatives(*aFields[RAW_SURFACE], d, apAnalyses, &WordAnalysis::pszSurfaceForm);
        // One surface form usually serves all analyses: "\s dogs" with three of them fills the
        // first, and the other two get copies of it. They must be separate copies because each
        // analysis frees its own. With nothing stored there is no first form to copy.
        if (uiStored > 0)
            for (std::size_t i = uiStored; i < apAnalyses.size(); ++i)
                apAnalyses[i]->pszSurfaceForm = duplicateString(apAnalyses[0]->pszSurfaceForm);
        pWord->uiFieldsPresent |= ANALYSIS_FIELD_SURFACE;
    }
    // An explicit word field wins over the word taken from a failure field, which is released
    // before it is replaced.
    if (aFields[RAW_WORD]) {
        freeMemory(pWord->pszWord);
        pWord->pszWord = copyText(*aFields[RAW_WORD]);
        pWord->uiFieldsPresent |= ANALYSIS_FIELD_WORD;
    }
    // Escapes are resolved only now, after continuation lines have been joined, and only in this
    // field and the nonalphabetic one. The other fields are taken as they stand.
    if (aFields[RAW_FORMAT])
        pWord->pszFormat = copyText(resolveAnalysisEscapes(*aFields[RAW_FORMAT]));
    if (aFields[RAW_NONALPHA])
        pWord->pszNonAlpha = copyText(resolveAnalysisEscapes(*aFields[RAW_NONALPHA]));
    // Text without a number gives 0, the value for which writeAnalyzedWord leaves the line out.
    if (aFields[RAW_CAPITALIZATION])
        pWord->iCapitalization = std::strtol(aFields[RAW_CAPITALIZATION]->c_str(), nullptr, 10);

    // Each analysis is put in front of the ones before it, so "%2%ab%cd%" ends as the list "cd",
    // "ab". This has to wait until the fields are stored, because their alternatives are matched
    // by file order.
    for (WordAnalysis* pAnalysis : apAnalyses) {
        pAnalysis->pNext = pWord->pAnalyses;
        pWord->pAnalyses = pAnalysis;
    }
    return pWord;
}

// ---------------------------------------------------------------------------
// Reading a sentence
// ---------------------------------------------------------------------------

namespace {

bool hasText(const char* psz) { return psz != nullptr && *psz != '\0'; }

// The array ends with a null pointer, so a null first entry means that it holds no forms.
bool hasForms(const AnalyzedWord* pWord) {
    return pWord->ppszForms != nullptr && pWord->ppszForms[0] != nullptr;
}

// Frees the words but keeps the array for the next sentence. It stops at the first null, so the
// words must lie without gaps from the start and a null must follow them.
void releaseSentenceWords(AnalysisSentenceReader* pReader) {
    if (pReader->ppWords == nullptr)
        return;
    for (AnalyzedWord** pp = pReader->ppWords; *pp != nullptr; ++pp) {
        freeAnalyzedWord(*pp);
        *pp = nullptr;
    }
}

}  // namespace

// The words are found through the array, so they go first. The file stays open.
AnalysisSentenceReader::~AnalysisSentenceReader() {
    releaseSentenceWords(this);
    freeMemory(ppWords);
}

AnalyzedWord** readAnalysisSentence(AnalysisSentenceReader* pReader, const char* pszFinalChars,
                                    const TextControl* pTextControl, FILE* pLogFile) {
    // The words of the previous sentence end here; a caller must not keep pointers to them across
    // calls.
    releaseSentenceWords(pReader);
    // Stored in the reader only when the sentence turns out to have words, so a call that finds
    // none does not use up a number.
    const unsigned uiSentence = pReader->uiSentence + 1;
    unsigned uiCount = 0;
    AnalyzedWord* pWord;
    while ((pWord = readAnalyzedWord(pReader->pFile, pTextControl)) != nullptr) {
        bool bHasAnalysis = pWord->pAnalyses != nullptr && hasText(pWord->pAnalyses->pszAnalysis);
        bool bHasWord = hasText(pWord->pszWord);
        if (!bHasWord && !bHasAnalysis && !hasForms(pWord)) {
            // A record with nothing in it ends the sentence and is dropped.
            // Before the first word it would make an empty sentence: skip it.
            freeAnalyzedWord(pWord);
            if (uiCount > 0)
                break;
            continue;
        }
        // The word is reported but still kept, since it has an analysis. Sentence and word are
        // both counted from 1 in the message.
        if (!bHasWord && !hasForms(pWord)) {
            static constexpr const char szMissingWord[] =
                "\nWARNING: in %s\nZANDOR analysis file is missing the \\w field in s %u w %u\n";
            const char* pszName = pReader->pszFileName ? pReader->pszFileName : "";
            reportError(MESSAGE_WARNING, szMissingWord, pszName, uiSentence, uiCount + 1);
            if (pLogFile != nullptr)
                std::fprintf(pLogFile, szMissingWord, pszName, uiSentence, uiCount + 1);
        }
        // Adding this word needs index uiCount for it and uiCount + 1 for the null. From an empty
        // array it grows to 10 at the first word and to 20 at the tenth.
        if (uiCount + 1 >= pReader->uiCapacity) {
            // Grows ten entries at a time, always with room for the ending null.
            unsigned uiNew = pReader->uiCapacity + 10;
            pReader->ppWords = static_cast<AnalyzedWord**>(
                reallocMemory(pReader->ppWords, uiNew * sizeof(AnalyzedWord*)));
            // The entries gained by reallocMemory are set to null here, because the end of the
            // list is found by its first null and no terminator is written after the words.
            for (unsigned i = pReader->uiCapacity; i < uiNew; ++i)
                pReader->ppWords[i] = nullptr;
            pReader->uiCapacity = uiNew;
        }
        pReader->ppWords[uiCount++] = pWord;
        // One final character anywhere in the text after the word is enough: with ".!?" as the
        // set, ". " ends the sentence, and the word before it belongs to it. With a null set, only
        // an empty record or the end of the file ends one.
        if (pWord->pszNonAlpha != nullptr && pszFinalChars != nullptr &&
            std::strpbrk(pWord->pszNonAlpha, pszFinalChars) != nullptr)
            break;
    }
    if (uiCount == 0)
        return nullptr;
    pReader->uiSentence = uiSentence;
    return pReader->ppWords;
}

// ---------------------------------------------------------------------------
// Writing one word
// ---------------------------------------------------------------------------

void writeAnalyzedWord(FILE* pOutput, const char* pszFileName, const AnalyzedWord* pWord,
                       const TextControl* pTextControl) {
    const char d = cMarkerOf(pTextControl);
    const WordAnalysis* pAnalyses = pWord->pAnalyses;
    // The analysis line is written even for a word without analyses, because readAnalysisRecord
    // does not end a record before it has seen one. For such a word it carries the word itself, as
    // the decomposition line does.
    writeFieldLine(pOutput, "\\a ", pAnalyses, &WordAnalysis::pszAnalysis, true, pWord->pszWord, d);
    if (pWord->uiFieldsPresent & ANALYSIS_FIELD_DECOMPOSITION)
        writeFieldLine(pOutput, "\\d ", pAnalyses, &WordAnalysis::pszDecomposition, true,
                       pWord->pszWord, d);
    if (pWord->uiFieldsPresent & ANALYSIS_FIELD_CATEGORY)
        writeFieldLine(pOutput, "\\cat ", pAnalyses, &WordAnalysis::pszCategory, false, nullptr, d);
    if (pWord->uiFieldsPresent & ANALYSIS_FIELD_PROPERTIES)
        writeFieldLine(pOutput, "\\p ", pAnalyses, &WordAnalysis::pszProperties, false, nullptr, d);
    if (pWord->uiFieldsPresent & ANALYSIS_FIELD_FEATURES)
        writeFieldLine(pOutput, "\\fd ", pAnalyses, &WordAnalysis::pszFeatures, false, nullptr, d);
    if (pWord->uiFieldsPresent & ANALYSIS_FIELD_UNDERLYING)
        writeFieldLine(pOutput, "\\u ", pAnalyses, &WordAnalysis::pszUnderlyingForm, false, nullptr,
                       d);
    if (pWord->uiFieldsPresent & ANALYSIS_FIELD_SURFACE)
        writeFieldLine(pOutput, "\\s ", pAnalyses, &WordAnalysis::pszSurfaceForm, false, nullptr, d);
    if (pWord->uiFieldsPresent & ANALYSIS_FIELD_WORD)
        std::fprintf(pOutput, "\\w %s\n", pWord->pszWord ? pWord->pszWord : "");
    if (pWord->pszFormat != nullptr) {
        std::fputs("\\f ", pOutput);
        writeEscapedAnalysisText(pOutput, pWord->pszFormat);
        std::fputc('\n', pOutput);
    }
    if (pWord->iCapitalization != 0)
        std::fprintf(pOutput, "\\c %ld\n", pWord->iCapitalization);
    // Three cases the reader keeps apart: null is the bare marker, one blank is no line at all,
    // and any other text, even an empty one, follows the marker and its blank.
    if (pWord->pszNonAlpha == nullptr) {
        std::fputs("\\n\n", pOutput);
    } else if (std::strcmp(pWord->pszNonAlpha, " ") != 0) {
        std::fputs("\\n ", pOutput);
        writeEscapedAnalysisText(pOutput, pWord->pszNonAlpha);
        std::fputc('\n', pOutput);
    }
    // The empty line ends the record for readAnalysisRecord.
    std::fputc('\n', pOutput);
    // Flushing after each word makes a failed write show up here, at the word concerned, and not
    // later when the buffer happens to be emptied.
    if (std::fflush(pOutput) != 0 || std::ferror(pOutput))
        checkOutputFile(pOutput, "DTBOUT", deletableOutputName(pOutput, pszFileName));
}

// The name is handed on only for an ordinary file. For other outputs, or with no name given,
// checkOutputFile receives null.
const char* deletableOutputName(FILE* pOutput, const char* pszFileName) {
    return pszFileName != nullptr && isOrdinaryFile(pOutput) ? pszFileName : nullptr;
}

// ---------------------------------------------------------------------------
// Releasing
// ---------------------------------------------------------------------------

unsigned countWordAnalyses(const WordAnalysis* pList) {
    // Walks the whole list, and a null list counts 0. writeFieldLine needs the number first, since
    // it stands before the alternatives.
    unsigned uiCount = 0;
    for (; pList != nullptr; pList = pList->pNext)
        ++uiCount;
    return uiCount;
}

void freeWordAnalyses(WordAnalysis* pList) {
    while (pList != nullptr) {
        // The link has to be read before the node is deleted.
        WordAnalysis* pNext = pList->pNext;
        freeMemory(pList->pszAnalysis);
        freeMemory(pList->pszDecomposition);
        freeMemory(pList->pszCategory);
        freeMemory(pList->pszProperties);
        freeMemory(pList->pszFeatures);
        freeMemory(pList->pszUnderlyingForm);
        freeMemory(pList->pszSurfaceForm);
        delete pList;
        pList = pNext;
    }
}

// Takes everything the word owns, including its analyses. The texts come from the memory functions
// and the structure from new, so each is released by its own counterpart.
void freeAnalyzedWord(AnalyzedWord* pWord) {
    if (pWord == nullptr)
        return;
    freeMemory(pWord->pszFormat);
    freeMemory(pWord->pszWord);
    if (pWord->ppszForms != nullptr) {
        // The strings go before the array that leads to them; the array ends at its null entry.
        for (char** pp = pWord->ppszForms; *pp != nullptr; ++pp)
            freeMemory(*pp);
        freeMemory(pWord->ppszForms);
    }
    freeMemory(pWord->pszNonAlpha);
    freeWordAnalyses(pWord->pAnalyses);
    delete pWord;
}

const TextControl& analysisTextControl() {
    // Never changed: the analysis files are always read with the defaults.
    static const TextControl textControl;
    return textControl;
}

}  // namespace trelvo
