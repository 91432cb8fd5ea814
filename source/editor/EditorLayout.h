#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where everything sits in the editor, for a given window size. The design size is 900 pixels
    wide; every rectangle is proportional to the width or the height, so the three window sizes
    show the same picture at three scales. */
class EditorLayout
{
public:
    static constexpr int designWidth = 900;

    EditorLayout (int width, int height);

    enum class Knob
    {
        roomSize,
        damping,
        wetLevel,
        width,
        veltEffect,
        veltSpeed,
        preDelay,
        highCut,
        lowCut,
        widthMod
    };
    enum class ModeButton
    {
        ghost,
        phantom,
        reverse,
        freeze
    };
    enum class HeaderItem
    {
        previousPreset,
        presetName,
        nextPreset,
        save,
        remove,
        gear
    };

    int getWidth() const noexcept { return width; }
    int getHeight() const noexcept { return height; }
    float getScale() const noexcept { return scale; }
    int getHeaderHeight() const noexcept { return headerHeight; }
    int getPad() const noexcept { return pad; }
    int getBarHeight() const noexcept { return headerHeight - 2 * pad; }

    /** The header row: the preset bar's controls and the gear button. */
    juce::Rectangle<int> header (HeaderItem) const;
    float presetNameFontHeight() const;

    /** A knob's square bounds, centred on its point. */
    juce::Rectangle<int> knob (Knob) const;

    /** The knob's caption, just below the knob. */
    juce::Rectangle<int> caption (Knob) const;
    float captionFontHeight() const;

    juce::Rectangle<int> modeButton (ModeButton) const;

    /** The window's right-hand part below the header, where the mode buttons sit with their
        LEDs and the Freeze rings, wide enough for the rings at any phase. */
    juce::Rectangle<int> modeColumn() const;

    /** A section title whose bottom lies one title gap above the top of the given knob. */
    juce::Rectangle<int> titleAbove (juce::Rectangle<int> knobBounds, float leftFraction, float widthFraction) const;
    float titleFontHeight() const;

private:
    /** Rounds a fraction of the width or height, formed in single precision. */
    int ofWidth (float fraction) const;
    int ofHeight (float fraction) const;
    int scaled (float designPixels) const;

    int width, height;
    float scale;
    int headerHeight, pad;
};
