/*
 * Builds the help overlay's styled text from a table of sections and shows it in a vertically
 * scrolling viewport below the overlay's title band. The constructor wires the viewport to the
 * content view. The base class's resized calls layoutContent, which places the viewport and has
 * the content lay the text out for the viewport's width less the scroll bar. The resulting height
 * decides how far the text scrolls. The content paints a dark background and draws the cached
 * layout shifted down by textTop.
 */
#include "HelpPanel.h"

#include "EditorFonts.h"

#include <initializer_list>

namespace
{
    // Font height, style flags and ARGB colour for one kind of text run.
    struct TextStyle
    {
        float height;
        int fontStyle;
        juce::uint32 colour;
    };

    constexpr TextStyle headerStyle { 13.0f, juce::Font::bold | juce::Font::underlined, 0xffe0e0e0 };
    constexpr TextStyle bodyStyle { 12.5f, juce::Font::plain, 0xffc0c0c0 };
    // The spacer's only run is a newline, so its height alone sets the gap above and below each
    // header, smaller than a body line.
    constexpr TextStyle spacerStyle { 7.0f, juce::Font::plain, 0xffc0c0c0 };

    struct HelpSection
    {
        const char* title;
        std::initializer_list<const char*> lines;
    };

    // Rendered in table order: each title becomes a header and each line a body paragraph.
    const HelpSection kHelpSections[] = {
        { "REVERB CONTROLS", { "Room Size - Sets the size of the simulated reverb space.", "Damping - Controls high frequency absorption in the reverb tail.", "Wet Level - Sets the mix level between dry and wet reverb signal.", "Width - Controls the stereo spread of the reverb tail." } },
        { "VELT EFFECT", { "Intensity - Sets the depth of the Velt pitch warble effect.", "Speed - Sets the rate of the Velt LFO modulation." } },
        { "ATMOSPHERE", { "Pre Delay - Adds delay before reverb begins, 0 to 100ms.", "High Cut - Low pass filter applied to the reverb tail.", "Low Cut - High pass filter applied to the reverb tail.", "Width Mod - Slowly modulates stereo width for organic movement." } },
        { "MODE", { "Ghost: removes dry signal, only wet reverb passes through.", "Phantom: removes dry and wet reverb, only Velt Effect passes.", "Reverse: plays the reverb tail backwards for swelling effects.", "Freeze: holds the reverb tail indefinitely, ignoring new input." } },
        { "PRESET SYSTEM", { "< / > - Navigate through presets.", "Preset Name - Click the name display to open the preset browser.", "SAVE - Save current settings. Factory presets are saved as new user presets.", "DELETE - Delete the current user preset. Factory presets cannot be deleted.", "Left column - Browse by category (Reverb, Velt, Atmosphere, Special) or User presets.", "Right column - Click a preset name to load it instantly.", "Mouse wheel or arrow keys - Scroll through preset lists.", "An asterisk (*) before the preset name indicates unsaved changes." } },
        { "TIPS", { "Double-click any knob to reset it to its default value.", "Hover over any knob or button to see a description.", "Ghost and Phantom modes cannot be used simultaneously.", "Freeze captures the full reverb tail at the moment of activation.", "Reverse works best with longer room sizes and lower damping." } },
        { "SIZE", { "Use the gear button at the top right to resize the window." } },
    };

    // Every run uses the sans family; only height, style flags and colour vary between styles.
    void append (juce::AttributedString& text, const juce::String& run, const TextStyle& style)
    {
        text.append (run, EditorFonts::sans (style.height, style.fontStyle), juce::Colour (style.colour));
    }

    // Each section yields a spacer, its header line, another spacer, then every body line followed
    // by a blank line. For the one-line SIZE section the runs are a newline, the title plus
    // newline, a newline, and the line plus two newlines.
    juce::AttributedString helpText()
    {
        juce::AttributedString text;

        for (const auto& section : kHelpSections)
        {
            append (text, "\n", spacerStyle);
            append (text, juce::String (section.title) + "\n", headerStyle);
            append (text, "\n", spacerStyle);

            for (const auto* line : section.lines)
                append (text, juce::String (line) + "\n\n", bodyStyle);
        }

        return text;
    }

    // Paint draws the layout this far below the content's top edge.
    constexpr int textTop = 8;
    constexpr int extraContentHeight = 20;   // the text's top offset and a bottom margin
}

// With a fixed size the box stays 500 by 520 and is cut off at the edges of a smaller window.
HelpPanel::HelpPanel()
    : OverlayPanel (Fit::fixedSize, boxWidth, boxHeight, "VESK REVERB - HELP")
{
    // The vertical bar is always shown and there is no horizontal one, so the text width stays
    // fixed and build can subtract the bar's thickness.
    viewport.setScrollBarsShown (true, false, false, false);
    // The viewport does not own the content, which is a member of this panel and dies with it.
    viewport.setViewedComponent (&content, false);
    // Scroll bars look up their colours on themselves, not on the viewport that holds them.
    for (auto* component : { static_cast<juce::Component*> (&viewport), static_cast<juce::Component*> (&viewport.getVerticalScrollBar()) })
        component->setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff505050));
    addAndMakeVisible (viewport);
}

void HelpPanel::layoutContent (juce::Rectangle<int> box)
{
    // In the 500 by 520 box this leaves 10 pixels either side (10 + 480 + 10) and 12 below (40 + 8
    // + 460 = 508).
    viewport.setBounds (box.getX() + 10, box.getY() + titleBandHeight + 8, 480, 460);
    // With an 8-pixel bar, for example, the text is laid out 472 pixels wide.
    content.build (480 - viewport.getScrollBarThickness());
}

void HelpPanel::ContentView::build (int width)
{
    // The text is rebuilt and laid out again on every layout pass.
    layout.createLayout (helpText(), (float) width);
    // A layout 731.2 high gives 732 + 20 = 752, so in the 460-pixel viewport the text scrolls by
    // 292.
    setSize (width, (int) std::ceil (layout.getHeight()) + extraContentHeight);
}

void HelpPanel::ContentView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0d0d0d));
    layout.draw (g, juce::Rectangle<float> (0.0f, (float) textTop, (float) getWidth(), (float) getHeight()));
}
