#include "RenderOptions.h"

#include "CommandLineError.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "PresetCatalog.h"

namespace
{
    class ArgumentCursor
    {
    public:
        explicit ArgumentCursor (const juce::StringArray& a) : args (a) {}

        bool atEnd() const             { return index >= args.size(); }
        juce::String next()            { return args[index++]; }

        juce::String valueFor (const juce::String& option)
        {
            if (atEnd())
                throw CommandLineError (option + " needs a value");

            return next();
        }

    private:
        const juce::StringArray& args;
        int index = 0;
    };

    int parseInt (const juce::String& option, const juce::String& text, int min, int max)
    {
        if (! text.containsOnly ("0123456789") || text.isEmpty() || text.length() > 9
            || text.getIntValue() < min || text.getIntValue() > max)
            throw CommandLineError (option + " expects a whole number from " + juce::String (min)
                                    + " to " + juce::String (max) + ", got '" + text + "'");
        return text.getIntValue();
    }

    double parseSeconds (const juce::String& option, const juce::String& text)
    {
        const double maxSeconds = 3600.0;

        if (text.isEmpty() || ! text.containsOnly ("0123456789.") || text.getDoubleValue() > maxSeconds)
            throw CommandLineError (option + " expects seconds from 0 to 3600, got '" + text + "'");

        return text.getDoubleValue();
    }

    juce::String parsePresetName (const juce::String& option, const juce::String& text)
    {
        if (text.isEmpty())
            throw CommandLineError (option + " needs a preset name (--list-presets shows them all)");

        return text;
    }

    juce::File resolve (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }
}

RenderOptions RenderOptions::parse (const juce::StringArray& args)
{
    RenderOptions options;
    juce::StringArray positional;
    ArgumentCursor cursor (args);

    while (! cursor.atEnd())
    {
        const auto arg = cursor.next();

        if (arg == "--help" || arg == "-h")             options.action = Action::help;
        else if (arg == "--list-params")                options.action = Action::listParams;
        else if (arg == "--list-presets")               options.action = Action::listPresets;
        else if (arg == "--preset")                     options.presetName = parsePresetName (arg, cursor.valueFor (arg));
        else if (arg == "--presets-file")               options.presetsFile = resolve (cursor.valueFor (arg));
        else if (arg == "--demo")                       options.demo = true;
        else if (arg == "--force")                      options.force = true;
        else if (arg == "--set")                        options.assignments.push_back (ParameterAssignment::parse (cursor.valueFor (arg)));
        else if (arg == "--block-size")                 options.blockSize = parseInt (arg, cursor.valueFor (arg), 1, 65536);
        else if (arg == "--tail")                       options.tailSeconds = parseSeconds (arg, cursor.valueFor (arg));
        else if (arg == "--bits")
        {
            options.bitsPerSample = parseInt (arg, cursor.valueFor (arg), 16, 32);

            if (options.bitsPerSample != 16 && options.bitsPerSample != 24 && options.bitsPerSample != 32)
                throw CommandLineError ("--bits expects 16, 24 or 32");
        }
        else if (arg.startsWith ("-") && arg.length() > 1)
            throw CommandLineError ("unknown option '" + arg + "' (--help lists the options)");
        else
            positional.add (arg);
    }

    if (options.action != Action::render)
        return options;

    const int expected = options.demo ? 1 : 2;

    if (positional.size() != expected)
        throw CommandLineError (options.demo ? "--demo expects exactly one OUTPUT file"
                                             : "expected INPUT and OUTPUT files (or --demo OUTPUT)");

    if (! options.demo)
        options.input = resolve (positional[0]);

    options.output = resolve (positional[expected - 1]);
    return options;
}

void RenderOptions::applySettings (CorvaneAudioProcessor& processor) const
{
    if (presetName.isNotEmpty())
        processor.presetManager.loadPreset (PresetCatalog::indexOf (processor.presetManager, presetName));

    for (const auto& assignment : assignments)
        assignment.applyTo (processor.apvts);
}

juce::String RenderOptions::usage()
{
    return "usage: vesk-render [options] INPUT OUTPUT\n"
           "       vesk-render --demo [options] OUTPUT\n"
           "\n"
           "Runs an audio file (WAV, AIFF or FLAC; mono or stereo) through Vesk Reverb and\n"
           "writes a WAV file at the input's sample rate.\n"
           "\n"
           "options:\n"
           "  --preset NAME      start from a factory or user preset (exact name); any\n"
           "                     --set then changes single parameters of it\n"
           "  --set ID=VALUE     set a parameter (repeatable); switches take 0/1 or on/off\n"
           "  --block-size N     samples per processing block (default 512); the Reverse\n"
           "                     texture depends on it\n"
           "  --tail SECONDS     silence appended so the reverb can ring out (default 0)\n"
           "  --bits 32|24|16    output sample format (default 32-bit float)\n"
           "  --force            replace an existing OUTPUT file\n"
           "  --demo             render the built-in demo signal instead of an INPUT file\n"
           "  --list-params      list the parameters with their ranges and defaults\n"
           "  --list-presets     list the presets: index, name, category or \"user\"\n"
           "  --presets-file PATH\n"
           "                     read user presets from PATH instead of the user's own\n"
           "                     presets file (which vesk-render only ever reads)\n"
           "  --help             show this text\n";
}
