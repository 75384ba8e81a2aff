// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/web_address.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelvard {
namespace {

TEST(WebAddressTest, OnlyWebAndMailAddressesAreOpenable) {
    const std::pair<const char*, bool> cases[] = {
        {"http://x.example/", true},  {"https://x.example/", true}, {"HTTPS://X.EXAMPLE", true},
        {"mailto:a@b.example", true}, {"http://", false},          {"mailto:", false},
        {"", false},                  {"file:///etc/passwd", false}, {"ftp://x.example", false},
        {"x.example", false},         {"/bin/sh", false},          {" https://x.example", false},
        {"javascript:alert(1)", false}, {"httpx://x", false},       {"smb://host/share", false},
    };
    for (const auto& [address, openable] : cases) EXPECT_EQ(IsOpenableWebAddress(address), openable) << address;
}

// Records every address handed to it and returns answer, so a test can see which addresses got
// past the check and can make opening fail by setting answer to false.
class RecordingOpener : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool answer = true;
    bool OpenUrl(const std::string& address) override {
        opened.push_back(address);
        return answer;
    }
};

TEST(WebAddressTest, RefusedAddressesNeverReachTheDesktopAndAreNamedOnce) {
    RecordingOpener opener;
    ::testing::internal::CaptureStderr();
    // The same refused address is given twice. The opener must stay untouched, and stderr must
    // name the address once, which the find/rfind comparison below holds only when it occurs a
    // single time.
    EXPECT_EQ(OpenWebAddress(opener, "file:///tmp/refused-once"), WebAddressResult::Refused);
    EXPECT_EQ(OpenWebAddress(opener, "file:///tmp/refused-once"), WebAddressResult::Refused);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_NE(err.find("file:///tmp/refused-once"), std::string::npos);
    EXPECT_EQ(err.find("refused-once"), err.rfind("refused-once"));  // one line only
}

TEST(WebAddressTest, ResultsOfTheOthers) {
    RecordingOpener opener;
    // Empty is returned before the opener is called. Both https calls below reach it, so two
    // addresses are recorded, and OpenFailed comes only from answer being false.
    EXPECT_EQ(OpenWebAddress(opener, ""), WebAddressResult::Empty);
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(OpenWebAddress(opener, "https://x.example/"), WebAddressResult::Opened);
    opener.answer = false;
    EXPECT_EQ(OpenWebAddress(opener, "https://x.example/"), WebAddressResult::OpenFailed);
    EXPECT_EQ(opener.opened.size(), 2u);
}

}  // namespace
}  // namespace quelvard
