#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The editor's gear menu: the window size, the help and about overlays and the tooltip switch.
    Building the menu and acting on its result are apart, so the editor shows the menu
    asynchronously and hands the chosen item to `handleResult`. */
class GearMenu
{
public:
    enum ItemId
    {
        firstSizeItem = 1,   ///< sizes are items 1, 2, 3, in the order of the editor's size table
        helpItem = 10,
        aboutItem = 11,
        tooltipsItem = 100
    };

    /** What the chosen items do; an empty function makes its item do nothing. */
    struct Actions
    {
        std::function<void (int sizeIndex)> chooseSize;
        std::function<void()> showHelp;
        std::function<void()> showAbout;
        std::function<void()> toggleTooltips;
    };

    /** The menu for the current state: a "Size" sub-menu with `sizeLabels`, the current one
        ticked; "Help" and "About"; and the tooltip switch, named after what it would do. */
    static juce::PopupMenu build (const juce::StringArray& sizeLabels, int sizeIndex, bool tooltipsEnabled);

    /** Acts on a chosen item; 0 (the menu was dismissed) and unknown items do nothing. */
    static void handleResult (int result, int numSizes, const Actions& actions);
};
