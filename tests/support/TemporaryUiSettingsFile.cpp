#include "TemporaryUiSettingsFile.h"

#include <cstdlib>

namespace testing_support
{
    namespace
    {
        // Child processes (the command-line tools) cannot see the in-process override.
        constexpr const char* locationVariable = "VESK_SETTINGS_FILE";

        void setLocationVariable (const juce::String& value)
        {
            if (value.isEmpty())
                ::unsetenv (locationVariable);
            else
                ::setenv (locationVariable, value.toRawUTF8(), 1);
        }
    }

    TemporaryUiSettingsFile::TemporaryUiSettingsFile()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("vesk-settings-test", {}, false)),
          previousOverride (UiSettings::getFileOverride()),
          previousVariable (juce::SystemStats::getEnvironmentVariable (locationVariable, {}))
    {
        folder.createDirectory();
        UiSettings::setFileOverride (file());
        setLocationVariable (file().getFullPathName());
    }

    TemporaryUiSettingsFile::~TemporaryUiSettingsFile()
    {
        UiSettings::setFileOverride (previousOverride);
        setLocationVariable (previousVariable);
        folder.deleteRecursively();
    }

    void TemporaryUiSettingsFile::write (const juce::String& text) const
    {
        file().replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
}
