/*
 * Tests XmlGuard as a gate in front of the framework's XML parser, using three tables of cases and
 * two single tests. Accepted texts must pass isSafe and give a parsed element. Rejected texts and
 * hazard documents must fail isSafe and make parse return nullptr, so both entry points are held
 * to the same verdict. Each case prints only its name, which CaseName turns into the test's
 * suffix. The single tests check that the framework writer's output of any character reads back
 * unchanged, and that a leading byte order mark stays out of the element.
 */
#include "CaseName.h"
#include "HazardousXml.h"
#include "xml/XmlGuard.h"

#include <gtest/gtest.h>

namespace
{
    using testing_support::HazardousXml;

    // One row of a table; text is a std::string so that rows built with an explicit length keep
    // their zero bytes.
    struct GuardCase
    {
        const char* name;
        std::string text;
    };

    // Googletest finds this through argument-dependent lookup; printing only the name keeps the
    // text's bytes out of test names and failure messages.
    void PrintTo (const GuardCase& c, std::ostream* out) { *out << c.name; }

    // Gives depth elements nested in one another, e.g. nested (2) is "<a><a></a></a>"; it is used
    // at maxDepth and one beyond, which pins the limit from both sides.
    std::string nested (int depth)
    {
        std::string text;

        for (int i = 0; i < depth; ++i)
            text += "<a>";

        for (int i = 0; i < depth; ++i)
            text += "</a>";

        return text;
    }

    // withAttributes (2) gives <root a0="" a1=""/>: the names differ by index, so only the count
    // limit, never the repeated-attribute rule, can turn the beyond-limit case away.
    std::string withAttributes (int count)
    {
        std::string text = "<root";

        for (int i = 0; i < count; ++i)
            text += " a" + std::to_string (i) + "=\"\"";

        return text + "/>";
    }

    bool isSafe (const std::string& text)
    {
        return XmlGuard::isSafe (text.data(), text.size());
    }

    /** Every character a framework string can hold, control characters and a lone surrogate
        included: its writer escapes what XML cannot hold as itself. */
    juce::String everyKindOfCharacter()
    {
        juce::String text;

        for (juce::juce_wchar c = 1; c < 0x80; ++c)
            text += juce::String::charToString (c);

        // Beyond ASCII, points whose UTF-8 forms take two, three and four bytes, up to the last
        // code point.
        for (const juce::juce_wchar c : { 0xe9, 0x20ac, 0xd800, 0xfffe, 0xffff, 0x1f600, 0x10ffff })
            text += juce::String::charToString (c);

        return text;
    }

    struct XmlGuardAcceptedText : ::testing::TestWithParam<GuardCase>
    {
    };
    struct XmlGuardRejectedText : ::testing::TestWithParam<GuardCase>
    {
    };
    struct XmlGuardRejectedHazard : ::testing::TestWithParam<HazardousXml>
    {
    };

    // Hazards go between head and tail; shell.good() is also in the accepted table, so a hazard's
    // rejection comes from what was put in, not from the shell.
    const testing_support::XmlShell shell { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "<root><first>", "</first></root>" };

    const GuardCase acceptedCases[] = {
        { "DeclarationAndRootOnly", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root/>" },
        { "NoDeclaration", "<root a=\"1\"/>" },
        { "DeclarationWithoutEncodingButStandalone", "<?xml version='1.0' standalone='yes' ?><root/>" },
        { "ByteOrderMarkFirst", "\xef\xbb\xbf<?xml version=\"1.0\"?><root/>" },
        { "CommentsAndSpaceAroundTheRoot", "<!-- before -->\n<root/>\n<!-- after -->\n" },
        { "SingleQuotesAndEveryPredefinedEntity", "<root a='&amp;&lt;&gt;&quot;&apos;\"'>&amp;text&#65;&#x1F600;</root>" },
        { "CommentsAndCDataInside", "<root><!-- a - b --><![CDATA[x < y & z]]>text<child/></root>" },
        { "NestingAtTheLimit", nested (XmlGuard::maxDepth) },
        { "AttributesAtTheLimit", withAttributes (XmlGuard::maxAttributes) },
        { "TheShellUsedForTheHazards", shell.good() },
    };

    // ZeroByte and Utf16 pass their length (16 and 10 bytes) because a literal's zero byte would
    // otherwise end the string there.
    const GuardCase rejectedCases[] = {
        { "Empty", "" },
        { "OnlyADeclaration", "<?xml version=\"1.0\"?>" },
        { "TwoRoots", "<root/><root/>" },
        { "TextAfterTheRoot", "<root/>text" },
        { "UnclosedElement", "<root><child></root>" },
        { "EndTagOfAnotherName", "<root></Root>" },
        { "RepeatedAttribute", "<root value=\"0.5\" value=\"nan\"/>" },
        { "AttributeWithoutQuotes", "<root value=1/>" },
        { "AttributesWithoutSpaceBetween", "<root a=\"1\"b=\"2\"/>" },
        { "LessThanSignInAnAttribute", "<root a=\"<\"/>" },
        { "AmpersandOnItsOwn", "<root>a & b</root>" },
        { "UnknownEntity", "<root>&nbsp;</root>" },
        { "ReferenceToCharacterZero", "<root a=\"&#0;\"/>" },
        { "ReferenceWithTooManyDigits", "<root>&#x0000041;</root>" },
        { "ControlCharacterAsItself", "<root>\x01</root>" },
        { "ZeroByte", std::string ("<root>a\0b</root>", 16) },
        { "NameOutsideAscii", "<r\xc3\xa9sum\xc3\xa9/>" },
        { "NestingBeyondTheLimit", nested (XmlGuard::maxDepth + 1) },
        { "AttributesBeyondTheLimit", withAttributes (XmlGuard::maxAttributes + 1) },
        { "DeclarationAfterSpace", " <?xml version=\"1.0\"?><root/>" },
        { "DeclarationOfAnotherEncoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root/>" },
        { "ProcessingInstructionBeforeTheRoot", "<?xml-stylesheet href=\"a\"?><root/>" },
        { "DoubleHyphenInAComment", "<root><!-- a -- b --></root>" },
        { "CDataEndInText", "<root>]]></root>" },
        { "Utf16", std::string ("\xff\xfe<\0r\0/\0>\0", 10) },
    };
}

TEST_P (XmlGuardAcceptedText, PassesAndParses)
{
    const auto& text = GetParam().text;
    EXPECT_TRUE (isSafe (text));
    // parse must agree with isSafe: a safe text also has to come back as an element.
    EXPECT_NE (XmlGuard::parse (text.data(), text.size()), nullptr);
}

INSTANTIATE_TEST_SUITE_P (, XmlGuardAcceptedText, ::testing::ValuesIn (acceptedCases),
                          testing_support::CaseName());

TEST_P (XmlGuardRejectedText, IsTurnedAway)
{
    const auto& text = GetParam().text;
    EXPECT_FALSE (isSafe (text));
    // parse must return nullptr itself too, so it cannot hand the rejected text on to the
    // framework parser.
    EXPECT_EQ (XmlGuard::parse (text.data(), text.size()), nullptr);
}

INSTANTIATE_TEST_SUITE_P (, XmlGuardRejectedText, ::testing::ValuesIn (rejectedCases),
                          testing_support::CaseName());

TEST_P (XmlGuardRejectedHazard, IsTurnedAwayBeforeTheParserSeesIt)
{
    // bytes builds the whole document around the shared shell, and parse here takes the
    // MemoryBlock overload, so both overloads are exercised.
    const auto bytes = GetParam().bytes (shell);
    EXPECT_FALSE (XmlGuard::isSafe (bytes.getData(), bytes.getSize()));
    EXPECT_EQ (XmlGuard::parse (bytes), nullptr);
}

INSTANTIATE_TEST_SUITE_P (, XmlGuardRejectedHazard, ::testing::ValuesIn (testing_support::hazardousXml()),
                          testing_support::CaseName());

TEST (XmlGuard, WhatTheFrameworksWriterMakesOfAnyTextReadsBackTheSame)
{
    const auto text = everyKindOfCharacter();
    juce::XmlElement root ("root");
    root.setAttribute ("value", text);

    // Covers both the default multi-line format and the single-line one; the << puts the written
    // text into the failure message.
    for (const auto& format : { juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine() })
    {
        const auto written = root.toString (format);
        const auto parsed = XmlGuard::parse (written.toRawUTF8(), written.getNumBytesAsUTF8());
        ASSERT_NE (parsed, nullptr) << written;
        EXPECT_EQ (parsed->getStringAttribute ("value"), text);
    }
}

TEST (XmlGuard, ByteOrderMarkIsNotPartOfTheDocument)
{
    const std::string text = "\xef\xbb\xbf<root a=\"1\"/>";
    const auto parsed = XmlGuard::parse (text.data(), text.size());
    ASSERT_NE (parsed, nullptr);
    // The tag name being exactly "root" shows the mark's bytes were not taken into the name.
    EXPECT_EQ (parsed->getTagName(), "root");
    EXPECT_EQ (parsed->getIntAttribute ("a"), 1);
}
