#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A full-window overlay that dims the editor and shows a centred box with a title band and a
    "CLOSE" button. A press on the dimmed area outside the box, on "CLOSE", or Escape while the
    panel or one of its children has the keyboard focus, calls `onClose`.
    The help and about panels fill the box below the title band with their own content. Drawn
    with the framework's stock look, not the editor's. */
class OverlayPanel : public juce::Component
{
public:
    static constexpr int titleBandHeight = 40;

    /** Set by the owner; usually hides the panel. Empty by default. */
    std::function<void()> onClose;

    /** Covers the whole parent, shows the panel on top and gives it keyboard focus. */
    void showOverParent();

    /** The box in the panel's coordinates; empty in a panel too small to hold any of it. */
    juce::Rectangle<int> getBox() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    /** Escape without modifiers closes; every other key is left to other handlers. */
    bool keyPressed (const juce::KeyPress&) override;

protected:
    enum class Fit
    {
        fixedSize,   ///< the box never shrinks; a small panel cuts it off at its edges
        keepMargin   ///< the box shrinks to leave a dimmed margin on every side
    };

    OverlayPanel (Fit, int boxWidth, int boxHeight, const juce::String& title);

    /** Changes the box size; the next layout and paint use it. */
    void setBoxSize (int width, int height);
    void setTitle (const juce::String&);

    /** Places the content that lies below the title band in the box. */
    virtual void layoutContent (juce::Rectangle<int> box) = 0;

private:
    void close();

    const Fit fit;
    int boxWidth, boxHeight;
    juce::Label titleLabel;
    juce::TextButton closeButton { "CLOSE" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OverlayPanel)
};
