/*
 * Turns vesk-render's arguments into a RenderOptions. parse reads them once, in order, through an
 * ArgumentCursor: a flag sets an action or a switch, and a valued option takes the next argument,
 * checked by a small parser here that throws CommandLineError naming the option and the text it
 * got. A repeated option overwrites the earlier value, except --set, whose assignments build up in
 * order. Anything else that is not an option is kept as a positional file name. Only after the
 * loop are the positional files counted and resolved against the current directory, and the output
 * format chosen.
 */
#include "RenderOptions.h"

#include "CommandLineError.h"
#include "dsp/SameNumber.h"

namespace
{
    // Walks the argument array by index; it holds a reference, so the array must outlive the
    // cursor.
    class ArgumentCursor
    {
    public:
        explicit ArgumentCursor (const juce::StringArray& a) : args (a) {}

        bool atEnd() const { return index >= args.size(); }
        juce::String next() { return args[index++]; }

        // Takes the next argument whatever it looks like, so "--preset --force" uses "--force" as
        // the preset name.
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

    // Accepts digits only, so no sign and no decimal point. An empty string passes the character
    // check, which is why isEmpty is tested too. At most 9 digits keeps getIntValue inside int:
    // 999999999 is below 2^31. For example, "--block-size 0" fails the minimum of 1.
    int parseInt (const juce::String& option, const juce::String& text, int min, int max)
    {
        if (! text.containsOnly ("0123456789") || text.isEmpty() || text.length() > 9
            || text.getIntValue() < min || text.getIntValue() > max)
            throw CommandLineError (option + " expects a whole number from " + juce::String (min)
                                    + " to " + juce::String (max) + ", got '" + text + "'");
        return text.getIntValue();
    }

    // Signs are not among the allowed characters, so only the upper bound needs checking: "-1" is
    // refused, and "3600" is the largest value accepted.
    double parseSeconds (const juce::String& option, const juce::String& text)
    {
        const double maxSeconds = 3600.0;

        if (text.isEmpty() || ! text.containsOnly ("0123456789.") || text.getDoubleValue() > maxSeconds)
            throw CommandLineError (option + " expects seconds from 0 to 3600, got '" + text + "'");

        return text.getDoubleValue();
    }

    // An optional leading sign, then digits with at most one dot and at least one digit. "-1" and
    // "+0.5" pass; ".", "1.2.3" and "1e3" fail.
    bool isDecimal (const juce::String& text)
    {
        const auto unsignedPart = text.startsWithChar ('-') || text.startsWithChar ('+') ? text.substring (1) : text;
        return unsignedPart.containsOnly ("0123456789.") && unsignedPart.containsAnyOf ("0123456789")
            && unsignedPart.indexOfChar ('.') == unsignedPart.lastIndexOfChar ('.');
    }

    // The value is parsed before the text is checked, but it is returned only when isDecimal
    // accepts the text and the value lies within [min, max]. The bounds are printed without
    // decimals, so the message reads "from -120 to 60".
    double parseDecibels (const juce::String& option, const juce::String& text, double min, double max,
                          const char* unit)
    {
        const double value = text.getDoubleValue();

        if (! isDecimal (text) || value < min || value > max)
            throw CommandLineError (option + " expects " + unit + " from " + juce::String (min, 0) + " to "
                                    + juce::String (max, 0) + ", got '" + text + "'");
        return value;
    }

    /** The sample formats offered are 16- and 24-bit integers and 32-bit float; the others
        people ask for get the reason they are not. */
    int parseBits (const juce::String& text)
    {
        // Exact string comparison, so "016" or "24.0" fall through to the generic refusal.
        if (text == "16" || text == "24" || text == "32")
            return text.getIntValue();

        if (text == "8")
            throw CommandLineError ("--bits 8 is not offered: 8-bit samples would bury the reverb's tail in "
                                    "noise at -48 dBFS (the choices are 16, 24 or 32)");

        if (text == "20")
            throw CommandLineError ("--bits 20 is not offered: 20-bit audio is stored in 24-bit samples, so "
                                    "use --bits 24 (the choices are 16, 24 or 32)");

        throw CommandLineError ("--bits expects 16, 24 or 32 (32 is float), got '" + text + "'");
    }

    // Only the extension is checked here; the file's existence and --force are not looked at.
    juce::File parsePlotFile (const juce::String& text)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (text);

        if (! file.hasFileExtension ("png"))
            throw CommandLineError ("--plot writes a PNG picture; give a file name ending in .png, got '" + text + "'");

        return file;
    }

    // Only an empty name is refused here; whether a preset of that name exists is not checked.
    juce::String parsePresetName (const juce::String& option, const juce::String& text)
    {
        if (text.isEmpty())
            throw CommandLineError (option + " needs a preset name (--list-presets shows them all)");

        return text;
    }

    // A relative path is taken from the current directory; an absolute path is used as it stands.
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
    // 0 means --bits was not given. It is kept until the loop ends because the format also depends
    // on OUTPUT, which may come before or after --bits.
    int requestedBits = 0;

    while (! cursor.atEnd())
    {
        // A lone "-" does not count as an option and is kept as a positional argument.
        const auto arg = cursor.next();

        // When several action options appear, the last one wins.
        if (arg == "--help" || arg == "-h")
            options.action = Action::help;
        else if (arg == "--version")
            options.action = Action::version;
        else if (arg == "--list-params")
            options.action = Action::listParams;
        else if (arg == "--list-presets")
            options.action = Action::listPresets;
        else if (arg == "--preset")
            options.settings.presetName = parsePresetName (arg, cursor.valueFor (arg));
        else if (arg == "--presets-file")
            options.presetsFile = resolve (cursor.valueFor (arg));
        else if (arg == "--demo")
            options.demo = true;
        else if (arg == "--force")
            options.force = true;
        else if (arg == "--set")
            options.settings.assignments.push_back (ParameterAssignment::parse (cursor.valueFor (arg)));
        else if (arg == "--block-size")
            options.blockSize = parseInt (arg, cursor.valueFor (arg), 1, 65536);
        else if (arg == "--tail")
            options.tailSeconds = parseSeconds (arg, cursor.valueFor (arg));
        else if (arg == "--bits")
            requestedBits = parseBits (cursor.valueFor (arg));
        else if (arg == "--gain")
            options.gainDecibels = parseDecibels (arg, cursor.valueFor (arg), -120.0, 60.0, "decibels");
        else if (arg == "--normalize")
            options.normalizeDecibels = parseDecibels (arg, cursor.valueFor (arg), -120.0, 0.0, "a peak in dBFS");
        else if (arg == "--plot")
            options.plot = parsePlotFile (cursor.valueFor (arg));
        else if (arg.startsWith ("-") && arg.length() > 1)
            throw CommandLineError ("unknown option '" + arg + "' (--help lists the options)");
        else
            positional.add (arg);
    }

    // Help, version and the list actions return here, so extra file names are ignored and the
    // --gain/--normalize clash below is not checked for them.
    if (options.action != Action::render)
        return options;

    // The demo replaces INPUT, so OUTPUT is always the last positional: index 0 with --demo, 1
    // without.
    const int expected = options.demo ? 1 : 2;

    if (positional.size() != expected)
        throw CommandLineError (options.demo ? "--demo expects exactly one OUTPUT file"
                                             : "expected INPUT and OUTPUT files (or --demo OUTPUT)");

    if (! options.demo)
        options.input = resolve (positional[0]);

    options.output = resolve (positional[expected - 1]);
    // Chosen only now, since it needs both OUTPUT's extension and requestedBits.
    options.format = OutputFormat::forFile (options.output, requestedBits);

    // Gain is compared with its default of 0, so "--gain 0 --normalize -1" is accepted, while
    // "--gain 3 --normalize -1" is refused.
    if (options.normalizeDecibels.has_value() && ! sameNumber (options.gainDecibels, 0.0))
        throw CommandLineError ("--gain and --normalize both set the output level; give one of them");

    return options;
}

juce::String RenderOptions::usage()
{
    return "Usage: vesk-render [options] INPUT OUTPUT\n"
           "  or:  vesk-render --demo [options] OUTPUT\n"
           "\n"
           "Runs an audio file (WAV, AIFF or FLAC; mono or stereo) through Vesk Reverb and\n"
           "writes the result at the input's sample rate. OUTPUT's extension chooses its\n"
           "format: .wav, .aif/.aiff or .flac.\n"
           "\n"
           "Options:\n"
           "  --preset NAME      start from a factory or user preset (exact name); any\n"
           "                     --set then changes single parameters of it\n"
           "  --set ID=VALUE     set a parameter (repeatable); switches take 0/1 or on/off\n"
           "  --block-size N     samples per processing block (default 512); the Reverse\n"
           "                     texture depends on it\n"
           "  --tail SECONDS     how long to go on after the input ends; without it the\n"
           "                     render goes on until the output has stayed below -90 dBFS\n"
           "                     for 100 ms (at most the plug-in's reported tail length);\n"
           "                     Freeze never dies away and needs it; --tail 0 stops with\n"
           "                     the input\n"
           "  --bits 32|24|16    sample format: 32-bit float (the default for .wav; WAV\n"
           "                     only) or 24- or 16-bit (the default for AIFF and FLAC: 24)\n"
           "  --gain DB          change the output level by DB decibels\n"
           "  --normalize DBFS   scale the output so that its peak is DBFS (e.g. -1)\n"
           "                     (16- and 24-bit output warns about clipped samples; these\n"
           "                     two options avoid it)\n"
           "  --plot PNG         also draw a spectrogram of the output into PNG (needs sox)\n"
           "  --force            replace an existing OUTPUT (and PNG) file\n"
           "  --demo             render the built-in demo signal instead of an INPUT file\n"
           "  --list-params      list the parameters with their ranges and defaults\n"
           "  --list-presets     list the presets: index, name, category or \"user\"\n"
           "  --presets-file PATH\n"
           "                     read user presets from PATH instead of the user's own\n"
           "                     presets file (which vesk-render only ever reads)\n"
           "  --help             show this text and exit\n"
           "  --version          show the version and exit\n";
}
