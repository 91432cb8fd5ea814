/*
 * Resolves preset names typed on a command line against a PresetManager's list, and formats that
 * list. A name must match exactly. When none does, the presets file is checked for damage, and
 * then up to three names close to the typed one, by prefix or by edit distance, are offered in the
 * error. useFile checks a file before it becomes the preset store's override.
 */
#include "PresetCatalog.h"

#include "CommandLineError.h"
#include "presets/PresetFile.h"

#include <algorithm>
#include <vector>

namespace
{
    constexpr int maxSuggestions = 3;

    void checkNotDamaged (const juce::File& file)
    {
        // Reads and parses the whole file on each call; only the damaged state is refused.
        if (PresetFile::read (file).state == PresetFile::State::damaged)
            throw CommandLineError ("presets file '" + file.getFullPathName()
                                    + "' is damaged: it is not XML with a \"Presets\" root");
    }

    std::vector<juce::juce_wchar> characters (const juce::String& text)
    {
        std::vector<juce::juce_wchar> result;

        // Collects whole characters, so a non-ASCII letter counts as one edit rather than as
        // several bytes.
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            result.push_back (*p);

        return result;
    }

    /** Levenshtein distance: single-character insertions, deletions and substitutions. */
    int editDistance (const juce::String& a, const juce::String& b)
    {
        const auto x = characters (a);
        const auto y = characters (b);
        // Two rows of the usual table. previous holds the distances from the first i-1 characters
        // of x to each prefix of y; its starting row is 0..n insertions.
        std::vector<int> previous (y.size() + 1), current (y.size() + 1);

        for (size_t j = 0; j <= y.size(); ++j)
            previous[j] = (int) j;

        for (size_t i = 1; i <= x.size(); ++i)
        {
            current[0] = (int) i;

            // Deletion, insertion, or substitution (free on a match). For "gost" against "ghost"
            // the result is 1, one insertion.
            for (size_t j = 1; j <= y.size(); ++j)
                current[j] = std::min ({ previous[j] + 1, current[j - 1] + 1,
                                         previous[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1) });

            // After the swap, previous holds the row just finished, which is why the result is
            // read from previous.
            std::swap (previous, current);
        }

        return previous[y.size()];
    }

    /** 0 when the typed text starts the name in any letter case (so "ghost" finds both Ghost
        presets), else the edit distance between the lower-cased texts. */
    int distanceTo (const juce::String& typed, const juce::String& name)
    {
        const auto t = typed.toLowerCase();
        const auto n = name.toLowerCase();
        return n.startsWith (t) ? 0 : editDistance (t, n);
    }

    juce::StringArray closestNames (const PresetManager& presets, const juce::String& typed)
    {
        // Further off than this, a name is a different word rather than a slip of the keys.
        const int furthest = juce::jmax (2, typed.length() / 3);
        // For a typed name of 8 characters, furthest is max(2, 8/3) = 2; for 12 characters it is
        // 4.
        std::vector<std::pair<int, juce::String>> candidates;

        for (const auto& preset : presets.getPresets())
        {
            const int distance = distanceTo (typed, preset.name);

            if (distance <= furthest)
                candidates.emplace_back (distance, preset.name);
        }

        // Stable, so presets at the same distance keep their list order, factory presets before
        // user presets.
        std::stable_sort (candidates.begin(), candidates.end(),
                          [] (const auto& a, const auto& b) { return a.first < b.first; });

        juce::StringArray names;

        for (const auto& candidate : candidates)
        {
            // Two presets may share a name, so each name is added once, and the list stops at
            // maxSuggestions.
            names.addIfNotAlreadyThere (candidate.second);

            if (names.size() == maxSuggestions)
                break;
        }

        return names;
    }

    juce::String quotedList (const juce::StringArray& names)
    {
        juce::String text;

        for (int i = 0; i < names.size(); ++i)
        {
            // Three names give "a", "b" or "c"; two give "a" or "b"; one gives just "a".
            if (i > 0)
                text << (i == names.size() - 1 ? " or " : ", ");

            text << "\"" << names[i] << "\"";
        }

        return text;
    }

    int widestName (const PresetManager& presets)
    {
        // At least the width of the NAME heading.
        int widest = 4;

        for (const auto& preset : presets.getPresets())
            widest = juce::jmax (widest, preset.name.length());

        return widest;
    }
}

void PresetCatalog::useFile (const juce::File& file)
{
    if (! file.existsAsFile())
        throw CommandLineError ("presets file '" + file.getFullPathName() + "' does not exist");

    // Checked before the override is set, so a damaged file never becomes the store.
    checkNotDamaged (file);
    PresetManager::setPresetsFileOverride (file);
}

int PresetCatalog::indexOf (const PresetManager& presets, const juce::String& name)
{
    // Exact and case-sensitive; the first match wins, so a factory preset shadows a user preset of
    // the same name.
    for (int i = 0; i < presets.getPresets().size(); ++i)
        if (presets.getPresets().getReference (i).name == name)
            return i;

    // A damaged file hides every user preset: say so rather than call the name unknown.
    checkNotDamaged (presets.getPresetsFile());

    const auto suggestions = closestNames (presets, name);
    const auto hint = suggestions.isEmpty() ? juce::String() : "; did you mean " + quotedList (suggestions) + "?";
    throw CommandLineError ("unknown preset '" + name + "'" + hint + " (--list-presets shows them all)");
}

juce::String PresetCatalog::describeAll (const PresetManager& presets)
{
    checkNotDamaged (presets.getPresetsFile());

    const int nameWidth = widestName (presets) + 2;
    juce::String out;
    out << "INDEX  " << juce::String ("NAME").paddedRight (' ', nameWidth) << "CATEGORY\n";

    for (int i = 0; i < presets.getPresets().size(); ++i)
    {
        const auto& preset = presets.getPresets().getReference (i);
        // Presets at or past the factory count are the user's own.
        const auto category = i >= presets.getNumFactoryPresets() ? juce::String ("user") : preset.category;
        // The index is right-aligned in five columns, under the five-letter INDEX heading.
        out << juce::String (i).paddedLeft (' ', 5) << "  " << preset.name.paddedRight (' ', nameWidth)
            << category << "\n";
    }

    return out;
}
