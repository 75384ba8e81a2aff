// SPDX-License-Identifier: GPL-3.0-or-later
// Profile files from outside (config/*.pro, imported files): the acceptance checks and
// everything that reads an accepted record.
#include <cstdint>
#include <cstring>
#include <string>

#include "macros/key_table.h"
#include "macros/slot_encoding.h"
#include "profiles/button_catalogue.h"
#include "profiles/profile_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // Half of the full-size inputs get a valid checksum so the accepted path is explored.
    if (bytes.size() == sizeof(quelvard::TProfile) && (bytes[0] & 1)) {
        quelvard::TProfile p;
        std::memcpy(&p, bytes.data(), sizeof p);
        p.Checksum = quelvard::ProfileChecksum(p);
        std::memcpy(bytes.data(), &p, sizeof p);
    }
    quelvard::TProfile profile = quelvard::FactoryProfile(0);
    if (!quelvard::ProfileStore::ParseProfileFile(bytes, profile)) return 0;
    std::string sink = quelvard::ProfileNameUtf8(profile);
    for (int j = 0; j < quelvard::kButtonCount; ++j) {
        const quelvard::TButtonSlot& slot = profile.Buttons[j];
        sink += quelvard::MacroNameUtf8(slot);
        sink += quelvard::CatalogueEnglishText(slot.Function.NameIndex);
        sink += quelvard::KeyCodeName(slot.Function.KeyCode);
        const int count = slot.Function.EventCount < quelvard::kMaxEvents ? slot.Function.EventCount
                                                                           : quelvard::kMaxEvents;
        for (int i = 0; i < count; ++i) {
            sink += quelvard::KeyCodeName(slot.Function.Events[i]);
            sink += static_cast<char>(quelvard::WireKeyNumber(slot.Function.Events[i]));
        }
        (void)quelvard::CanOpenFunctionMenu(profile, j);
    }
    return sink.empty() ? 1 : 0;
}
