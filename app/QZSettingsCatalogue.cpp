/*
 * Passes each setting's key to the shared store, with its default on reads, so the constants hold
 * no current value.
 */
#include "app/QZSettingsCatalogue.h"

#include "app/SaturatingCount.h"
#include "engine/services/SettingsStore.h"

namespace settings {

bool BoolSetting::get() const { return engine::SettingsStore::shared().getBoolForKey(key, defaultValue); }

void BoolSetting::set(bool value) const { engine::SettingsStore::shared().setBoolForKey(key, value); }

int IntSetting::get() const { return engine::SettingsStore::shared().getIntegerForKey(key, defaultValue); }

void IntSetting::set(int value) const { engine::SettingsStore::shared().setIntegerForKey(key, value); }

int IntSetting::add(int delta) const {
    // Starts from the default when nothing is stored; at 2147483647, add(1) stores and returns
    // 2147483647 again.
    const int value = counters::saturatingAdd(get(), delta);
    set(value);
    return value;
}

}  // namespace settings
