/*
 * Runs a Resources object against a small folder tree on the real disk and checks listing order,
 * extension lookup, confinement to the root and background loading. The fixture rebuilds the tree
 * under the system's temporary folder before a test and deletes it afterwards, so tests share no
 * files.
 */
#include "engine/resources/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace engine;
using ::testing::ElementsAre;

class ResourcesTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's tree. The
    // member must stay above resources, which is initialised from it.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("deepline-resources-" + std::to_string(::getpid()));
    Resources resources{root};

    void SetUp() override {
        std::filesystem::remove_all(root);
        write("Passports/Speargun.json", "{\"damage\":3}");
        write("Passports/Arrow.json", "{}");
        write("Passports/arrow2.json", "{}");
        write("Passports/Deep/Zeta.json", "{}");
        write("Passports/Deep/Alpha.json", "{}");
        // The length is given because the text starts with a zero byte; as a plain C string it
        // would be empty.
        write("tasks.bytes", std::string("\0\1\2", 3));
        write("secret.txt", "outside");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << text;
    }
};

TEST_F(ResourcesTest, FoldersListInAStableByteOrder) {
    // Capitals sort before small letters by byte value, so arrow2.json (a is 0x61) follows
    // Speargun.json (S is 0x53).
    EXPECT_THAT(resources.list("Passports"), ElementsAre("Arrow.json", "Deep", "Speargun.json", "arrow2.json"));
    EXPECT_THAT(resources.listAll("Passports"),
                ElementsAre("Passports/Arrow.json", "Passports/Deep/Alpha.json", "Passports/Deep/Zeta.json", "Passports/Speargun.json",
                            "Passports/arrow2.json"));
    const auto all = resources.loadAll("Passports/Deep");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, "Passports/Deep/Alpha.json");
    EXPECT_TRUE(resources.list("Nowhere").empty());
}

TEST_F(ResourcesTest, PathsWithoutAnExtensionFindTheFile) {
    EXPECT_EQ(resources.readText("Passports/Speargun"), "{\"damage\":3}");
    EXPECT_EQ(resources.readText("Passports/Speargun.json"), "{\"damage\":3}");
    const auto bytes = resources.readBytes("tasks");
    ASSERT_TRUE(bytes);
    EXPECT_THAT(*bytes, ElementsAre(0, 1, 2)) << "raw bytes, zeros included";
    EXPECT_FALSE(resources.exists("Passports/Wetsuit"));
    EXPECT_FALSE(resources.readBytes("Passports/Speargun.txt")) << "a given extension must match";
}

TEST_F(ResourcesTest, PathsLeavingTheContentFolderFindNothing) {
    Resources inner(root / "Passports");
    EXPECT_FALSE(inner.readBytes("../secret.txt"));
    // Joining a folder with an absolute path yields the absolute path alone, so a plain join would
    // reach this existing file.
    EXPECT_FALSE(inner.readBytes((root / "secret.txt").string()));
    EXPECT_TRUE(inner.list("..").empty());
    EXPECT_TRUE(inner.exists("Deep/Alpha"));
}

TEST_F(ResourcesTest, BackgroundLoadsDeliverTheSameBytes) {
    auto found = resources.loadAsync("Passports/Arrow");
    auto missing = resources.loadAsync("Passports/Nothing");
    while (!found->done() || !missing->done()) std::this_thread::yield();
    // The bytes are looked at only once both loads report done.
    ASSERT_TRUE(found->bytes());
    EXPECT_EQ(std::string(found->bytes()->begin(), found->bytes()->end()), "{}");
    EXPECT_EQ(found->path(), "Passports/Arrow");
    EXPECT_FALSE(missing->bytes());
}

} // namespace
