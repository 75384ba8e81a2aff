// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every GUI test program: GoogleTest under a QApplication on the offscreen
// platform.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
