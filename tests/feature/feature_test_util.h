// Test helpers: a compact text form of feature structures to build inputs
// from and to compare results against.
//
//   x            atom            !x        default atom
//   []           empty node      FAIL(t)   failure node with text t
//   [a:x b:[]]   complex node, labels in stored order
//   #1=[...]     names a node;  #1  refers to it again (sharing, cycles)
//
// D() writes the same form: labels in stored order, forward nodes followed,
// and nodes reached more than once (atoms too) named #1, #2, ... in order of
// first appearance.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"

namespace trelvo::test {

// Turns the text form above into linked feature nodes and back, so that tests can state inputs and
// results as strings. The reader is a recursive descent: value() reads one item and hands a
// bracket to complex(), which calls value() again for the value of each label. The dumper walks a
// structure twice, first counting visits and then writing. rawSnapshot() works on addresses
// instead, for changes the text form would hide. The EXPECT checks in the reader record a failure
// without stopping the read.
class FeatureReader {
public:
    explicit FeatureReader(const char* pszText) : p_(pszText) {}

    TrelFeature* read() {
        TrelFeature* pResult = value();
        skip();
        EXPECT_EQ(*p_, '\0') << "trailing text: " << p_;
        return pResult;
    }

private:
    void skip() {
        while (*p_ && std::isspace(static_cast<unsigned char>(*p_))) ++p_;
    }
    std::string word() {
        skip();
        const char* pStart = p_;
        while (*p_ && !std::isspace(static_cast<unsigned char>(*p_)) && !std::strchr("[]:=#()", *p_)) ++p_;
        return std::string(pStart, p_);
    }
    TrelFeature* value() {
        skip();
        if (*p_ == '#') {
            ++p_;
            // word() stops at '=', so "#1=[b:x]" gives 1 here and leaves p_ on the '='. Tags have
            // to start at 1, because complex() takes 0 to mean "no tag".
            int iTag = std::atoi(word().c_str());
            skip();
            if (*p_ == '=') {
                ++p_;
                skip();
                if (*p_ == '[') return complex(iTag);
                // A tagged value without a bracket is entered in tags_ only once it has been read;
                // it has no labels that could refer back to it.
                TrelFeature* pNode = value();
                tags_[iTag] = pNode;
                return pNode;
            }
            EXPECT_TRUE(tags_.count(iTag)) << "tag #" << iTag << " used before it is defined";
            // After a failed check the lookup adds a null entry, so an undefined tag yields a null
            // pointer.
            return tags_[iTag];
        }
        if (*p_ == '[') return complex(0);
        if (*p_ == '!') {
            ++p_;
            return newDefaultAtomFeature(word().c_str());
        }
        std::string sWord = word();
        // word() also stops at '(', so "FAIL(sg / pl)" arrives as FAIL with p_ on the bracket, and
        // the text up to ')' is taken raw, blanks included. FAIL without a bracket is an ordinary
        // atom.
        if (sWord == "FAIL" && *p_ == '(') {
            const char* pStart = ++p_;
            while (*p_ && *p_ != ')') ++p_;
            std::string sText(pStart, p_);
            if (*p_) ++p_;
            return newFailureFeature(copyPooledText(sText.c_str()));
        }
        EXPECT_FALSE(sWord.empty()) << "value expected at: " << p_;
        return newAtomFeature(sWord.c_str());
    }
    TrelFeature* complex(int iTag) {
        ++p_;  // '['
        // Starts as an empty node, which is what "[]" returns, as no entry is then added.
        TrelFeature* pNode = newEmptyFeature();
        // Entered before the labels are read, so that a label inside can refer to its own node: in
        // "#1=[a:#1]" the inner #1 finds the node still being filled.
        if (iTag) tags_[iTag] = pNode;
        for (;;) {
            skip();
            if (*p_ == ']' || !*p_) break;
            std::string sLabel = word();
            skip();
            EXPECT_EQ(*p_, ':') << "':' expected at: " << p_;
            if (*p_ == ':') ++p_;
            TrelFeature* pValue = value();
            addComplexEntry(pNode, newComplexEntry(sLabel.c_str(), pValue));
        }
        if (*p_ == ']') ++p_;
        return pNode;
    }

    const char* p_;
    std::map<int, TrelFeature*> tags_;
};

// The tags last for one call, so structures from two calls share no nodes through them.
inline TrelFeature* F(const char* pszText) { return FeatureReader(pszText).read(); }

// Good for one dump only: the counts in seen_ add up, so a second dump of the same structure would
// find every node "repeated". D() therefore makes a new one for each call.
class FeatureDumper {
public:
    std::string dump(TrelFeature* pFeature) {
        count(pFeature);
        std::string s;
        write(pFeature, s);
        return s;
    }

private:
    void count(TrelFeature* pFeature) {
        TrelFeature* pNode = derefFeature(pFeature);
        if (!pNode) return;
        // A node met again is counted but not entered, which ends the walk on cycles and keeps the
        // contents of a shared node at one visit. For "[a:#1=[b:x] c:#1]" the shared node gets 2
        // and its x gets 1, so x is written without a name.
        if (++seen_[pNode] > 1) return;
        if (pNode->eType == TREL_COMPLEX)
            for (TrelComplexFeature* p = pNode->u.pComplex; p; p = p->pNext) count(p->pValue);
    }
    void write(TrelFeature* pFeature, std::string& s) {
        TrelFeature* pNode = derefFeature(pFeature);
        if (!pNode) {
            s += "NULL";
            return;
        }
        if (seen_[pNode] > 1) {
            auto it = names_.find(pNode);
            if (it != names_.end()) {
                s += "#" + std::to_string(it->second);
                return;
            }
            int iName = static_cast<int>(names_.size()) + 1;
            // The name is stored before the contents are written, so a cycle comes out as
            // "#1=[a:#1]" instead of recursing without end.
            names_[pNode] = iName;
            s += "#" + std::to_string(iName) + "=";
        }
        switch (pNode->eType) {
        case TREL_ATOM:
            s += pNode->u.pszAtom;
            break;
        case TREL_DEFAULT_ATOM:
            s += "!";
            s += pNode->u.pszAtom;
            break;
        case TREL_EMPTY:
            s += "[]";
            break;
        case TREL_FAILURE:
            s += "FAIL(";
            s += pNode->u.pszFailure ? pNode->u.pszFailure : "";
            s += ")";
            break;
        case TREL_COMPLEX: {
            s += "[";
            for (TrelComplexFeature* p = pNode->u.pComplex; p; p = p->pNext) {
                if (p != pNode->u.pComplex) s += " ";
                s += p->pszLabel;
                s += ":";
                write(p->pValue, s);
            }
            s += "]";
            break;
        }
        default:
            s += "?" + std::to_string(pNode->eType);
        }
    }

    std::map<TrelFeature*, int> seen_;
    std::map<TrelFeature*, int> names_;
};

inline std::string D(TrelFeature* pFeature) { return FeatureDumper().dump(pFeature); }

// A raw snapshot of every node and label entry reachable from a structure,
// by address and without following forward nodes: equal snapshots mean
// nothing reachable was changed in any way (kinds, values, label links,
// order, node identity).
inline std::string rawSnapshot(TrelFeature* pFeature) {
    // An explicit stack instead of recursion, so deep chains do not use up the call stack. The
    // visiting order depends only on the links, which makes snapshots taken before and after a
    // call comparable; as addresses are part of the text, they are no use as fixed expected
    // strings.
    std::vector<TrelFeature*> todo{pFeature};
    std::string s;
    auto id = [](const void* p) {
        char szAddress[32];
        std::snprintf(szAddress, sizeof szAddress, "%p", p);
        return std::string(szAddress);
    };
    std::map<const void*, bool> done;
    while (!todo.empty()) {
        TrelFeature* pNode = todo.back();
        todo.pop_back();
        // Skips nodes already written, which ends cycles and lists a shared node once.
        if (!pNode || done[pNode]) continue;
        done[pNode] = true;
        s += "n" + id(pNode) + ":" + std::to_string(pNode->eType) + ":";
        switch (pNode->eType) {
        case TREL_COMPLEX:
            for (TrelComplexFeature* p = pNode->u.pComplex; p; p = p->pNext) {
                s += "e" + id(p) + "(" + p->pszLabel + "->n" + id(p->pValue) + ")";
                todo.push_back(p->pValue);
            }
            break;
        case TREL_FORWARD:
            // The forward node is written with its target, so turning a node into a forward shows
            // up as a difference even where D() would give the same text.
            s += "n" + id(pNode->u.pForward);
            todo.push_back(pNode->u.pForward);
            break;
        default:
            s += pNode->u.pszAtom ? pNode->u.pszAtom : "-";
        }
        s += ";";
    }
    return s;
}

// Runs each test inside its own garbage generation.
class PooledTest : public ::testing::Test {
protected:
    // A derived fixture with its own SetUp and TearDown has to call this one first and the other
    // last, as its nodes are made in between. Both must be given the same generation number.
    void SetUp() override { markTrelGarbage(iGeneration_); }
    void TearDown() override { collectTrelGarbage(iGeneration_); }
    int iGeneration_ = 1;
};

}  // namespace trelvo::test
