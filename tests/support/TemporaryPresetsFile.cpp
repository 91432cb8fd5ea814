/*
 * Redirects the preset manager's presets file to a scratch file, and fills that file with user
 * presets built from a list of names.
 */
#include "TemporaryPresetsFile.h"

#include "presets/PresetManager.h"

namespace testing_support
{
    // Hands ScopedFileRedirect a scratch folder name, the file name, an environment variable name,
    // and the preset manager's override getter and setter; the redirecting itself is done in that
    // base.
    TemporaryPresetsFile::TemporaryPresetsFile()
        : ScopedFileRedirect ("vesk-presets-test", "presets.xml", "VESK_PRESETS_FILE",
                              &PresetManager::getPresetsFileOverride, &PresetManager::setPresetsFileOverride)
    {
    }

    // For names {"A", "B"} the file holds two Preset elements, each with one roomSize Param; an
    // empty list writes a Presets element with no children.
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
}
