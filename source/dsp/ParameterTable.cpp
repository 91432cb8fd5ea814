/*
 * Looks rows up by ID with a linear search over the fourteen entries, and maps each readout kind
 * to the unit its text ends in.
 */
#include "ParameterTable.h"

const ParameterTable::Entry* ParameterTable::find (const juce::String& id) noexcept
{
    for (const auto& entry : entries)
        if (id == entry.id)
            return &entry;

    return nullptr;
}

const ParameterTable::Entry& ParameterTable::at (const juce::String& id) noexcept
{
    const auto* entry = find (id);
    jassert (entry != nullptr);
    // An unknown ID stops debug builds at the assertion; release builds fall back to the first row
    // rather than dereferencing null.
    return entry != nullptr ? *entry : entries.front();
}

const char* ParameterTable::unit (Readout readout) noexcept
{
    switch (readout)
    {
        case Readout::percent: return "%";
        case Readout::hertz: return "Hz";
        case Readout::milliseconds: return "ms";
        case Readout::frequency: return "Hz";
        case Readout::onOff: return "";
    }

    return "";
}
