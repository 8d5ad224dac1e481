// Harness: the line reader and the standard-format record reader.  The first
// byte of the input picks the comment character and the field code table
// (single- or multi-character record marker, none, a discarding code); the
// rest is the file.  Every record returned must be a well-formed field list.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "support/textfile.h"

namespace {

using namespace trelvo;

// Packed marker/code pairs.
constexpr char szLexiconCodes_m[] = "\\w\0w\0\\g\0g\0\\c\0c\0\\f\0f\0\\x\0!";
constexpr char szLongCodes_m[] = "\\lx\0L\0\\ps\0P\0\\ge\0G\0\\lxx\0X";

const FieldCodeTable aTables_m[] = {
    {szLexiconCodes_m, 5, "\\w"},
    {szLexiconCodes_m, 5, nullptr},
    {szLongCodes_m, 4, "\\lx"},
    {szLongCodes_m, 4, "\\ps"},
};
constexpr char acComments_m[] = {';', '\0', '|', '\\'};

// Most records or lines read per input: each call consumes input, so this
// bound is only reached by a reader that fails to make progress.
constexpr unsigned uiMaxCalls_m = 1u << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    fuzz::initFuzzEnvironment();
    unsigned uiChoice = uiSize > 0 ? pData[0] : 0;
    const FieldCodeTable& table = aTables_m[uiChoice & 3];
    char cComment = acComments_m[(uiChoice >> 2) & 3];
    const char* pszName = fuzz::writeScratchFile("input.txt", uiSize > 0 ? pData + 1 : pData,
                                                 uiSize > 0 ? uiSize - 1 : 0);

    FILE* pFile = std::fopen(pszName, "rb");
    if (pFile == nullptr) return 0;
    unsigned uiRecords = 0, uiCalls = 0;
    while (char* pszRecord = readRecord(pFile, &table, cComment, &uiRecords)) {
        // Fields are terminated texts; an empty one ends the list.
        std::size_t uiTotal = 0;
        for (const char* pszField = pszRecord; *pszField != '\0';
             pszField += std::strlen(pszField) + 1) {
            uiTotal += std::strlen(pszField) + 1;
            if (uiTotal > uiSize + 2) std::abort();  // more output than input
        }
        if (++uiCalls > uiMaxCalls_m) std::abort();
    }
    endRecordFile();

    std::rewind(pFile);
    unsigned uiLines = 0;
    uiCalls = 0;
    while (char* pszLine = readLine(pFile, &uiLines, cComment)) {
        trimTrailingSpace(pszLine);
        if (cComment != '\0' && std::strchr(pszLine, cComment) != nullptr) std::abort();
        if (++uiCalls > uiMaxCalls_m) std::abort();
    }
    std::fclose(pFile);
    return 0;
}
