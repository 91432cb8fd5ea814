#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>

/** Makes every font the editor draws with. Captions and titles ask for "Georgia"; where that
    typeface is not installed they get Gelasio, which is compiled into the plug-in and shares
    Georgia's metrics, so the texts keep their width and the mode buttons keep their bold.
    Keeping font construction here means a move to JUCE 8's FontOptions touches one file. */
class EditorFonts
{
public:
    static constexpr const char* serifFamily = "Georgia";

    /** A font from the arguments of JUCE 7's Font constructors (height; height and style flags;
        family, height and style flags; typeface). JUCE 8 deprecates those constructors in favour
        of FontOptions, which takes the same arguments. */
    template <typename... Arguments>
    static juce::Font make (Arguments&&... arguments)
    {
#if JUCE_MAJOR_VERSION >= 8
        return juce::Font (juce::FontOptions (std::forward<Arguments> (arguments)...));
#else
        return juce::Font (std::forward<Arguments> (arguments)...);
#endif
    }

    /** "Georgia" at the given height, or its embedded stand-in. */
    static juce::Font serif (float height, bool bold = false);

    /** The framework's default sans-serif, plain unless other style flags are given. */
    static juce::Font sans (float height, int styleFlags = juce::Font::plain);

    /** The advance width of a single line of text, the same under JUCE 7 and 8. */
    static float textWidth (const juce::Font& font, const juce::String& text);

    /** The embedded stand-in for a font of the "Georgia" family when Georgia is not installed;
        null for every other font, and wherever Georgia itself can be used. */
    static juce::Typeface::Ptr standInFor (const juce::Font& font);
};
