/*
 * Tests saving and restoring the audio processor's parameters through its state blob. stateXml
 * writes a parameter document, asText turns float values into its strings, and blobFromText wraps
 * the text in the layout that getStateInformation produces. With these, tests can feed
 * setStateInformation malformed or partial data. Each restore test first puts the processor into
 * known settings, then checks, parameter by parameter, what setStateInformation left in place.
 */
#include "CorvaneAudioProcessor.h"
#include "ParameterLayout.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testing_support;

namespace
{
    // Settings written into blobs and expected back after a successful restore.
    std::map<juce::String, float> unusualValues()
    {
        return { { ParamID::roomSize, 0.27f }, { ParamID::damping, 0.91f }, { ParamID::wetLevel, 0.64f },
                 { ParamID::width, 0.12f }, { ParamID::veltEffect, 0.45f }, { ParamID::veltSpeed, 2.7f },
                 { ParamID::ghostMode, 1.0f }, { ParamID::phantomMode, 0.0f }, { ParamID::preDelay, 37.25f },
                 { ParamID::highCut, 12345.5f }, { ParamID::lowCut, 77.7f }, { ParamID::widthMod, 0.333f },
                 { ParamID::reverseReverb, 1.0f }, { ParamID::freeze, 1.0f } };
    }

    float valueOf (CorvaneAudioProcessor& p, const juce::String& id)
    {
        // Reads the parameter's current raw value in its own range, not normalised to 0 to 1.
        return p.apvts.getRawParameterValue (id)->load();
    }

    juce::MemoryBlock blobFromText (const juce::String& xmlText)
    {
        juce::MemoryBlock blob;
        juce::MemoryOutputStream out (blob, false);
        // Layout: 4-byte magic, 4-byte little-endian UTF-8 byte count, the text, then one zero
        // byte that the count excludes. For example, "hello" gives 14 bytes with a count of 5.
        out.writeInt (0x21324356);
        out.writeInt ((int) xmlText.getNumBytesAsUTF8());
        out.write (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
        out.writeByte (0);
        return blob;
    }

    juce::String stateXml (const juce::String& rootTag, const std::map<juce::String, juce::String>& values)
    {
        juce::String xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + rootTag + ">";
        for (const auto& [id, value] : values)
            xml << "<PARAM id=\"" << id << "\" value=\"" << value << "\"/>";
        return xml + "</" + rootTag + ">";
    }

    std::map<juce::String, juce::String> asText (const std::map<juce::String, float>& values)
    {
        std::map<juce::String, juce::String> text;
        for (const auto& [id, v] : values)
            text[id] = juce::String (v);
        return text;
    }

    void expectValues (CorvaneAudioProcessor& p, const std::map<juce::String, float>& expected)
    {
        for (const auto& [id, v] : expected)
            EXPECT_FLOAT_EQ (valueOf (p, id), v) << id;
    }
}

TEST (StateBlob, RoundTripReproducesEveryValueInANewInstance)
{
    CorvaneAudioProcessor original;
    applySettings (original, unusualValues());
    juce::MemoryBlock blob;
    original.getStateInformation (blob);

    CorvaneAudioProcessor restored;
    // A fresh instance shows that the values come from the blob, not from leftover state.
    restored.setStateInformation (blob.getData(), (int) blob.getSize());

    for (const auto& [id, v] : unusualValues())
        EXPECT_EQ (valueOf (restored, id), valueOf (original, id)) << id;

    EXPECT_EQ (valueOf (restored, ParamID::veltSpeed), 2.7f);
}

TEST (StateBlob, HasTheFrameworksBinaryXmlLayout)
{
    CorvaneAudioProcessor processor;
    // Starts non-empty so the test shows the blob is replaced rather than appended to, because the
    // stored length must match the final size.
    juce::MemoryBlock blob ("stale contents that must be replaced", 36);
    processor.getStateInformation (blob);

    const auto* bytes = static_cast<const unsigned char*> (blob.getData());
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), 4), "VC2!");
    // Bytes 4 to 7 hold the text length: the total size minus the 8-byte header and the trailing
    // zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), (int) blob.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The XML must be written on a single line, with no carriage returns or line feeds.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");
    EXPECT_EQ (xml->getNumAttributes(), 0);
    juce::StringArray ids;

    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (child->getNumAttributes(), 2);
        EXPECT_EQ (child->getNumChildElements(), 0);
        ids.add (child->getStringAttribute ("id"));
        // Each stored value must equal the live parameter value.
        EXPECT_FLOAT_EQ ((float) child->getDoubleAttribute ("value"), valueOf (processor, child->getStringAttribute ("id")));
    }

    // Sorting both lists compares the set of ids regardless of order, while a duplicate or missing
    // id still shows up.
    ids.sort (false);
    juce::StringArray expected;
    for (auto* id : kPresetParamIDs)
        expected.add (id);
    expected.sort (false);
    EXPECT_EQ (ids, expected);
}

TEST (StateBlob, MalformedBlobsChangeNothing)
{
    const auto good = blobFromText (stateXml ("Parameters", asText (unusualValues())));
    auto wrongMagic = good;
    // Breaks the magic number in its first byte.
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    auto zeroLength = good;
    // Zeroes the length field at bytes 4 to 7 while leaving the text in place.
    static_cast<juce::uint32*> (zeroLength.getData())[1] = 0;

    struct Case { const char* what; juce::MemoryBlock blob; };
    const Case cases[] = {
        { "empty", {} },
        { "header only", juce::MemoryBlock (good.getData(), 8) },
        { "another magic number", wrongMagic },
        { "length zero", zeroLength },
        { "text that does not parse", blobFromText ("<Parameters><PARAM id=") },
        { "another root tag", blobFromText (stateXml ("OtherPlugin", asText (unusualValues()))) },
        { "not XML at all", blobFromText ("hello") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        CorvaneAudioProcessor processor;
        // Neutral settings first, so any value a bad blob changes is caught.
        applySettings (processor, neutralSettings());
        processor.setStateInformation (c.blob.getData(), (int) c.blob.getSize());
        expectValues (processor, neutralSettings());
    }
}

TEST (StateBlob, ReadableBlobsRestoreWithDefaultsForWhatIsMissingOrUnusable)
{
    auto withoutFreeze = asText (unusualValues());
    // Freeze is left out of the document entirely.
    withoutFreeze.erase (ParamID::freeze);
    auto nonFinite = asText (unusualValues());
    nonFinite[ParamID::preDelay] = "nan";
    nonFinite[ParamID::highCut] = "inf";
    nonFinite[ParamID::lowCut] = "-inf";
    auto withUnknown = asText (unusualValues());
    withUnknown["fromTheFuture"] = "3";

    auto expectedWithoutFreeze = unusualValues();
    // A missing parameter takes its default even though the processor held 1 before the restore.
    expectedWithoutFreeze[ParamID::freeze] = 0.0f;
    auto expectedNonFinite = unusualValues();
    // Expected results for nan, inf and -inf: pre-delay 0, high cut 20000 and low cut 20.
    expectedNonFinite[ParamID::preDelay] = 0.0f;
    expectedNonFinite[ParamID::highCut] = 20000.0f;
    expectedNonFinite[ParamID::lowCut] = 20.0f;

    auto longerThanData = blobFromText (stateXml ("Parameters", asText (unusualValues())));
    // A length field of 100000 over a much shorter text must still restore from the bytes that are
    // present.
    static_cast<juce::uint32*> (longerThanData.getData())[1] = 100000;

    struct Case { const char* what; juce::MemoryBlock blob; std::map<juce::String, float> expected; };
    const Case cases[] = {
        { "root tag in another case", blobFromText (stateXml ("parameters", asText (unusualValues()))), unusualValues() },
        { "freeze missing: declared default, not the previous value", blobFromText (stateXml ("Parameters", withoutFreeze)), expectedWithoutFreeze },
        { "non-finite values: declared defaults", blobFromText (stateXml ("Parameters", nonFinite)), expectedNonFinite },
        { "unknown entries are ignored", blobFromText (stateXml ("Parameters", withUnknown)), unusualValues() },
        { "stored length beyond the data", longerThanData, unusualValues() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        CorvaneAudioProcessor processor;
        applySettings (processor, neutralSettings());
        // Freeze 1 and pre-delay 80 differ from what the cases expect, so a parameter the restore
        // left untouched cannot pass as a default.
        applySettings (processor, { { ParamID::freeze, 1.0f }, { ParamID::preDelay, 80.0f } });
        processor.setStateInformation (c.blob.getData(), (int) c.blob.getSize());
        expectValues (processor, c.expected);

        for (const auto* id : kPresetParamIDs)
            EXPECT_TRUE (std::isfinite (valueOf (processor, id))) << id;
    }
}
