#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <vector>

/** Every preset the user can choose: the factory presets, then the user's own presets kept in
    presets.xml. Knows the current preset, applies presets to the parameters and captures the
    parameters as user presets. After construction it is used only on the message thread;
    failures are silent. */
class PresetManager
{
public:
    /** Parameter ID to plain value, in ascending ID order. */
    using ParameterValues = std::map<juce::String, float>;

    struct Preset
    {
        juce::String name;
        juce::String category;   ///< factory presets only
        ParameterValues values;
        bool isFactory = false;
    };

    /** Loads the factory and user presets and applies "Shadow Fall"; the parameters must exist. */
    explicit PresetManager (juce::AudioProcessorValueTreeState& parameters);

    /** Makes preset `index` current and sets its values; an index outside the list does nothing. */
    void loadPreset (int index);

    /** Captures the current parameter values as the user preset `name` (replacing a user preset
        of exactly that name), makes it current and saves. */
    void savePreset (const juce::String& name);

    /** Removes the current preset if it is a user preset, makes the last factory preset
        current and saves. The parameters keep their values. */
    void removeCurrentPreset();

    /** Removes the user preset at `index` and saves; any other index does nothing. When it was
        the current preset the last factory preset becomes current, otherwise the current preset
        stays current. The parameters keep their values. */
    void removePreset (int index);

    /** Names one user preset in a way that survives other presets being added or removed, in
        this instance or by the merge with the file: its name, and which of the user presets of
        that name it is. */
    struct UserPresetKey
    {
        juce::String name;
        int occurrence = 0;
    };

    /** The key of the user preset at `index`; for any other index a key that names nothing. */
    UserPresetKey keyOf (int index) const;

    /** The index of the user preset `key` names, or -1 if there is none any more. */
    int indexOf (const UserPresetKey& key) const;

    /** Writes the user presets to the file, keeping the presets other instances have written
        there since this one read it. The merged result also becomes this instance's list. */
    void saveToDisk();

    /** The presets file. Neither it nor its folder need exist: the folder is created by the
        first write, so an instance that never saves leaves nothing behind. */
    juce::File getPresetsFile() const;

    /** Points every preset manager of this process at `file` instead of the user's own
        presets file (the tools and tests use this); an empty File restores the default.
        Otherwise the environment variable VESK_PRESETS_FILE, if set, names the file. */
    static void setPresetsFileOverride (const juce::File& file);
    static juce::File getPresetsFileOverride();

    /** The factory presets, then the user's own. */
    const juce::Array<Preset>& getPresets() const noexcept { return presets; }
    int getCurrentIndex() const noexcept { return currentIndex; }

    /** The factory presets come first: indices below this are factory presets. */
    int getNumFactoryPresets() const noexcept { return numFactoryPresets; }

private:
    /** A capture or removal this instance made that the file has not taken yet. */
    struct PendingChange
    {
        juce::String name;
        int occurrence = 0;   ///< which of the user presets of that name
        ParameterValues values;
        bool isRemoval = false;
    };

    void addFactoryPresets();
    void loadUserPresets();
    void loadStartupPreset();
    ParameterValues captureParameterValues() const;
    juce::Array<Preset> userPresets() const;
    juce::Array<Preset> withPendingChanges (juce::Array<Preset> filePresets) const;
    void adoptUserPresets (const juce::Array<Preset>& merged);

    juce::AudioProcessorValueTreeState& apvts;
    juce::Array<Preset> presets;
    int currentIndex = 0;
    int numFactoryPresets = 0;
    std::vector<PendingChange> pendingChanges;

    JUCE_DECLARE_NON_COPYABLE (PresetManager)
};
