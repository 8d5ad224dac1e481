// JSON text: the quoting of strings for the writers of results files, and a
// small reader of one JSON value (the records of an earlier results file).
// The reader takes what RFC 8259 allows and nothing more; it is bounded in
// nesting so that a hostile file cannot exhaust the stack.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace trelvo {

// Appends the text as a JSON string (with its quotes).  Bytes above 127 are
// copied as they are: the files are read as UTF-8 or as bytes alike.
void appendJsonString(std::string& out, std::string_view text);

struct JsonMember;

// One value read from JSON text.
struct JsonValue {
    enum Kind { JSON_NULL, JSON_FALSE, JSON_TRUE, JSON_NUMBER, JSON_STRING, JSON_ARRAY, JSON_OBJECT };
    Kind eKind = JSON_NULL;
    double dNumber = 0;                                   // JSON_NUMBER
    std::string sText;                                    // JSON_STRING
    std::vector<JsonValue> aItems;                        // JSON_ARRAY
    std::vector<JsonMember> aMembers;                     // JSON_OBJECT, in file order

    // The member of an object with that name (the first), or null.
    const JsonValue* member(std::string_view name) const;
};

// One member of an object.
struct JsonMember {
    std::string sName;
    JsonValue value;
};

// Nesting of arrays and objects the reader accepts.
inline constexpr int iMaxJsonDepth_g = 200;

// Reads one JSON value filling the whole text (white space around it
// allowed).  False with a short reason in *pError when the text is not JSON.
bool parseJson(std::string_view text, JsonValue& value, std::string* pError);

}  // namespace trelvo
