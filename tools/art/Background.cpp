/*
 * Produces the editor backdrop in a fixed order. The corridor is rendered in linear light with 2 ×
 * 2 samples per pixel. Bloom is added, and the result is tone mapped into 0..1 sRGB. The corners
 * and the control bands are darkened, the lettering is composited, and the picture is quantised to
 * an 8-bit RGB image with dither. Bloom must run before tone mapping because it works on linear
 * values above 0.6, which the curve would compress. The darkening and the lettering then work on
 * display values.
 */
#include "Background.h"

#include "Canvas.h"
#include "Corridor.h"
#include "Lettering.h"
#include "Raster.h"

namespace art::background
{
    namespace
    {
        // Scales light before the exponential curve. A linear value of 1 maps to 1 - e^-1.5, about
        // 0.78.
        constexpr float exposure = 1.5f;

        /** Light spilling around the brightest parts: a tight halo and a wide haze. */
        void addBloom (RgbBuffer& light)
        {
            RgbBuffer glow (light.width, light.height);

            for (size_t i = 0; i < light.pixels.size(); ++i)
            {
                const auto& c = light.pixels[i];
                // Only the brightest channel's part above 0.6 glows, and scaling the whole colour
                // keeps its hue. For example, (1.2, 0.6, 0.3) has excess 0.6 and glows (0.6, 0.3,
                // 0.15). The 1e-6 avoids dividing by zero on black.
                const auto excess = std::max (0.0f, std::max ({ c.x, c.y, c.z }) - 0.6f);
                glow.pixels[i] = c * (excess / std::max ({ c.x, c.y, c.z, 1.0e-6f }));
            }

            // Copied before the blur, so the wide haze also spreads from the sharp glow and not
            // from the already blurred halo.
            auto wide = glow;
            raster::blur (glow, 9, 6);
            raster::blur (wide, 60, 40);

            for (size_t i = 0; i < light.pixels.size(); ++i)
                light.pixels[i] += glow.pixels[i] * 0.35f + wide.pixels[i] * 0.3f;
        }

        /** Film-like response: a soft shoulder for the lights, then the sRGB curve. */
        RgbBuffer toneMap (const RgbBuffer& light)
        {
            RgbBuffer picture (light.width, light.height);

            for (size_t i = 0; i < light.pixels.size(); ++i)
            {
                const auto& c = light.pixels[i];
                // 1 - exp(-c * exposure) approaches 1 but never reaches it, so bright light rolls
                // off instead of clipping.
                const Vec3 mapped { 1.0f - std::exp (-c.x * exposure), 1.0f - std::exp (-c.y * exposure),
                                    1.0f - std::exp (-c.z * exposure) };
                picture.pixels[i] = linearToSrgb (mapped);
            }

            return picture;
        }

        /** Darkens the corners, and a little more the band where the controls sit, so that white
            captions and the knobs read clearly. */
        void settleForControls (RgbBuffer& picture)
        {
            for (int y = 0; y < picture.height; ++y)
            {
                for (int x = 0; x < picture.width; ++x)
                {
                    // Measured at the pixel centre in design units, so the vignette and bands
                    // follow the layout as the editor stretches it. nx and ny run from -1 to 1,
                    // and a corner gives a factor of 1 - 0.38 = 0.62.
                    const auto p = Canvas::toDesign ((float) x + 0.5f, (float) y + 0.5f);
                    const auto nx = (p.x - Canvas::designWidth * 0.5f) / (Canvas::designWidth * 0.5f);
                    const auto ny = (p.y - Canvas::designHeight * 0.5f) / (Canvas::designHeight * 0.5f);
                    auto factor = 1.0f - 0.38f * std::pow (clamp01 ((nx * nx + ny * ny) * 0.5f), 1.4f);

                    // The rows of knobs and their captions.
                    const auto upperRow = std::exp (-std::pow ((p.y - 165.0f) / 70.0f, 2.0f)) * smoothstep (440.0f, 380.0f, p.x);
                    const auto lowerRows = std::exp (-std::pow ((p.y - 380.0f) / 110.0f, 2.0f)) * smoothstep (400.0f, 470.0f, p.x)
                        * smoothstep (760.0f, 700.0f, p.x);
                    factor *= 1.0f - 0.22f * upperRow - 0.25f * lowerRows;
                    picture.at (x, y) *= factor;
                }
            }
        }

        juce::Image toImage (const RgbBuffer& picture)
        {
            juce::Image image (juce::Image::RGB, picture.width, picture.height, false);
            juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

            for (int y = 0; y < picture.height; ++y)
            {
                for (int x = 0; x < picture.width; ++x)
                {
                    // Half a step of noise breaks up banding in the dark gradients.
                    const auto dither = latticeValue (x, y, 131u) - 0.5f;
                    const auto c = clamp01 (picture.at (x, y));
                    const auto channel = [dither] (float v) {
                        // Adds 0.5 for rounding plus the dither, floors, then clamps to 0..255.
                        return (juce::uint8) std::clamp ((int) std::floor (v * 255.0f + 0.5f + dither), 0, 255);
                    };

                    data.setPixelColour (x, y, juce::Colour (channel (c.x), channel (c.y), channel (c.z)));
                }
            }

            return image;
        }
    }

    juce::Image render()
    {
        // Two samples per axis, four per pixel.
        auto light = corridor::render (2);
        addBloom (light);
        auto picture = toneMap (light);
        settleForControls (picture);
        // Runs after settleForControls, so that darkening is not applied to what it adds.
        lettering::composite (picture);
        return toImage (picture);
    }
}
