// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/profile_store.h"

#include <cstring>
#include <span>
#include <vector>

#include "core/configuration.h"
#include "core/utf_text.h"
#include "platform/atomic_file.h"
#include "platform/file_read.h"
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

// Light colour levels of the five factory profiles, one row per profile index, so FactoryProfile
// needs an index of 0..4.
constexpr std::uint8_t kLightColors[kProfileCount][3] = {
    {9, 9, 0}, {0, 9, 0}, {0, 9, 9}, {9, 0, 9}, {9, 0, 0}};
// Colour levels of the six factory DPI stages, one row per stage.
constexpr std::uint8_t kStageColors[kDpiStageCount][3] = {
    {9, 0, 0}, {9, 4, 0}, {9, 9, 0}, {0, 9, 0}, {0, 0, 9}, {0, 9, 9}};

// Never more than one byte past a record: the length check needs no more.
FileRead ReadProfileFile(const std::filesystem::path& path) {
    return ReadRegularFile(path, sizeof(TProfile) + 1);
}

// A FileWriteError from the replacement becomes an entry in the result instead of an exception;
// any other exception still propagates.
SaveResult WriteProfileFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    SaveResult result;
    try {
        ReplaceFileContents(path, bytes);
    } catch (const FileWriteError& e) {
        result.Add(e);
    }
    return result;
}

// The record is packed, so its 2289 raw bytes are the file image exactly.
std::span<const std::uint8_t> BytesOf(const TProfile& p) {
    return {reinterpret_cast<const std::uint8_t*>(&p), sizeof p};
}

}  // namespace

TProfile FactoryProfile(int index) {
    TProfile p;
    std::memset(&p, 0, sizeof p);
    // Names run Default1..Default5; only 20 units are written, so the zeroed 21st unit keeps the
    // name NUL-terminated.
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
        // The slot number is set after the catalogue function is assigned, so each slot ends with
        // Button equal to its own index j.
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
    // Computed last because it sums every field set above.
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
    // An index above 4 changes nothing; a negative one resets all five.
    if (index > 4) return;
    for (int i = 0; i < kProfileCount; ++i) {
        if (index < 0 || index == i) Profiles[static_cast<std::size_t>(i)] = FactoryProfile(i);
    }
}

std::filesystem::path ProfileStore::ProfileFileName(int index) const {
    // For an out-of-range index the folder path is returned, not a file.
    if (index < 0 || index > 4) return paths_.ConfigDir();
    return paths_.ConfigDir() / ("Default" + std::to_string(index + 1) + ".pro");
}

bool ProfileStore::ParseProfileFile(const std::string& bytes, TProfile& out) {
    // ReadProfileFile reads at most 2290 bytes, so a longer file arrives as 2290 bytes and fails
    // here, as does a shorter one.
    if (bytes.size() != sizeof(TProfile)) return false;
    TProfile candidate;
    // The record is checked in a local copy, so out stays untouched when the checksum does not
    // match.
    std::memcpy(&candidate, bytes.data(), sizeof candidate);
    if (ProfileChecksum(candidate) != candidate.Checksum) return false;
    out = candidate;
    return true;
}

SaveResult ProfileStore::LoadProfiles(int index) {
    SaveResult result;
    if (index > 4) return result;
    // Counted before any file is read, so a waiting edit sees the reload even when ReadCurrentDpi
    // throws later.
    ++loadCount_;
    std::vector<std::string> names;
    for (int i = 0; i < kProfileCount; ++i) names.push_back(ProfileFileName(i).filename().string());
    RemoveStaleTemporaryFiles(paths_.ConfigDir(), names, true);
    for (int i = 0; i < kProfileCount; ++i) {
        if (index >= 0 && index != i) continue;
        auto& slot = Profiles[static_cast<std::size_t>(i)];
        const FileRead read = ReadProfileFile(ProfileFileName(i));
        // A failed parse leaves the slot as it was, so it is reset to factory settings and written
        // back; the failures of those writes are gathered into the result.
        if (!read.Ok() || !ParseProfileFile(read.Bytes, slot)) {
            ResetProfiles(i);
            result.Append(SaveProfiles(i));
        }
    }
    const int dpi = ReadCurrentDpi(paths_);
    // A value outside 0..5, such as a negative one, leaves the stage alone; the stage goes to the
    // start profile, whichever index was loaded.
    if (dpi >= 0 && dpi <= 5) Profiles[static_cast<std::size_t>(StartProfileIndex)].DpiStage = static_cast<std::uint8_t>(dpi);
    CurrentProfileIndex = StartProfileIndex;
    return result;
}

SaveResult ProfileStore::SaveProfiles(int index) {
    SaveResult result;
    if (index > 4) return result;
    // When the folder cannot be made, that is what each file's failure comes from.
    const std::string noFolder = MakeFolder(paths_.ConfigDir());
    for (int i = 0; i < kProfileCount; ++i) {
        if (index >= 0 && index != i) continue;
        auto& p = Profiles[static_cast<std::size_t>(i)];
        // The checksum is refreshed in memory even when the folder is missing and nothing is
        // written.
        p.Checksum = ProfileChecksum(p);
        // A non-empty text from MakeFolder is its failure, and it is recorded against every
        // selected file.
        if (!noFolder.empty()) {
            result.Add(ProfileFileName(i), noFolder);
            continue;
        }
        // A profile that cannot be written is skipped; its old file stays whole.
        result.Append(WriteProfileFile(ProfileFileName(i), BytesOf(p)));
    }
    return result;
}

SaveResult ProfileStore::ExportProfile(const std::filesystem::path& path) {
    TProfile& p = Current();
    // Exporting also leaves the fresh checksum in the current profile in memory.
    p.Checksum = ProfileChecksum(p);
    return WriteProfileFile(path, BytesOf(p));
}

void ProfileStore::SetStartProfile(int index, int dpiIndicator) {
    if (index < 0) index = CurrentProfileIndex;
    if (index > 4) return;
    StartProfileIndex = index;
    WriteProfileSettings(paths_, StartProfileIndex, dpiIndicator);
}

ImportResult ProfileStore::ImportProfile(const std::filesystem::path& path) {
    const FileRead read = ReadProfileFile(path);
    ImportResult result;
    if (!read.Ok()) {
        result.State = ImportResult::Status::Unreadable;
        result.Reason = read.Reason;
    } else if (ParseProfileFile(read.Bytes, Current())) {
        result.State = ImportResult::Status::Accepted;
    }
    return result;
}

}  // namespace quelvard
