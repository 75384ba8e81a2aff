// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/button_catalogue.h"

#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "profiles/profile_store.h"

namespace quelvard {
namespace {

// One expected catalogue record: Kind, NameIndex, EventCount, PressMask[0] and the leading Events.
// Every event past the end of events is expected to be 0, up to kMaxEvents.
struct MaskCase {
    MenuItem item;
    int kind, text, count;
    std::uint8_t mask0;
    std::vector<std::uint8_t> events;
};

class CatalogueMaskTest : public ::testing::TestWithParam<MaskCase> {};

// Every row here expects KeyCode 0 and a press mask in which only the first byte may be nonzero,
// so PressMask bytes 1 to 4 are checked against 0.
TEST_P(CatalogueMaskTest, RecordHasItsEventsAndPressMask) {
    const MaskCase& c = GetParam();
    const TButtonFunction& f = CatalogueRecord(c.item);
    EXPECT_EQ(f.Kind, c.kind);
    EXPECT_EQ(f.NameIndex, c.text);
    EXPECT_EQ(f.KeyCode, 0);
    EXPECT_EQ(f.EventCount, c.count);
    EXPECT_EQ(f.PressMask[0], c.mask0);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(f.PressMask[i], 0);
    for (int i = 0; i < kMaxEvents; ++i) {
        // Pads the expected events with zeros. For Copy, Events[0..3] must be 127, 3, 3, 127, and
        // every later event up to kMaxEvents - 1 must be 0.
        const std::uint8_t want = i < static_cast<int>(c.events.size()) ? c.events[static_cast<std::size_t>(i)] : 0;
        EXPECT_EQ(f.Events[i], want) << "event " << i;
    }
}

// KeyDisable lists one event of 0 with count 1, while DpiCycle and HotKey have count 0. The count
// is checked apart from the event bytes, which are zero in all three.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueMaskTest,
    ::testing::Values(MaskCase{MenuItem::Copy, 5, 36, 4, 3, {127, 3, 3, 127}},
                      MaskCase{MenuItem::Max, 6, 50, 6, 19, {131, 57, 57, 131, 24, 24}},
                      MaskCase{MenuItem::Min, 6, 51, 6, 19, {131, 57, 57, 131, 14, 14}},
                      MaskCase{MenuItem::MouseBtnLDBClick, 0, 16, 4, 5, {135, 135, 135, 135}},
                      MaskCase{MenuItem::CloseWindow, 6, 48, 4, 3, {131, 72, 72, 131}},
                      MaskCase{MenuItem::Desktop, 6, 52, 4, 3, {133, 4, 4, 133}},
                      MaskCase{MenuItem::KeyDisable, 8, 56, 1, 0, {0}},
                      MaskCase{MenuItem::DpiCycle, 8, 30, 0, 0, {}},
                      MaskCase{MenuItem::HotKey, 2, 19, 0, 0, {}}));

// Checks all 48 records: Button is 0 and the high nibble of Kind is clear. EventCheck must equal
// EventCount XOR kEventCheckKey, so a record whose count changes needs its check byte changed with
// it.
TEST(Catalogue, EveryRecordFollowsTheCommonRules) {
    ASSERT_EQ(CatalogueRecords().size(), 48u);
    // The set reaches kMenuItemCount only if that many distinct names exist, so a duplicated name
    // fails the size check.
    std::set<std::string_view> names;
    for (const TButtonFunction& f : CatalogueRecords()) {
        EXPECT_EQ(f.Button, 0);
        EXPECT_EQ(f.Kind & 0xF0, 0);
        EXPECT_EQ(f.EventCheck, f.EventCount ^ kEventCheckKey);
        // A single-key record has no events and an event record no key.
        EXPECT_TRUE(f.KeyCode == 0 || f.EventCount == 0);
    }
    for (const MenuItemInfo& item : MenuItems()) names.insert(item.Name);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kMenuItemCount));
    // Compares addresses: both menu items must resolve to the same record object, not merely to
    // equal bytes.
    EXPECT_EQ(&CatalogueRecord(MenuItem::MacroSelect), &CatalogueRecord(MenuItem::MacroManagement));
    EXPECT_EQ(CatalogueRecord(MenuItem::VolInc).KeyCode, 119);
    EXPECT_EQ(CatalogueRecord(MenuItem::WindowGUI).KeyCode, 133);
    EXPECT_EQ(MenuItemOf(MenuItem::Paste).Submenu, "Editor");
}

// Each of the four device functions is visible on its one owner slot and hidden on every other
// slot. Copy shows on all slots and MacroSelect on none.
TEST(Catalogue, DeviceFunctionsBelongToTheirSlotOnly) {
    const std::pair<MenuItem, int> owners[] = {
        {MenuItem::DpiDec, 3}, {MenuItem::DpiInc, 4}, {MenuItem::FireKey, 9}, {MenuItem::DpiCycle, 12}};
    for (int slot = 0; slot < kButtonCount; ++slot) {
        for (auto [item, owner] : owners) EXPECT_EQ(IsMenuItemVisibleForSlot(item, slot), slot == owner);
        EXPECT_TRUE(IsMenuItemVisibleForSlot(MenuItem::Copy, slot));
        EXPECT_FALSE(IsMenuItemVisibleForSlot(MenuItem::MacroSelect, slot));
    }
}

// Factory profile 0 has its only left click on slot 0, so slot 0 can neither open the menu nor
// take Copy. Once slot 5 also holds a left click, slot 0 is freed; after slot 0 takes Copy, the
// lock moves to slot 5.
TEST(Catalogue, LeftClickRuleKeepsOneClickButton) {
    TProfile p = FactoryProfile(0);
    EXPECT_FALSE(CanOpenFunctionMenu(p, 0));  // the only left click
    EXPECT_TRUE(CanOpenFunctionMenu(p, 5));
    EXPECT_TRUE(CanAssignFunction(p, 5, CatalogueRecord(MenuItem::MouseBtnLeft)));
    EXPECT_FALSE(CanAssignFunction(p, 0, CatalogueRecord(MenuItem::Copy)));
    AssignCatalogueFunction(p.Buttons[5], MenuItem::MouseBtnLeft);
    EXPECT_TRUE(CanOpenFunctionMenu(p, 0));
    EXPECT_TRUE(CanAssignFunction(p, 0, CatalogueRecord(MenuItem::Copy)));
    AssignCatalogueFunction(p.Buttons[0], MenuItem::Copy);
    EXPECT_FALSE(CanOpenFunctionMenu(p, 5));  // now slot 5 is the only one
    EXPECT_FALSE(CanAssignFunction(p, 5, CatalogueRecord(MenuItem::Copy)));
}

// Assigning replaces the whole Function with the catalogue bytes, including Button 0 rather than
// the slot number. It leaves the slot's other fields, such as RepeatCount, alone.
TEST(Catalogue, AssigningCopiesTheRecordAndKeepsDialogData) {
    TProfile p = FactoryProfile(0);
    p.Buttons[5].RepeatCount = 7;
    AssignCatalogueFunction(p.Buttons[5], MenuItem::Copy);
    EXPECT_EQ(std::memcmp(&p.Buttons[5].Function, &CatalogueRecord(MenuItem::Copy), sizeof(TButtonFunction)), 0);
    EXPECT_EQ(p.Buttons[5].Function.Button, 0);  // as the catalogue has it
    EXPECT_EQ(p.Buttons[5].RepeatCount, 7);
}

}  // namespace
}  // namespace quelvard
