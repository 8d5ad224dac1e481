// Harness: command lines handed to the command loop.  Each input is a series
// of lines, carried out one by one in a fresh session inside the scratch
// directory, which holds a small grammar, lexicon, analysis file and sentence
// file under the default names.  Lines that could run a program or change
// the directory are skipped (the platform layer is confined as well, for
// lines that come from TAKE files), and so are lines naming a path with "/",
// so that nothing outside the scratch directory is read or written.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "shell/command_line.h"
#include "shell/command_loop.h"
#include "shell/session.h"

namespace {

using namespace trelvo;

// Most command lines and TAKE lines one input may run.
constexpr int iMaxLines_m = 200;

bool isLineAllowed(const std::string& line) {
    if (line.find('/') != std::string::npos) return false;
    std::size_t uiStart = line.find_first_not_of(" \t\r\n\f\v");
    if (uiStart == std::string::npos) return true;
    if (line[uiStart] == '!') return false;
    std::size_t uiEnd = line.find_first_of(" \t\r\n\f\v", uiStart);
    std::string word = line.substr(uiStart, uiEnd == std::string::npos ? std::string::npos
                                                                        : uiEnd - uiStart);
    int iCode = lookupKeyword(word.data(), aCommandTable_g, nullptr);
    return iCode != KEY_SYSTEM && iCode != KEY_EDIT && iCode != KEY_CD && iCode != KEY_DIRECTORY;
}

void writeFixtures() {
    static const std::string grammar = fuzz::readDataFile("sentence.grm");
    static const std::string lexicon = fuzz::readDataFile("sentence.lex");
    static const std::string analysis = fuzz::readDataFile("analysis.ana");
    fuzz::clearScratchDirectory();
    fuzz::writeScratchFile("grammar.grm", grammar);
    fuzz::writeScratchFile("lexicon.lex", lexicon);
    fuzz::writeScratchFile("zandor.ana", analysis);
    fuzz::writeScratchFile("s.txt", "the dog barks\nthe man saw a dog\nfish fish\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    fuzz::initFuzzEnvironment();
    writeFixtures();

    Session session;
    session.pszProgramName = "trelvo";
    pSession_g = &session;
    syncComponentMessageSettings(session);

    std::string input(reinterpret_cast<const char*>(pData), uiSize);
    int iLines = 0;
    std::size_t uiPos = 0;
    bool bGoOn = true;
    while (bGoOn && uiPos <= input.size() && iLines < iMaxLines_m) {
        std::size_t uiEnd = input.find('\n', uiPos);
        if (uiEnd == std::string::npos) uiEnd = input.size();
        std::string line = input.substr(uiPos, uiEnd - uiPos);
        uiPos = uiEnd + 1;
        line = line.substr(0, std::strlen(line.c_str()));  // a NUL ends the line
        if (!isLineAllowed(line)) continue;
        ++iLines;
        bGoOn = executeCommandCatchingInterrupt(session, line.c_str()) != 0;
        // Lines of a TAKE file opened by this line.
        while (bGoOn && session.iCommandFileCount > 0 && iLines < iMaxLines_m) {
            ++iLines;
            bGoOn = executeCommandCatchingInterrupt(session, nullptr) != 0;
        }
    }
    releaseSession(session);
    pSession_g = nullptr;
    return 0;
}
