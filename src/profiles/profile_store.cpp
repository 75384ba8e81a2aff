#include "profiles/profile_store.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "core/configuration.h"
#include "core/utf_text.h"
#include "platform/atomic_file.h"
#include "profiles/button_catalogue.h"

namespace quelvard {

namespace {

// The factory function of each slot.
constexpr MenuItem kFactoryFunctions[kButtonCount] = {
    MenuItem::MouseBtnLeft, MenuItem::MouseBtnRight, MenuItem::MouseBtnMid, MenuItem::DpiDec,
    MenuItem::DpiInc,       MenuItem::KeyDisable,    MenuItem::KeyDisable,  MenuItem::KeyDisable,
    MenuItem::KeyDisable,   MenuItem::KeyDisable,    MenuItem::MouseBtn4B,  MenuItem::MouseBtn5F,
    MenuItem::DpiCycle,
};

constexpr std::uint8_t kLightColors[kProfileCount][3] = {
    {9, 9, 0}, {0, 9, 0}, {0, 9, 9}, {9, 0, 9}, {9, 0, 0}};
constexpr std::uint8_t kStageColors[kDpiStageCount][3] = {
    {9, 0, 0}, {9, 4, 0}, {9, 9, 0}, {0, 9, 0}, {0, 0, 9}, {0, 9, 9}};

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Never read more than one byte past a record: the length check needs no more.
    bytes.resize(sizeof(TProfile) + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

std::span<const std::uint8_t> BytesOf(const TProfile& p) {
    return {reinterpret_cast<const std::uint8_t*>(&p), sizeof p};
}

}  // namespace

TProfile FactoryProfile(int index) {
    TProfile p;
    std::memset(&p, 0, sizeof p);
    WriteUtf16Field(p.Name, 20, Utf8ToUtf16("Default" + std::to_string(index + 1)));
    p.ReportRate = 4;
    p.DpiStage = 2;
    p.MotionWakeup = 0;
    p.BatteryLowLevel = 2;
    p.BreathMode = 1;
    p.BreathSpeed = 2;
    p.LightLevel = 2;
    std::memcpy(p.LightColor, kLightColors[index], 3);
    for (int k = 0; k < kDpiStageCount; ++k) {
        p.DpiStages[k].Enabled = 1;
        std::memcpy(p.DpiStages[k].Color, kStageColors[k], 3);
        p.DpiStages[k].DpiIndex = static_cast<std::uint8_t>(k);
    }
    for (int j = 0; j < kButtonCount; ++j) {
        AssignCatalogueFunction(p.Buttons[j], kFactoryFunctions[j]);
        p.Buttons[j].Function.Button = static_cast<std::uint8_t>(j);
    }
    p.PointerSpeed = 10;
    p.EnhancePointerPrecision = 0;
    p.DoubleClickTime = 550;
    p.ScrollLines = 3;
    p.ScrollOnePage = 0;
    p.PointerTrails = 6;
    p.PointerTrailsOn = 0;
    p.Checksum = ProfileChecksum(p);
    return p;
}

std::string ProfileNameUtf8(const TProfile& profile) {
    return Utf16ToUtf8(ReadUtf16Field(profile.Name, 20));
}

ProfileStore::ProfileStore(AppPaths paths) : paths_(std::move(paths)) {
    for (int i = 0; i < kProfileCount; ++i) Profiles[static_cast<std::size_t>(i)] = FactoryProfile(i);
}

void ProfileStore::ResetProfiles(int index) {
    if (index > 4) return;
    for (int i = 0; i < kProfileCount; ++i) {
        if (index < 0 || index == i) Profiles[static_cast<std::size_t>(i)] = FactoryProfile(i);
    }
}

std::filesystem::path ProfileStore::ProfileFileName(int index) const {
    if (index < 0 || index > 4) return paths_.ConfigDir();
    return paths_.ConfigDir() / ("Default" + std::to_string(index + 1) + ".pro");
}

bool ProfileStore::ParseProfileFile(const std::string& bytes, TProfile& out) {
    if (bytes.size() != sizeof(TProfile)) return false;
    TProfile candidate;
    std::memcpy(&candidate, bytes.data(), sizeof candidate);
    if (ProfileChecksum(candidate) != candidate.Checksum) return false;
    out = candidate;
    return true;
}

void ProfileStore::LoadProfiles(int index) {
    if (index > 4) return;
    for (int i = 0; i < kProfileCount; ++i) {
        if (index >= 0 && index != i) continue;
        std::string bytes;
        auto& slot = Profiles[static_cast<std::size_t>(i)];
        if (!ReadWholeFile(ProfileFileName(i), bytes) || !ParseProfileFile(bytes, slot)) {
            ResetProfiles(i);
            SaveProfiles(i);
        }
    }
    const int dpi = ReadCurrentDpi(paths_);
    if (dpi >= 0 && dpi <= 5) Profiles[static_cast<std::size_t>(StartProfileIndex)].DpiStage = static_cast<std::uint8_t>(dpi);
    CurrentProfileIndex = StartProfileIndex;
}

void ProfileStore::SaveProfiles(int index) {
    if (index > 4) return;
    std::error_code ec;
    std::filesystem::create_directory(paths_.ConfigDir(), ec);
    for (int i = 0; i < kProfileCount; ++i) {
        if (index >= 0 && index != i) continue;
        auto& p = Profiles[static_cast<std::size_t>(i)];
        p.Checksum = ProfileChecksum(p);
        try {
            ReplaceFileContents(ProfileFileName(i), BytesOf(p));
        } catch (const FileWriteError&) {
            // A profile that cannot be written is skipped; the old file stays whole.
        }
    }
}

bool ProfileStore::ExportProfile(const std::filesystem::path& path) {
    TProfile& p = Current();
    p.Checksum = ProfileChecksum(p);
    try {
        ReplaceFileContents(path, BytesOf(p));
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

void ProfileStore::SetStartProfile(int index, int dpiIndicator) {
    if (index < 0) index = CurrentProfileIndex;
    if (index > 4) return;
    StartProfileIndex = index;
    WriteProfileSettings(paths_, StartProfileIndex, dpiIndicator);
}

bool ProfileStore::ImportProfile(const std::filesystem::path& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    return ParseProfileFile(bytes, Current());
}

}  // namespace quelvard
