// The analyzer's record in the session.
#pragma once

namespace trelvo {

struct Session;
struct ZandorData;

// The session's analyzer record, made (with every default, the log file as
// its message stream and the current comment character) when there is none
// yet.  LOAD ZANDOR TEXT-CONTROL
// fills the text control embedded in it.
ZandorData& ensureZandorData(Session& session);

// Erases the two-level word grammar, lexicon and rules: the analyzer's
// loads that exclude the two-level component (CONTROL, TEXT-CONTROL).
void eraseMavik(Session& session);

// Erases the analyzer's data (CLEAR, every LOAD MAVIK form).
void clearZandorData(Session& session);

}  // namespace trelvo
