#pragma once

#include "OverlayPanel.h"

/** The help overlay: a box of fixed size with a scrolling, styled text that explains every
    control, the modes, the presets, some tips and how to resize the window. */
class HelpPanel : public OverlayPanel
{
public:
    static constexpr int boxWidth = 500;
    static constexpr int boxHeight = 520;

    HelpPanel();

    /** The laid-out help text, shown inside the viewport. */
    class ContentView : public juce::Component
    {
    public:
        /** Lays the text out for `width` and takes the height it needs. */
        void build (int width);

        const juce::TextLayout& getLayout() const noexcept { return layout; }

        void paint (juce::Graphics&) override;

    private:
        juce::TextLayout layout;
    };

    const juce::Viewport& getViewport() const noexcept { return viewport; }
    const ContentView& getContent() const noexcept { return content; }

private:
    void layoutContent (juce::Rectangle<int> box) override;

    juce::Viewport viewport;
    ContentView content;
};
