#pragma once
// The five profiles in memory, factory settings and the profile files.

#include <array>
#include <filesystem>
#include <string>

#include "core/app_paths.h"
#include "profiles/profile_record.h"

namespace quelvard {

// The factory settings of profile index (0..4).
TProfile FactoryProfile(int index);

// The profile's name as UTF-8 (up to its NUL or 20 characters).
std::string ProfileNameUtf8(const TProfile& profile);

class ProfileStore {
public:
    explicit ProfileStore(AppPaths paths);

    std::array<TProfile, kProfileCount> Profiles{};
    int CurrentProfileIndex = 0;
    int StartProfileIndex = 0;

    TProfile& Current() { return Profiles[static_cast<std::size_t>(CurrentProfileIndex)]; }
    const TProfile& Current() const { return Profiles[static_cast<std::size_t>(CurrentProfileIndex)]; }
    const AppPaths& Paths() const { return paths_; }

    // Factory settings for index 0..4, all five for a negative index, nothing above 4;
    // in memory only.
    void ResetProfiles(int index);

    // config/Default<i+1>.pro for 0..4, the config folder itself otherwise.
    std::filesystem::path ProfileFileName(int index) const;

    // Loads index 0..4 or all five (negative); a missing or bad file is reset to factory
    // settings and written back. Then applies currentDpi.ini's stage to the start profile
    // (in memory) and makes the start profile current.
    void LoadProfiles(int index);
    // Saves index 0..4 or all five (negative) with a fresh checksum; a profile whose file
    // cannot be written is skipped silently. Each file is replaced atomically.
    void SaveProfiles(int index);
    // Writes the current profile to path with a fresh checksum; silent on failure.
    // Returns whether the file was written.
    bool ExportProfile(const std::filesystem::path& path);
    // Reads path into the current profile when the file is valid.
    bool ImportProfile(const std::filesystem::path& path);

    // An index below 0 means the current profile; when the result is 0..4 it becomes the
    // start profile and "CurrentProfile" and "DPI Indicator" are written to config.ini.
    void SetStartProfile(int index, int dpiIndicator);

    // Whether bytes are an acceptable profile file: exactly 2289 bytes with a matching
    // checksum. On success the record is copied into out.
    static bool ParseProfileFile(const std::string& bytes, TProfile& out);

private:
    AppPaths paths_;
};

}  // namespace quelvard
