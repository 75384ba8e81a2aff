// SPDX-License-Identifier: GPL-3.0-or-later
// macro.ted from outside: the acceptance checks, then the library operations on what was
// accepted, driven by the bytes after the file image.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "macros/macro_library.h"
#include "macros/slot_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t imageSize = size < sizeof(quelvard::TMacroFile) ? size : sizeof(quelvard::TMacroFile);
    std::string image(reinterpret_cast<const char*>(data), imageSize);
    if (image.size() == sizeof(quelvard::TMacroFile) && (image[1] & 0x80)) {
        // A valid count and checksum, so the accepted path is explored.
        quelvard::TMacroFile f;
        std::memcpy(&f, image.data(), sizeof f);
        f.MacroCount %= 101;
        f.LibraryChecksum = quelvard::MacroLibrary::LibraryChecksumOf(f);
        std::memcpy(image.data(), &f, sizeof f);
    }
    quelvard::MacroLibrary library("/nonexistent-fuzz-dir");
    library.LoadImage(image, true);
    if (library.MacroCount() > quelvard::kMaxMacros) std::abort();
    for (std::size_t i = imageSize; i + 1 < size; i += 2) {
        const int index = data[i + 1] % 103 - 1;
        switch (data[i] % 6) {
            case 0: library.AddMacro(); break;
            case 1: library.DeleteMacro(index); break;
            case 2: library.RenameMacro(index, std::u16string(static_cast<std::size_t>(data[i + 1] % 20), u'n')); break;
            case 3: library.StoreMacro(index); break;
            case 4: library.SelectMacro(index); break;
            case 5: quelvard::AddEvent(library.WorkingSlot.Function, data[i + 1], data[i] & 8); break;
        }
        if (library.MacroCount() > quelvard::kMaxMacros ||
            library.ListItems().size() != static_cast<std::size_t>(library.MacroCount())) {
            std::abort();
        }
    }
    return 0;
}
