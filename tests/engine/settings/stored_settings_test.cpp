// The values side of stored settings: types, absent keys, type mismatches, equal writes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/stored_settings.hpp"
#include "tests/support/allocation_counter.hpp"

namespace {

using engine::SettingsStore;
using engine::StoredSettings;

TEST(StoredSettings, EachKeyReadsOnlyAsTheTypeItWasWrittenWith) {
    engine::World world;
    StoredSettings::SetInt("Carro1", -7);
    StoredSettings::SetFloat("Dinheiro", 1500.5f);
    StoredSettings::SetString("nome", "Olá, mundo");

    struct Case {
        const char* key;
        bool has;
        int32_t asInt;
        float asFloat;
        const char* asString;
    };
    const Case cases[] = {
        {"Carro1", true, -7, 0.0f, ""},
        {"Dinheiro", true, 0, 1500.5f, ""},
        {"nome", true, 0, 0.0f, "Olá, mundo"},
        {"absent", false, 0, 0.0f, ""},
        {"carro1", false, 0, 0.0f, ""},  // keys are case-sensitive
        {"", false, 0, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(StoredSettings::HasKey(c.key), c.has);
        EXPECT_EQ(StoredSettings::GetInt(c.key), c.asInt);
        EXPECT_EQ(StoredSettings::GetFloat(c.key), c.asFloat);
        EXPECT_EQ(StoredSettings::GetString(c.key), c.asString);
    }
}

TEST(StoredSettings, RewritingAKeyWithAnotherTypeReplacesTheValue) {
    engine::World world;
    StoredSettings::SetInt("k", 3);
    StoredSettings::SetString("k", "three");
    EXPECT_EQ(StoredSettings::GetInt("k"), 0);
    EXPECT_EQ(StoredSettings::GetString("k"), "three");
    StoredSettings::SetFloat("k", 3.0f);
    EXPECT_EQ(StoredSettings::GetString("k"), "");
    EXPECT_EQ(StoredSettings::GetFloat("k"), 3.0f);
    // An int 0 written over a float 0 is still a change of type.
    StoredSettings::SetFloat("z", 0.0f);
    StoredSettings::SetInt("z", 0);
    EXPECT_TRUE(StoredSettings::HasKey("z"));
    EXPECT_EQ(world.Service<SettingsStore>().GetFloat("z"), 0.0f);
    EXPECT_EQ(world.Service<SettingsStore>().pendingCount(), 2);
}

TEST(StoredSettings, KeysThatDifferInOneByteStayApart) {
    // Keys of every length from 0 to 40, each also with one byte changed at every position,
    // and enough of them to make the table grow several times.
    engine::World world;
    std::vector<std::string> keys;
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string base(length, 'k');
        keys.push_back(base);
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = base;
            changed[at] = 'K';
            keys.push_back(changed);
        }
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        StoredSettings::SetInt(keys[i], static_cast<int32_t>(i));
    EXPECT_EQ(world.Service<SettingsStore>().keyCount(), static_cast<int>(keys.size()));
    for (std::size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(StoredSettings::GetInt(keys[i]), static_cast<int32_t>(i))
            << "'" << keys[i] << "'";
    EXPECT_FALSE(StoredSettings::HasKey(std::string(41, 'k')));
}

TEST(StoredSettings, EveryWorldStartsEmptyInMemory) {
    {
        engine::World first;
        StoredSettings::SetInt("a", 1);
        EXPECT_FALSE(first.Service<SettingsStore>().saving());
    }
    engine::World second;
    EXPECT_FALSE(StoredSettings::HasKey("a"));
    StoredSettings::SetInt("b", 2);
    EXPECT_EQ(second.Service<SettingsStore>().GetInt("b"), 2);
}

TEST(StoredSettings, UnchangedWritesAllocateNothing) {
    // The game writes its money and vehicle flags every frame; keys long enough to defeat the
    // short-string buffer show that no std::string is built for the lookup.
    engine::World world;
    const std::string keys[3] = {"Dinheiro", "a key much longer than any short string buffer",
                                 "nome do jogador"};
    StoredSettings::SetFloat(keys[0], 1500.0f);
    StoredSettings::SetInt(keys[1], 1);
    StoredSettings::SetString(keys[2], "a player name longer than a short string buffer");
    const long before = avenida_testing::AllocationCount();
    for (int frame = 0; frame < 10; ++frame) {
        StoredSettings::SetFloat(keys[0], 1500.0f);
        StoredSettings::SetInt(keys[1], 1);
        StoredSettings::SetString(keys[2], "a player name longer than a short string buffer");
        EXPECT_TRUE(StoredSettings::HasKey(keys[1]));
        EXPECT_EQ(StoredSettings::GetInt(keys[1]), 1);
    }
    EXPECT_EQ(avenida_testing::AllocationCount() - before, 0);
}

}  // namespace
