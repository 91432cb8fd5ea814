#pragma once

#include "PresetManager.h"

namespace testing_support
{
    /** Points every preset manager at presets.xml in a fresh temporary folder while it lives,
        in this process and in the tools it starts, then restores the previous location and
        removes the folder. */
    class TemporaryPresetsFile
    {
    public:
        TemporaryPresetsFile();
        ~TemporaryPresetsFile();

        juce::File file() const   { return folder.getChildFile ("presets.xml"); }
        juce::File getFolder() const  { return folder; }

        /** Writes `text` as the file's exact content. */
        void write (const juce::String& text) const;

        /** Writes a file of user presets with these names, in this order, each setting only
            roomSize (to 0.25). */
        void writeUserPresets (const juce::StringArray& names) const;
        juce::String read() const;

    private:
        juce::File folder;
        juce::File previousOverride;
        juce::String previousVariable;

        JUCE_DECLARE_NON_COPYABLE (TemporaryPresetsFile)
    };
}
