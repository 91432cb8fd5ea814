#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define VESK_FLOAT4_SSE 1
#elif defined(__ARM_NEON) || defined(_M_ARM64)
#include <arm_neon.h>
#define VESK_FLOAT4_NEON 1
#endif

/** Four floats handled side by side. Every operation is the plain IEEE single-precision one
    applied to each lane, so a lane gives bit for bit what the same scalar expression gives:
    the reverb core relies on that to match the framework's scalar reverb exactly. SSE2 on
    x86-64, NEON on arm64, plain arrays anywhere else. */
struct Float4
{
#if VESK_FLOAT4_SSE
    __m128 v;

    static Float4 load (const float* p) noexcept { return { _mm_loadu_ps (p) }; }
    static Float4 broadcast (float x) noexcept { return { _mm_set1_ps (x) }; }
    void store (float* p) const noexcept { _mm_storeu_ps (p, v); }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }

    /** Turns four lanes of four rows into four rows of four lanes. */
    static void transpose (Float4& a, Float4& b, Float4& c, Float4& d) noexcept
    {
        _MM_TRANSPOSE4_PS (a.v, b.v, c.v, d.v);
    }
#elif VESK_FLOAT4_NEON
    float32x4_t v;

    static Float4 load (const float* p) noexcept { return { vld1q_f32 (p) }; }
    static Float4 broadcast (float x) noexcept { return { vdupq_n_f32 (x) }; }
    void store (float* p) const noexcept { vst1q_f32 (p, v); }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return { vaddq_f32 (a.v, b.v) }; }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return { vsubq_f32 (a.v, b.v) }; }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return { vmulq_f32 (a.v, b.v) }; }

    static void transpose (Float4& a, Float4& b, Float4& c, Float4& d) noexcept
    {
        const auto ab = vtrnq_f32 (a.v, b.v);
        const auto cd = vtrnq_f32 (c.v, d.v);
        a.v = vcombine_f32 (vget_low_f32 (ab.val[0]), vget_low_f32 (cd.val[0]));
        b.v = vcombine_f32 (vget_low_f32 (ab.val[1]), vget_low_f32 (cd.val[1]));
        c.v = vcombine_f32 (vget_high_f32 (ab.val[0]), vget_high_f32 (cd.val[0]));
        d.v = vcombine_f32 (vget_high_f32 (ab.val[1]), vget_high_f32 (cd.val[1]));
    }
#else
    float v[4];

    static Float4 load (const float* p) noexcept { return { { p[0], p[1], p[2], p[3] } }; }
    static Float4 broadcast (float x) noexcept { return { { x, x, x, x } }; }
    void store (float* p) const noexcept
    {
        for (int i = 0; i < 4; ++i)
            p[i] = v[i];
    }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return { { a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3] } }; }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return { { a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2], a.v[3] - b.v[3] } }; }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return { { a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3] } }; }

    static void transpose (Float4& a, Float4& b, Float4& c, Float4& d) noexcept
    {
        const Float4 rows[] = { a, b, c, d };
        Float4* out[] = { &a, &b, &c, &d };

        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                out[i]->v[j] = rows[j].v[i];
    }
#endif
};
