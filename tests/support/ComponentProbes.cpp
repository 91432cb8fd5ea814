/*
 * Two probes of a component tree: pressAt sends a synthetic press straight to mouseDown, and
 * findButton searches only direct children, in order, matching the text exactly.
 */
#include "ComponentProbes.h"

#include "SyntheticMouse.h"

namespace testing_support
{
    void pressAt (juce::Component& component, juce::Point<int> position)
    {
        component.mouseDown (mouseEventAt (component, position));
    }

    juce::Button* findButton (juce::Component& parent, const juce::String& text)
    {
        for (auto* child : parent.getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
                return button;

        return nullptr;
    }
}
