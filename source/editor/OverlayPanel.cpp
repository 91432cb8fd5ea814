/*
 * Implements the dimmed overlay base. getBox centres a box of the requested size, shrunk to keep a
 * 20-pixel margin in keepMargin mode. resized and paint both take their geometry from getBox, so
 * they stay in step. Subclasses fill the area under the title band through layoutContent, called
 * at the end of every resize. Clicks outside the box, the close button and the close key all lead
 * to close, which only calls onClose.
 */
#include "OverlayPanel.h"

#include "CloseKey.h"
#include "EditorFonts.h"

namespace
{
    constexpr int fitMargin = 20;
    constexpr float cornerRadius = 6.0f;

    const juce::Colour dimColour { 0xcc000000 };
    const juce::Colour boxColour { 0xff1a1a1a };
    const juce::Colour outlineColour { 0xff404040 };
    const juce::Colour titleBandColour { 0xff111111 };
    const juce::Colour titleTextColour { 0xffe0e0e0 };
}

OverlayPanel::OverlayPanel (Fit boxFit, int width, int height, const juce::String& title)
    : fit (boxFit),
      boxWidth (width),
      boxHeight (height)
{
    titleLabel.setColour (juce::Label::textColourId, titleTextColour);
    titleLabel.setFont (EditorFonts::serif (15.0f));
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setText (title, juce::dontSendNotification);
    addAndMakeVisible (titleLabel);

    closeButton.onClick = [this] { close(); };
    addAndMakeVisible (closeButton);
}

void OverlayPanel::showOverParent()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());

    setVisible (true);
    toFront (true);
}

juce::Rectangle<int> OverlayPanel::getBox() const
{
    auto w = boxWidth, h = boxHeight;

    if (fit == Fit::keepMargin)
    {
        // A 400-pixel panel with a 500-pixel box gives min(360, 500) = 360; a panel narrower than
        // 40 pixels clamps to 0.
        w = juce::jmax (0, juce::jmin (getWidth() - 2 * fitMargin, w));
        h = juce::jmax (0, juce::jmin (getHeight() - 2 * fitMargin, h));
    }

    // Integer halves truncate toward zero, also when the box is wider than the panel.
    return { (getWidth() - w) / 2, (getHeight() - h) / 2, w, h };
}

void OverlayPanel::setBoxSize (int width, int height)
{
    boxWidth = width;
    boxHeight = height;
}

void OverlayPanel::setTitle (const juce::String& title)
{
    titleLabel.setText (title, juce::dontSendNotification);
}

void OverlayPanel::paint (juce::Graphics& g)
{
    const auto box = getBox();
    const auto boxF = box.toFloat();

    g.fillAll (dimColour);

    g.setColour (boxColour);
    g.fillRoundedRectangle (boxF, cornerRadius);

    g.setColour (outlineColour);
    // The half-pixel inset puts the 1-pixel stroke on whole pixels inside the box; the clamp keeps
    // an empty box from getting a negative size.
    g.drawRoundedRectangle (boxF.getX() + 0.5f, boxF.getY() + 0.5f,
                            juce::jmax (boxF.getWidth() - 1.0f, 0.0f), juce::jmax (boxF.getHeight() - 1.0f, 0.0f),
                            cornerRadius, 1.0f);

    // Only the band's top corners are rounded: its lower corners are squared off again.
    g.setColour (titleBandColour);
    g.fillRoundedRectangle (boxF.withHeight ((float) titleBandHeight), cornerRadius);
    // This strip covers the band's bottom cornerRadius rows, rows 34 to 39 of the 40-pixel band.
    g.fillRect (box.getX(), box.getY() + titleBandHeight - (int) cornerRadius, box.getWidth(), (int) cornerRadius);
}

void OverlayPanel::resized()
{
    const auto box = getBox();
    titleLabel.setBounds (box.withHeight (titleBandHeight));
    // CLOSE sits 10 pixels in from the box's right edge and 8 below its top, so its 24-pixel
    // height ends inside the 40-pixel band.
    closeButton.setBounds (box.getRight() - 80, box.getY() + 8, 70, 24);
    layoutContent (box);
}

void OverlayPanel::mouseDown (const juce::MouseEvent& event)
{
    // Presses on child components do not arrive here, and a press on the box's empty area leaves
    // the panel open.
    if (! getBox().contains (event.getPosition()))
        close();
}

bool OverlayPanel::keyPressed (const juce::KeyPress& key)
{
    if (! isCloseKey (key))
        return false;

    close();
    return true;
}

void OverlayPanel::close()
{
    // With no onClose set, closing does nothing and the panel stays visible.
    if (onClose)
        onClose();
}
