/*
 * Draws the round mark on a 64-unit design grid: an annulus, in colour over a dark disc, and a
 * feather whose vane is a closed pair of cubics, cut by a shaft line and barb notches, with a bare
 * shaft tapering to a nib outside the ring. paint lays these down in the order ring, vane, shaft,
 * so later parts cover earlier ones. render draws that at eight times the requested size and
 * averages 8 × 8 blocks down to the output pixels.
 */
#include "Logo.h"

namespace art::logo
{
    namespace
    {
        // Each output pixel averages oversampling × oversampling samples of the large drawing, 64
        // here.
        constexpr int oversampling = 8;

        using Point = juce::Point<float>;

        // All geometry below is in design units of a size × size square.
        const Point centre { 32.0f, 32.0f };
        constexpr float ringOuter = 30.5f;
        constexpr float ringInner = 24.0f;

        const Point tip { 15.5f, 14.5f };   // the feather's top
        const Point base { 40.0f, 42.5f };   // where the vane ends and the bare shaft begins
        const Point nib { 54.5f, 59.0f };   // out past the ring, like the tail of a Q

        // t = 0 gives tip, t = 1 gives base; values past 1 continue along the same line.
        Point along (float t) { return tip + (base - tip) * t; }

        Point outward()
        {
            const auto d = base - tip;
            // The unit normal to the tip–base line, turned so that with y pointing down it points
            // up and to the right; the vane's sides are offsets along it and its negative.
            return Point { d.y, -d.x } / d.getDistanceFromOrigin();   // up and to the right
        }

        juce::Path vane()
        {
            const auto out = outward();
            juce::Path p;
            p.startNewSubPath (tip);
            // The upper side bulges about 11 units out along outward and the lower side about 9
            // the other way, so the vane is wider on the outward side.
            p.cubicTo (along (0.18f) + out * 11.0f, along (0.74f) + out * 9.5f, base);
            p.cubicTo (along (0.72f) - out * 7.5f, along (0.22f) - out * 9.0f, tip);
            p.closeSubPath();
            return p;
        }

        /** The cuts through the vane: the shaft line and three barb notches. */
        juce::Path vaneCuts()
        {
            const auto out = outward();
            const auto dir = (base - tip) / (base - tip).getDistanceFromOrigin();
            juce::Path cuts;

            juce::Path shaft;
            shaft.startNewSubPath (along (0.1f));
            // The cut runs from near the tip to 2 units past base, bowing slightly outward,
            // stroked 1.6 units wide.
            shaft.quadraticTo (along (0.55f) + out * 0.9f, base + dir * 2.0f);
            juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
                .createStrokedPath (cuts, shaft);

            const auto notch = [&] (float t, float side, float depth) {
                // Each notch is a triangle whose two outer corners sit 12 units from the axis,
                // beyond the vane's edge, and whose inner point reaches 8 − depth from it, so a
                // larger depth cuts deeper.
                const auto edge = along (t) + out * (side * 12.0f);
                const auto inner = along (t + 0.06f) + out * (side * (8.0f - depth));
                cuts.startNewSubPath (edge);
                cuts.lineTo (inner);
                cuts.lineTo (along (t + 0.09f) + out * (side * 12.0f));
                cuts.closeSubPath();
            };

            // Two notches on the outward side and one between them on the other.
            notch (0.30f, 1.0f, 2.2f);
            notch (0.56f, 1.0f, 1.6f);
            notch (0.44f, -1.0f, 1.8f);
            return cuts;
        }

        juce::Path shaft()
        {
            const auto out = outward();
            const auto dir = (nib - base) / (nib - base).getDistanceFromOrigin();
            juce::Path p;
            // The shaft starts 1 unit back inside the vane, 4 units wide, and tapers through two
            // quadratics to a point at nib.
            p.startNewSubPath (base - dir * 1.0f + out * 2.0f);
            p.quadraticTo (base + (nib - base) * 0.6f + out * 1.1f, nib);
            p.quadraticTo (base + (nib - base) * 0.6f - out * 1.1f, base - dir * 1.0f - out * 2.0f);
            p.closeSubPath();
            return p;
        }

        void paint (juce::Graphics& g, Variant variant)
        {
            const bool colour = variant == Variant::colour;
            juce::Path ring;
            ring.addEllipse (centre.x - ringOuter, centre.y - ringOuter, 2.0f * ringOuter, 2.0f * ringOuter);
            ring.addEllipse (centre.x - ringInner, centre.y - ringInner, 2.0f * ringInner, 2.0f * ringInner);
            // Even-odd filling turns the two concentric circles into a ring.
            ring.setUsingNonZeroWinding (false);

            if (colour)
            {
                juce::Path disc;
                // The disc is 0.5 unit larger than the ring's hole, so its edge lies under the
                // ring and nothing shows between them.
                disc.addEllipse (centre.x - ringInner - 0.5f, centre.y - ringInner - 0.5f,
                                 2.0f * ringInner + 1.0f, 2.0f * ringInner + 1.0f);
                g.setGradientFill (juce::ColourGradient (juce::Colour (0xff34343a), centre.x - 10.0f, centre.y - 12.0f,
                                                         juce::Colour (0xff151517), centre.x + 14.0f, centre.y + 18.0f, true));
                g.fillPath (disc);

                g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffb04a), 10.0f, 6.0f,
                                                         juce::Colour (0xffd9561a), 54.0f, 60.0f, false));
                g.fillPath (ring);

                // A bright lip along the ring's upper left and a shade along its lower right.
                juce::Path lip;
                lip.addCentredArc (centre.x, centre.y, ringOuter - 1.0f, ringOuter - 1.0f, 0.0f,
                                   -2.4f, 0.2f, true);
                g.setColour (juce::Colour (0x70fff0d8));
                g.strokePath (lip, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                juce::Path shade;
                shade.addCentredArc (centre.x, centre.y, ringInner + 0.8f, ringInner + 0.8f, 0.0f, 0.9f, 3.6f, true);
                g.setColour (juce::Colour (0x50401000));
                g.strokePath (shade, juce::PathStrokeType (1.4f));
            }
            else
            {
                g.setColour (juce::Colour (0xff141414));
                g.fillPath (ring);
            }

            // The quill: the vane is clipped against its own cuts so that they stay clear.
            auto feather = vane();
            // Under the even-odd rule the cuts become holes where they overlap the vane, but would
            // fill where they lie outside it; the clip to the bare vane below keeps those parts
            // away.
            feather.addPath (vaneCuts());
            feather.setUsingNonZeroWinding (false);

            {
                // The saved state restores the clip afterwards, so the shaft drawn next is not
                // limited to the vane.
                juce::Graphics::ScopedSaveState state (g);
                g.reduceClipRegion (vane());

                if (colour)
                    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfffbf6ee), tip.x, tip.y,
                                                             juce::Colour (0xffd7cfc3), base.x, base.y, false));
                else
                    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6e6e6e), tip.x, tip.y,
                                                             juce::Colour (0xff3c3c3c), base.x, base.y, false));

                g.fillPath (feather);
            }

            g.setColour (colour ? juce::Colour (0xffefe8dc) : juce::Colour (0xff141414));
            // Drawn last so the shaft covers the vane's end and crosses the ring.
            g.fillPath (shaft());
        }
    }

    juce::Image render (Variant variant, int pixels)
    {
        // For 64 pixels the large image is 512 × 512 and the design is scaled by 8; for 16 pixels
        // it is 128 × 128, scaled by 2.
        const int big = pixels * oversampling;
        juce::Image large (juce::Image::ARGB, big, big, true);

        {
            juce::Graphics g (large);
            g.addTransform (juce::AffineTransform::scale ((float) big / (float) size));
            paint (g, variant);
        }

        // Averaging whole blocks of the large drawing gives exact, even edges.
        juce::Image mark (juce::Image::ARGB, pixels, pixels, true);
        const juce::Image::BitmapData source (large, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < pixels; ++y)
        {
            for (int x = 0; x < pixels; ++x)
            {
                float r = 0.0f, gr = 0.0f, b = 0.0f, a = 0.0f;

                for (int sy = 0; sy < oversampling; ++sy)
                {
                    for (int sx = 0; sx < oversampling; ++sx)
                    {
                        // Colours are summed premultiplied by alpha, so transparent samples add
                        // nothing to the colour, only to the coverage.
                        const auto c = source.getPixelColour (x * oversampling + sx, y * oversampling + sy);
                        const auto alpha = c.getFloatAlpha();
                        r += c.getFloatRed() * alpha;
                        gr += c.getFloatGreen() * alpha;
                        b += c.getFloatBlue() * alpha;
                        a += alpha;
                    }
                }

                // A block with no coverage stays transparent, as the cleared image already is.
                if (a <= 0.0f)
                    continue;

                // Dividing by the summed alpha undoes the premultiplication; the alpha is the mean
                // over the block, so 16 opaque samples out of 64 give 0.25.
                mark.setPixelAt (x, y, juce::Colour::fromFloatRGBA (r / a, gr / a, b / a, a / (float) (oversampling * oversampling)));
            }
        }

        return mark;
    }
}
