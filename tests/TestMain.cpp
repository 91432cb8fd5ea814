#include "TemporaryPresetsFile.h"
#include "TemporaryUiSettingsFile.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

// The parameter tree and the editor need JUCE's message manager; one instance serves every test.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    // Every processor reads (and a preset save writes) presets.xml: keep the user's own away
    // from the tests, whatever a test forgets.
    const testing_support::TemporaryPresetsFile presetsFile;

    // Every editor reads and writes the UI settings file: the same for the user's own.
    const testing_support::TemporaryUiSettingsFile settingsFile;

    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
