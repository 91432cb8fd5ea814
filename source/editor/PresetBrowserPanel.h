#pragma once

#include "PresetBrowserModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The preset browser's view: a dimmed full-window overlay with a 600 × 420 panel holding the
    model's categories on the left and the chosen category's presets on the right. It turns
    presses, hovering and the wheel into choices of the model, and draws it. */
class PresetBrowserPanel : public juce::Component
{
public:
    using LeftRow = PresetBrowserModel::LeftRow;
    using RightItem = PresetBrowserModel::RightItem;

    static constexpr int factoryRow = PresetBrowserModel::factoryRow;
    static constexpr int userRow = PresetBrowserModel::userRow;

    static constexpr int panelWidth = 600;
    static constexpr int panelHeight = 420;
    static constexpr int headerHeight = 36;
    static constexpr int rowHeight = 28;

    PresetBrowserPanel() = default;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

    /** Takes fresh copies of the presets and highlights the current one, choosing its category. */
    void showPresets (const PresetManager&);

    /** The panel's top-left corner for the browser's present size. */
    juce::Point<int> panelOrigin() const;

    /** The right-column entry at a position in the browser, or -1. */
    int rightItemAt (juce::Point<int>) const;

    /** The largest scroll offset of the right column for its present entries. */
    int maxScrollOffset() const;

    std::function<void()> onClose;
    std::function<void (bool isFactory, int index)> onSelect;

    PresetBrowserModel model;
    int hoverLeftRow = -1;
    int hoverRightItem = -1;
    int scrollOffset = 0;

private:
    int leftRowAt (juce::Point<int>) const;
    void chooseLeftRow (const LeftRow&);
    void selectEntry (int item);
    void close();

    juce::Rectangle<int> panelArea() const;
    juce::Rectangle<int> leftColumnArea() const;
    juce::Rectangle<int> rightColumnArea() const;
    juce::Rectangle<int> entryArea (int item) const;

    void paintHeader (juce::Graphics&) const;
    void paintLeftRows (juce::Graphics&) const;
    void paintLeftRow (juce::Graphics&, int index) const;
    void paintRightItems (juce::Graphics&) const;
    void paintRightItem (juce::Graphics&, int index) const;
    void paintSubColumnDivider (juce::Graphics&) const;
    void paintScrollBar (juce::Graphics&) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserPanel)
};
