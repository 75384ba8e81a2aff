// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading a skin picture from a full path.

#include <memory>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "skin/bitmap.h"
#include "skin/picture_parts.h"

namespace quelvard {

// An empty path, a missing file or a folder gives null. A name ending exactly in ".jpg" or
// ".jpeg" (case-sensitive, as the skins are written) is decoded as JPEG, anything else as
// BMP. A result without area gives null. A file that exists but does not decode raises
// PictureError. Backslashes in the path are folder separators.
std::unique_ptr<TBitmap> LoadPicture(const std::string& path);
// BMP only, whatever the extension (the window's mask).
std::unique_ptr<TBitmap> LoadBmpPicture(const std::string& path);

// A picture that a skin names: the file is found as FindSkinPicture finds it (the name's
// case need not match), while JPEG or BMP is decided by the name as written, so "n.jpg"
// reads the JPEG file N.JPG and "N.JPG" reads n.jpg as a BMP (and fails), exactly as on a
// system whose file names ignore case. An empty name gives null.
std::unique_ptr<TBitmap> LoadSkinPicture(const std::string& folder, std::string_view name);
// The same as a surface's state picture, whole.
std::unique_ptr<TPictureParts> LoadStatePicture(const std::string& folder, std::string_view name);
// The same, BMP only.
std::unique_ptr<TBitmap> LoadSkinBmpPicture(const std::string& folder, std::string_view name);

// A skin path (folder + name as written in a description file) as a file path:
// backslashes are folder separators.
std::filesystem::path SkinFilePath(const std::string& path);

// Reads the whole file; false when it is not a readable regular file.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace quelvard
