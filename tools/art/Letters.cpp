/*
 * Builds each capital as a juce::Path in cap-height units, y down, from rectangles, hand-placed
 * polygons, slanted bars and centre-line strokes, then sets a word by placing glyphs side by side,
 * shearing the line and rebuilding it with uniform winding. Strokes are unions of separate bars
 * and quarter rings that may overlap, so the uniform winding step is what lets the word fill as
 * one shape under the non-zero rule. Letters other than V, E, S, K, R and B add nothing and
 * advance by 0.
 */
#include "Letters.h"

#include "Raster.h"

#include <vector>

namespace art::letters
{
    namespace
    {
        // Every stem, bar and stroke shares this thickness, so condensing a letter changes only
        // its widths.
        constexpr float stroke = 0.21f;   // stem thickness, in cap heights
        constexpr float half = stroke * 0.5f;

        using Point = juce::Point<float>;

        /** A band of the stem thickness along an axis-aligned centre line, its corners turned
            as quarter rings of the given centre-line radius (less where the segments are too
            short for it), its ends cut square. Built from simple pieces (bars and quarter
            rings) so that their union is exact. */
        void addStroke (juce::Path& glyphPath, const std::vector<Point>& centreLine, float radius)
        {
            // The centre line needs at least two points; its first and last points are square ends
            // and get no corner.
            const auto last = centreLine.size() - 1;
            std::vector<float> cornerRadius (centreLine.size(), 0.0f);

            for (size_t i = 1; i < last; ++i)
            {
                const auto lengthIn = centreLine[i - 1].getDistanceFrom (centreLine[i]);
                const auto lengthOut = centreLine[i].getDistanceFrom (centreLine[i + 1]);
                // An end segment has no corner at its far end, so the corner may use all of it; a
                // segment between two corners is shared half and half. For S with condense 1 the
                // first corner has roomIn 0.235 (the whole rising terminal) and roomOut 0.235
                // (half of the 0.47 top), so radius 0.2 survives.
                const auto roomIn = i - 1 == 0 ? lengthIn : lengthIn * 0.5f;
                const auto roomOut = i + 1 == last ? lengthOut : lengthOut * 0.5f;
                cornerRadius[i] = std::min ({ radius, roomIn, roomOut });
            }

            const auto direction = [] (Point from, Point to) { return (to - from) / from.getDistanceFrom (to); };

            // The straight parts, between the corners' tangent points.
            for (size_t i = 0; i < last; ++i)
            {
                const auto d = direction (centreLine[i], centreLine[i + 1]);
                // Each bar runs between the tangent points, inset from each end by that point's
                // corner radius; across is the half-thickness normal, giving a rectangle stroke
                // wide.
                const auto a = centreLine[i] + d * cornerRadius[i];
                const auto b = centreLine[i + 1] - d * cornerRadius[i + 1];
                const Point across { -d.y * half, d.x * half };

                // Skips bars the corners have used up, whether they have no length left or the
                // insets overlapped and turned the bar backwards.
                if (a.getDistanceFrom (b) > 1.0e-5f && (b - a).getDotProduct (d) > 0.0f)
                {
                    glyphPath.startNewSubPath (a + across);
                    glyphPath.lineTo (b + across);
                    glyphPath.lineTo (b - across);
                    glyphPath.lineTo (a - across);
                    glyphPath.closeSubPath();
                }
            }

            // The turns, as quarter rings around each corner's centre.
            for (size_t i = 1; i < last; ++i)
            {
                const auto r = cornerRadius[i];
                const auto in = direction (centreLine[i - 1], centreLine[i]);
                const auto out = direction (centreLine[i], centreLine[i + 1]);
                // The corner's circle touches the incoming segment at centreLine[i] - in * r,
                // which lies in direction -out from the centre, and the outgoing one at
                // centreLine[i] + out * r, in direction in; so the arc runs from the angle of -out
                // to the angle of in.
                const auto centre = centreLine[i] - in * r + out * r;
                const auto startAngle = std::atan2 (-out.y, -out.x);
                auto sweep = std::atan2 (in.y, in.x) - startAngle;

                // Wrapping to -pi..pi picks the short way round, a quarter turn of ±pi/2 for the
                // right-angled corners used here, its sign following a left or right turn.
                while (sweep > juce::MathConstants<float>::pi)
                    sweep -= juce::MathConstants<float>::twoPi;
                while (sweep < -juce::MathConstants<float>::pi)
                    sweep += juce::MathConstants<float>::twoPi;

                constexpr int steps = 24;
                // Where the radius is below half the stroke, the inner edge collapses to the
                // centre and the piece becomes a quarter disc.
                const auto outer = r + half, inner = std::max (0.0f, r - half);
                const auto onCircle = [&] (float radiusHere, int k) {
                    const auto angle = startAngle + sweep * (float) k / (float) steps;
                    return centre + Point { std::cos (angle), std::sin (angle) } * radiusHere;
                };

                // The outline runs out along the outer arc and back along the inner one, so one
                // closed subpath bounds the ring.
                glyphPath.startNewSubPath (onCircle (outer, 0));

                for (int k = 1; k <= steps; ++k)
                    glyphPath.lineTo (onCircle (outer, k));

                for (int k = steps; k >= 0; --k)
                    glyphPath.lineTo (onCircle (inner, k));

                glyphPath.closeSubPath();
            }
        }

        /** A slanted bar with horizontal ends: from (x0, y0)–(x0 + width, y0) to (x1, y1)–(x1 + width, y1). */
        void addSlantBar (juce::Path& glyphPath, float x0, float y0, float x1, float y1, float width)
        {
            glyphPath.startNewSubPath (x0, y0);
            glyphPath.lineTo (x0 + width, y0);
            glyphPath.lineTo (x1 + width, y1);
            glyphPath.lineTo (x1, y1);
            glyphPath.closeSubPath();
        }

        void addStem (juce::Path& glyphPath)
        {
            glyphPath.addRectangle (0.0f, 0.0f, stroke, 1.0f);
        }
    }

    juce::Path glyph (char letter, float condense, float& advance)
    {
        juce::Path p;
        advance = 0.0f;

        switch (letter)
        {
            case 'V':
            {
                // Two diagonal arms from the top corners meeting in a flat foot 2 × foot wide at
                // the bottom.
                const auto w = 0.84f * condense, foot = 0.09f;
                const auto run = w * 0.5f - foot;
                // An arm leans run across per unit of height, so its horizontal width must be
                // stroke × sqrt(run² + 1) to keep its true thickness at stroke. With condense 1: w
                // 0.84, run 0.33, bar ≈ 0.221.
                const auto bar = stroke * std::sqrt (run * run + 1.0f);   // horizontal thickness
                // The inner edges start at x = bar and move run per unit of height, reaching the
                // middle at y = (w/2 − bar)/run; with condense 1 that is about 0.60.
                const auto crotch = (w * 0.5f - bar) / run;
                p.startNewSubPath (0.0f, 0.0f);
                p.lineTo (bar, 0.0f);
                p.lineTo (w * 0.5f, crotch);
                p.lineTo (w - bar, 0.0f);
                p.lineTo (w, 0.0f);
                p.lineTo (w * 0.5f + foot, 1.0f);
                p.lineTo (w * 0.5f - foot, 1.0f);
                p.closeSubPath();
                advance = w;
                break;
            }

            case 'E':
            {
                const auto w = 0.62f * condense;
                addStem (p);
                p.addRectangle (0.0f, 0.0f, w, stroke);
                // The middle arm is centred on half height and shorter than the other two.
                p.addRectangle (0.0f, 0.5f - half, w * 0.84f, stroke);
                p.addRectangle (0.0f, 1.0f - stroke, w, stroke);
                advance = w;
                break;
            }

            case 'S':
            {
                const auto w = 0.68f * condense;
                // One stroke: from the upper terminal at 0.34 up round the top, down the left to
                // the middle, across and down the right, along the bottom and up to the lower
                // terminal at 0.66.
                addStroke (p, { { w - half, 0.34f }, { w - half, half }, { half, half }, { half, 0.5f }, { w - half, 0.5f }, { w - half, 1.0f - half }, { half, 1.0f - half }, { half, 0.66f } },
                           0.2f);
                advance = w;
                break;
            }

            case 'K':
            {
                const auto w = 0.74f * condense, bar = 0.24f;
                addStem (p);
                addSlantBar (p, stroke - bar, 0.70f, w - bar, 0.0f, bar);
                // The x of the upper arm's left edge at height y, along the line from (stroke −
                // bar, 0.70) to (w − bar, 0), so the lower arm starts on the upper arm at y =
                // 0.46.
                const auto armLeftAt = [&] (float y) { return (stroke - bar) + (0.70f - y) / 0.70f * (w - stroke); };
                addSlantBar (p, armLeftAt (0.46f), 0.46f, w - bar, 1.0f, bar);
                advance = w;
                break;
            }

            case 'R':
            {
                const auto w = 0.70f * condense, bowlBottom = 0.54f, bar = 0.235f;
                addStem (p);
                // The bowl runs from the stem's centre across the top, down the right and back to
                // the stem at bowlBottom; the leg starts partway along that bottom.
                addStroke (p, { { half, half }, { w - half, half }, { w - half, bowlBottom }, { half, bowlBottom } }, 0.19f);
                addSlantBar (p, w * 0.36f, bowlBottom, w - bar, 1.0f, bar);
                advance = w;
                break;
            }

            case 'B':
            {
                // The upper bowl is 93% as wide as the lower.
                const auto w = 0.69f * condense, upper = w * 0.93f;
                addStem (p);
                addStroke (p, { { half, half }, { upper - half, half }, { upper - half, 0.5f }, { half, 0.5f } }, 0.17f);
                addStroke (p, { { half, 0.5f }, { w - half, 0.5f }, { w - half, 1.0f - half }, { half, 1.0f - half } }, 0.19f);
                advance = w;
                break;
            }

            default:
                break;
        }

        return p;
    }

    juce::Path word (const juce::String& text, float condense, float spacing, float slant)
    {
        juce::Path result;
        float x = 0.0f;

        for (int i = 0; i < text.length(); ++i)
        {
            float advance = 0.0f;
            const auto g = glyph ((char) text[i], condense, advance);
            result.addPath (g, juce::AffineTransform::translation (x, 0.0f));

            // The V's open sides make its neighbours look further away than they are.
            const auto beside = text[i] == 'V' || text[i + 1] == 'V';
            x += advance + spacing - (beside ? 0.07f : 0.0f);
        }

        // The shear gives x − slant·y, then the shift adds slant: the baseline (y = 1) stays put
        // and the top (y = 0) moves right by slant, so the word leans right and its bottom-left
        // stays at x = 0.
        result.applyTransform (juce::AffineTransform::shear (-slant, 0.0f).translated (slant, 0.0f));
        // Overlapping glyph parts would cancel where their windings oppose; uniform winding makes
        // them fill as their union.
        return raster::withUniformWinding (result);
    }
}
