/*
 * Tests the string table service against small JSON files written to a temporary folder for each
 * test. A service is used in a set order: initialise to read the list of locales, select one by
 * its display name, then load a table. Initialising and loading hand back tasks that are polled
 * while the engine steps frames. The tests cover when tasks finish, how keys are matched, how
 * placeholders are filled and what errors say.
 */
#include "engine/core/Engine.h"
#include "engine/localization/StringTableService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

class StringTableServiceTest : public ::testing::Test {
protected:
    // The process id and test name keep folders apart when tests run in parallel, since the
    // destructor deletes the whole folder.
    StringTableServiceTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("deepline-tables-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(folder);
        Write("locales.json", R"J({"locales": [{"code": "en", "name": "English (en)"}, {"code": "tr", "name": "Turkish (tr)"}]})J");
        Write("en.json", R"J({"table": "Texts", "entries": {"Close": "Close", "HI_THERE": "Hello {player}, {unknown}!"}})J");
        Write("tr.json", R"J({"table": "Texts", "entries": {"close": "Kapat", "İPTAL": "İptal"}})J");
    }
    ~StringTableServiceTest() override { std::filesystem::remove_all(folder); }

    // The stream is a temporary, so the file is flushed and closed before the call returns and a
    // service can read it straight away. An existing file is overwritten.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    // Steps frames until the task is done; false when it never finishes.
    bool Finish(const std::shared_ptr<LocalizationTask>& task) {
        // Polls before the first frame, so a finished task costs none. The fifth and last poll
        // comes after four frames.
        for (int i = 0; i < 5; ++i) {
            if (task->poll()) return true;
            engine.runFrame(0.02);
        }
        return false;
    }
    // Takes the service through the order it needs. It may be handed a service that is already
    // initialised, as the first test does.
    std::shared_ptr<const StringTable> Load(StringTableService& service, std::string_view locale) {
        EXPECT_TRUE(Finish(service.initialize()));
        EXPECT_TRUE(service.selectLocale(locale));
        const auto load = service.loadTable("Texts");
        EXPECT_TRUE(Finish(load));
        EXPECT_FALSE(load->failed()) << load->error();
        return load->table();
    }

    std::filesystem::path folder;
    Engine engine;
};

TEST_F(StringTableServiceTest, TasksFinishInALaterFrameAndKeysIgnoreAsciiCase) {
    StringTableService service(folder);
    const auto init = service.initialize();
    EXPECT_FALSE(init->poll()) << "nothing completes in the frame it was asked for";
    engine.runFrame(0.02);
    EXPECT_TRUE(init->poll());
    ASSERT_EQ(service.availableLocales().size(), 2u);
    EXPECT_EQ(service.availableLocales()[1].displayName, "Turkish (tr)");
    // A name missing from locales.json is refused through the return value.
    EXPECT_FALSE(service.selectLocale("German (de)"));

    const auto table = Load(service, "Turkish (tr)");
    ASSERT_TRUE(table);
    EXPECT_EQ(*table->find("CLOSE"), "Kapat");
    EXPECT_EQ(*table->find("close"), "Kapat");
    EXPECT_EQ(table->find("nothing"), nullptr);
    // Only A-Z fold: the dotted capital İ is not a Latin I and keeps its own key.
    EXPECT_NE(table->find("İptal"), nullptr);
    EXPECT_EQ(table->find("iptal"), nullptr);
    EXPECT_EQ(StringTable::lowerAscii("TITLE İ"), "title İ");
}

TEST_F(StringTableServiceTest, GlobalVariablesFillTheirPlaceholdersAndOthersStay) {
    StringTableService service(folder);
    const auto table = Load(service, "English (en)");
    ASSERT_TRUE(table);
    // The reference points into the table, so the shared pointer above must stay alive while text
    // is used.
    const std::string& text = *table->find("hi_there");
    EXPECT_EQ(service.resolve(text), "Hello {player}, {unknown}!");
    // The stored text keeps its placeholders and is filled on each resolve, so a variable set
    // after loading still counts.
    service.setGlobalVariable("player", "Marina");
    EXPECT_EQ(service.resolve(text), "Hello Marina, {unknown}!");
    // A brace that is never closed comes back as plain text.
    EXPECT_EQ(service.resolve("{player"), "{player");
}

TEST_F(StringTableServiceTest, BrokenFilesFailWithAMessageNamingTheFile) {
    struct Case {
        const char* content;
        const char* expected;
    };
    // Each case pairs the content of tr.json with a part of the error it must cause. The third is
    // cut off, so just the file name is expected there.
    for (const Case c : {Case{R"J({"table": "Texts", "entries": {"a": 1}})J", "entry \"a\" is not a text"},
                         Case{R"J({"table": "Other", "entries": {}})J", "holds no table named \"Texts\""},
                         Case{R"J({"table": "Texts", "entries": {"a": "b")J", "tr.json"},
                         Case{R"J([])J", "not a JSON object"}}) {
        Write("tr.json", c.content);
        // A fresh service for each case, so that nothing loaded from the previous content can be
        // reused.
        StringTableService service(folder);
        ASSERT_TRUE(Finish(service.initialize()));
        ASSERT_TRUE(service.selectLocale("Turkish (tr)"));
        const auto load = service.loadTable("Texts");
        // Done and failed are separate: a broken table still finishes its task, then reports the
        // error and gives a null table.
        ASSERT_TRUE(Finish(load));
        EXPECT_TRUE(load->failed());
        EXPECT_NE(load->error().find(c.expected), std::string::npos) << load->error();
        EXPECT_EQ(load->table(), nullptr);
    }
    // Without the list of locales, initialising itself has to fail and the service must not count
    // as initialised.
    std::filesystem::remove(folder / "locales.json");
    StringTableService unlisted(folder);
    const auto init = unlisted.initialize();
    ASSERT_TRUE(Finish(init));
    EXPECT_TRUE(init->failed());
    EXPECT_FALSE(unlisted.initialized());
}

} // namespace
} // namespace engine
