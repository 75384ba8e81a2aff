// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder that holds the single-instance lock file and socket: the user's runtime
// directory when it is a private folder of this user, otherwise a private folder of its
// own in the temporary directory ("quelvard-mouse-<uid>"), created mode 0700.

#include <filesystem>

namespace quelvard {

// From $XDG_RUNTIME_DIR and the temporary directory ($TMPDIR, else /tmp). Throws
// InstanceChannelError when neither gives a safe folder.
std::filesystem::path InstanceFolder();

// The same choice from given places; runtimeDir may be null or empty (unset).
std::filesystem::path ChooseInstanceFolder(const char* runtimeDir, const std::filesystem::path& tempDir);

// Throws InstanceChannelError unless folder is a real folder (not a symbolic link) of the
// effective user with mode 0700.
void CheckPrivateFolder(const std::filesystem::path& folder);

}  // namespace quelvard
