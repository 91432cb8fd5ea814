/*
 * Defines the 28 built-in presets as one constant table, each row a name, a category word and
 * fourteen values in the column order listed above the table. The rows run in kFactoryCategories
 * order: six REVERB, six VELT, six ATMOSPHERE, then ten SPECIAL. Values are in each parameter's
 * own unit, so preDelay is milliseconds (for example 80 in "Deep Space") and the cut-offs are
 * hertz (4000 and 400 in "Telephone Booth"). The mode columns hold only 0 or 1, and the freeze
 * column is 0 in every row.
 */
#include "FactoryPresets.h"

namespace
{
    // Taking the words from kFactoryCategories by index keeps each row's category the same text
    // the browser groups by, so renaming a category's word needs a change only in the header.
    // Moving entries in that array would move presets into other categories here.
    constexpr const char* reverb = kFactoryCategories[0].word;
    constexpr const char* velt = kFactoryCategories[1].word;
    // Index 2 is ATMOSPHERE, whose presets lean on pre-delay and the cut-off filters.
    constexpr const char* atmosphere = kFactoryCategories[2].word;
    // Index 3 is SPECIAL, the only category whose rows set the ghost, phantom or reverse columns
    // to 1, apart from "Storm Drain" in ATMOSPHERE.
    constexpr const char* special = kFactoryCategories[3].word;
}

// Columns: roomSize, damping, wetLevel, width, veltEffect, veltSpeed, ghostMode, phantomMode,
//          preDelay (ms), highCut (Hz), lowCut (Hz), widthMod, reverseReverb, freeze.
const std::array<FactoryPreset, kNumFactoryPresets> kFactoryPresets { { { "Dark Room", reverb, { 0.5f, 0.5f, 0.33f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Haunted Hall", reverb, { 0.8f, 0.3f, 0.5f, 0.9f, 0.0f, 2.5f, 0.0f, 0.0f, 15.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Smoky Club", reverb, { 0.4f, 0.7f, 0.3f, 0.7f, 0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 9000.0f, 80.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Cathedral", reverb, { 0.95f, 0.1f, 0.7f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f, 35.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Whisper Room", reverb, { 0.2f, 0.9f, 0.25f, 0.5f, 0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 8000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Steel Mill", reverb, { 0.55f, 0.4f, 0.4f, 0.8f, 0.0f, 2.5f, 0.0f, 0.0f, 20.0f, 10000.0f, 300.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Midnight Fade", velt, { 0.7f, 0.4f, 0.5f, 1.0f, 0.5f, 2.5f, 0.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Shadow Fall", velt, { 0.8f, 0.3f, 0.6f, 1.0f, 0.7f, 1.5f, 0.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "The Last Scene", velt, { 0.9f, 0.2f, 0.7f, 1.0f, 0.8f, 3.0f, 0.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Femme Fatale", velt, { 0.6f, 0.5f, 0.45f, 0.9f, 0.6f, 2.0f, 0.0f, 0.0f, 0.0f, 14000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Neon Fog", velt, { 0.5f, 0.6f, 0.4f, 1.0f, 0.4f, 4.0f, 0.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Velvet Dark", velt, { 0.65f, 0.65f, 0.45f, 0.8f, 0.35f, 2.0f, 0.0f, 0.0f, 10.0f, 7000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Dead End Street", atmosphere, { 0.6f, 0.6f, 0.4f, 0.8f, 0.0f, 2.5f, 0.0f, 0.0f, 50.0f, 8000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Rain Soaked", atmosphere, { 0.4f, 0.8f, 0.35f, 0.7f, 0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 6000.0f, 200.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Telephone Booth", atmosphere, { 0.3f, 0.9f, 0.4f, 0.5f, 0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 4000.0f, 400.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Deep Space", atmosphere, { 0.99f, 0.0f, 0.8f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f, 80.0f, 20000.0f, 20.0f, 0.8f, 0.0f, 0.0f } },
                                                                        { "Black Lagoon", atmosphere, { 0.9f, 0.1f, 0.75f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f, 40.0f, 20000.0f, 20.0f, 0.6f, 0.0f, 0.0f } },
                                                                        { "Storm Drain", atmosphere, { 0.7f, 0.3f, 0.5f, 0.9f, 0.0f, 2.5f, 1.0f, 0.0f, 25.0f, 20000.0f, 150.0f, 0.4f, 0.0f, 0.0f } },
                                                                        { "Ghost Signal", special, { 0.8f, 0.3f, 0.7f, 1.0f, 0.3f, 2.5f, 1.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Ghost Alley", special, { 0.7f, 0.2f, 0.6f, 1.0f, 0.0f, 2.5f, 1.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Purgatory Hall", special, { 0.85f, 0.25f, 0.6f, 1.0f, 0.5f, 1.5f, 1.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Phantom Velt", special, { 0.7f, 0.4f, 0.5f, 1.0f, 0.8f, 2.0f, 0.0f, 1.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Velt Detective", special, { 0.85f, 0.3f, 0.6f, 1.0f, 0.9f, 1.0f, 0.0f, 1.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Phantom Waltz", special, { 0.75f, 0.4f, 0.55f, 1.0f, 0.6f, 3.5f, 0.0f, 1.0f, 0.0f, 20000.0f, 20.0f, 0.5f, 0.0f, 0.0f } },
                                                                        { "Neon Labyrinth", special, { 0.6f, 0.5f, 0.5f, 1.0f, 1.0f, 6.0f, 0.0f, 1.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
                                                                        { "Reverse Dream", special, { 0.7f, 0.3f, 0.6f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 1.0f, 0.0f } },
                                                                        { "Backward Glance", special, { 0.8f, 0.2f, 0.65f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f, 25.0f, 20000.0f, 20.0f, 0.0f, 1.0f, 0.0f } },
                                                                        { "Void Walker", special, { 0.99f, 0.0f, 0.9f, 1.0f, 0.4f, 2.5f, 1.0f, 0.0f, 60.0f, 20000.0f, 20.0f, 0.7f, 0.0f, 0.0f } } } };
