#pragma once

#include "presets/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The preset browser: a dimmed full-window overlay with a 600 × 420 panel holding categories
    on the left (the factory presets, optionally split into their four categories, and the user
    presets) and the chosen category's presets on the right. It works on copies of the presets
    taken each time it is shown. */
class PresetBrowserPanel : public juce::Component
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
        int index;          ///< in factoryPresets or userPresets
        juce::String name;
    };

    /** Left-row ids; the four categories lie between factoryRow and userRow. */
    static constexpr int factoryRow = 1;
    static constexpr int userRow = 6;

    static constexpr int panelWidth = 600;
    static constexpr int panelHeight = 420;
    static constexpr int headerHeight = 36;
    static constexpr int rowHeight = 28;

    PresetBrowserPanel();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

    /** Takes fresh copies of the presets and highlights the current one, choosing its category. */
    void showPresets (const PresetManager&);

    void rebuildLeftRows();
    void rebuildRightItems();

    /** The panel's top-left corner for the browser's present size. */
    juce::Point<int> panelOrigin() const;

    /** The right-column entry at a position in the browser, or -1. */
    int rightItemAt (juce::Point<int>) const;

    /** The largest scroll offset of the right column for its present entries. */
    int maxScrollOffset() const;

    std::function<void()> onClose;
    std::function<void (bool isFactory, int index)> onSelect;

    juce::Array<PresetManager::Preset> factoryPresets;
    juce::Array<PresetManager::Preset> userPresets;
    std::vector<LeftRow> leftRows;
    std::vector<RightItem> rightItems;
    int selectedCategory = 2;
    bool factoryExpanded = true;
    int hoverLeftRow = -1;
    int hoverRightItem = -1;
    bool selectedIsFactory = true;
    int selectedIndex = 0;
    int scrollOffset = 0;

private:
    /** Where one right-column entry is drawn: its sub-column and its row within it. */
    struct EntryPlace
    {
        int left, width, row;
    };

    bool isTwoColumn() const;
    int firstColumnCount() const;
    EntryPlace placeOf (int item) const;
    int leftRowAt (juce::Point<int>) const;
    void chooseLeftRow (const LeftRow&);
    void selectEntry (int item);
    void close();

    juce::Rectangle<int> panelArea() const;
    juce::Rectangle<int> leftColumnArea() const;
    juce::Rectangle<int> rightColumnArea() const;

    void paintHeader (juce::Graphics&) const;
    void paintLeftRows (juce::Graphics&) const;
    void paintRightItems (juce::Graphics&) const;
    void paintScrollBar (juce::Graphics&) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserPanel)
};
