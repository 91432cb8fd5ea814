#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The editor's settings in one small file, in the properties-file layout the framework writes:
    a "PROPERTIES" root with one "VALUE" element (attributes "name" and "val") per key.

    It reads the file itself, through XmlGuard, rather than leaving that to the framework's
    properties file, which hands any file straight to the XML parser (and before that tries it
    as a binary or compressed file of its own). A file that is missing or cannot be read
    counts as empty. Changes are kept until saveIfNeeded, or until it is destroyed. */
class UiSettingsFile : public juce::PropertySet
{
public:
    explicit UiSettingsFile (const juce::File& file);
    ~UiSettingsFile() override;

    /** Writes the file if a value changed since it was read or last written; true when the file
        holds every value. A failed write leaves the file as it was. */
    bool saveIfNeeded();

    const juce::File& getFile() const noexcept { return file; }

    /** Far more than the one value the editor keeps; a larger file is not one of ours. */
    static constexpr size_t maxFileSize = 64 * 1024;

    /** The values a settings file's bytes hold; none when there are more than maxFileSize
        bytes, the text is not XML that XmlGuard lets through or its root is not "PROPERTIES". */
    static juce::StringPairArray parse (const juce::MemoryBlock& bytes);

    /** The document the file holds for these values. */
    static juce::XmlElement toXml (const juce::StringPairArray& values);

protected:
    void propertyChanged() override;

private:
    const juce::File file;
    bool needsWriting = false;

    JUCE_DECLARE_NON_COPYABLE (UiSettingsFile)
};
