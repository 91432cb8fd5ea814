// What an instance leaves in the user's folders: nothing until it has something to keep. Hosts
// scan plug-ins by creating instances, and an instance that never saves a preset must not leave
// a folder behind in the home folder. (An editor stores its tooltip choice as it opens.)

#include "plugin/CorvaneAudioProcessor.h"
#include "TemporaryPresetsFile.h"
#include "TemporaryUiSettingsFile.h"
#include "editor/UiSettings.h"
#include "presets/PresetManager.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
    /** Points the presets file and the editor's settings file into folders that do not exist
        yet, as the user's own places do on a fresh account. */
    class CorvaneAudioProcessorUserFiles : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            PresetManager::setPresetsFileOverride (presetsFolder().getChildFile ("presets.xml"));
            UiSettings::setFileOverride (settingsFolder().getChildFile ("VeltReverb.settings"));
        }

        juce::File presetsFolder() const { return presets.getFolder().getChildFile ("Quillory/VeltReverb"); }
        juce::File settingsFolder() const { return settings.getFolder().getChildFile (".VeltReverb"); }

        // Restore the previous places when the test ends.
        const TemporaryPresetsFile presets;
        const TemporaryUiSettingsFile settings;
    };
}

TEST_F (CorvaneAudioProcessorUserFiles, AnInstanceThatSavesNoPresetCreatesNoFolder)
{
    {
        CorvaneAudioProcessor processor;
        processor.presetManager.loadPreset (3);
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        processor.setStateInformation (state.getData(), (int) state.getSize());
    }

    EXPECT_FALSE (presetsFolder().exists());
    EXPECT_FALSE (settingsFolder().exists());
}

TEST_F (CorvaneAudioProcessorUserFiles, TheFirstSavedPresetCreatesTheFolderItLivesIn)
{
    CorvaneAudioProcessor processor;
    processor.presetManager.savePreset ("Kept");

    EXPECT_TRUE (presetsFolder().getChildFile ("presets.xml").existsAsFile());

    const CorvaneAudioProcessor next;
    const auto& list = next.presetManager.getPresets();
    EXPECT_EQ (list.getLast().name, "Kept");
}
