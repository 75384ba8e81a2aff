// SPDX-License-Identifier: GPL-3.0-or-later
// INI files from outside (config.ini, skin description files) in any encoding: parsing,
// lookups and an in-memory write must never crash, and a written value must read back
// from the bytes a write would put into the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quelvard::IniFile ini = quelvard::IniFile::FromText(std::string(reinterpret_cast<const char*>(data), size));
    for (const std::string& section : ini.Sections()) {
        for (const std::string& key : ini.Keys(section)) {
            std::string value = ini.ReadString(section, key, "");
            if (value.size() > quelvard::IniFile::kMaxValueLength) std::abort();
        }
    }
    ini.SetString("Setting", "DPI", "7");
    if (ini.ReadString("Setting", "DPI", "") != "7") std::abort();
    quelvard::IniFile again = quelvard::IniFile::FromText(ini.FileBytes());
    if (again.ReadString("setting", "dpi", "") != "7") std::abort();
    return 0;
}
