/*
 * Mirrors one parameter into one slider or button, and back again. A control change goes through
 * setParameterFromControl, which writes only when the normalised value differs. A parameter change
 * reaches parameterValueChanged and is shown at once on the message thread, or else parked in the
 * atomic flag until refresh. showValue raises ignoreControlCallbacks while it moves the control,
 * so the control's own callback does not write the value back. Which constructor ran decides which
 * of slider and button is non-null.
 */
#include "ControlAttachment.h"

#include "dsp/SameNumber.h"

ControlAttachment::ControlAttachment (juce::RangedAudioParameter& p, juce::Slider& s)
    : parameter (p),
      slider (&s)
{
    // The framework's own attachment sets the knob up (range, skew, value texts, double-click
    // value) and shows the value; it is gone again before anything can reach it.
    juce::SliderParameterAttachment { parameter, s };

    s.setComponentID (parameter.paramID);
    // Listening starts only after the control already shows the current value.
    parameter.addListener (this);
    s.addListener (this);
}

ControlAttachment::ControlAttachment (juce::RangedAudioParameter& p, juce::Button& b)
    : parameter (p),
      button (&b)
{
    b.setComponentID (parameter.paramID);
    showValue (parameter.getValue());
    parameter.addListener (this);
    b.addListener (this);
}

ControlAttachment::~ControlAttachment()
{
    parameter.removeListener (this);

    if (slider != nullptr)
        slider->removeListener (this);

    if (button != nullptr)
        button->removeListener (this);
}

void ControlAttachment::refresh()
{
    // exchange reads and clears the flag in one step, so a change flagged during this call stays
    // flagged. The value is read fresh, so several changes show as the latest one.
    if (changedElsewhere.exchange (false))
        showValue (parameter.getValue());
}

void ControlAttachment::showValue (float normalisedValue)
{
    const juce::ScopedValueSetter<bool> ignoring (ignoreControlCallbacks, true);
    const auto plainValue = parameter.convertFrom0to1 (normalisedValue);

    // For a switch, a plain value of 0.5 or more counts as on.
    if (slider != nullptr)
        slider->setValue (plainValue, juce::sendNotificationSync);
    else
        button->setToggleState (plainValue >= 0.5f, juce::sendNotificationSync);
}

bool ControlAttachment::differsFromParameter (float plainValue) const
{
    // Compares in normalised form, converting the control's plain value through the parameter's
    // range.
    return ! sameNumber (parameter.getValue(), parameter.convertTo0to1 (plainValue));
}

void ControlAttachment::setParameterFromControl (float plainValue)
{
    if (differsFromParameter (plainValue))
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
}

void ControlAttachment::parameterValueChanged (int, float newValue)
{
    // A flag raised by another thread stays up: its change may have landed after this one.
    if (juce::MessageManager::existsAndIsCurrentThread())
        showValue (newValue);
    else
        changedElsewhere = true;
}

void ControlAttachment::sliderValueChanged (juce::Slider*)
{
    if (! ignoreControlCallbacks)
        setParameterFromControl ((float) slider->getValue());
}

void ControlAttachment::sliderDragStarted (juce::Slider*)
{
    parameter.beginChangeGesture();
}

void ControlAttachment::sliderDragEnded (juce::Slider*)
{
    parameter.endChangeGesture();
}

void ControlAttachment::buttonClicked (juce::Button*)
{
    const auto plainValue = button->getToggleState() ? 1.0f : 0.0f;

    // Skipped while showValue moves the control. A click that leaves the state equal to the
    // parameter opens no gesture.
    if (ignoreControlCallbacks || ! differsFromParameter (plainValue))
        return;

    // A click is a whole gesture.
    parameter.beginChangeGesture();
    setParameterFromControl (plainValue);
    parameter.endChangeGesture();
}
