// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/jpeg_codec.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "skin/picture_error.h"

namespace quelvard {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return. We jump back to
// the setjmp in RunDecoder. Only C frames of the library and ErrorExit lie between the two,
// and every C++ object the decoding touches (output pixels, message) lives in
// DecodeJob, outside RunDecoder's frame, so the jump skips no destructor.
struct ErrorManager {
    jpeg_error_mgr base;  // first member: libjpeg passes a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void SilentOutput(j_common_ptr) {}  // warnings are not printed

struct DecodeJob {
    std::span<const std::uint8_t> data;
    std::unique_ptr<TBitmap> out;
    std::vector<JSAMPLE> row;
    bool tooLarge = false;
};

// Returns false with err.message set on a fatal library error. Plain C data only in this
// frame; the job object and the decompressor are owned by the caller.
bool RunDecoder(jpeg_decompress_struct& cinfo, ErrorManager& err, DecodeJob& job) {
    if (setjmp(err.jump)) return false;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, job.data.data(), static_cast<unsigned long>(job.data.size()));
    jpeg_read_header(&cinfo, TRUE);
    const std::int64_t width = cinfo.image_width, height = cinfo.image_height;
    if (width * height > kMaxPicturePixels) {
        job.tooLarge = true;
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    cinfo.do_block_smoothing = TRUE;
    cinfo.two_pass_quantize = FALSE;
    cinfo.quantize_colors = FALSE;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    jpeg_start_decompress(&cinfo);
    job.out = std::make_unique<TBitmap>(static_cast<int>(cinfo.output_width),
                                        static_cast<int>(cinfo.output_height));
    job.row.resize(static_cast<std::size_t>(cinfo.output_width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {job.row.data()};
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) break;
        std::uint32_t* dst = job.out->Row(y);
        const JSAMPLE* src = job.row.data();
        for (JDIMENSION x = 0; x < cinfo.output_width; ++x)
            dst[x] = PixelFromRgb(src[3 * x], src[3 * x + 1], src[3 * x + 2]);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

}  // namespace

TBitmap DecodeJpeg(std::span<const std::uint8_t> data) {
    if (data.empty()) throw PictureError("JPEG: empty file");
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = ErrorExit;
    err.base.output_message = SilentOutput;
    DecodeJob job;
    job.data = data;
    bool ok = false;
    try {
        ok = RunDecoder(cinfo, err, job);
    } catch (...) {  // allocating the picture failed
        jpeg_destroy_decompress(&cinfo);
        throw;
    }
    jpeg_destroy_decompress(&cinfo);  // frees every library allocation, also after a jump
    if (job.tooLarge) {
        CheckPictureSize(cinfo.image_width, cinfo.image_height, "JPEG");
    }
    if (!ok) throw PictureError(std::string("JPEG: ") + err.message);
    return std::move(*job.out);
}

}  // namespace quelvard
