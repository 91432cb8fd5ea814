// vesk-snapshot: draws the Vesk Reverb editor to PNG files, no display needed.

#include "CommandLineTool.h"
#include "CommandLineError.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "EditorSnapshot.h"
#include "editor/UiSettings.h"

#include <iostream>

namespace
{
    int run (const juce::StringArray& args)
    {
        const auto options = SnapshotOptions::parse (args);

        if (options.action == SnapshotOptions::Action::help)
        {
            std::cout << SnapshotOptions::usage();
            return 0;
        }

        // Text is shaped and drawn differently from one JUCE to another, so a picture matches
        // only pictures drawn with the same one.
        if (options.action == SnapshotOptions::Action::juceVersion)
        {
            std::cout << JUCE_MAJOR_VERSION << '.' << JUCE_MINOR_VERSION << '.' << JUCE_BUILDNUMBER << std::endl;
            return 0;
        }

        // Every editor stores the tooltip choice when it opens; drawing pictures leaves the
        // user's own settings file alone.
        const juce::TemporaryFile scratchSettings;
        UiSettings::setFileOverride (scratchSettings.getFile());

        CorvaneAudioProcessor processor;

        options.settings.applyTo (processor);

        for (const auto& file : EditorSnapshot::write (processor, options))
            std::cout << "wrote " << file.getFullPathName() << std::endl;

        return 0;
    }
}

int main (int argc, char* argv[])
{
    return CommandLineTool::run ("vesk-snapshot", argc, argv, run);
}
