#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Reading the state a host hands back: the parameter tree as XML inside the framework's binary
    wrapper (magic number, length, UTF-8 text, zero byte). Everything in it is untrusted. */
class StateBlob
{
public:
    /** The XML the blob holds, or nullptr when it is too short, has another magic number, a
        length of 0, or text that XmlGuard turns away. At most the bytes handed over are read,
        whatever length the blob claims. */
    static std::unique_ptr<juce::XmlElement> readXml (const void* data, int sizeInBytes);

    /** The parameter tree a restored state gives: exactly one entry with a finite value inside
        its range for each ranged parameter, so nothing a blob holds can reach a parameter as
        NaN or out of range.

        A parameter listed more than once keeps the last entry, as the framework's tree would
        apply it, and the others go. A missing entry, or one whose value is missing or not a
        finite number, takes the declared default; a finite value outside the range is clamped
        to it. Entries of other IDs are carried as they are.

        Every attribute stays text. The framework's ValueTree::fromXml would decode one whose
        name starts with "base64:" as binary data, and the size written at the start of such
        data can ask for any amount of memory. */
    static juce::ValueTree restoredTree (const juce::XmlElement& state,
                                         const juce::Array<juce::AudioProcessorParameter*>& parameters);
};
