// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Encodes a picture as JPEG in memory (tests, benchmarks and fuzz seeds need real files).

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "skin/bitmap.h"

namespace quelvard::testing {

// Compresses the picture with libjpeg, one 8-bit RGB row at a time, into a buffer that
// jpeg_mem_dest allocates, and returns a copy of the bytes. The library's standard error manager
// exits the process on a fatal error rather than throwing.
inline std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, int quality = 95) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(picture.Width());
    cinfo.image_height = static_cast<JDIMENSION>(picture.Height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One reusable row holds three samples per pixel. Each 32-bit pixel is split into red from
    // bits 16–23, green from 8–15 and blue from 0–7, and the top byte is dropped.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(picture.Width()) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const std::uint32_t* src = picture.Row(static_cast<int>(cinfo.next_scanline));
        for (int x = 0; x < picture.Width(); ++x) {
            row[3 * x] = static_cast<JSAMPLE>(src[x] >> 16);
            row[3 * x + 1] = static_cast<JSAMPLE>(src[x] >> 8);
            row[3 * x + 2] = static_cast<JSAMPLE>(src[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // The buffer pointer and size are final only after jpeg_finish_compress. The bytes are copied
    // into the vector before the buffer is released with std::free.
    jpeg_finish_compress(&cinfo);
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

}  // namespace quelvard::testing
