// Line reading and the record reader, checked against a one-line dump of
// each coded record.
#include "support/textfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace trelvo {
namespace {

// A temporary file holding sText, positioned at its start.
FILE* fileWith(const std::string& sText) {
    // The caller owns the stream and closes it, which also removes the temporary file.
    FILE* pFile = std::tmpfile();
    // Writing by size and not as a C string keeps the bytes of sText exactly as they are.
    std::fwrite(sText.data(), 1, sText.size(), pFile);
    // A stream opened for update must be repositioned between writing and reading; this also puts
    // the reader at the first byte.
    std::rewind(pFile);
    return pFile;
}

// ---------------------------------------------------------------------------
// readLine
// ---------------------------------------------------------------------------

struct LineCase {
    const char* pszName;
    std::string sInput;
    // '\0' turns comment handling off, so that a semicolon stays in the line.
    char cComment;
    std::vector<std::string> asLines;
};

// The table is built by a function because several inputs are assembled from long strings at run
// time.
std::vector<LineCase> lineCases() {
    std::string sLong300(300, 'a');
    std::string sLong1500(1500, 'b');
    sLong1500[700] = '\xc3';  // bytes above 127 are ordinary text
    // A line that holds only a comment still gives an empty line and is not skipped, so line
    // counts stay in step with the file. The long inputs are followed by shorter ones to show that
    // no text is left over from the longer line.
    return {
        {"plain lines", "one\ntwo\n", ';', {"one", "two"}},
        {"last line without newline", "one\ntwo", ';', {"one", "two"}},
        {"empty lines", "\n\nx\n", ';', {"", "", "x"}},
        {"comment inside a word", "abc;def\n", ';', {"abc"}},
        {"line that begins with the comment", ";all gone\nkept\n", ';', {"", "kept"}},
        {"no comment character", "a;b\n", '\0', {"a;b"}},
        {"other comment character", "a;b|c\n", '|', {"a;b"}},
        {"carriage return before newline", "dos\r\nline\r\n", ';', {"dos", "line"}},
        {"longer than the fixed buffer", sLong300 + "\nshort\n", ';', {sLong300, "short"}},
        {"much longer, then short again", sLong1500 + "\n" + sLong300 + "\nx", ';',
         {sLong1500, sLong300, "x"}},
        {"exactly 255 and 256 bytes", std::string(255, 'c') + "\n" + std::string(256, 'd') + "\n",
         ';', {std::string(255, 'c'), std::string(256, 'd')}},
        {"long line cut by a comment", sLong300 + ";" + sLong300 + "\n", ';', {sLong300}},
        {"empty file", "", ';', {}},
    };
}

// Reads each input to its end through one counter, then calls once more. For "one\ntwo\n" the
// counter is 3 after the loop, two lines and the call that met the end, and 4 after the extra
// call.
TEST(ReadLine, LinesCommentsAndLongLines) {
    for (const LineCase& c : lineCases()) {
        SCOPED_TRACE(c.pszName);
        FILE* pFile = fileWith(c.sInput);
        unsigned uiCounter = 0;
        // Each line is copied into a string as soon as it is returned, so the comparison does not
        // rely on the returned pointer staying valid after the next call.
        std::vector<std::string> asLines;
        while (char* pszLine = readLine(pFile, &uiCounter, c.cComment)) asLines.emplace_back(pszLine);
        EXPECT_EQ(asLines, c.asLines);
        // Every call counts, the one that met the end of the file too.
        EXPECT_EQ(uiCounter, c.asLines.size() + 1);
        EXPECT_EQ(readLine(pFile, &uiCounter, c.cComment), nullptr);
        EXPECT_EQ(uiCounter, c.asLines.size() + 2);
        std::fclose(pFile);
    }
}

// The counter is optional, and a null file gives null like the end of a file.
TEST(ReadLine, NoCounterAndNoFile) {
    EXPECT_EQ(readLine(nullptr, nullptr, ';'), nullptr);
    FILE* pFile = fileWith("x\n");
    EXPECT_STREQ(readLine(pFile, nullptr, ';'), "x");
    std::fclose(pFile);
}

// The function trims in place and returns the text, so each case works on a writable copy of its
// literal.
TEST(TrimTrailingSpace, RemovesWhiteSpaceOnly) {
    struct Case {
        const char* pszInput;
        const char* pszExpected;
    };
    // A blank string shrinks to an empty one, leading blanks stay, and the last byte of the
    // accented word, which is above 127, must not be taken for white space.
    const Case aCases[] = {
        {"word \t\r\n\v\f", "word"}, {"  lead", "  lead"}, {"   ", ""},
        {"", ""},                    {"caf\xc3\xa9", "caf\xc3\xa9"}, {"a b  ", "a b"},
    };
    for (const Case& c : aCases) {
        std::string sBuffer = c.pszInput;
        EXPECT_STREQ(trimTrailingSpace(sBuffer.data()), c.pszExpected);
    }
    EXPECT_EQ(trimTrailingSpace(nullptr), nullptr);
}

// ---------------------------------------------------------------------------
// readRecord
// ---------------------------------------------------------------------------

// \w word (record marker), \g gloss, \c category, \x discards, \wg a marker
// that begins like the record marker.
const char acCodes_m[] = "\\w\0w\0\\g\0g\0\\c\0c\0\\x\0!\0\\wg\0G";
// The codes lie end to end as marker, NUL, code, NUL, and 5 is the number of such pairs. The third
// value names the marker that starts a record. The code '!' paired with \x is what empties a
// record.
const FieldCodeTable lexiconTable_m{acCodes_m, 5, "\\w"};
// The same pairs with no record marker: \w is then an ordinary field and does not split the text
// into records.
const FieldCodeTable noMarkerTable_m{acCodes_m, 5, nullptr};

// One record as "code+content|code+content", newlines shown as "~";
// an emptied record as "<empty>".
std::string dumpRecord(const char* pRecord) {
    // A record is a run of NUL-terminated strings closed by an empty one. A NUL right at the start
    // therefore means a record without fields.
    if (*pRecord == '\0') return "<empty>";
    std::string sDump;
    // Steps over one field and its NUL at a time and stops at the closing empty string.
    for (const char* p = pRecord; *p != '\0'; p += std::strlen(p) + 1) {
        if (!sDump.empty()) sDump += '|';
        for (const char* q = p; *q != '\0'; ++q) sDump += *q == '\n' ? '~' : *q;
    }
    return sDump;
}

// Reads the whole text with the shared reader. Each record is turned into a dump before the next
// one is read, and endRecordFile is called while the stream is still open. A null puiCount means
// that no count is kept.
std::vector<std::string> readAllRecords(const std::string& sText, const FieldCodeTable& table,
                                        char cComment, unsigned* puiCount = nullptr) {
    FILE* pFile = fileWith(sText);
    std::vector<std::string> asRecords;
    while (char* pRecord = readRecord(pFile, &table, cComment, puiCount))
        asRecords.push_back(dumpRecord(pRecord));
    endRecordFile();
    std::fclose(pFile);
    return asRecords;
}

// The table is part of the case so that a row can choose the one without a record marker.
struct RecordCase {
    const char* pszName;
    std::string sInput;
    const FieldCodeTable* pTable;
    std::vector<std::string> asRecords;
};

// The newline just before a field marker ends the field and is dropped, while other newlines stay.
// The last field before a new record or the end of the file thus keeps its newline, shown as "~".
// With an unlisted field at the end there is no "~", because its marker took the newline of the
// field before. A comment loses its text but not its newline: "\w a ;note" followed by a comment
// line gives "w a ~", the second newline going to the next marker.
std::vector<RecordCase> recordCases() {
    return {
        {"text before the first record is ignored",
         "head line\n  \\w not at line start\n\\w dog\n\\c N\n\\w cat\n\\g feline\n",
         &lexiconTable_m, {"w dog|c N~", "w cat|g feline~"}},
        {"unlisted marker vanishes with its continuation lines",
         "\\w cat\n\\z zap\nmore zap\n  even more\n\\c N\n", &lexiconTable_m, {"w cat|c N~"}},
        {"unlisted last field runs to the end", "\\w cat\n\\c N\n\\z gone\ngone too\n",
         &lexiconTable_m, {"w cat|c N"}},
        {"multi-line field keeps its inner newlines",
         "\\w a\n\\g one\ntwo\n\n\\c N\n", &lexiconTable_m, {"w a|g one~two~|c N~"}},
        {"a discarding field empties the record", "\\w a\n\\x gone\n\\w b\n", &lexiconTable_m,
         {"<empty>", "w b~"}},
        {"marker followed by a letter is a field, not a record",
         "\\w a\n\\wg gloss\n\\wz dropped\n\\w b\n", &lexiconTable_m, {"w a|G gloss", "w b~"}},
        {"backslash in the middle of a line is text", "\\w a\\b\n\\g x \\c y\n", &lexiconTable_m,
         {"w a\\b|g x \\c y~"}},
        {"comment skips to the end of its line",
         "\\w a ;note\n;whole line\n\\c N;x\n\\w b;\n", &lexiconTable_m,
         {"w a ~|c N~", "w b~"}},
        {"comment line does not hide a record start", "\\w a\n;\\w hidden\n\\w b\n",
         &lexiconTable_m, {"w a~~", "w b~"}},
        {"comment without a newline stops the record", "\\w a\n\\c N ;end", &lexiconTable_m,
         {"w a|c N "}},
        {"record marker alone in the table is needed for a record start",
         "junk\n\\w a\n\\c N\n\\w b\n", &noMarkerTable_m, {"w a|c N|w b~"}},
        {"no record marker at a line start", "x \\w a\nmore\n", &lexiconTable_m, {}},
        {"empty file", "", &lexiconTable_m, {}},
        {"carriage returns before newlines", "\\w a\r\n\\g b\r\nc\r\n", &lexiconTable_m,
         {"w a|g b~c~"}},
        {"record marker followed by end of line", "\\w\n\\c N\n\\w\tb\n", &lexiconTable_m,
         {"w|c N~", "w\tb~"}},
        {"UTF-8 text", "\\w caf\xc3\xa9\n\\g \xe2\x80\x9c" "cup\xe2\x80\x9d\n", &lexiconTable_m,
         {"w caf\xc3\xa9|g \xe2\x80\x9c" "cup\xe2\x80\x9d~"}},
    };
}

TEST(ReadRecord, CodedFields) {
    for (const RecordCase& c : recordCases()) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(readAllRecords(c.sInput, *c.pTable, ';'), c.asRecords);
    }
}

// Three records are returned and counted, the emptied one too. Unlike with readLine, the last
// call, which finds the end of the file, adds nothing.
TEST(ReadRecord, DiscardedRecordsAreCounted) {
    unsigned uiCount = 0;
    auto asRecords = readAllRecords("\\w a\n\\w b\n\\x no\n\\w c\n", lexiconTable_m, ';', &uiCount);
    EXPECT_EQ(asRecords, (std::vector<std::string>{"w a~", "<empty>", "w c~"}));
    EXPECT_EQ(uiCount, 3u);
}

// A null file, a null table and a table without entries each give null at once and leave the
// counter at 0.
TEST(ReadRecord, MissingArgumentsGiveNothing) {
    FILE* pFile = fileWith("\\w a\n");
    const FieldCodeTable emptyTable{"", 0, "\\w"};
    unsigned uiCount = 0;
    EXPECT_EQ(readRecord(nullptr, &lexiconTable_m, ';', &uiCount), nullptr);
    EXPECT_EQ(readRecord(pFile, nullptr, ';', &uiCount), nullptr);
    EXPECT_EQ(readRecord(pFile, &emptyTable, ';', &uiCount), nullptr);
    EXPECT_EQ(uiCount, 0u);
    endRecordFile();
    std::fclose(pFile);
}

// The key skips the blanks after the marker and ends at the next white space. The second record
// has a word of 100 letters, of which 63 are kept. The third has no word after its marker and is
// emptied by \x as well, so its key must be empty and not the one left from the record before.
TEST(ReadRecord, RecordKeyIsTheFirstWordOfTheFirstField) {
    std::string sLongWord(100, 'k');
    FILE* pFile = fileWith("\\w   dogs and cats\n\\c N\n\\w " + sLongWord + "\n\\w\n\\x y\n");
    readRecord(pFile, &lexiconTable_m, ';', nullptr);
    EXPECT_STREQ(getRecordKey(), "dogs");
    readRecord(pFile, &lexiconTable_m, ';', nullptr);
    EXPECT_EQ(std::string(getRecordKey()), sLongWord.substr(0, 63));
    readRecord(pFile, &lexiconTable_m, ';', nullptr);
    EXPECT_STREQ(getRecordKey(), "");
    endRecordFile();
    std::fclose(pFile);
}

// The gloss alone is 113,890 bytes, so this record cannot fit in one chunk of 16384. The small
// records around it show that reading finds its place before and after the large one.
TEST(ReadRecord, RecordsLargerThanAChunk) {
    std::string sBig;
    for (int i = 0; i < 5000; ++i) sBig += "line " + std::to_string(i) + " of the gloss\n";
    ASSERT_GT(sBig.size(), 3 * 16384u);
    std::string sText = "\\w small\n\\w big\n\\g " + sBig + "\\c N\n\\w after\n";
    auto asRecords = readAllRecords(sText, lexiconTable_m, ';');
    std::string sExpectedBig = "w big|g " + sBig + "|c N~";
    // sBig ends with a newline that the \c marker takes away, so the character before "|c N~" is
    // removed. This must come before the loop below turns newlines into "~".
    sExpectedBig.erase(sExpectedBig.find("|c N~") - 1, 1);  // the gloss's last newline ends it
    for (char& c : sExpectedBig)
        if (c == '\n') c = '~';
    // Stops the test here if the count is wrong, as the lines below index the vector.
    ASSERT_EQ(asRecords.size(), 3u);
    EXPECT_EQ(asRecords[0], "w small~");
    EXPECT_EQ(asRecords[1], sExpectedBig);
    EXPECT_EQ(asRecords[2], "w after~");
}

TEST(ReadRecord, MarkersAcrossChunkBoundaries) {
    // Put the head's end and a record start on every offset around the chunk
    // boundaries: a marker split by a refill must still be found.
    for (int iShift = -4; iShift <= 4; ++iShift) {
        SCOPED_TRACE(iShift);
        // With its newline the head is 16384 + iShift bytes long, so the first record starts that
        // far in, from 4 bytes before the boundary to 4 after it.
        std::string sHead(static_cast<std::size_t>(16384 + iShift - 1), 'h');
        sHead += '\n';
        std::string sFirst = "\\w one\n\\g ";
        // Places "\w two" at 2 * 16384 + iShift. The shift cancels out: sFirst has 10 bytes and
        // the newline one, so the pad is 16373 bytes for each shift. A negative iShift wraps when
        // converted to unsigned, but the sum comes out right.
        std::size_t uiPad = 2 * 16384 + static_cast<std::size_t>(iShift) - sHead.size() -
                            sFirst.size() - 1;
        std::string sPad(uiPad, 'p');
        std::string sText = sHead + sFirst + sPad + "\n\\w two\n\\wg x\n";
        // Guards the arithmetic above: if sFirst is edited and the marker moves off the boundary,
        // this fails before the reader is blamed.
        ASSERT_EQ(sText.find("\\w two"), 2 * 16384u + iShift);
        auto asRecords = readAllRecords(sText, lexiconTable_m, ';');
        ASSERT_EQ(asRecords.size(), 2u);
        EXPECT_EQ(asRecords[0], "w one|g " + sPad + "~");
        EXPECT_EQ(asRecords[1], "w two|G x~");
    }
}

// Going back to the start of the same stream must drop what was read ahead, without a call to
// endRecordFile. At the end of the file, repeated calls go on giving null.
TEST(ReadRecord, RestartsAtTheBeginningOfAFile) {
    FILE* pFile = fileWith("\\w a\n\\w b\n");
    EXPECT_EQ(dumpRecord(readRecord(pFile, &lexiconTable_m, ';', nullptr)), "w a~");
    std::rewind(pFile);
    EXPECT_EQ(dumpRecord(readRecord(pFile, &lexiconTable_m, ';', nullptr)), "w a~");
    EXPECT_EQ(dumpRecord(readRecord(pFile, &lexiconTable_m, ';', nullptr)), "w b~");
    EXPECT_EQ(readRecord(pFile, &lexiconTable_m, ';', nullptr), nullptr);
    EXPECT_EQ(readRecord(pFile, &lexiconTable_m, ';', nullptr), nullptr);
    // Another file without endRecordFile in between starts afresh too.
    FILE* pOther = fileWith("\\w c\n");
    EXPECT_EQ(dumpRecord(readRecord(pOther, &lexiconTable_m, ';', nullptr)), "w c~");
    endRecordFile();
    std::fclose(pOther);
    std::fclose(pFile);
}

TEST(ReadRecord, ATableRebuiltInPlaceIsReadAfresh) {
    // Loaders build their table in a local buffer, so the next file may come
    // with other markers at the same address.
    char acCodes[] = "\\w\0w\0\\g\0g";
    // The table points at acCodes, so changing the array below changes the table's content while
    // both addresses stay the same.
    const FieldCodeTable table{acCodes, 2, "\\w"};
    EXPECT_EQ(readAllRecords("\\w a\n\\g b\n", table, ';'),
              (std::vector<std::string>{"w a|g b~"}));
    // In the array, index 6 is the letter of the second marker and index 8 its code. After the
    // change \g is unlisted and its field vanishes, while \h gives H.
    acCodes[6] = 'h';  // \g becomes \h
    acCodes[8] = 'H';
    EXPECT_EQ(readAllRecords("\\w a\n\\g b\n\\h c\n", table, ';'),
              (std::vector<std::string>{"w a|H c~"}));
}

// Random lexicon-like text: a head, records of random fields (listed and
// unlisted, some far longer than a chunk), comments, markers followed by a
// letter, and CR LF line ends.
std::string randomRecordFile(unsigned uiSeed, int iRecords) {
    std::mt19937 random(uiSeed);
    // Gives a number from 0 to iBelow - 1, so iBelow must be above 0.
    auto pick = [&](int iBelow) { return static_cast<int>(random() % static_cast<unsigned>(iBelow)); };
    // Each word is one lower-case letter repeated 1 to 9 times. Backslashes and semicolons thus
    // occur only where the code below puts them. A count of 0 gives an empty string.
    auto words = [&](int iCount) {
        std::string sText;
        for (int i = 0; i < iCount; ++i) sText += (i ? " " : "") + std::string(1 + pick(9), 'a' + pick(26));
        return sText;
    };
    // \zz and \wq are not in lexiconTable_m, and \x empties its record. None of these is \w
    // followed by white space, so they add fields and not records.
    static const char* const apszMarkers[] = {"\\g", "\\c", "\\wg", "\\zz", "\\x", "\\wq"};
    std::string sText = pick(2) ? "head text\n\\wx not a start\n" + words(3) + "\n" : "";
    for (int i = 0; i < iRecords; ++i) {
        // Chosen once per record, so a record has the same line ends throughout while the file
        // mixes both kinds.
        const char* pszEnd = pick(5) == 0 ? "\r\n" : "\n";
        sText += "\\w" + std::string(pick(3) ? " " : "\t") + words(1 + pick(3)) + pszEnd;
        for (int iField = pick(5); iField > 0; --iField) {
            sText += apszMarkers[pick(6)];
            // About one field in 20 gets 3000 to 8999 words. At 5 letters on average and a space,
            // 3000 words are some 18,000 bytes, more than a chunk.
            int iSize = pick(20) == 0 ? 3000 + pick(6000) : 1 + pick(12);
            sText += " " + words(iSize) + pszEnd;
            if (pick(4) == 0) sText += "continued " + words(pick(5)) + pszEnd;
            // The \w in this comment and in the line below is not at a line start, so neither may
            // begin a record.
            if (pick(6) == 0) sText += "; comment \\w inside" + std::string(pszEnd);
            if (pick(8) == 0) sText += "text \\w mid-line" + std::string(pszEnd);
        }
    }
    return sText;
}

// Starts of the records in a whole text: line starts with the record marker
// followed by white space.
std::vector<std::size_t> recordStarts(const std::string& sText) {
    std::vector<std::size_t> auiStarts;
    // Goes from line start to line start. The bound keeps the marker and the character after it
    // inside the text.
    for (std::size_t ui = 0; ui + 2 < sText.size(); ui = sText.find('\n', ui) + 1) {
        // strchr would also match a NUL character, but the generated text has none.
        if (sText.compare(ui, 2, "\\w") == 0 && std::strchr(" \t\n\r\v\f", sText[ui + 2]))
            auiStarts.push_back(ui);
        // Without this check, find would give npos on the last line, and npos + 1 is 0, so the
        // loop would start over from the beginning.
        if (sText.find('\n', ui) == std::string::npos) break;
    }
    return auiStarts;
}

// Cuts the text at starts found by a plain scan and reads each piece as a file of its own. The
// same record must come out as when the whole text is read, wherever the chunk boundaries fall in
// it.
TEST(ReadRecord, ChunkedReadingMatchesReadingEachRecordAlone) {
    for (unsigned uiSeed : {1u, 2u, 3u}) {
        SCOPED_TRACE(uiSeed);
        std::string sText = randomRecordFile(uiSeed, 400);
        // Makes sure that the text spans several chunks; a shorter one would hardly test the
        // refills.
        ASSERT_GT(sText.size(), 4 * 16384u);
        std::vector<std::size_t> auiStarts = recordStarts(sText);
        std::vector<std::string> asWhole = readAllRecords(sText, lexiconTable_m, ';');
        // Emptied records are returned too, so the counts must agree, and the indexes below depend
        // on it.
        ASSERT_EQ(asWhole.size(), auiStarts.size());
        for (std::size_t ui = 0; ui < auiStarts.size(); ++ui) {
            // A piece ends where the next record starts; the last one runs to the end of the text.
            // Any head text lies before the first start and is in no piece.
            std::size_t uiEnd = ui + 1 < auiStarts.size() ? auiStarts[ui + 1] : sText.size();
            std::vector<std::string> asAlone =
                readAllRecords(sText.substr(auiStarts[ui], uiEnd - auiStarts[ui]), lexiconTable_m, ';');
            ASSERT_EQ(asAlone.size(), 1u) << "record " << ui;
            ASSERT_EQ(asWhole[ui], asAlone[0]) << "record " << ui;
        }
    }
}

// The calls alternate between two readers and two files. Each reader must keep its own place: with
// shared state, the second call to first would not give the b record.
TEST(RecordReader, ReadersAreIndependent) {
    FILE* pFirst = fileWith("\\w a\n\\w b\n");
    FILE* pSecond = fileWith("\\w x\n\\w y\n");
    RecordReader first, second;
    EXPECT_EQ(dumpRecord(first.readRecord(pFirst, &lexiconTable_m, ';', nullptr)), "w a~");
    EXPECT_EQ(dumpRecord(second.readRecord(pSecond, &lexiconTable_m, ';', nullptr)), "w x~");
    EXPECT_EQ(dumpRecord(first.readRecord(pFirst, &lexiconTable_m, ';', nullptr)), "w b~");
    EXPECT_EQ(dumpRecord(second.readRecord(pSecond, &lexiconTable_m, ';', nullptr)), "w y~");
    std::fclose(pFirst);
    std::fclose(pSecond);
}

}  // namespace
}  // namespace trelvo
