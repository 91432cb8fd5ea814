/*
 * Keeps one list of presets, factory presets first and user presets after. It applies a preset by
 * converting each stored plain value to the parameter's 0 to 1 range, and captures the parameters
 * back as user presets. Saves and removals are recorded as pending changes keyed by name and
 * occurrence. saveToDisk then rereads the file, replays those changes onto what other instances
 * wrote, writes the result and adopts it as the user part of the list. Every instance shares the
 * file location: a process-wide override first, then an environment variable, then the user
 * application data folder.
 */
#include "PresetManager.h"

#include "FactoryPresets.h"
#include "dsp/ParameterLayout.h"
#include "PresetFile.h"

namespace
{
    constexpr const char* startupPresetName = "Shadow Fall";
    constexpr const char* locationVariable = "VESK_PRESETS_FILE";

    // The static lives for the whole process, so an override set once applies to every instance
    // and to every later getPresetsFile call.
    juce::File& presetsFileOverride()
    {
        static juce::File file;
        return file;
    }

    juce::File presetsFileLocation()
    {
        // A default-constructed File marks "no override", which is why setting an empty File
        // restores the default.
        if (presetsFileOverride() != juce::File())
            return presetsFileOverride();

        const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable (locationVariable, {});

        // A relative value resolves against the current working directory, not the application
        // data folder.
        if (fromEnvironment.isNotEmpty())
            return juce::File::getCurrentWorkingDirectory().getChildFile (fromEnvironment);

        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
            .getChildFile ("Quillory/VeltReverb/presets.xml");
    }

    /** Index of the `occurrence`-th preset called `name` at or after `start`, or -1. Names
        compare exactly. */
    int findNamed (const juce::Array<PresetManager::Preset>& list, int start,
                   const juce::String& name, int occurrence)
    {
        // occurrence is decremented on each match and returns when it was zero: for user names A,
        // B, A and occurrence 1, the first A takes it from 1 to 0 without returning, and the
        // second A is returned.
        for (int i = start; i < list.size(); ++i)
            if (list.getReference (i).name == name && occurrence-- == 0)
                return i;

        return -1;
    }

    /** How many presets between `start` and `index` share the name of the one at `index`. */
    int occurrenceOf (const juce::Array<PresetManager::Preset>& list, int start, int index)
    {
        int count = 0;

        // Counting only from `start` keeps factory presets of the same name from shifting a user
        // preset's occurrence; for user names A, B, A the second A has occurrence 1.
        for (int i = start; i < index; ++i)
            if (list.getReference (i).name == list.getReference (index).name)
                ++count;

        return count;
    }
}

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& parameters)
    : apvts (parameters)
{
    // The order matters: numFactoryPresets is set before user presets are appended, and the
    // startup preset is looked up in the complete list.
    addFactoryPresets();
    loadUserPresets();
    loadStartupPreset();
}

void PresetManager::addFactoryPresets()
{
    for (const auto& entry : kFactoryPresets)
    {
        Preset preset { entry.name, entry.category, {}, true };

        // Factory values are stored by position, so entry.values[i] belongs to kPresetParamIDs[i].
        for (size_t i = 0; i < kPresetParamIDs.size(); ++i)
            preset.values[kPresetParamIDs[i]] = entry.values[i];

        presets.add (preset);
    }

    // This boundary is where every user-preset search, removal and merge starts.
    numFactoryPresets = presets.size();
}

void PresetManager::loadUserPresets()
{
    presets.addArray (PresetFile::read (getPresetsFile()).presets);
}

void PresetManager::loadStartupPreset()
{
    // Factory and user presets are searched alike and the first match wins; with no match nothing
    // is applied and currentIndex stays 0.
    for (int i = 0; i < presets.size(); ++i)
    {
        if (presets.getReference (i).name == startupPresetName)
        {
            loadPreset (i);
            return;
        }
    }
}

void PresetManager::loadPreset (int index)
{
    if (! juce::isPositiveAndBelow (index, presets.size()))
        return;

    currentIndex = index;

    // IDs the parameter tree does not know are skipped.
    for (const auto& [id, value] : presets.getReference (index).values)
        if (auto* parameter = apvts.getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void PresetManager::savePreset (const juce::String& name)
{
    const auto values = captureParameterValues();
    // Only user presets are searched, so saving under a factory preset's name adds a new user
    // preset and leaves the factory one as it is.
    const int existing = findNamed (presets, numFactoryPresets, name, 0);

    if (existing >= 0)
    {
        auto& preset = presets.getReference (existing);
        preset.values = values;
        preset.category = {};
        preset.isFactory = false;
        currentIndex = existing;
    }
    else
    {
        presets.add ({ name, {}, values, false });
        currentIndex = presets.size() - 1;
    }

    // Occurrence 0 matches how the existing preset was found, as the first user preset of that
    // name, so the merge updates that same entry in the file.
    pendingChanges.push_back ({ name, 0, values, false });
    saveToDisk();
}

void PresetManager::removeCurrentPreset()
{
    removePreset (currentIndex);
}

void PresetManager::removePreset (int index)
{
    if (index < numFactoryPresets || index >= presets.size())
        return;

    // The key is taken before the removal, while the index still names the preset.
    const auto key = keyOf (index);
    pendingChanges.push_back ({ key.name, key.occurrence, {}, true });
    presets.remove (index);

    // Removing the current preset selects the last factory preset, or index 0 if there are none.
    // Removing an earlier preset shifts the current index down so it keeps naming the same preset:
    // with current 12, removing 11 gives 11.
    if (currentIndex == index)
        currentIndex = juce::jmax (numFactoryPresets, 1) - 1;
    else if (currentIndex > index)
        --currentIndex;

    saveToDisk();
}

PresetManager::UserPresetKey PresetManager::keyOf (int index) const
{
    if (index < numFactoryPresets || index >= presets.size())
        return { {}, -1 };   // an occurrence that nothing matches

    return { presets.getReference (index).name, occurrenceOf (presets, numFactoryPresets, index) };
}

int PresetManager::indexOf (const UserPresetKey& key) const
{
    // Returns -1 when fewer user presets of that name remain than the occurrence asks for.
    return findNamed (presets, numFactoryPresets, key.name, key.occurrence);
}

void PresetManager::saveToDisk()
{
    const auto file = getPresetsFile();
    // The file is reread on every save, so presets other instances wrote in the meantime are kept.
    const auto onDisk = PresetFile::read (file);
    const bool damaged = onDisk.state == PresetFile::State::damaged;

    // A damaged file is overwritten only once a copy of it exists; if the copy fails nothing is
    // written and the changes stay pending.
    if (damaged && ! PresetFile::keepDamagedCopy (file))
        return;

    // A damaged file tells nothing about other instances' presets, so this instance's own
    // list is the best account there is.
    const auto merged = damaged ? userPresets() : withPendingChanges (onDisk.presets);

    // Changes that did not reach the file stay pending and go with the next write.
    if (! PresetFile::write (file, merged))
        return;

    // Pending changes are dropped only after a successful write, because the merged list now holds
    // them.
    pendingChanges.clear();
    adoptUserPresets (merged);
}

juce::File PresetManager::getPresetsFile() const
{
    return presetsFileLocation();
}

void PresetManager::setPresetsFileOverride (const juce::File& file)
{
    presetsFileOverride() = file;
}

juce::File PresetManager::getPresetsFileOverride()
{
    return presetsFileOverride();
}

PresetManager::ParameterValues PresetManager::captureParameterValues() const
{
    ParameterValues values;

    // The raw values are plain, not normalised, which matches the conversion loadPreset applies.
    for (const auto* id : kPresetParamIDs)
        values[id] = apvts.getRawParameterValue (id)->load();

    return values;
}

juce::Array<PresetManager::Preset> PresetManager::userPresets() const
{
    juce::Array<Preset> result;

    for (int i = numFactoryPresets; i < presets.size(); ++i)
        result.add (presets.getReference (i));

    return result;
}

juce::Array<PresetManager::Preset> PresetManager::withPendingChanges (juce::Array<Preset> filePresets) const
{
    for (const auto& change : pendingChanges)
    {
        // Changes are replayed in the order they were made, so saving and then removing the same
        // name ends with it removed.
        const int index = findNamed (filePresets, 0, change.name, change.occurrence);

        if (change.isRemoval)
            filePresets.remove (index);   // does nothing if another instance removed it first
        else if (index >= 0)
            filePresets.getReference (index).values = change.values;
        else
            filePresets.add ({ change.name, {}, change.values, false });
    }

    return filePresets;
}

void PresetManager::adoptUserPresets (const juce::Array<Preset>& merged)
{
    // The current user preset is remembered by name and occurrence before the list is replaced,
    // since its index may differ in the merged list.
    const bool currentIsUserPreset = currentIndex >= numFactoryPresets && currentIndex < presets.size();
    const auto currentName = currentIsUserPreset ? presets.getReference (currentIndex).name : juce::String();
    const int currentOccurrence = currentIsUserPreset ? occurrenceOf (presets, numFactoryPresets, currentIndex) : 0;

    // Factory presets stay in place, so numFactoryPresets remains valid after the swap.
    presets.removeRange (numFactoryPresets, presets.size() - numFactoryPresets);
    presets.addArray (merged);

    if (! currentIsUserPreset)
        return;

    // The current preset keeps its place by name; if another instance removed it, the
    // selection falls back to where a removal leaves it.
    const int found = findNamed (presets, numFactoryPresets, currentName, currentOccurrence);
    currentIndex = found >= 0 ? found : juce::jmax (numFactoryPresets, 1) - 1;
}
