#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace moo::test {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
protected:
    TextFileTest() { folder = MakeTempFolder("moo-text"); }
    ~TextFileTest() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_F(TextFileTest, ReadsTheWholeFileWithItsZeroBytes) {
    // The explicit length is needed, as the literal alone would end at its zero byte and leave
    // just "a".
    const std::string bytes("a\0b\nc", 5);
    // The temporary stream closes at the end of the statement, so the bytes are written before the
    // read.
    std::ofstream(folder / "f.bin", std::ios::binary) << bytes;
    EXPECT_EQ(ReadTextFile(folder / "f.bin"), bytes);
}

TEST_F(TextFileTest, AFolderAMissingFileAndALinkToAFolderReadAsAbsentWithOneLogLine) {
    fs::create_directory(folder / "dir.json");
    fs::create_directory_symlink(folder / "dir.json", folder / "link.json");
    for (const fs::path& file : {folder / "dir.json", folder / "none.json", folder / "link.json"}) {
        const int before = Log::WarningCount();
        EXPECT_EQ(ReadTextFile(file), std::nullopt) << file;
        EXPECT_EQ(Log::WarningCount(), before + 1) << file;
        EXPECT_NE(Log::LastMessage().find(file.string()), std::string::npos) << Log::LastMessage();
    }
}

}  // namespace
}  // namespace moo::test
