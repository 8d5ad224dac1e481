// The text input control file: a standard-format file read as one record,
// whose fields declare word-formation characters, lower-upper pairs,
// orthography changes, string classes and a few special characters.
#pragma once

namespace trelvo {

struct StringClass;
struct TextControl;

// Most characters of bar codes kept, over all \barcodes fields.
inline constexpr unsigned uiMaxBarCodes_g = 255;

// Reads the file into pTextControl, which the caller has reset.  \scl fields
// add classes to *ppClasses (ignored when ppClasses is null); \ch fields are
// read with the classes defined so far.  Every problem is reported and
// skipped; the file name is recorded when the file was read.  Returns 0, or
// -1 when the file name or the record is missing or the file cannot be
// opened (nothing reported: the caller says so).
int loadTextControl(const char* pszFileName, char cComment, TextControl* pTextControl,
                    StringClass** ppClasses);

}  // namespace trelvo
