// Categories, category classes, properties, morpheme classes, punctuation
// classes and co-occurrence constraints.
#include "analyzer/classes.h"

#include <algorithm>
#include <cstring>

#include "analyzer/env_constraint.h"
#include "support/message.h"

namespace trelvo {

// Turns definition text into the named vocabulary of a ZandorData record and answers lookups in
// it. A definition is split into words at whitespace, its bracketed references are resolved
// against classes already stored, and the finished class joins the record; a referenced class must
// therefore be defined first. Categories and properties are known by their position counted from
// 1, with 0 for not found. Those numbers are packed into strings for category classes and property
// sets, so definitions must keep their order.
std::vector<std::string> splitWords(const char* pszText) {
    std::vector<std::string> words;
    if (pszText == nullptr) return words;
    const char* p = pszText;
    for (;;) {
        while (isZandorSpace(*p)) ++p;
        if (*p == '\0') break;
        const char* pStart = p;
        while (*p != '\0' && !isZandorSpace(*p)) ++p;
        words.emplace_back(pStart, p);
    }
    return words;
}

// Spacing inside the text is kept. For text of spaces alone the start meets the end, giving an
// empty string, as null does.
std::string trimText(const char* pszText) {
    if (pszText == nullptr) return {};
    const char* p = pszText;
    while (isZandorSpace(*p)) ++p;
    const char* pEnd = p + std::strlen(p);
    while (pEnd > p && isZandorSpace(pEnd[-1])) --pEnd;
    return std::string(p, pEnd);
}

namespace {

// ---- bracketed class references in class definitions -------------------------

enum class MemberError { None, Dangling, Missing, NoWhitespace, Unexpected };

// One member of a class definition: a literal, or a reference "[name]" whose
// brackets may stand as words of their own.  Advances *pi over the words used.
MemberError readMember(const std::vector<std::string>& words, std::size_t* pi, bool* pbReference,
                       std::string* pName) {
    // Accepts "[V]", "[V ]", "[ V]" and "[ V ]" alike, using one to three words. The caller must
    // ensure that *pi is within the list. After an error the position may stand inside the
    // reference, so callers give up the definition instead of reading on.
    const std::string& word = words[*pi];
    ++*pi;
    *pbReference = false;
    if (word[0] == ']') return MemberError::Unexpected;
    // Only the first character marks a reference; a word such as a[b] is a literal.
    if (word[0] != '[') {
        *pName = word;
        return MemberError::None;
    }
    *pbReference = true;
    std::string name = word.substr(1);
    // The bracket stood alone, so the name is the next word, which may itself carry the closing
    // bracket.
    if (name.empty()) {
        if (*pi >= words.size()) return MemberError::Dangling;
        name = words[*pi];
        ++*pi;
    }
    std::size_t uiClose = name.find(']');
    if (uiClose != std::string::npos) {
        // The closing bracket must end its word: "[V]x" is refused, so that x is not silently
        // dropped.
        if (uiClose + 1 != name.size()) return MemberError::NoWhitespace;
        *pName = name.substr(0, uiClose);
        return MemberError::None;
    }
    *pName = name;
    // The name had no closing bracket, so the next word must be exactly "]"; it is then used up
    // along with the reference.
    if (*pi >= words.size() || words[*pi][0] != ']') return MemberError::Missing;
    if (words[*pi].size() != 1) return MemberError::NoWhitespace;
    ++*pi;
    return MemberError::None;
}

// The texts end in a space because callers append the name of the class being defined.
const char* memberErrorText(MemberError e) {
    switch (e) {
    case MemberError::Dangling: return "Dangling '[' in class definition of ";
    case MemberError::Missing: return "Missing ']' in class definition of ";
    case MemberError::NoWhitespace: return "No whitespace following ']' in class definition of ";
    case MemberError::Unexpected: return "Unexpected ']' in class definition of ";
    case MemberError::None: break;
    }
    return "";
}

// The bracket errors and the unknown class of category and morpheme classes.
void writeMemberError(const ZandorData& data, const char* pszLabel, MemberError e,
                      const std::string& className, const std::string& refName) {
    // None means the brackets were well formed but the class they name was not found.
    if (e == MemberError::None)
        writeZandorMessage(data, "%sUnknown class \"%s\" referenced in definition of \"%s\"\n",
                           pszLabel, refName.c_str(), className.c_str());
    else
        writeZandorMessage(data, "%s%s%s\n", pszLabel, memberErrorText(e), className.c_str());
}

// The list owns its classes through unique_ptr, so the returned pointer stays valid when later
// insertions move the list's elements, and ends when the class is removed.
template <typename T>
T* findNamed(const std::vector<std::unique_ptr<T>>& list, const std::string& name) {
    for (const auto& p : list)
        if (p->pszName == name) return p.get();
    return nullptr;
}

// The steps every class definition starts with: an empty field, a name in
// use, a name without members.  The words of a definition that goes on, or
// an empty list after the message.
template <typename Find, typename Report>
std::vector<std::string> classDefinitionWords(const char* pszText, const char* pszLabel,
                                              const char* pszNoMembers, Find find, Report report) {
    std::vector<std::string> words = splitWords(pszText);
    if (words.empty()) {
        // The empty string fills the name argument that this format does not use; printf-style
        // formatting ignores surplus arguments.
        report("%sEmpty definition\n", pszLabel, "");
    } else if (find(words[0])) {
        // Clearing the words is the signal to stop: callers see an empty list and return without a
        // message of their own.
        report("%s%s already defined\n", pszLabel, words[0].c_str());
        words.clear();
    } else if (words.size() == 1) {
        report(pszNoMembers, pszLabel, words[0].c_str());
        words.clear();
    }
    return words;
}

// Writes a definition message with its label and name to the message stream.
auto setupReporter(const ZandorData& data) {
    // The returned function keeps a reference to the record, so it must not outlive it; here it is
    // used within a single call.
    return [&data](const char* pszFormat, const char* pszLabel, const char* pszName) {
        writeZandorMessage(data, pszFormat, pszLabel, pszName);
    };
}

constexpr const char szCategoryLabel_m[] = "CATEGORY: ";
constexpr const char szCategoryClassLabel_m[] = "CATEGORY CLASS: ";
constexpr const char szMorphemeClassLabel_m[] = "MORPHEME CLASS: ";
constexpr const char szPunctuationClassLabel_m[] = "PUNCTUATION CLASS: ";
constexpr const char szCooccurrenceLabel_m[] = "MORPHEME CO-OCCURRENCE: ";

}  // namespace

// ---- categories ---------------------------------------------------------------

void defineCategories(ZandorData& data, const char* pszText) {
    std::vector<std::string> words = splitWords(pszText);
    if (words.empty()) {
        writeZandorMessage(data, "%sEmpty definition\n", szCategoryLabel_m);
        return;
    }
    for (const std::string& word : words) {
        // A repeated name is skipped and numbering goes on: "N V N" defines N as 1 and V as 2, and
        // reports the second N.
        if (findCategory(data, word) != 0) {
            writeZandorMessage(data, "%s%s already defined\n", szCategoryLabel_m, word.c_str());
            continue;
        }
        if (data.categories.size() >= uiMaxCategories_g) {
            writeZandorMessage(data, "%sToo many categories - cannot define %s\n", szCategoryLabel_m,
                               word.c_str());
            // With the table full no later word could be added, so the rest of the line is
            // dropped.
            return;
        }
        data.categories.push_back(word);
    }
}

// Builds the class locally and stores it at the end, so a bracket error or unknown class leaves
// the record unchanged. Members are kept as a string with one character per category number.
void defineCategoryClass(ZandorData& data, const char* pszText) {
    std::vector<std::string> words = classDefinitionWords(
        pszText, szCategoryClassLabel_m, "%sNo categories given in class %s\n",
        [&](const std::string& name) { return findCategoryClass(data, name) != nullptr; },
        setupReporter(data));
    if (words.empty()) return;
    const std::string& name = words[0];
    auto pClass = std::make_unique<CategoryClass>();
    pClass->pszName = name;
    for (std::size_t i = 1; i < words.size();) {
        bool bReference = false;
        std::string member;
        MemberError e = readMember(words, &i, &bReference, &member);
        if (e != MemberError::None) {
            writeMemberError(data, szCategoryClassLabel_m, e, name, member);
            return;
        }
        if (bReference) {
            const CategoryClass* pRef = findCategoryClass(data, member);
            if (pRef == nullptr) {
                writeMemberError(data, szCategoryClassLabel_m, MemberError::None, name, member);
                return;
            }
            // Copies the members of the referenced class now, leaving out those already present.
            // The new class keeps no link to the other.
            for (char c : pRef->pszMembers)
                if (pClass->pszMembers.find(c) == std::string::npos) pClass->pszMembers += c;
            continue;
        }
        unsigned uiCategory = findCategory(data, member);
        // An undefined category costs just that member, whereas an unknown class ends the whole
        // definition.
        if (uiCategory == 0) {
            writeZandorMessage(data, "%sUndefined category \"%s\" in class \"%s\"\n",
                               szCategoryClassLabel_m, member.c_str(), name.c_str());
            continue;
        }
        pClass->pszMembers += static_cast<char>(uiCategory);
    }
    // Reached with no members when none of the listed categories is defined; the name then stays
    // free for a later definition.
    if (pClass->pszMembers.empty()) return;
    data.categoryClasses.insert(data.categoryClasses.begin(), std::move(pClass));
}

// ---- properties -------------------------------------------------------------------

void defineProperties(ZandorData& data, const char* pszText, int eKind) {
    const char* pszLabel =
        eKind == ALLOMORPH_PROPERTY ? "ALLOMORPH PROPERTY: " : "MORPHEME PROPERTY: ";
    std::vector<std::string> words = splitWords(pszText);
    if (words.empty()) {
        writeZandorMessage(data, "%sEmpty definition\n", pszLabel);
        return;
    }
    for (const std::string& word : words) {
        // Both kinds of property share this table and its numbering, so the limit covers their
        // sum. It also bounds the highest number, which is what lets propertyIndexWidth choose the
        // encoding from the maximum alone. Checked before duplicates, it ends the line at the
        // first word after the table is full.
        if (data.properties.size() >= data.uiMaxProperties) {
            writeZandorMessage(data, "%sToo many properties - cannot define %s\n", pszLabel,
                               word.c_str());
            return;
        }
        if (findProperty(data, word) != 0) {
            writeZandorMessage(data, "%s%s already defined as a property\n", pszLabel, word.c_str());
            continue;
        }
        // The table grows in steps of 100 entries.
        if (data.properties.size() == data.properties.capacity())
            data.properties.reserve(data.properties.size() + 100);
        data.properties.push_back(Property{word, eKind});
    }
}

// ---- morpheme and punctuation classes ------------------------------------------

void defineMorphemeClass(ZandorData& data, const char* pszText) {
    // Morphnames are taken as written, without a check that a dictionary has them. As in
    // defineCategoryClass, an early return discards the unfinished class.
    std::vector<std::string> words = classDefinitionWords(
        pszText, szMorphemeClassLabel_m, "%sNo morphnames given in class %s\n",
        [&](const std::string& name) { return findMorphemeClass(data, name) != nullptr; },
        setupReporter(data));
    if (words.empty()) return;
    const std::string& name = words[0];
    auto pClass = std::make_unique<MorphemeClass>();
    pClass->pszName = name;
    for (std::size_t i = 1; i < words.size();) {
        bool bReference = false;
        std::string member;
        MemberError e = readMember(words, &i, &bReference, &member);
        if (e != MemberError::None) {
            writeMemberError(data, szMorphemeClassLabel_m, e, name, member);
            return;
        }
        if (!bReference) {
            // Inserting at the front stores members in reverse of the written order, which is why
            // the loop for references runs backwards. If A is "x y", it is stored as y, x; then "p
            // [A] q" is built as p, then x p, then y x p, then q y x p, the same as writing out p
            // x y q.
            pClass->members.insert(pClass->members.begin(), member);
            continue;
        }
        const MorphemeClass* pRef = findMorphemeClass(data, member);
        if (pRef == nullptr) {
            writeMemberError(data, szMorphemeClassLabel_m, MemberError::None, name, member);
            return;
        }
        // The referenced members are taken in their own written order.
        for (auto it = pRef->members.rbegin(); it != pRef->members.rend(); ++it)
            pClass->members.insert(pClass->members.begin(), *it);
    }
    data.morphemeClasses.insert(data.morphemeClasses.begin(), std::move(pClass));
}

// Members and classes are appended here, so both keep their written order, unlike those of
// morpheme classes.
void definePunctuationClass(ZandorData& data, const char* pszText) {
    // Unlike the other definitions, these messages are plain reports.
    std::vector<std::string> words = classDefinitionWords(
        pszText, szPunctuationClassLabel_m, "%sNo punctuation marks given in class %s\n",
        [&](const std::string& name) { return findPunctuationClass(data, name) != nullptr; },
        [](const char* pszFormat, const char* pszLabel, const char* pszName) {
            reportError(MESSAGE_ERROR, pszFormat, pszLabel, pszName);
        });
    if (words.empty()) return;
    const std::string& name = words[0];
    auto pClass = std::make_unique<PunctuationClass>();
    pClass->pszName = name;
    for (std::size_t i = 1; i < words.size();) {
        bool bReference = false;
        std::string member;
        MemberError e = readMember(words, &i, &bReference, &member);
        // Collects the error of this member. The two successful paths continue the loop, so the
        // report below is reached with a text to show.
        std::string text;
        if (e != MemberError::None) {
            text = std::string(memberErrorText(e)) + name;
        } else if (bReference) {
            const PunctuationClass* pRef = findPunctuationClass(data, member);
            if (pRef != nullptr) {
                pClass->members.insert(pClass->members.end(), pRef->members.begin(),
                                       pRef->members.end());
                continue;
            }
            text = "Unknown class " + member + " referenced in definition of " + name;
        } else {
            pClass->members.push_back(member);
            continue;
        }
        reportError(MESSAGE_ERROR, "PUNCTUATION CLASS: %s\n", text.c_str());
        return;
    }
    data.punctuationClasses.push_back(std::move(pClass));
}

// ---- co-occurrence constraints --------------------------------------------------

bool parseCooccurrence(ZandorData& data, const char* pszText, const char* pszEntry,
                       CooccurrenceConstraint* pResult) {
    // Every message has a file form and a dictionary-entry form.
    auto report = [pszEntry](const char* pszMessage, const char* pszArgument) {
        // Returns false so that a caller can report and fail in one statement. The argument is put
        // into the text first, and the text is then passed as data, so a percent sign in a class
        // name is not taken for a format.
        std::string text = pszMessage;
        if (pszArgument != nullptr) {
            // An argument may be given only with a message containing %s; otherwise the
            // replacement would start past the end and throw.
            std::size_t uiAt = text.find("%s");
            text.replace(uiAt, 2, pszArgument);
        }
        if (pszEntry != nullptr)
            reportError(MESSAGE_ERROR, "%s%s (in entry %s)\n", szCooccurrenceLabel_m, text.c_str(),
                        pszEntry);
        else
            reportError(MESSAGE_ERROR, "%s%s\n", szCooccurrenceLabel_m, text.c_str());
        return false;
    };
    *pResult = CooccurrenceConstraint{};
    // Keeps the whole trimmed constraint, including its label. On failure the result may be partly
    // filled, so callers must use it only after true.
    pResult->pszText = trimText(pszText);
    const char* p = pszText != nullptr ? pszText : "";
    while (isZandorSpace(*p)) ++p;
    if (*p == '\0') {
        writeZandorMessage(data, "%sEmpty morpheme co-occurrence constraint", szCooccurrenceLabel_m);
        return false;
    }
    if (*p == '{') {
        // The label runs to the first closing brace and is trimmed, so "{ L1 }" gives L1; parsing
        // then resumes just after the brace.
        const char* pClose = std::strchr(p + 1, '}');
        if (pClose == nullptr) return report("Missing } to terminate MCC label", nullptr);
        std::string label = trimText(std::string(p + 1, pClose).c_str());
        if (label.empty()) return report("Missing morpheme co-occurrence constraint label", nullptr);
        pResult->pszLabel = label;
        p = pClose + 1;
    }
    for (;;) {
        while (isZandorSpace(*p)) ++p;
        // The items end where the environments begin, at "/" or "+/". In "UN [V] / _ x" the items
        // are UN and class V, and the text from the slash on goes to parseMorphemeConstraints.
        if (*p == '\0' || *p == '/' || (*p == '+' && p[1] == '/')) break;
        CooccurrenceItem item;
        if (*p == '[' || *p == ']') {
            if (*p == ']') return report("Missing class name", nullptr);
            ++p;
            while (isZandorSpace(*p)) ++p;
            // The name also stops at a slash or another bracket, so an unclosed "[V / _" is
            // reported as a missing bracket instead of swallowing the environment.
            const char* pStart = p;
            while (*p != '\0' && !isZandorSpace(*p) && *p != ']' && *p != '[' && *p != '/') ++p;
            std::string name(pStart, p);
            if (name.empty()) return report("Missing class name", nullptr);
            while (isZandorSpace(*p)) ++p;
            if (*p != ']') return report("Missing ]", nullptr);
            ++p;
            // The item keeps a pointer to the class and not a copy of its members, so the class
            // must already be defined and must outlive the constraint.
            item.pClass = findMorphemeClass(data, name);
            if (item.pClass == nullptr) return report("Undefined morpheme class %s", name.c_str());
        } else {
            const char* pStart = p;
            // A plus sign ends the name only before a slash: "a+b" is one morphname, while "a+/"
            // gives a and leaves "+/" for the environments. The checks above ensure that at least
            // one character is taken, so the outer loop moves forward.
            while (*p != '\0' && !isZandorSpace(*p) && *p != '[' && *p != ']' && *p != '/' &&
                   !(*p == '+' && p[1] == '/'))
                ++p;
            item.pszMorphname.assign(pStart, p);
        }
        pResult->items.push_back(std::move(item));
    }
    if (pResult->items.empty()) return report("Empty list of morphnames", nullptr);
    if (!parseMorphemeConstraints(data, p, &pResult->environments)) return false;
    // At least one environment is required; a list of morphnames alone fails even when the
    // environment parser reports no error.
    return !pResult->environments.empty();
}

// ---- lookups ----------------------------------------------------------------------

unsigned findCategory(const ZandorData& data, std::string_view name) {
    // The position plus one is the category number, which leaves 0 free to mean not found.
    for (std::size_t i = 0; i < data.categories.size(); ++i)
        if (data.categories[i] == name) return static_cast<unsigned>(i + 1);
    return 0;
}

const char* categoryName(const ZandorData& data, unsigned uiIndex) {
    // Rejects 0 as well as numbers past the end, so the result of a failed findCategory can be
    // passed in directly and gives null.
    if (uiIndex == 0 || uiIndex > data.categories.size()) return nullptr;
    return data.categories[uiIndex - 1].c_str();
}

const CategoryClass* findCategoryClass(const ZandorData& data, const std::string& name) {
    return findNamed(data.categoryClasses, name);
}

bool isCategoryClassMember(const CategoryClass* pClass, unsigned uiCategory) {
    // The range check must come before the cast to char: with 8-bit characters, 257 would turn
    // into 1 and match the first category.
    if (pClass == nullptr || uiCategory == 0 || uiCategory > 255) return false;
    return pClass->pszMembers.find(static_cast<char>(uiCategory)) != std::string::npos;
}

unsigned findProperty(const ZandorData& data, const std::string& name) {
    // The number counts allomorph and morpheme properties together in order of definition; the
    // kind plays no part in the search.
    for (std::size_t i = 0; i < data.properties.size(); ++i)
        if (data.properties[i].pszName == name) return static_cast<unsigned>(i + 1);
    return 0;
}

const char* propertyName(const ZandorData& data, unsigned uiIndex) {
    if (uiIndex == 0 || uiIndex > data.properties.size()) return nullptr;
    return data.properties[uiIndex - 1].pszName.c_str();
}

const MorphemeClass* findMorphemeClass(const ZandorData& data, const std::string& name) {
    return findNamed(data.morphemeClasses, name);
}

bool isMorphemeClassMember(const MorphemeClass* pClass, const std::string& morphname) {
    // A null class has no members, so the result of a failed lookup can be passed straight in.
    if (pClass == nullptr) return false;
    return std::find(pClass->members.begin(), pClass->members.end(), morphname) !=
           pClass->members.end();
}

const PunctuationClass* findPunctuationClass(const ZandorData& data, const std::string& name) {
    return findNamed(data.punctuationClasses, name);
}

bool isPunctuationClassMember(const PunctuationClass* pClass, const std::string& text) {
    if (pClass == nullptr) return false;
    return std::find(pClass->members.begin(), pClass->members.end(), text) != pClass->members.end();
}

// ---- property sets -----------------------------------------------------------------

unsigned propertyIndexWidth(const ZandorData& data) { return data.uiMaxProperties < 256 ? 1 : 2; }

// Writes the numbers in the order given, one byte each if the maximum is below 256, otherwise two
// with the high byte first, and ends with a zero number. {1} becomes 01 00 in narrow form; {1,
// 300} becomes 00 01 01 2C 00 00 in wide form. Callers must pass ascending numbers for
// propertySetContains to work. Wide sets can hold zero bytes inside, so they must be handled by
// length and not as C strings.
std::string encodePropertySet(const ZandorData& data, const std::vector<unsigned>& indexes) {
    std::string set;
    bool bWide = propertyIndexWidth(data) == 2;
    for (unsigned ui : indexes) {
        if (bWide) set += static_cast<char>((ui >> 8) & 0xFF);
        set += static_cast<char>(ui & 0xFF);
    }
    set.append(bWide ? 2 : 1, '\0');
    return set;
}

std::vector<unsigned> decodePropertySet(const ZandorData& data, const std::string& set) {
    std::vector<unsigned> indexes;
    unsigned uiWidth = propertyIndexWidth(data);
    // Needs the same width as when the set was encoded. The bound keeps a two-byte read inside the
    // string, and the zero number ends the set.
    for (std::size_t i = 0; i + uiWidth <= set.size(); i += uiWidth) {
        unsigned ui = static_cast<unsigned char>(set[i]);
        // Going through unsigned char keeps bytes from 128 up positive; a signed char holding C8
        // would otherwise count as -56 instead of 200.
        if (uiWidth == 2) ui = (ui << 8) | static_cast<unsigned char>(set[i + 1]);
        if (ui == 0) break;
        indexes.push_back(ui);
    }
    return indexes;
}

// Walks the set in place: the tests ask this for every candidate allomorph.
bool propertySetContains(const ZandorData& data, const std::string* pSet, unsigned uiIndex) {
    if (pSet == nullptr || uiIndex == 0) return false;
    unsigned uiWidth = propertyIndexWidth(data);
    for (std::size_t i = 0; i + uiWidth <= pSet->size(); i += uiWidth) {
        unsigned ui = static_cast<unsigned char>((*pSet)[i]);
        if (uiWidth == 2) ui = (ui << 8) | static_cast<unsigned char>((*pSet)[i + 1]);
        // The order allows an early stop: asked for 5 in {2, 7}, it passes 2 and returns false at
        // 7 without reading further.
        if (ui == 0 || ui > uiIndex) return false;  // ascending, ended by 0
        if (ui == uiIndex) return true;
    }
    return false;
}

}  // namespace trelvo
