// Line reading and the standard-format record reader.
#include "support/textfile.h"

#include <cctype>
#include <cstring>

#include "support/memory.h"

namespace trelvo {

namespace {

// White space as the readers see it; bytes above 127 are word characters.
bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Equality of two short byte runs (markers are a few bytes: a loop beats a
// library call here).
bool sameBytes(const char* pA, const char* pB, std::size_t uiLength) {
    for (std::size_t ui = 0; ui < uiLength; ++ui)
        if (pA[ui] != pB[ui]) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------

constexpr std::size_t LINE_STEP = 256;

// Short lines stay in the fixed area; a longer one moves to a heap block that
// lives until the next call.
char acLineBuffer_m[LINE_STEP];
char* pLongLine_m = nullptr;

}  // namespace

char* readLine(FILE* pFile, unsigned* puiLineCounter, char cComment) {
    if (pLongLine_m != nullptr) {
        freeMemory(pLongLine_m);
        pLongLine_m = nullptr;
    }
    if (puiLineCounter != nullptr) ++*puiLineCounter;
    if (pFile == nullptr) return nullptr;

    char* pszLine = acLineBuffer_m;
    std::size_t uiCapacity = LINE_STEP;
    std::size_t uiLength = 0;
    bool bAny = false;
    int c;
    while ((c = std::getc(pFile)) != EOF) {
        bAny = true;
        if (c == '\n') break;
        if (uiLength + 1 >= uiCapacity) {
            uiCapacity += LINE_STEP;
            if (pLongLine_m == nullptr) {
                pLongLine_m = static_cast<char*>(allocMemory(uiCapacity));
                std::memcpy(pLongLine_m, acLineBuffer_m, uiLength);
            } else {
                pLongLine_m = static_cast<char*>(reallocMemory(pLongLine_m, uiCapacity));
            }
            pszLine = pLongLine_m;
        }
        pszLine[uiLength++] = static_cast<char>(c);
    }
    if (!bAny) return nullptr;
    pszLine[uiLength] = '\0';
    // A line written with CR LF ends before the CR.
    if (uiLength > 0 && pszLine[uiLength - 1] == '\r') pszLine[--uiLength] = '\0';
    if (cComment != '\0') {
        if (char* pCut = static_cast<char*>(std::memchr(pszLine, cComment, uiLength))) *pCut = '\0';
    }
    return pszLine;
}

char* trimTrailingSpace(char* pszText) {
    if (pszText == nullptr) return nullptr;
    std::size_t uiLength = std::strlen(pszText);
    while (uiLength > 0 && isWhite(pszText[uiLength - 1])) --uiLength;
    pszText[uiLength] = '\0';
    return pszText;
}

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

namespace {

constexpr std::size_t RECORD_CHUNK = 16384;

// Marker test results: the text at hand cannot decide until more is read.
enum { MARKER_NO = 0, MARKER_YES = 1, MARKER_UNDECIDED = -1 };

}  // namespace

RecordReader::~RecordReader() { end(); }

void RecordReader::end() {
    freeMemory(pRaw_m);
    freeMemory(pOutput_m);
    freeMemory(pCodes_m);
    freeMemory(pCodesText_m);
    pCodes_m = nullptr;
    uiCodeCount_m = 0;
    pCodesText_m = nullptr;
    uiCodesTextLength_m = 0;
    pFile_m = nullptr;
    pRaw_m = nullptr;
    uiRawSize_m = 0;
    uiRawLength_m = 0;
    bEndOfFile_m = false;
    bHaveRecord_m = false;
    uiRecordStart_m = 0;
    pszMarker_m = nullptr;
    uiMarkerLength_m = 0;
    pOutput_m = nullptr;
    uiOutputSize_m = 0;
}

// Unpacks the table's marker/code pairs into a private copy, unless that was
// done for the same codes already (the caller's table may live on its stack).
void RecordReader::unpackCodes(const FieldCodeTable* pTable) {
    std::size_t uiTextLength = 0;
    for (unsigned ui = 0; ui < 2 * pTable->uiCodeCount; ++ui)
        uiTextLength += std::strlen(pTable->pszCodes + uiTextLength) + 1;
    if (pCodesText_m != nullptr && pTable->uiCodeCount == uiCodeCount_m &&
        uiTextLength == uiCodesTextLength_m &&
        std::memcmp(pCodesText_m, pTable->pszCodes, uiTextLength) == 0)
        return;
    freeMemory(pCodes_m);
    freeMemory(pCodesText_m);
    pCodesText_m = static_cast<char*>(allocMemory(uiTextLength));
    std::memcpy(pCodesText_m, pTable->pszCodes, uiTextLength);
    uiCodesTextLength_m = uiTextLength;
    pCodes_m = static_cast<FieldCode*>(allocMemory(sizeof(FieldCode) * pTable->uiCodeCount));
    uiCodeCount_m = pTable->uiCodeCount;
    const char* p = pCodesText_m;
    for (unsigned ui = 0; ui < uiCodeCount_m; ++ui) {
        std::size_t uiMarker = std::strlen(p);
        const char* pszCode = p + uiMarker + 1;
        pCodes_m[ui] = FieldCode{p, uiMarker, *pszCode};
        p = pszCode + std::strlen(pszCode) + 1;
    }
}

// The listed marker with the same length and characters, or null.
const RecordReader::FieldCode* RecordReader::findFieldCode(const char* pMarker,
                                                           std::size_t uiLength) const {
    for (unsigned ui = 0; ui < uiCodeCount_m; ++ui) {
        const FieldCode& code = pCodes_m[ui];
        if (code.uiLength == uiLength && sameBytes(code.pMarker, pMarker, uiLength))
            return &code;
    }
    return nullptr;
}

// Appends one chunk of the file, growing the buffer so that one more chunk
// and a terminator always fit.  False when nothing more came.
bool RecordReader::fillChunk() {
    if (bEndOfFile_m) return false;
    if (uiRawLength_m + RECORD_CHUNK + 1 > uiRawSize_m) {
        uiRawSize_m = uiRawLength_m + RECORD_CHUNK + 1;
        pRaw_m = static_cast<char*>(reallocMemory(pRaw_m, uiRawSize_m));
    }
    std::size_t uiRead = std::fread(pRaw_m + uiRawLength_m, 1, RECORD_CHUNK, pFile_m);
    uiRawLength_m += uiRead;
    pRaw_m[uiRawLength_m] = '\0';
    if (uiRead < RECORD_CHUNK) bEndOfFile_m = true;
    return uiRead > 0;
}

// Does pMarker stand at uiPos?  A marker must be followed by white space;
// for the head skip (bHead) a one-character marker needs nothing after it and
// a longer one may also end the file.
int RecordReader::markerAt(std::size_t uiPos, const char* pMarker, std::size_t uiLength,
                           bool bHead) const {
    std::size_t uiAvail = uiRawLength_m - uiPos;
    std::size_t uiCompare = uiLength < uiAvail ? uiLength : uiAvail;
    if (!sameBytes(pRaw_m + uiPos, pMarker, uiCompare)) return MARKER_NO;
    if (uiCompare < uiLength) return bEndOfFile_m ? MARKER_NO : MARKER_UNDECIDED;
    if (bHead && uiLength == 1) return MARKER_YES;
    if (uiAvail == uiLength) {
        if (!bEndOfFile_m) return MARKER_UNDECIDED;
        return bHead ? MARKER_YES : MARKER_NO;
    }
    return isWhite(pRaw_m[uiPos + uiLength]) ? MARKER_YES : MARKER_NO;
}

// Forgets any earlier state and skips the file's head: everything before the
// first line that begins with the record marker (or, without one, with the
// first character of the first field marker).  False when there is none.
bool RecordReader::startFile(FILE* pFile, const FieldCodeTable* pTable, long lPosition) {
    pFile_m = pFile;
    // Seeking to where the file already stands lets the C library keep the
    // position, so the position test of every later call needs no system call.
    if (lPosition >= 0) std::fseek(pFile, lPosition, SEEK_SET);
    if (pRaw_m == nullptr) {
        uiRawSize_m = RECORD_CHUNK + 1;
        pRaw_m = static_cast<char*>(allocMemory(uiRawSize_m));
    }
    if (pOutput_m == nullptr) {
        uiOutputSize_m = RECORD_CHUNK + 2;
        pOutput_m = static_cast<char*>(allocMemory(uiOutputSize_m));
    }
    uiRawLength_m = 0;
    bEndOfFile_m = false;
    bHaveRecord_m = false;
    uiRecordStart_m = 0;
    szRecordKey_m[0] = '\0';
    pszMarker_m = pTable->pszRecordMarker;
    if (pszMarker_m != nullptr && *pszMarker_m == '\0') pszMarker_m = nullptr;
    uiMarkerLength_m = pszMarker_m != nullptr ? std::strlen(pszMarker_m) : 0;

    const char* pHeadMarker = pszMarker_m != nullptr ? pszMarker_m : pTable->pszCodes;
    std::size_t uiHeadLength = pszMarker_m != nullptr ? uiMarkerLength_m : 1;
    std::size_t uiLine = 0;  // start of the line under test
    for (;;) {
        fillChunk();
        for (;;) {
            if (uiLine >= uiRawLength_m) break;
            int iFound = markerAt(uiLine, pHeadMarker, uiHeadLength, true);
            if (iFound == MARKER_YES) {
                uiRecordStart_m = uiLine;
                bHaveRecord_m = true;
                return true;
            }
            if (iFound == MARKER_UNDECIDED) break;
            const void* pNewline =
                std::memchr(pRaw_m + uiLine, '\n', uiRawLength_m - uiLine);
            if (pNewline == nullptr) break;
            uiLine = static_cast<std::size_t>(static_cast<const char*>(pNewline) - pRaw_m) + 1;
        }
        if (bEndOfFile_m) return false;
        // Keep the unfinished last line, so that a marker is never split.
        std::memmove(pRaw_m, pRaw_m + uiLine, uiRawLength_m - uiLine);
        uiRawLength_m -= uiLine;
        uiLine = 0;
    }
}

// The end of the record at uiRecordStart_m: the next line start where the
// record marker stands followed by white space, else the end of the file.
// Reads further chunks as needed, moving the record to the buffer's front.
std::size_t RecordReader::findRecordEnd() {
    std::size_t uiScan = uiRecordStart_m + 1;  // where to look for the next newline
    for (;;) {
        if (pszMarker_m != nullptr) {
            for (;;) {
                const void* pNewline =
                    uiScan < uiRawLength_m
                        ? std::memchr(pRaw_m + uiScan, '\n', uiRawLength_m - uiScan)
                        : nullptr;
                if (pNewline == nullptr) {
                    uiScan = uiRawLength_m;
                    break;
                }
                std::size_t uiLine =
                    static_cast<std::size_t>(static_cast<const char*>(pNewline) - pRaw_m) + 1;
                int iFound = markerAt(uiLine, pszMarker_m, uiMarkerLength_m, false);
                if (iFound == MARKER_YES) return uiLine;
                if (iFound == MARKER_UNDECIDED) {
                    uiScan = uiLine - 1;  // test this line start again
                    break;
                }
                uiScan = uiLine;
            }
        }
        if (bEndOfFile_m) return uiRawLength_m;
        if (uiRecordStart_m > 0) {
            std::memmove(pRaw_m, pRaw_m + uiRecordStart_m, uiRawLength_m - uiRecordStart_m);
            uiRawLength_m -= uiRecordStart_m;
            uiScan -= uiRecordStart_m;
            uiRecordStart_m = 0;
        }
        fillChunk();
    }
}

// Copies raw[uiStart, uiEnd) into the output buffer as coded fields.
// Returns the number of bytes written, the two closing terminators excluded.
std::size_t RecordReader::codeRecord(const FieldCodeTable* pTable, char cComment,
                                     std::size_t uiStart, std::size_t uiEnd, bool* pbDiscard) {
    const char* pRecord = pRaw_m + uiStart;
    std::size_t uiLength = uiEnd - uiStart;
    char cField = pszMarker_m != nullptr ? pszMarker_m[0] : pTable->pszCodes[0];
    char* pOut = pOutput_m;
    std::size_t uiOut = 0;
    bool bLineStart = true;
    std::size_t ui = 0;
    while (ui < uiLength) {
        char c = pRecord[ui];
        if (cComment != '\0' && c == cComment) {
            // Skip the rest of the line; its newline is copied below.
            const void* pNewline = std::memchr(pRecord + ui, '\n', uiLength - ui);
            if (pNewline == nullptr) break;
            ui = static_cast<std::size_t>(static_cast<const char*>(pNewline) - pRecord);
            bLineStart = false;
            continue;
        }
        if (bLineStart && c == cField) {
            // The newline that ended the previous field ends it in the output.
            if (uiOut > 0 && pOut[uiOut - 1] == '\n') pOut[uiOut - 1] = '\0';
            std::size_t uiWord = ui;
            while (uiWord < uiLength && !isWhite(pRecord[uiWord])) ++uiWord;
            if (const FieldCode* pCode = findFieldCode(pRecord + ui, uiWord - ui)) {
                pOut[uiOut++] = pCode->cCode;
                if (pCode->cCode == '!') *pbDiscard = true;
                ui = uiWord;
                bLineStart = false;
                continue;
            }
            // An unlisted field vanishes up to the next line that begins a field.
            bool bFound = false;
            for (std::size_t uiNext = ui;;) {
                const void* pNewline = std::memchr(pRecord + uiNext, '\n', uiLength - uiNext);
                if (pNewline == nullptr) break;
                uiNext = static_cast<std::size_t>(static_cast<const char*>(pNewline) - pRecord) + 1;
                if (uiNext < uiLength && pRecord[uiNext] == cField) {
                    ui = uiNext;
                    bFound = true;
                    break;
                }
            }
            if (!bFound) break;
            continue;
        }
        // A line written with CR LF ends before the CR.
        if (c == '\r' && ui + 1 < uiLength && pRecord[ui + 1] == '\n') {
            ++ui;
            continue;
        }
        pOut[uiOut++] = c;
        ++ui;
        if (c == '\n') {
            bLineStart = true;
            continue;
        }
        bLineStart = false;
        // The rest of an ordinary line in one go, up to its newline, a
        // comment or a carriage return.
        while (ui < uiLength) {
            char cNext = pRecord[ui];
            if (cNext == '\n' || cNext == '\r' || (cNext == cComment && cComment != '\0')) break;
            pOut[uiOut++] = cNext;
            ++ui;
        }
    }
    pOut[uiOut] = '\0';
    pOut[uiOut + 1] = '\0';
    return uiOut;
}

// The first word after the first white space of the output, for messages.
void RecordReader::takeRecordKey() {
    const char* p = pOutput_m;
    while (*p != '\0' && !isWhite(*p)) ++p;
    while (*p != '\0' && isWhite(*p)) ++p;
    std::size_t ui = 0;
    while (ui < sizeof szRecordKey_m - 1 && p[ui] != '\0' && !isWhite(p[ui])) {
        szRecordKey_m[ui] = p[ui];
        ++ui;
    }
    szRecordKey_m[ui] = '\0';
}

char* RecordReader::readRecord(FILE* pFile, const FieldCodeTable* pTable, char cComment,
                               unsigned* puiRecordCount) {
    if (pFile == nullptr || pTable == nullptr || pTable->pszCodes == nullptr ||
        pTable->pszCodes[0] == '\0' || pTable->uiCodeCount == 0)
        return nullptr;
    // A file at its beginning (or another file than the last) starts afresh.
    long lPosition = std::ftell(pFile);
    if (pFile != pFile_m || lPosition == 0) startFile(pFile, pTable, lPosition);
    unpackCodes(pTable);
    if (!bHaveRecord_m) return nullptr;

    std::size_t uiEnd = findRecordEnd();
    std::size_t uiLength = uiEnd - uiRecordStart_m;
    if (uiLength == 0) {
        bHaveRecord_m = false;
        return nullptr;
    }
    if (uiLength + 2 > uiOutputSize_m) {
        uiOutputSize_m = uiLength + 2;
        freeMemory(pOutput_m);
        pOutput_m = static_cast<char*>(allocMemory(uiOutputSize_m));
    }
    bool bDiscard = false;
    std::size_t uiOut = codeRecord(pTable, cComment, uiRecordStart_m, uiEnd, &bDiscard);

    if (uiEnd >= uiRawLength_m && bEndOfFile_m)
        bHaveRecord_m = false;
    else
        uiRecordStart_m = uiEnd;
    if (puiRecordCount != nullptr) ++*puiRecordCount;
    takeRecordKey();
    if (bDiscard) std::memset(pOutput_m, 0, uiOut + 2);
    return pOutput_m;
}

// ---------------------------------------------------------------------------
// The process-wide reader
// ---------------------------------------------------------------------------

namespace {

constinit RecordReader recordReader_m;

}  // namespace

RecordReader& recordReader() { return recordReader_m; }

char* readRecord(FILE* pFile, const FieldCodeTable* pTable, char cComment,
                 unsigned* puiRecordCount) {
    return recordReader_m.readRecord(pFile, pTable, cComment, puiRecordCount);
}

void endRecordFile() { recordReader_m.end(); }

const char* getRecordKey() { return recordReader_m.getRecordKey(); }

// ---------------------------------------------------------------------------
// File names
// ---------------------------------------------------------------------------

bool isPathSeparator(char c) { return c == '/' || c == '\\'; }

const char* baseNameOf(const char* pszName) {
    const char* pszBase = pszName;
    for (const char* p = pszName; *p != '\0'; ++p)
        if (isPathSeparator(*p)) pszBase = p + 1;
    return pszBase;
}

bool canOpenForReading(const char* pszName) {
    FILE* pFile = std::fopen(pszName, "r");
    if (pFile == nullptr) return false;
    std::fclose(pFile);
    return true;
}

char* resolveIncludedPath(const char* pszName, const char* pszCommandFile,
                          const char* pszExtension) {
    if (pszName == nullptr) return nullptr;
    // The directory part of the command file: up to its last "\", "/" or ":".
    std::size_t uiDirectory = 0;
    if (pszCommandFile != nullptr)
        for (std::size_t i = 0; pszCommandFile[i] != '\0'; ++i)
            if (isPathSeparator(pszCommandFile[i]) || pszCommandFile[i] == ':') uiDirectory = i + 1;
    bool bAbsolute = isPathSeparator(pszName[0]) ||
                     (std::isalpha(static_cast<unsigned char>(pszName[0])) && pszName[1] == ':');

    std::size_t uiName = std::strlen(pszName);
    std::size_t uiPrefix = (uiDirectory != 0 && !bAbsolute) ? uiDirectory : 0;
    std::size_t uiExtension = pszExtension != nullptr ? std::strlen(pszExtension) : 0;
    char* pszCandidate = static_cast<char*>(allocMemory(uiPrefix + uiName + uiExtension + 1));
    if (uiPrefix != 0) std::memcpy(pszCandidate, pszCommandFile, uiPrefix);
    std::memcpy(pszCandidate + uiPrefix, pszName, uiName + 1);
    if (canOpenForReading(pszCandidate)) return pszCandidate;

    if (uiExtension != 0 && std::strchr(baseNameOf(pszCandidate), '.') == nullptr)
        std::memcpy(pszCandidate + uiPrefix + uiName, pszExtension, uiExtension + 1);
    return pszCandidate;
}

}  // namespace trelvo
