// Harness: a sentence parsed against a fixed grammar and lexicon.  The first
// byte of the input sets the parser switches (failures, unification, cycle
// check, top-down filter, tree and feature display); the rest is the
// sentence, whose parses are displayed to a null stream.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "grammar/grammar.h"
#include "lexicon/lexicon.h"
#include "lexicon/sentence.h"
#include "support/settings.h"

namespace {

using namespace trelvo;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    fuzz::initFuzzEnvironment();
    TrelSettings& settings = fuzz::sentenceSettings();
    unsigned uiSwitches = uiSize > 0 ? pData[0] : 0;
    std::string sentence(reinterpret_cast<const char*>(pData) + (uiSize > 0 ? 1 : 0),
                         uiSize > 0 ? uiSize - 1 : 0);

    settings.bFailures = (uiSwitches & 1) != 0;
    settings.bUnification = (uiSwitches & 2) == 0;
    settings.bCheckCycles = (uiSwitches & 4) == 0;
    settings.bTopDownFilter = (uiSwitches & 8) == 0;
    settings.eTreeDisplay = static_cast<unsigned char>((uiSwitches >> 4) & 3);
    settings.uFeatureDisplay = static_cast<unsigned char>((uiSwitches >> 6) == 0 ? 9 : (uiSwitches >> 6) * 5);
    settings.iMaxAmbiguities = 10;

    parseSentenceLine(sentence.c_str(), fuzz::nullOutput(), nullptr, settings);
    return 0;
}
