/*
 * Reads and writes the user preset file: a Presets root holding Preset elements, each with a name
 * attribute and Param children carrying an id and a value. read() and parse() report the file as
 * damaged when it can't be loaded, XmlGuard rejects it or its root carries another tag, while a
 * file that doesn't exist gives the empty Contents. write() rebuilds the whole file from the list
 * it is given. keepDamagedCopy() copies a file beside itself under a timestamped name.
 */
#include "PresetFile.h"

#include "xml/XmlGuard.h"

#include <cmath>
#include <limits>

namespace
{
    constexpr const char* rootTag = "Presets";
    constexpr const char* presetTag = "Preset";
    constexpr const char* paramTag = "Param";
    constexpr const char* nameAttribute = "name";
    constexpr const char* idAttribute = "id";
    constexpr const char* valueAttribute = "value";

    // XmlElement::hasTagName ignores case, but the tags of this file are case-sensitive.
    bool isTagged (const juce::XmlElement& element, const char* tag)
    {
        return element.getTagName() == tag;
    }

    void readParam (const juce::XmlElement& param, PresetManager::ParameterValues& values)
    {
        // A Param without a value attribute reads as 0 here, so it sets its parameter to 0.
        const double value = param.getDoubleAttribute (valueAttribute);

        // A value no 32-bit float holds (NaN, infinite or too large) could only put a parameter
        // into a broken state, so it is passed over like a missing Param.
        if (! (std::abs (value) <= (double) std::numeric_limits<float>::max()))
            return;

        // A later Param with the same id overwrites an earlier one in the same preset.
        values[param.getStringAttribute (idAttribute)] = (float) value;
    }

    PresetManager::Preset readPreset (const juce::XmlElement& element)
    {
        PresetManager::Preset preset;
        preset.name = element.getStringAttribute (nameAttribute);

        for (const auto* child : element.getChildIterator())
            if (isTagged (*child, paramTag))
                readParam (*child, preset.values);

        return preset;
    }

    juce::Array<PresetManager::Preset> readPresets (const juce::XmlElement& root)
    {
        juce::Array<PresetManager::Preset> presets;

        for (const auto* child : root.getChildIterator())
            if (isTagged (*child, presetTag))
                presets.add (readPreset (*child));

        return presets;
    }

    void writePreset (const PresetManager::Preset& preset, juce::XmlElement& root)
    {
        auto* element = root.createNewChildElement (presetTag);
        element->setAttribute (nameAttribute, preset.name);

        for (const auto& [id, value] : preset.values)
        {
            auto* param = element->createNewChildElement (paramTag);
            param->setAttribute (idAttribute, id);
            param->setAttribute (valueAttribute, (double) value);
        }
    }
}

PresetFile::Contents PresetFile::read (const juce::File& file)
{
    // A file that doesn't exist is not damaged: it yields the empty Contents.
    if (! file.existsAsFile())
        return {};

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes))
        return { State::damaged, {} };

    return parse (bytes);
}

PresetFile::Contents PresetFile::parse (const juce::MemoryBlock& bytes)
{
    const auto root = XmlGuard::parse (bytes);

    if (root == nullptr || ! isTagged (*root, rootTag))
        return { State::damaged, {} };

    return { State::readable, readPresets (*root) };
}

bool PresetFile::write (const juce::File& file, const juce::Array<PresetManager::Preset>& userPresets)
{
    // The folder is created first because writeTo needs it to exist; when that fails, nothing is
    // written and false is returned.
    return file.getParentDirectory().createDirectory() && toXml (userPresets).writeTo (file);
}

juce::XmlElement PresetFile::toXml (const juce::Array<PresetManager::Preset>& userPresets)
{
    juce::XmlElement root (rootTag);

    for (const auto& preset : userPresets)
        writePreset (preset, root);

    return root;
}

bool PresetFile::keepDamagedCopy (const juce::File& file)
{
    // The name is the file's own name plus ".damaged-" and the local time as year, month, day,
    // then hour, minute and second.
    const auto stem = file.getFileName() + ".damaged-" + juce::Time::getCurrentTime().formatted ("%Y%m%d-%H%M%S");
    auto copy = file.getSiblingFile (stem);

    // Two copies made within the same second get "-2", then "-3", and so on, so no earlier copy is
    // overwritten.
    for (int n = 2; copy.exists(); ++n)
        copy = file.getSiblingFile (stem + "-" + juce::String (n));

    return file.copyFileTo (copy);
}
