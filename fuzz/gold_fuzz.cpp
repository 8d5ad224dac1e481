// Harness: the JSON reader and the gold-run reader of --gold.  The input is
// read whole as one JSON value, then as a results file; a value that reads
// must read the same again after quoting its strings.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "shell/corpus.h"
#include "support/json.h"

namespace {

using namespace trelvo;

// The quoted form of every string in the value reads back as the same text.
void checkStrings(const JsonValue& value, int iDepth) {
    if (iDepth > iMaxJsonDepth_g + 1) __builtin_trap();
    if (value.eKind == JsonValue::JSON_STRING) {
        std::string quoted;
        appendJsonString(quoted, value.sText);
        JsonValue again;
        if (!parseJson(quoted, again, nullptr) || again.sText != value.sText) __builtin_trap();
    }
    for (const JsonValue& item : value.aItems) checkStrings(item, iDepth + 1);
    for (const JsonMember& member : value.aMembers) checkStrings(member.value, iDepth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    fuzz::initFuzzEnvironment();
    std::string text(reinterpret_cast<const char*>(pData), uiSize);
    JsonValue value;
    std::string error;
    if (parseJson(text, value, &error)) checkStrings(value, 0);
    const char* pszName = fuzz::writeScratchFile("gold.jsonl", pData, uiSize);
    GoldRun* pGold = nullptr;
    if (loadGoldRun(pszName, &pGold, error)) freeGoldRun(pGold);
    return 0;
}
