#include "ComponentProbes.h"

namespace testing_support
{
    void pressAt (juce::Component& component, juce::Point<int> position)
    {
        const auto now = juce::Time::getCurrentTime();
        const auto where = position.toFloat();

        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), where,
                                      juce::ModifierKeys::leftButtonModifier,
                                      juce::MouseInputSource::defaultPressure,
                                      juce::MouseInputSource::defaultOrientation,
                                      juce::MouseInputSource::defaultRotation,
                                      juce::MouseInputSource::defaultTiltX,
                                      juce::MouseInputSource::defaultTiltY,
                                      &component, &component, now, where, now, 1, false);
        component.mouseDown (event);
    }

    juce::Button* findButton (juce::Component& parent, const juce::String& text)
    {
        for (auto* child : parent.getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
                return button;

        return nullptr;
    }
}
