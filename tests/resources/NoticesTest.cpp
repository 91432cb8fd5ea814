/*
 * Checks the structure and content of the embedded third-party notices text. The resource is
 * copied once into notices, using its stated size. lines splits it on line feeds, and sections
 * finds the numbered headings framed by 80-character dash rules. collapsed flattens line wrapping
 * so licence phrases can be found even when split across lines. Together they let the tests check
 * encoding and line ends, the title and end lines, section numbering against the contents list,
 * and each component's licence text within its own section.
 */
#include <BinaryData.h>

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    // Built from pointer and size, so it does not depend on the trailing zero byte.
    const std::string notices (BinaryData::THIRDPARTYNOTICES_txt, (size_t) BinaryData::THIRDPARTYNOTICES_txtSize);
    const std::string doubleRule (80, '=');
    const std::string singleRule (80, '-');

    /** The text with every run of spaces and line feeds turned into one space. */
    std::string collapsed (const std::string& text)
    {
        std::string out;
        // gap records that spaces or line feeds were seen since the last kept character. The
        // single space is written only before the next kept character, so leading and trailing
        // runs vanish; two spaces, a, space, two line feeds, space, b, space becomes "a b".
        bool gap = false;

        for (auto c : text)
        {
            if (c == ' ' || c == '\n')
            {
                gap = true;
                continue;
            }

            // Tabs and carriage returns are kept as ordinary characters.
            if (gap && ! out.empty())
                out += ' ';

            gap = false;
            out += c;
        }

        return out;
    }

    /** The lines of the text, without their line feeds. */
    std::vector<std::string> lines()
    {
        std::vector<std::string> result;
        size_t start = 0;

        for (auto end = notices.find ('\n'); end != std::string::npos; end = notices.find ('\n', start))
        {
            result.push_back (notices.substr (start, end - start));
            start = end + 1;
        }

        // Text after the last line feed becomes a final line, and a text ending in a line feed
        // yields no empty last entry.
        if (start < notices.size())
            result.push_back (notices.substr (start));

        return result;
    }

    struct Section
    {
        int number = 0;
        std::string heading;
    };

    /** The numbered headings found between pairs of single rules, in order. */
    std::vector<Section> sections()
    {
        const auto all = lines();
        std::vector<Section> found;

        for (size_t i = 0; i + 1 < all.size(); ++i)
        {
            if (all[i] != singleRule)
                continue;

            const auto& heading = all[i + 1];
            const auto dot = heading.find (". ");

            // A heading must be one or more digits followed directly by ". ". "12. zlib"
            // qualifies; ". zlib" and "A1. zlib" do not.
            if (dot == std::string::npos || dot == 0 || heading.find_first_not_of ("0123456789") != dot)
                continue;

            auto close = i + 2;

            // Looks for the closing rule from two lines below the opening one, stopping at the
            // first rule or at five lines below, so a heading block may span at most four lines.
            while (close < all.size() && all[close] != singleRule && close < i + 5)
                ++close;

            if (close < all.size() && all[close] == singleRule)
            {
                found.push_back ({ std::stoi (heading.substr (0, dot)), heading.substr (dot + 2) });
                // Jumping to the closing rule keeps it from being read as the next section's
                // opening rule.
                i = close;
            }
        }

        return found;
    }
}

TEST (Notices, AreUtf8WithUnixLineEnds)
{
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (notices.c_str(), (int) notices.size()));
    // The text must hold no carriage returns or tabs, and must end in exactly one line feed.
    EXPECT_EQ (notices.find ('\r'), std::string::npos);
    EXPECT_EQ (notices.find ('\t'), std::string::npos);
    ASSERT_FALSE (notices.empty());
    EXPECT_EQ (notices.back(), '\n');
    EXPECT_NE (notices.substr (notices.size() - 2), "\n\n");
}

TEST (Notices, OpenWithTheTitleBetweenDoubleRules)
{
    const auto all = lines();
    // At least three lines must exist before the first three are indexed.
    ASSERT_GE (all.size(), 3u);
    EXPECT_EQ (all[0], doubleRule);
    EXPECT_EQ (all[1], "VESK REVERB \xe2\x80\x94 THIRD-PARTY SOFTWARE NOTICES");
    EXPECT_EQ (all[2], doubleRule);
}

TEST (Notices, CloseWithTheEndLineBetweenSingleRules)
{
    const auto all = lines();
    ASSERT_GE (all.size(), 3u);
    EXPECT_EQ (all[all.size() - 3], singleRule);
    EXPECT_EQ (all[all.size() - 2], "End of third-party notices.");
    EXPECT_EQ (all[all.size() - 1], singleRule);
}

TEST (Notices, SectionsAreNumberedInOrderAndListedUnderContents)
{
    const auto found = sections();
    ASSERT_FALSE (found.empty());

    const auto all = lines();
    const auto contents = std::find (all.begin(), all.end(), "CONTENTS");
    ASSERT_NE (contents, all.end());

    for (size_t i = 0; i < found.size(); ++i)
    {
        SCOPED_TRACE (found[i].heading);
        // Sections must run 1, 2, 3 in file order, with no gaps or repeats.
        EXPECT_EQ (found[i].number, (int) i + 1);

        // The contents list names each section with its number, before the first section.
        const auto entry = std::to_string (found[i].number) + ". " + found[i].heading;
        // Searches from the CONTENTS line onward, comparing each line with its surrounding spaces
        // trimmed.
        const auto listed = std::find_if (contents, all.end(), [&] (const std::string& line) {
            return juce::String (line).trim().toStdString() == entry;
        });
        ASSERT_NE (listed, all.end());
        // The first dash rule opens the first section, so every contents entry must come before
        // it.
        EXPECT_LT (listed - all.begin(), std::find (all.begin(), all.end(), singleRule) - all.begin());
    }
}

TEST (Notices, NameTheComponentsOfTheBuildWithTheirLicences)
{
    struct Component
    {
        const char* heading;
        const char* licenceText;
    };
    const Component components[] = {
        { "JUCE", "GNU General Public License version 3" },
        { "VST3 SDK", "Steinberg VST3 License" },
        { "LV2", "Permission to use, copy, modify, and/or distribute this software" },
        { "zlib", "Permission is granted to anyone to use this software for any purpose" },
        { "libpng", "PNG Reference Library License version 2" },
        { "libjpeg-turbo", "based in part on the work of the Independent JPEG Group" },
        { "FreeType", "The FreeType Project LICENSE" },
        { "FLAC", "Neither the name of the Xiph.org Foundation" },
        { "Ogg and Vorbis", "Neither the name of the Xiph.Org Foundation" },
        { "ALSA library", "GNU Lesser General Public License" },
        { "Gelasio typeface", "SIL OPEN FONT LICENSE Version 1.1" },
    };

    const auto found = sections();

    for (const auto& c : components)
    {
        SCOPED_TRACE (c.heading);
        const auto section = std::find_if (found.begin(), found.end(), [&] (const Section& s) { return s.heading == c.heading; });
        ASSERT_NE (section, found.end());

        // The licence text sits in that component's own section.
        const auto start = notices.find (singleRule + "\n" + std::to_string (section->number) + ". " + c.heading + "\n");
        // The section ends where the next-numbered section's opening rule begins. The last section
        // has no such rule, so its text runs to the end of the file.
        const auto end = notices.find ("\n" + singleRule + "\n" + std::to_string (section->number + 1) + ". ", start);
        ASSERT_NE (start, std::string::npos);
        const auto text = notices.substr (start, end == std::string::npos ? std::string::npos : end - start);
        // Collapsing lets a licence phrase that is wrapped across lines match its single-line
        // form.
        EXPECT_NE (collapsed (text).find (c.licenceText), std::string::npos);
    }
}

TEST (Notices, RecordWhereTheFallbackTypefaceCameFrom)
{
    // The fallback typeface's package, version and both file names must appear somewhere in the
    // notices.
    EXPECT_NE (notices.find ("@fontsource/gelasio"), std::string::npos);
    EXPECT_NE (notices.find ("5.3.0"), std::string::npos);
    EXPECT_NE (notices.find ("gelasio-latin-400-normal.woff"), std::string::npos);
    EXPECT_NE (notices.find ("gelasio-latin-700-normal.woff"), std::string::npos);
}
