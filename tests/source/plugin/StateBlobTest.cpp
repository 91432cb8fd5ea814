/*
 * Tests how the processor saves its parameters as a blob and reads one back. The blob wraps XML
 * text in a binary header. Hand-built blobs go through setStateInformation, with values set
 * beforehand so that each outcome can be told apart: unreadable blobs must leave every value as it
 * was. Readable ones restore what they list and fall back to declared defaults for missing or
 * unusable entries. After any restore the processor must save exactly one entry per preset
 * parameter and still process finite audio.
 */
#include "plugin/CorvaneAudioProcessor.h"
#include "CaseName.h"
#include "HazardousXml.h"
#include "dsp/ParameterLayout.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testing_support;

namespace
{
    std::map<juce::String, float> unusualValues()
    {
        // Each value is away from its declared default, so a restore that silently fell back to
        // defaults would fail the comparisons.
        return { { ParamID::roomSize, 0.27f }, { ParamID::damping, 0.91f }, { ParamID::wetLevel, 0.64f }, { ParamID::width, 0.12f }, { ParamID::veltEffect, 0.45f }, { ParamID::veltSpeed, 2.7f }, { ParamID::ghostMode, 1.0f }, { ParamID::phantomMode, 0.0f }, { ParamID::preDelay, 37.25f }, { ParamID::highCut, 12345.5f }, { ParamID::lowCut, 77.7f }, { ParamID::widthMod, 0.333f }, { ParamID::reverseReverb, 1.0f }, { ParamID::freeze, 1.0f } };
    }

    float valueOf (CorvaneAudioProcessor& p, const juce::String& id)
    {
        // Reads the plain value in the parameter's own units (preDelay 37.25, highCut 12345.5),
        // not the normalised 0..1 form.
        return p.apvts.getRawParameterValue (id)->load();
    }

    /** The framework's binary wrapper around any bytes of text. */
    juce::MemoryBlock blobFromBytes (const void* text, size_t numBytes)
    {
        // The layout is a four-byte magic number, a four-byte little-endian byte count, the text
        // and one zero byte. The blob is therefore numBytes + 9 bytes long; 91 bytes of text give
        // 100.
        juce::MemoryBlock blob;
        juce::MemoryOutputStream out (blob, false);
        out.writeInt (0x21324356);
        out.writeInt ((int) numBytes);
        out.write (text, numBytes);
        out.writeByte (0);
        return blob;
    }

    juce::MemoryBlock blobFromText (const juce::String& xmlText)
    {
        // Counts UTF-8 bytes, not characters, so the stored length matches what is written.
        return blobFromBytes (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
    }

    juce::String stateXml (const juce::String& rootTag, const std::map<juce::String, juce::String>& values)
    {
        // Ids and values go in unescaped, so a case can place arbitrary text into an attribute.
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
    restored.setStateInformation (blob.getData(), (int) blob.getSize());

    for (const auto& [id, v] : unusualValues())
        EXPECT_EQ (valueOf (restored, id), valueOf (original, id)) << id;

    // Compares against the literal as well, since two instances that lost veltSpeed the same way
    // would still agree with each other.
    EXPECT_EQ (valueOf (restored, ParamID::veltSpeed), 2.7f);
}

TEST (StateBlob, HasTheFrameworksBinaryXmlLayout)
{
    CorvaneAudioProcessor processor;
    // Starts with 36 stale bytes; the length check below only holds if getStateInformation
    // replaces the block rather than appending to it.
    juce::MemoryBlock blob ("stale contents that must be replaced", 36);
    processor.getStateInformation (blob);

    const auto* bytes = static_cast<const unsigned char*> (blob.getData());
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), 4), "VC2!");
    // The stored count is the text alone: total size minus the 8 header bytes and the trailing
    // zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), (int) blob.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The saved text contains no carriage return and no line feed.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");
    // The root carries no attributes and each child exactly id and value, so any extra field fails
    // here.
    EXPECT_EQ (xml->getNumAttributes(), 0);
    juce::StringArray ids;

    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (child->getNumAttributes(), 2);
        EXPECT_EQ (child->getNumChildElements(), 0);
        ids.add (child->getStringAttribute ("id"));
        EXPECT_FLOAT_EQ ((float) child->getDoubleAttribute ("value"), valueOf (processor, child->getStringAttribute ("id")));
    }

    // Both lists are sorted the same way before comparing, so order is ignored but a duplicated or
    // missing id is not.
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
    // Changes only the first magic byte; the rest of the blob stays readable.
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    auto zeroLength = good;
    // Word 1 is the length field at bytes 4 to 7.
    static_cast<juce::uint32*> (zeroLength.getData())[1] = 0;

    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
    };
    // Each case runs on a fresh processor put into neutral settings, so "changes nothing" means
    // every parameter still equals its neutral value.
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
        applySettings (processor, neutralSettings());
        processor.setStateInformation (c.blob.getData(), (int) c.blob.getSize());
        expectValues (processor, neutralSettings());
    }
}

TEST (StateBlob, ReadableBlobsRestoreWithDefaultsForWhatIsMissingOrUnusable)
{
    auto withoutFreeze = asText (unusualValues());
    withoutFreeze.erase (ParamID::freeze);
    auto nonFinite = asText (unusualValues());
    nonFinite[ParamID::preDelay] = "nan";
    nonFinite[ParamID::highCut] = "inf";
    nonFinite[ParamID::lowCut] = "-inf";
    auto withUnknown = asText (unusualValues());
    withUnknown["fromTheFuture"] = "3";

    auto expectedWithoutFreeze = unusualValues();
    // Zero is the declared default of freeze, which differs from the 1.0 set just before the
    // restore.
    expectedWithoutFreeze[ParamID::freeze] = 0.0f;
    auto expectedNonFinite = unusualValues();
    expectedNonFinite[ParamID::preDelay] = 0.0f;
    expectedNonFinite[ParamID::highCut] = 20000.0f;
    expectedNonFinite[ParamID::lowCut] = 20.0f;

    auto longerThanData = blobFromText (stateXml ("Parameters", asText (unusualValues())));
    // A length of 100000 is far more than the blob holds; the listed case still expects a full
    // restore.
    static_cast<juce::uint32*> (longerThanData.getData())[1] = 100000;

    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
        std::map<juce::String, float> expected;
    };
    // The first case expects the root tag to match regardless of letter case.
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
        // freeze and preDelay are moved off their defaults first. A missing or non-finite entry
        // must therefore be seen to reset them, not to keep the previous value.
        applySettings (processor, { { ParamID::freeze, 1.0f }, { ParamID::preDelay, 80.0f } });
        processor.setStateInformation (c.blob.getData(), (int) c.blob.getSize());
        expectValues (processor, c.expected);

        // Parameters outside the expected map must still come out finite.
        for (const auto* id : kPresetParamIDs)
            EXPECT_TRUE (std::isfinite (valueOf (processor, id))) << id;
    }
}

namespace
{
    struct RestoreCase
    {
        const char* name;
        // Each case restores into neutral settings first. The defaults the cases expect are
        // roomSize 0.5, veltEffect 0 and preDelay 0, with preDelay clamped to 100 and lowCut to
        // 20.
        const char* entries;   ///< the children of the "Parameters" root
        const char* id;
        float expected;
    };

    void PrintTo (const RestoreCase& c, std::ostream* out) { *out << c.name; }

    // When one id appears twice, the last entry decides. An unusable last entry gives the default,
    // even when an earlier one was good.
    const RestoreCase restoreCases[] = {
        { "LastOfTwoEntriesWins", R"(<PARAM id="roomSize" value="0.3"/><PARAM id="roomSize" value="0.6"/>)", ParamID::roomSize, 0.6f },
        { "NaNAfterAGoodValueGivesTheDefault", R"(<PARAM id="veltEffect" value="0.5"/><PARAM id="veltEffect" value="nan"/>)", ParamID::veltEffect, 0.0f },
        { "GoodValueAfterNaNWins", R"(<PARAM id="veltEffect" value="nan"/><PARAM id="veltEffect" value="0.5"/>)", ParamID::veltEffect, 0.5f },
        { "InfinityAfterAGoodValueGivesTheDefault", R"(<PARAM id="roomSize" value="0.3"/><PARAM id="roomSize" value="-inf"/>)", ParamID::roomSize, 0.5f },
        { "LastEntryWithoutAValueGivesTheDefault", R"(<PARAM id="preDelay" value="30"/><PARAM id="preDelay"/>)", ParamID::preDelay, 0.0f },
        { "EntryOfAnotherTagCountsLikeTheFramework", R"(<PARAM id="roomSize" value="0.3"/><Other id="roomSize" value="nan"/>)", ParamID::roomSize, 0.5f },
        { "ValueAboveTheRangeIsClamped", R"(<PARAM id="preDelay" value="10"/><PARAM id="preDelay" value="1e9"/>)", ParamID::preDelay, 100.0f },
        { "ValueBelowTheRangeIsClamped", R"(<PARAM id="lowCut" value="-50"/>)", ParamID::lowCut, 20.0f },
        { "SwitchBeyondOneIsOn", R"(<PARAM id="freeze" value="7"/>)", ParamID::freeze, 1.0f },
        { "Base64NamedValueIsNotDecodedIntoAHugeBlock", R"(<PARAM id="roomSize" base64:value="-1.A"/>)", ParamID::roomSize, 0.5f },
    };

    struct StateBlobRestoredEntries : ::testing::TestWithParam<RestoreCase>
    {
    };

    void expectEveryParameterFiniteAndInRange (CorvaneAudioProcessor& processor)
    {
        for (auto* parameter : processor.getParameters())
        {
            // Every parameter must be ranged; otherwise the range checks below could not run.
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            ASSERT_NE (ranged, nullptr);
            const auto value = valueOf (processor, ranged->paramID);
            EXPECT_TRUE (std::isfinite (value)) << ranged->paramID;
            EXPECT_GE (value, ranged->getNormalisableRange().start) << ranged->paramID;
            EXPECT_LE (value, ranged->getNormalisableRange().end) << ranged->paramID;
        }
    }

    /** How many entries of each ID the state the processor now saves holds. */
    std::map<juce::String, int> savedEntryCounts (CorvaneAudioProcessor& processor)
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        // Skips the 8-byte header and drops the trailing zero, so the blob must be at least 9
        // bytes.
        const auto text = juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 9);
        std::map<juce::String, int> counts;

        // Text that does not parse gives an empty map, and each id then counts 0.
        if (const auto xml = juce::parseXML (text))
            for (const auto* child : xml->getChildIterator())
                ++counts[child->getStringAttribute ("id")];

        return counts;
    }

    bool processesFiniteAudio (CorvaneAudioProcessor& processor)
    {
        // Prepares at 44.1 kHz with one 512-sample stereo block of seeded noise. The result is
        // whether the peak of the processed block is finite.
        prepareStereo (processor, 44100.0, 512);
        auto buffer = makeNoise (2, 512, 1);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        return std::isfinite (peak (buffer));
    }
}

TEST_P (StateBlobRestoredEntries, EveryParameterEndsFiniteAndInRangeWithOneEntryEach)
{
    const auto& c = GetParam();
    CorvaneAudioProcessor processor;
    applySettings (processor, neutralSettings());

    const auto blob = blobFromText (juce::String ("<Parameters>") + c.entries + "</Parameters>");
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_FLOAT_EQ (valueOf (processor, c.id), c.expected);
    expectEveryParameterFiniteAndInRange (processor);

    // Each call saves the state afresh. The counts must be 1 even when the restored text listed an
    // id twice.
    for (const auto* id : kPresetParamIDs)
        EXPECT_EQ (savedEntryCounts (processor)[id], 1) << id;

    EXPECT_TRUE (processesFiniteAudio (processor));
}

INSTANTIATE_TEST_SUITE_P (, StateBlobRestoredEntries, ::testing::ValuesIn (restoreCases),
                          testing_support::CaseName());

TEST (StateBlob, AHostBlobListingVeltEffectTwiceLeavesTheAudioThreadRunning)
{
    CorvaneAudioProcessor processor;
    // Restores into default settings, without neutral settings applied first, and then checks the
    // audio path.
    const auto blob = blobFromText (R"(<Parameters><PARAM id="veltEffect" value="0.5"/><PARAM id="veltEffect" value="nan"/></Parameters>)");
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_TRUE (processesFiniteAudio (processor));
}

TEST (StateBlob, InvalidUtf8FoundByTheSanitizerChangesNothing)
{
    // The blob reported with a read past the buffer under AddressSanitizer, as written down
    // (with its terminating zero byte). The same over-read is what the hazards at the end of
    // the text (invalid UTF-8, a cut-off sequence or character reference) show.
    std::string text = R"(<Parameters><PARAM id="preDelay" base6zzzzzzz4:|)";
    text += std::string (17, '\xff');
    text += R"(alue=">A</"AAA/Parammters>)";
    const auto blob = blobFromBytes (text.data(), text.size());
    // 100 bytes: the 8-byte header, 91 bytes of text and the zero byte.
    ASSERT_EQ (blob.getSize(), 100u);

    CorvaneAudioProcessor processor;
    applySettings (processor, neutralSettings());
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    // The stored length covers all 17 0xff bytes. The restore must reject the text as a whole and
    // leave the neutral values.
    expectValues (processor, neutralSettings());
}

namespace
{
    // The three strings are the prolog, the opening root tag, and one roomSize entry followed by
    // the closing tag. Each hazard case builds its bytes from this shell.
    const testing_support::XmlShell stateShell {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<Parameters>", R"(<PARAM id="roomSize" value="0.27"/></Parameters>)"
    };

    struct StateBlobHazardous : ::testing::TestWithParam<testing_support::HazardousXml>
    {
    };
}

// Shows the untouched shell restores roomSize 0.27, so a rejection in the hazard cases comes from
// the hazard and not from the shell.
TEST (StateBlob, TheShellOfTheHazardsRestoresWhenLeftWhole)
{
    CorvaneAudioProcessor processor;
    const auto good = stateShell.good();
    const auto blob = blobFromBytes (good.data(), good.size());
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_FLOAT_EQ (valueOf (processor, ParamID::roomSize), 0.27f);
}

TEST_P (StateBlobHazardous, IsRejectedAndChangesNothing)
{
    CorvaneAudioProcessor processor;
    applySettings (processor, neutralSettings());
    // The bytes are used as they are, without going through juce::String, so invalid UTF-8 reaches
    // setStateInformation unchanged.
    const auto text = GetParam().bytes (stateShell);
    const auto blob = blobFromBytes (text.getData(), text.getSize());

    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    // Each hazardous blob must leave every neutral value in place. A partial restore of the
    // shell's roomSize would fail here.
    expectValues (processor, neutralSettings());
}

INSTANTIATE_TEST_SUITE_P (, StateBlobHazardous, ::testing::ValuesIn (testing_support::hazardousXml()),
                          testing_support::CaseName());
