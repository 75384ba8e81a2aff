// SPDX-License-Identifier: GPL-3.0-or-later
// quelvard-skin-art: writes the default skin set from the layout sources.
//
//   quelvard-skin-art --layouts DIR --skins OUT --icons APPDIR [--hicolor DIR] [--preview DIR]
//
// For every DIR/<name>.layout it writes OUT/<name>.ini and the surface's Normal, Over, Down,
// Disable and Mask pictures; then the pictures of fixed name (thumb, battery, mouse) into
// OUT and the two tray icons into APPDIR. With --hicolor, the application icon (the
// connected tray icon's artwork) also goes into DIR/<N>x<N>/apps/quelvard-mouse.png for
// the desktop's icon theme. It checks each description file against the skin
// inventory and fails when a required control is missing or a control leaves its surface.

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "description_writer.h"
#include "fixed_pictures.h"
#include "icon_file.h"
#include "layout_file.h"
#include "mouse_art.h"
#include "skin/skin_inventory.h"
#include "surface_painter.h"

namespace quelvard::art {
namespace {

void Save(const QImage& image, const QString& path, const char* format, int quality = -1) {
    QDir().mkpath(QFileInfo(path).path());
    QImageWriter writer(path, format);
    if (quality >= 0) writer.setQuality(quality);
    // BMP pictures are written as 24-bit RGB, the form the engine keeps them in.
    const QImage out = QByteArray(format) == "bmp" ? image.convertToFormat(QImage::Format_RGB888) : image;
    if (!writer.write(out)) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
    }
}

// BtnExt areas follow the mouse drawing: their rectangles come from the mouse geometry.
void PlaceMouseButtonAreas(SurfaceLayout& layout) {
    const LayoutItem* mouse = nullptr;
    for (const LayoutItem& item : layout.items) {
        if (item.kind == ItemKind::Control && item.style == "mouse") mouse = &item;
    }
    const QRect area = mouse ? mouse->rect : QRect();
    for (LayoutItem& item : layout.items) {
        if (item.kind != ItemKind::Control || item.style != "ext") continue;
        if (!mouse) throw std::runtime_error(layout.descriptionFile.toStdString() + ": ext control without a mouse area");
        item.rect = MouseButtonBounds(area, item.IntOption("button", 0));
    }
}

// Problems of one description against the inventory and its own surface.
QStringList Check(const SurfaceLayout& layout) {
    QStringList problems;
    std::set<QString> names;
    const QRect surface(0, 0, layout.width, layout.height);
    for (const LayoutItem& item : layout.items) {
        if (item.kind != ItemKind::Control) continue;
        if (!names.insert(item.name).second) problems << "duplicate control " + item.name;
        if (!surface.contains(item.rect)) problems << "control outside the surface: " + item.name;
        if (item.rect.width() <= 0 || item.rect.height() <= 0) problems << "empty control: " + item.name;
    }
    const SkinFileInventory* inventory = FindSkinInventory(layout.descriptionFile.toStdString());
    if (!inventory) {
        problems << "not a description file of the skin set";
        return problems;
    }
    for (std::string_view name : inventory->required) {
        if (!names.count(QString::fromUtf8(name.data(), qsizetype(name.size())))) {
            problems << "missing control " + QString::fromUtf8(name.data(), qsizetype(name.size()));
        }
    }
    for (const SkinRadioGroup& group : inventory->radioGroups) {
        std::vector<const LayoutItem*> members;
        for (std::string_view name : group.members) {
            if (const LayoutItem* c = layout.FindControl(QString::fromUtf8(name.data(), qsizetype(name.size())))) {
                members.push_back(c);
            }
        }
        for (size_t i = 0; i < members.size(); ++i) {
            for (size_t k = i + 1; k < members.size(); ++k) {
                if (members[i]->rect.intersects(members[k]->rect)) {
                    problems << "radio group members overlap: " + members[i]->name + ", " + members[k]->name;
                }
            }
        }
    }
    return problems;
}

QImage Preview(const QImage (&states)[4]) {
    const int w = states[0].width(), h = states[0].height();
    QImage sheet(w * 2 + 8, h * 2 + 8, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter p(&sheet);
    for (int i = 0; i < 4; ++i) p.drawImage((i % 2) * (w + 8), (i / 2) * (h + 8), states[i]);
    return sheet;
}

// The sizes an icon theme's hicolor folder is looked up in.
constexpr int kThemeIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

int Run(const QString& layouts, const QString& skins, const QString& icons, const QString& hicolor,
        const QString& preview) {
    QDir(skins).mkpath(".");
    const QStringList files = QDir(layouts).entryList({"*.layout"}, QDir::Files, QDir::Name);
    if (files.isEmpty()) throw std::runtime_error("no layout files in " + layouts.toStdString());
    int failures = 0;
    std::map<QString, SurfaceLayout> built;
    std::map<QString, QImage> normals;
    for (const QString& file : files) {
        SurfaceLayout layout = ReadLayoutFile(QDir(layouts).filePath(file));
        PlaceMouseButtonAreas(layout);
        for (const QString& problem : Check(layout)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(layout.descriptionFile), qPrintable(problem));
            ++failures;
        }
        const QString base = QString(layout.descriptionFile).remove("skin_").chopped(4);
        SurfacePictures names{base + "_mask.bmp", base + "_normal.bmp", base + "_over.bmp",
                              base + "_down.bmp", base + "_disable.bmp"};
        const QImage states[4] = {PaintSurface(layout, ControlState::Normal), PaintSurface(layout, ControlState::Over),
                                  PaintSurface(layout, ControlState::Down), PaintSurface(layout, ControlState::Disable)};
        Save(states[0], QDir(skins).filePath(names.normal), "bmp");
        Save(states[1], QDir(skins).filePath(names.over), "bmp");
        Save(states[2], QDir(skins).filePath(names.down), "bmp");
        Save(states[3], QDir(skins).filePath(names.disable), "bmp");
        Save(PaintMask(layout), QDir(skins).filePath(names.mask), "bmp");
        if (!preview.isEmpty()) Save(Preview(states), QDir(preview).filePath(base + ".png"), "png");

        QFile ini(QDir(skins).filePath(layout.descriptionFile));
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            ini.write(DescriptionText(layout, names).toUtf8()) < 0 || !ini.flush()) {
            throw std::runtime_error("cannot write " + ini.fileName().toStdString());
        }
        normals[layout.descriptionFile] = states[0];
        built.emplace(layout.descriptionFile, std::move(layout));
    }

    Save(PaintThumb(), QDir(skins).filePath("scroll_arrow_down.bmp"), "bmp");

    // Battery pictures, cut from the frame where the picture slot shows them.
    const auto frame = built.find("skin_config.ini");
    const LayoutItem* slot = frame == built.end() ? nullptr : frame->second.FindControl("BatteryImage");
    if (!slot) throw std::runtime_error("skin_config.layout has no BatteryImage");
    const QImage batteryBack = normals["skin_config.ini"].copy(slot->rect);
    Save(PaintBattery(batteryBack, -1), QDir(skins).filePath("BatteryStateNone.bmp"), "bmp");
    for (int level = 0; level <= 6; ++level) {
        Save(PaintBattery(batteryBack, level), QDir(skins).filePath(QString("BatteryState%1.bmp").arg(level)), "bmp");
    }

    // Mouse pictures, over the Button page without its mouse.
    const auto page = built.find("skin_button_control.ini");
    const LayoutItem* area = page == built.end() ? nullptr : page->second.FindControl("MouseImage");
    if (!area) throw std::runtime_error("skin_button_control.layout has no MouseImage");
    const QImage bare = PaintSurface(page->second, ControlState::Normal, "mouse").copy(area->rect);
    for (int j = 0; j <= kMouseButtons; ++j) {
        Save(PaintMousePicture(bare, j), QDir(skins).filePath(QString("MouseImage/MouseImage%1.jpg").arg(j)), "jpg", 95);
    }

    for (const bool connected : {true, false}) {
        const QString path = QDir(icons).filePath(connected ? "Icon.ico" : "IconUnplug.ico");
        QList<QImage> sizes;
        for (int size : {16, 24, 32, 48, 64}) sizes << PaintTrayIcon(connected, size);
        WriteIconFile(path, sizes);
        if (QImageReader(path).imageCount() != int(sizes.size())) {
            throw std::runtime_error("the icon file does not read back: " + path.toStdString());
        }
    }
    if (!hicolor.isEmpty()) {
        for (int size : kThemeIconSizes) {
            const QString name = QString("%1x%1/apps/quelvard-mouse.png").arg(size);
            Save(PaintTrayIcon(true, size), QDir(hicolor).filePath(name), "png");
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quelvard::art

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Build machines often have no session: give Qt a private runtime folder of its own.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"layouts", "Folder of the layout sources.", "dir"});
    parser.addOption({"skins", "Output skins folder.", "dir"});
    parser.addOption({"icons", "Folder of the tray icons (the application folder).", "dir"});
    parser.addOption({"hicolor", "Also write the application icon into this icon theme folder.", "dir"});
    parser.addOption({"preview", "Also write a PNG sheet of the four states per surface.", "dir"});
    parser.addHelpOption();
    parser.process(app);
    if (!parser.isSet("layouts") || !parser.isSet("skins") || !parser.isSet("icons")) parser.showHelp(2);
    try {
        return quelvard::art::Run(parser.value("layouts"), parser.value("skins"), parser.value("icons"),
                                  parser.value("hicolor"), parser.value("preview"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quelvard-skin-art: %s\n", e.what());
        return 1;
    }
}
