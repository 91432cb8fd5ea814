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

inline constexpr int kNumFactoryPresets = 28;

/** The built-in presets, grouped by category: REVERB, VELT, ATMOSPHERE, SPECIAL. Entry 0
    holds the parameters' declared defaults; "Shadow Fall" is what a new instance starts with. */
extern const std::array<FactoryPreset, kNumFactoryPresets> kFactoryPresets;
