#include "EditorSnapshot.h"

#include "CommandLineError.h"
#include "editor/CorvaneAudioProcessorEditor.h"
#include "editor/GearMenu.h"

namespace
{
    void writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;

        if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
            throw CommandLineError ("cannot write " + file.getFullPathName());
    }

    /** Opens the overlay the way the gear menu does; the notices are the about panel's second
        view. The editor keeps an open overlay full-window through every size change. */
    void openOverlay (CorvaneAudioProcessorEditor& editor, const juce::String& overlay)
    {
        if (overlay == "help")
            editor.handleGearMenuResult (GearMenu::helpItem);
        else if (overlay == "about" || overlay == "notices")
            editor.handleGearMenuResult (GearMenu::aboutItem);

        if (overlay == "notices")
            editor.aboutPanel->setShowingLicenses (true);

        // The browser as a press on the preset name opens it; the dialog that DELETE shows for
        // the current preset.
        if (overlay == "browser")
            editor.presetBar.openBrowser();
        else if (overlay == "dialog")
            editor.presetBar.controller.remove();
    }
}

juce::Array<juce::File> EditorSnapshot::write (CorvaneAudioProcessor& processor, const SnapshotOptions& options)
{
    if (! options.outputFolder.createDirectory())
        throw CommandLineError ("cannot create " + options.outputFolder.getFullPathName());

    CorvaneAudioProcessorEditor editor (processor);

    // One refresh tick, so the mode interlocks show as they would in a host.
    editor.timerCallback();
    openOverlay (editor, options.overlay);

    juce::Array<juce::File> written;

    for (const auto sizeIndex : options.sizeIndices)
    {
        editor.setSizeIndex (sizeIndex);
        const auto file = options.fileFor (sizeIndex);
        writePng (editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f), file);
        written.add (file);
    }

    return written;
}
