#include "ParameterLayout.h"

namespace
{
    constexpr int versionHint = 0;

    // A knob with a 0.01 step is what the framework builds from minimum, maximum and default
    // alone; the others have no step. No parameter has a unit label or value texts of its own.
    std::unique_ptr<juce::RangedAudioParameter> parameterFor (const ParameterTable::Entry& entry)
    {
        const juce::ParameterID id { entry.id, versionHint };

        if (entry.isSwitch())
            return std::make_unique<juce::AudioParameterBool> (id, entry.name, ParameterLayout::isOn ((float) entry.defaultValue));

        return std::make_unique<juce::AudioParameterFloat> (id, entry.name,
                                                            juce::NormalisableRange<float> (entry.minimum, entry.maximum, entry.step),
                                                            (float) entry.defaultValue);
    }
}

juce::AudioProcessorValueTreeState::ParameterLayout ParameterLayout::create()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& entry : ParameterTable::entries)
        layout.add (parameterFor (entry));

    return layout;
}

bool ParameterLayout::isSwitch (const juce::String& paramID)
{
    const auto* entry = ParameterTable::find (paramID);
    return entry != nullptr && entry->isSwitch();
}
