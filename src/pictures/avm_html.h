// A feature structure as an attribute-value matrix in HTML: each complex
// value a bracketed table of labels and values, in the order the console
// prints them; a shared value in full once, after a boxed tag, and the boxed
// tag alone at every other place; FAIL values highlighted.
#pragma once

#include <string>

#include "feature/display.h"

namespace trelvo {

// The <table class="avm"> (or a single value's <span>) for the layout.
std::string avmHtml(const FeatureLayout& layout);

}  // namespace trelvo
