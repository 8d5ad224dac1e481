// Harness: a test line of the analysis data file (name and body), parsed
// against the vocabulary of the fixed analysis data and, when it parses,
// evaluated for every morpheme of a small sequence, with and without the
// morphemes to the right.
#include <cstdint>
#include <deque>
#include <string>

#include "analyzer/classes.h"
#include "analyzer/engine.h"
#include "analyzer/test_language.h"
#include "zandor_fuzz.h"

namespace {

// Builds a small word once and runs parsed test lines against it. The constructor loads the
// analysis data, then makes a morpheme, an allomorph and a linked node for the pieces of "undogs".
// The entry point parses the input as a suffix test and evaluates a successful parse twice on each
// node. The fixture outlives the call and is shared by later inputs, so a change to a node must be
// undone before the next one.
struct Fixture {
    trelvo::ZandorData data;
    std::deque<trelvo::MorphemeEntry> entries;
    std::deque<trelvo::AllomorphEntry> allomorphs;
    std::deque<trelvo::MorphNode> nodes;

    Fixture() {
        using namespace trelvo;
        fuzz::prepareZandorData(data);
        fuzz::loadFixedFile("zandor.ctl", data, loadAnalysisData);
        // un + dog + 0 + s: a prefix, a root, a null suffix and a suffix
        struct Piece {
            const char* pszName;
            std::uint8_t uType;
            const char* pszAllomorph;
            int iOrder;
        } aPieces[] = {{"UN", PREFIX, "un", 1}, {"dog", ROOT, "dog", 0}, {"SG", SUFFIX, "", 5},
                       {"PL", SUFFIX, "s", -3}};
        std::size_t uiStart = 0;
        for (const Piece& piece : aPieces) {
            // The nodes keep addresses of these entries; a deque does not move its elements when
            // it grows at the end, whereas a vector could.
            MorphemeEntry& entry = entries.emplace_back();
            entry.pszMorphname = piece.pszName;
            entry.uType = piece.uType;
            entry.iOrderClass = static_cast<std::int16_t>(piece.iOrder);
            AllomorphEntry& allomorph = allomorphs.emplace_back();
            allomorph.pszAllomorph = piece.pszAllomorph;
            allomorph.pMorpheme = &entry;
            MorphNode& node = nodes.emplace_back();
            node.pAllomorph = &allomorph;
            node.morphname = entry.pszMorphname;
            node.uType = piece.uType;
            node.iOrderClass = entry.iOrderClass;
            node.uFromCategory = 1;
            node.uToCategory = piece.uType == PREFIX ? 3 : 1;
            // Running offset into the word: un starts at 0, dog at 2, the empty suffix at 5 with
            // length 0, and s also at 5, giving six characters in total.
            node.uiStart = uiStart;
            node.uiLength = allomorph.pszAllomorph.size();
            node.pProperties = internZandorString(data, encodePropertySet(data, {1}));
            uiStart += node.uiLength;
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            nodes[i].pPrevious = i > 0 ? &nodes[i - 1] : nullptr;
            nodes[i].pNext = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    using namespace trelvo;
    fuzz::initFuzzEnvironment();
    static Fixture* pFixture = new Fixture;
    Fixture& fixture = *pFixture;
    // The input bytes carry no terminator, so they are copied into a string before the parser gets
    // a C string.
    std::string line(reinterpret_cast<const char*>(pData), uiSize);
    std::uint8_t bPrevious = 0, bNext = 0;
    auto pParsed = parseTestLine(line.c_str(), "SUFFIX TEST: ", fixture.data, &bPrevious, &bNext);
    if (pParsed == nullptr) return 0;
    ZandorTest test;
    test.pParsed = pParsed.get();
    ZandorWordInfo info;
    info.format = "\"";
    info.nonAlpha = ".";
    for (MorphNode& node : fixture.nodes) {
        TestFrame whole{fixture.data, "undogs", info, &fixture.nodes.front(), &fixture.nodes.back()};
        evaluateZandorTest(test, node, whole);
        MorphNode* pNext = node.pNext;
        // Cuts the chain after this node to imitate an analysis still being built, matching the
        // null last node of the frame; the link is put back below because the fixture is reused.
        node.pNext = nullptr;
        TestFrame successor{fixture.data, "undogs", info, &fixture.nodes.front(), nullptr};
        evaluateZandorTest(test, node, successor);
        node.pNext = pNext;
    }
    test.pParsed = nullptr;
    return 0;
}
