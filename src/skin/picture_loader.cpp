#include "skin/picture_loader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "skin/bmp_codec.h"
#include "skin/jpeg_codec.h"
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

std::unique_ptr<TBitmap> Load(const std::string& path, bool allowJpeg) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return nullptr;
    TBitmap picture = allowJpeg && (EndsWith(path, ".jpg") || EndsWith(path, ".jpeg"))
                          ? DecodeJpeg(bytes)
                          : DecodeBmp(bytes);
    if (picture.Width() <= 0 || picture.Height() <= 0) return nullptr;
    return std::make_unique<TBitmap>(std::move(picture));
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    if (path.empty()) return false;
    const std::filesystem::path file = SkinFilePath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::unique_ptr<TBitmap> LoadPicture(const std::string& path) { return Load(path, true); }
std::unique_ptr<TBitmap> LoadBmpPicture(const std::string& path) { return Load(path, false); }

}  // namespace quelvard
