// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's pictures while it is hidden: let go, and decoded again before it shows.

#include "platform/pixel_memory.h"
#include "skin/picture_error.h"
#include "ui/main_window/main_window.h"

namespace quelvard {

void MainWindow::ReleaseSkinPictures() {
    for (auto& page : skins_.Pages)
        if (page) page->ReleasePictures();
    if (skins_.Frame) skins_.Frame->ReleasePictures();
}

void MainWindow::RestoreSkinPictures() {
    try {
        // The frame and the page in front (the pages behind it are covered: theirs come
        // back when they are shown).
        if (skins_.Frame) skins_.Frame->RestorePictures();
        if (TSkin* page = PageSkin(currentPage_)) page->RestorePictures();
    } catch (const PictureError&) {
        ReleaseSkinPictures();  // all or nothing: no surface is shown half restored
        throw;
    }
    // The whole pictures that were cut down to their controls' parts go back to the system.
    TrimPixelMemory();
}

bool MainWindow::SkinPicturesReleased() const {
    if (skins_.Frame && skins_.Frame->PicturesReleased()) return true;
    const TSkin* page = PageSkin(currentPage_);
    return page != nullptr && page->PicturesReleased();
}

}  // namespace quelvard
