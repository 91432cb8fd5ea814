// Reading the UI settings file, with any bytes as its content.
//
// After each input: text the guard turns away yields no values; what is read comes back the
// same after the writer's round trip. A sample of the inputs also goes through the file on
// disk: the editor's reading gives the same tooltip choice, and storing a choice replaces
// whatever the file held with a file that reads back.

#include "FuzzChecks.h"
#include "TemporaryUiSettingsFile.h"
#include "editor/UiSettings.h"
#include "xml/XmlGuard.h"

namespace
{
    using namespace fuzzing;

    constexpr std::uint32_t diskSampleOneIn = 64;

    bool sameValues (const juce::StringPairArray& a, const juce::StringPairArray& b)
    {
        return a.getAllKeys() == b.getAllKeys() && a.getAllValues() == b.getAllValues();
    }

    bool tooltipsEnabledIn (const juce::StringPairArray& values)
    {
        juce::PropertySet settings;
        settings.getAllProperties().addArray (values);
        return UiSettings::readTooltipsEnabled (settings);
    }

    void requireRoundTrip (const juce::StringPairArray& values)
    {
        const auto text = UiSettingsFile::toXml (values).toString();
        const auto again = UiSettingsFile::parse (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
        require (sameValues (again, values), "what the settings writer makes of the values read reads back the same");
    }

    void requireFileHandling (const juce::MemoryBlock& bytes, bool expectedTooltips)
    {
        static const testing_support::TemporaryUiSettingsFile scratch;
        scratch.write (bytes);

        require (UiSettings::readTooltipsEnabled (*UiSettings::open (UiSettings::makeOptions())) == expectedTooltips,
                 "the editor reads the same tooltip choice from the file");

        UiSettings::storeTooltipsEnabled (*UiSettings::open (UiSettings::makeOptions()), ! expectedTooltips);
        require (UiSettings::readTooltipsEnabled (*UiSettings::open (UiSettings::makeOptions())) == ! expectedTooltips,
                 "a stored choice replaces whatever the file held and reads back");
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const juce::MemoryBlock bytes (data, size);
    const auto values = UiSettingsFile::parse (bytes);

    require (XmlGuard::isSafe (data, size) || values.size() == 0, "text the guard turns away yields no values");
    requireRoundTrip (values);

    if (isSampled (data, size, diskSampleOneIn))
        requireFileHandling (bytes, tooltipsEnabledIn (values));

    return 0;
}
