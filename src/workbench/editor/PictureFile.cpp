/*
 * Turns the bytes of a picture file into a JUCE image, choosing the decoder by the first bytes and
 * not by a file name. Each decoder reads the size first, has `makeImage` accept it and allocate,
 * and then fills the rows. Where a library reports an error, the result is a null image and not a
 * half-filled one.
 */
#include "workbench/editor/PictureFile.h"

#include <csetjmp>
#include <cstdio>
#include <span>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace ateliq::Code
{
namespace
{

using Bytes = std::span<const unsigned char>;

/// Null for a size that is not worth believing. A few bytes of header can claim gigabytes.
juce::Image makeImage (juce::int64 width, juce::int64 height)
{
    // That is about 35 million pixels, or some 141 MB at 4 bytes each.
    constexpr auto mostPixels = 8192 * 4320;

    // The product needs 64 bits: in 32, a size of 65536 by 65536 would wrap to 0 and pass.
    if (width < 1 || height < 1 || width * height > mostPixels)
        return {};

    // The image starts out cleared, and `decodeGif` relies on that for the pixels it skips.
    return { juce::Image::ARGB, static_cast<int> (width), static_cast<int> (height), true, juce::SoftwareImageType() };
}

// Holds only for ARGB images, which is what `makeImage` creates.
juce::PixelARGB* rowOf (const juce::Image::BitmapData& pixels, int y)
{
    return reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y));
}

// The libraries are asked for blue, green, red and alpha in that order.
static_assert (juce::PixelARGB::indexB == 0 && juce::PixelARGB::indexA == 3);

juce::Image decodePng (Bytes file)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    // Owned before the first read, so that every return below frees what libpng has allocated.
    const std::unique_ptr<png_image, void (*) (png_imagep)> owner (&png, png_image_free);

    if (png_image_begin_read_from_memory (&png, file.data(), file.size()) == 0)
        return {};

    auto image = makeImage (png.width, png.height);

    if (image.isNull())
        return {};

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    // Replaces the file's own format, which the header has just set, so that libpng converts greys
    // and palettes too. It must be set before the read is finished.
    png.format = PNG_FORMAT_BGRA;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;

    if (png_image_finish_read (&png, nullptr, pixels.data, pixels.lineStride, nullptr) == 0)
        return {};

    // libpng delivers straight alpha, but JUCE's ARGB images hold premultiplied colours: at alpha
    // 128, a red of 200 becomes 100.
    for (auto y = 0; y < pixels.height; ++y)
        for (auto& pixel : std::span (rowOf (pixels, y), static_cast<size_t> (pixels.width)))
            pixel.premultiply();

    return image;
}

/// libjpeg reports an error by calling a function that must not return.
class JpegDecoder
{
public:
    JpegDecoder()
    {
        // `jpeg_create_decompress` clears the struct but keeps these two pointers, so they can be
        // set ahead of it. They point into this object, which therefore must not be copied or
        // moved.
        jpeg.err = jpeg_std_error (&errors);
        jpeg.client_data = &failure;
        errors.error_exit = [] (j_common_ptr self)
        { std::longjmp (*static_cast<std::jmp_buf*> (self->client_data), 1); };
        errors.output_message = [] (j_common_ptr) {};
    }

    // Also right when nothing was created, as the struct starts zeroed, and when an error has cut
    // the reading short.
    ~JpegDecoder() { jpeg_destroy_decompress (&jpeg); }

    juce::Image decode (Bytes file)
    {
        if (! readHeader (file))
            return {};

        auto image = makeImage (jpeg.image_width, jpeg.image_height);
        return image.isValid() && readRows ({ image, juce::Image::BitmapData::writeOnly }) ? image : juce::Image();
    }

private:
    // The jump back into these two must pass no destructor.
    bool readHeader (Bytes file)
    {
        // Returns 0 when called directly and 1 after a jump. A jump target dies with the function
        // that set it, so `readRows` has to set its own before it calls the library.
        if (setjmp (failure) != 0)
            return false;

        jpeg_create_decompress (&jpeg);
        jpeg_mem_src (&jpeg, file.data(), file.size());
        return jpeg_read_header (&jpeg, TRUE) == JPEG_HEADER_OK;
    }

    bool readRows (const juce::Image::BitmapData& pixels)
    {
        if (setjmp (failure) != 0)
            return false;

        // Reading the header chooses a default here, so this comes after it and before
        // decompression starts. Alpha is filled with 255, so no premultiplying is needed.
        jpeg.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress (&jpeg);

        for (auto y = 0; y < pixels.height; ++y)
        {
            auto* row = pixels.getLinePointer (y);
            jpeg_read_scanlines (&jpeg, &row, 1);
        }

        return true;
    }

    jpeg_decompress_struct jpeg {};
    jpeg_error_mgr errors {};
    std::jmp_buf failure {};
};

/// Of an animation, the first frame.
juce::Image decodeGif (Bytes file)
{
    // The stream reads the caller's bytes without copying them. It is declared before `gif`, so it
    // is still there when that is closed.
    juce::MemoryInputStream stream (file.data(), file.size(), false);

    const auto read = [] (GifFileType* self, GifByteType* bytes, int size)
    { return static_cast<juce::InputStream*> (self->UserData)->read (bytes, size); };
    const auto close = [] (GifFileType* self) { DGifCloseFile (self, nullptr); };

    const std::unique_ptr<GifFileType, decltype (close)> gif (DGifOpen (&stream, read, nullptr), close);

    if (gif == nullptr || DGifSlurp (gif.get()) != GIF_OK || gif->ImageCount < 1)
        return {};

    const auto& frame = gif->SavedImages[0];
    // A frame's own palette takes precedence over the one shared by the file.
    const auto* palette = frame.ImageDesc.ColorMap != nullptr ? frame.ImageDesc.ColorMap : gif->SColorMap;
    auto image = makeImage (frame.ImageDesc.Width, frame.ImageDesc.Height);

    if (image.isNull() || palette == nullptr)
        return {};

    GraphicsControlBlock control {};
    // The result can be ignored: without a control block the transparent colour is set to -1,
    // which no index equals.
    DGifSavedExtensionToGCB (gif.get(), 0, &control);

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    const auto* next = frame.RasterBits;

    // `next` advances for skipped pixels too. With a palette of 4 colours, an index of 7 is not
    // looked up, and its pixel stays transparent.
    for (auto y = 0; y < pixels.height; ++y)
        for (auto& pixel : std::span (rowOf (pixels, y), static_cast<size_t> (pixels.width)))
            if (const auto index = *next++; index < palette->ColorCount && index != control.TransparentColor)
                pixel.setARGB (0xff, palette->Colors[index].Red, palette->Colors[index].Green,
                               palette->Colors[index].Blue);

    return image;
}

} // namespace

juce::Image decodePictureFile (const juce::MemoryBlock& file)
{
    // The view carries its length, so a file shorter than a signature simply does not match.
    const std::string_view text (file.begin(), file.getSize());
    const Bytes bytes (static_cast<const unsigned char*> (file.getData()), file.getSize());

    if (text.starts_with ("\x89PNG"))
        return decodePng (bytes);

    if (text.starts_with ("\xff\xd8"))
        return JpegDecoder().decode (bytes);

    return text.starts_with ("GIF") ? decodeGif (bytes) : juce::Image();
}

} // namespace ateliq::Code
