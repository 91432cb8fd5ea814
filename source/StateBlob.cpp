/*
 * Reads the framework's binary state wrapper (a magic word, a length, then text) into XML, and
 * brings a parameter tree to one entry per parameter, each with a usable value. readXml rejects
 * anything short, mislabelled or empty. settleValues goes through the parameters in turn, prunes
 * duplicates, adds missing entries and replaces each stored value with a clamped one or the
 * default.
 */
#include "StateBlob.h"

#include "XmlGuard.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr juce::uint32 magicNumber = 0x21324356;   // "VC2!", as the framework writes it
    constexpr int headerSize = 8;

    const juce::Identifier paramType { "PARAM" };
    const juce::Identifier idProperty { "id" };
    const juce::Identifier valueProperty { "value" };

    /** The last child carrying `id`, with every earlier one removed; an invalid tree if none. */
    juce::ValueTree keepLastEntry (juce::ValueTree& tree, const juce::String& id)
    {
        juce::ValueTree last;

        // Walking backwards, the first match found is the last entry, and removing child i never
        // shifts the lower indices still to visit; with matches at 0, 2 and 5, child 5 is kept and
        // 2 and 0 go.
        for (int i = tree.getNumChildren(); --i >= 0;)
        {
            if (tree.getChild (i).getProperty (idProperty).toString() != id)
                continue;

            if (last.isValid())
                tree.removeChild (i, nullptr);
            else
                last = tree.getChild (i);
        }

        return last;
    }

    double settledValue (const juce::RangedAudioParameter& parameter, const juce::var& stored)
    {
        // A missing property becomes NaN, so it takes the same default path as an infinite stored
        // value.
        const double value = stored.isVoid() ? std::nan ("") : (double) stored;

        if (! std::isfinite (value))
            return parameter.convertFrom0to1 (parameter.getDefaultValue());

        const auto& range = parameter.getNormalisableRange();
        return juce::jlimit ((double) range.start, (double) range.end, value);
    }
}

std::unique_ptr<juce::XmlElement> StateBlob::readXml (const void* data, int sizeInBytes)
{
    // At least one text byte must follow the 8-byte header.
    if (data == nullptr || sizeInBytes <= headerSize || juce::ByteOrder::littleEndianInt (data) != magicNumber)
        return {};

    const auto storedLength = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto* text = static_cast<const char*> (data) + headerSize;
    // The text ends at the stored length or at the end of the data, whichever comes first: 20
    // bytes that claim 100 give a 12-byte window.
    const auto* window = text + juce::jmin ((size_t) storedLength, (size_t) (sizeInBytes - headerSize));

    // The text is a C string: like the framework, read it up to the first zero byte (the
    // terminator that follows it, when the length claims more than there is).
    const auto* textEnd = std::find (text, window, '\0');

    if (textEnd == text)
        return {};

    return XmlGuard::parse (text, (size_t) (textEnd - text));
}

void StateBlob::settleValues (juce::ValueTree& tree, const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    for (auto* parameter : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr)
            continue;

        auto entry = keepLastEntry (tree, ranged->paramID);

        if (! entry.isValid())
        {
            entry = juce::ValueTree (paramType);
            entry.setProperty (idProperty, ranged->paramID, nullptr);
            tree.appendChild (entry, nullptr);
        }

        entry.setProperty (valueProperty, settledValue (*ranged, entry.getProperty (valueProperty)), nullptr);
    }
}
