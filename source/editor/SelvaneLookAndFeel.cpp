/*
 * Draws the plug-in's own widgets: rotary knobs from an embedded filmstrip, with a vector knob
 * when the strip will not load, rounded header buttons, pill-shaped mode buttons whose caption can
 * change with their state, a dark value read-out and tooltips. Small helpers in the anonymous
 * namespace set vertical gradients and fill radial-gradient discs, and the knob and button
 * painters share them. Each draw method works only from its arguments and the component it is
 * handed; the decoded knob image and the gear sign are the only values kept between calls. All
 * text goes through EditorFonts, and getTypefaceForFont lets those fonts resolve to embedded
 * faces.
 */
#include "SelvaneLookAndFeel.h"

#include "BinaryData.h"
#include "EditorFonts.h"

namespace
{
    // The gradient runs straight down from topY to bottomY at every x; callers pass the body's top
    // and bottom so the two colours land on its edges.
    void setVerticalGradient (juce::Graphics& g, juce::Colour top, float topY, juce::Colour bottom, float bottomY)
    {
        g.setGradientFill (juce::ColourGradient::vertical (top, topY, bottom, bottomY));
    }

    void fillRadialCircle (juce::Graphics& g, juce::Point<float> centre, float radius,
                           juce::Colour inner, juce::Colour outer)
    {
        // The second point lies one radius right of the centre, so the outer colour is reached
        // exactly at the disc's edge.
        g.setGradientFill (juce::ColourGradient (inner, centre, outer, centre.translated (radius, 0.0f), true));
        g.fillEllipse (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre));
    }

    // ImageCache keeps the decoded strip; data that fails to decode gives an invalid image, which
    // drawRotarySlider tests before using it.
    juce::Image loadKnobStrip()
    {
        return juce::ImageCache::getFromMemory (BinaryData::knob_strip_png, BinaryData::knob_strip_pngSize);
    }

    // Built once; drawButtonText checks whether a button's text starts with it.
    const juce::String gearSign = juce::String::charToString ((juce::juce_wchar) 0x2699);

    // One-line tooltip height and how far above the pointer the tooltip sits, both in pixels.
    constexpr int tooltipHeight = 24;
    constexpr int tooltipLift = 30;
    // Shared by the read-out, the tooltip and getTooltipBounds' measuring, so measured and drawn
    // widths agree.
    constexpr float smallTextHeight = 12.0f;
}

//==============================================================================
int SelvaneLookAndFeel::filmstripFrameFor (float sliderPos) noexcept
{
    // With 100 frames lastFrame is 99: position 0.5 gives frame 49, 0.999 gives 98 and only 1.0
    // gives 99; values outside 0 to 1 are clamped.
    const auto lastFrame = filmstripFrames - 1;
    return juce::jlimit (0, lastFrame, (int) (sliderPos * (float) lastFrame));
}

void SelvaneLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    // Decoded once per process and shared by every knob of every editor.
    static const juce::Image knobStrip = loadKnobStrip();

    if (knobStrip.isValid())
    {
        // The sweep is drawn into the frames, so the rotary angles play no part here.
        const auto frame = filmstripFrameFor (sliderPos);
        // Frames are stacked vertically in the strip, each filmstripFrameSize pixels square, and
        // the chosen one is scaled into the knob's bounds.
        g.drawImage (knobStrip, x, y, width, height,
                     0, frame * filmstripFrameSize, filmstripFrameSize, filmstripFrameSize);
        return;
    }

    // Fallback when the strip is not valid: the angle is interpolated, so from -2.4 to 2.4 radians
    // a position of 0.5 gives 0, pointing straight up.
    drawVectorKnob (g, juce::Rectangle<int> (x, y, width, height).toFloat(),
                    rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle));
}

void SelvaneLookAndFeel::drawVectorKnob (juce::Graphics& g, juce::Rectangle<float> area, float angle)
{
    const auto centre = area.getCentre();
    // Half the shorter side less a pixel: a 60 × 40 area gives r = 19.
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) / 2.0f - 1.0f;

    // Drop shadow: a disc 2 px larger than the body, shifted 2 px down and right, fading from dark
    // to transparent.
    fillRadialCircle (g, centre.translated (2.0f, 2.0f), r + 2.0f, juce::Colour (0xaa000000), juce::Colour (0x00000000));

    // A linear gradient from the light upper left to the dark lower right makes the rim look lit
    // from above.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe0e0e0), centre.translated (-0.6f * r, -0.6f * r),
                                             juce::Colour (0xff303030), centre.translated (0.6f * r, 0.6f * r), false));
    g.fillEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre));

    const auto capRadius = 0.85f * r;
    fillRadialCircle (g, centre, capRadius, juce::Colour (0xff1a1a1a), juce::Colour (0xff0a0a0a));

    const auto pointerDistance = 0.42f * capRadius;
    // Angle 0 points up because y uses -cos; growing angles turn clockwise.
    const auto pointer = centre.translated (pointerDistance * std::sin (angle), -pointerDistance * std::cos (angle));
    fillRadialCircle (g, pointer, 0.28f * r, juce::Colour (0xb0ffffff), juce::Colour (0x00ffffff));
}

//==============================================================================
void SelvaneLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool isHighlighted, bool isDown)
{
    // Inset one pixel on each side so the 0.8 px outline stays inside the component; clamped so a
    // tiny button gets an empty body rather than a negative one.
    const auto bodyWidth = juce::jmax ((float) button.getWidth() - 2.0f, 0.0f);
    const auto bodyHeight = juce::jmax ((float) button.getHeight() - 2.0f, 0.0f);
    const juce::Rectangle<float> body (1.0f, 1.0f, bodyWidth, bodyHeight);
    // A 24 px button has a 22 px body and 7.7 px corners.
    const auto corner = 0.35f * bodyHeight;

    // Pressing inverts the gradient, so the button looks pushed in.
    setVerticalGradient (g, juce::Colour (isDown ? 0xff404040 : 0xffb8b8b8), 1.0f,
                         juce::Colour (isDown ? 0xff808080 : 0xff484848), 1.0f + bodyHeight);
    g.fillRoundedRectangle (body, corner);

    g.setColour (juce::Colour (0xff282828));
    g.drawRoundedRectangle (body, corner, 0.8f);

    // The gloss over the top 45% shows only while the button is up, brighter when hovered.
    if (! isDown)
    {
        g.setColour (juce::Colour (isHighlighted ? 0x60ffffff : 0x40ffffff));
        g.fillRoundedRectangle (body.withHeight (juce::jmax (0.45f * bodyHeight, 0.0f)), corner);
    }
}

void SelvaneLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool isDown)
{
    // Text starting with gearSign gets a fixed 24 sans; other captions scale with the height, at
    // least 7, so a 30 px button gets 14.4.
    const auto text = button.getButtonText();

    // The gear sign has no glyph in the serif, and must stay legible on the small fixed-size button.
    g.setFont (text.startsWith (gearSign) ? EditorFonts::sans (24.0f)
                                          : EditorFonts::serif (juce::jmax (0.48f * (float) button.getHeight(), 7.0f)));
    // Light text on the darkened pressed face, dark text on the raised one.
    g.setColour (juce::Colour (isDown ? 0xffdddddd : 0xff1a1a1a));
    g.drawFittedText (text, button.getLocalBounds(), juce::Justification::centred, 1);
}

//==============================================================================
juce::String SelvaneLookAndFeel::modeButtonCaption (const juce::ToggleButton& button)
{
    const auto text = button.getButtonText();
    // Any caption containing FREEZ in any case matches, so "Freeze" reads "FROZEN" while on; off,
    // or with any other caption, the text shows as it is.
    return button.getToggleState() && text.containsIgnoreCase ("FREEZ") ? juce::String ("FROZEN") : text;
}

void SelvaneLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool)
{
    // A press shows only through the toggle state that it changes.
    const auto on = button.getToggleState();
    const auto bodyWidth = juce::jmax ((float) button.getWidth() - 2.0f, 0.0f);
    const auto bodyHeight = juce::jmax ((float) button.getHeight() - 2.0f, 0.0f);

    // Body, then rim, then caption, each painted over the one before.
    drawModeButtonBody (g, bodyWidth, bodyHeight, on, isHighlighted);
    drawModeButtonRim (g, bodyWidth, bodyHeight, on);
    drawModeButtonCaption (g, button, bodyHeight, on);
}

// e and f are the body's width and height as drawToggleButton passes them; the body sits at (1,
// 1).
void SelvaneLookAndFeel::drawModeButtonBody (juce::Graphics& g, float e, float f, bool on, bool hover)
{
    const juce::Rectangle<float> body (1.0f, 1.0f, e, f);
    // A radius of half the height makes both ends fully round.
    const auto radius = f / 2.0f;

    g.setColour (juce::Colour (0x80000000));
    // The shadow reaches 1.5 px past the body at the sides and 3.5 px below it, but starts 0.5 px
    // below its top, so it reads as cast downward.
    g.fillRoundedRectangle ({ -0.5f, 1.5f, juce::jmax (e + 3.0f, 0.0f), juce::jmax (f + 3.0f, 0.0f) }, radius + 1.5f);

    // On looks lit, a hovered off button slightly lighter than one at rest.
    const auto top = on ? 0xff404040 : (hover ? 0xff383838 : 0xff2a2a2a);
    const auto bottom = on || hover ? 0xff181818 : 0xff0d0d0d;
    setVerticalGradient (g, juce::Colour (top), 1.0f, juce::Colour (bottom), f + 1.0f);
    g.fillRoundedRectangle (body, radius);

    {
        // Light left and dark right edges give the pill its bevel; the clip keeps them inside it.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path outline;
        outline.addRoundedRectangle (body, radius);
        g.reduceClipRegion (outline);
        g.setColour (juce::Colour (0x99c0c0c0));
        g.fillRect (1.0f, 1.0f, 2.0f, f);
        g.setColour (juce::Colour (0xcc111111));
        g.fillRect (e - 1.0f, 1.0f, 2.0f, f);
    }

    // A gloss over the top quarter, 80% of the width and centred.
    setVerticalGradient (g, juce::Colour (0x73ffffff), 1.0f, juce::Colour (0x00ffffff), 1.0f + 0.25f * f);
    g.fillEllipse (1.0f + 0.1f * e, 1.0f, 0.8f * e, 0.25f * f);

    // A shade over the bottom fifth of the body.
    const auto shadeTop = f + 1.0f - 0.2f * f;
    setVerticalGradient (g, juce::Colour (0x00000000), shadeTop, juce::Colour (0x66000000), f + 1.0f);
    g.fillEllipse (1.0f, shadeTop, e, 0.2f * f);
}

void SelvaneLookAndFeel::drawModeButtonRim (juce::Graphics& g, float e, float f, bool on)
{
    // On gets a plain bright rim, off a rim shading from light to dark down the body.
    if (on)
        g.setColour (juce::Colour (0xffd0d0d0));
    else
        setVerticalGradient (g, juce::Colour (0xffa0a0a0), 1.0f, juce::Colour (0xff404040), f + 1.0f);

    g.drawRoundedRectangle ({ 1.0f, 1.0f, e, f }, f / 2.0f, 1.5f);
}

void SelvaneLookAndFeel::drawModeButtonCaption (juce::Graphics& g, const juce::ToggleButton& button, float f, bool on)
{
    const auto caption = modeButtonCaption (button);
    const auto bounds = button.getLocalBounds();

    // The caption size follows the body height, with a floor of 7.
    g.setFont (EditorFonts::serif (juce::jmax (0.42f * f, 7.0f), true));

    // The 1 px shadow is drawn only while off; on, the caption is plain white.
    if (! on)
    {
        g.setColour (juce::Colour (0x88000000));
        g.drawFittedText (caption, bounds.translated (1, 1), juce::Justification::centred, 1);
    }

    g.setColour (juce::Colour (on ? 0xffffffff : 0xffd0d0d0));
    g.drawFittedText (caption, bounds, juce::Justification::centred, 1);
}

//==============================================================================
void SelvaneLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Only a label whose component name equals readoutName is drawn as the read-out; every other
    // label keeps the stock look.
    if (label.getName() == readoutName)
        drawReadout (g, label);
    else
        LookAndFeel_V4::drawLabel (g, label);
}

void SelvaneLookAndFeel::drawReadout (juce::Graphics& g, const juce::Label& label)
{
    const auto bounds = label.getLocalBounds();

    g.setColour (juce::Colour (0xcc000000));
    g.fillRoundedRectangle (bounds.toFloat(), 6.0f);
    g.setColour (juce::Colour (0xff555555));
    g.drawRoundedRectangle (bounds.toFloat(), 6.0f, 1.0f);

    // The text is inset 4 px across and 2 px down, clamped at zero for tiny labels.
    const auto textArea = juce::Rectangle<int> (4, 2, juce::jmax (bounds.getWidth() - 8, 0),
                                                juce::jmax (bounds.getHeight() - 4, 0));
    g.setColour (juce::Colours::white);
    g.setFont (EditorFonts::sans (smallTextHeight));
    g.drawFittedText (label.getText(), textArea, juce::Justification::centred, 1);
}

//==============================================================================
void SelvaneLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    // The tooltip window is not opaque, so what lies behind it already shows at the rounded corners.
    const auto bounds = juce::Rectangle<int> (width, height).toFloat();

    g.setColour (juce::Colour (0xee111111));
    g.fillRoundedRectangle (bounds, 6.0f);
    g.setColour (juce::Colour (0xff555555));
    g.drawRoundedRectangle (bounds, 6.0f, 1.0f);

    g.setColour (juce::Colours::white);
    g.setFont (EditorFonts::sans (smallTextHeight));
    // Up to three lines, inset 6 px across and 4 px down.
    g.drawFittedText (text, { 6, 4, width - 12, height - 8 }, juce::Justification::centred, 3);
}

juce::Rectangle<int> SelvaneLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> mousePos,
                                                           juce::Rectangle<int> parentArea)
{
    // Measured in the same font drawTooltip uses; the extra 16 px covers the 6 px insets on both
    // sides with a pixel to spare on each.
    const auto tipWidth = (int) std::ceil (EditorFonts::textWidth (EditorFonts::sans (smallTextHeight), tipText)) + 16;

    // One line high, starting at the mouse and lifted clear of the pointer, then kept inside the editor.
    const auto x = juce::jlimit (parentArea.getX(), parentArea.getX() + juce::jmax (0, parentArea.getWidth() - tipWidth),
                                 mousePos.x);
    // The tip sits 30 px above the pointer, held between the parent's top and 24 px above its
    // bottom.
    const auto y = juce::jlimit (parentArea.getY(), parentArea.getY() + juce::jmax (0, parentArea.getHeight() - tooltipHeight),
                                 mousePos.y - tooltipLift);

    // Example: in a parent at x 0 and 500 wide, a 120 px tip for a pointer at x 450 starts at x
    // 380; a tip wider or taller than the parent is cut to its size.
    return { x, y, juce::jmin (tipWidth, parentArea.getWidth()), juce::jmin (tooltipHeight, parentArea.getHeight()) };
}

//==============================================================================
juce::Typeface::Ptr SelvaneLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // EditorFonts gives an embedded face for the fonts it covers; any other font goes to the stock
    // lookup.
    if (auto face = EditorFonts::standInFor (font))
        return face;

    return LookAndFeel_V4::getTypefaceForFont (font);
}
