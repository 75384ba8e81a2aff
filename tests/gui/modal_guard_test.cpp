// SPDX-License-Identifier: GPL-3.0-or-later
// Work that waits until no modal is open: it runs from the loop, after the last modal of
// nested ones has ended, waits again for a modal that opens before it runs, and is dropped
// with its context.

#include <QCoreApplication>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "platform/qt/modal_guard.h"

namespace quelvard {
namespace {

void RunPosted() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

TEST(ModalGuard, WithNoModalTheWorkRunsFromTheLoopNotInsideTheCaller) {
    QObject context;
    int runs = 0;
    WhenNoModalOpen(&context, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    RunPosted();
    EXPECT_EQ(runs, 1);
}

TEST(ModalGuard, TheWorkWaitsForTheLastOfNestedModals) {
    QObject context;
    int runs = 0;
    {
        const ModalScope outer;
        EXPECT_TRUE(ModalOpen());
        {
            const ModalScope inner;  // a box over a dialog
            WhenNoModalOpen(&context, [&] { ++runs; });
        }
        RunPosted();
        EXPECT_EQ(runs, 0);
    }
    EXPECT_FALSE(ModalOpen());
    EXPECT_EQ(runs, 0);  // not inside the handler that ended the modal
    RunPosted();
    EXPECT_EQ(runs, 1);
}

TEST(ModalGuard, AModalThatOpensBeforeTheWorkRunsMakesItWaitAgain) {
    QObject context;
    int runs = 0;
    WhenNoModalOpen(&context, [&] { ++runs; });
    auto second = std::make_unique<ModalScope>();  // the same handler opens a box next
    RunPosted();
    EXPECT_EQ(runs, 0);
    second.reset();
    RunPosted();
    EXPECT_EQ(runs, 1);
}

TEST(ModalGuard, WorkIsDroppedWithItsContext) {
    int runs = 0;
    {
        const ModalScope modal;
        auto context = std::make_unique<QObject>();
        WhenNoModalOpen(context.get(), [&] { ++runs; });
        context.reset();
    }
    RunPosted();
    EXPECT_EQ(runs, 0);
    auto context = std::make_unique<QObject>();
    WhenNoModalOpen(context.get(), [&] { ++runs; });
    context.reset();
    RunPosted();
    EXPECT_EQ(runs, 0);
}

TEST(ModalGuard, TheTraysOwnMenuCountsWhileItIsOpenAndNotOnceItHasGone) {
    EnterModal();
    EXPECT_TRUE(ModalOpen());
    LeaveModal();
    LeaveModal();  // an extra leave does not make the next modal invisible
    EnterModal();
    EXPECT_TRUE(ModalOpen());
    LeaveModal();
    EXPECT_FALSE(ModalOpen());
}

}  // namespace
}  // namespace quelvard
