// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/skin_set_check.h"

#include <filesystem>
#include <system_error>

#include "core/ini_file.h"
#include "skin/picture_error.h"
#include "skin/picture_loader.h"
#include "skin/picture_lookup.h"
#include "skin/skin.h"
#include "skin/skin_inventory.h"

namespace quelvard {

namespace {

// Rectangles are half-open: strict comparisons mean two rectangles that only share an edge
// (a.right == b.left) do not count as overlapping.
bool Overlap(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Collects problem lines into problems_ as each check runs; CheckSkinSet builds a fresh Checker
// for each call to Run.
class Checker {
public:
    explicit Checker(std::string folder) : folder_(std::move(folder)) {}

    std::vector<std::string> Run() {
        // Every inventory description file is checked first, then each picture of fixed name; a
        // fixed picture that is not found is reported and not decoded.
        for (const SkinFileInventory& entry : SkinInventory()) CheckFile(entry);
        for (std::string_view name : FixedSkinPictures()) {
            const std::string where = std::string(name);
            if (!PictureExists(where)) {
                problems_.push_back(where + ": missing");
                continue;
            }
            Load(where, where);
        }
        // The list is handed out by move, so each Checker yields its problems once.
        return std::move(problems_);
    }

private:
    // Whether the engine finds a picture file by this name (whose case need not match).
    bool PictureExists(const std::string& name) const {
        std::error_code ec;
        // The error_code overload makes a failing filesystem query count as "not found" instead of
        // throwing.
        return std::filesystem::is_regular_file(SkinFilePath(FindSkinPicture(folder_, name)), ec);
    }

    // The picture, or null after noting why (it does not decode, or it has no pixels).
    std::unique_ptr<TBitmap> Load(const std::string& file, const std::string& what, bool bmpOnly = false) {
        // Only PictureError is turned into a problem line; any other exception leaves Load.
        try {
            std::unique_ptr<TBitmap> picture =
                bmpOnly ? LoadSkinBmpPicture(folder_, file) : LoadSkinPicture(folder_, file);
            if (!picture) problems_.push_back(what + ": picture has no pixels");
            return picture;
        } catch (const PictureError& e) {
            problems_.push_back(what + ": " + e.Reason());  // what names the file already
            return nullptr;
        }
    }

    void CheckFile(const SkinFileInventory& entry) {
        const std::string file(entry.file);
        // The description file is tested at its exact path (folder_ + file), while its pictures
        // are looked up through FindSkinPicture.
        if (!std::filesystem::is_regular_file(SkinFilePath(folder_ + file))) {
            problems_.push_back(file + ": missing");
            return;
        }
        const IniFile ini(SkinFilePath(folder_ + file));
        std::unique_ptr<TBitmap> normal;
        // A failure on one key skips only that key. Normal comes first, so the sizes of the others
        // are compared with it only when it loaded; if Normal is missing or fails, no size
        // mismatch is reported. Mask is compared too.
        for (const char* key : {"Normal", "Over", "Down", "Disable", "Mask"}) {
            const std::string value = ini.ReadString("SCREEN", key, "");
            const std::string what = file + " [SCREEN] " + key + "=" + value;
            if (value.empty()) {
                problems_.push_back(file + ": [SCREEN] " + key + " is not given");
                continue;
            }
            if (!PictureExists(value)) {
                problems_.push_back(what + ": picture missing");
                continue;
            }
            // The window shape is read as a bitmap whatever its name.
            std::unique_ptr<TBitmap> picture = Load(value, what, std::string_view(key) == "Mask");
            if (!picture) continue;
            if (normal && (picture->Width() != normal->Width() || picture->Height() != normal->Height())) {
                problems_.push_back(what + ": " + std::to_string(picture->Width()) + " x " +
                                    std::to_string(picture->Height()) + " differs from Normal's " +
                                    std::to_string(normal->Width()) + " x " + std::to_string(normal->Height()));
            }
            // Normal is stored after its own pass, when normal is still null, so it is never
            // compared with itself.
            if (std::string_view(key) == "Normal") normal = std::move(picture);
        }

        std::unique_ptr<TSkin> skin;
        try {
            // The skin is built at 0,0 with no host or other helpers. Any std::exception ends the
            // checks of this file, since no controls exist to inspect.
            skin = std::make_unique<TSkin>(folder_, file, 0, 0, nullptr, nullptr, nullptr);
        } catch (const std::exception& e) {
            problems_.push_back(file + ": does not load: " + e.what());
            return;
        }
        for (std::string_view name : entry.required) {
            if (skin->FindControl(name) == nullptr) problems_.push_back(file + ": control " + Quote(name) + " is missing");
        }
        const TPictureParts* surface = skin->NormalImage();
        if (surface != nullptr) {
            for (const auto& c : skin->Controls()) {
                const TRect& r = c->Area.Rect;
                // Right and bottom are exclusive, so right == Width is allowed. For example, on a
                // 200 x 100 surface a control at (190,10)-(210,30) is reported, because 210 > 200.
                if (r.left < 0 || r.top < 0 || r.right > surface->Width() || r.bottom > surface->Height()) {
                    problems_.push_back(file + ": control " + Quote(c->Name) + " (" + std::to_string(r.left) + "," +
                                        std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
                                        std::to_string(r.bottom) + ") lies outside the " +
                                        std::to_string(surface->Width()) + " x " +
                                        std::to_string(surface->Height()) + " surface");
                }
            }
        }
        // Each member is paired with every later member, so each pair is tested and reported once.
        // Members not found by name are skipped here.
        for (const SkinRadioGroup& group : entry.radioGroups) {
            for (std::size_t i = 0; i < group.members.size(); ++i) {
                const TSkinButton* a = skin->FindControl(group.members[i]);
                for (std::size_t j = i + 1; a != nullptr && j < group.members.size(); ++j) {
                    const TSkinButton* b = skin->FindControl(group.members[j]);
                    if (b != nullptr && Overlap(a->Area.Rect, b->Area.Rect)) {
                        problems_.push_back(file + ": radio buttons " + Quote(a->Name) + " and " + Quote(b->Name) +
                                            " overlap");
                    }
                }
            }
        }
    }

    std::string folder_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckSkinSet(std::string folder) {
    // "skins" becomes "skins/", and a name already ending in '/' or '\\' is kept. An empty folder
    // stays empty, so file names are used as given.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return Checker(std::move(folder)).Run();
}

}  // namespace quelvard
