// The game's settings file: the repository's own file, single-key overrides from the user's
// file, faults reported one line each, and the bonus code never shown.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/quality.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/scene/project_files.hpp"

namespace {

namespace fs = std::filesystem;
using engine::GameSettings;
using engine::GameSettingsTable;

// Returns the file's raw text, so that Project() can merge it the way a user's text is merged. The
// ASSERT macros need a function returning void, so a helper that returns a value checks with
// EXPECT.
std::string ProjectText() {
    const auto config = engine::FindProjectFolder("config");
    EXPECT_TRUE(config);
    std::string text, error;
    EXPECT_TRUE(engine::ReadTextFile(*config / "settings.json", text, error)) << error;
    return text;
}

// Each call builds a new table with the project's file as its first layer. Tests merge the user's
// text on top, so the order is always project first, user second, and no test sees another's
// overrides.
GameSettingsTable Project() {
    GameSettingsTable t;
    std::vector<std::string> errors;
    t.Merge(ProjectText(), "config/settings.json", errors);
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return t;
}

TEST(GameSettings, TheProjectFileHoldsEveryKeyWithWellFormedValues) {
    const GameSettingsTable t = Project();
    EXPECT_TRUE(t.MissingKeys().empty()) << t.MissingKeys().front();
    EXPECT_EQ(t.GetString("bonusCode"), "qzt250wpesox");
    EXPECT_EQ(t.GetString("ads.consentTestDeviceId").size(), 32u);
    EXPECT_GE(t.qualityLevels().size(), 6u);
    // The file holds the status as a word, and GetInt gives its place in the list "unknown",
    // "notRequired", "required", "obtained", counted from 0: "required" is 2.
    EXPECT_EQ(t.GetInt("adsSimulation.consentStatus"), 2) << "\"required\" is the third status";
    for (const char* key :
         {"development.moneyKeys", "development.adInspector", "development.debugOverlay"}) {
        // Has comes first, so that the false below is a value the file really sets and not the
        // answer for an absent key.
        EXPECT_TRUE(t.Has(key)) << key;
        EXPECT_FALSE(t.GetBool(key)) << key << ": a player's game has no development behaviour";
    }

    engine::World world;
    // Install makes the table the one behind the static getters and also hands the quality levels
    // and the default level to QualitySettings. The checks below compare both places with the
    // table it was given.
    GameSettings::Install(world, t);
    EXPECT_EQ(engine::QualitySettings::levels().size(), t.qualityLevels().size());
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), t.GetInt("graphics.defaultQualityLevel"));
    EXPECT_EQ(GameSettings::GetString("links.supportForm"), t.GetString("links.supportForm"));
}

TEST(GameSettings, AUserFileOverridesSingleKeysNestedOrDotted) {
    GameSettingsTable t = Project();
    // A sibling of the key overridden below. It shows that "ads" is merged key by key: replacing
    // the whole object would lose this value.
    const std::string interstitial = t.GetString("ads.interstitialUnitId");
    std::vector<std::string> errors;
    // One text mixes the forms a user may write: an object inside an object, a full dotted key at
    // the top, and a single key of a group that also holds the list of quality levels. The two
    // zeros are real values at the low end of their ranges and must not be taken for "not set".
    t.Merge(R"({"ads": {"bannerUnitId": "ca-app-pub-1111111111111111/2222222222"},
               "adsSimulation.fillProbability.rewarded": 0,
               "graphics": {"defaultQualityLevel": 0}})",
            "user.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(t.GetString("ads.bannerUnitId"), "ca-app-pub-1111111111111111/2222222222");
    EXPECT_EQ(t.GetString("ads.interstitialUnitId"), interstitial) << "untouched keys stay";
    EXPECT_FLOAT_EQ(t.GetFloat("adsSimulation.fillProbability.rewarded"), 0.0f);
    EXPECT_EQ(t.GetInt("graphics.defaultQualityLevel"), 0);
    EXPECT_GE(t.qualityLevels().size(), 6u);
}

TEST(GameSettings, EachBadKeyIsOneLineAndKeepsTheValueItHad) {
    // `user` is an override text with one fault, `line` a part of the message it must give, and
    // `key` a setting whose value must survive. Where the text names no real setting, `key` is the
    // one it came close to or one inside the group.
    struct Case {
        const char* user;
        const char* key;
        const char* line;
    };
    // Each value breaks one rule and meets the others where it can: the test device id has the
    // right 32 characters but in lower case, and the probability 1.5 is a number but above 1. In
    // the last case a number stands where a whole group belongs, so the settings inside that group
    // must stay as they were.
    const Case cases[] = {
        {R"({"bonusCod": "x"})", "bonusCode",
         "user.json: unknown key \"bonusCod\" (did you mean \"bonusCode\"?); ignored"},
        {R"({"ads": {"bannerUnitId": "ca-app-pub-123/456"}})", "ads.bannerUnitId",
         "user.json: ads.bannerUnitId: expected an ad unit id"},
        {R"({"ads": {"consentTestDeviceId": "0123456789abcdef0123456789abcdef"}})",
         "ads.consentTestDeviceId", "expected 32 upper-case hexadecimal characters"},
        {R"j({"links": {"tiktok": "javascript:alert(1)"}})j", "links.tiktok",
         "links.tiktok: expected an http or https address"},
        {R"({"adsSimulation": {"fillProbability": {"banner": 1.5}}})",
         "adsSimulation.fillProbability.banner", "expected a number from 0 to 1"},
        {R"({"adsSimulation": {"consentStatus": "maybe"}})", "adsSimulation.consentStatus",
         "expected one of \"unknown\", \"notRequired\", \"required\", \"obtained\""},
        {R"({"graphics": {"qualityLevels": [{"name": "Only"}]}})", "graphics.qualityLevels",
         "graphics.qualityLevels: expected a list of at least six quality levels"},
        {R"({"adsSimulation": 3})", "adsSimulation.loadLatencySeconds",
         "unknown key \"adsSimulation\" (expected an object of settings)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        GameSettingsTable t = Project();
        // Taken before the merge, so the check does not depend on what values the project's file
        // holds.
        const GameSettingsTable before = t;
        std::vector<std::string> errors;
        t.Merge(c.user, "user.json", errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
        // The keys hold different types, so both getters are compared; for a getter that does not
        // suit the key, the two tables must still agree.
        EXPECT_EQ(t.GetString(c.key), before.GetString(c.key));
        EXPECT_EQ(t.GetFloat(c.key), before.GetFloat(c.key));
    }
}

TEST(GameSettings, AFaultyQualityLevelNamesItsEntryAndField) {
    std::string levels;
    // Six entries are the smallest list accepted. With fewer, the message would be about the
    // list's length and never reach the faulty field. The comma goes before each entry except the
    // first.
    for (int i = 0; i < 6; ++i)
        levels +=
            std::string(i ? "," : "") +
            R"({"name": "L", "resolutionScale": 1, "shadows": true, "shadowMapSize": 1024, "drawDistance": 100})";
    // The last "true" in the text belongs to the sixth entry, so its shadows field becomes the
    // string "yes" and the error must name index 5, counted from 0.
    levels.replace(levels.rfind("true"), 4, "\"yes\"");
    GameSettingsTable t;
    std::vector<std::string> errors;
    t.Merge(R"({"graphics": {"qualityLevels": [)" + levels + "]}}", "user.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("graphics.qualityLevels[5].shadows: expected true or false"),
              std::string::npos)
        << errors[0];
}

TEST(GameSettings, TheBonusCodeNeverAppearsInALine) {
    const std::string secret = "qzt250wpesox";
    // Each text must raise an error. The third lacks its closing brace, so the fault comes from
    // reading the JSON itself, where a message could easily quote the text around it; the last
    // puts the code under a key that does not exist.
    const std::string users[] = {
        R"({"bonusCode": ""})",
        R"({"bonusCode": ["qzt250wpesox"]})",
        R"({"bonusCode": "qzt250wpesox", "bonusCode2": "qzt250wpesox")",
        R"({"bonus": {"code": "qzt250wpesox"}})",
    };
    for (const auto& user : users) {
        GameSettingsTable t = Project();
        std::vector<std::string> errors;
        t.Merge(user, "user.json", errors);
        // Without an error there would be nothing for the loop below to look through, and the test
        // would pass without checking anything.
        ASSERT_FALSE(errors.empty()) << user;
        for (const auto& e : errors)
            EXPECT_EQ(e.find(secret), std::string::npos) << e;
        EXPECT_EQ(t.GetString("bonusCode"), secret);
    }
}

TEST(GameSettings, LoadReadsTheUserFileFromTheConfigHome) {
    const fs::path home = fs::path(::testing::TempDir()) / "avenida-settings-test";
    fs::create_directories(home / "avenida");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before Load reads it. It holds one good dotted key and one unknown key.
    std::ofstream(home / "avenida" / "settings.json")
        << R"({"links.videoChannel": "https://example.org/override", "unknown": 1})";
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the same variable.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    const auto userFile = engine::UserSettingsFile();
    // Put back before the first ASSERT, which would leave the test early and keep the changed
    // variable for the tests that follow. A variable that was unset is removed again and not set
    // to an empty value.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(userFile);
    EXPECT_EQ(*userFile, home / "avenida" / "settings.json");

    engine::World world;
    engine::LogCapture log;
    GameSettings::Load(world, engine::FindProjectFolder("config").value() / "settings.json",
                       userFile);
    EXPECT_EQ(GameSettings::GetString("links.videoChannel"), "https://example.org/override");
    EXPECT_EQ(GameSettings::GetString("bonusCode"), "qzt250wpesox");
    // The unknown key costs one line and does not stop the good key in the same file from taking
    // effect.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("unknown key \"unknown\""), std::string::npos);
    fs::remove_all(home);
}

// An override that cannot even be checked is reported and skipped, never a reason to stop;
// no override at all says nothing.
TEST(GameSettings, AnOverridePathThatCannotBeCheckedIsReportedAndSkipped) {
    const fs::path dir = fs::path(::testing::TempDir()) / "avenida-override-paths";
    // A run that stopped early may have left the folder behind, and create_symlink throws when the
    // link already exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.json");
    // Each link points at the other, so following either never reaches a file. The first is made
    // while its target does not exist yet, which a symlink allows.
    fs::create_symlink(dir / "loop-b", dir / "loop-a");
    fs::create_symlink(dir / "loop-a", dir / "loop-b");
    std::ofstream(dir / "plain") << "{}";
    // An override path and the reason that must appear in its line. The path itself is part of the
    // expected text and is added in the loop.
    struct Case {
        fs::path file;
        std::string fault;  // empty: no line at all
    };
    // "plain" is a file, so a path that goes on below it fails in the middle; a name of 300
    // characters is above the 255 bytes that common file systems allow; "folder.json" has the
    // right ending but is a folder.
    const Case cases[] = {
        {dir / "absent.json", ""},
        {dir / "loop-a", "cannot be checked (a symlink loop)"},
        {dir / std::string(300, 'n'), "cannot be checked (the name is too long)"},
        {dir / "plain" / "settings.json", "cannot be checked (a part of its path is not a folder)"},
        {dir / "folder.json", "cannot be checked (a folder, not a file)"},
    };
    const fs::path project = engine::FindProjectFolder("config").value() / "settings.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        engine::World world;
        engine::LogCapture log;
        GameSettings::Load(world, project, c.file);
        EXPECT_EQ(GameSettings::GetString("bonusCode"), "qzt250wpesox") << "the project's values";
        // An override that does not exist is the ordinary case and must stay silent, so the check
        // for exactly one line is passed over.
        if (c.fault.empty()) {
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        ASSERT_EQ(log.lines().size(), 1u);
        // The whole line is compared, not a part of it: path, reason and what happens next.
        EXPECT_EQ(log.lines()[0].text,
                  c.file.string() + ": " + c.fault + "; the override is skipped");
    }
    fs::remove_all(dir);
}

}  // namespace
