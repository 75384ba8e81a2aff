#pragma once
// Loading a skin picture from a full path.

#include <memory>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "skin/bitmap.h"

namespace quelvard {

// An empty path, a missing file or a folder gives null. A name ending exactly in ".jpg" or
// ".jpeg" (case-sensitive, as the skins are written) is decoded as JPEG, anything else as
// BMP. A result without area gives null. A file that exists but does not decode raises
// PictureError. Backslashes in the path are folder separators.
std::unique_ptr<TBitmap> LoadPicture(const std::string& path);
// BMP only, whatever the extension (the window's mask).
std::unique_ptr<TBitmap> LoadBmpPicture(const std::string& path);

// A skin path (folder + name as written in a description file) as a file path:
// backslashes are folder separators.
std::filesystem::path SkinFilePath(const std::string& path);

// Reads the whole file; false when it is not a readable regular file.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace quelvard
