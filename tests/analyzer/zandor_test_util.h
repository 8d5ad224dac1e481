// Helpers of the analyzer tests: a ZandorData whose setup messages are
// caught, and data files written to a private folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "analyzer/classes.h"
#include "analyzer/dictionary.h"
#include "analyzer/zandor.h"
#include "support/capture.h"
#include "support/memory.h"

namespace trelvo::testing {

// Gives each test a ZandorData of its own, with a temporary stream that catches its messages and a
// private folder for its input files. The load helpers write the text they are given into that
// folder, pass the path to the real loader and return its result unchanged; messages() then yields
// what reached the stream. A derived fixture that overrides SetUp or TearDown must call these,
// since stream and folder exist only between them.
class ZandorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("zandor_" + std::to_string(getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        pMessages_ = std::tmpfile();
        data.pMessageStream = pMessages_;
    }
    void TearDown() override {
        // Cleared before the close, because data outlives this method and would otherwise keep a
        // pointer to a closed stream.
        data.pMessageStream = nullptr;
        std::fclose(pMessages_);
        std::filesystem::remove_all(folder_);
    }

    // Everything written to the message stream so far; clears it.
    std::string messages() {
        std::string text = readWholeFile(pMessages_);
        std::fclose(pMessages_);
        pMessages_ = std::tmpfile();
        // The old stream is closed by now, so data has to be pointed at the new one before a
        // loader writes again.
        data.pMessageStream = pMessages_;
        return text;
    }

    std::string file(const std::string& name, const std::string& text) {
        std::string path = (folder_ / name).string();
        // Mode "w" replaces an earlier file of the same name, as when loadDict is called twice
        // with its default name.
        FILE* p = std::fopen(path.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), p);
        std::fclose(p);
        return path;
    }

    int loadData(const std::string& text) { return loadAnalysisData(file("ad.ctl", text).c_str(), &data); }
    int loadCodes(const std::string& text) {
        return loadDictionaryCodeTable(file("codes.tab", text).c_str(), &data);
    }
    int loadDict(const std::string& text, int eType, const std::string& name = "d.dic") {
        return loadDictionary(file(name, text).c_str(), eType, &data);
    }

    ZandorData data;

private:
    std::filesystem::path folder_;
    FILE* pMessages_ = nullptr;
};

// The names of a test list joined by blanks.
inline std::string testNames(const std::vector<TestEntry>& list) {
    std::string names;
    for (const TestEntry& entry : list) names += (names.empty() ? "" : " ") + entry.pszName;
    return names;
}

}  // namespace trelvo::testing
