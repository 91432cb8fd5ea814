/*
 * Builds the gear popup and hands its chosen item ID to the caller's callbacks. build and
 * handleResult share the ItemId values, so size item firstSizeItem + i maps back to size index i.
 */
#include "GearMenu.h"

namespace
{
    void callIfSet (const std::function<void()>& action)
    {
        if (action)
            action();
    }
}

juce::PopupMenu GearMenu::build (const juce::StringArray& sizeLabels, int sizeIndex, bool tooltipsEnabled)
{
    juce::PopupMenu sizes;

    // Ticks only the entry whose position equals sizeIndex; an index out of range ticks none.
    for (int i = 0; i < sizeLabels.size(); ++i)
        sizes.addItem (firstSizeItem + i, sizeLabels[i], true, i == sizeIndex);

    juce::PopupMenu menu;
    menu.addSubMenu ("Size", sizes);
    menu.addSeparator();
    menu.addItem (helpItem, "Help");
    menu.addItem (aboutItem, "About");
    menu.addSeparator();
    menu.addItem (tooltipsItem, tooltipsEnabled ? "Turn Off Tooltips" : "Turn On Tooltips");
    return menu;
}

void GearMenu::handleResult (int result, int numSizes, const Actions& actions)
{
    // numSizes must equal the number of labels passed to build: with a smaller count the last size
    // items fall outside this range and do nothing.
    if (result >= firstSizeItem && result < firstSizeItem + numSizes)
    {
        if (actions.chooseSize)
            actions.chooseSize (result - firstSizeItem);
    }
    else if (result == helpItem)
    {
        callIfSet (actions.showHelp);
    }
    else if (result == aboutItem)
    {
        callIfSet (actions.showAbout);
    }
    else if (result == tooltipsItem)
    {
        callIfSet (actions.toggleTooltips);
    }
}
