#include "CorvaneAudioProcessor.h"
#include "EditorSnapshot.h"

#include <gtest/gtest.h>

TEST (EditorSnapshot, WritesOnePictureOfTheEditorPerSize)
{
    const juce::TemporaryFile folder;
    SnapshotOptions options;
    options.sizeIndices = { 0, 2 };
    options.outputFolder = folder.getFile();

    CorvaneAudioProcessor processor;
    const auto files = EditorSnapshot::write (processor, options);

    ASSERT_EQ (files.size(), 2);
    const auto small = juce::ImageFileFormat::loadFrom (folder.getFile().getChildFile ("small.png"));
    const auto large = juce::ImageFileFormat::loadFrom (folder.getFile().getChildFile ("large.png"));
    EXPECT_EQ (small.getBounds(), juce::Rectangle<int> (700, 436));
    EXPECT_EQ (large.getBounds(), juce::Rectangle<int> (1200, 747));
    EXPECT_FALSE (folder.getFile().getChildFile ("medium.png").exists());

    folder.getFile().deleteRecursively();
}
