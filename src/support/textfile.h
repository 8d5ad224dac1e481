// Reading text files: comment-cut lines, and standard-format record files
// (records of backslash-marked fields) turned into compact coded records.
#pragma once

#include <cstddef>
#include <cstdio>

namespace trelvo {

// ---------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------

// The next line without its newline (a carriage return before the newline is
// dropped too), cut at the first cComment (0 cuts nothing; there is no
// escape).  Null at the end of the file.  *puiLineCounter, when given, is
// increased on every call, also the one that meets the end of the file.
// The line lives in one shared buffer and is valid until the next call.
char* readLine(FILE* pFile, unsigned* puiLineCounter, char cComment);

// Removes trailing white space in place (space, tab, newline, vertical tab,
// form feed, carriage return); a byte above 127 is never white space.
// Returns pszText (null gives null).
char* trimTrailingSpace(char* pszText);

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// The field markers a caller wants, with their one-character codes.
struct FieldCodeTable {
    // Packed pairs, each text followed by '\0': marker, code, marker, code...
    // e.g. "\\w\0w\0\\c\0c\0".  Only the first character of a code counts;
    // the code '!' discards every record that has the field.
    const char* pszCodes;
    unsigned uiCodeCount;          // number of pairs
    const char* pszRecordMarker;   // marker that begins a record, or null
};

// Reads one record file.  Restarts whenever it is handed a file positioned at
// its beginning (or a different file).  Buffers live until end() or
// destruction.  One record file is read at a time.
class RecordReader {
public:
    constexpr RecordReader() = default;
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // The next record as a list of fields: each a '\0'-terminated text whose
    // first character is the field's code and whose rest is the field's
    // content (white space after the marker included, inner newlines kept);
    // an empty text ends the list.  A discarded record comes back as an
    // empty list (but is counted).  Null at the end of the file.  The result
    // lives in the reader's buffer until the next call.
    char* readRecord(FILE* pFile, const FieldCodeTable* pTable, char cComment,
                     unsigned* puiRecordCount);
    // Gives back the buffers and forgets the file.
    void end();
    // First word of the last record's first field (at most 63 characters).
    const char* getRecordKey() const { return szRecordKey_m; }

private:
    // One marker of the table, unpacked once per table.
    struct FieldCode {
        const char* pMarker;
        std::size_t uiLength;
        char cCode;
    };

    bool startFile(FILE* pFile, const FieldCodeTable* pTable, long lPosition);
    void unpackCodes(const FieldCodeTable* pTable);
    const FieldCode* findFieldCode(const char* pMarker, std::size_t uiLength) const;
    bool fillChunk();
    int markerAt(std::size_t uiPos, const char* pMarker, std::size_t uiLength, bool bHead) const;
    std::size_t findRecordEnd();
    std::size_t codeRecord(const FieldCodeTable* pTable, char cComment, std::size_t uiStart,
                           std::size_t uiEnd, bool* pbDiscard);
    void takeRecordKey();

    FILE* pFile_m = nullptr;          // file being read
    char* pRaw_m = nullptr;           // unread part of the file
    std::size_t uiRawSize_m = 0;      // capacity of pRaw_m
    std::size_t uiRawLength_m = 0;    // bytes held in pRaw_m
    bool bEndOfFile_m = false;        // no more chunks to read
    bool bHaveRecord_m = false;       // uiRecordStart_m is valid
    std::size_t uiRecordStart_m = 0;  // where the next record begins in pRaw_m
    const char* pszMarker_m = nullptr;  // record marker (or null)
    std::size_t uiMarkerLength_m = 0;
    FieldCode* pCodes_m = nullptr;    // the unpacked table
    unsigned uiCodeCount_m = 0;
    char* pCodesText_m = nullptr;     // copy of the packed codes pCodes_m points into
    std::size_t uiCodesTextLength_m = 0;
    char* pOutput_m = nullptr;        // the coded record
    std::size_t uiOutputSize_m = 0;
    char szRecordKey_m[64] = {};
};

// The process-wide record reader behind the free functions below.
RecordReader& recordReader();

// readRecord / endRecordFile / getRecordKey on the process-wide reader.
char* readRecord(FILE* pFile, const FieldCodeTable* pTable, char cComment,
                 unsigned* puiRecordCount);
void endRecordFile();
const char* getRecordKey();

// ---------------------------------------------------------------------------
// File names
// ---------------------------------------------------------------------------

// True for "/" and "\", the separators of directory parts in names.
bool isPathSeparator(char c);

// The part of a name after its last "/" or "\".
const char* baseNameOf(const char* pszName);

// True when the file can be opened for reading now.
bool canOpenForReading(const char* pszName);

// A name given inside another file (a command file, a lexicon's INCLUDE): a
// relative name is looked for beside pszCommandFile first; when that does
// not open and pszExtension is given, the extension is appended if the name
// has none.  Result owned by the caller (freeMemory).
char* resolveIncludedPath(const char* pszName, const char* pszCommandFile,
                          const char* pszExtension);

}  // namespace trelvo
