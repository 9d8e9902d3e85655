// jpeg_decoder.cpp -- libjpeg with an error manager of our own: messages are kept, errors end the decode
#include "model/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
#include <unistd.h>

namespace {

struct KeptErrors {
    jpeg_error_mgr manager;  // first, so that libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf exit;
    wxString* complaints;
    PixelBudget* budget;
    int scansSpent;  // the scans whose samples were taken from budget
};

void Keep(wxString& complaints, const wxString& message)
{
    complaints += (complaints.empty() ? "" : "; ") + message;
}

void KeepMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    Keep(*reinterpret_cast<KeptErrors*>(info->err)->complaints, wxString::FromUTF8(text));
}

[[noreturn]] void StopDecoding(j_common_ptr info)
{
    KeepMessage(info);
    std::longjmp(reinterpret_cast<KeptErrors*>(info->err)->exit, 1);
}

// Takes plain text: an object with a destructor alive at the longjmp would never be destroyed.
[[noreturn]] void GiveUp(KeptErrors& errors, const char* why)
{
    Keep(*errors.complaints, wxString::FromUTF8(why));
    std::longjmp(errors.exit, 1);
}

// The samples a scan passes over: every block of each of its components.
long long ScanSamples(const jpeg_decompress_struct& info)
{
    constexpr long long kBlockSamples = DCTSIZE2;
    long long samples = 0;
    for (int k = 0; k < info.comps_in_scan; ++k) {
        const jpeg_component_info& component = *info.cur_comp_info[k];
        samples += static_cast<long long>(component.width_in_blocks) * component.height_in_blocks * kBlockSamples;
    }
    return samples;
}

// Called between the input's steps: a file of endless scans, or of scans that pass over the picture more
// often than the scene may decode, is given up as libjpeg gives up its errors.
void CountScans(j_common_ptr info)
{
    const auto& decompress = *reinterpret_cast<j_decompress_ptr>(info);
    auto& errors = *reinterpret_cast<KeptErrors*>(info->err);
    if (decompress.input_scan_number > kMaxJpegScans) {
        char why[64];
        std::snprintf(why, sizeof why, "more than %d scans", kMaxJpegScans);
        GiveUp(errors, why);
    }
    if (decompress.input_scan_number > errors.scansSpent) {
        errors.scansSpent = decompress.input_scan_number;
        if (!errors.budget->SpendScan(ScanSamples(decompress))) {
            GiveUp(errors, "its scans pass over more samples than the scene has left to decode");
        }
    }
}

// Adobe's CMYK, as libjpeg gives it, is stored inverted: full ink is 0.
void CmykRowToRgb(const JSAMPLE* cmyk, unsigned char* rgb, JDIMENSION width)
{
    for (JDIMENSION i = 0; i < width; ++i, cmyk += 4, rgb += 3) {
        const unsigned k = cmyk[3];
        rgb[0] = static_cast<unsigned char>(cmyk[0] * k / 255);
        rgb[1] = static_cast<unsigned char>(cmyk[1] * k / 255);
        rgb[2] = static_cast<unsigned char>(cmyk[2] * k / 255);
    }
}

// The part between setjmp and the end of the decode holds no object with a destructor, so that a
// longjmp out of libjpeg skips none. row is the CMYK row buffer, or null for RGB.
bool ReadRows(jpeg_decompress_struct& info, unsigned char* pixels, JSAMPLE* row)
{
    const size_t stride = size_t(info.output_width) * 3;
    while (info.output_scanline < info.output_height) {
        unsigned char* out = pixels + stride * info.output_scanline;
        JSAMPROW target = row != nullptr ? row : out;
        if (jpeg_read_scanlines(&info, &target, 1) != 1) {
            return false;
        }
        if (row != nullptr) {
            CmykRowToRgb(row, out, info.output_width);
        }
    }
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool DecodeJpeg(int descriptor, const PictureSize& judged, wxImage& image, wxString& complaints, PixelBudget& budget)
{
    // A second descriptor of the same open file, for the C library to close: never the path again.
    const int own = lseek(descriptor, 0, SEEK_SET) == 0 ? dup(descriptor) : -1;
    const std::unique_ptr<std::FILE, FileCloser> file(own >= 0 ? fdopen(own, "rb") : nullptr);
    if (own >= 0 && !file) {
        close(own);
    }
    if (!file) {
        Keep(complaints, "cannot be read");
        return false;
    }
    jpeg_decompress_struct info;
    KeptErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = StopDecoding;
    errors.manager.output_message = KeepMessage;
    errors.complaints = &complaints;
    errors.budget = &budget;
    errors.scansSpent = 0;
    jpeg_progress_mgr progress;
    progress.progress_monitor = CountScans;
    volatile bool read = false;  // set between setjmp and a possible longjmp
    if (setjmp(errors.exit) == 0) {
        jpeg_create_decompress(&info);
        info.mem->max_memory_to_use = kMaxJpegDecoderBytes;
        info.progress = &progress;
        jpeg_stdio_src(&info, file.get());
        jpeg_read_header(&info, TRUE);
        // The file is read again from its start: what was judged must be what is decoded, whatever came between.
        if (info.image_width != JDIMENSION(judged.width) || info.image_height != JDIMENSION(judged.height)) {
            GiveUp(errors, "its frame is not of the size its header gave when it was judged");
        }
        const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
        info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
        jpeg_start_decompress(&info);
        // libjpeg's own allocator: a failure ends the decode through StopDecoding.
        void* cmykRow = cmyk ? (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                          size_t(info.output_width) * 4)
                             : nullptr;
        if (!image.Create(int(info.output_width), int(info.output_height), false)) {
            Keep(complaints, "too large: no memory for its pixels");
        } else if (ReadRows(info, image.GetData(), static_cast<JSAMPLE*>(cmykRow))) {
            read = true;
            jpeg_finish_decompress(&info);
        }
    }
    jpeg_destroy_decompress(&info);
    if (!read) {
        image.Destroy();
    }
    return read;
}
