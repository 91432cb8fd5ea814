#pragma once

#include <juce_core/juce_core.h>

namespace testing_support
{
    /** While it lives, points one of the plug-in's user files at a file in a fresh temporary
        folder: in this process through the class's override, and in the tools it starts
        through the environment variable they read. Then restores both and removes the folder.
        The file itself does not exist at first. */
    class ScopedFileRedirect
    {
    public:
        using OverrideGetter = juce::File (*)();
        using OverrideSetter = void (*) (const juce::File&);

        ScopedFileRedirect (const char* folderPrefix, const char* fileName, const char* environmentVariable,
                            OverrideGetter getOverride, OverrideSetter setOverride);
        ~ScopedFileRedirect();

        juce::File file() const { return folder.getChildFile (fileName); }
        juce::File getFolder() const { return folder; }

        /** Writes `text`, or any bytes, as the file's exact content. */
        void write (const juce::String& text) const;
        void write (const juce::MemoryBlock& bytes) const;
        juce::String read() const;

    private:
        void setVariable (const juce::String& value) const;

        juce::File folder;
        juce::String fileName;
        const char* variable;
        OverrideSetter setOverride;
        juce::File previousOverride;
        juce::String previousVariable;

        JUCE_DECLARE_NON_COPYABLE (ScopedFileRedirect)
    };
}
