/*
 * Loads a settings file once, at construction, parsing its XML through XmlGuard into the property
 * set, and writes the whole set back as XML when a value has changed. propertyChanged sets
 * needsWriting, saveIfNeeded clears it only after a successful write, and the destructor calls
 * saveIfNeeded so pending changes get one more try.
 */
#include "UiSettingsFile.h"

#include "xml/XmlGuard.h"

namespace
{
    constexpr const char* rootTag = "PROPERTIES";
    constexpr const char* valueTag = "VALUE";
    constexpr const char* nameAttribute = "name";
    constexpr const char* valueAttribute = "val";
}

UiSettingsFile::UiSettingsFile (const juce::File& settingsFile)
    : file (settingsFile)
{
    juce::MemoryBlock bytes;

    if (file.existsAsFile() && file.loadFileAsData (bytes))
        getAllProperties().addArray (parse (bytes));
}

UiSettingsFile::~UiSettingsFile()
{
    saveIfNeeded();
}

bool UiSettingsFile::saveIfNeeded()
{
    if (! needsWriting)
        return true;

    // On failure needsWriting stays set, so a later call or the destructor tries again.
    if (! file.getParentDirectory().createDirectory() || ! toXml (getAllProperties()).writeTo (file))
        return false;

    needsWriting = false;
    return true;
}

void UiSettingsFile::propertyChanged()
{
    needsWriting = true;
}

juce::StringPairArray UiSettingsFile::parse (const juce::MemoryBlock& bytes)
{
    // Keys compare case-sensitively.
    juce::StringPairArray values (false);

    // Each value is looked up among those before it: the cap keeps that cheap.
    if (bytes.getSize() > maxFileSize)
        return values;

    const auto root = XmlGuard::parse (bytes);

    if (root == nullptr || ! root->hasTagName (rootTag))
        return values;

    for (const auto* element : root->getChildWithTagNameIterator (valueTag))
    {
        const auto name = element->getStringAttribute (nameAttribute);

        // Elements without a name are skipped; for a repeated name, set keeps the last value.
        if (name.isNotEmpty())
            values.set (name, element->getStringAttribute (valueAttribute));
    }

    return values;
}

juce::XmlElement UiSettingsFile::toXml (const juce::StringPairArray& values)
{
    juce::XmlElement root (rootTag);

    for (int i = 0; i < values.size(); ++i)
    {
        auto* element = root.createNewChildElement (valueTag);
        element->setAttribute (nameAttribute, values.getAllKeys()[i]);
        element->setAttribute (valueAttribute, values.getAllValues()[i]);
    }

    return root;
}
