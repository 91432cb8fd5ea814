#include "KnobStrip.h"

#include "ArtMath.h"

namespace art::knobstrip
{
    namespace
    {
        constexpr float ringInner = 40.0f;
        constexpr float capEdge = 39.1f;   // the tips of the scallops
        constexpr float notchDepth = 3.0f;
        constexpr int scallops = 18;
        constexpr float collarRadius = 24.0f;   // a low step around the centre disc
        constexpr float centreRadius = 22.0f;
        constexpr float startAngle = firstAngleDegrees * pi / 180.0f;
        constexpr float endAngle = (firstAngleDegrees + sweepDegrees) * pi / 180.0f;
        constexpr int samplesPerAxis = 4;

        const Vec3 keyLight = normalise ({ -0.55f, -0.7f, 0.55f });
        const Vec3 halfway = normalise (keyLight + Vec3 { 0.0f, 0.0f, 1.0f });
        const Vec3 chromeTint { 0.96f, 0.98f, 1.0f };

        struct Sample
        {
            Vec3 colour;
            float alpha = 0.0f;
        };

        /** The studio that the chrome ring mirrors: a soft box up to the left, a weaker one down
            to the right, a dim floor. `r` is a reflected direction, y pointing down. */
        float studio (Vec3 r)
        {
            const auto box = [&r] (float cx, float cy, float spread) {
                return std::exp (-((r.x - cx) * (r.x - cx) + (r.y - cy) * (r.y - cy)) / spread);
            };

            // Bright overhead, a dim floor.
            auto v = r.y < 0.0f ? 0.3f - 0.35f * r.y : mix (0.3f, 0.05f, smoothstep (0.0f, 0.4f, r.y));
            v += 2.2f * box (-0.5f, -0.62f, 0.07f);
            v += 0.9f * box (0.6f, 0.5f, 0.05f);
            return std::max (v, 0.015f);
        }

        Sample chromeRing (float r, Vec3 radial)
        {
            // A rounded inner lip, a conical face sloping outwards, a rounded outer edge.
            const auto w = clamp01 ((r - ringInner) / (outerRadius - ringInner));
            const auto a = w < 0.18f ? mix (-0.55f, 0.62f, w / 0.18f)
                : w < 0.8f           ? 0.62f
                                     : mix (0.62f, 0.95f, (w - 0.8f) / 0.2f);
            const auto n = normalise (radial * a + Vec3 { 0.0f, 0.0f, std::sqrt (1.0f - a * a) });
            const Vec3 mirrored { 2.0f * n.z * n.x, 2.0f * n.z * n.y, 2.0f * n.z * n.z - 1.0f };

            auto v = studio (mirrored);
            v *= 0.92f + 0.08f * valueNoise (r * 7.0f, 3.0f, 5u);   // lathe marks
            v *= mix (0.35f, 1.0f, smoothstep (outerRadius, outerRadius - 0.8f, r));
            v *= mix (0.55f, 1.0f, smoothstep (ringInner, ringInner + 0.6f, r));
            const auto specular = std::pow (std::max (0.0f, dot (n, halfway)), 60.0f);
            return { chromeTint * v + Vec3 { 0.7f * specular }, 1.0f };
        }

        Sample cap (float x, float y, float r, Vec3 radial, float phi, float pointer)
        {
            const auto turn = 0.5f - 0.5f * std::cos ((float) scallops * (phi - pointer));
            const auto edge = capEdge - notchDepth * turn * turn * turn;

            if (r > edge)
            {
                // The dark gap under the ring, with the scallops' walls catching a little light.
                const auto wall = std::max (0.0f, -(radial.x * keyLight.x + radial.y * keyLight.y));
                return { Vec3 { 0.006f + 0.05f * wall * smoothstep (capEdge - notchDepth, capEdge, r) }, 1.0f };
            }

            // A satin black cap whose rim and collar are rounded off.
            float slope = 0.0f;
            const auto fromEdge = edge - r;

            if (fromEdge < 2.4f)
                slope = 1.3f * (1.0f - fromEdge / 2.4f);
            else if (r < collarRadius)
                slope = -0.9f * (1.0f - (r - centreRadius) / (collarRadius - centreRadius));

            const auto n = normalise (radial * slope + Vec3 { 0.0f, 0.0f, 1.0f });
            const auto diffuse = std::max (0.0f, dot (n, keyLight));
            const auto sheen = std::exp (-((x + 13.0f) * (x + 13.0f) + (y + 15.0f) * (y + 15.0f)) / 260.0f);
            auto v = 0.022f * (0.4f + 1.1f * diffuse) + 0.025f * sheen;
            v += 0.2f * std::pow (std::max (0.0f, dot (n, halfway)), 16.0f) * (std::abs (slope) > 0.0f ? 1.0f : 0.15f);
            return { Vec3 { v * 0.97f, v * 0.99f, v * 1.03f }, 1.0f };
        }

        /** How far (x, y) lies from the pointer line, a bar with round ends along the pointer's
            direction from pointerInner to pointerOuter. */
        float distanceFromPointer (float x, float y, float pointer)
        {
            const auto ux = std::sin (pointer), uy = -std::cos (pointer);
            const auto along = std::clamp (x * ux + y * uy, pointerInner, pointerOuter);
            const auto dx = x - along * ux, dy = y - along * uy;
            return std::sqrt (dx * dx + dy * dy);
        }

        /** The black centre disc with its track: lit from the start of the travel to the pointer,
            faintly visible for the rest, black in the gap at the bottom. */
        Sample valueArc (float r, float phi, float pointer)
        {
            if (r < arcInner || r > arcOuter || phi < startAngle || phi > endAngle)
                return { Vec3 { 0.0f }, 1.0f };

            // Brightest mid-band, so the arc reads as a lit strip rather than a flat ring.
            const auto across = 1.0f - std::abs (2.0f * (r - arcInner) / (arcOuter - arcInner) - 1.0f);
            const auto lit = phi <= pointer;
            const auto level = lit ? mix (0.45f, 0.8f, across) : 0.018f;
            return { Vec3 { level * 0.94f, level * 0.97f, level }, 1.0f };
        }

        Sample knobAt (float x, float y, float pointer)
        {
            const auto r = std::sqrt (x * x + y * y);

            if (r > outerRadius)
                return {};

            const auto radial = r > 1.0e-4f ? Vec3 { x / r, y / r, 0.0f } : Vec3 { 0.0f, -1.0f, 0.0f };

            if (r >= ringInner)
                return chromeRing (r, radial);

            const auto phi = std::atan2 (x, -y);

            if (r < centreRadius)
                return valueArc (r, phi, pointer);

            auto sample = cap (x, y, r, radial, phi, pointer);
            const auto d = distanceFromPointer (x, y, pointer);

            if (d < pointerHalfWidth)
                sample.colour = Vec3 { 0.97f };
            else
                sample.colour += Vec3 { 0.1f * std::exp (-(d - pointerHalfWidth) * (d - pointerHalfWidth) / 3.0f) };

            return sample;
        }
    }

    juce::Image render()
    {
        juce::Image strip (juce::Image::ARGB, frameSize, frameSize * frameCount, true);
        const auto centre = 0.5f * (float) frameSize;
        const auto weight = 1.0f / (float) (samplesPerAxis * samplesPerAxis);

        for (int frame = 0; frame < frameCount; ++frame)
        {
            const auto pointer = pointerAngleDegrees (frame) * pi / 180.0f;

            for (int py = 0; py < frameSize; ++py)
            {
                for (int px = 0; px < frameSize; ++px)
                {
                    Vec3 premultiplied { 0.0f };
                    float alpha = 0.0f;

                    for (int sy = 0; sy < samplesPerAxis; ++sy)
                    {
                        for (int sx = 0; sx < samplesPerAxis; ++sx)
                        {
                            const auto x = (float) px + ((float) sx + 0.5f) / (float) samplesPerAxis - centre;
                            const auto y = (float) py + ((float) sy + 0.5f) / (float) samplesPerAxis - centre;
                            const auto s = knobAt (x, y, pointer);
                            premultiplied += linearToSrgb (clamp01 (s.colour)) * s.alpha;
                            alpha += s.alpha;
                        }
                    }

                    premultiplied *= weight;
                    alpha *= weight;

                    if (alpha <= 0.0f)
                        continue;

                    const auto straight = premultiplied / alpha;
                    strip.setPixelAt (px, frame * frameSize + py,
                                      juce::Colour::fromFloatRGBA (straight.x, straight.y, straight.z, alpha));
                }
            }
        }

        return strip;
    }
}
