#pragma once

#include "UiSettings.h"

namespace testing_support
{
    /** Points every editor's UI settings at a file in a fresh temporary folder while it lives,
        in this process and in the tools it starts, then restores the previous location and
        removes the folder. The file itself does not exist at first. */
    class TemporaryUiSettingsFile
    {
    public:
        TemporaryUiSettingsFile();
        ~TemporaryUiSettingsFile();

        juce::File file() const   { return folder.getChildFile ("VeltReverb.settings"); }

        /** Writes `text` as the file's exact content. */
        void write (const juce::String& text) const;

    private:
        juce::File folder;
        juce::File previousOverride;
        juce::String previousVariable;

        JUCE_DECLARE_NON_COPYABLE (TemporaryUiSettingsFile)
    };
}
