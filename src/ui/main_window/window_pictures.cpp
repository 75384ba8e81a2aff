// The main window's pictures while it is hidden: let go, and decoded again before it shows.

#include "skin/picture_error.h"
#include "ui/main_window/main_window.h"

namespace quelvard {

void MainWindow::ReleaseSkinPictures() {
    for (auto& page : pageSkins_)
        if (page) page->ReleasePictures();
    if (mainSkin_) mainSkin_->ReleasePictures();
}

void MainWindow::RestoreSkinPictures() {
    try {
        if (mainSkin_) mainSkin_->RestorePictures();
        for (auto& page : pageSkins_)
            if (page) page->RestorePictures();
    } catch (const PictureError&) {
        ReleaseSkinPictures();  // all or nothing: no surface is shown half restored
        throw;
    }
}

bool MainWindow::SkinPicturesReleased() const {
    if (mainSkin_ && mainSkin_->PicturesReleased()) return true;
    for (const auto& page : pageSkins_)
        if (page && page->PicturesReleased()) return true;
    return false;
}

}  // namespace quelvard
