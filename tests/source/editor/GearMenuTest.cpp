/*
 * Checks GearMenu's two halves. build turns size labels, the current size index and the tooltip
 * flag into a PopupMenu. handleResult maps a chosen item ID back to one callback in Actions. The
 * IDs tie the two together: sizes are 1 to 3 (index plus one), Help is 10, About is 11 and the
 * tooltip switch is 100. Any other result, including 0 for a dismissed menu, calls nothing.
 */
#include "editor/GearMenu.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    const juce::StringArray sizeLabels { "Small", "Medium", "Large" };

    struct Entry
    {
        // Sub-menu items get their parent's text plus a slash as a prefix, so paths can be
        // compared as plain strings.
        juce::String path;   ///< "Size/Small" for a sub-menu item
        int itemId;
        bool ticked;
    };

    /** Every selectable item, sub-menus flattened, in menu order. */
    std::vector<Entry> entriesOf (const juce::PopupMenu& menu, const juce::String& prefix = {})
    {
        std::vector<Entry> entries;

        // Separators are dropped, and a sub-menu's own heading is not an entry; only its items
        // are, found by recursion.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.subMenu != nullptr)
                for (auto& e : entriesOf (*item.subMenu, prefix + item.text + "/"))
                    entries.push_back (e);
            else if (! item.isSeparator)
                entries.push_back ({ prefix + item.text, item.itemID, item.isTicked });
        }

        return entries;
    }

    TEST (GearMenu, ListsSizesWithTheCurrentOneTickedThenHelpAboutAndTheTooltipSwitch)
    {
        struct Case
        {
            int sizeIndex;
            bool tooltipsEnabled;
            const char* tooltipText;
        };

        for (const auto& c : { Case { 1, true, "Turn Off Tooltips" },
                               Case { 2, false, "Turn On Tooltips" },
                               Case { 0, true, "Turn Off Tooltips" } })
        {
            SCOPED_TRACE (c.sizeIndex);
            const auto entries = entriesOf (GearMenu::build (sizeLabels, c.sizeIndex, c.tooltipsEnabled));
            // Exactly six entries are expected: three sizes, Help, About and the tooltip switch.
            ASSERT_EQ (entries.size(), 6u);

            for (int i = 0; i < 3; ++i)
            {
                EXPECT_EQ (entries[(size_t) i].path, "Size/" + sizeLabels[i]);
                EXPECT_EQ (entries[(size_t) i].itemId, i + 1);
                EXPECT_EQ (entries[(size_t) i].ticked, i == c.sizeIndex);
            }

            EXPECT_EQ (entries[3].path, "Help");
            EXPECT_EQ (entries[3].itemId, 10);
            EXPECT_EQ (entries[4].path, "About");
            EXPECT_EQ (entries[4].itemId, 11);
            // The tooltip item's text gives the action it would take, so it reads "Turn Off" while
            // tooltips are enabled.
            EXPECT_EQ (entries[5].path, c.tooltipText);
            EXPECT_EQ (entries[5].itemId, 100);
            EXPECT_FALSE (entries[3].ticked || entries[4].ticked || entries[5].ticked);
        }
    }

    TEST (GearMenu, EachResultRunsItsOwnActionOnly)
    {
        struct Case
        {
            int result;
            const char* expected;
        };

        // 4 is one past the three size IDs, and 12 is one past About. With 0 and -1, these cases
        // check that values next to a valid ID run nothing.
        const Case cases[] = {
            { 1, "size 0" },
            { 2, "size 1" },
            { 3, "size 2" },
            { 10, "help" },
            { 11, "about" },
            { 100, "tooltips" },
            { 0, "" },
            { 4, "" },
            { 12, "" },
            { -1, "" },
        };

        for (const auto& c : cases)
        {
            juce::StringArray calls;
            GearMenu::Actions actions;
            actions.chooseSize = [&] (int index) { calls.add ("size " + juce::String (index)); };
            actions.showHelp = [&] { calls.add ("help"); };
            actions.showAbout = [&] { calls.add ("about"); };
            actions.toggleTooltips = [&] { calls.add ("tooltips"); };

            // The label count is passed in, so handleResult can tell size IDs from out-of-range
            // ones.
            GearMenu::handleResult (c.result, sizeLabels.size(), actions);
            EXPECT_EQ (calls.joinIntoString (","), c.expected) << "result " << c.result;
        }
    }

    // An empty Actions is passed in, and the test passes as long as these valid results neither
    // throw nor crash.
    TEST (GearMenu, ResultsWithoutAnActionDoNothing)
    {
        for (const int result : { 1, 10, 11, 100 })
            GearMenu::handleResult (result, sizeLabels.size(), {});
    }
}
