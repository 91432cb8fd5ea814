/*
 * Checks that EditorSnapshot::write draws the processor's editor into PNG files, one per requested
 * size index, named after the size and, when set, the overlay. The first test asks for indices 0
 * and 2 and expects exactly two files at fixed pixel sizes. The fixture writes the plain Small
 * picture once in SetUp. Its draw helper then reuses the same options and processor with an
 * overlay set and reads back the matching file. Each overlay test compares the overlay pixels with
 * the plain picture at the same points.
 */
#include "plugin/CorvaneAudioProcessor.h"
#include "EditorSnapshot.h"

#include <gtest/gtest.h>

TEST (EditorSnapshot, WritesOnePictureOfTheEditorPerSize)
{
    // Only the temporary path is used, as the output folder that write fills and the test deletes
    // at the end.
    const juce::TemporaryFile folder;
    SnapshotOptions options;
    // Index 1 is left out on purpose, so the test can check that no medium picture is written.
    options.sizeIndices = { 0, 2 };
    options.outputFolder = folder.getFile();

    CorvaneAudioProcessor processor;
    const auto files = EditorSnapshot::write (processor, options);

    // write returns one entry per requested index, so two indices give two files.
    ASSERT_EQ (files.size(), 2);
    const auto small = juce::ImageFileFormat::loadFrom (folder.getFile().getChildFile ("small.png"));
    const auto large = juce::ImageFileFormat::loadFrom (folder.getFile().getChildFile ("large.png"));
    EXPECT_EQ (small.getBounds(), juce::Rectangle<int> (700, 436));
    EXPECT_EQ (large.getBounds(), juce::Rectangle<int> (1200, 747));
    // A size that was not asked for leaves no file behind.
    EXPECT_FALSE (folder.getFile().getChildFile ("medium.png").exists());

    folder.getFile().deleteRecursively();
}

namespace
{
    /** The plain Small picture of a fresh processor, and a way to draw one overlay over it. */
    class EditorSnapshotSmallOverlay : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Only index 0 is drawn, so every later draw call also writes only the Small picture.
            options.sizeIndices = { 0 };
            options.outputFolder = folder.getFile();
            EditorSnapshot::write (processor, options);
            // The picture without an overlay, kept as the reference that the overlay tests measure
            // dimming against.
            plain = juce::ImageFileFormat::loadFrom (folder.getFile().getChildFile ("small.png"));
        }

        // Removes every picture written by SetUp and by draw.
        void TearDown() override { folder.getFile().deleteRecursively(); }

        // Sets the overlay on the shared options, so it stays set for any later write, and returns
        // the file named "small-" plus the overlay name plus ".png".
        juce::Image draw (const char* overlay)
        {
            options.overlay = overlay;
            EditorSnapshot::write (processor, options);
            return juce::ImageFileFormat::loadFrom (folder.getFile().getChildFile (juce::String ("small-") + overlay + ".png"));
        }

        const juce::TemporaryFile folder;
        SnapshotOptions options;
        CorvaneAudioProcessor processor;
        juce::Image plain;
    };
}

TEST_F (EditorSnapshotSmallOverlay, DrawsEachOverlayOverTheDimmedEditor)
{
    // Left of every box at Small, and in every box's text area below its title band.
    const juce::Point<int> margin { 10, 300 }, content { 350, 150 };

    // SCOPED_TRACE puts the overlay's name in any failure message from this loop.
    for (const auto* overlay : { "help", "about", "notices" })
    {
        SCOPED_TRACE (overlay);
        const auto image = draw (overlay);
        ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (700, 436));

        const auto dimmed = image.getPixelAt (margin.x, margin.y);
        const auto underneath = plain.getPixelAt (margin.x, margin.y);
        // These overlays keep about a fifth of the editor's brightness outside their box, within
        // 0.02.
        EXPECT_NEAR (dimmed.getBrightness(), underneath.getBrightness() * 0.2f, 0.02f);
        EXPECT_LT (image.getPixelAt (content.x, content.y).getBrightness(), 0.15f) << "the box is dark";
    }
}

TEST_F (EditorSnapshotSmallOverlay, DrawsThePresetBrowserAndTheDeleteQuestion)
{
    // At Small the browser's panel spans (50, 8) to (650, 428) and the dialog (200, 148) to (500, 288).
    const juce::Point<int> leftOfBoth { 10, 300 }, insideBoth { 400, 250 };

    const auto browser = draw ("browser");
    EXPECT_NEAR (browser.getPixelAt (leftOfBoth.x, leftOfBoth.y).getBrightness(),
                 plain.getPixelAt (leftOfBoth.x, leftOfBoth.y).getBrightness() * (1.0f - 0x88 / 255.0f), 0.02f);
    // An exact colour, so the panel is opaque at this point.
    EXPECT_EQ (browser.getPixelAt (insideBoth.x, insideBoth.y), juce::Colour (0xff0d0d0d));

    const auto dialog = draw ("dialog");
    EXPECT_EQ (dialog.getPixelAt (leftOfBoth.x, leftOfBoth.y), plain.getPixelAt (leftOfBoth.x, leftOfBoth.y))
        << "the dialog does not dim the editor";
    // (210, 200) lies inside the dialog's span of (200, 148) to (500, 288).
    EXPECT_LT (dialog.getPixelAt (210, 200).getBrightness(), 0.1f) << "the dialog's box";
}
