#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The plug-in's look for the knobs, mode buttons, header buttons, value read-out and tooltips.
    The editor hands it to those components one by one; everything else keeps the stock look. */
class SelvaneLookAndFeel : public juce::LookAndFeel_V4
{
public:
    SelvaneLookAndFeel() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isHighlighted, bool isDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> mousePos,
                                           juce::Rectangle<int> parentArea) override;

    /** Maps the "Georgia" family to the embedded serif where Georgia is not installed. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    /** The component name that makes a label draw as the knob value read-out. */
    static constexpr const char* readoutName = "knobValue";

    static constexpr int filmstripFrames = 100;
    static constexpr int filmstripFrameSize = 100;

    /** The filmstrip frame for a proportional slider position: only the exact maximum shows
        the last frame, so each other frame covers an equal share of the travel. */
    static int filmstripFrameFor (float sliderPos) noexcept;

    /** The caption a mode button shows: a freeze button that is on reads "FROZEN". */
    static juce::String modeButtonCaption (const juce::ToggleButton&);

private:
    static void drawVectorKnob (juce::Graphics&, juce::Rectangle<float> area, float angle);
    static void drawReadout (juce::Graphics&, const juce::Label&);
    static void drawModeButtonBody (juce::Graphics&, float bodyWidth, float bodyHeight, bool on, bool hover);
    static void drawModeButtonRim (juce::Graphics&, float bodyWidth, float bodyHeight, bool on);
    static void drawModeButtonCaption (juce::Graphics&, const juce::ToggleButton&, float bodyHeight, bool on);
};
