#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <stdexcept>
#include <string_view>

/** The fourteen parameter IDs, in the host's index order (0 to 13). The factory presets
    list their values in this order and user presets are captured in it. */
namespace ParamID
{
    inline constexpr const char* roomSize = "roomSize";
    inline constexpr const char* damping = "damping";
    inline constexpr const char* wetLevel = "wetLevel";
    inline constexpr const char* width = "width";
    inline constexpr const char* veltEffect = "veltEffect";
    inline constexpr const char* veltSpeed = "veltSpeed";
    inline constexpr const char* ghostMode = "ghostMode";
    inline constexpr const char* phantomMode = "phantomMode";
    inline constexpr const char* preDelay = "preDelay";
    inline constexpr const char* highCut = "highCut";
    inline constexpr const char* lowCut = "lowCut";
    inline constexpr const char* widthMod = "widthMod";
    inline constexpr const char* reverseReverb = "reverseReverb";
    inline constexpr const char* freeze = "freeze";
}

/** Every fact about a parameter, one row each, in the host's index order: the parameter
    layout, the editor's knobs and mode buttons and the command-line tools all read them here.
    "Adding a parameter" in the README lists what else a new row needs. */
class ParameterTable
{
public:
    /** How a value is shown to the user. */
    enum class Readout
    {
        percent,   ///< a 0 to 1 amount, as a whole percentage
        hertz,   ///< a rate, with one decimal
        milliseconds,   ///< a time, whole milliseconds
        frequency,   ///< a filter corner: hertz below 1000, kilohertz with one decimal above
        onOff   ///< a switch
    };

    struct Entry
    {
        const char* id;
        const char* name;   ///< the name the host shows
        float minimum, maximum;
        float step;   ///< 0.01, or 0 for a continuous knob; 1 for a switch
        double defaultValue;   ///< the knob's double-click value, exactly; the host's default as a float
        const char* caption;   ///< under the knob, or on the mode button
        Readout readout;
        const char* tooltip;

        constexpr bool isSwitch() const noexcept { return readout == Readout::onOff; }
    };

    static constexpr int size = 14;

    static constexpr std::array<Entry, size> entries { {
        { ParamID::roomSize, "Room Size", 0.0f, 1.0f, 0.01f, 0.5, "ROOM SIZE", Readout::percent, "Room Size: controls reverb room size" },
        { ParamID::damping, "Damping", 0.0f, 1.0f, 0.01f, 0.5, "DAMPING", Readout::percent, "Damping: absorbs high frequencies in the tail" },
        { ParamID::wetLevel, "Wet Level", 0.0f, 1.0f, 0.01f, 0.33, "WET LEVEL", Readout::percent, "Wet Level: reverb mix amount" },
        { ParamID::width, "Width", 0.0f, 1.0f, 0.01f, 1.0, "WIDTH", Readout::percent, "Width: stereo width of reverb" },
        { ParamID::veltEffect, "Velt Effect", 0.0f, 1.0f, 0.01f, 0.0, "INTENSITY", Readout::percent, "Velt Effect: intensity of pitch modulation" },
        { ParamID::veltSpeed, "Velt Speed", 0.5f, 8.0f, 0.0f, 2.5, "SPEED", Readout::hertz, "Velt Speed: rate of pitch modulation LFO" },
        { ParamID::ghostMode, "Ghost Mode", 0.0f, 1.0f, 1.0f, 0.0, "GHOST", Readout::onOff, "Ghost: removes dry signal, wet only" },
        { ParamID::phantomMode, "Phantom Mode", 0.0f, 1.0f, 1.0f, 0.0, "PHANTOM", Readout::onOff, "Phantom: only Velt Effect passes through" },
        { ParamID::preDelay, "Pre Delay", 0.0f, 100.0f, 0.0f, 0.0, "PRE DELAY", Readout::milliseconds, "Pre Delay: delay before reverb hits (ms)" },
        { ParamID::highCut, "High Cut", 1000.0f, 20000.0f, 0.0f, 20000.0, "HIGH CUT", Readout::frequency, "High Cut: low-pass filter on reverb tail" },
        { ParamID::lowCut, "Low Cut", 20.0f, 1000.0f, 0.0f, 20.0, "LOW CUT", Readout::frequency, "Low Cut: high-pass filter on reverb tail" },
        { ParamID::widthMod, "Width Mod", 0.0f, 1.0f, 0.0f, 0.0, "WIDTH MOD", Readout::percent, "Width Mod: slow LFO modulates stereo width" },
        { ParamID::reverseReverb, "Reverse Reverb", 0.0f, 1.0f, 1.0f, 0.0, "REVERSE", Readout::onOff, "Reverse: plays reverb tail backwards" },
        { ParamID::freeze, "Freeze", 0.0f, 1.0f, 1.0f, 0.0, "FREEZE", Readout::onOff, "Freeze: holds reverb tail indefinitely" },
    } };

    /** The row of one of the IDs in ParamID, for constants that follow it at compile time; an
        unknown ID does not compile. */
    static constexpr const Entry& row (std::string_view id)
    {
        for (const auto& entry : entries)
            if (id == entry.id)
                return entry;

        throw std::invalid_argument ("no such parameter");
    }

    /** The row of a parameter ID, or nullptr for an ID the plug-in does not have. */
    static const Entry* find (const juce::String& id) noexcept;

    /** The row of one of the IDs in ParamID. */
    static const Entry& at (const juce::String& id) noexcept;

    /** The unit a read-out ends in: "%", "Hz", "ms", or nothing for a switch. */
    static const char* unit (Readout) noexcept;
};

inline constexpr int kNumParameters = ParameterTable::size;

inline constexpr std::array<const char*, kNumParameters> kPresetParamIDs = [] {
    std::array<const char*, kNumParameters> ids {};

    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = ParameterTable::entries[i].id;

    return ids;
}();
