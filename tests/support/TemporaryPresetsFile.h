#pragma once

#include "ScopedFileRedirect.h"

namespace testing_support
{
    /** Points every preset manager at a scratch presets.xml while it lives. */
    class TemporaryPresetsFile : public ScopedFileRedirect
    {
    public:
        TemporaryPresetsFile();

        /** Writes a file of user presets with these names, in this order, each setting only
            roomSize (to 0.25). */
        void writeUserPresets (const juce::StringArray& names) const;
    };
}
