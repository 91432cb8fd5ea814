#pragma once

/** Whether a and b are the same number, exactly as == has it: +0 and -0 are the same, and a NaN
    is the same as nothing, itself included.

    For the places where an exact comparison is the point: a setting handed over unchanged, a
    sample passed through untouched, an option left at its default. The project's warnings
    (-Wfloat-equal) refuse == and != on floating-point values, so that a comparison meant to
    allow for rounding is never written as an exact one by accident; written with <= and >=, this
    one says it means it. */
template <typename Number>
constexpr bool sameNumber (Number a, Number b) noexcept
{
    return a <= b && a >= b;
}
