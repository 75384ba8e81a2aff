// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five profiles in memory, factory settings and the profile files.

#include <array>
#include <filesystem>
#include <string>

#include "core/app_paths.h"
#include "core/save_result.h"
#include "profiles/profile_record.h"

namespace quelvard {

// The factory settings of profile index (0..4).
TProfile FactoryProfile(int index);

// The profile's name as UTF-8 (up to its NUL or 20 characters).
std::string ProfileNameUtf8(const TProfile& profile);

// What ImportProfile made of a file. Converts to true when the file was accepted.
struct [[nodiscard]] ImportResult {
    enum class Status {
        Accepted,
        Unreadable,  // missing, not a regular file, or no permission (Reason says which)
        Refused,     // read, but not a valid profile file
    };
    Status State = Status::Refused;
    std::string Reason;  // for Unreadable, in the user's words

    explicit operator bool() const { return State == Status::Accepted; }
};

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

    // Loads index 0..4 or all five (negative); a missing or bad file (or anything that is
    // not a regular file) is reset to factory settings and written back; the write-backs
    // that failed are returned. Then applies currentDpi.ini's stage to the start profile
    // (in memory) and makes the start profile current. Leftover temporary files of
    // interrupted writes in the config folder are removed first. currentDpi.ini's errors
    // are thrown (ConversionError, FileWriteError).
    SaveResult LoadProfiles(int index);
    // How many times LoadProfiles has run: an edit that waited (a dialog) keeps its result
    // only when the profiles were not reloaded meanwhile.
    long LoadCount() const { return loadCount_; }
    // Saves index 0..4 or all five (negative) with a fresh checksum, each file replaced
    // atomically. A profile whose file cannot be written is skipped and listed in the
    // result; the others are still saved.
    SaveResult SaveProfiles(int index);
    // Writes the current profile to path with a fresh checksum.
    SaveResult ExportProfile(const std::filesystem::path& path);
    // Reads path into the current profile when the file is valid; the profile is
    // unchanged otherwise.
    ImportResult ImportProfile(const std::filesystem::path& path);

    // An index below 0 means the current profile; when the result is 0..4 it becomes the
    // start profile and "CurrentProfile" and "DPI Indicator" are written to config.ini.
    void SetStartProfile(int index, int dpiIndicator);

    // Whether bytes are an acceptable profile file: exactly 2289 bytes with a matching
    // checksum. On success the record is copied into out.
    static bool ParseProfileFile(const std::string& bytes, TProfile& out);

private:
    long loadCount_ = 0;
    AppPaths paths_;
};

}  // namespace quelvard
