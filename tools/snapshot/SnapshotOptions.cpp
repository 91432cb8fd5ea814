/*
 * Turns vesk-snapshot's arguments into a SnapshotOptions and names the PNG file for each window
 * size. parse walks the arguments by index, and a value-taking option moves that same index past
 * its value. Window sizes are matched against the editor's own size labels, lowercased, and the
 * same lowercased label starts each output file name. Help and --juce-version return before the
 * OUTDIR count is checked.
 */
#include "SnapshotOptions.h"

#include "CommandLineError.h"
#include "editor/CorvaneAudioProcessorEditor.h"

namespace
{
    // The index is not range-checked; the callers pass indices that fall within editorSizes.
    juce::String sizeName (int sizeIndex)
    {
        return juce::String (CorvaneAudioProcessorEditor::editorSizes[(size_t) sizeIndex].label).toLowerCase();
    }

    // "all" gives the first three size indices; any other text must equal a lowercased label
    // exactly.
    std::vector<int> parseSize (const juce::String& text)
    {
        if (text == "all")
            return { 0, 1, 2 };

        // The text itself is not lowercased, so "Small" matches no label.
        for (int i = 0; i < (int) CorvaneAudioProcessorEditor::editorSizes.size(); ++i)
            if (text == sizeName (i))
                return { i };

        throw CommandLineError ("--size expects small, medium, large or all, got '" + text + "'");
    }

    juce::String parsePresetName (const juce::String& text)
    {
        if (text.isEmpty())
            throw CommandLineError ("--preset needs a preset name");

        return text;
    }

    // Only names listed by overlayNames are accepted, and the match is exact.
    juce::String parseOverlay (const juce::String& text)
    {
        const auto known = SnapshotOptions::overlayNames();

        if (known.contains (text))
            return text;

        throw CommandLineError ("unknown overlay '" + text + "' ("
                                + (known.isEmpty() ? juce::String ("this build has no overlays")
                                                   : "known: " + known.joinIntoString (", "))
                                + ")");
    }
}

SnapshotOptions SnapshotOptions::parse (const juce::StringArray& args)
{
    SnapshotOptions options;
    juce::StringArray positional;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        // Advances the loop's own i, so the next pass of the loop starts after the value it
        // returns.
        const auto valueFor = [&] {
            if (++i >= args.size())
                throw CommandLineError (arg + " needs a value");

            return args[i];
        };

        if (arg == "--help" || arg == "-h")
            options.action = Action::help;
        else if (arg == "--juce-version")
            options.action = Action::juceVersion;
        else if (arg == "--size")
            options.sizeIndices = parseSize (valueFor());
        else if (arg == "--preset")
            options.settings.presetName = parsePresetName (valueFor());
        else if (arg == "--set")
            options.settings.assignments.push_back (ParameterAssignment::parse (valueFor()));
        else if (arg == "--overlay")
            options.overlay = parseOverlay (valueFor());
        else if (arg.startsWith ("-") && arg.length() > 1)
            throw CommandLineError ("unknown option '" + arg + "' (--help lists the options)");
        else
            positional.add (arg);
    }

    // Help and --juce-version need no OUTDIR, so the positional arguments are not checked for
    // them.
    if (options.action != Action::snapshot)
        return options;

    if (positional.size() != 1)
        throw CommandLineError ("expected exactly one OUTDIR");

    // A relative OUTDIR is resolved against the current directory; it is not created here.
    options.outputFolder = juce::File::getCurrentWorkingDirectory().getChildFile (positional[0]);
    return options;
}

juce::StringArray SnapshotOptions::overlayNames()
{
    return { "help", "about", "notices", "browser", "dialog" };
}

juce::File SnapshotOptions::fileFor (int sizeIndex) const
{
    // With overlay "about", the size whose label lowercases to "medium" gives "medium-about.png";
    // with no overlay it gives "medium.png".
    const auto suffix = overlay.isEmpty() ? juce::String() : "-" + overlay;
    return outputFolder.getChildFile (sizeName (sizeIndex) + suffix + ".png");
}

juce::String SnapshotOptions::usage()
{
    return "usage: vesk-snapshot [options] OUTDIR\n"
           "\n"
           "Draws the Vesk Reverb editor without a display and writes one PNG per window\n"
           "size into OUTDIR (created if missing): small.png, medium.png, large.png.\n"
           "\n"
           "options:\n"
           "  --size small|medium|large|all\n"
           "                     which window sizes to draw (default all)\n"
           "  --preset NAME      start from a factory or user preset (exact name)\n"
           "  --set ID=VALUE     then set a parameter (repeatable); switches take 0/1 or\n"
           "                     on/off\n"
           "  --overlay help|about|notices|browser|dialog\n"
           "                     draw with an overlay open; the file is SIZE-NAME.png\n"
           "                     (dialog: the question DELETE asks about the preset)\n"
           "  --juce-version     print the version of JUCE this program was built with\n"
           "                     (scripts/draw-snapshots records it beside the pictures)\n"
           "  --help             show this text\n";
}
