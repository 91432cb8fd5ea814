// Reading presets.xml, with any bytes as its content, and applying every preset it holds.
//
// After each input: a damaged file yields no presets; a readable one gives back the same
// presets after the file writer's round trip, and applying each preset leaves every parameter
// finite and in range, with the preset's values where it names a parameter. A sample of the
// inputs also goes through the file on disk: a damaged file is copied aside, byte for byte,
// before the next save replaces it.

#include "FuzzChecks.h"
#include "FuzzedPlugin.h"
#include "presets/PresetFile.h"

namespace
{
    using namespace fuzzing;
    using Presets = juce::Array<PresetManager::Preset>;

    constexpr std::uint32_t diskSampleOneIn = 64;

    bool samePresets (const Presets& a, const Presets& b)
    {
        if (a.size() != b.size())
            return false;

        for (int i = 0; i < a.size(); ++i)
            if (a.getReference (i).name != b.getReference (i).name || a.getReference (i).values != b.getReference (i).values)
                return false;

        return true;
    }

    void requireRoundTrip (const Presets& presets)
    {
        const auto text = PresetFile::toXml (presets).toString();
        const auto again = PresetFile::parse (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
        require (again.state == PresetFile::State::readable && samePresets (again.presets, presets),
                 "what the presets writer makes of the presets read reads back the same");
    }

    /** Every user preset of the file, loaded by a manager that read the file as an instance
        does, sets each parameter it names to that value, clamped and snapped. */
    void requireEveryPresetApplies (FuzzedPlugin& plugin, const juce::MemoryBlock& bytes)
    {
        plugin.presetsFile.file().replaceWithData (bytes.getData(), bytes.getSize());
        PresetManager manager (plugin.processor.apvts);
        auto& apvts = plugin.processor.apvts;

        for (int i = manager.getNumFactoryPresets(); i < manager.getPresets().size(); ++i)
        {
            manager.loadPreset (i);
            requireParametersFiniteAndInRange (apvts);

            for (const auto& [id, value] : manager.getPresets().getReference (i).values)
                if (auto* parameter = apvts.getParameter (id))
                    require (sameValue (*parameter, apvts.getRawParameterValue (id)->load(), legalValue (*parameter, value)),
                             "a preset sets each parameter it names to that value, clamped and snapped");
        }
    }

    juce::Array<juce::File> damagedCopies (const juce::File& presetsFile)
    {
        return presetsFile.getParentDirectory().findChildFiles (juce::File::findFiles, false,
                                                                presetsFile.getFileName() + ".damaged-*");
    }

    /** The whole road through the file: a new instance reads it, a save replaces it. */
    void requireFileHandling (FuzzedPlugin& plugin, const juce::MemoryBlock& bytes, const PresetFile::Contents& expected)
    {
        const auto file = plugin.presetsFile.file();
        file.replaceWithData (bytes.getData(), bytes.getSize());

        PresetManager manager (plugin.processor.apvts);
        const auto loaded = manager.getPresets().size() - manager.getNumFactoryPresets();
        require (loaded == expected.presets.size(), "a new instance loads the presets the file holds");

        manager.savePreset ("Fuzzed");
        const auto copies = damagedCopies (file);

        if (expected.state == PresetFile::State::damaged)
        {
            juce::MemoryBlock kept;
            require (copies.size() == 1 && copies.getReference (0).loadFileAsData (kept) && kept == bytes,
                     "a damaged file is kept aside, byte for byte, before a save replaces it");
        }
        else
        {
            require (copies.isEmpty(), "a readable file is never copied aside");
        }

        const auto written = PresetFile::read (file);
        require (written.state == PresetFile::State::readable && written.presets.size() >= 1,
                 "the file a save writes is readable and holds the saved preset");

        for (const auto& leftover : plugin.presetsFile.getFolder().findChildFiles (juce::File::findFiles, false))
            leftover.deleteFile();
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& plugin = FuzzedPlugin::get();
    const juce::MemoryBlock bytes (data, size);
    const auto contents = PresetFile::parse (bytes);

    require (contents.state != PresetFile::State::absent, "text is either readable or damaged");
    require (contents.state == PresetFile::State::readable || contents.presets.isEmpty(),
             "a damaged file yields no presets");

    if (contents.state == PresetFile::State::readable)
    {
        requireRoundTrip (contents.presets);
        requireEveryPresetApplies (plugin, bytes);
    }

    if (isSampled (data, size, diskSampleOneIn))
        requireFileHandling (plugin, bytes, contents);

    return 0;
}
