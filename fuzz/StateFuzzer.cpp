// setStateInformation with any bytes a host could hand over.
//
// After each input: a blob the plug-in turns away leaves the state tree and every value as they
// were; an accepted one gives every parameter the last entry of its ID (finite and clamped to
// its range, or the default). For a sample of the accepted inputs, a block of audio stays
// finite and the state saved afterwards reads back through the same path to the same values.

#include "FuzzChecks.h"
#include "FuzzedPlugin.h"
#include "dsp/ParameterLayout.h"
#include "plugin/StateBlob.h"

#include <array>
#include <cmath>
#include <cstring>

namespace
{
    using namespace fuzzing;

    using Values = std::array<float, kNumParameters>;

    constexpr std::uint32_t audioSampleOneIn = 8;

    Values valuesOf (CorvaneAudioProcessor& processor)
    {
        Values values {};

        for (size_t i = 0; i < values.size(); ++i)
            values[i] = processor.apvts.getRawParameterValue (kPresetParamIDs[i])->load();

        return values;
    }

    bool sameBits (const Values& a, const Values& b)
    {
        return std::memcmp (a.data(), b.data(), sizeof (Values)) == 0;
    }

    /** What the parameter must hold after `state` is restored, worked out from the XML
        directly rather than from the tree the plug-in builds. */
    float expectedValue (const juce::RangedAudioParameter& parameter, const juce::XmlElement& state)
    {
        const juce::XmlElement* last = nullptr;

        for (const auto* child : state.getChildIterator())
            if (child->getStringAttribute ("id") == parameter.paramID)
                last = child;

        const double stored = last != nullptr && last->hasAttribute ("value")
            ? last->getDoubleAttribute ("value")
            : std::nan ("");

        if (! std::isfinite (stored))
            return parameter.convertFrom0to1 (parameter.getDefaultValue());

        const auto& range = parameter.getNormalisableRange();
        return legalValue (parameter, (float) juce::jlimit ((double) range.start, (double) range.end, stored));
    }

    void requireValuesOf (CorvaneAudioProcessor& processor, const juce::XmlElement& state)
    {
        for (auto* parameter : processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            const float actual = processor.apvts.getRawParameterValue (ranged->paramID)->load();
            const float expected = expectedValue (*ranged, state);
            require (sameValue (*ranged, actual, expected),
                     "each parameter takes the last entry of its ID, finite and in range, or its default",
                     ranged->paramID + " holds " + juce::String (actual) + ", not " + juce::String (expected));
        }
    }

    void requireSavedStateReadsBack (CorvaneAudioProcessor& processor)
    {
        const auto before = valuesOf (processor);
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);

        require (StateBlob::readXml (saved.getData(), (int) saved.getSize()) != nullptr,
                 "the state the plug-in saves passes its own check");

        processor.setStateInformation (saved.getData(), (int) saved.getSize());
        require (sameBits (valuesOf (processor), before), "the saved state restores the same values");
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return 0;

    auto& plugin = FuzzedPlugin::get();
    auto& processor = plugin.processor;
    const auto valuesBefore = valuesOf (processor);
    const auto treeBefore = processor.apvts.state;

    const auto xml = StateBlob::readXml (data, (int) size);
    const bool accepted = xml != nullptr && xml->getTagName().equalsIgnoreCase ("Parameters");

    processor.setStateInformation (data, (int) size);

    if (! accepted)
    {
        require (processor.apvts.state == treeBefore, "a rejected blob leaves the state tree in place");
        require (sameBits (valuesOf (processor), valuesBefore), "a rejected blob changes no value");
        return 0;
    }

    requireParametersFiniteAndInRange (processor.apvts);
    requireValuesOf (processor, *xml);

    if (isSampled (data, size, audioSampleOneIn))
    {
        require (plugin.processesFiniteAudio(), "the audio stays finite after any restore");
        requireSavedStateReadsBack (processor);
    }

    return 0;
}
