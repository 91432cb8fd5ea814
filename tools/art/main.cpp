// vesk-art: renders the editor's artwork into the resources folder.
//
//     vesk-art <resources-folder> [background|knob|logo ...]
//     vesk-art <icons-folder> icons
//
// From the build folder: `ninja vesk-art && ./tools/vesk-art ../resources`. Without names it
// writes all four pictures: background.png, knob_strip.png, QuilloryAudio_icon_small_64.png
// and QuilloryAudio_icon_small_bw_64.png. `icons` writes the Standalone's desktop icon, the
// maker's mark in colour, at the usual icon sizes (vesk-reverb-16.png to vesk-reverb-256.png;
// `./tools/vesk-art ../packaging/icons icons`). Everything is computed (no randomness from
// outside, no fonts from the system), so the same build writes the same bytes on every run;
// the pictures are committed as written.

#include "Background.h"
#include "CommandLineTool.h"
#include "KnobStrip.h"
#include "Logo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
    void write (const juce::Image& image, const juce::File& file)
    {
        juce::MemoryOutputStream bytes;
        juce::PNGImageFormat png;

        if (! png.writeImageToStream (image, bytes) || ! file.replaceWithData (bytes.getData(), bytes.getDataSize()))
            throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());

        std::cout << file.getFileName() << ": " << image.getWidth() << " x " << image.getHeight()
                  << ", " << bytes.getDataSize() << " bytes" << std::endl;
    }

    int run (const juce::StringArray& args)
    {
        if (args.isEmpty() || args[0].startsWith ("-"))
        {
            std::cout << "usage: vesk-art <resources-folder> [background|knob|logo ...]\n"
                         "       vesk-art <icons-folder> icons\n";
            return args.isEmpty() ? 1 : 0;
        }

        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
        auto wanted = args;
        wanted.remove (0);

        for (const auto& name : wanted)
            if (! juce::StringArray { "background", "knob", "logo", "icons" }.contains (name))
                throw std::runtime_error ("unknown picture '" + name.toStdString() + "'");

        const auto include = [&wanted] (const char* name) { return wanted.isEmpty() || wanted.contains (name); };
        const auto desktopIcons = wanted.contains ("icons");

        if (! folder.isDirectory() && ! folder.createDirectory())
            throw std::runtime_error ("cannot create " + folder.getFullPathName().toStdString());

        // The desktop's icons go to a folder of their own, so only when asked for by name.
        if (desktopIcons)
            for (const int pixels : { 16, 22, 24, 32, 48, 64, 128, 256 })
                write (art::logo::render (art::logo::Variant::colour, pixels),
                       folder.getChildFile ("vesk-reverb-" + juce::String (pixels) + ".png"));

        if (include ("logo"))
        {
            write (art::logo::render (art::logo::Variant::colour), folder.getChildFile ("QuilloryAudio_icon_small_64.png"));
            write (art::logo::render (art::logo::Variant::blackAndGrey), folder.getChildFile ("QuilloryAudio_icon_small_bw_64.png"));
        }

        if (include ("knob"))
            write (art::knobstrip::render(), folder.getChildFile ("knob_strip.png"));

        if (include ("background"))
            write (art::background::render(), folder.getChildFile ("background.png"));

        return 0;
    }
}

int main (int argc, char* argv[])
{
    return CommandLineTool::run ("vesk-art", argc, argv, run);
}
