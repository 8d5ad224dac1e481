// Lexicon files: reading records into the store, the SHOW LEXICON listing
// and the SAVE LEXICON writer.

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "feature/display.h"
#include "feature/feature.h"
#include "grammar/grammar.h"
#include "grammar/template.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexicon_messages.h"
#include "lexicon/lexicon_store.h"
#include "support/memory.h"
#include "support/message.h"
#include "support/platform.h"
#include "support/settings.h"
#include "support/textfile.h"
#include "support/trie.h"

namespace trelvo {

namespace {

// Turns lexicon files into store entries and turns entries back into text, as a trie listing or as
// records in the same file format. Loading takes one record at a time through its fields: the form
// is normalized, the category, names and path equations become indices into the store's tables,
// and the finished entry is appended to the store. The listing and the writer go the other way,
// looking texts up by index and falling back on atoms inside the entry's structure where no
// category or gloss is stored. Reading and writing share conventions, such as a bare gloss marker,
// so a change to one side must be matched on the other.
constexpr std::size_t npos_m = std::string_view::npos;

// White space as the record files know it; bytes above 127 are letters.
inline bool isBlank(char c) {
    // Plain comparisons do not depend on the locale and accept negative char values, which
    // std::isspace may not be given.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trimView(std::string_view text) {
    // The result is a view into the caller's text, not a copy; text that is all blank gives an
    // empty view.
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    std::size_t j = text.size();
    while (j > i && isBlank(text[j - 1])) --j;
    return text.substr(i, j - i);
}

// Every run of white space becomes one blank; returns the number of words.
unsigned normalizeForm(std::string_view text, std::string& out) {
    out.clear();
    unsigned uiWords = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i >= text.size()) break;
        // The blank goes in before the second and later words only, so neither end gets one: "
        // ice \t cream " becomes "ice cream" and the count is 2.
        if (uiWords++) out.push_back(' ');
        const std::size_t uiStart = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        out.append(text.data() + uiStart, i - uiStart);
    }
    return uiWords;
}

// Closes the file and releases the record reader however the load ends.
struct LexiconFileGuard {
    FILE* pFile;
    ~LexiconFileGuard() {
        // The record reader is released while the stream it read from is still open; closing comes
        // second.
        endRecordFile();
        if (pFile) std::fclose(pFile);
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Feature items
// ---------------------------------------------------------------------------

std::vector<std::string_view> splitFeatureItems(std::string_view field) {
    // The items are views into field, so the caller must keep the field's characters alive as long
    // as the items.
    std::vector<std::string_view> items;
    splitFeatureItems(field, items);
    return items;
}

// Cuts the field at white space, except that a path equation stays one item with its inner blanks.
// "pl <head agr> = 3sg irreg" gives "pl", "<head agr> = 3sg" and "irreg". No item is ever empty,
// which lets loadLexiconFile look at an item's first character without a test.
void splitFeatureItems(std::string_view field, std::vector<std::string_view>& items) {
    items.clear();
    std::size_t n = field.size();
    std::size_t i = 0;
    auto skipBlanks = [&](std::size_t k) {
        while (k < n && isBlank(field[k])) ++k;
        return k;
    };
    for (;;) {
        i = skipBlanks(i);
        if (i >= n) break;
        std::size_t uiStart = i;
        // Stays npos_m until a complete equation has been recognized; the test below relies on
        // that.
        std::size_t uiEnd = npos_m;
        if (field[i] == '<') {
            // A path equation: <path> = value | <path> = <path>.  Without the
            // closing bracket or the equals sign it takes the rest.
            std::size_t uiClose = field.find('>', i);
            if (uiClose != std::string_view::npos) {
                std::size_t k = skipBlanks(uiClose + 1);
                if (k < n && field[k] == '=') {
                    k = skipBlanks(k + 1);
                    if (k < n && field[k] == '<') {
                        // A path on the right side may hold blanks, so it runs to its closing
                        // bracket; a plain value ends at the first blank.
                        std::size_t uiClose2 = field.find('>', k);
                        if (uiClose2 != std::string_view::npos) uiEnd = uiClose2 + 1;
                    } else if (k < n) {
                        while (k < n && !isBlank(field[k])) ++k;
                        uiEnd = k;
                    }
                }
            }
            // Also reached when nothing follows the equals sign or when the second path is not
            // closed. The rest of the field then becomes a single item, so no further items can
            // follow it.
            if (uiEnd == npos_m) {
                items.push_back(trimView(field.substr(uiStart)));
                break;
            }
        } else {
            uiEnd = i;
            while (uiEnd < n && !isBlank(field[uiEnd])) ++uiEnd;
        }
        items.push_back(field.substr(uiStart, uiEnd - uiStart));
        // Scanning resumes right behind the item, and no blank is needed after a closing bracket:
        // "<a> = <b>pl" gives "<a> = <b>" and then "pl".
        i = uiEnd;
    }
}

// ---------------------------------------------------------------------------
// Reading a lexicon file
// ---------------------------------------------------------------------------

std::string lexiconFieldCodes(const TrelSettings& settings) {
    std::string codes;
    for (auto [pszMarker, cCode] : {std::pair{settings.pszWordMarker, 'W'},
                                    std::pair{settings.pszCategoryMarker, 'C'},
                                    std::pair{settings.pszFeatureMarker, 'F'},
                                    std::pair{settings.pszGlossMarker, 'G'}}) {
        // A null marker is packed as an empty one, so there are always four pairs, the number
        // loadLexiconFile gives to its field table. The terminators are pushed one by one because
        // appending a C string leaves its own out.
        codes.append(pszMarker ? pszMarker : "");
        codes.push_back('\0');
        codes.push_back(cCode);
        codes.push_back('\0');
    }
    return codes;
}

// A record without a form or a category is skipped with a warning and does not fail the load; once
// the file is open the result is 1.
int loadLexiconFile(const char* pszFileName, TrelSettings& settings) {
    FILE* pFile = openInputFile(pszFileName);
    if (!pFile) {
        showMessage(kLexiconNotOpened300, settings.bQuiet, settings.bShowWarnings, settings.pLogFile,
                    nullptr, 0, pszFileName ? pszFileName : "");
        return 0;
    }
    LexiconFileGuard guard{pFile};

    // Must be read before ensureLexiconStore, which fills in the pointer when it is null.
    bool bNewStore = settings.pLexicon == nullptr;
    LexiconStore& store = *ensureLexiconStore(settings);
    if (bNewStore || store.uiMaxFormWords == 0) store.uiMaxFormWords = 1;
    LexiconTrieBatch trieBatch(store);

    // The field table is given a pointer into this string, so the string must stay alive and
    // unchanged while records are read.
    const std::string codes = lexiconFieldCodes(settings);
    FieldCodeTable table{codes.data(), 4, settings.pszRecordMarker};

    auto warn = [&](const MessageEntry& entry, auto... args) {
        showMessage(entry, settings.bQuiet, settings.bShowWarnings, settings.pLogFile, pszFileName, 0,
                    args...);
    };

    unsigned uiRecords = 0;
    // These buffers live outside the loop so that their storage is reused from record to record.
    // The views in items point into the current record and mean nothing after the next read.
    std::string form, itemText;
    std::vector<std::int32_t> aiItems;
    std::vector<std::string_view> items;
    while (char* pRecord = readRecord(pFile, &table, settings.cComment, &uiRecords)) {
        // Each field is a code letter and its text, terminated; the last
        // field of a kind counts.
        const char* pszForm = nullptr;
        const char* pszCategory = nullptr;
        const char* pszGloss = nullptr;
        const char* pszFeatures = nullptr;
        std::string_view formText, categoryText, glossText, featuresText;
        // An empty code letter ends the record. Each step skips the code, the text and its
        // terminator: for "Wdog" the length is 3 and the pointer moves 5 bytes, onto the next
        // code.
        for (char* pField = pRecord; *pField;) {
            const std::size_t uiLength = std::strlen(pField + 1);
            const std::string_view text(pField + 1, uiLength);
            switch (*pField) {
            case 'W': pszForm = pField + 1; formText = text; break;
            case 'C': pszCategory = pField + 1; categoryText = text; break;
            case 'G': pszGloss = pField + 1; glossText = text; break;
            case 'F': pszFeatures = pField + 1; featuresText = text; break;
            default: break;
            }
            pField += uiLength + 2;
        }

        unsigned uiWords = pszForm ? normalizeForm(formText, form) : 0;
        if (uiWords == 0) {
            warn(kExpectedLexicalItem324, uiRecords);
            continue;
        }
        // The maximum only grows. A record dropped below for want of a category has already been
        // counted in it.
        if (uiWords > store.uiMaxFormWords) store.uiMaxFormWords = uiWords;

        std::string_view category;
        if (pszCategory) {
            std::string_view text = trimView(categoryText);
            // Only the first word of the field is the category; "N extra" gives "N". A blank field
            // leaves it empty and is treated like a missing one.
            std::size_t k = 0;
            while (k < text.size() && !isBlank(text[k])) ++k;
            category = text.substr(0, k);
        }
        if (category.empty()) {
            warn(kExpectedCategory324, uiRecords, form.c_str());
            continue;
        }

        std::string_view gloss;
        // A gloss marker with no text means that the gloss equals the form, while a record without
        // the marker has no gloss at all. saveLexicon writes the same distinction.
        if (pszGloss) {
            gloss = trimView(glossText);
            if (gloss.empty()) gloss = form;
        }

        aiItems.clear();
        if (pszFeatures) {
            splitFeatureItems(featuresText, items);
            for (std::string_view item : items) {
                std::int32_t iIndex;
                // The sign tells the two tables apart: the third path equation is stored as -3,
                // the third name as 3. Indices start at 1, so 0 stays free to end the array.
                if (item.front() == '<') {
                    iIndex = -static_cast<std::int32_t>(
                        addLexiconTableText(store, store.pathEquations, item));
                } else {
                    // Without a grammar, names are taken unchecked. With one, a name that is
                    // neither a template nor a lexical rule brings a warning but is still stored
                    // with the entry.
                    if (settings.pGrammar) {
                        // The item is a view with no terminator of its own, and the lookup and the
                        // message need a C string.
                        itemText.assign(item);
                        const TrelDefinition* pDef = findTrelDefinition(settings.pGrammar, itemText.c_str());
                        if (!pDef || (pDef->eKind != TREL_DEF_TEMPLATE && pDef->eKind != TREL_DEF_LEXICAL_RULE))
                            warn(kInvalidEntryFeature327, itemText.c_str(), uiRecords, form.c_str());
                    }
                    iIndex = static_cast<std::int32_t>(addLexiconTableText(store, store.names, item));
                }
                // Comparing indices is enough because a table holds each text once. With an empty
                // name table, "pl sg pl" gives 1, 2, 1 and is kept as 1, 2.
                bool bSeen = false;
                for (std::int32_t k : aiItems) bSeen = bSeen || k == iIndex;
                if (!bSeen) aiItems.push_back(iIndex);
            }
        }

        // Created only after the form and category checks, so a rejected record leaves no entry
        // behind. The texts are copied because form is overwritten by the next record.
        LexiconEntry* pEntry = newLexiconEntry(store);
        pEntry->pszForm = copyLexiconText(store, form);
        if (pszGloss) {
            pEntry->pszGloss = copyLexiconText(store, gloss);
            settings.bGloss = true;
            settings.bGlossesPresent = true;
        }
        pEntry->uiCategory = addLexiconTableText(store, store.categories, category);
        pEntry->aiFeatures = copyLexiconIndexArray(store, aiItems);
        appendLexiconEntry(store, pEntry);
    }

    std::fprintf(stderr, "%5u lexicon entries loaded from %s\n", uiRecords, pszFileName);
    return 1;
}

// ---------------------------------------------------------------------------
// Texts of an entry for the listing and the writer
// ---------------------------------------------------------------------------

namespace {

// The atom text under a top-level label of a structure (compared as text,
// since a permanent copy may predate the grammar), or null.
const char* topAtomByText(TrelFeature* pFeature, const char* pszLabel) {
    // The first feature with this label decides: if its value is not an atom the result is null,
    // even if the label occurs again.
    TrelFeature* p = derefFeature(pFeature);
    if (!p || p->eType != TREL_COMPLEX) return nullptr;
    for (TrelComplexFeature* pc = p->u.pComplex; pc; pc = pc->pNext) {
        if (std::strcmp(pc->pszLabel, pszLabel) == 0) {
            TrelFeature* v = derefFeature(pc->pValue);
            if (v && (v->eType == TREL_ATOM || v->eType == TREL_DEFAULT_ATOM)) return v->u.pszAtom;
            return nullptr;
        }
    }
    return nullptr;
}

const char* entryCategory(const LexiconStore& store, const LexiconEntry& entry, const TrelSettings& settings) {
    // A stored index wins over the structure, which is consulted only when the index is 0.
    if (entry.uiCategory) return lexiconCategoryName(store, entry);
    return topAtomByText(entry.pFeature, categoryLabel(settings));
}

const char* entryGloss(const LexiconEntry& entry, const TrelSettings& settings) {
    if (entry.pszGloss) return entry.pszGloss;
    return topAtomByText(entry.pFeature, glossLabel(settings));
}

}  // namespace

// ---------------------------------------------------------------------------
// SHOW LEXICON
// ---------------------------------------------------------------------------

void writeLexiconListing(FILE* pOut, const TrelSettings& settings) {
    const LexiconStore* pStore = settings.pLexicon;
    if (!pStore || !pStore->pTrie) return;
    dumpTrie(
        pStore->pTrie,
        [&](void* pInfo, int iIndent, FILE* pFile) {
            for (const LexiconEntry* p = static_cast<LexiconChain*>(pInfo)->pFirst; p; p = p->pNext) {
                const char* pszGloss = entryGloss(*p, settings);
                const char* pszCategory = entryCategory(*pStore, *p, settings);
                // The empty string printed with a width of iIndent produces the indentation.
                std::fprintf(pFile, "\n%*s    %s  '%s'  %s ;", iIndent, "", p->pszForm,
                             pszGloss ? pszGloss : "", pszCategory ? pszCategory : "");
                for (const std::int32_t* pi = p->aiFeatures; pi && *pi; ++pi) {
                    const char* pszItem = lexiconFeatureItemText(*pStore, *pi);
                    std::fprintf(pFile, "  %s", pszItem ? pszItem : "");
                }
                // The dots only show that the entry carries a structure; its content is not
                // listed.
                if (p->pFeature) std::fputs(" ...", pFile);
            }
        },
        pOut);
}

void showLexicon(const TrelSettings& settings) {
    writeLexiconListing(stdout, settings);
    std::fflush(stdout);
}

// ---------------------------------------------------------------------------
// SAVE LEXICON
// ---------------------------------------------------------------------------

namespace {

// Walks a structure depth first and writes one path equation for each atom it reaches, with the
// labels on the way down as the path: an atom 3sg under agr under head becomes "<head agr> = 3sg".
struct AtomWriter {
    FILE* pOut;
    const TrelSettings& settings;
    int iIndent;         // blanks before every line but the first
    bool bFirstOnMarker; // the first line continues the marker's line
    bool bWroteAny = false;
    std::vector<const char*> path;
    std::vector<const TrelFeature*> onPath;  // guards against cyclic structures

    void walk(TrelFeature* pFeature) {
        TrelFeature* p = derefFeature(pFeature);
        if (!p) return;
        // Only the structures open on the current path are compared, so one shared by two paths is
        // written under both, while a cycle stops here.
        for (const TrelFeature* q : onPath)
            if (q == p) return;
        if (p->eType == TREL_ATOM || p->eType == TREL_DEFAULT_ATOM) {
            if (!bWroteAny && bFirstOnMarker)
                std::fputc(' ', pOut);
            else
                std::fprintf(pOut, "%*s", iIndent, "");
            std::fputc('<', pOut);
            for (std::size_t k = 0; k < path.size(); ++k) std::fprintf(pOut, k ? " %s" : "%s", path[k]);
            std::fprintf(pOut, "> = %s\n", p->u.pszAtom);
            bWroteAny = true;
            return;
        }
        if (p->eType != TREL_COMPLEX) return;
        FeatureDepthStep step;
        if (step.tooDeep()) return;
        onPath.push_back(p);
        for (TrelComplexFeature* pc = p->u.pComplex; pc; pc = pc->pNext) {
            // At the top level these three labels are left out when their value is an atom, since
            // the record has marker lines for them. A complex value, or the same label deeper
            // down, is still written.
            if (path.empty() && (std::strcmp(pc->pszLabel, categoryLabel(settings)) == 0 ||
                                 std::strcmp(pc->pszLabel, lexicalLabel(settings)) == 0 ||
                                 std::strcmp(pc->pszLabel, glossLabel(settings)) == 0)) {
                TrelFeature* v = derefFeature(pc->pValue);
                if (v && (v->eType == TREL_ATOM || v->eType == TREL_DEFAULT_ATOM)) continue;
            }
            path.push_back(pc->pszLabel);
            walk(pc->pValue);
            path.pop_back();
        }
        onPath.pop_back();
    }
};

}  // namespace

void saveLexicon(FILE* pOut, const TrelSettings& settings) {
    const LexiconStore* pStore = settings.pLexicon;
    if (!pStore || !pOut) return;
    const char* pszFeatureMarker = settings.pszFeatureMarker ? settings.pszFeatureMarker : "";
    // Continuation lines are padded by this width plus one blank, so they line up with the text
    // after the marker; a two-character marker gives three blanks.
    int iMarkerWidth = static_cast<int>(std::strlen(pszFeatureMarker));

    forEachLexiconEntry(*pStore, [&](const LexiconEntry& entry) {
        std::fprintf(pOut, "%s %s\n", settings.pszWordMarker, entry.pszForm);
        const char* pszCategory = entryCategory(*pStore, entry, settings);
        std::fprintf(pOut, "%s %s\n", settings.pszCategoryMarker, pszCategory ? pszCategory : "");
        if (const char* pszGloss = entryGloss(entry, settings)) {
            // The bare marker is read back by loadLexiconFile as a gloss equal to the form.
            if (std::strcmp(pszGloss, entry.pszForm) == 0)
                std::fprintf(pOut, "%s\n", settings.pszGlossMarker);
            else
                std::fprintf(pOut, "%s %s\n", settings.pszGlossMarker, pszGloss);
        }

        std::fputs(pszFeatureMarker, pOut);
        bool bAnyItem = false;
        bool bAfterEquation = false;
        for (const std::int32_t* pi = entry.aiFeatures; pi && *pi; ++pi) {
            const char* pszItem = lexiconFeatureItemText(*pStore, *pi);
            if (!pszItem) continue;
            bool bEquation = *pi < 0;
            // Names share a line, but an equation starts a new one, and so does whatever follows
            // an equation. The reader counts line ends as blanks, so the items split the same way
            // when loaded.
            if (bAnyItem && (bEquation || bAfterEquation))
                std::fprintf(pOut, "\n%*s", iMarkerWidth, "");
            std::fprintf(pOut, " %s", pszItem);
            bAnyItem = true;
            bAfterEquation = bEquation;
        }
        // The marker's line is still open here if no item was written; each branch below then has
        // to end it.
        if (bAnyItem) std::fputc('\n', pOut);

        if (entry.pFeature) {
            TrelFeature* p = derefFeature(entry.pFeature);
            if (p && p->eType == TREL_COMPLEX) {
                // With no items before it, the first equation continues the marker's line;
                // otherwise it starts an indented line of its own.
                AtomWriter writer{pOut, settings, iMarkerWidth + 1, !bAnyItem, false, {}, {}};
                writer.walk(p);
                // A structure whose atoms were all left out, such as one with only a category and
                // a gloss, writes nothing, so the marker's line is ended here.
                if (!writer.bWroteAny && !bAnyItem) std::fputc('\n', pOut);
            } else {
                // Not complex: the display form as it appears with no grammar.
                TrelSettings plain = settings;
                // The changes are made to a local copy, so the caller's settings keep their
                // grammar and display mode.
                plain.pGrammar = nullptr;
                plain.uFeatureDisplay = static_cast<unsigned char>(plain.uFeatureDisplay | TREL_FEAT_DISPLAY_FLAT);
                if (bAnyItem) std::fprintf(pOut, "%*s", iMarkerWidth, "");
                std::fputc(' ', pOut);
                printFeatureFlat(p, pOut, 1, plain);
                std::fputc('\n', pOut);
            }
        } else if (!bAnyItem) {
            std::fputc('\n', pOut);
        }
        std::fputc('\n', pOut);
    });
}

}  // namespace trelvo
