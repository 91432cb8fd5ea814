#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Escape without Shift, Ctrl, Alt or Command: the key that closes the editor's overlays. With a
    modifier held it is left to other key handlers. */
inline bool isCloseKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::escapeKey && ! key.getModifiers().isAnyModifierKeyDown();
}
