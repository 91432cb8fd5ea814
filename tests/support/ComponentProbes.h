#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_support
{
    /** Delivers a mouse press at `position` (in the component's own coordinates) straight to
        the component, as if nothing lay on top of it there. */
    void pressAt (juce::Component& component, juce::Point<int> position);

    /** The first direct child button with this text, or nullptr. */
    juce::Button* findButton (juce::Component& parent, const juce::String& text);

    /** The first direct child of type T, or nullptr. */
    template <typename T>
    T* findChild (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
            if (auto* found = dynamic_cast<T*> (child))
                return found;

        return nullptr;
    }
}
