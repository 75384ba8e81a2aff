// SPDX-License-Identifier: GPL-3.0-or-later
// quelvardctl descriptor and devices, run as a program: the capabilities of the descriptor
// fixtures against their golden outputs, what is refused, and devices on this machine.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/process.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

using test::TempDir;

// The descriptor fixtures' folder, given by the QUELVARD_FIXTURES definition. Each NAME.bin there
// has golden/NAME.txt and golden/NAME.json beside it.
const std::filesystem::path kHidFixtures = std::filesystem::path(QUELVARD_FIXTURES) / "hid";

// The words come first after "--dir"; "input" is fed to the program's standard input, empty by
// default.
test::ProcessResult Ctl(const TempDir& dir, std::vector<std::string> words, const std::string& input = "") {
    std::vector<std::string> args{"--dir", dir.path().string()};
    args.insert(args.end(), words.begin(), words.end());
    test::ProcessOptions options;
    options.Input = input;
    return test::RunProcess(QUELVARDCTL, args, options);
}

TEST(QuelvardctlDescriptor, EveryFixtureGivesItsGoldenOutputAsTextAndJson) {
    TempDir dir;
    int fixtures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kHidFixtures)) {
        // Only .bin files are fixtures; the golden folder and any other files are skipped.
        if (entry.path().extension() != ".bin") continue;
        ++fixtures;
        const std::string name = entry.path().stem().string();
        // The golden path has no extension, and ".txt" or ".json" is appended for each form.
        const auto golden = kHidFixtures / "golden" / name;
        const test::ProcessResult text = Ctl(dir, {"descriptor", entry.path().string()});
        EXPECT_EQ(text.code, 0) << name << ": " << text.err;
        EXPECT_EQ(text.out, test::ReadFile(golden.string() + ".txt")) << name;
        const test::ProcessResult json = Ctl(dir, {"descriptor", entry.path().string(), "--json"});
        EXPECT_EQ(json.code, 0) << name << ": " << json.err;
        EXPECT_EQ(json.out, test::ReadFile(golden.string() + ".json")) << name;
    }
    // A fixed count, so a fixture that is lost, or a folder that yields none and would pass with
    // no checks at all, fails the test.
    EXPECT_EQ(fixtures, 5);
}

TEST(QuelvardctlDescriptor, StandardInputIsReadForADash) {
    TempDir dir;
    const std::string bytes = test::ReadFile(kHidFixtures / "wireless-combo-receiver.bin");
    // "-" reads the descriptor from standard input; the output must equal the JSON golden file of
    // the same bytes.
    const test::ProcessResult r = Ctl(dir, {"descriptor", "-", "--json"}, bytes);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, test::ReadFile(kHidFixtures / "golden" / "wireless-combo-receiver.json"));
}

TEST(QuelvardctlDescriptor, WhatIsNotADescriptorIsOneLineNamingIt) {
    TempDir dir;
    test::WriteFile(dir / "notes.txt", "hello world\n");
    test::WriteFile(dir / "empty.bin", "");
    // Explicit lengths are given so that any byte in the literal is kept exactly.
    test::WriteFile(dir / "no-collection.bin", std::string("\x05\x01\x09\x02", 4));  // page and usage only
    test::WriteFile(dir / "open.bin", std::string("\x05\x01\x09\x02\xA1\x01", 6));   // collection not closed
    // 5000 bytes exceed the 4096-byte limit; the limit also lets /dev/zero, which never ends, fail
    // instead of being read for ever.
    test::WriteFile(dir / "long.bin", std::string(5000, '\0'));
    // A folder whose name looks like a fixture, which must be refused as a folder.
    std::filesystem::create_directory(dir / "folder.bin");
    struct Case {
        std::string File;
        std::string Input;
        std::string Error;
    };
    // Each error is one of the cases the descriptor command tells apart. Standard input is named
    // "standard input" in place of a file name.
    const Case cases[] = {
        {(dir / "notes.txt").string(), "", "notes.txt: not a report descriptor (truncated item)"},
        {(dir / "empty.bin").string(), "", "empty.bin: empty, not a report descriptor"},
        {(dir / "no-collection.bin").string(), "", "no-collection.bin: not a report descriptor (no top-level collection)"},
        {(dir / "open.bin").string(), "", "open.bin: not a report descriptor (collection not closed)"},
        {(dir / "long.bin").string(), "", "long.bin: longer than 4096 bytes, not a report descriptor"},
        {"/dev/zero", "", "/dev/zero: longer than 4096 bytes, not a report descriptor"},
        {(dir / "folder.bin").string(), "", "folder.bin: is a folder, not a report descriptor"},
        {(dir / "missing.bin").string(), "", "missing.bin: cannot be opened"},
        {"-", "", "standard input: empty, not a report descriptor"},
        {"-", "hello world\n", "standard input: not a report descriptor (truncated item)"},
    };
    for (const Case& c : cases) {
        const test::ProcessResult r = Ctl(dir, {"descriptor", c.File}, c.Input);
        EXPECT_EQ(r.code, 1) << c.File;
        EXPECT_TRUE(r.out.empty()) << c.File << ": " << r.out;
        // One line on stderr, naming the file.
        EXPECT_TRUE(r.err.starts_with("quelvardctl: ")) << r.err;
        // Only the end is compared, since the file may be named by its full path before the
        // expected text.
        EXPECT_TRUE(r.err.ends_with(c.Error + "\n")) << r.err;
        // Exactly one newline: the whole error is a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(QuelvardctlDescriptor, WrongWordsAreUsageErrors) {
    TempDir dir;
    const std::string fixture = (kHidFixtures / "quelvard-receiver.bin").string();
    // No file, two files, and an unknown output form are usage errors, exit 2, as is an extra word
    // after "devices".
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"descriptor"}, {"descriptor", fixture, fixture}, {"descriptor", fixture, "--yaml"}}) {
        EXPECT_EQ(Ctl(dir, words).code, 2) << words.size();
    }
    EXPECT_EQ(Ctl(dir, {"devices", "extra"}).code, 2);
}

TEST(QuelvardctlDevices, ListsEveryHidrawNodeOrSaysThereIsNone) {
    TempDir dir;
    std::vector<std::string> nodes;
    std::error_code ec;
    // The error_code overload makes a missing /sys/class/hidraw give an empty list instead of
    // throwing. Each entry's name is turned into its /dev node.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/hidraw", ec))
        nodes.push_back("/dev/" + entry.path().filename().string());
    const test::ProcessResult text = Ctl(dir, {"devices"});
    ASSERT_EQ(text.code, 0) << text.err;
    const test::ProcessResult json = Ctl(dir, {"devices", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    // The expected output depends on this machine: with no nodes the fixed text and an empty JSON
    // array, otherwise each node must appear in both forms.
    if (nodes.empty()) {
        EXPECT_EQ(text.out, "no hidraw device found\n");
        EXPECT_EQ(json.out, "[]\n");
    }
    for (const std::string& node : nodes) {
        // This checks only that each node is present, not that nothing else is listed.
        EXPECT_NE(text.out.find(node + ": "), std::string::npos) << node << "\n" << text.out;
        EXPECT_NE(json.out.find("\"node\": \"" + node + "\""), std::string::npos) << node;
    }
}

}  // namespace
}  // namespace quelvard
