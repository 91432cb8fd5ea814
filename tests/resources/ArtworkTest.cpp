/*
 * Checks the embedded picture resources in two ways: by reading their PNG headers directly, and by
 * decoding them with JUCE and measuring pixels. The knob strip is treated as a column of
 * 100-pixel-square frames stacked top to bottom. forEachPixel walks one frame and hands each
 * pixel's colour, its distance from the frame centre and its offset to a lambda; findPointer and
 * the disc test use this to gather statistics by radius. pointerAngleOf gives the angle a frame is
 * expected to show, and arcBrightnessAt samples the value arc's track at a given angle. Other
 * tests check the background's darkness under the controls and the logo marks' colours and
 * transparency.
 */
#include <BinaryData.h>

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    /** The fields of a PNG file's header chunk. */
    struct PngHeader
    {
        // Left at zero when the header is rejected, so the size checks fail with a plain mismatch.
        juce::uint32 width = 0, height = 0;
        int bitDepth = 0, colourType = 0, interlace = 0;
    };

    // Reads the header fields straight from the bytes, without going through any image decoder, so
    // the file format itself is checked.
    PngHeader readHeader (const char* data, int size)
    {
        PngHeader h;
        const auto* bytes = reinterpret_cast<const juce::uint8*> (data);

        // 33 bytes are the least that can hold the 8-byte signature, the first chunk's 4-byte
        // length and 4-byte type, the 13 IHDR data bytes and a 4-byte CRC. Shorter data, a wrong
        // signature or a first chunk other than IHDR returns all zeros.
        if (size < 33 || std::memcmp (bytes, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp (bytes + 12, "IHDR", 4) != 0)
            return h;

        // Width and height are big-endian at offsets 16 and 20, just after the chunk type. Byte 24
        // is the bit depth, 25 the colour type and 28 the interlace method; bytes 26 and 27 are
        // not checked.
        h.width = juce::ByteOrder::bigEndianInt (bytes + 16);
        h.height = juce::ByteOrder::bigEndianInt (bytes + 20);
        h.bitDepth = bytes[24];
        h.colourType = bytes[25];
        h.interlace = bytes[28];
        return h;
    }

    // PNG colour types: 2 is truecolour without alpha, 6 is truecolour with alpha.
    constexpr int rgb = 2, rgba = 6;

    juce::Image decode (const char* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }

    //==============================================================================
    constexpr int frameSize = 100;
    // Pixel centres sit at x + 0.5, so measuring from 50.0 puts the centre on the corner shared by
    // the four middle pixels and keeps distances symmetric on both sides.
    constexpr float frameCentre = 50.0f;

    juce::Image knobStrip()
    {
        return decode (BinaryData::knob_strip_png, BinaryData::knob_strip_pngSize);
    }

    /** Calls f (colour, distance from the frame's centre, x, y) for every pixel of a frame. */
    template <typename Function>
    void forEachPixel (const juce::Image& strip, int frame, Function&& f)
    {
        for (int y = 0; y < frameSize; ++y)
            for (int x = 0; x < frameSize; ++x)
            {
                // dx grows to the right and dy grows downward, as image rows do.
                const auto dx = (float) x + 0.5f - frameCentre, dy = (float) y + 0.5f - frameCentre;
                // Frame n occupies rows n * 100 to n * 100 + 99 of the strip, so row 10 of frame 3
                // is strip row 310.
                f (strip.getPixelAt (x, frame * frameSize + y), std::sqrt (dx * dx + dy * dy), dx, dy);
            }
    }

    struct Pointer
    {
        // Stays false when no pixel in the searched band passes the whiteness filter.
        bool found = false;
        float angleDegrees = 0.0f;   // clockwise from straight up
        float innerRadius = 0.0f, outerRadius = 0.0f;   // where its white pixels begin and end
    };

    /** The white pixels on the cap, between the centre disc and the chrome ring: the pointer line.
        Its angle is that of their centroid. */
    Pointer findPointer (const juce::Image& strip, int frame)
    {
        double sumX = 0.0, sumY = 0.0, weight = 0.0;
        // innerRadius starts above any radius in a frame and outerRadius at zero, so the first
        // matching pixel sets both.
        Pointer pointer { false, 0.0f, 100.0f, 0.0f };

        forEachPixel (strip, frame, [&] (juce::Colour c, float r, float dx, float dy) {
            // The smallest channel measures how close to white a pixel is; a saturated colour
            // scores low even when it is bright.
            const auto darkest = std::min ({ c.getRed(), c.getGreen(), c.getBlue() });

            // Only opaque, near-white pixels in the ring between radii 22.5 and 39.5 count.
            if (r > 22.5f && r < 39.5f && c.getAlpha() == 255 && darkest > 140)
            {
                // Weighting by how far the darkest channel exceeds 140 gives pure white (255) a
                // weight of 115 against 1 for a pixel at 141, so faint anti-aliased edges barely
                // move the centroid.
                const auto w = (double) darkest - 140.0;
                sumX += w * dx;
                sumY += w * dy;
                weight += w;
                pointer.innerRadius = std::min (pointer.innerRadius, r);
                pointer.outerRadius = std::max (pointer.outerRadius, r);
            }
        });

        if (weight > 0.0)
        {
            pointer.found = true;
            // atan2 (x, -y) measures clockwise from straight up because image y grows downward. A
            // centroid at (0, -30) gives 0 degrees, (30, 0) gives 90, and (-30, 0) gives -90.
            pointer.angleDegrees = (float) juce::radiansToDegrees (std::atan2 (sumX / weight, -sumY / weight));
        }

        return pointer;
    }

    // Spreads frames 0 to 99 evenly over -130 to +130 degrees. Frame 0 gives -130 and frame 99
    // gives 130; frame 49 gives about -1.31 and frame 50 about 1.31, which is why the two middle
    // frames must lie within 1.5 degrees of straight up.
    float pointerAngleOf (int frame) { return -130.0f + 260.0f * (float) frame / 99.0f; }

    /** The brightness of the value arc's track at an angle, read where the track is widest. */
    float arcBrightnessAt (const juce::Image& strip, int frame, float angleDegrees)
    {
        // Samples a single pixel on the circle of radius 18.25 around the frame centre. At 0
        // degrees that is (floor 50, floor 31.75), which is pixel (50, 31).
        const auto a = juce::degreesToRadians (angleDegrees);
        const auto x = (int) std::floor (frameCentre + 18.25f * std::sin (a));
        const auto y = (int) std::floor (frameCentre - 18.25f * std::cos (a));
        return strip.getPixelAt (x, frame * frameSize + y).getBrightness();
    }
}

TEST (Artwork, ImagesHaveTheirSizesAndPixelFormats)
{
    struct Case
    {
        const char* name;
        const char* data;
        int size;
        juce::uint32 width, height;
        int colourType;
    };
    const Case cases[] = {
        { "background", BinaryData::background_png, BinaryData::background_pngSize, 3292, 1312, rgb },
        { "knob strip", BinaryData::knob_strip_png, BinaryData::knob_strip_pngSize, 100, 10000, rgba },
        { "logo", BinaryData::QuilloryAudio_icon_small_64_png, BinaryData::QuilloryAudio_icon_small_64_pngSize, 64, 64, rgba },
        { "logo (b&w)", BinaryData::QuilloryAudio_icon_small_bw_64_png, BinaryData::QuilloryAudio_icon_small_bw_64_pngSize, 64, 64, rgba },
    };

    // For each resource, the header must show the expected size and format, and JUCE must decode
    // it to the same size, with an alpha channel exactly when the colour type is 6.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto header = readHeader (c.data, c.size);
        EXPECT_EQ (header.width, c.width);
        EXPECT_EQ (header.height, c.height);
        // Every image must be 8 bits per channel and not interlaced (interlace method 0).
        EXPECT_EQ (header.bitDepth, 8);
        EXPECT_EQ (header.colourType, c.colourType);
        EXPECT_EQ (header.interlace, 0);

        const auto image = decode (c.data, c.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), (int) c.width);
        EXPECT_EQ (image.getHeight(), (int) c.height);
        EXPECT_EQ (image.hasAlphaChannel(), c.colourType == rgba);
    }
}

TEST (Artwork, BackgroundLeavesTheControlsAreaDark)
{
    // Where the knob rows and their white captions sit, the picture stays dark on average.
    const auto background = decode (BinaryData::background_png, BinaryData::background_pngSize);
    ASSERT_TRUE (background.isValid());

    // The areas are given in a 900 by 524 layout and scaled to the image. At 3292 by 1312 the
    // scale is about 3.66 across and 2.50 down, so the upper row starts at pixel x 98, y 270.
    const auto sx = (float) background.getWidth() / 900.0f, sy = (float) background.getHeight() / 524.0f;
    const juce::Rectangle<float> areas[] = { { 27.0f, 108.0f, 378.0f, 106.0f },   // upper row and captions
                                             { 470.0f, 260.0f, 210.0f, 105.0f },   // middle row
                                             { 400.0f, 381.0f, 330.0f, 87.0f } };   // lower row

    for (const auto& area : areas)
    {
        SCOPED_TRACE (area.toString());
        double sum = 0.0;
        int count = 0;

        // Every third pixel in each direction is sampled. count is bumped in the inner loop's
        // step, so it matches the number of brightness values added.
        for (auto y = (int) (area.getY() * sy); y < (int) (area.getBottom() * sy); y += 3)
            for (auto x = (int) (area.getX() * sx); x < (int) (area.getRight() * sx); x += 3, ++count)
                sum += background.getPixelAt (x, y).getPerceivedBrightness();

        EXPECT_LT (sum / count, 0.3);
    }
}

TEST (Artwork, KnobPointerIsALineAcrossTheCapTurningClockwiseThroughTwoHundredSixtyDegrees)
{
    const auto strip = knobStrip();
    ASSERT_TRUE (strip.isValid());

    // Frames at both ends, straddling the middle and scattered between.
    for (int frame : { 0, 1, 20, 33, 49, 50, 66, 80, 98, 99 })
    {
        SCOPED_TRACE (frame);
        const auto pointer = findPointer (strip, frame);
        ASSERT_TRUE (pointer.found);
        EXPECT_NEAR (pointer.angleDegrees, pointerAngleOf (frame), 2.0f);

        // Long enough to read on the smallest knob (49 pixels wide at the Small size).
        EXPECT_LT (pointer.innerRadius, 24.0f);
        // The pointer must reach inside radius 24 and beyond 38, covering 14 of the 17 pixels of
        // the searched band.
        EXPECT_GT (pointer.outerRadius, 38.0f);
    }

    EXPECT_LT (std::abs (findPointer (strip, 49).angleDegrees), 1.5f);
    EXPECT_LT (std::abs (findPointer (strip, 50).angleDegrees), 1.5f);
}

TEST (Artwork, KnobValueArcIsLitFromTheStartOfTheTravelUpToThePointer)
{
    const auto strip = knobStrip();
    ASSERT_TRUE (strip.isValid());

    for (int frame : { 0, 1, 25, 49, 74, 98, 99 })
    {
        SCOPED_TRACE (frame);
        // Expected pointer angle for this frame, from the same mapping the pointer test uses.
        const auto pointer = pointerAngleOf (frame);

        // Steps of 4 degrees from -128 to 128 stay just inside the 260-degree travel.
        for (auto angle = -128.0f; angle <= 128.0f; angle += 4.0f)
        {
            const auto brightness = arcBrightnessAt (strip, frame, angle);

            // Angles within 3 degrees of the pointer are accepted either way, so the arc's soft
            // end cannot fail the test.
            if (angle < pointer - 3.0f)
            {
                EXPECT_GT (brightness, 0.6f) << "unlit at " << angle << " degrees";
            }
            else if (angle > pointer + 3.0f)
            {
                EXPECT_LT (brightness, 0.3f) << "lit at " << angle << " degrees";
            }
        }

        // The gap at the bottom, outside the travel, stays dark.
        EXPECT_LT (arcBrightnessAt (strip, frame, 180.0f), 0.05f);
    }
}

TEST (Artwork, KnobIsAnOpaqueDiscOnTransparency)
{
    const auto strip = knobStrip();
    ASSERT_TRUE (strip.isValid());

    for (int frame = 0; frame < 100; ++frame)
    {
        // Pixels between radii 44 and 46 form the disc's edge and are not checked. The centre
        // count overlaps the inside count.
        int transparentOutside = 0, opaqueInside = 0, blackCentre = 0, outside = 0, inside = 0, centre = 0;

        forEachPixel (strip, frame, [&] (juce::Colour c, float r, float, float) {
            if (r > 46.0f)
            {
                ++outside;
                transparentOutside += c.getAlpha() == 0 ? 1 : 0;
            }
            else if (r < 44.0f)
            {
                ++inside;
                opaqueInside += c.getAlpha() == 255 ? 1 : 0;
            }

            if (r < 14.0f)   // inside the value arc's track
            {
                ++centre;
                // A centre pixel counts as black when it is opaque and no channel exceeds 8.
                blackCentre += c.getAlpha() == 255 && std::max ({ c.getRed(), c.getGreen(), c.getBlue() }) <= 8 ? 1 : 0;
            }
        });

        SCOPED_TRACE (frame);
        // Each check compares a matching count with the total, so a single stray pixel fails it.
        EXPECT_EQ (transparentOutside, outside);
        EXPECT_EQ (opaqueInside, inside);
        EXPECT_EQ (blackCentre, centre);
    }
}

TEST (Artwork, KnobLightingStaysPutWhileThePointerTurns)
{
    // The chrome ring is lit the same way in every frame; only the cap and the dot turn.
    const auto strip = knobStrip();
    ASSERT_TRUE (strip.isValid());

    for (int frame : { 1, 30, 49, 50, 77, 99 })
    {
        int differing = 0;

        for (int y = 0; y < frameSize; ++y)
            for (int x = 0; x < frameSize; ++x)
            {
                const auto dx = (float) x + 0.5f - frameCentre, dy = (float) y + 0.5f - frameCentre;
                const auto r = std::sqrt (dx * dx + dy * dy);

                // The chrome ring lies between radii 41 and 46.
                if (r > 41.0f && r < 46.0f)
                {
                    // a comes from frame 0 (rows 0 to 99); b comes from the same place in the
                    // tested frame.
                    const auto a = strip.getPixelAt (x, y), b = strip.getPixelAt (x, frame * frameSize + y);
                    // Only red and alpha are compared, with a tolerance of 2 levels.
                    differing += std::abs (a.getRed() - b.getRed()) > 2 || std::abs (a.getAlpha() - b.getAlpha()) > 2 ? 1 : 0;
                }
            }

        SCOPED_TRACE (frame);
        EXPECT_EQ (differing, 0);
    }
}

TEST (Artwork, LogoMarksComeInColourAndInGreysOnTransparency)
{
    const auto colour = decode (BinaryData::QuilloryAudio_icon_small_64_png, BinaryData::QuilloryAudio_icon_small_64_pngSize);
    const auto mono = decode (BinaryData::QuilloryAudio_icon_small_bw_64_png, BinaryData::QuilloryAudio_icon_small_bw_64_pngSize);
    ASSERT_TRUE (colour.isValid() && mono.isValid());

    // The ring threshold uses integer division: with 300 ring pixels it is 240, so at least 241
    // must be orange.
    int orangeRing = 0, ring = 0, clearInside = 0, opaqueInside = 0, inside = 0;

    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            // The logos are 64 pixels square, so 32.0 is their centre.
            const auto dx = (float) x + 0.5f - 32.0f, dy = (float) y + 0.5f - 32.0f;
            const auto r = std::sqrt (dx * dx + dy * dy);
            const auto c = colour.getPixelAt (x, y), m = mono.getPixelAt (x, y);

            // Black and greys only.
            if (m.getAlpha() > 0)
            {
                EXPECT_LE (std::abs (m.getRed() - m.getGreen()), 2) << x << ", " << y;
                EXPECT_LE (std::abs (m.getGreen() - m.getBlue()), 2) << x << ", " << y;
            }

            // Outside radius 31.5 both marks must be transparent, except in the quadrant where dx
            // and dy are both at least zero.
            if (r > 31.5f && (dx < 0.0f || dy < 0.0f))   // the nib breaks out at the lower right
            {
                EXPECT_EQ (c.getAlpha(), 0) << x << ", " << y;
                EXPECT_EQ (m.getAlpha(), 0) << x << ", " << y;
            }
            else if (r > 25.5f && r < 29.5f)
            {
                ++ring;
                // getHue returns 0 to 1, so scaling by 360 puts the accepted band at 15 to 45
                // degrees of hue.
                const auto hue = c.getHue() * 360.0f;
                orangeRing += c.getAlpha() == 255 && hue > 15.0f && hue < 45.0f && c.getSaturation() > 0.6f ? 1 : 0;
            }
            else if (r < 22.0f)
            {
                ++inside;
                clearInside += m.getAlpha() == 0 ? 1 : 0;
                opaqueInside += c.getAlpha() == 255 ? 1 : 0;
            }
        }
    }

    // The colour mark's ring is mostly orange (a quill crosses it); the grey mark shows its
    // disc as a hole, so that a silhouette of it still reads as a ring and a quill.
    EXPECT_GT (orangeRing, ring * 8 / 10);
    EXPECT_EQ (opaqueInside, inside);
    EXPECT_GT (clearInside, inside / 2);
}
