// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/picture_loader.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "skin/bmp_codec.h"
#include "skin/jpeg_codec.h"
#include "skin/picture_lookup.h"
#include "skin/picture_error.h"

namespace quelvard {

std::filesystem::path SkinFilePath(const std::string& path) {
    std::string text = path;
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    return std::filesystem::path(text);
}

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A decoder's complaint names the file it was about.
TBitmap Decode(const std::vector<std::uint8_t>& bytes, bool jpeg, const std::string& path) {
    try {
        return jpeg ? DecodeJpeg(bytes) : DecodeBmp(bytes);
    } catch (const PictureError& e) {
        throw PictureError("picture " + SkinFilePath(path).string(), e);
    }
}

// Reads the file at path; its name as written (namedAs) decides between JPEG and BMP.
std::unique_ptr<TBitmap> Load(const std::string& path, const std::string& namedAs, bool allowJpeg) {
    // One read buffer for every load on this thread: a skin reads many pictures of about a
    // megabyte each, and fresh memory for each would cost a page fault per 4 KiB.
    thread_local std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return nullptr;
    const bool jpeg = allowJpeg && (EndsWith(namedAs, ".jpg") || EndsWith(namedAs, ".jpeg"));
    TBitmap picture = Decode(bytes, jpeg, path);
    if (picture.Width() <= 0 || picture.Height() <= 0) return nullptr;
    return std::make_unique<TBitmap>(std::move(picture));
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    if (path.empty()) return false;
    const std::filesystem::path file = SkinFilePath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

std::unique_ptr<TBitmap> LoadPicture(const std::string& path) { return Load(path, path, true); }
std::unique_ptr<TBitmap> LoadBmpPicture(const std::string& path) { return Load(path, path, false); }

std::unique_ptr<TBitmap> LoadSkinPicture(const std::string& folder, std::string_view name) {
    if (name.empty()) return nullptr;
    return Load(FindSkinPicture(folder, name), std::string(name), true);
}

std::unique_ptr<TPictureParts> LoadStatePicture(const std::string& folder, std::string_view name) {
    std::unique_ptr<TBitmap> picture = LoadSkinPicture(folder, name);
    if (!picture) return nullptr;
    return std::make_unique<TPictureParts>(std::move(*picture));
}

std::unique_ptr<TBitmap> LoadSkinBmpPicture(const std::string& folder, std::string_view name) {
    if (name.empty()) return nullptr;
    return Load(FindSkinPicture(folder, name), std::string(name), false);
}

}  // namespace quelvard
