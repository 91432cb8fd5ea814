/*
 * Turns each --set text into a checked parameter change, and lists every parameter as a table.
 * parse only splits the text. applyTo looks the ID up in the processor's state, reads the value as
 * on/off for a switch or as a number that must fill the whole text, checks it against the
 * parameter's real range and then sets the normalised value. describeAll reads the static
 * parameter table, not a processor.
 */
#include "ParameterAssignment.h"

#include "CommandLineError.h"
#include "dsp/ParameterLayout.h"

#include <charconv>
#include <cmath>

namespace
{
    juce::String formatNumber (float v)
    {
        // Six decimals, then trailing zeros and then the dot are cut: 0.5 gives "0.500000" and
        // then "0.5", and 20 gives "20".
        return juce::String (v, 6).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    }

    juce::String rangeText (const juce::RangedAudioParameter& p)
    {
        const auto& r = p.getNormalisableRange();
        return formatNumber (r.start) + " to " + formatNumber (r.end);
    }

    // An amount is set from 0 to 1 but shown as a percentage.
    juce::String unitText (ParameterTable::Readout readout)
    {
        return readout == ParameterTable::Readout::percent ? juce::String ("1 = 100%")
                                                           : juce::String (ParameterTable::unit (readout));
    }

    bool parseNumber (const juce::String& text, float& result)
    {
        const auto trimmed = text.trim();

        // A quick filter on the characters a decimal number can contain; from_chars below decides
        // whether they form one number.
        if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789+-.eE"))
            return false;

        // Not the framework's reader: it stops quietly at the first character it cannot use
        // ("0.5.5" reads as 0.5) and overflows an int on a long exponent ("1e2147483648" reads
        // as 0). The whole text must be one number.
        const auto unsignedPart = trimmed.startsWithChar ('+') ? trimmed.substring (1) : trimmed;
        const auto* begin = unsignedPart.toRawUTF8();
        const auto* end = begin + unsignedPart.getNumBytesAsUTF8();
        double v = 0.0;
        const auto [stop, error] = std::from_chars (begin, end, v);

        // A text too large for a double, such as "1e999", returns an error, and "0.5.5" stops
        // before the end; both are refused.
        if (error != std::errc() || stop != end || ! std::isfinite (v))
            return false;

        result = (float) v;
        return true;
    }

    juce::RangedAudioParameter& findParameter (const juce::AudioProcessorValueTreeState& apvts,
                                               const juce::String& id)
    {
        if (auto* p = apvts.getParameter (id))
            return *p;

        throw CommandLineError ("unknown parameter ID '" + id + "' (--list-params shows them all)");
    }
}

ParameterAssignment ParameterAssignment::parse (const juce::String& text)
{
    const int eq = text.indexOfChar ('=');

    // eq is -1 without '=', 0 for "=5" (no ID) and the last index for "gain=" (no value), and all
    // three are refused. The split is at the first '=', so "a=b=c" leaves "b=c" to fail later as a
    // number.
    if (eq <= 0 || eq == text.length() - 1)
        throw CommandLineError ("--set expects ID=VALUE, got '" + text + "'");

    return { text.substring (0, eq).trim(), text.substring (eq + 1).trim() };
}

void ParameterAssignment::applyTo (juce::AudioProcessorValueTreeState& apvts) const
{
    auto& parameter = findParameter (apvts, id);
    float value = 0.0f;

    const bool isSwitch = ParameterLayout::isSwitch (id);

    // For a switch, "on" and "off" in any letter case give 1 and 0; "1", "0" and any other number
    // take the number path and the range check below.
    if (isSwitch && (valueText.equalsIgnoreCase ("on") || valueText.equalsIgnoreCase ("off")))
        value = valueText.equalsIgnoreCase ("on") ? 1.0f : 0.0f;
    else if (! parseNumber (valueText, value))
        throw CommandLineError ("value '" + valueText + "' for " + id
                                + (isSwitch ? juce::String (" is not a switch setting (use on, off, 1 or 0)")
                                            : juce::String (" is not a number")));

    const auto& range = parameter.getNormalisableRange();

    // Checked on the real value, before normalising, so the message can quote the text as typed
    // and the range in the parameter's own units.
    if (value < range.start || value > range.end)
        throw CommandLineError ("value " + valueText + " for " + id + " is outside its range "
                                + rangeText (parameter));

    // The parameter takes a value normalised to 0..1, hence the conversion through its range.
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

juce::String ParameterAssignment::describeAll()
{
    juce::String out;
    // Fixed column widths; paddedRight only pads, so a longer entry pushes the rest of its row to
    // the right.
    out << juce::String ("ID").paddedRight (' ', 15) << juce::String ("NAME").paddedRight (' ', 16)
        << juce::String ("RANGE").paddedRight (' ', 18) << juce::String ("UNIT").paddedRight (' ', 10) << "DEFAULT\n";

    for (const auto& p : ParameterTable::entries)
    {
        // The range comes from the table's own minimum and maximum, not from a processor's
        // parameter.
        const auto range = p.isSwitch() ? juce::String ("off/on (0 or 1)")
                                        : formatNumber (p.minimum) + " to " + formatNumber (p.maximum);
        out << juce::String (p.id).paddedRight (' ', 15) << juce::String (p.name).paddedRight (' ', 16)
            << range.paddedRight (' ', 18) << unitText (p.readout).paddedRight (' ', 10)
            << formatNumber ((float) p.defaultValue) << "\n";
    }

    return out;
}
