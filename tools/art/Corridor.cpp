/*
 * Ray-casts a straight corridor into linear-light colour per pixel: concrete walls, floor and
 * ceiling, steel frames at a fixed spacing, and a row of ceiling light panels. render sends one
 * ray per subsample from the vanishing point. trace finds the first surface by intersecting two
 * nested boxes and the repeating frame planes. shade then picks a material, normal and emission
 * for that surface, gathers light from nearby panels, and applies occlusion and fog. All geometry
 * comes from the constants at the top, so changing the spacing or depth moves the frames, panels,
 * formwork grooves and occlusion together.
 */
#include "Corridor.h"

#include "Canvas.h"

#include <tuple>

namespace art::corridor
{
    namespace
    {
        // World units are roughly metres: the camera sits at the origin looking down +z, y up.
        constexpr float focal = 430.0f;   // in design units
        // The walls sit at x = ±1.75.
        constexpr float halfWidth = 1.75f;
        constexpr float floorY = -1.0f;
        constexpr float ceilingY = 1.3f;
        // z of the first frame's front face; later fronts follow every frameSpacing.
        constexpr float frameStart = 1.15f;
        constexpr float frameSpacing = 2.4f;
        // Thickness of each frame along z.
        constexpr float frameDepth = 0.26f;
        constexpr float frameInset = 0.16f;   // frames stand proud of the walls and ceiling
        // Rays reaching beyond this depth hit a dark far wall.
        constexpr float endZ = 90.0f;
        // Depth at which fog leaves 1/e (about 37%) of the surface colour.
        constexpr float fogDistance = 15.0f;

        constexpr float lightHalfWidth = 0.15f;   // one row of panels down the middle of the ceiling
        constexpr float lightMargin = 0.40f;   // between a light panel and the frames
        // Split evenly over the three sample points of each panel.
        constexpr float lightPower = 0.8f;
        constexpr float lightEmission = 7.0f;
        // Added to the panels' diffuse light before albedo and occlusion are applied.
        constexpr float ambient = 0.012f;

        // Height of the handrail's centre line.
        constexpr float railY = -0.42f;
        constexpr float railRadius = 0.03f;

        const Vec3 lightColour { 0.93f, 0.97f, 1.04f };
        const Vec3 concreteTint { 1.0f, 0.985f, 0.96f };
        const Vec3 steelTint { 0.95f, 0.97f, 1.0f };
        const Vec3 fogColour { 0.0025f, 0.0029f, 0.0036f };

        enum class Surface
        {
            leftWall,
            rightWall,
            floor,
            ceiling,
            frameFront,
            frameInner,
            farEnd
        };

        // position is the hit in world units; normal is the face normal before any bump from the
        // material.
        struct Hit
        {
            Surface surface = Surface::farEnd;
            Vec3 position, normal;
        };

        struct BoxHit
        {
            // The ray parameter at exit, which equals depth because the ray's z component is 1.
            float t = 0.0f;
            bool sideWall = false;
        };

        /** Where a ray from the origin (with z component 1) leaves the box |x| < hw, low < y < high. */
        BoxHit leaveBox (Vec3 d, float hw, float low, float high)
        {
            // 1e9 means that pair of planes is never reached, so the other pair wins.
            float tx = 1.0e9f, ty = 1.0e9f;

            if (d.x > 0.0f)
                tx = hw / d.x;
            else if (d.x < 0.0f)
                tx = -hw / d.x;

            if (d.y > 0.0f)
                ty = high / d.y;
            else if (d.y < 0.0f)
                ty = low / d.y;

            // On a tie the floor or ceiling is chosen.
            return tx < ty ? BoxHit { tx, true } : BoxHit { ty, false };
        }

        // Points back into the corridor, away from the side the ray was heading to.
        Vec3 inwardNormal (Vec3 d, bool sideWall)
        {
            if (sideWall)
                return { d.x > 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f };

            return { 0.0f, d.y > 0.0f ? -1.0f : 1.0f, 0.0f };
        }

        Hit trace (Vec3 d)
        {
            const auto outer = leaveBox (d, halfWidth, floorY, ceilingY);
            // The inner box is the frames' opening, inset at the sides and top but sharing the
            // floor, since frames stand on it.
            const auto inner = leaveBox (d, halfWidth - frameInset, floorY, ceilingY - frameInset);
            Hit hit;
            float z = outer.t;
            hit.normal = inwardNormal (d, outer.sideWall);

            if (! outer.sideWall)
                hit.surface = d.y > 0.0f ? Surface::ceiling : Surface::floor;
            else
                hit.surface = d.x > 0.0f ? Surface::rightWall : Surface::leftWall;

            // A ray leaving the opening through the floor also leaves the outer box through the
            // floor, so it never meets a frame.
            const bool innerIsFloor = ! inner.sideWall && d.y < 0.0f;

            if (! innerIsFloor)
            {
                // k is the frame whose front lies at or before the point where the ray leaves the
                // opening. For example, inner.t = 3.7 gives k = 1 and frameZ = 3.55.
                const auto k = (int) std::floor ((inner.t - frameStart) / frameSpacing);
                const auto frameZ = frameStart + (float) k * frameSpacing;

                // The exit lies within that frame's depth (3.7 - 3.55 = 0.15 ≤ 0.26), so the ray
                // meets the frame's inner face.
                if (k >= 0 && inner.t - frameZ <= frameDepth)
                {
                    z = inner.t;
                    hit.surface = Surface::frameInner;
                    hit.normal = inwardNormal (d, inner.sideWall);
                }
                else
                {
                    // Otherwise the ray passes the gap between the walls and the opening until the
                    // next frame's front. max keeps rays that exit before the first frame (k < 0)
                    // meeting frame 0. For example, inner.t = 4.0 gives nextZ = 5.95.
                    const auto nextZ = frameStart + (float) std::max (k + 1, 0) * frameSpacing;

                    if (nextZ < outer.t)
                    {
                        z = nextZ;
                        hit.surface = Surface::frameFront;
                        hit.normal = { 0.0f, 0.0f, -1.0f };
                    }
                }
            }

            if (z > endZ)
            {
                z = endZ;
                hit.surface = Surface::farEnd;
                hit.normal = { 0.0f, 0.0f, -1.0f };
            }

            // Because the direction's z is 1, scaling by the depth gives the world point.
            hit.position = d * z;
            return hit;
        }

        //==============================================================================
        /** Exposed concrete: cloudy tone, fine grain, run-off streaks and pores. `detail`
            fades the fine structure where a pixel covers too much surface to show it. */
        float concrete (float a, float b, float detail, std::uint32_t seed)
        {
            // Builds the tone from cloudy fbm around 0.78 and fine grain scaled by detail. Streaks
            // come from noise stretched along b, which is height on the walls. Pores come from
            // high-frequency noise above 0.84. The 0.05 floor keeps the tone from reaching black
            // or going negative.
            auto tone = 0.78f + 0.9f * (fbm (a * 0.7f, b * 0.7f, 4, seed) - 0.5f);
            tone *= 1.0f + detail * 0.5f * (fbm (a * 5.0f, b * 5.0f, 3, seed + 5u) - 0.5f);
            tone *= 1.0f - 0.45f * smoothstep (0.52f, 0.72f, fbm (a * 2.6f, b * 0.28f, 3, seed + 9u));
            tone *= 1.0f - detail * 0.25f * smoothstep (0.84f, 0.97f, valueNoise (a * 38.0f, b * 38.0f, seed + 21u));
            return std::max (tone, 0.05f);
        }

        /** A groove of the given half width around `centre`: 1 away from it, darker inside. */
        float groove (float v, float centre, float halfWidthOfGroove)
        {
            // Returns 0.35 within 0.4 of the half width from the centre, rising to 1 at the half
            // width.
            return mix (0.35f, 1.0f, smoothstep (halfWidthOfGroove * 0.4f, halfWidthOfGroove, std::abs (v - centre)));
        }

        /** Position inside the repeating frame bays: the bay's index and the distance from its
            first frame's front. */
        void bayOf (float z, int& bay, float& along)
        {
            // along always falls in [0, frameSpacing), and bay is negative before the first frame;
            // along below frameDepth lies inside a frame.
            bay = (int) std::floor ((z - frameStart) / frameSpacing);
            along = z - (frameStart + (float) bay * frameSpacing);
        }

        float lightCentreZ (int bay)
        {
            // The middle of the open stretch between one frame's back and the next front. For
            // example, bay 0 gives 1.15 + 0.26 + 1.07 = 2.48.
            return frameStart + (float) bay * frameSpacing + frameDepth + 0.5f * (frameSpacing - frameDepth);
        }

        // 1.07 - 0.40 = 0.67, the panel's half length along z.
        constexpr float lightHalfLength = 0.5f * (frameSpacing - frameDepth) - lightMargin;

        /** The glow of the ceiling panels at a point of the ceiling plane, with edges softened by `blur`. */
        float panelEmission (float x, float z, float blur)
        {
            int bay = 0;
            float along = 0.0f;
            bayOf (z, bay, along);

            const auto dz = std::abs (z - lightCentreZ (bay));
            const auto dx = std::abs (x);
            // Keeps at least a 0.006 soft edge even when blur is zero; the falling smoothsteps
            // give 1 inside the panel and 0 outside.
            const auto soft = std::max (blur, 0.006f);
            return smoothstep (lightHalfWidth + soft, lightHalfWidth - soft, dx)
                * smoothstep (lightHalfLength + soft, lightHalfLength - soft, dz);
        }

        /** Diffuse light and steel-like highlights from the panels near `p`. */
        void gatherLight (Vec3 p, Vec3 n, Vec3 view, float shininess, float& diffuse, float& specular)
        {
            int bay = 0;
            float along = 0.0f;
            bayOf (p.z, bay, along);
            diffuse = 0.0f;
            specular = 0.0f;

            // Sums the panels of the six bays on each side of the point, but never from earlier
            // than bay -2.
            for (int b = std::max (bay - 6, -2); b <= bay + 6; ++b)
            {
                {
                    for (int part = -1; part <= 1; ++part)
                    {
                        // Each panel acts as three points, at its centre and at ±0.6 of its half
                        // length, placed 0.01 below the ceiling.
                        const Vec3 light { 0.0f, ceilingY - 0.01f, lightCentreZ (b) + (float) part * 0.6f * lightHalfLength };
                        const auto toLight = light - p;
                        const auto r2 = dot (toLight, toLight);
                        const auto l = toLight / std::sqrt (r2);
                        const auto facing = std::max (0.0f, l.y);   // the panels shine downwards
                        // Inverse-square falloff with 0.25 added to stay finite near a light. l.y
                        // gives zero for points above a light.
                        const auto power = lightPower / 3.0f * facing / (r2 + 0.25f);
                        diffuse += power * std::max (0.0f, dot (n, l));

                        if (shininess > 0.0f)
                        {
                            // Blinn-Phong half vector between the light and the eye.
                            const auto h = normalise (l + view);
                            specular += power * std::pow (std::max (0.0f, dot (n, h)), shininess);
                        }
                    }
                }
            }
        }

        /** How open a point is: darker into the corners between walls, floor, ceiling and frames. */
        float occlusion (const Hit& hit)
        {
            const auto& p = hit.position;
            float ao = 1.0f;

            switch (hit.surface)
            {
                case Surface::leftWall:
                case Surface::rightWall:
                {
                    // Each factor drops near a neighbouring surface: on walls, 0.35 at the floor,
                    // rising to full strength 0.7 above it.
                    ao *= mix (0.35f, 1.0f, smoothstep (0.0f, 0.7f, p.y - floorY));
                    ao *= mix (0.55f, 1.0f, smoothstep (0.0f, 0.5f, ceilingY - p.y));
                    int bay = 0;
                    float along = 0.0f;
                    bayOf (p.z, bay, along);
                    // The distance to the nearer frame in the bay: past the back of this one or up
                    // to the front of the next.
                    const auto gap = std::min (along - frameDepth, frameSpacing - along);
                    ao *= mix (0.45f, 1.0f, smoothstep (0.0f, 0.45f, gap));
                    break;
                }
                case Surface::floor:
                    ao *= mix (0.35f, 1.0f, smoothstep (0.0f, 0.7f, halfWidth - std::abs (p.x)));
                    break;
                case Surface::ceiling:
                {
                    ao *= mix (0.5f, 1.0f, smoothstep (0.0f, 0.5f, halfWidth - std::abs (p.x)));
                    int bay = 0;
                    float along = 0.0f;
                    bayOf (p.z, bay, along);
                    const auto gap = std::min (along - frameDepth, frameSpacing - along);
                    ao *= mix (0.5f, 1.0f, smoothstep (0.0f, 0.4f, gap));
                    break;
                }
                case Surface::frameFront:
                {
                    // The distance to the outer walls or ceiling, where the frame meets them.
                    const auto toOuter = std::min (halfWidth - std::abs (p.x), ceilingY - p.y);
                    ao *= mix (0.55f, 1.0f, smoothstep (0.0f, 0.1f, toOuter));
                    ao *= mix (0.6f, 1.0f, smoothstep (0.0f, 0.3f, p.y - floorY));
                    break;
                }
                case Surface::frameInner:
                    ao *= mix (0.5f, 1.0f, smoothstep (0.0f, 0.4f, p.y - floorY));
                    break;
                case Surface::farEnd:
                    break;
            }

            return ao;
        }

        //==============================================================================
        Vec3 shade (const Hit& hit, Vec3 rayDirection)
        {
            const auto& p = hit.position;
            const auto view = normalise (rayDirection * -1.0f);
            // 1 up to depth 6, falling to 0 at depth 22, so fine texture fades before it is too
            // small for a pixel.
            const auto detail = 1.0f - smoothstep (6.0f, 22.0f, p.z);
            auto n = hit.normal;
            Vec3 albedo { 0.0f };
            float shininess = 0.0f, specularWeight = 0.0f;
            Vec3 emitted { 0.0f };

            switch (hit.surface)
            {
                case Surface::leftWall:
                case Surface::rightWall:
                {
                    // Different seeds keep the two walls from mirroring each other.
                    const auto seed = hit.surface == Surface::leftWall ? 11u : 23u;
                    int bay = 0;
                    float along = 0.0f;
                    bayOf (p.z, bay, along);
                    // Each bay's open wall is cast as two formwork panels, each 1.07 long.
                    const auto panelWidth = 0.5f * (frameSpacing - frameDepth);
                    const auto inPanel = std::fmod (along - frameDepth, panelWidth);
                    const auto panelIndex = (int) std::floor ((along - frameDepth) / panelWidth);
                    // Each panel's brightness varies between 0.9 and 1.1, keyed by bay and panel.
                    const auto panelTone = 0.9f + 0.2f * latticeValue (bay, panelIndex + (int) seed, 5u);
                    auto tone = concrete (p.z, p.y, detail, seed) * panelTone;

                    // Formwork: a seam between panels, one along the wall, and the tie holes.
                    tone *= groove (inPanel, 0.0f, 0.012f) * groove (inPanel, panelWidth, 0.012f);
                    constexpr float seamY = 0.62f;
                    tone *= groove (p.y, seamY, 0.010f);
                    const auto lower = seamY - floorY, upper = ceilingY - seamY;

                    // Tie holes: three rows below the seam at fractions of its height and one
                    // above it, with two columns per panel at 22% and 78%.
                    for (float hy : { seamY - 0.78f * lower, seamY - 0.45f * lower, seamY - 0.15f * lower, seamY + 0.5f * upper })
                        for (float hz : { 0.22f, 0.78f })
                        {
                            const auto dz = inPanel - hz * panelWidth, dy = p.y - hy;
                            const auto r = std::sqrt (dz * dz + dy * dy);
                            // Holes fade with detail; at detail 0 the factor is 1.
                            tone *= mix (1.0f, mix (0.25f, 1.0f, smoothstep (0.012f, 0.022f, r)), detail);
                        }

                    albedo = concreteTint * (0.26f * tone);

                    // A steel handrail runs along both walls, and two service pipes under the ceiling.
                    for (auto [height, radius, shine] : { std::tuple { railY, railRadius, 1.4f },
                                                          std::tuple { 0.98f, 0.045f, 0.7f },
                                                          std::tuple { 1.11f, 0.03f, 0.7f } })
                    {
                        const auto s = (p.y - height) / radius;

                        // Within one radius of a rail or pipe's height, the wall is shaded as a
                        // steel cylinder.
                        if (std::abs (s) < 1.0f)
                        {
                            // Mixes the wall normal, weighted by sqrt(1 - s²), with -s in y, so at
                            // s = 0 it is the wall normal.
                            n = normalise (hit.normal * std::sqrt (1.0f - s * s) + Vec3 { 0.0f, -s, 0.0f });
                            albedo = steelTint * 0.2f;
                            shininess = 60.0f;
                            specularWeight = shine;
                        }
                    }
                    break;
                }

                case Surface::floor:
                {
                    auto tone = concrete (p.x * 1.3f, p.z * 1.3f, detail, 41u);
                    int bay = 0;
                    float along = 0.0f;
                    bayOf (p.z, bay, along);
                    // Grooves line the floor under each frame's front and back edges.
                    tone *= groove (along, 0.0f, 0.014f) * groove (along, frameDepth, 0.014f);
                    albedo = concreteTint * (0.13f * tone);
                    shininess = 18.0f;
                    specularWeight = 0.25f;

                    // Polished, damp concrete: a soft mirror image of the ceiling panels.
                    const Vec3 mirrored { rayDirection.x, -rayDirection.y, rayDirection.z };
                    // Follows the ray mirrored in the floor up to the ceiling plane. max avoids
                    // dividing by zero for level rays.
                    const auto travel = (ceilingY - floorY) / std::max (-rayDirection.y, 1.0e-4f);
                    const auto ceilingPoint = p + mirrored * travel;
                    const auto wet = smoothstep (0.35f, 0.7f, fbm (p.x * 0.9f, p.z * 0.35f, 4, 77u));
                    // The reflection blurs more the farther it travels, and less where the floor
                    // is wet.
                    const auto blur = 0.1f + travel * (0.16f - 0.08f * wet);
                    const auto cosine = std::abs (view.y);
                    // Schlick's Fresnel with a base of 0.04. For example, cosine 0.5 gives 0.04 +
                    // 0.96 × 0.03125 = 0.07.
                    const auto fresnel = 0.04f + 0.96f * std::pow (1.0f - cosine, 5.0f);
                    emitted = lightColour * (lightEmission * panelEmission (ceilingPoint.x, ceilingPoint.z, blur) * fresnel * mix (0.1f, 0.4f, wet) * 0.2f);
                    break;
                }

                case Surface::ceiling:
                {
                    auto tone = concrete (p.x * 1.1f, p.z * 1.1f, detail, 53u);
                    albedo = concreteTint * (0.2f * tone);
                    const auto glow = panelEmission (p.x, p.z, 0.004f);

                    if (glow > 0.0f)
                    {
                        // A diffuser with a little structure, set into a dark housing.
                        const auto ribs = 0.92f + 0.08f * std::cos (p.z * 90.0f);
                        emitted = lightColour * (lightEmission * glow * ribs);
                    }

                    const auto dx = std::abs (p.x);
                    int bay = 0;
                    float along = 0.0f;
                    bayOf (p.z, bay, along);
                    const auto dz = std::abs (p.z - lightCentreZ (bay));

                    // A 0.035 rim around each panel, including its soft edge where glow is below
                    // 0.5, becomes dark shiny steel.
                    if (dx < lightHalfWidth + 0.035f && dz < lightHalfLength + 0.035f && glow < 0.5f)
                    {
                        albedo = steelTint * 0.06f;
                        shininess = 30.0f;
                        specularWeight = 0.6f;
                    }
                    break;
                }

                case Surface::frameFront:
                {
                    const auto toInnerX = (halfWidth - frameInset) - std::abs (p.x);
                    const auto toInnerY = (ceilingY - frameInset) - p.y;
                    const auto toInner = std::max (-toInnerX, -toInnerY);   // depth into the frame member
                    albedo = steelTint * (0.2f * (0.9f + 0.2f * fbm (p.x * 3.0f + p.y * 3.0f, p.z, 3, 61u)));
                    shininess = 40.0f;
                    specularWeight = 0.9f;

                    // A chamfered inner edge that catches the light.
                    if (toInner < 0.022f)
                    {
                        const Vec3 inward = -toInnerX > -toInnerY ? Vec3 { p.x > 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f }
                                                                  : Vec3 { 0.0f, -1.0f, 0.0f };
                        n = normalise (Vec3 { 0.0f, 0.0f, -1.0f } + inward);
                        albedo = steelTint * 0.35f;
                        specularWeight = 2.0f;
                    }

                    // Bolt heads along the middle of the frame.
                    const auto along = -toInnerX > -toInnerY ? p.y : p.x;
                    const auto across = toInner - 0.5f * frameInset;
                    const auto pitch = 0.32f;
                    // The position within each 0.32 pitch, from -0.5 to 0.5, so a bolt sits at
                    // each cell's middle.
                    const auto cell = along / pitch - std::floor (along / pitch) - 0.5f;
                    const auto r = std::sqrt (cell * pitch * cell * pitch + across * across);

                    if (r < 0.018f)
                    {
                        // The offset from the bolt's centre tilts the normal strongly, giving a
                        // domed head.
                        n = normalise (Vec3 { 0.0f, 0.0f, -1.0f } + Vec3 { -cell * pitch, -across, 0.0f } * 30.0f);
                        albedo = steelTint * 0.3f;
                        specularWeight = 1.5f;
                    }
                    break;
                }

                case Surface::frameInner:
                    albedo = steelTint * (0.16f * (0.9f + 0.2f * fbm (p.z * 8.0f, p.x + p.y, 3, 67u)));
                    shininess = 30.0f;
                    specularWeight = 0.7f;
                    break;

                case Surface::farEnd:
                    albedo = Vec3 { 0.02f };
                    break;
            }

            float diffuse = 0.0f, specular = 0.0f;
            gatherLight (p + n * 0.002f, n, view, shininess, diffuse, specular);
            const auto ao = occlusion (hit);
            // Emission is added after occlusion, so glowing panels and reflections are not
            // darkened by it.
            auto colour = albedo * ((diffuse + ambient) * ao) + lightColour * (specular * specularWeight * 0.08f * ao) + emitted;

            // For example, at depth 15 about 37% of the surface colour remains.
            const auto fog = std::exp (-p.z / fogDistance);
            return colour * fog + fogColour * (1.0f - fog);
        }
    }

    RgbBuffer render (int samplesPerAxis)
    {
        RgbBuffer buffer (Canvas::width, Canvas::height);
        // At least one sample per axis; the weight averages the n² samples, 0.25 for n = 2.
        const auto n = std::max (1, samplesPerAxis);
        const auto weight = 1.0f / (float) (n * n);

        for (int py = 0; py < Canvas::height; ++py)
        {
            for (int px = 0; px < Canvas::width; ++px)
            {
                Vec3 sum { 0.0f };

                for (int sy = 0; sy < n; ++sy)
                {
                    for (int sx = 0; sx < n; ++sx)
                    {
                        // Samples sit at (s + 0.5) / n inside the pixel: 0.25 and 0.75 for n = 2.
                        const auto design = Canvas::toDesign ((float) px + ((float) sx + 0.5f) / (float) n,
                                                              (float) py + ((float) sy + 0.5f) / (float) n);
                        // The offset from the vanishing point over the focal length gives the
                        // slope. y is negated because pixel rows go down while world y goes up.
                        const Vec3 direction { (design.x - Canvas::vanishingX) / focal,
                                               -(design.y - Canvas::vanishingY) / focal, 1.0f };
                        sum += shade (trace (direction), direction);
                    }
                }

                buffer.at (px, py) = sum * weight;
            }
        }

        return buffer;
    }
}
