// Nested tables, one per complex value; the brackets are the table's own
// borders (see the page's style sheet).
#include "pictures/avm_html.h"

#include "pictures/markup.h"

namespace trelvo {

namespace {

void appendTag(std::string& sOut, int iTag) {
    sOut += "<span class=\"tag\">" + std::to_string(iTag) + "</span>";
}

// Kinds that need only one span, and a repeat that is only its tag, return inside the switch.
// Empty and complex values leave it together because both may carry a tag of their own. The
// function calls itself for each label's value, so tables nest as deep as the layout does.
void appendValue(std::string& sOut, const FeatureLayout& layout) {
    switch (layout.eKind) {
        case FeatureLayout::kNULL:
            sOut += "<span class=\"atom\">NULL</span>";
            return;
        case FeatureLayout::kATOM:
            sOut += "<span class=\"atom\">";
            appendHtml(sOut, layout.sText);
            sOut += "</span>";
            return;
        case FeatureLayout::kFAILURE:
            sOut += "<span class=\"fail\">FAIL ";
            appendHtml(sOut, layout.sText);
            sOut += "</span>";
            return;
        case FeatureLayout::kCUT:
            sOut += "<span class=\"cut\">&#8230;</span>";
            return;
        case FeatureLayout::kREPEAT:
            appendTag(sOut, layout.iTag);
            return;
        case FeatureLayout::kEMPTY:
        case FeatureLayout::kCOMPLEX:
            break;
    }
    // Tag 0 means the value is not shared. Otherwise the tag goes in front, before an empty value
    // as well.
    if (layout.iTag != 0) appendTag(sOut, layout.iTag);
    // A complex value without labels is written like an empty one, so no table is made without
    // rows.
    if (layout.eKind == FeatureLayout::kEMPTY || layout.aLabels.empty()) {
        sOut += "<span class=\"avm-empty\">[ ]</span>";
        return;
    }
    sOut += "<table class=\"avm\">";
    for (const FeatureLayoutLabel& label : layout.aLabels) {
        sOut += "<tr><td class=\"attr\">";
        appendHtml(sOut, label.sLabel);
        sOut += "</td><td class=\"val\">";
        appendValue(sOut, label.value);
        sOut += "</td></tr>";
    }
    sOut += "</table>";
}

}  // namespace

std::string avmHtml(const FeatureLayout& layout) {
    std::string sOut;
    appendValue(sOut, layout);
    return sOut;
}

}  // namespace trelvo
