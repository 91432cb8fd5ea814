/*
 * Builds input events for tests: a mouse event placed in a component's own coordinates, and a
 * plain vertical wheel movement. Both are constructed directly, so a test can call a component's
 * mouse handlers itself.
 */
#include "SyntheticMouse.h"

namespace testing_support
{
    juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<int> position,
                                   juce::ModifierKeys modifiers)
    {
        const auto at = position.toFloat();
        const auto now = juce::Time::getCurrentTime();

        // Both the event component and the originator are `component`, the press time and position
        // equal the event's own, and the click count is 1, so the event reads as a fresh single
        // press at `position` on the main mouse source.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, modifiers,
                                 juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation,
                                 juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY,
                                 &component, &component, now, at, now, 1, false);
    }

    juce::MouseWheelDetails wheel (float deltaY)
    {
        // Only the vertical delta is set; the wheel is not smooth, not inertial and not reversed,
        // which is the plainest kind a handler can receive.
        juce::MouseWheelDetails details;
        details.deltaX = 0.0f;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = false;
        details.isInertial = false;
        return details;
    }
}
