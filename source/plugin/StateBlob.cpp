#include "StateBlob.h"

#include "xml/XmlGuard.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
    constexpr juce::uint32 magicNumber = 0x21324356;   // "VC2!", as the framework writes it
    constexpr int headerSize = 8;

    const juce::Identifier paramType { "PARAM" };
    const juce::Identifier idProperty { "id" };
    const juce::Identifier valueProperty { "value" };

    /** A tree of the element's tag holding its attributes as text properties. */
    juce::ValueTree withAttributes (const juce::XmlElement& element)
    {
        juce::ValueTree tree (element.getTagName());

        // XmlGuard bounds the attributes of one element, so these indexed reads stay cheap.
        for (int i = 0; i < element.getNumAttributes(); ++i)
            tree.setProperty (element.getAttributeName (i), element.getAttributeValue (i), nullptr);

        return tree;
    }

    /** The element and its child elements, attributes as text. */
    juce::ValueTree toTree (const juce::XmlElement& element)
    {
        auto tree = withAttributes (element);

        // XmlGuard bounds the nesting, so this recursion is bounded too.
        for (const auto* child : element.getChildIterator())
            if (! child->isTextElement())
                tree.appendChild (toTree (*child), nullptr);

        return tree;
    }

    double settledValue (const juce::RangedAudioParameter& parameter, const juce::XmlElement* entry)
    {
        const double value = entry != nullptr && entry->hasAttribute (valueProperty)
            ? entry->getDoubleAttribute (valueProperty)
            : std::nan ("");

        if (! std::isfinite (value))
            return parameter.convertFrom0to1 (parameter.getDefaultValue());

        const auto& range = parameter.getNormalisableRange();
        return juce::jlimit ((double) range.start, (double) range.end, value);
    }

    juce::ValueTree defaultEntry (const juce::RangedAudioParameter& parameter)
    {
        juce::ValueTree entry (paramType);
        entry.setProperty (idProperty, parameter.paramID, nullptr);
        entry.setProperty (valueProperty, settledValue (parameter, nullptr), nullptr);
        return entry;
    }

    using ParametersById = std::map<juce::String, juce::RangedAudioParameter*>;

    ParametersById rangedById (const juce::Array<juce::AudioProcessorParameter*>& parameters)
    {
        ParametersById byId;

        for (auto* parameter : parameters)
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                byId[ranged->paramID] = ranged;

        return byId;
    }

    /** For each parameter the state lists, the last child element that carries its ID. */
    std::map<juce::String, const juce::XmlElement*> lastEntryOfEach (const juce::XmlElement& state, const ParametersById& byId)
    {
        std::map<juce::String, const juce::XmlElement*> last;

        for (const auto* child : state.getChildIterator())
        {
            const auto id = child->getStringAttribute (idProperty);

            if (byId.count (id) != 0)
                last[id] = child;
        }

        return last;
    }
}

std::unique_ptr<juce::XmlElement> StateBlob::readXml (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize || juce::ByteOrder::littleEndianInt (data) != magicNumber)
        return {};

    const auto storedLength = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto* text = static_cast<const char*> (data) + headerSize;
    const auto* window = text + juce::jmin ((size_t) storedLength, (size_t) (sizeInBytes - headerSize));

    // The text is a C string: like the framework, read it up to the first zero byte (the
    // terminator that follows it, when the length claims more than there is).
    const auto* textEnd = std::find (text, window, '\0');

    if (textEnd == text)
        return {};

    return XmlGuard::parse (text, (size_t) (textEnd - text));
}

juce::ValueTree StateBlob::restoredTree (const juce::XmlElement& state,
                                         const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    const auto byId = rangedById (parameters);
    const auto lastEntries = lastEntryOfEach (state, byId);
    auto tree = withAttributes (state);

    // One pass, so that any number of repeated entries costs no more than reading them.
    for (const auto* child : state.getChildIterator())
    {
        const auto id = child->getStringAttribute (idProperty);
        const auto parameter = byId.find (id);

        if (child->isTextElement() || (parameter != byId.end() && lastEntries.at (id) != child))
            continue;

        auto entry = toTree (*child);

        if (parameter != byId.end())
            entry.setProperty (valueProperty, settledValue (*parameter->second, child), nullptr);

        tree.appendChild (entry, nullptr);
    }

    for (const auto& [id, parameter] : byId)
        if (lastEntries.count (id) == 0)
            tree.appendChild (defaultEntry (*parameter), nullptr);

    return tree;
}
