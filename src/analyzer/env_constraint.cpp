// Parsing environment constraints (see env_constraint.h).
#include "analyzer/env_constraint.h"

#include <cstring>
#include <string>

#include "analyzer/classes.h"
#include "analyzer/textin_use.h"

namespace trelvo {

namespace {

// Intro stands for "/", "+/" and "./" alike; introKind_ tells them apart. NegUnder is "~" and "_"
// taken as one token, so that negating a whole constraint is not confused with Tilde, which
// negates a single item. LBrace and RBrace come out of the scanner in morpheme environments only;
// elsewhere braces are characters of a Literal.
enum class Tok {
    End, Intro, Under, NegUnder, Hash, Ellipsis, LBracket, RBracket, LParen, RParen, Tilde,
    LBrace, RBrace, Literal
};

// Indexed by eKind_, so the order of the words must follow the values of ENV_STRING, ENV_MORPHEME
// and ENV_PUNCTUATION.
constexpr const char* aKindWords_m[] = {"string", "morpheme", "punctuation"};

// Where a constraint text comes from, which decides its label and the tail of
// its messages.
enum class Setting { Allomorph, Infix, Cooccurrence };

// A recursive-descent parser with one token of lookahead. parseAll takes the introducers,
// parseConstraint the two sides around "_", parseItem the "~" and parentheses of one item, and
// parseBase its core, whose names are looked up in data_. A false result is passed straight up, so
// the first error ends the whole text.
class EnvParser {
public:
    EnvParser(ZandorData& data, const char* pszText, const char* pszEntry, Setting eSetting)
        : data_(data), text_(trimText(pszText)), pszText_(text_.c_str()), p_(pszText_),
          pszEntry_(pszEntry != nullptr ? pszEntry : ""), eSetting_(eSetting) {}

    // Parses every constraint; each goes to the list chosen by pick(kind).
    // False after an error.
    template <typename Pick>
    bool parseAll(Pick pick) {
        for (;;) {
            // Back to the default before an introducer is expected, so that a message about text
            // outside a constraint does not name the kind of the constraint before it.
            eKind_ = ENV_STRING;
            Tok t = next();
            if (t == Tok::End) return true;
            if (t != Tok::Intro) return fail("Invalid input '%s'", token_.c_str());
            int eKind = introKind_;
            // pick may change the kind as well as choose the list. The kind it leaves, not the
            // introducer, then governs scanning and name lookup; a null list means that the
            // introducer is not accepted in this setting.
            ConstraintList* pList = pick(&eKind);
            if (pList == nullptr) return fail("Invalid input '%s'", token_.c_str());
            EnvironmentConstraint constraint;
            constraint.eEnvKind = eKind;
            if (!parseConstraint(&constraint)) return false;
            // Stored only once it has parsed completely, and at the front: "/ a _ / b _" leaves
            // the constraint with b ahead of the one with a.
            pList->insert(pList->begin(), std::move(constraint));
        }
    }

private:
    const char* label() const {
        switch (eSetting_) {
        case Setting::Allomorph: return "ALLOMORPH ENVIRONMENT: ";
        case Setting::Infix: return "INFIX ENVIRONMENT: ";
        case Setting::Cooccurrence: return "\nMORPHEME ENVIRONMENT: ";
        }
        return "";
    }

    // The message, then the text marked where scanning stopped.
    bool fail(const char* pszMessage, const char* pszArgument = nullptr) {
        // The argument is put in here and the finished text is later passed on as an argument,
        // never as a format, so a '%' in a class or property name is harmless to the formatting.
        std::string message = pszMessage;
        std::size_t uiAt = message.find("%s");
        if (uiAt != std::string::npos) message.replace(uiAt, 2, pszArgument != nullptr ? pszArgument : "");
        if (eSetting_ == Setting::Allomorph)
            writeZandorMessage(data_, "%s%s in a %s environment in entry: %s\n", label(),
                               message.c_str(), aKindWords_m[eKind_], pszEntry_);
        else
            writeZandorMessage(data_, "%s%s\n", label(), message.c_str());
        // p_ stands just after the last token scanned, a peeked one included. For "/ a _ b _ c"
        // the marked text is "/ a _ b _<<ERROR DETECTED HERE>> c".
        std::size_t uiStop = static_cast<std::size_t>(p_ - pszText_);
        std::string marked(pszText_, uiStop);
        marked += "<<ERROR DETECTED HERE>>";
        marked += pszText_ + uiStop;
        writeZandorMessage(data_, "        %s\n", marked.c_str());
        return false;
    }

    // ---- tokens ----------------------------------------------------------------

    Tok next() {
        // token_ and introKind_ were set when the token was peeked and still belong to it, because
        // nothing is scanned between peek() and this call.
        if (bPeeked_) {
            bPeeked_ = false;
            return peeked_;
        }
        while (isZandorSpace(*p_)) ++p_;
        token_.clear();
        char c = *p_;
        if (c == '\0') return Tok::End;
        if (c == '/') return intro(1, ENV_STRING);
        if (c == '+' && p_[1] == '/') return intro(2, ENV_MORPHEME);
        if (c == '.' && p_[1] == '/') return intro(2, ENV_PUNCTUATION);
        if (c == '.' && p_[1] == '.' && p_[2] == '.') return single(3, Tok::Ellipsis, "...");
        if (c == '_') return single(1, Tok::Under, "_");
        if (c == '~') {
            // White space may separate the two signs: "~ _" is the same token as "~_". If no "_"
            // follows, p_ is still at the "~" and only that character is taken.
            const char* q = p_ + 1;
            while (isZandorSpace(*q)) ++q;
            if (*q == '_') {
                p_ = q + 1;
                token_ = "~_";
                return Tok::NegUnder;
            }
            return single(1, Tok::Tilde, "~");
        }
        switch (c) {
        case '#': return single(1, Tok::Hash, "#");
        case '[': return single(1, Tok::LBracket, "[");
        case ']': return single(1, Tok::RBracket, "]");
        case '(': return single(1, Tok::LParen, "(");
        case ')': return single(1, Tok::RParen, ")");
        default: break;
        }
        // The same text scans differently by kind, so eKind_ must be right before the first token
        // of a constraint is read or peeked.
        bool bMorpheme = eKind_ == ENV_MORPHEME;
        if (bMorpheme && c == '{') return single(1, Tok::LBrace, "{");
        if (bMorpheme && c == '}') return single(1, Tok::RBrace, "}");
        bool bBraces = false;
        // The characters that would begin another token end the literal. A lone '.' or '+' does
        // not: "a.b" and "a+b" are one literal each, while "a./" stops before the "./". At least
        // one character is always taken, since every other token was ruled out above.
        while (*p_ != '\0' && !isZandorSpace(*p_) && std::strchr("/~_#[]()", *p_) == nullptr &&
               !(bMorpheme && (*p_ == '{' || *p_ == '}')) && !(p_[0] == '+' && p_[1] == '/') &&
               !(p_[0] == '.' && (p_[1] == '/' || (p_[1] == '.' && p_[2] == '.')))) {
            // A backslash makes the next character plain text, whatever it is: "a\_b" gives the
            // literal "a_b". A backslash at the very end of the text stands for itself.
            if (*p_ == '\\' && p_[1] != '\0') ++p_;
            if (*p_ == '{' || *p_ == '}') bBraces = true;
            token_ += *p_++;
        }
        // Only a warning: the literal keeps its braces and parsing goes on.
        if (bBraces)
            writeZandorMessage(data_, "WARNING: {} invalid in %s environment; entry: %s\n",
                               aKindWords_m[eKind_], pszEntry_);
        return Tok::Literal;
    }

    Tok peek() {
        if (!bPeeked_) {
            peeked_ = next();
            bPeeked_ = true;
        }
        return peeked_;
    }

    Tok intro(int iLength, int eKind) {
        // The introducer's own text is kept as the token so that an "Invalid input" message can
        // quote it.
        token_.assign(p_, static_cast<std::size_t>(iLength));
        p_ += iLength;
        introKind_ = eKind;
        return Tok::Intro;
    }

    Tok single(int iLength, Tok t, const char* pszText) {
        p_ += iLength;
        token_ = pszText;
        return t;
    }

    // ---- one constraint ----------------------------------------------------------

    bool parseConstraint(EnvironmentConstraint* pConstraint) {
        // Set before the first peek below, because the scanner treats braces according to it.
        eKind_ = pConstraint->eEnvKind;
        bool bPunctuation = eKind_ == ENV_PUNCTUATION;
        Tok t = peek();
        // A constraint needs at least its "_", so the end of the text or another introducer right
        // here means that nothing was given.
        if (t == Tok::End || t == Tok::Intro) {
            writeZandorMessage(data_, "%sEmpty %s environment constraint\n", label(),
                               aKindWords_m[eKind_]);
            return false;
        }
        std::vector<EnvironmentItem> left;
        // Counts bare "#" tokens that follow another item. A leading one is free, so "# a # _" is
        // accepted and "a # b # _" is not; "(#)" and "~#" start with other tokens and are not
        // counted.
        int iBoundariesAfterItems = 0;
        for (;;) {
            t = next();
            if (t == Tok::Under || t == Tok::NegUnder) {
                pConstraint->bNegated = t == Tok::NegUnder;
                break;
            }
            if (t == Tok::End || t == Tok::Intro) return fail("Missing '_'");
            if (t == Tok::Ellipsis) {
                if (bPunctuation) return fail("Ellipsis '...' not allowed");
                if (left.empty()) return fail("Invalid '...'");
                // The gap is recorded on the item at its outer end. Matching runs outward from
                // "_", so in "a ... _" it is a that may stand further away than the next place.
                left.back().uFlags |= ENV_ELLIPSIS;
                continue;
            }
            if (t == Tok::Hash && !left.empty() && ++iBoundariesAfterItems > 1)
                return fail("Invalid '#'");
            EnvironmentItem item;
            if (!parseItem(t, &item)) return false;
            left.push_back(item);
        }
        std::vector<EnvironmentItem> right;
        int iBoundaries = 0;
        bool bEllipsis = false;
        for (;;) {
            t = peek();
            if (t == Tok::End || t == Tok::Intro) break;
            t = next();
            // Tested before the token is looked at: once two bare "#" have been read on this side,
            // anything but the end or a new introducer is refused.
            if (iBoundaries >= 2) return fail("Invalid '#'");
            if (t == Tok::Under || t == Tok::NegUnder) return fail("Second '_' found");
            if (t == Tok::Ellipsis) {
                if (bPunctuation) return fail("Ellipsis '...' not allowed");
                bEllipsis = true;
                continue;
            }
            if (t == Tok::Hash) ++iBoundaries;
            EnvironmentItem item;
            if (!parseItem(t, &item)) return false;
            // On this side the outer end of the gap is the item after the "...", so the flag waits
            // in bEllipsis until that item is parsed. A "..." with no item after it is refused
            // below the loop.
            if (bEllipsis) item.uFlags |= ENV_ELLIPSIS;
            bEllipsis = false;
            right.push_back(item);
        }
        if (bEllipsis) return fail("Invalid '...'");

        // Both sides are still in text order here. A boundary crosses into the next word when an
        // item lies beyond it: in "b # a _" the "#" is at index 1 and b lies outside the word,
        // while in "# a _" it is at index 0 and nothing does. The right side is the mirror image,
        // with its last item outermost.
        for (std::size_t i = 1; i < left.size(); ++i)
            if (left[i].eValue == EnvValue::Boundary) pConstraint->bLeftCrossesWord = true;
        for (std::size_t i = 0; i + 1 < right.size(); ++i)
            if (right[i].eValue == EnvValue::Boundary) pConstraint->bRightCrossesWord = true;
        if (bPunctuation && (pConstraint->bLeftCrossesWord || pConstraint->bRightCrossesWord)) {
            writeZandorMessage(data_, "%s%s environment constraints may not cross word boundaries\n",
                               label(), aKindWords_m[eKind_]);
            return false;
        }
        // Must come before the left side is reversed, or "a b _" would be joined as "ba". Morpheme
        // and punctuation literals stay separate, since each is an item of its own.
        if (eKind_ == ENV_STRING) {
            joinLiterals(&left);
            joinLiterals(&right);
        }
        // Reversed so that index 0 is the item nearest "_" on both sides, which is the order the
        // matcher walks in.
        pConstraint->left.assign(left.rbegin(), left.rend());
        pConstraint->right = std::move(right);
        return true;
    }

    // Adjacent plain literals of a string side are one literal; each literal
    // then goes through the dictionary changes and the character check.
    void joinLiterals(std::vector<EnvironmentItem>* pItems) {
        std::vector<EnvironmentItem> joined;
        std::string pending;
        bool bPending = false;
        auto flush = [&] {
            if (!bPending) return;
            EnvironmentItem item;
            item.eValue = EnvValue::Literal;
            item.pszText = stringLiteral(pending);
            joined.push_back(item);
            pending.clear();
            bPending = false;
        };
        for (const EnvironmentItem& item : *pItems) {
            // A flagged literal (optional, negated or after a gap) has to be matched by itself and
            // so splits the run: "a b (c) d" becomes "ab", an optional "c" and "d".
            if (item.eValue == EnvValue::Literal && item.uFlags == 0) {
                pending += item.pszText;
                bPending = true;
                continue;
            }
            flush();
            EnvironmentItem copy = item;
            if (copy.eValue == EnvValue::Literal) copy.pszText = stringLiteral(copy.pszText);
            joined.push_back(copy);
        }
        // Writes out the run that reaches the end of the side, which no later item would flush.
        flush();
        *pItems = std::move(joined);
    }

    // The text is interned because the item keeps a bare pointer to it, which has to outlive the
    // local string. The outcome of the character check is not used here, so it does not stop the
    // parse.
    const char* stringLiteral(const std::string& text) {
        std::string changed = text;
        applyDictionaryChanges(data_, &changed);
        checkValidCharacters(data_, changed, "string environment constraint", pszEntry_);
        return internZandorString(data_, changed)->c_str();
    }

    // One item: [~] [(] [~] base [)].
    bool parseItem(Tok t, EnvironmentItem* pItem) {
        unsigned uFlags = eKind_ == ENV_MORPHEME ? ENV_MORPH_ITEM
                              : eKind_ == ENV_PUNCTUATION ? ENV_PUNCT_ITEM : 0;
        // Takes a "~" if there is one and moves *pt to the token after it. "_" needs no test here,
        // since the scanner has already merged "~" and "_" into NegUnder.
        auto negation = [&](Tok* pt) {
            if (*pt != Tok::Tilde) return true;
            uFlags |= ENV_NOT;
            *pt = next();
            if (*pt == Tok::Tilde || *pt == Tok::End || *pt == Tok::Intro) return fail("Invalid '~'");
            return true;
        };
        if (!negation(&t)) return false;
        bool bOptional = t == Tok::LParen;
        if (bOptional) {
            uFlags |= ENV_OPTIONAL;
            t = next();
            // "~(a)" and "(~a)" give the same flags. After an outer "~" an inner one is not taken,
            // so "~(~a)" ends in parseBase as invalid input.
            if (!(uFlags & ENV_NOT) && !negation(&t)) return false;
            if (t == Tok::RParen || t == Tok::End || t == Tok::Intro || t == Tok::Under ||
                t == Tok::NegUnder)
                return fail("Missing optional item");
        }
        if (!parseBase(t, pItem)) return false;
        pItem->uFlags |= uFlags;
        // Parentheses hold exactly one item: "(a b)" fails here at b.
        if (bOptional && next() != Tok::RParen) return fail("Missing ')'");
        return true;
    }

    bool parseBase(Tok t, EnvironmentItem* pItem) {
        switch (t) {
        case Tok::Hash:
            pItem->eValue = EnvValue::Boundary;
            return true;
        case Tok::Literal:
            pItem->eValue = EnvValue::Literal;
            // Interned because token_ is overwritten by the next token while the item goes on
            // pointing to its text.
            pItem->pszText = internZandorString(data_, token_)->c_str();
            return true;
        case Tok::LBracket: {
            if (next() != Tok::Literal) return fail("Missing class name");
            // Copied before the "]" is read, which replaces token_.
            std::string name = token_;
            if (next() != Tok::RBracket) return fail("Missing ']'");
            pItem->uFlags |= ENV_CLASS;
            return resolveClass(name, pItem);
        }
        case Tok::LBrace: {
            if (next() != Tok::Literal) return fail("Missing name in curly braces");
            std::string name = token_;
            if (next() != Tok::RBrace) return fail("Missing '}'");
            pItem->uFlags |= ENV_BRACES;
            // Braces try the type words, properties, categories and category classes first and a
            // morpheme class last; square brackets in a morpheme environment do the reverse. With
            // a property and a morpheme class both called x, "{x}" is the property and "[x]" the
            // class. The flag is switched to the form that the name turned out to be.
            if (resolveBraces(name, pItem)) return true;
            if (const MorphemeClass* pClass = findMorphemeClass(data_, name)) {
                pItem->uFlags = (pItem->uFlags & ~ENV_BRACES) | ENV_CLASS;
                pItem->eValue = EnvValue::MorphemeClass;
                pItem->pMorphemeClass = pClass;
                return true;
            }
            return fail("Undefined property %s", name.c_str());
        }
        case Tok::RBracket: return fail("Unexpected ']' found");
        case Tok::RBrace: return fail("Unexpected '}' found");
        case Tok::RParen: return fail("Unexpected ')' found");
        // Also catches tokens that cannot start a base, such as the second "(" of "((a))".
        default: return fail("Invalid input '%s'", token_.c_str());
        }
    }

    bool resolveClass(const std::string& name, EnvironmentItem* pItem) {
        switch (eKind_) {
        case ENV_STRING:
            pItem->pStringClass = findZandorStringClass(data_, name);
            if (pItem->pStringClass == nullptr) return fail("Undefined string class %s", name.c_str());
            pItem->eValue = EnvValue::StringClass;
            return true;
        case ENV_PUNCTUATION:
            pItem->pPunctuationClass = findPunctuationClass(data_, name);
            if (pItem->pPunctuationClass == nullptr)
                return fail("Undefined punctuation class %s", name.c_str());
            pItem->eValue = EnvValue::PunctuationClass;
            return true;
        default:
            break;
        }
        // Only morpheme environments get this far; string and punctuation ones have returned
        // above.
        pItem->pMorphemeClass = findMorphemeClass(data_, name);
        if (pItem->pMorphemeClass != nullptr) {
            pItem->eValue = EnvValue::MorphemeClass;
            return true;
        }
        if (resolveBraces(name, pItem)) {
            pItem->uFlags = (pItem->uFlags & ~ENV_CLASS) | ENV_BRACES;
            return true;
        }
        return fail("Undefined morpheme class %s", name.c_str());
    }

    // A type word, property, category or category class.
    bool resolveBraces(const std::string& name, EnvironmentItem* pItem) {
        static constexpr struct {
            const char* pszWord;
            unsigned uiType;
        } aTypes[] = {{"root", ROOT}, {"prefix", PREFIX}, {"infix", INFIX}, {"suffix", SUFFIX}};
        // The type words are tested first, so a property or category with one of these names
        // cannot be reached from a constraint.
        for (const auto& type : aTypes)
            if (name == type.pszWord) {
                pItem->eValue = EnvValue::MorphemeType;
                pItem->uiIndex = type.uiType;
                return true;
            }
        // Index 0 means not found, for properties and categories alike.
        if (unsigned ui = findProperty(data_, name)) {
            pItem->eValue = EnvValue::Property;
            pItem->uiIndex = ui;
            return true;
        }
        if (unsigned ui = findCategory(data_, name)) {
            pItem->eValue = EnvValue::Category;
            pItem->uiIndex = ui;
            return true;
        }
        if (const CategoryClass* pClass = findCategoryClass(data_, name)) {
            pItem->eValue = EnvValue::CategoryClass;
            pItem->pCategoryClass = pClass;
            return true;
        }
        return false;
    }

    ZandorData& data_;
    // Must be declared before pszText_ and p_, which are initialised from its buffer and point
    // into it for the parser's whole life.
    std::string text_;  // the constraint text without surrounding white space
    const char* pszText_;
    const char* p_;
    const char* pszEntry_;
    Setting eSetting_;
    int eKind_ = ENV_STRING;
    // Kept apart from eKind_: peeking at the next constraint's introducer sets this while the
    // current constraint is still being finished under its own kind.
    int introKind_ = ENV_STRING;
    std::string token_;
    bool bPeeked_ = false;
    Tok peeked_ = Tok::End;
};

}  // namespace

bool parseAllomorphConstraints(ZandorData& data, const char* pszText, const char* pszEntry,
                               AllomorphConstraints* pResult) {
    EnvParser parser(data, pszText, pszEntry, Setting::Allomorph);
    // The kind is left as the introducer gave it; each kind has a list of its own.
    return parser.parseAll([pResult](int* peKind) -> ConstraintList* {
        switch (*peKind) {
        case ENV_MORPHEME: return &pResult->morphemeConstraints;
        case ENV_PUNCTUATION: return &pResult->punctuationConstraints;
        default: return &pResult->stringConstraints;
        }
    });
}

bool parseInfixConstraints(ZandorData& data, const char* pszText, const char* pszEntry,
                           ConstraintList* pResult) {
    EnvParser parser(data, pszText, pszEntry, Setting::Infix);
    // The kind is forced before the constraint is scanned, so after "+/" too braces are literal
    // text and "[name]" is looked up as a string class.
    bool bOk = parser.parseAll([pResult](int* peKind) {
        *peKind = ENV_STRING;
        return pResult;
    });
    // Empties the whole list, including whatever the caller had in it before the call.
    if (!bOk) pResult->clear();
    return bOk;
}

bool parseMorphemeConstraints(ZandorData& data, const char* pszText, ConstraintList* pResult) {
    EnvParser parser(data, pszText, nullptr, Setting::Cooccurrence);
    // The null list for "./" makes parseAll report the introducer as invalid input.
    return parser.parseAll([pResult](int* peKind) -> ConstraintList* {
        if (*peKind == ENV_PUNCTUATION) return nullptr;
        *peKind = ENV_MORPHEME;
        return pResult;
    });
}

}  // namespace trelvo
