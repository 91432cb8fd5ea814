/*
 * Provides the vector, colour and noise arithmetic that the artwork renderers build on. Vec3
 * serves as position, direction and linear RGB colour alike, and its componentwise product tints
 * one colour by another. The noise chain runs from hash through latticeValue and valueNoise to
 * fbm, each step adding smoothness or octaves. RgbBuffer and FloatPlane are row-major grids
 * indexed y * width + x, and their at() methods do no bounds checks.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

/** Small vector maths, colour helpers and lattice noise for the artwork renderers.
    Everything here is plain arithmetic on integers and floats, so a render is the same
    bit for bit every time it runs. */
namespace art
{
    // A float constant, so expressions with it stay in float.
    constexpr float pi = 3.14159265358979f;

    struct Vec3
    {
        float x = 0.0f, y = 0.0f, z = 0.0f;

        Vec3() = default;
        constexpr Vec3 (float xx, float yy, float zz) : x (xx),
                                                        y (yy),
                                                        z (zz) {}
        // explicit keeps a bare float from silently turning into a grey Vec3.
        explicit constexpr Vec3 (float v) : x (v),
                                            y (v),
                                            z (v) {}

        Vec3 operator+ (Vec3 o) const { return { x + o.x, y + o.y, z + o.z }; }
        Vec3 operator- (Vec3 o) const { return { x - o.x, y - o.y, z - o.z }; }
        // Componentwise product, used to tint a colour or scale each axis on its own.
        Vec3 operator* (Vec3 o) const { return { x * o.x, y * o.y, z * o.z }; }
        Vec3 operator* (float s) const { return { x * s, y * s, z * s }; }
        Vec3 operator/ (float s) const { return { x / s, y / s, z / s }; }
        Vec3& operator+= (Vec3 o)
        {
            x += o.x;
            y += o.y;
            z += o.z;
            return *this;
        }
        Vec3& operator*= (float s)
        {
            x *= s;
            y *= s;
            z *= s;
            return *this;
        }
    };

    inline float dot (Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    inline float length (Vec3 a) { return std::sqrt (dot (a, a)); }
    inline Vec3 normalise (Vec3 a)
    {
        const auto l = length (a);
        // A zero-length vector is returned unchanged instead of dividing by zero.
        return l > 0.0f ? a / l : a;
    }
    // Mirrors d about the plane with normal n; n must be unit length for the result to keep d's
    // length.
    inline Vec3 reflect (Vec3 d, Vec3 n) { return d - n * (2.0f * dot (d, n)); }

    inline float clamp01 (float v) { return std::clamp (v, 0.0f, 1.0f); }
    inline float mix (float a, float b, float t) { return a + (b - a) * t; }
    inline Vec3 mix (Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

    inline float smoothstep (float edge0, float edge1, float v)
    {
        // edge0 and edge1 must differ. When edge0 is greater, the step falls instead of rising.
        // For example, smoothstep (0, 2, 1) gives t = 0.5 and returns 0.5.
        const auto t = clamp01 ((v - edge0) / (edge1 - edge0));
        return t * t * (3.0f - 2.0f * t);
    }

    inline Vec3 clamp01 (Vec3 c) { return { clamp01 (c.x), clamp01 (c.y), clamp01 (c.z) }; }

    /** Linear light to the sRGB curve, for values in 0..1. */
    inline float linearToSrgb (float v)
    {
        v = clamp01 (v);
        // The standard sRGB curve: linear below 0.0031308, a 1/2.4 power above it. For example,
        // 0.5 gives about 0.735.
        return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow (v, 1.0f / 2.4f) - 0.055f;
    }

    inline Vec3 linearToSrgb (Vec3 c) { return { linearToSrgb (c.x), linearToSrgb (c.y), linearToSrgb (c.z) }; }

    //==============================================================================
    /** A well-mixed 32-bit hash of a lattice point. */
    inline std::uint32_t hash (std::int32_t x, std::int32_t y, std::uint32_t seed)
    {
        // Mixes the seed, x and y in turn with multiplies, a rotate and xor-shifts. The casts make
        // negative coordinates wrap as unsigned, so every int32 pair has a hash.
        auto h = seed * 0x9E3779B9u;
        h ^= (std::uint32_t) x * 0x85EBCA6Bu;
        h = (h << 13) | (h >> 19);
        h ^= (std::uint32_t) y * 0xC2B2AE35u;
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        h *= 0x846CA68Bu;
        h ^= h >> 16;
        return h;
    }

    /** A lattice point's value in 0..1. */
    inline float latticeValue (std::int32_t x, std::int32_t y, std::uint32_t seed)
    {
        // Takes the low 24 bits, which a float holds exactly, and divides by 2^24 - 1, so the
        // result reaches both 0 and 1.
        return (float) (hash (x, y, seed) & 0xFFFFFFu) / 16777215.0f;
    }

    /** Smooth value noise in 0..1 with features about one unit apart. */
    inline float valueNoise (float x, float y, std::uint32_t seed)
    {
        // Floor rather than truncation, so negative inputs use the cell below. For example, x =
        // -0.3 gives ix = -1 and a fraction of 0.7.
        const auto fx = std::floor (x), fy = std::floor (y);
        const auto ix = (std::int32_t) fx, iy = (std::int32_t) fy;
        auto tx = x - fx, ty = y - fy;
        // The quintic fade 6t^5 - 15t^4 + 10t^3 is flat in slope and curvature at both cell edges,
        // so no grid lines show; t = 0.5 stays 0.5.
        tx = tx * tx * tx * (tx * (tx * 6.0f - 15.0f) + 10.0f);
        ty = ty * ty * ty * (ty * (ty * 6.0f - 15.0f) + 10.0f);

        const auto a = latticeValue (ix, iy, seed), b = latticeValue (ix + 1, iy, seed);
        const auto c = latticeValue (ix, iy + 1, seed), d = latticeValue (ix + 1, iy + 1, seed);
        // Bilinear blend of the four corner values with the faded weights, so the result stays
        // within 0..1.
        return mix (mix (a, b, tx), mix (c, d, tx), ty);
    }

    /** Fractal sum of value noise, normalised to 0..1. */
    inline float fbm (float x, float y, int octaves, std::uint32_t seed, float gain = 0.5f)
    {
        // total sums the amplitudes used, so dividing by it keeps the result in 0..1 for any gain.
        // With 3 octaves and gain 0.5, total is 1.75. octaves must be at least 1, or the division
        // is 0/0.
        float sum = 0.0f, amplitude = 1.0f, total = 0.0f;

        for (int i = 0; i < octaves; ++i)
        {
            // Each octave gets its own seed, so the layers do not repeat one another's lattice.
            sum += amplitude * valueNoise (x, y, seed + (std::uint32_t) i * 101u);
            total += amplitude;
            amplitude *= gain;
            // Roughly doubles the frequency and shifts the origin, so the lattices of successive
            // octaves do not line up at zero.
            x = x * 2.03f + 17.1f;
            y = y * 2.03f - 9.7f;
        }

        return sum / total;
    }

    //==============================================================================
    /** A float RGB picture, row by row. */
    struct RgbBuffer
    {
        int width = 0, height = 0;
        std::vector<Vec3> pixels;

        // w and h must be non-negative; every pixel starts black.
        RgbBuffer (int w, int h) : width (w),
                                   height (h),
                                   pixels ((size_t) (w * h)) {}

        Vec3& at (int x, int y) { return pixels[(size_t) (y * width + x)]; }
        const Vec3& at (int x, int y) const { return pixels[(size_t) (y * width + x)]; }
    };

    /** A float single-channel picture (coverage, height, distance), row by row. */
    struct FloatPlane
    {
        int width = 0, height = 0;
        std::vector<float> values;

        FloatPlane (int w, int h, float fill = 0.0f) : width (w),
                                                       height (h),
                                                       values ((size_t) (w * h), fill) {}

        float& at (int x, int y) { return values[(size_t) (y * width + x)]; }
        float at (int x, int y) const { return values[(size_t) (y * width + x)]; }

        /** Reads with the coordinates clamped to the edges. */
        float clampedAt (int x, int y) const
        {
            // Reading past an edge repeats the edge value. The plane must be at least 1 × 1.
            return at (std::clamp (x, 0, width - 1), std::clamp (y, 0, height - 1));
        }
    };
}
