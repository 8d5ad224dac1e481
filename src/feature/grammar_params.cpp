// Fallbacks for the two grammar parameters the feature layer reads.  The
// grammar layer defines the real functions; these weak ones answer as for no
// grammar, so the feature layer links and works on its own.
#include "feature/feature.h"
#include "feature/symbol.h"

namespace trelvo {

__attribute__((weak)) const char* getGrammarCategoryFeature(const TrelGrammar*) { return internSymbol("cat"); }

__attribute__((weak)) const StringList* getGrammarAttributeOrder(const TrelGrammar*) { return nullptr; }

}  // namespace trelvo
