#pragma once

#include "presets/FactoryPresets.h"
#include "presets/PresetManager.h"

#include <vector>

/** What the preset browser lists and what it has chosen, without any drawing: the left column's
    rows (the factory presets, optionally split into their categories, and the user presets), the
    chosen row's presets for the right column, and the highlighted preset. It works on copies of
    the presets, taken each time the browser is shown. */
class PresetBrowserModel
{
public:
    struct LeftRow
    {
        int id;
        juce::String label;
        bool indented;
    };

    struct RightItem
    {
        bool isFactory;
        int index;   ///< in factoryPresets or userPresets
        juce::String name;
    };

    /** Where a right-column entry is listed: its sub-column (0, or 1 in two-column mode) and its
        row within that sub-column. */
    struct Place
    {
        int subColumn, row;
    };

    /** Left-row ids: the factory row, one row per category of kFactoryCategories in that order,
        then the user row. */
    static constexpr int factoryRow = 1;
    static constexpr int firstCategoryRow = factoryRow + 1;
    static constexpr int userRow = firstCategoryRow + (int) kFactoryCategories.size();

    /** Up to this many user presets are listed in one column, more in two. */
    static constexpr int maxSingleColumnUserPresets = 7;

    PresetBrowserModel();

    /** Takes fresh copies of the presets and highlights the current one, choosing its category. */
    void showPresets (const PresetManager&);

    void rebuildLeftRows();
    void rebuildRightItems();

    /** What a press on a left row does: the factory row folds or unfolds the categories, any
        other row becomes the chosen one. Either way the right column is listed anew. */
    void chooseLeftRow (const LeftRow&);

    /** Highlights a right-column entry. */
    void select (const RightItem&);
    bool isSelected (const RightItem&) const;

    bool isTwoColumn() const;

    /** The number of entries in the first (or only) sub-column: in two-column mode it holds the
        odd one out. */
    int firstColumnCount() const;

    Place placeOf (int item) const;

    /** The entry listed at a place, or -1 where there is none. */
    int itemAt (Place) const;

    juce::Array<PresetManager::Preset> factoryPresets;
    juce::Array<PresetManager::Preset> userPresets;
    std::vector<LeftRow> leftRows;
    std::vector<RightItem> rightItems;
    int selectedCategory = firstCategoryRow;
    bool factoryExpanded = true;
    bool selectedIsFactory = true;
    int selectedIndex = 0;
};
