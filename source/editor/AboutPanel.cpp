/*
 * Builds the about overlay's two views from a small table of box sizes, titles and button
 * captions. setShowingLicenses copies one entry onto the title, button, box size, scrollbars,
 * justification, font and text, then lays the content out and repaints. The constructor sets up
 * the read-only text area once, wires the button to toggle the view, and opens on the about view.
 * The about text joins the build's plug-in name and version with a fixed notice, and the notices
 * text is read from a resource compiled into the binary.
 */
#include "AboutPanel.h"

#include "EditorFonts.h"

#include <BinaryData.h>

namespace
{
    // One view: the box size in pixels, the overlay title, and the caption of the button, which
    // names the other view.
    struct View
    {
        int boxWidth, boxHeight;
        const char* title;
        const char* buttonText;
    };

    constexpr View aboutView { 460, 420, "ABOUT VESK REVERB", "LICENSES" };
    constexpr View noticesView { 620, 500, "THIRD-PARTY NOTICES", "BACK" };

    // Wrapped by hand: the text area is centred and narrow.
    constexpr const char* makersNotice =
        "\xc2\xa9 2026 Quillory\n"
        "\n"
        "Vesk Reverb is free software: you can redistribute it\n"
        "and/or modify it under the terms of the GNU General Public\n"
        "License as published by the Free Software Foundation,\n"
        "either version 3 of the License, or (at your option) any\n"
        "later version. Its source code is available from Quillory;\n"
        "see the LICENSE file that comes with it.\n"
        "\n"
        "Vesk Reverb is distributed in the hope that it will be\n"
        "useful, but WITHOUT ANY WARRANTY; without even the implied\n"
        "warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR\n"
        "PURPOSE. See the GNU General Public License for details.\n"
        "\n"
        "https://quillory.audio\n"
        "support@quillory.audio";

    // Monospaced, so every character of the notices takes the same width.
    juce::Font noticesFont()
    {
        return EditorFonts::make (juce::Font::getDefaultMonospacedFontName(), 11.0f, juce::Font::plain);
    }
}

AboutPanel::AboutPanel()
    : OverlayPanel (Fit::keepMargin, aboutView.boxWidth, aboutView.boxHeight, aboutView.title)
{
    // Word-wrapped and read-only, with scrollbars hidden until the notices view turns them on.
    textArea.setMultiLine (true, true);
    textArea.setReadOnly (true);
    textArea.setScrollbarsShown (false);
    textArea.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    textArea.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    textArea.setColour (juce::TextEditor::textColourId, juce::Colour (0xffc0c0c0));
    textArea.setJustification (juce::Justification::centred);
    addAndMakeVisible (textArea);

    // The button toggles rather than sets, so one button leads both ways.
    viewButton.onClick = [this] { setShowingLicenses (! showingLicenses); };
    addAndMakeVisible (viewButton);

    // The base constructor only sized the box, so this call is still needed to fill in the text,
    // font and button caption.
    setShowingLicenses (false);
}

void AboutPanel::setShowingLicenses (bool showLicenses)
{
    showingLicenses = showLicenses;
    const auto& view = showLicenses ? noticesView : aboutView;

    setTitle (view.title);
    viewButton.setButtonText (view.buttonText);
    setBoxSize (view.boxWidth, view.boxHeight);

    // Only the notices view scrolls.
    textArea.setScrollbarsShown (showLicenses);
    textArea.setJustification (showLicenses ? juce::Justification::topLeft : juce::Justification::centred);
    textArea.setFont (showLicenses ? noticesFont() : EditorFonts::sans (12.0f));

    // Built afresh each time rather than kept: the notices are about 30 kB.
    textArea.setText (showLicenses ? noticesText() : aboutText(), false);
    // Puts the caret back at the start, so a switched or reopened view shows its text from the
    // top.
    textArea.setCaretPosition (0);

    // Lays the content out again for the box size just set, then redraws.
    resized();
    repaint();
}

juce::String AboutPanel::aboutText()
{
    // fromUTF8 reads any non-ASCII bytes of the notice as UTF-8 rather than as single-byte
    // characters.
    return juce::String (JucePlugin_Name) + "\nVersion " + JucePlugin_VersionString + "\n\n"
        + juce::String::fromUTF8 (makersNotice);
}

juce::String AboutPanel::noticesText()
{
    const auto* data = BinaryData::THIRDPARTYNOTICES_txt;

    // A missing or empty resource leaves the notices view blank.
    if (data == nullptr || data[0] == 0)
        return {};

    // Passing the size reads the resource to its full length instead of stopping at a terminator.
    return juce::String::fromUTF8 (data, BinaryData::THIRDPARTYNOTICES_txtSize);
}

void AboutPanel::layoutContent (juce::Rectangle<int> box)
{
    // The button sits in the title band's top-left corner. The text starts below the band with 16
    // px side margins and is 90 px shorter than the box, so a 420 px box gives it 330 px.
    viewButton.setBounds (box.getX() + 10, box.getY() + 8, 80, 24);
    textArea.setBounds (box.getX() + 16, box.getY() + titleBandHeight + 8, box.getWidth() - 32, box.getHeight() - 90);
}
