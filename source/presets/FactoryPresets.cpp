#include "FactoryPresets.h"

// Columns: roomSize, damping, wetLevel, width, veltEffect, veltSpeed, ghostMode, phantomMode,
//          preDelay (ms), highCut (Hz), lowCut (Hz), widthMod, reverseReverb, freeze.
const std::array<FactoryPreset, kNumFactoryPresets> kFactoryPresets { {
    { "Dark Room",       "REVERB",     { 0.5f, 0.5f, 0.33f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Haunted Hall",    "REVERB",     { 0.8f, 0.3f, 0.5f, 0.9f, 0.0f, 2.5f, 0.0f, 0.0f, 15.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Smoky Club",      "REVERB",     { 0.4f, 0.7f, 0.3f, 0.7f, 0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 9000.0f, 80.0f, 0.0f, 0.0f, 0.0f } },
    { "Cathedral",       "REVERB",     { 0.95f, 0.1f, 0.7f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f, 35.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Whisper Room",    "REVERB",     { 0.2f, 0.9f, 0.25f, 0.5f, 0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 8000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Steel Mill",      "REVERB",     { 0.55f, 0.4f, 0.4f, 0.8f, 0.0f, 2.5f, 0.0f, 0.0f, 20.0f, 10000.0f, 300.0f, 0.0f, 0.0f, 0.0f } },
    { "Midnight Fade",   "VELT",       { 0.7f, 0.4f, 0.5f, 1.0f, 0.5f, 2.5f, 0.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Shadow Fall",     "VELT",       { 0.8f, 0.3f, 0.6f, 1.0f, 0.7f, 1.5f, 0.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "The Last Scene",  "VELT",       { 0.9f, 0.2f, 0.7f, 1.0f, 0.8f, 3.0f, 0.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Femme Fatale",    "VELT",       { 0.6f, 0.5f, 0.45f, 0.9f, 0.6f, 2.0f, 0.0f, 0.0f, 0.0f, 14000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Neon Fog",        "VELT",       { 0.5f, 0.6f, 0.4f, 1.0f, 0.4f, 4.0f, 0.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Velvet Dark",     "VELT",       { 0.65f, 0.65f, 0.45f, 0.8f, 0.35f, 2.0f, 0.0f, 0.0f, 10.0f, 7000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Dead End Street", "ATMOSPHERE", { 0.6f, 0.6f, 0.4f, 0.8f, 0.0f, 2.5f, 0.0f, 0.0f, 50.0f, 8000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Rain Soaked",     "ATMOSPHERE", { 0.4f, 0.8f, 0.35f, 0.7f, 0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 6000.0f, 200.0f, 0.0f, 0.0f, 0.0f } },
    { "Telephone Booth", "ATMOSPHERE", { 0.3f, 0.9f, 0.4f, 0.5f, 0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 4000.0f, 400.0f, 0.0f, 0.0f, 0.0f } },
    { "Deep Space",      "ATMOSPHERE", { 0.99f, 0.0f, 0.8f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f, 80.0f, 20000.0f, 20.0f, 0.8f, 0.0f, 0.0f } },
    { "Black Lagoon",    "ATMOSPHERE", { 0.9f, 0.1f, 0.75f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f, 40.0f, 20000.0f, 20.0f, 0.6f, 0.0f, 0.0f } },
    { "Storm Drain",     "ATMOSPHERE", { 0.7f, 0.3f, 0.5f, 0.9f, 0.0f, 2.5f, 1.0f, 0.0f, 25.0f, 20000.0f, 150.0f, 0.4f, 0.0f, 0.0f } },
    { "Ghost Signal",    "SPECIAL",    { 0.8f, 0.3f, 0.7f, 1.0f, 0.3f, 2.5f, 1.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Ghost Alley",     "SPECIAL",    { 0.7f, 0.2f, 0.6f, 1.0f, 0.0f, 2.5f, 1.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Purgatory Hall",  "SPECIAL",    { 0.85f, 0.25f, 0.6f, 1.0f, 0.5f, 1.5f, 1.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Phantom Velt",    "SPECIAL",    { 0.7f, 0.4f, 0.5f, 1.0f, 0.8f, 2.0f, 0.0f, 1.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Velt Detective",  "SPECIAL",    { 0.85f, 0.3f, 0.6f, 1.0f, 0.9f, 1.0f, 0.0f, 1.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Phantom Waltz",   "SPECIAL",    { 0.75f, 0.4f, 0.55f, 1.0f, 0.6f, 3.5f, 0.0f, 1.0f, 0.0f, 20000.0f, 20.0f, 0.5f, 0.0f, 0.0f } },
    { "Neon Labyrinth",  "SPECIAL",    { 0.6f, 0.5f, 0.5f, 1.0f, 1.0f, 6.0f, 0.0f, 1.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 0.0f, 0.0f } },
    { "Reverse Dream",   "SPECIAL",    { 0.7f, 0.3f, 0.6f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f, 0.0f, 20000.0f, 20.0f, 0.0f, 1.0f, 0.0f } },
    { "Backward Glance", "SPECIAL",    { 0.8f, 0.2f, 0.65f, 1.0f, 0.0f, 2.5f, 0.0f, 0.0f, 25.0f, 20000.0f, 20.0f, 0.0f, 1.0f, 0.0f } },
    { "Void Walker",     "SPECIAL",    { 0.99f, 0.0f, 0.9f, 1.0f, 0.4f, 2.5f, 1.0f, 0.0f, 60.0f, 20000.0f, 20.0f, 0.7f, 0.0f, 0.0f } }
} };
