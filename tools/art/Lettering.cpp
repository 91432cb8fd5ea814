/*
 * Paints a chrome wordmark over a picture that already holds the backdrop: first a swelling band,
 * then two extruded words, then three additive star glints, with later pieces covering earlier
 * ones where they overlap. drawPiece runs each piece through the same three passes: a two-layer
 * blurred shadow of the face plus its extrusion, the extruded sides shaded from the distance
 * outside the face, and the face itself shaded as a rounded height field that mirrors a
 * one-dimensional corridor environment. Shapes are built in design units and converted to pixels
 * only when rasterised through Canvas.
 */
#include "Lettering.h"

#include "Canvas.h"
#include "Letters.h"
#include "Raster.h"

namespace art::lettering
{
    namespace
    {
        using Point = juce::Point<float>;

        // Centre of every extrusion: pieces shrink towards this point to suggest depth.
        const Point vanishing { Canvas::vanishingX, Canvas::vanishingY };
        // Distance fields are measured in design units, so central differences across neighbouring
        // pixels divide by two of these steps.
        constexpr float unitX = 1.0f / Canvas::pixelsPerUnitX;   // one pixel, in design units
        constexpr float unitY = 1.0f / Canvas::pixelsPerUnitY;

        const Vec3 skyTint { 0.90f, 0.95f, 1.04f };
        const Vec3 groundTint { 1.03f, 0.99f, 0.94f };
        const Vec3 steelTint { 0.94f, 0.97f, 1.0f };
        const Vec3 keyLight = normalise ({ -0.45f, -0.75f, 0.6f });

        /** One chrome piece of the wordmark, in design units. */
        struct Piece
        {
            juce::Path face;
            // Distance inside the outline over which rimProfile lifts the face to its plateau.
            float bevel = 4.0f;   // width of the rounded rim
            float depth = 0.06f;   // extrusion, as a fraction of the distance to the vanishing point
            bool tube = false;   // a band: its reflections follow the surface only
            // Word faces map design y to the environment coordinate via (y - top) / capHeight;
            // tubes ignore both fields.
            float top = 0.0f;   // for words: the line that the mirror gradient spans
            float capHeight = 1.0f;
        };

        /** A piece of chrome in a corridor: dim grey overhead, brightest at the horizon, a dark
            horizon line and the floor rising again towards the bottom. `u` runs from 0 (top of
            a letter) to 1 (its foot). */
        Vec3 environment (float u)
        {
            struct Stop
            {
                float u, v;
            };
            // Stops must stay sorted by u; the fall from 1.0 at 0.49 to 0.13 at 0.515 is the dark
            // horizon line. Example: u = 0.35 lies between 0.2 and 0.49, t = 0.15 / 0.29 ≈ 0.52, v
            // ≈ 0.74 + 0.26 × 0.52 ≈ 0.87.
            static const Stop stops[] = { { -0.6f, 0.34f }, { -0.1f, 0.5f }, { 0.2f, 0.74f }, { 0.49f, 1.0f }, { 0.515f, 0.13f }, { 0.6f, 0.09f }, { 0.8f, 0.3f }, { 1.0f, 0.6f }, { 1.5f, 0.72f } };
            float v = stops[0].v;

            // Above the last stop the last value holds; below the first, the loop's first step
            // clamps t to 0 and returns stops[0].v.
            if (u >= stops[std::size (stops) - 1].u)
                v = stops[std::size (stops) - 1].v;
            else
                for (size_t i = 1; i < std::size (stops); ++i)
                    if (u < stops[i].u)
                    {
                        const auto t = clamp01 ((u - stops[i - 1].u) / (stops[i].u - stops[i - 1].u));
                        v = mix (stops[i - 1].v, stops[i].v, t);
                        break;
                    }

            // The tint switches at 0.5, hidden inside the horizon drop.
            return (u < 0.5f ? skyTint : groundTint) * v;
        }

        // Scales about the vanishing point: a point 100 units from it at scale 0.94 ends 94 units
        // from it; scale 1 leaves the path unchanged.
        juce::Path scaledTowardsVanishingPoint (const juce::Path& path, float scale)
        {
            auto copy = path;
            copy.applyTransform (juce::AffineTransform::translation (-vanishing.x, -vanishing.y)
                                     .scaled (scale)
                                     .translated (vanishing.x, vanishing.y));
            return copy;
        }

        /** The solid that the face sweeps out on its way back towards the vanishing point. */
        juce::Path extrusion (const Piece& piece)
        {
            juce::Path solid;
            constexpr int steps = 56;

            // 57 copies from full size down to 1 - depth, stacked into one path, stand in for the
            // swept solid.
            for (int i = 0; i <= steps; ++i)
                solid.addPath (scaledTowardsVanishingPoint (piece.face, 1.0f - piece.depth * (float) i / (float) steps));

            return solid;
        }

        // The offset is in design units and is applied before the conversion to pixels.
        FloatPlane coverageOf (const juce::Path& designPath, float dx = 0.0f, float dy = 0.0f)
        {
            auto p = designPath;
            p.applyTransform (juce::AffineTransform::translation (dx, dy).followedBy (Canvas::toPixels()));
            return raster::coverage (p, Canvas::width, Canvas::height);
        }

        void darken (RgbBuffer& picture, const FloatPlane& shadow, float strength)
        {
            for (size_t i = 0; i < picture.pixels.size(); ++i)
                picture.pixels[i] *= 1.0f - strength * clamp01 (shadow.values[i]);
        }

        void castShadow (RgbBuffer& picture, const juce::Path& silhouette)
        {
            // A tight contact shadow and a wider, softer one, each darkening multiplicatively;
            // where both are full the picture keeps 0.45 × 0.5 = 0.225 of its value.
            auto contact = coverageOf (silhouette, 3.0f, 5.0f);
            raster::blur (contact, 10, 7);
            darken (picture, contact, 0.55f);

            auto soft = coverageOf (silhouette, 8.0f, 13.0f);
            raster::blur (soft, 40, 28);
            darken (picture, soft, 0.5f);
        }

        void drawSides (RgbBuffer& picture, const Piece& piece, const FloatPlane& faceCover)
        {
            // This coverage includes the face area too; drawFace paints over it afterwards.
            const auto sides = coverageOf (extrusion (piece));
            // The gradient of the outside distance points away from the face, which serves as the
            // side wall's facing direction.
            const auto away = raster::distanceOutside (faceCover, unitX, unitY);
            const auto light = Point { -0.3f, -1.0f } / std::sqrt (1.09f);

            // Border pixels are skipped so the central differences stay inside the planes.
            for (int y = 1; y < Canvas::height - 1; ++y)
            {
                for (int x = 1; x < Canvas::width - 1; ++x)
                {
                    const auto cover = sides.at (x, y);

                    if (cover <= 0.0f)
                        continue;

                    const auto gx = (away.at (x + 1, y) - away.at (x - 1, y)) / (2.0f * unitX);
                    const auto gy = (away.at (x, y + 1) - away.at (x, y - 1)) / (2.0f * unitY);
                    const auto g = std::sqrt (gx * gx + gy * gy);
                    const Point facing = g > 1.0e-4f ? Point { gx / g, gy / g } : Point { 0.0f, -1.0f };
                    const auto at = Canvas::toDesign ((float) x + 0.5f, (float) y + 0.5f);
                    // Approximate length of the extrusion at this pixel, at least one unit; back
                    // runs 0 at the face to 1 at the far end and darkens up to 60 percent.
                    const auto reach = std::max (1.0f, at.getDistanceFrom (vanishing) * piece.depth);
                    const auto back = clamp01 (away.at (x, y) / reach);

                    // Maps the facing-to-light dot into 0..1; a wall facing straight up gives
                    // about 0.5 + 0.5 × 0.958 ≈ 0.98.
                    const auto lit = 0.5f + 0.5f * (facing.x * light.x + facing.y * light.y);
                    auto value = mix (0.07f, 0.62f, lit * lit) * (1.0f - 0.6f * back);
                    // Adds up to 0.55 right against the face, about 0.2 once one unit away.
                    value += 0.55f * std::exp (-away.at (x, y) * 1.6f) * (0.4f + 0.6f * lit);   // lit front edge
                    value *= 0.95f + 0.08f * valueNoise (at.x * 0.5f + at.y * 0.2f, back * 6.0f, 97u);   // brushing

                    auto& pixel = picture.at (x, y);
                    pixel = mix (pixel, steelTint * value, cover);
                }
            }
        }

        // Quadratic ease-out: 0 at the outline, 1 from s = 1 inwards, steepest at the edge; s =
        // 0.5 gives 0.75.
        float rimProfile (float s)
        {
            s = clamp01 (s);
            return 1.0f - (1.0f - s) * (1.0f - s);
        }

        void drawFace (RgbBuffer& picture, const Piece& piece, const FloatPlane& faceCover)
        {
            // Blurring the inside distance rounds the rim's corners, more strongly for tubes.
            auto inside = raster::distanceInside (faceCover, unitX, unitY);
            raster::blur (inside, piece.tube ? 4 : 2, piece.tube ? 3 : 2);

            FloatPlane height (Canvas::width, Canvas::height);
            const auto rise = piece.bevel * 0.8f;

            // Height rises from 0 at the outline to 0.8 × bevel at one bevel inside, and is flat
            // beyond.
            for (size_t i = 0; i < height.values.size(); ++i)
                height.values[i] = rise * rimProfile (inside.values[i] / piece.bevel);

            const auto halfway = normalise (keyLight + Vec3 { 0.0f, 0.0f, 1.0f });

            for (int y = 1; y < Canvas::height - 1; ++y)
            {
                for (int x = 1; x < Canvas::width - 1; ++x)
                {
                    const auto cover = faceCover.at (x, y);

                    if (cover <= 0.0f)
                        continue;

                    const auto hx = (height.at (x + 1, y) - height.at (x - 1, y)) / (2.0f * unitX);
                    const auto hy = (height.at (x, y + 1) - height.at (x, y - 1)) / (2.0f * unitY);
                    const auto n = normalise ({ -hx, -hy, 1.0f });
                    // Reflection of a ray looking straight into the picture; on the flat plateau
                    // it is (0, 0, 1), so only position moves u there.
                    const Vec3 mirrored { 2.0f * n.z * n.x, 2.0f * n.z * n.y, 2.0f * n.z * n.z - 1.0f };
                    const auto at = Canvas::toDesign ((float) x + 0.5f, (float) y + 0.5f);

                    float u;

                    // A tube's u comes from its reflection alone; the flat middle sits at 0.42,
                    // just above the bright horizon.
                    if (piece.tube)
                        u = 0.42f + 0.75f * mirrored.y;
                    else
                        u = (at.y - piece.top) / piece.capHeight + 0.6f * mirrored.y;

                    // A cosine ripple of up to ±7 percent across the reflection and along x.
                    auto colour = environment (u) * (0.93f + 0.07f * std::cos (mirrored.x * 3.0f + at.x * 0.01f));
                    // After normalising, keyLight.z ≈ 0.566; a flat spot has dot equal to that, so
                    // the factor is 0.8 + 0.2 × 0.6 = 0.92.
                    colour *= 0.8f + 0.2f * dot (n, keyLight) / std::max (keyLight.z, 0.1f) * 0.6f;

                    const auto specular = std::max (0.0f, dot (n, halfway));
                    // A broad lobe plus a tight glint lobe, the tight one weaker on tubes.
                    colour += Vec3 { 0.85f * std::pow (specular, 28.0f) + (piece.tube ? 0.25f : 0.6f) * std::pow (specular, 220.0f) };

                    // A thin dark line where the rim meets the sides keeps the outline crisp.
                    colour *= mix (0.35f, 1.0f, smoothstep (0.0f, 1.1f, inside.at (x, y)));

                    auto& pixel = picture.at (x, y);
                    pixel = mix (pixel, colour, cover);
                }
            }
        }

        void drawPiece (RgbBuffer& picture, const Piece& piece)
        {
            // The shadow is cast from the extrusion plus the face, so it covers the whole solid.
            auto silhouette = extrusion (piece);
            silhouette.addPath (piece.face);
            castShadow (picture, silhouette);

            // One face coverage feeds both the side and the face pass.
            const auto faceCover = coverageOf (piece.face);
            drawSides (picture, piece, faceCover);
            drawFace (picture, piece, faceCover);
        }

        /** A star-shaped glint where a light catches the chrome. */
        void addGlint (RgbBuffer& picture, Point centre, float size, float strength)
        {
            // The pixel box spans size design units each way, clipped to the canvas.
            const auto reach = size * 1.0f;
            const auto x0 = std::max (0, (int) ((centre.x - reach) * Canvas::pixelsPerUnitX));
            const auto x1 = std::min (Canvas::width - 1, (int) ((centre.x + reach) * Canvas::pixelsPerUnitX));
            const auto y0 = std::max (0, (int) ((centre.y - reach) * Canvas::pixelsPerUnitY));
            const auto y1 = std::min (Canvas::height - 1, (int) ((centre.y + reach) * Canvas::pixelsPerUnitY));

            for (int y = y0; y <= y1; ++y)
            {
                for (int x = x0; x <= x1; ++x)
                {
                    const auto p = Canvas::toDesign ((float) x + 0.5f, (float) y + 0.5f) - centre;
                    const auto r2 = p.x * p.x + p.y * p.y;
                    // A round core and a wider halo, then long horizontal, shorter vertical and
                    // two faint diagonal streaks whose lengths scale with size; the sum is added
                    // without clamping.
                    auto v = std::exp (-r2 / (2.0f * 1.3f * 1.3f)) + 0.35f * std::exp (-r2 / (2.0f * 5.0f * 5.0f));
                    v += std::exp (-std::abs (p.y) / 0.45f) * std::exp (-std::abs (p.x) / (size * 0.28f));
                    v += 0.7f * std::exp (-std::abs (p.x) / 0.45f) * std::exp (-std::abs (p.y) / (size * 0.18f));
                    const auto d1 = (p.x + p.y) * 0.7071f, d2 = (p.x - p.y) * 0.7071f;
                    v += 0.25f * std::exp (-std::abs (d1) / 0.4f) * std::exp (-std::abs (d2) / (size * 0.08f));
                    v += 0.25f * std::exp (-std::abs (d2) / 0.4f) * std::exp (-std::abs (d1) / (size * 0.08f));
                    picture.at (x, y) += Vec3 { 0.95f, 0.97f, 1.0f } * (v * strength);
                }
            }
        }

        //==============================================================================
        /** A ribbon along a Catmull-Rom curve through `points`, swelling from fine points at both
            ends to `widest` in the middle. */
        juce::Path ribbon (const std::vector<Point>& points, float widest)
        {
            // Indices clamp at both ends, so the first and last segments repeat their endpoints as
            // outer control points; ten points give nine segments and 361 centre points.
            const auto segments = (int) points.size() - 1;
            const auto at = [&] (int i) { return points[(size_t) std::clamp (i, 0, segments)]; };
            std::vector<Point> centre;

            for (int s = 0; s < segments; ++s)
            {
                const auto p0 = at (s - 1), p1 = at (s), p2 = at (s + 1), p3 = at (s + 2);

                for (int k = 0; k < 40; ++k)
                {
                    const auto t = (float) k / 40.0f, t2 = t * t, t3 = t2 * t;
                    // Catmull-Rom in matrix form; at t = 0 it returns p1, so each segment starts
                    // on a control point.
                    centre.push_back ((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2
                                       + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3)
                                      * 0.5f);
                }
            }

            // k never reaches 40, so the curve's last point is added here.
            centre.push_back (points.back());

            // Cumulative arc length, so the width follows distance along the curve rather than
            // sample index.
            std::vector<float> distance (centre.size(), 0.0f);

            for (size_t i = 1; i < centre.size(); ++i)
                distance[i] = distance[i - 1] + centre[i].getDistanceFrom (centre[i - 1]);

            std::vector<Point> left, right;

            for (size_t i = 0; i < centre.size(); ++i)
            {
                // Central difference for the tangent, one-sided at the two ends.
                const auto a = centre[i == 0 ? 0 : i - 1], b = centre[std::min (i + 1, centre.size() - 1)];
                auto tangent = b - a;
                tangent /= std::max (tangent.getDistanceFromOrigin(), 1.0e-6f);
                const Point normal { -tangent.y, tangent.x };
                const auto t = distance[i] / distance.back();
                // Zero at both tips; the peak falls where t^0.85 = 0.5, about t ≈ 0.44, and the
                // 0.55 power widens the middle. Half-width runs from 0.3 at the tips to widest /
                // 2.
                const auto swell = std::pow (std::max (0.0f, std::sin (pi * std::pow (t, 0.85f))), 0.55f);
                const auto halfWidth = 0.5f * (0.6f + (widest - 0.6f) * swell);
                left.push_back (centre[i] + normal * halfWidth);
                right.push_back (centre[i] - normal * halfWidth);
            }

            // The outline runs out along the left edge and back along the right.
            juce::Path path;
            path.startNewSubPath (left.front());

            for (size_t i = 1; i < left.size(); ++i)
                path.lineTo (left[i]);

            for (auto i = right.size(); i-- > 0;)
                path.lineTo (right[i]);

            path.closeSubPath();
            return raster::withUniformWinding (path);
        }

        Piece wordPiece (const juce::String& text, float left, float top, float capHeight, float condense)
        {
            Piece piece;
            piece.face = letters::word (text, condense, 0.12f, 0.17f);
            // The word is scaled by capHeight and its origin moved to (left, top); for capHeight
            // 126 the bevel becomes 5.04 units.
            piece.face.applyTransform (juce::AffineTransform::scale (capHeight).translated (left, top));
            piece.bevel = capHeight * 0.04f;
            piece.depth = 0.058f;
            piece.top = top;
            piece.capHeight = capHeight;
            return piece;
        }
    }

    void composite (RgbBuffer& picture)
    {
        // A shallow extrusion and tube shading for the band.
        Piece band;
        band.face = ribbon ({ { 10.0f, 458.0f }, { 140.0f, 462.0f }, { 290.0f, 452.0f }, { 372.0f, 424.0f }, { 402.0f, 352.0f }, { 428.0f, 262.0f }, { 474.0f, 196.0f }, { 560.0f, 168.0f }, { 720.0f, 160.0f }, { 884.0f, 158.0f } },
                            17.0f);
        band.bevel = 5.0f;
        band.depth = 0.025f;
        band.tube = true;
        drawPiece (picture, band);

        // Drawn after the band, so the words and their shadows lie over it.
        drawPiece (picture, wordPiece ("VESK", 26.0f, 288.0f, 126.0f, 0.8f));
        drawPiece (picture, wordPiece ("REVERB", 490.0f, 42.0f, 97.0f, 0.8f));

        // Glints come last so they brighten whatever lies beneath.
        addGlint (picture, { 50.0f, 292.0f }, 34.0f, 0.75f);
        addGlint (picture, { 838.0f, 47.0f }, 26.0f, 0.6f);
        addGlint (picture, { 436.0f, 243.0f }, 20.0f, 0.45f);
    }
}
