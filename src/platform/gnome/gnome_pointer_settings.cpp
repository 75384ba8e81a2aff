// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gnome/gnome_pointer_settings.h"

#include <gio/gio.h>

#include <cmath>
#include <ostream>

namespace quelvard {

namespace {

constexpr const char* kMouseSchema = "org.gnome.desktop.peripherals.mouse";
constexpr const char* kSpeedKey = "speed";
constexpr const char* kAccelKey = "accel-profile";
// Pointer speeds run 1 ... 20, with 10 as GNOME's 0.0. The two halves around it have different
// step counts.
constexpr int kMinSpeed = 1, kMiddleSpeed = 10, kMaxSpeed = 20;

// Whether the schema has the key with values of the given GVariant type ("d" for a double,
// "s" for a string or an enumeration).
bool HasKeyOfType(GSettingsSchema* schema, const char* key, const char* type) {
    // g_settings_schema_get_key must not be asked for a key the schema lacks, hence the check
    // first.
    if (!g_settings_schema_has_key(schema, key)) return false;
    GSettingsSchemaKey* k = g_settings_schema_get_key(schema, key);
    const bool matches = g_variant_type_equal(g_settings_schema_key_get_value_type(k), G_VARIANT_TYPE(type));
    // The key reference is released here; only the bool outlives it.
    g_settings_schema_key_unref(k);
    return matches;
}

}  // namespace

double GnomeSpeedOf(int speed) {
    // Below 10 the range 1 ... 10 spans 9 steps; from 10 up, 10 ... 20 spans 10. E.g. 5 gives (5 -
    // 10) / 9 = -0.556, and 15 gives 5 / 10 = 0.5.
    const int step = speed < kMiddleSpeed ? kMiddleSpeed - kMinSpeed : kMaxSpeed - kMiddleSpeed;
    return static_cast<double>(speed - kMiddleSpeed) / step;
}

std::optional<int> PointerSpeedOfGnome(double value) {
    // NaN or infinity cannot be rounded into a speed.
    if (!std::isfinite(value)) return std::nullopt;
    const int step = value < 0 ? kMiddleSpeed - kMinSpeed : kMaxSpeed - kMiddleSpeed;
    // The inverse of GnomeSpeedOf, rounded half away from zero. E.g. -0.5 gives 10 - 4.5 = 5.5,
    // answered as 6; 0.33 gives 13.3, answered as 13.
    const double speed = std::round(kMiddleSpeed + value * step);
    // Values beyond -1 ... 1 clamp to the ends. E.g. 1.5 gives 25, answered as 20.
    if (speed <= kMinSpeed) return kMinSpeed;
    if (speed >= kMaxSpeed) return kMaxSpeed;
    return static_cast<int>(speed);
}

// Speed and Accel record which keys the schema has with the expected types. Each query and write
// checks its own flag before touching Settings.
struct GnomePointerSettings::Store {
    GSettings* Settings = nullptr;
    bool Speed = false, Accel = false;
    ~Store() {
        // The store owns the GSettings object and drops its reference when it is destroyed.
        if (Settings != nullptr) g_object_unref(Settings);
    }
};

GnomePointerSettings::GnomePointerSettings(std::ostream& log) : log_(log) {}

// GIO's settings machinery is started at the first query, not with the application: a tray
// application that writes no profile does not hold it.
GnomePointerSettings::Store* GnomePointerSettings::Open() const {
    // The lookup runs once. A failed one is not retried, and later calls answer the same store or
    // nullptr.
    if (opened_) return settings_.get();
    opened_ = true;
    // A missing schema must be found out before g_settings_new, which aborts on it.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) return nullptr;
    // TRUE also searches the parent sources. A null result means no mouse schema is installed.
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kMouseSchema, TRUE);
    if (schema == nullptr) return nullptr;
    auto store = std::make_unique<Store>();
    store->Speed = HasKeyOfType(schema, kSpeedKey, "d");
    store->Accel = HasKeyOfType(schema, kAccelKey, "s");
    // Without either key the store is discarded, so settings_ stays null and every query fails.
    if (store->Speed || store->Accel) {
        store->Settings = g_settings_new_full(schema, nullptr, nullptr);
        settings_ = std::move(store);
    }
    // The lookup's schema reference is released whether or not settings were created.
    g_settings_schema_unref(schema);
    return settings_.get();
}

GnomePointerSettings::~GnomePointerSettings() = default;

bool GnomePointerSettings::AfterWrite(bool written, const std::string& setting) {
    if (written) {
        // g_settings_sync waits until pending writes have reached the backend before returning.
        g_settings_sync();
    } else if (logged_.insert(setting).second) {
        log_ << "pointer settings: the desktop did not take the new " << setting << "\n" << std::flush;
    }
    return written;
}

std::optional<bool> GnomePointerSettings::MouseAcceleration() {
    const Store* store = Open();
    if (store == nullptr || !store->Accel) return std::nullopt;
    gchar* profile = g_settings_get_string(store->Settings, kAccelKey);
    // A null string reads as empty, which matches no profile and answers nullopt.
    const std::string value = profile != nullptr ? profile : "";
    g_free(profile);
    // "default" counts as accelerating, matching the schema's meaning.
    if (value == "adaptive" || value == "default") return true;
    if (value == "flat") return false;
    return std::nullopt;
}

bool GnomePointerSettings::SetMouseAcceleration(bool on) {
    const Store* store = Open();
    const bool written = store != nullptr && store->Accel &&
                         g_settings_set_string(store->Settings, kAccelKey, on ? "adaptive" : "flat");
    return AfterWrite(written, "pointer acceleration");
}

std::optional<int> GnomePointerSettings::MouseSpeed() {
    const Store* store = Open();
    if (store == nullptr || !store->Speed) return std::nullopt;
    // A value between steps rounds to the nearest speed, so MouseSpeed can answer a speed that
    // MouseSpeedIs denies.
    return PointerSpeedOfGnome(g_settings_get_double(store->Settings, kSpeedKey));
}

std::optional<bool> GnomePointerSettings::MouseSpeedIs(int speed) {
    const Store* store = Open();
    if (store == nullptr || !store->Speed) return std::nullopt;
    // SetMouseSpeed refuses these speeds, so the stored value cannot be theirs.
    if (speed < kMinSpeed || speed > kMaxSpeed) return false;  // never written
    // Exact comparison works because SetMouseSpeed stores GnomeSpeedOf of the same speed. A value
    // off every step, e.g. 0.05, matches no speed.
    return g_settings_get_double(store->Settings, kSpeedKey) == GnomeSpeedOf(speed);
}

bool GnomePointerSettings::SetMouseSpeed(int speed) {
    const Store* store = Open();
    const bool written = store != nullptr && store->Speed && speed >= kMinSpeed && speed <= kMaxSpeed &&
                         g_settings_set_double(store->Settings, kSpeedKey, GnomeSpeedOf(speed));
    return AfterWrite(written, "pointer speed");
}

std::optional<int> GnomePointerSettings::WheelScrollLines() { return std::nullopt; }

// Always refused: the first call logs a line, and later ones only return false.
bool GnomePointerSettings::SetWheelScrollLines(int /*lines*/) { return AfterWrite(false, "wheel scroll lines"); }

std::optional<int> GnomePointerSettings::MouseTrails() { return std::nullopt; }

bool GnomePointerSettings::SetMouseTrails(int /*count*/) { return AfterWrite(false, "pointer trails"); }

}  // namespace quelvard
