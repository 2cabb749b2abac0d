/*
 * Forwards static calls to the settings store of whichever world is current, so callers need not
 * hold a store themselves. Each call goes through Store(), which keeps the last pointer it looked
 * up.
 */
#include "engine/settings/stored_settings.hpp"

#include "engine/settings/settings_store.hpp"

namespace engine {
namespace {

// The current world's store, looked up once per world: the game writes some keys every frame.
SettingsStore& Store() {
    static uint64_t cachedSerial = 0;
    static SettingsStore* cached = nullptr;
    World& world = World::Current();
    // The serial tells worlds apart even if a new one reuses an old address. When it differs, the
    // old pointer is replaced before anything uses it.
    if (world.serial() != cachedSerial) {
        cached = &world.Service<SettingsStore>();
        cachedSerial = world.serial();
    }
    return *cached;
}

}  // namespace

bool StoredSettings::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
int32_t StoredSettings::GetInt(std::string_view key) {
    return Store().GetInt(key);
}
float StoredSettings::GetFloat(std::string_view key) {
    return Store().GetFloat(key);
}
std::string StoredSettings::GetString(std::string_view key) {
    return Store().GetString(key);
}
void StoredSettings::SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}
void StoredSettings::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void StoredSettings::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

}  // namespace engine
