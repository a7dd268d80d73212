/*
 * Checks how records described by a RecordTable become JSON text and are read back. Each record
 * type has a static fields() table pairing JSON names with member pointers and, where given,
 * defaults. Two ways of reading are compared: fromJsonText and fromJson fill in defaults, skip
 * unknown members and report the path of a bad one, while readRecordText accepts only the table's
 * own members in the table's order and otherwise just returns false. Directly written text is also
 * held against the dump of the record's JSON value, so that the two ways of writing cannot drift
 * apart.
 */
#include "engine/store/RecordTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

// The numbers have gaps, so writing an enumerator's position instead of its value would show:
// Barracuda is third but must appear as 7.
enum class Species : std::int32_t { Grouper = 0, Snapper = 3, Barracuda = 7 };

// Table defaults differ from the member initialisers so tests can tell which applied.
struct Catch {
    Species species = Species::Grouper;
    float weight = 0.0f;

    bool operator==(const Catch&) const = default;

    static const RecordTable<Catch>& fields() {
        // Built once, on the first call, and shared by reference afterwards. The order of the
        // entries is the order of members in the text.
        static const RecordTable<Catch> table{
            field("Species", &Catch::species, Species::Snapper),
            field("Weight", &Catch::weight, 1.5f),
        };
        return table;
    }
};

struct Diver {
    std::string name;
    std::int32_t gold = 0;
    std::int64_t distance = 0;
    double depth = 0.0;
    bool rested = false;
    Species favourite = Species::Grouper;
    std::vector<std::int32_t> medals;
    std::vector<Species> seen;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
    // code that fills other vectors through a reference does not work for it.
    std::vector<bool> badges;
    Catch best;
    std::vector<Catch> catches;
    // Left out of the table on purpose: tests set it before a read to see that the read does not
    // touch it.
    int notSaved = 0;

    bool operator==(const Diver&) const = default;

    // Seen, Badges, Best and Catches name no default. When missing, the lists become empty and
    // Best takes the defaults of Catch's own table, Snapper and 1.5, not its initialisers, Grouper
    // and 0.
    static const RecordTable<Diver>& fields() {
        static const RecordTable<Diver> table{
            field("Name", &Diver::name, "Diver"),
            field("Gold", &Diver::gold, 100),
            field("Distance", &Diver::distance, 7),
            field("Depth", &Diver::depth, 2.5),
            field("Rested", &Diver::rested, true),
            field("Favourite", &Diver::favourite, Species::Barracuda),
            field("Medals", &Diver::medals, {1, 2}),
            field("Seen", &Diver::seen),
            field("Badges", &Diver::badges),
            field("Best", &Diver::best),
            field("Catches", &Diver::catches),
        };
        return table;
    }
};

// notSaved is added by hand because the JSON text omits it, although operator== compares it.
void PrintTo(const Diver& diver, std::ostream* out) { *out << toJsonText(diver) << " notSaved=" << diver.notSaved; }

Diver sampleDiver() {
    Diver diver;
    diver.name = "Mira";
    diver.gold = 250;
    // Too large for 32 bits, so a distance narrowed on the way would come out wrong.
    diver.distance = 5'000'000'000;
    diver.depth = 12.75;
    diver.rested = false;
    diver.favourite = Species::Snapper;
    diver.medals = {3, 1};
    diver.seen = {Species::Barracuda};
    diver.badges = {true, false};
    diver.best = {Species::Barracuda, 0.3f};
    diver.catches = {{Species::Grouper, 2.2f}, {Species::Snapper, 0.1f}};
    return diver;
}

TEST(RecordTableTest, WritesMembersInDeclarationOrderWithEnumsAsNumbers) {
    EXPECT_EQ(toJsonText(sampleDiver()),
              R"({"Name":"Mira","Gold":250,"Distance":5000000000,"Depth":12.75,"Rested":false,)"
              R"("Favourite":3,"Medals":[3,1],"Seen":[7],"Badges":[true,false],)"
              R"("Best":{"Species":7,"Weight":0.3},)"
              R"("Catches":[{"Species":0,"Weight":2.2},{"Species":3,"Weight":0.1}]})");
}

TEST(RecordTableTest, TextRoundTripRestoresEveryMember) {
    Diver original = sampleDiver();
    original.gold = std::numeric_limits<std::int32_t>::min();
    // 9223372036854775807 has no exact double, so it survives only if integers are not passed
    // through floating point.
    original.distance = std::numeric_limits<std::int64_t>::max();
    // The sum is 0.30000000000000004, which needs all 17 digits to read back as the same double.
    original.depth = 0.1 + 0.2;
    original.name = "Ilkay \"Deep\" \u00d6z\n";

    Diver read;
    ASSERT_TRUE(fromJsonText(toJsonText(original), read).ok());
    EXPECT_EQ(read, original);
}

TEST(RecordTableTest, MissingMembersTakeTheTableDefaults) {
    // Starting from a filled record shows that missing members are reset to the table's defaults
    // rather than keeping their old values.
    Diver diver = sampleDiver();
    diver.notSaved = 9;
    // Defaults also apply inside list elements: {} becomes Snapper with 1.5, and {"Weight":4}
    // becomes Snapper with 4.
    ASSERT_TRUE(fromJsonText(R"({"Catches":[{}, {"Weight":4}]})", diver).ok());

    Diver expected;
    expected.name = "Diver";
    expected.gold = 100;
    expected.distance = 7;
    expected.depth = 2.5;
    expected.rested = true;
    expected.favourite = Species::Barracuda;
    expected.medals = {1, 2};
    expected.best = {Species::Snapper, 1.5f};
    expected.catches = {{Species::Snapper, 1.5f}, {Species::Snapper, 4.0f}};
    expected.notSaved = 9; // members outside the table are left alone
    EXPECT_EQ(diver, expected);
}

TEST(RecordTableTest, UnknownMembersAreSkipped) {
    Diver diver;
    // Unknown members are passed over at both levels, with whatever they contain.
    ASSERT_TRUE(fromJsonText(R"({"Gold":5,"Future":{"x":[1]},"Best":{"Weight":2,"Colour":"red"}})", diver).ok());
    EXPECT_EQ(diver.gold, 5);
    EXPECT_EQ(diver.best.weight, 2.0f);
}

TEST(RecordTableTest, AcceptsEveryNumberFormThatFitsTheMember) {
    Diver diver;
    // 12.0 is whole and so fits an integer member, integers fit floating members, and the distance
    // is the lowest 64-bit value, whose digits without the sign would be out of range.
    ASSERT_TRUE(fromJsonText(R"({"Gold":12.0,"Distance":-9223372036854775808,"Depth":3,"Best":{"Weight":2}})", diver)
                    .ok());
    EXPECT_EQ(diver.gold, 12);
    EXPECT_EQ(diver.distance, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(diver.depth, 3.0);
    EXPECT_EQ(diver.best.weight, 2.0f);
}

struct BadInput {
    const char* text;
    const char* error;
};

void PrintTo(const BadInput& input, std::ostream* out) { *out << input.text; }

class RecordTableBadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(RecordTableBadInputTest, ReportsTheMemberPathAndLeavesTheRecordAlone) {
    const Diver before = sampleDiver();
    // The record starts with known values, so a partial read would show: in "Medals":[1,true] the
    // first element is good, yet the old medals must stay.
    Diver diver = before;
    const ReadResult result = fromJsonText(GetParam().text, diver);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(diver, before);
}

// The whole message is compared. List positions count from 0, nested names are joined by dots, and
// an error at the top level has no path. 2147483648.0 is whole but one above the 32-bit maximum,
// so it is out of range and not a wrong type. 9223372036854775808 is likewise one above the signed
// 64-bit maximum.
INSTANTIATE_TEST_SUITE_P(
    WrongTypes, RecordTableBadInputTest,
    ::testing::Values(BadInput{R"({"Gold":"x"})", "Gold: expected integer, got string"},
                      BadInput{R"({"Gold":1.5})", "Gold: expected integer, got number"},
                      BadInput{R"({"Gold":3000000000})", "Gold: 3000000000 is out of range"},
                      BadInput{R"({"Gold":2147483648.0})", "Gold: 2147483648.0 is out of range"},
                      BadInput{R"({"Distance":9223372036854775808})", "Distance: 9223372036854775808 is out of range"},
                      BadInput{R"({"Rested":1})", "Rested: expected boolean, got number"},
                      BadInput{R"({"Name":null})", "Name: expected string, got null"},
                      BadInput{R"({"Depth":"deep"})", "Depth: expected number, got string"},
                      BadInput{R"({"Favourite":"Snapper"})", "Favourite: expected integer, got string"},
                      BadInput{R"({"Medals":{}})", "Medals: expected array, got object"},
                      BadInput{R"({"Medals":[1,true]})", "Medals[1]: expected integer, got boolean"},
                      BadInput{R"({"Best":[]})", "Best: expected object, got array"},
                      BadInput{R"({"Best":{"Weight":"heavy"}})", "Best.Weight: expected number, got string"},
                      BadInput{R"({"Best":{"Weight":1e39}})", "Best.Weight: 1e+39 is out of range"},
                      BadInput{R"({"Catches":[{},{"Species":"Grouper"}]})",
                               "Catches[1].Species: expected integer, got string"},
                      BadInput{R"([1])", "expected object, got array"}));

TEST(RecordTableTest, MalformedTextIsAnErrorNotAThrow) {
    for (const char* text : {"", "{", R"({"Gold":})", "nul", "{\"Name\":\"\xff\"}"}) {
        SCOPED_TRACE(text);
        Diver diver = sampleDiver();
        const ReadResult result = fromJsonText(text, diver);
        // rfind from position 0 can match only at the start, so this tests the prefix and leaves
        // the parser's own details open.
        EXPECT_EQ(result.error.rfind("malformed JSON", 0), 0u) << result.error;
        EXPECT_EQ(diver, sampleDiver());
    }
}

// Records write their text directly; it must be the text of their JSON value, and a record
// read from members in another order (or among unknown ones) must come out the same.
TEST(RecordTableTest, DirectTextIsTheDumpOfTheValueAndMemberOrderDoesNotMatter) {
    std::vector<Diver> divers(4, sampleDiver());
    divers[1] = Diver{};
    // The explicit length of 25 bytes keeps the nul inside the string; without it the text would
    // end there. The name also holds an invalid byte and a valid three-byte character.
    divers[2].name = std::string("tab\t quote\" nul\0 bad\xff \xe2\x82\xac", 25);
    divers[2].depth = std::numeric_limits<double>::infinity();
    divers[2].best.weight = std::nanf("");
    divers[2].catches = {{Species::Snapper, -0.0f}, {Species::Barracuda, 1e20f}};
    divers[3].distance = std::numeric_limits<std::int64_t>::min();
    divers[3].depth = 1e15;
    divers[3].badges.assign(9, true);
    for (const Diver& diver : divers) {
        const std::string text = toJsonText(diver);
        EXPECT_EQ(text, JsonValue::dump(toJson(diver)));
        nlohmann::ordered_json json = toJson(diver);
        nlohmann::ordered_json reversed = nlohmann::ordered_json::object();
        // The reversed object starts with a member the table does not know. Ordered JSON keeps
        // insertion order, so the record's members really follow from last to first.
        reversed["Unknown"] = 1;
        std::vector<std::string> keys;
        for (const auto& member : json.items()) keys.push_back(member.key());
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) reversed[*key] = json[*key];
        Diver inOrder;
        Diver outOfOrder;
        // divers[2] can be read here because the JSON value still holds infinity and NaN as
        // numbers; they turn into null only when written as text.
        ASSERT_TRUE(fromJson(json, inOrder).ok());
        ASSERT_TRUE(fromJson(reversed, outOfOrder).ok());
        // Compared as text because NaN is not equal to itself, so operator== would fail for
        // divers[2].
        EXPECT_EQ(toJsonText(inOrder), toJsonText(outOfOrder));
        // Straight from the text the game wrote, as through its JSON value; other layouts
        // are left to the JSON value's reading.
        // (An infinite or NaN number is written as null, which reads back by no way at all.)
        Diver direct;
        direct.notSaved = 5;
        Diver viaJson;
        const bool readable = fromJsonText(text, viaJson).ok();
        ASSERT_EQ(readRecordText(text, direct), readable) << text;
        if (readable) {
            EXPECT_EQ(toJsonText(direct), toJsonText(viaJson));
            EXPECT_EQ(direct.notSaved, 5) << "what the table does not name is left alone";
            // Kept within the readable branch: dump() throws on invalid UTF-8, and the name in
            // divers[2] contains it.
            EXPECT_TRUE(readRecordText(json.dump(2), direct)) << "whitespace is no other layout";
        }
        EXPECT_FALSE(readRecordText(JsonValue::dump(reversed), direct));
    }
    Catch escaped;
    ASSERT_TRUE(readRecordText(R"({"Species":3,"W\u0065ight":2.5})", escaped)) << "a name is read as JSON reads it";
    EXPECT_EQ(escaped, (Catch{Species::Snapper, 2.5f}));
    EXPECT_FALSE(readRecordText(R"({"Species":3,"Weigh":2.5})", escaped));
    EXPECT_FALSE(readRecordText(R"({"Species":3,"Weight":2.5,"More":1})", escaped));
    Diver kept = sampleDiver();
    // The first text is valid but incomplete: the direct reader refuses it, while fromJsonText
    // fills in defaults. The other two fail in both, after a good Name, so a record changed too
    // early would hold "x" instead of "Mira".
    for (const char* text : {R"({"Name":"x"})", R"({"Name":"x","Gold":"rich"})", R"({"Name":"x","Gold":1.5})"}) {
        SCOPED_TRACE(text);
        Diver direct;
        EXPECT_FALSE(readRecordText(text, direct));
        Diver viaJson = kept;
        const ReadResult result = fromJsonText(text, viaJson);
        if (result.ok()) {
            EXPECT_EQ(viaJson.name, "x") << "missing members take the table's defaults";
        } else {
            EXPECT_EQ(viaJson, kept) << "a failed read leaves the record as it was";
            EXPECT_NE(result.error.find("Gold"), std::string::npos) << result.error;
        }
    }
}

TEST(RecordTableTest, InvalidUtf8IsWrittenAsReplacementCharacter) {
    Diver diver;
    diver.name = "a\xff";
    std::string text;
    ASSERT_NO_THROW(text = toJsonText(diver));
    // The bytes ef bf bd are the UTF-8 form of U+FFFD, which takes the place of the invalid 0xff.
    EXPECT_NE(text.find("\"Name\":\"a\xef\xbf\xbd\""), std::string::npos) << text;
}

struct Sample {
    float value = 0.0f;

    static const RecordTable<Sample>& fields() {
        static const RecordTable<Sample> table{field("Value", &Sample::value)};
        return table;
    }
};

TEST(RecordTableTest, FloatsPrintTheirShortestFormAndReadBackExactly) {
    // The expected text is the fewest digits that give back the same float, so the smallest
    // positive value, about 1.4e-45, is written as 1e-45. Whole numbers keep ".0", which marks
    // them as floating point.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.3f, "0.3"},         {1.0f / 3.0f, "0.33333334"}, {16777216.0f, "16777216.0"}, {-0.0f, "-0.0"},
        {1e-10f, "1e-10"},     {FLT_MAX, "3.4028235e+38"},  {FLT_TRUE_MIN, "1e-45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = toJsonText(Sample{c.value});
        EXPECT_EQ(text, std::string(R"({"Value":)") + c.text + "}");
        Sample read;
        ASSERT_TRUE(fromJsonText(text, read).ok());
        // Bits are compared because -0.0 equals 0.0 under ==, and a lost sign would pass
        // unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.value), std::bit_cast<std::uint32_t>(c.value));
    }
}

} // namespace
} // namespace engine
