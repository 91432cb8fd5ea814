/*
 * Tests that UiSettings keeps the tooltip choice in a small XML settings file. Each test works on
 * a TemporaryUiSettingsFile, which the settings are expected to find through the
 * VESK_SETTINGS_FILE environment variable. readBack opens the settings afresh for every read, so
 * each check sees only what opening the file yields. The tests cover a missing file, writing on
 * every change, how stored text is read, how the file is chosen, and damaged, foreign, oversized
 * or hazardous files, all of which must fall back to tooltips on.
 */
#include "CaseName.h"
#include "HazardousXml.h"
#include "TemporaryUiSettingsFile.h"
#include "editor/UiSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
    using testing_support::TemporaryUiSettingsFile;

    // A fresh open on every call, so a choice counts as kept only if it comes back through the
    // file.
    bool readBack()
    {
        const auto settings = UiSettings::open (UiSettings::makeOptions());
        return UiSettings::readTooltipsEnabled (*settings);
    }

    /** The value the file holds under "tooltipsEnabled", read as plain XML. */
    juce::String storedValue (const juce::File& file)
    {
        const auto xml = juce::parseXML (file);

        // Returns marker text instead of failing, so EXPECT_EQ shows what the file held.
        if (xml == nullptr || ! xml->hasTagName ("PROPERTIES"))
            return "<not a properties file>";

        // Exactly one VALUE is required, so extra stored keys show up as a mismatch.
        if (xml->getNumChildElements() != 1)
            return "<" + juce::String (xml->getNumChildElements()) + " values>";

        const auto* value = xml->getChildByName ("VALUE");

        if (value == nullptr || value->getStringAttribute ("name") != "tooltipsEnabled")
            return "<no tooltipsEnabled value>";

        return value->getStringAttribute ("val");
    }

    TEST (UiSettings, WithoutAFileTooltipsAreOnAndNothingIsWritten)
    {
        const TemporaryUiSettingsFile temporary;
        EXPECT_TRUE (readBack());
        // Reading alone must not create the file.
        EXPECT_FALSE (temporary.file().exists());
    }

    TEST (UiSettings, EachChoiceIsWrittenAtOnceAndReadByTheNextOpening)
    {
        const TemporaryUiSettingsFile temporary;
        const auto settings = UiSettings::open (UiSettings::makeOptions());

        // The sequence true, false, true makes each store a real change that the file and a new
        // opening must both show.
        for (const bool enabled : { true, false, true })
        {
            UiSettings::storeTooltipsEnabled (*settings, enabled);
            EXPECT_EQ (storedValue (temporary.file()), enabled ? "1" : "0");
            EXPECT_EQ (readBack(), enabled);
        }
    }

    TEST (UiSettings, StoredTextsCountAsOnWhenTheyReadAsNonZeroNumbers)
    {
        struct Case
        {
            const char* fileContent;
            bool expected;
        };

        // Any text that reads as a non-zero number counts as on, as "7" does. "off" reads as zero.
        // The key name must match in case, and empty, malformed or keyless files give the default
        // of on.
        const Case cases[] = {
            { R"(<PROPERTIES><VALUE name="tooltipsEnabled" val="0"/></PROPERTIES>)", false },
            { R"(<PROPERTIES><VALUE name="tooltipsEnabled" val="1"/></PROPERTIES>)", true },
            { R"(<PROPERTIES><VALUE name="tooltipsEnabled" val="7"/></PROPERTIES>)", true },
            { R"(<PROPERTIES><VALUE name="tooltipsEnabled" val="off"/></PROPERTIES>)", false },
            { R"(<PROPERTIES><VALUE name="TooltipsEnabled" val="0"/></PROPERTIES>)", true },
            { R"(<PROPERTIES></PROPERTIES>)", true },
            { "not a settings file <", true },
            { "", true },
        };

        for (const auto& c : cases)
        {
            // A fresh temporary for each case, so no case sees an earlier one's file.
            const TemporaryUiSettingsFile temporary;
            temporary.write (c.fileContent);
            EXPECT_EQ (readBack(), c.expected) << c.fileContent;
        }
    }

    TEST (UiSettings, TheEnvironmentNamesTheFileWhenNoOverrideIsSet)
    {
        const TemporaryUiSettingsFile temporary;
        // With the override cleared, the environment variable alone chooses the file.
        UiSettings::setFileOverride ({});

        EXPECT_EQ (UiSettings::fileFor (UiSettings::makeOptions()), temporary.file());

        ::unsetenv ("VESK_SETTINGS_FILE");
        const auto defaultFile = UiSettings::fileFor (UiSettings::makeOptions());
        EXPECT_EQ (defaultFile.getFileName(), "VeltReverb.settings");
        EXPECT_NE (defaultFile, temporary.file());
    }

    // A whole settings file that stores tooltips off. The hazard cases are built from its prolog,
    // its opening tag and its body.
    const testing_support::XmlShell settingsShell {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n", "<PROPERTIES>",
        "<VALUE name=\"tooltipsEnabled\" val=\"0\"/></PROPERTIES>"
    };

    TEST (UiSettings, TheShellOfTheHazardsIsReadWhenLeftWhole)
    {
        const TemporaryUiSettingsFile temporary;
        temporary.write (juce::String (settingsShell.good()));
        // Off differs from the default, so false proves the file was parsed.
        EXPECT_FALSE (readBack());
    }

    TEST (UiSettings, AFileInTheFrameworksBinaryLayoutIsNotRead)
    {
        const TemporaryUiSettingsFile temporary;
        juce::MemoryOutputStream binary;
        // A file written as an int tag, a count and a name/value string pair, not as XML. Its
        // stored "0" must be ignored.
        binary.writeInt ((int) juce::ByteOrder::makeInt ('P', 'R', 'O', 'P'));
        binary.writeInt (1);
        binary.writeString ("tooltipsEnabled");
        binary.writeString ("0");
        temporary.write (binary.getMemoryBlock());

        EXPECT_TRUE (readBack());
    }

    TEST (UiSettings, AFileFarLargerThanOursIsNotRead)
    {
        const TemporaryUiSettingsFile temporary;
        // The comment alone is maxFileSize bytes of spaces, so the file goes past the limit even
        // though its XML is valid and stores off.
        const auto comment = "<!--" + juce::String::repeatedString (" ", (int) UiSettingsFile::maxFileSize) + "-->";
        temporary.write (juce::String (settingsShell.good()) + comment);

        EXPECT_TRUE (readBack());
    }

    struct UiSettingsHazardousFile : ::testing::TestWithParam<testing_support::HazardousXml>
    {
    };

    TEST_P (UiSettingsHazardousFile, GivesTheDefaultsAndTheNextChoiceReplacesIt)
    {
        const TemporaryUiSettingsFile temporary;
        // A file damaged by the hazard must read as the default. The next store must then replace
        // it with a readable file.
        temporary.write (GetParam().bytes (settingsShell));
        EXPECT_TRUE (readBack());

        UiSettings::storeTooltipsEnabled (*UiSettings::open (UiSettings::makeOptions()), false);
        EXPECT_FALSE (readBack());
    }

    INSTANTIATE_TEST_SUITE_P (, UiSettingsHazardousFile, ::testing::ValuesIn (testing_support::hazardousXml()),
                              testing_support::CaseName());
}
