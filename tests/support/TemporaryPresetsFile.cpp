#include "TemporaryPresetsFile.h"

#include <cstdlib>

namespace testing_support
{
    namespace
    {
        // Child processes (the command-line tools) cannot see the in-process override.
        constexpr const char* locationVariable = "VESK_PRESETS_FILE";

        void setLocationVariable (const juce::String& value)
        {
            if (value.isEmpty())
                ::unsetenv (locationVariable);
            else
                ::setenv (locationVariable, value.toRawUTF8(), 1);
        }
    }

    TemporaryPresetsFile::TemporaryPresetsFile()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("vesk-presets-test", {}, false)),
          previousOverride (PresetManager::getPresetsFileOverride()),
          previousVariable (juce::SystemStats::getEnvironmentVariable (locationVariable, {}))
    {
        folder.createDirectory();
        PresetManager::setPresetsFileOverride (file());
        setLocationVariable (file().getFullPathName());
    }

    TemporaryPresetsFile::~TemporaryPresetsFile()
    {
        PresetManager::setPresetsFileOverride (previousOverride);
        setLocationVariable (previousVariable);
        folder.deleteRecursively();
    }

    void TemporaryPresetsFile::write (const juce::String& text) const
    {
        file().replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    void TemporaryPresetsFile::writeUserPresets (const juce::StringArray& names) const
    {
        juce::XmlElement root ("Presets");

        for (const auto& name : names)
        {
            auto* preset = root.createNewChildElement ("Preset");
            preset->setAttribute ("name", name);

            auto* param = preset->createNewChildElement ("Param");
            param->setAttribute ("id", "roomSize");
            param->setAttribute ("value", 0.25);
        }

        write (root.toString());
    }

    juce::String TemporaryPresetsFile::read() const
    {
        return file().loadFileAsString();
    }
}
