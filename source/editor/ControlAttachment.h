#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** Keeps a knob or a switch and its parameter in step, as the framework's attachments do, but
    never posts a message from the audio thread. A parameter change made on the message thread
    shows at once; one made on another thread (host automation arrives on the audio thread) only
    raises a flag, and the editor's timer shows it through refresh(). The framework's attachments
    post a message from there, and posting allocates and takes the message queue's lock on the
    audio thread.

    The control takes the parameter's ID as its component ID, so that it can be found by it. */
class ControlAttachment : private juce::AudioProcessorParameter::Listener,
                          private juce::Slider::Listener,
                          private juce::Button::Listener
{
public:
    ControlAttachment (juce::RangedAudioParameter&, juce::Slider&);
    ControlAttachment (juce::RangedAudioParameter&, juce::Button&);
    ~ControlAttachment() override;

    /** Shows a change made off the message thread since the last call. */
    void refresh();

private:
    void showValue (float normalisedValue);
    bool differsFromParameter (float plainValue) const;
    void setParameterFromControl (float plainValue);

    void parameterValueChanged (int, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    juce::RangedAudioParameter& parameter;
    juce::Slider* const slider = nullptr;
    juce::Button* const button = nullptr;
    bool ignoreControlCallbacks = false;
    std::atomic<bool> changedElsewhere { false };

    JUCE_DECLARE_NON_COPYABLE (ControlAttachment)
};
