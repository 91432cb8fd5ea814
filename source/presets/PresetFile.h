#pragma once

#include "PresetManager.h"

/** The user presets file, presets.xml: a "Presets" root holding one "Preset" (attribute "name")
    per user preset, each holding one "Param" (attributes "id" and "value") per value. */
class PresetFile
{
public:
    enum class State
    {
        absent,
        readable,
        damaged
    };

    struct Contents
    {
        State state = State::absent;
        juce::Array<PresetManager::Preset> presets;
    };

    /** Reads the user presets. A missing file, or a folder in its place, is absent; a file that
        cannot be read, or whose text `parse` finds damaged, is damaged. Either way there are no
        presets. */
    static Contents read (const juce::File& file);

    /** The user presets in a file's bytes: readable, or damaged (no presets) when the text is
        not XML that XmlGuard lets through or its root is not "Presets". */
    static Contents parse (const juce::MemoryBlock& bytes);

    /** Replaces the file with these presets, formatted as the XML library writes by default;
        creates its folder first if need be. */
    static bool write (const juce::File& file, const juce::Array<PresetManager::Preset>& userPresets);

    /** The document `write` puts in the file. */
    static juce::XmlElement toXml (const juce::Array<PresetManager::Preset>& userPresets);

    /** Copies the file beside itself as "<name>.damaged-<date-time>", never over an earlier copy. */
    static bool keepDamagedCopy (const juce::File& file);
};
