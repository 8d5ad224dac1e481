// JSON quoting and a recursive-descent reader of one value.
#include "support/json.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace trelvo {

void appendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        // Compared as unsigned, so a byte such as 0xc3 is not taken for a control character where
        // char is signed.
        unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (u < 0x20 || u == 0x7f) {
                    char szEscape[8];
                    std::snprintf(szEscape, sizeof szEscape, "\\u%04x", u);
                    out += szEscape;
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

// Linear search in file order. A value that is not an object has no members and gives null. The
// pointer leads into this value and lasts only while aMembers is unchanged.
const JsonValue* JsonValue::member(std::string_view name) const {
    for (const JsonMember& entry : aMembers)
        if (entry.sName == name) return &entry.value;
    return nullptr;
}

namespace {

// The read functions start with uiPos_ on the first byte of their construct, leave it just after
// the last one, and give false on the first error, which ends the parse. Nothing resets the
// position, so one reader serves one text.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    bool read(JsonValue& value, std::string* pError) {
        skipSpace();
        bool bOk = readValue(value, 0);
        if (bOk) {
            skipSpace();
            if (uiPos_ != text_.size()) bOk = fail("text after the value");
        }
        // For [1 2] the array reader stops on the 2 at offset 3, which is reported as byte 4.
        if (!bOk && pError != nullptr) *pError = error_ + " at byte " + std::to_string(uiPos_ + 1);
        return bOk;
    }

private:
    bool fail(const char* pszWhy) {
        if (error_.empty()) error_ = pszWhy;
        return false;
    }
    bool atEnd() const { return uiPos_ >= text_.size(); }
    // The end of the text reads as '\0', which matches none of the characters peek is compared
    // with, so those tests need no separate end check.
    char peek() const { return atEnd() ? '\0' : text_[uiPos_]; }
    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++uiPos_;
    }
    bool literal(std::string_view word) {
        // substr clamps at the end of the text, so a cut-off word just compares unequal. What
        // follows the word is left to the caller: the x of truex fails there.
        if (text_.substr(uiPos_, word.size()) != word) return fail("not a JSON value");
        uiPos_ += word.size();
        return true;
    }

    bool readValue(JsonValue& value, int iDepth) {
        // The outermost value has depth 0 and each array or object adds 1, so depth 200 is still
        // read and 201 fails before any further recursion.
        if (iDepth > iMaxJsonDepth_g) return fail("nested too deep");
        switch (peek()) {
            case '{': return readObject(value, iDepth);
            case '[': return readArray(value, iDepth);
            case '"': value.eKind = JsonValue::JSON_STRING; return readString(value.sText);
            case 't': value.eKind = JsonValue::JSON_TRUE; return literal("true");
            case 'f': value.eKind = JsonValue::JSON_FALSE; return literal("false");
            case 'n': value.eKind = JsonValue::JSON_NULL; return literal("null");
            default: return readNumber(value);
        }
    }

    bool readObject(JsonValue& value, int iDepth) {
        value.eKind = JsonValue::JSON_OBJECT;
        ++uiPos_;
        skipSpace();
        // The empty object is settled here, because the loop demands a name each round; that is
        // also what rejects the trailing comma in {"a":1,}.
        if (peek() == '}') {
            ++uiPos_;
            return true;
        }
        for (;;) {
            skipSpace();
            if (peek() != '"') return fail("expected a member name");
            std::string key;
            if (!readString(key)) return false;
            skipSpace();
            if (peek() != ':') return fail("expected ':'");
            ++uiPos_;
            skipSpace();
            // The member goes in first and its value is read in place. The recursion fills only
            // that value and does not touch this vector, so the reference from back() stays valid.
            // Repeated names are all kept.
            value.aMembers.push_back(JsonMember{std::move(key), JsonValue{}});
            if (!readValue(value.aMembers.back().value, iDepth + 1)) return false;
            skipSpace();
            if (peek() == ',') {
                ++uiPos_;
                continue;
            }
            if (peek() == '}') {
                ++uiPos_;
                return true;
            }
            return fail("expected ',' or '}'");
        }
    }

    bool readArray(JsonValue& value, int iDepth) {
        value.eKind = JsonValue::JSON_ARRAY;
        ++uiPos_;
        skipSpace();
        if (peek() == ']') {
            ++uiPos_;
            return true;
        }
        for (;;) {
            skipSpace();
            // For [1,] this adds an item for the missing value, then readNumber fails on the
            // bracket.
            value.aItems.emplace_back();
            if (!readValue(value.aItems.back(), iDepth + 1)) return false;
            skipSpace();
            if (peek() == ',') {
                ++uiPos_;
                continue;
            }
            if (peek() == ']') {
                ++uiPos_;
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool readHex4(unsigned& uiCode) {
        if (uiPos_ + 4 > text_.size()) return fail("short \\u escape");
        uiCode = 0;
        for (int i = 0; i < 4; ++i) {
            int d = hexDigit(text_[uiPos_++]);
            if (d < 0) return fail("bad \\u escape");
            // Most significant digit first: 00e9 gives 14 * 16 + 9 = 233.
            uiCode = uiCode * 16 + static_cast<unsigned>(d);
        }
        return true;
    }

    static void appendUtf8(std::string& out, unsigned uiCode) {
        if (uiCode < 0x80) {
            out.push_back(static_cast<char>(uiCode));
        } else if (uiCode < 0x800) {
            // Each continuation byte carries six bits: 233 (0xe9) gives 0xc0 | 3 and 0x80 | 0x29,
            // the bytes c3 a9.
            out.push_back(static_cast<char>(0xc0 | (uiCode >> 6)));
            out.push_back(static_cast<char>(0x80 | (uiCode & 0x3f)));
        } else if (uiCode < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (uiCode >> 12)));
            out.push_back(static_cast<char>(0x80 | ((uiCode >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (uiCode & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (uiCode >> 18)));
            out.push_back(static_cast<char>(0x80 | ((uiCode >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((uiCode >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (uiCode & 0x3f)));
        }
    }

    bool readString(std::string& out) {
        ++uiPos_;  // the opening quote
        for (;;) {
            if (atEnd()) return fail("unterminated string");
            char c = text_[uiPos_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (atEnd()) return fail("unterminated string");
            char e = text_[uiPos_++];
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    unsigned uiCode = 0;
                    if (!readHex4(uiCode)) return false;
                    if (uiCode >= 0xd800 && uiCode < 0xdc00 && text_.substr(uiPos_, 2) == "\\u") {
                        // When the second escape is no low surrogate, the position goes back here
                        // so that the next round reads it on its own.
                        std::size_t uiSaved = uiPos_;
                        uiPos_ += 2;
                        unsigned uiLow = 0;
                        if (!readHex4(uiLow)) return false;
                        if (uiLow >= 0xdc00 && uiLow < 0xe000)
                            uiCode = 0x10000 + ((uiCode - 0xd800) << 10) + (uiLow - 0xdc00);
                        else
                            uiPos_ = uiSaved;
                    }
                    appendUtf8(out, uiCode);
                    break;
                }
                default: return fail("bad escape in a string");
            }
        }
    }

    bool readNumber(JsonValue& value) {
        // The grammar is checked by hand because strtod alone would also take hexadecimal, inf or
        // leading white space.
        std::size_t uiStart = uiPos_;
        if (peek() == '-') ++uiPos_;
        // A leading 0 stands alone: 012 ends after the 0 and the caller rejects the 1.
        if (peek() == '0') {
            ++uiPos_;
        } else if (peek() >= '1' && peek() <= '9') {
            while (peek() >= '0' && peek() <= '9') ++uiPos_;
        } else {
            return fail("not a JSON value");
        }
        if (peek() == '.') {
            ++uiPos_;
            if (!(peek() >= '0' && peek() <= '9')) return fail("bad number");
            while (peek() >= '0' && peek() <= '9') ++uiPos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++uiPos_;
            if (peek() == '+' || peek() == '-') ++uiPos_;
            if (!(peek() >= '0' && peek() <= '9')) return fail("bad number");
            while (peek() >= '0' && peek() <= '9') ++uiPos_;
        }
        // The copy gives strtod a terminated string that ends with the number, which a view does
        // not promise.
        std::string number(text_.substr(uiStart, uiPos_ - uiStart));
        value.eKind = JsonValue::JSON_NUMBER;
        value.dNumber = std::strtod(number.c_str(), nullptr);
        return true;
    }

    // A view, not a copy: the caller's text must outlive the reader.
    std::string_view text_;
    std::size_t uiPos_ = 0;
    std::string error_;
};

}  // namespace

bool parseJson(std::string_view text, JsonValue& value, std::string* pError) {
    // The readers append to the vectors and strings they are given, so anything left from earlier
    // use has to go first. After a failure the value may hold a partly read result.
    value = JsonValue{};
    return JsonReader(text).read(value, pError);
}

}  // namespace trelvo
