#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "AboutPanel.h"
#include "ControlAttachment.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "EditorLayout.h"
#include "HelpPanel.h"
#include "ModeColumn.h"
#include "ParameterChangeWatch.h"
#include "PresetBar.h"
#include "SelvaneLookAndFeel.h"
#include "UiSettings.h"
#include "UnderlinedLabel.h"
#include "ValueReadout.h"

#include <array>
#include <atomic>
#include <functional>

/** The Vesk Reverb window: ten knobs with their captions and value read-out, the mode column,
    the preset bar and the gear menu, over the painted background, at three fixed sizes.

    The controls are public so that tests and the snapshot tool can drive them like a user; every
    control bound to a parameter also carries the parameter's ID as its component ID. */
class CorvaneAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Timer
{
public:
    explicit CorvaneAudioProcessorEditor (CorvaneAudioProcessor&);
    ~CorvaneAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Every 33 ms: the controls catch up with automation from other threads, the mode column
        takes its tick, the wet level follows Phantom, and the modified marker shows parameter
        changes since the last tick. */
    void timerCallback() override;

    struct Size
    {
        const char* label;
        int width, height;
    };

    static constexpr std::array<Size, 3> editorSizes { { { "Small", 700, 436 },
                                                         { "Medium", 900, 560 },
                                                         { "Large", 1200, 747 } } };
    static constexpr int defaultSizeIndex = 1;

    /** Switches to one of the three window sizes (an index into editorSizes). */
    void setSizeIndex (int index);
    int getSizeIndex() const noexcept { return sizeIndex; }

    /** Opens the gear menu on the gear button; its choice reaches handleGearMenuResult. */
    void showGearMenu();

    /** Acts on the gear menu's chosen item: a size, help, about or the tooltip switch. */
    void handleGearMenuResult (int result);

    /** Shows or silences tooltips and stores the choice for every editor opened later. */
    void setTooltipsEnabled (bool enabled);

    /** Receives the modified-marker request on the message thread, within one timer tick of a
        parameter change that happened while no preset was loading. */
    std::function<void()> onPresetModified;

    /** Bracket the application of a preset. In between, parameter changes neither show the
        read-out nor ask for the marker, and a request still waiting from a change made just
        before is dropped: the preset replaces what that change was about. */
    void beginPresetLoad() noexcept;
    void endPresetLoad() noexcept;

    CorvaneAudioProcessor& audioProcessor;
    SelvaneLookAndFeel editorLookAndFeel;

    juce::Slider roomSizeSlider, dampingSlider, wetLevelSlider, widthSlider;
    UnderlinedLabel roomSizeLabel, dampingLabel, wetLevelLabel, widthLabel;
    juce::Slider veltEffectSlider, veltSpeedSlider;
    UnderlinedLabel veltEffectLabel, veltSpeedLabel;

    ControlAttachment roomSizeAttachment, dampingAttachment, wetLevelAttachment, widthAttachment,
        veltEffectAttachment, veltSpeedAttachment;

    juce::Slider preDelaySlider, highCutSlider, lowCutSlider, widthModSlider;
    UnderlinedLabel preDelayLabel, highCutLabel, lowCutLabel, widthModLabel;
    ControlAttachment preDelayAttachment, highCutAttachment, lowCutAttachment, widthModAttachment;

    /** Ghost, Phantom, Reverse and Freeze, their LEDs and the freeze rings. */
    ModeColumn modeColumn { audioProcessor.apvts, editorLookAndFeel };

    /** Set while a preset is applied (beginPresetLoad to endPresetLoad). Atomic because
        noteParameterChange reads it on the host's threads. */
    std::atomic<bool> loadingPreset { false };

    juce::Label knobValueLabel { SelvaneLookAndFeel::readoutName };

    /** "<", the preset name, ">", "SAVE", "DELETE", the browser and the confirmation dialog. */
    PresetBar presetBar { *this, audioProcessor.presetManager, editorLookAndFeel };
    juce::TextButton gearButton { juce::String::charToString ((juce::juce_wchar) 0x2699) };

    std::unique_ptr<HelpPanel> helpPanel = std::make_unique<HelpPanel>();
    std::unique_ptr<AboutPanel> aboutPanel = std::make_unique<AboutPanel>();

    int sizeIndex = defaultSizeIndex;
    juce::TooltipWindow tooltipWindow { this, 700 };

    bool tooltipsEnabled = true;
    juce::PropertiesFile::Options settingsOptions = UiSettings::makeOptions();
    std::unique_ptr<UiSettingsFile> uiSettings;

private:
    /** Per-knob place and parameter; the parameter table has the texts, default and read-out format. */
    struct KnobEntry;
    static const KnobEntry knobEntries[];
    static ControlAttachment CorvaneAudioProcessorEditor::*const knobAttachments[];

    void addKnobs (const KnobEntry* first, const KnobEntry* last);
    void addCaptions (const KnobEntry* first, const KnobEntry* last);
    void configureKnob (const KnobEntry&);
    void configureReadout();
    void showReadout (const juce::Slider&, ValueReadout::Format);

    void addGearButton();
    void addOverlays();
    void applyPresetQuietly (int index);
    void readUiSettings();

    void resizedBody (int width, int height);

    void fadeWetLevel (bool phantomOn);

    /** May run on any thread, the audio thread included, so it only raises a flag. */
    void noteParameterChange() noexcept;
    void markPresetModified();

    void paintSectionTitles (juce::Graphics&, const EditorLayout&);

    /** Raised by noteParameterChange, taken by the next timer tick. */
    std::atomic<bool> presetChangePending { false };

    /** Every parameter, for the modified marker. Last, so that it stops calling before the
        flags it raises go. */
    ParameterChangeWatch parameterChanges;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaneAudioProcessorEditor)
};
