/*
 * Checks how FileUtils turns a name into a full path, reads text and property lists by such names,
 * and handles its writable folder. All tests work on the one shared FileUtils, so the fixture
 * swaps in a temporary root and the search paths "IPAD" then "" before a test, and restores both
 * after it. Tests write small files under that root and look them up by short name. The log is
 * shared too: SetUp clears it, and tests count its lines to tell a reported failure from a quiet
 * success. The fixture does not restore the writable path, so tests that set it put it back
 * themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/content/FileUtils.h"
#include "tests/support/TempDir.h"

namespace {

using engine::FileUtils;

// Points the shared FileUtils at a temporary root and puts everything back afterwards.
class FileUtilsTest : public testing::Test {
protected:
    // The old root and search paths must be read before the setters run, or TearDown would restore
    // the temporary ones.
    void SetUp() override {
        saved = {files.getResourceRoot(), files.getSearchPaths()};
        files.setResourceRoot(root.path());
        files.setSearchPaths({"IPAD", ""});
        engine::Log::clear();
    }
    void TearDown() override {
        files.setResourceRoot(saved.root);
        files.setSearchPaths(saved.searchPaths);
    }

    struct State {
        std::string root;
        std::vector<std::string> searchPaths;
    } saved;
    FileUtils& files = FileUtils::shared();
    // GoogleTest calls TearDown before it destroys the fixture, so the shared object no longer
    // points at this folder when the member goes.
    testsupport::TempDir root;
};

TEST_F(FileUtilsTest, RootEndsWithASlash) {
    files.setResourceRoot(root.path() + "sub");
    EXPECT_EQ(files.getResourceRoot(), root.path() + "sub/");
}

TEST_F(FileUtilsTest, ARelativeRootIsMadeAbsoluteSoFullPathsResolveFromAnyFolder) {
    root.write("IPAD/a.png", "x");
    const std::string working = std::filesystem::current_path().string();
    // The working folder is the temporary root only while "." is set, and moves back before the
    // lookup. A root kept as "." would then be resolved against the wrong folder.
    std::filesystem::current_path(root.path());
    files.setResourceRoot(".");
    std::filesystem::current_path(working);
    EXPECT_EQ(files.getResourceRoot(), std::filesystem::path(root.path()).lexically_normal().string());
    const std::string full = files.fullPathForFilename("a.png");
    EXPECT_FALSE(full.empty());
    EXPECT_TRUE(files.isFileExist(full)) << full;
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    root.write("both.png", "root");
    root.write("IPAD/both.png", "ipad");
    root.write("rootOnly.png", "root");
    root.write("IPAD/AdBoard.png", "ipad");
    // The file exists under both "IPAD" and the root; "IPAD" comes first in the list, so its copy
    // wins.
    EXPECT_EQ(files.fullPathForFilename("both.png"), root.file("IPAD/both.png"));
    EXPECT_EQ(files.fullPathForFilename("rootOnly.png"), root.file("rootOnly.png"));
    // Under the "IPAD" entry this name would mean IPAD/IPAD/AdBoard.png, which does not exist, so
    // the "" entry finds it.
    EXPECT_EQ(files.fullPathForFilename("IPAD/AdBoard.png"), root.file("IPAD/AdBoard.png"));
    EXPECT_EQ(files.fullPathForFilename("absent.png"), "");

    files.setSearchPaths({"", "IPAD"});
    EXPECT_EQ(files.fullPathForFilename("both.png"), root.file("both.png"));

    files.setSearchPaths({"IPAD"});  // the root still answers last
    EXPECT_EQ(files.fullPathForFilename("rootOnly.png"), root.file("rootOnly.png"));
}

TEST_F(FileUtilsTest, AddSearchPathKeepsOneEntryPerPath) {
    files.setSearchPaths({""});
    files.addSearchPath("IPAD", true);
    // The path is already listed, so this call neither adds a second entry nor moves the first
    // one; the flag in the call above is what put it ahead of "".
    files.addSearchPath("IPAD");
    files.addSearchPath("extra");
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"IPAD", "", "extra"}));
}

TEST_F(FileUtilsTest, AbsoluteNamesAndSearchPathsAreUsedAsTheyAre) {
    testsupport::TempDir elsewhere;
    std::string outside = elsewhere.write("PatternDetails.plist", "x");
    EXPECT_EQ(files.fullPathForFilename(outside), outside);
    EXPECT_TRUE(files.isFileExist(outside));
    EXPECT_FALSE(files.isFileExist(elsewhere.file("nothing.plist")));

    // An absolute search path is joined to the name without the resource root in front.
    files.setSearchPaths({elsewhere.path(), ""});
    EXPECT_EQ(files.fullPathForFilename("PatternDetails.plist"), outside);
}

TEST_F(FileUtilsTest, OnlyRegularFilesExist) {
    root.write("IPAD/file.txt", "x");
    EXPECT_TRUE(files.isFileExist("file.txt"));
    EXPECT_FALSE(files.isFileExist("IPAD"));
    EXPECT_FALSE(files.isFileExist(root.path()));
    // An empty name must not resolve to the root folder itself and count as found.
    EXPECT_FALSE(files.isFileExist(""));
}

TEST_F(FileUtilsTest, ReadsAreBoundedAndMissingFilesLogOneLine) {
    root.write("text.txt", "hello\nworld");
    EXPECT_EQ(files.getStringFromFile("text.txt"), "hello\nworld");
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Warning), 0u);

    // The text is 11 bytes long, over the limit of 5. The result is empty, not the first five
    // bytes, and one error names the file.
    EXPECT_EQ(files.getStringFromFile("text.txt", 5), "");
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(engine::Log::contains("text.txt"));

    engine::Log::clear();
    EXPECT_EQ(files.getStringFromFile("missing.txt"), "");
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(engine::Log::contains("missing.txt"));
}

TEST_F(FileUtilsTest, PropertyListsReadThroughTheSearchPaths) {
    // One list lies under IPAD and the other directly under the root, so the two reads below go
    // through different search path entries.
    root.write("IPAD/Plist/data.plist", "<plist><dict><key>a</key><integer>3</integer></dict></plist>");
    root.write("Plist/list.plist", "<plist><array><string>x</string></array></plist>");
    EXPECT_EQ(files.getValueMapFromFile("Plist/data.plist").at("a").asInt(), 3);
    EXPECT_EQ(files.getValueVectorFromFile("Plist/list.plist").size(), 1u);
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Warning), 0u);

    struct Failure {
        const char* name;
        bool wantMap;
    };
    // The first file does not exist. The other two are well formed but hold the wrong top-level
    // kind: an array asked for as a map, and a dict asked for as a vector. All three must give an
    // empty result and one error line with the name.
    for (Failure f : {Failure{"Plist/missing.plist", true}, Failure{"Plist/list.plist", true},
                      Failure{"Plist/data.plist", false}}) {
        SCOPED_TRACE(f.name);
        // Without this, the error lines of earlier rows would add to the count of one expected
        // below.
        engine::Log::clear();
        bool empty = f.wantMap ? files.getValueMapFromFile(f.name).empty()
                               : files.getValueVectorFromFile(f.name).empty();
        EXPECT_TRUE(empty);
        EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(engine::Log::contains(f.name));
    }
}

TEST_F(FileUtilsTest, TheWritablePathIsCreatedOnUse) {
    // This local hides the fixture's member of the same name. It is needed because TearDown leaves
    // the writable path alone.
    std::string saved = files.getWritablePath();
    // Neither folder level exists yet and the name has no closing slash; the getter must answer
    // with one, and both levels must be there after it is called.
    files.setWritablePath(root.path() + "data/nested");
    EXPECT_EQ(files.getWritablePath(), root.path() + "data/nested/");
    EXPECT_TRUE(root.exists("data/nested"));
    files.setWritablePath(saved);
}

// A writable folder named from the working folder (a command line's "--data data") is the one
// the file lookups find, not a folder of that name under the resource root.
TEST_F(FileUtilsTest, ARelativeWritablePathIsTheWorkingFoldersAndItsFilesAreFound) {
    std::string saved = files.getWritablePath();
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(root.path());
    files.setWritablePath("data");
    std::filesystem::current_path(working);  // the folder stays the one named then
    EXPECT_EQ(files.getWritablePath(), root.path() + "data/");
    root.write("data/override.plist", "<plist><dict/></plist>");
    // The writable path is absolute by now, so this lookup does not depend on the search paths.
    EXPECT_TRUE(files.isFileExist(files.getWritablePath() + "override.plist"));
    files.setWritablePath(saved);
}

}  // namespace
