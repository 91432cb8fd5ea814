#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_support
{
    /** A single press at `position` in `component`'s own coordinates, as the framework would
        deliver it to that component. */
    juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<int> position,
                                   juce::ModifierKeys modifiers = {});

    /** A wheel movement; positive `deltaY` is a turn away from the user. */
    juce::MouseWheelDetails wheel (float deltaY);
}
