#pragma once

#include "dsp/ParameterLayout.h"

#include <array>

/** One built-in preset: its values follow kPresetParamIDs, in each parameter's own unit. */
struct FactoryPreset
{
    const char* name;
    const char* category;
    std::array<float, kNumParameters> values;
};

/** A category of the built-in presets: the word its presets carry, and the name the preset
    browser lists it under. */
struct FactoryCategory
{
    const char* word;
    const char* label;
};

/** The categories, in the order in which the built-in presets are grouped and listed. */
inline constexpr std::array<FactoryCategory, 4> kFactoryCategories { {
    { "REVERB", "Reverb" },
    { "VELT", "Velt" },
    { "ATMOSPHERE", "Atmosphere" },
    { "SPECIAL", "Special" },
} };

inline constexpr int kNumFactoryPresets = 28;

/** The built-in presets, grouped by category in the order of kFactoryCategories. Entry 0
    holds the parameters' declared defaults; "Shadow Fall" is what a new instance starts with. */
extern const std::array<FactoryPreset, kNumFactoryPresets> kFactoryPresets;
