/*
 * Keeps the preset browser's state as plain data: copies of the factory and user presets, the
 * left-column rows, the right-column entries of the chosen row, and the highlighted entry.
 * showPresets takes fresh copies, picks the current preset and its category, then rebuilds both
 * lists; chooseLeftRow and select change the choice afterwards. leftRows and rightItems are
 * derived from the other fields and must be rebuilt after those change, which the methods here do
 * themselves. Right-column indices refer to the copied lists, not to the manager's list, and the
 * layout helpers map each entry to a sub-column and row.
 */
#include "PresetBrowserModel.h"

namespace
{
    /** The category listed by a left row, or nullptr for the factory and user rows. */
    const FactoryCategory* categoryOfRow (int id)
    {
        // With categories numbered from firstCategoryRow, the factory row gives -1 and the user
        // row gives the category count, so both fall outside the range and return nullptr.
        const int index = id - PresetBrowserModel::firstCategoryRow;
        return juce::isPositiveAndBelow (index, (int) kFactoryCategories.size()) ? &kFactoryCategories[(size_t) index]
                                                                                 : nullptr;
    }

    /** The left row of a category word, the factory row for a word of no category. */
    int rowOfCategory (const juce::String& word)
    {
        // The comparison is exact, so callers pass the preset's category already upper-cased.
        for (size_t i = 0; i < kFactoryCategories.size(); ++i)
            if (word == kFactoryCategories[i].word)
                return PresetBrowserModel::firstCategoryRow + (int) i;

        // A category word that matches none falls back to the factory row, whose right column
        // lists every factory preset.
        return PresetBrowserModel::factoryRow;
    }
}

PresetBrowserModel::PresetBrowserModel()
{
    // The left rows exist from construction, but the right column stays empty until showPresets
    // fills it.
    rebuildLeftRows();
}

void PresetBrowserModel::showPresets (const PresetManager& manager)
{
    // clearQuick empties the copies but keeps their storage for the refill below.
    factoryPresets.clearQuick();
    userPresets.clearQuick();

    // The manager's first getNumFactoryPresets entries are factory presets; the rest go to the
    // user list in order.
    for (int i = 0; i < manager.getPresets().size(); ++i)
        (i < manager.getNumFactoryPresets() ? factoryPresets : userPresets).add (manager.getPresets().getReference (i));

    const int current = manager.getCurrentIndex();
    selectedIsFactory = current < manager.getNumFactoryPresets();
    // A user index is made relative to the user list: with 12 factory presets, current index 14
    // becomes user entry 2. An index of -1 counts as factory and highlights no entry, since every
    // entry's index is at least 0.
    selectedIndex = selectedIsFactory ? current : current - manager.getNumFactoryPresets();

    // With no valid factory preset current, the previously chosen category is kept.
    if (! selectedIsFactory)
        selectedCategory = userRow;
    else if (juce::isPositiveAndBelow (current, factoryPresets.size()))
        selectedCategory = rowOfCategory (factoryPresets.getReference (current).category.toUpperCase());

    rebuildLeftRows();
    rebuildRightItems();
}

void PresetBrowserModel::rebuildLeftRows()
{
    leftRows.clear();
    // The factory row always comes first and the user row last, with the category rows between
    // them only while factory is unfolded.
    leftRows.push_back ({ factoryRow, "FACTORY", false });

    if (factoryExpanded)
        for (size_t i = 0; i < kFactoryCategories.size(); ++i)
            leftRows.push_back ({ firstCategoryRow + (int) i, kFactoryCategories[i].label, true });

    leftRows.push_back ({ userRow, "USER", false });
}

void PresetBrowserModel::rebuildRightItems()
{
    rightItems.clear();

    // The user row lists every user preset, unfiltered.
    if (selectedCategory == userRow)
    {
        for (int i = 0; i < userPresets.size(); ++i)
            rightItems.push_back ({ false, i, userPresets.getReference (i).name });

        return;
    }

    // The factory row has no category, so its right column lists every factory preset; a category
    // row keeps only presets whose upper-cased category equals its word.
    const auto* category = categoryOfRow (selectedCategory);

    for (int i = 0; i < factoryPresets.size(); ++i)
    {
        const auto& preset = factoryPresets.getReference (i);

        if (category == nullptr || preset.category.toUpperCase() == category->word)
            rightItems.push_back ({ true, i, preset.name });
    }
}

void PresetBrowserModel::chooseLeftRow (const LeftRow& row)
{
    const int id = row.id;   // the row goes when the rows are rebuilt

    if (id == factoryRow)
    {
        // Each press on the factory row flips between folded and unfolded.
        factoryExpanded = ! factoryExpanded;

        // A hidden category cannot stay chosen; the user presets can.
        if (! factoryExpanded && selectedCategory != userRow)
            selectedCategory = factoryRow;

        rebuildLeftRows();
    }
    else
    {
        // Category and user rows only change the choice; the left rows themselves stay as they
        // are.
        selectedCategory = id;
    }

    rebuildRightItems();
}

void PresetBrowserModel::select (const RightItem& item)
{
    selectedIsFactory = item.isFactory;
    selectedIndex = item.index;
}

bool PresetBrowserModel::isSelected (const RightItem& item) const
{
    // Both the list and the index must match, because factory and user entries share index
    // numbers.
    return item.isFactory == selectedIsFactory && item.index == selectedIndex;
}

bool PresetBrowserModel::isTwoColumn() const
{
    // Only the user list splits, and only past 7 presets: 8 user presets give two sub-columns, and
    // a category never does.
    return selectedCategory == userRow && userPresets.size() > maxSingleColumnUserPresets;
}

int PresetBrowserModel::firstColumnCount() const
{
    const int count = (int) rightItems.size();
    // In two-column mode the first sub-column takes the larger half: 9 entries give 5 and 4.
    return isTwoColumn() ? (count + 1) / 2 : count;
}

PresetBrowserModel::Place PresetBrowserModel::placeOf (int item) const
{
    const int half = firstColumnCount();
    // Entries fill the first sub-column before the second: with 9 entries, item 6 is at sub-column
    // 1, row 1.
    return item < half ? Place { 0, item } : Place { 1, item - half };
}

int PresetBrowserModel::itemAt (Place place) const
{
    const int count = (int) rightItems.size();
    const int half = firstColumnCount();

    // A negative place, or sub-column 1 in single-column mode, has no entry.
    if (place.row < 0 || place.subColumn < 0 || place.subColumn > (isTwoColumn() ? 1 : 0))
        return -1;

    if (place.subColumn == 0)
        return place.row < half ? place.row : -1;

    // The second sub-column can be one shorter: with 9 entries, row 4 there would be item 9, which
    // does not exist.
    return place.row + half < count ? place.row + half : -1;
}
