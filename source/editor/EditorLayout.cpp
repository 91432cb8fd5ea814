/*
 * Turns fixed fraction tables into pixel rectangles for one window size. The constructor derives
 * the scale from the width against the 900-pixel design width, and from it the header height and
 * padding. Knobs, captions and mode buttons then take fractions of the width or height. Sizes
 * given in design pixels go through scaled and are floored at a minimum. The tables are indexed by
 * EditorLayout's enum values, so their row order must follow the enum order.
 */
#include "EditorLayout.h"

namespace
{
    /** A knob's size, centre and caption width as fractions of the window. */
    struct KnobPlace
    {
        float size, centreX, centreY, captionWidth;
    };

    // Indexed by the Knob enum's value, so adding or reordering a knob means changing both
    // together. Size is a fraction of the width for both sides, which keeps every knob square.
    constexpr KnobPlace knobPlaces[] {
        { 0.09f, 0.09f, 0.33f, 0.12f },   // roomSize
        { 0.09f, 0.19f, 0.33f, 0.12f },   // damping
        { 0.09f, 0.29f, 0.33f, 0.12f },   // wetLevel
        { 0.09f, 0.39f, 0.33f, 0.12f },   // width
        { 0.09f, 0.58f, 0.60f, 0.12f },   // veltEffect
        { 0.09f, 0.68f, 0.60f, 0.12f },   // veltSpeed
        { 0.07f, 0.49f, 0.80f, 0.09f },   // preDelay
        { 0.07f, 0.58f, 0.80f, 0.09f },   // highCut
        { 0.07f, 0.67f, 0.80f, 0.09f },   // lowCut
        { 0.07f, 0.76f, 0.80f, 0.09f },   // widthMod
    };

    // Centre heights of ghost, phantom, reverse and freeze: one column, evenly spaced.
    constexpr float modeButtonCentreY[] { 0.46f, 0.56f, 0.66f, 0.76f };

    /** Left edge and width of the preset bar's controls as fractions of the width. */
    struct HeaderPlace
    {
        float x, width;
    };

    // Indexed by HeaderItem; gear is the last enumerator and has no row, because header() returns
    // before reading the table for it.
    constexpr HeaderPlace headerPlaces[] {
        { 0.25f, 0.04f },   // previousPreset
        { 0.29f, 0.22f },   // presetName
        { 0.51f, 0.04f },   // nextPreset
        { 0.57f, 0.07f },   // save
        { 0.65f, 0.07f },   // remove
    };

    // The gear button keeps its size at every scale.
    constexpr int gearWidth = 36, gearHeight = 28;

    const KnobPlace& placeOf (EditorLayout::Knob knob)
    {
        return knobPlaces[(size_t) knob];
    }
}

// scaled() reads scale, which is declared before headerHeight and pad, so those two see it set. At
// 700 wide the scale is about 0.778, giving a header of 28 and a pad of 5; at 1200 it is 1.333,
// giving 48 and 8.
EditorLayout::EditorLayout (int w, int h)
    : width (w),
      height (h),
      scale ((float) w / (float) designWidth),
      headerHeight (scaled (36.0f)),
      pad (juce::jmax (4, scaled (6.0f)))
{
}

int EditorLayout::ofWidth (float fraction) const { return juce::roundToInt (fraction * (float) width); }
int EditorLayout::ofHeight (float fraction) const { return juce::roundToInt (fraction * (float) height); }
int EditorLayout::scaled (float designPixels) const { return juce::roundToInt (designPixels * scale); }

juce::Rectangle<int> EditorLayout::header (HeaderItem item) const
{
    if (item == HeaderItem::gear)
        return { width - pad - gearWidth, (headerHeight - gearHeight) / 2, gearWidth, gearHeight };

    const auto& place = headerPlaces[(size_t) item];
    // Each preset-bar control fills the header between the top and bottom pads: at the design
    // width, 36 minus twice 6 gives a 24-pixel bar.
    return { ofWidth (place.x), pad, ofWidth (place.width), getBarHeight() };
}

float EditorLayout::presetNameFontHeight() const
{
    return juce::jmax (14.0f * scale, 9.0f);
}

juce::Rectangle<int> EditorLayout::knob (Knob which) const
{
    const auto& place = placeOf (which);
    const auto size = ofWidth (place.size);
    // Example: roomSize at 900×560 is 81 pixels square with its centre at (81, 185); integer
    // halving of 81 gives 40, so the top-left is (41, 145).
    return { ofWidth (place.centreX) - size / 2, ofHeight (place.centreY) - size / 2, size, size };
}

juce::Rectangle<int> EditorLayout::caption (Knob which) const
{
    const auto& place = placeOf (which);
    const auto knobSize = ofWidth (place.size);
    const auto captionWidth = ofWidth (place.captionWidth);
    const auto captionHeight = juce::jmax (12, scaled (16.0f));
    const auto gap = ofHeight (0.015f);

    // The caption is centred on the knob but wider than it (0.12 or 0.09 of the width against 0.09
    // or 0.07), and its top lies one gap of 1.5% of the height below the knob's bottom edge.
    return { ofWidth (place.centreX) - captionWidth / 2, ofHeight (place.centreY) + knobSize / 2 + gap,
             captionWidth, captionHeight };
}

float EditorLayout::captionFontHeight() const
{
    return juce::jmax (13.0f * scale, 9.0f);
}

juce::Rectangle<int> EditorLayout::modeButton (ModeButton which) const
{
    const auto w = ofWidth (0.11f);
    const auto h = ofHeight (0.06f);
    // Every button shares the 0.91 centre column, so its left edge is at 0.855 of the width; only
    // the centre height comes from the table.
    return { ofWidth (0.91f) - w / 2, ofHeight (modeButtonCentreY[(size_t) which]) - h / 2, w, h };
}

juce::Rectangle<int> EditorLayout::modeColumn() const
{
    // At their widest the rings reach left to about 0.81 of the width.
    const auto left = ofWidth (0.8f);
    return { left, headerHeight, width - left, height - headerHeight };
}

juce::Rectangle<int> EditorLayout::titleAbove (juce::Rectangle<int> knobBounds, float leftFraction, float widthFraction) const
{
    const auto gap = juce::jmax (6, scaled (8.0f));
    const auto titleHeight = juce::jmax (12, scaled (20.0f));
    // At the design size the gap is 8 and the title 20 high, so the title's top sits 28 pixels
    // above the knob's top.
    return { ofWidth (leftFraction), knobBounds.getY() - (gap + titleHeight), ofWidth (widthFraction), titleHeight };
}

float EditorLayout::titleFontHeight() const
{
    // Floored at 10 pixels; at the Small width the scaled value, about 17.1, is already above the
    // floor.
    return juce::jmax (22.0f * scale, 10.0f);
}
