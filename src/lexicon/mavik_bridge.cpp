// The bridge from the two-level component's results to lexicon entries.
#include "lexicon/mavik_bridge.h"

#include "lexicon/lexicon.h"
#include "support/settings.h"
#include "twolevel/mavik.h"

namespace trelvo {

namespace {

MavikLanguage* pMavikSource_m = nullptr;

}  // namespace

void setMavikWordSource(MavikLanguage* pLanguage) { pMavikSource_m = pLanguage; }
MavikLanguage* getMavikWordSource() { return pMavikSource_m; }

LexiconEntry* lookupWordByMavik(const char*, MavikLanguage&, TrelSettings&) { return nullptr; }

}  // namespace trelvo
