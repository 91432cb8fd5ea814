#include "ParameterChangeWatch.h"

#include "dsp/SameNumber.h"

/** One parameter and the plain value it last reported. */
class ParameterChangeWatch::Entry : private juce::AudioProcessorParameter::Listener
{
public:
    Entry (juce::RangedAudioParameter& p, const std::function<void()>& callback)
        : parameter (p),
          onChange (callback),
          plainValue (currentPlainValue())
    {
        parameter.addListener (this);
    }

    ~Entry() override
    {
        // The parameter calls its listeners under the lock this takes: once it returns, no call
        // from another thread is still on its way.
        parameter.removeListener (this);
    }

private:
    float currentPlainValue() const { return parameter.convertFrom0to1 (parameter.getValue()); }

    void parameterValueChanged (int, float) override
    {
        const auto now = currentPlainValue();

        if (! sameNumber (plainValue.exchange (now), now))
            onChange();
    }

    void parameterGestureChanged (int, bool) override {}

    juce::RangedAudioParameter& parameter;
    const std::function<void()>& onChange;
    std::atomic<float> plainValue;
};

ParameterChangeWatch::ParameterChangeWatch (const std::vector<juce::RangedAudioParameter*>& parameters,
                                            std::function<void()> callback)
    : onChange (std::move (callback))
{
    for (auto* parameter : parameters)
        entries.push_back (std::make_unique<Entry> (*parameter, onChange));
}

ParameterChangeWatch::~ParameterChangeWatch() = default;
