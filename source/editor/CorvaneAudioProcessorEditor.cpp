/*
 * Builds the plug-in window: ten knobs with captions placed from a table of member pointers, a
 * mode column, a preset bar with its browser and dialog, a gear menu, and help and about overlays.
 * Each knob's attachment is made in the initializer list, before its knob is configured. A 33 ms
 * timer then refreshes the attachments and the mode column, dims the wet knob while Phantom is on,
 * and turns the flag raised by parameter changes into the preset bar's modified marker. While a
 * preset loads, loadingPreset is up, so changes reported meanwhile neither mark the preset
 * modified nor pop up the readout.
 */
#include "CorvaneAudioProcessorEditor.h"

#include "EditorBackdrop.h"
#include "EditorFonts.h"
#include "GearMenu.h"
#include "MakersMark.h"
#include "dsp/ParameterLayout.h"

using Editor = CorvaneAudioProcessorEditor;

// Ties a knob's slider and caption members to its layout place and parameter, so that construction
// and resizing both walk one table.
struct Editor::KnobEntry
{
    juce::Slider Editor::*slider;
    UnderlinedLabel Editor::*caption;
    EditorLayout::Knob place;
    const char* parameterID;   // caption, default, read-out format and tooltip are in the parameter table
};

namespace
{
    using Knob = EditorLayout::Knob;

    // About 30 ticks a second, so a change flagged off the message thread shows within about 33
    // ms.
    constexpr int refreshIntervalMs = 33;
    constexpr float alphaTolerance = 0.01f;
    constexpr int readoutWidth = 60, readoutHeight = 20;

    // Upper and middle rows first, then the lower row: the order in which they are added.
    constexpr int upperAndMiddleKnobs = 6;
    // Must equal the number of entries in knobEntries, because the constructor finds the end of
    // the table by adding it.
    constexpr int knobCount = 10;

    juce::RangedAudioParameter& parameterOf (CorvaneAudioProcessor& processor, const char* id)
    {
        // No check here, so every ID passed in must name a parameter in the processor's tree.
        return *processor.apvts.getParameter (id);
    }

    std::vector<juce::RangedAudioParameter*> presetParameters (CorvaneAudioProcessor& processor)
    {
        std::vector<juce::RangedAudioParameter*> parameters;

        // One pointer for each preset parameter, in table order, to be watched by
        // parameterChanges.
        for (const auto* id : kPresetParamIDs)
            parameters.push_back (&parameterOf (processor, id));

        return parameters;
    }
}

// Order matters: the first upperAndMiddleKnobs entries form the first group the constructor adds.
const Editor::KnobEntry Editor::knobEntries[] {
    { &Editor::roomSizeSlider, &Editor::roomSizeLabel, Knob::roomSize, ParamID::roomSize },
    { &Editor::dampingSlider, &Editor::dampingLabel, Knob::damping, ParamID::damping },
    { &Editor::wetLevelSlider, &Editor::wetLevelLabel, Knob::wetLevel, ParamID::wetLevel },
    { &Editor::widthSlider, &Editor::widthLabel, Knob::width, ParamID::width },
    { &Editor::veltEffectSlider, &Editor::veltEffectLabel, Knob::veltEffect, ParamID::veltEffect },
    { &Editor::veltSpeedSlider, &Editor::veltSpeedLabel, Knob::veltSpeed, ParamID::veltSpeed },
    { &Editor::preDelaySlider, &Editor::preDelayLabel, Knob::preDelay, ParamID::preDelay },
    { &Editor::highCutSlider, &Editor::highCutLabel, Knob::highCut, ParamID::highCut },
    { &Editor::lowCutSlider, &Editor::lowCutLabel, Knob::lowCut, ParamID::lowCut },
    { &Editor::widthModSlider, &Editor::widthModLabel, Knob::widthMod, ParamID::widthMod },
};

// Separate from knobEntries because the attachments are built in the initializer list. The timer
// walks this list to refresh each one.
ControlAttachment Editor::*const Editor::knobAttachments[] {
    &Editor::roomSizeAttachment,
    &Editor::dampingAttachment,
    &Editor::wetLevelAttachment,
    &Editor::widthAttachment,
    &Editor::veltEffectAttachment,
    &Editor::veltSpeedAttachment,
    &Editor::preDelayAttachment,
    &Editor::highCutAttachment,
    &Editor::lowCutAttachment,
    &Editor::widthModAttachment,
};

//==============================================================================
Editor::CorvaneAudioProcessorEditor (CorvaneAudioProcessor& p)
    : AudioProcessorEditor (p),
      audioProcessor (p),
      roomSizeAttachment (parameterOf (p, ParamID::roomSize), roomSizeSlider),
      dampingAttachment (parameterOf (p, ParamID::damping), dampingSlider),
      wetLevelAttachment (parameterOf (p, ParamID::wetLevel), wetLevelSlider),
      widthAttachment (parameterOf (p, ParamID::width), widthSlider),
      veltEffectAttachment (parameterOf (p, ParamID::veltEffect), veltEffectSlider),
      veltSpeedAttachment (parameterOf (p, ParamID::veltSpeed), veltSpeedSlider),
      preDelayAttachment (parameterOf (p, ParamID::preDelay), preDelaySlider),
      highCutAttachment (parameterOf (p, ParamID::highCut), highCutSlider),
      lowCutAttachment (parameterOf (p, ParamID::lowCut), lowCutSlider),
      widthModAttachment (parameterOf (p, ParamID::widthMod), widthModSlider),
      parameterChanges (presetParameters (p), [this] { noteParameterChange(); })
{
    const auto* upperAndMiddle = knobEntries;
    const auto* lower = knobEntries + upperAndMiddleKnobs;
    const auto* end = knobEntries + knobCount;

    // Components added later lie above earlier ones, so each group's captions lie over its knobs,
    // and the lower group lies over the upper.
    addKnobs (upperAndMiddle, lower);
    addCaptions (upperAndMiddle, lower);
    addKnobs (lower, end);
    addCaptions (lower, end);
    addAndMakeVisible (modeColumn);

    // Added after every knob, so the readout lies above them all.
    configureReadout();

    startTimer (refreshIntervalMs);

    presetBar.applyPreset = [this] (int index) { applyPresetQuietly (index); };
    addAndMakeVisible (presetBar);
    addGearButton();

    // The browser lies above the header, the help and about panels above it, and the dialog
    // above everything.
    addChildComponent (presetBar.presetBrowser);
    addOverlays();
    addChildComponent (*presetBar.activeDialog);

    // The rounded tooltip shows the editor behind its corners.
    tooltipWindow.setLookAndFeel (&editorLookAndFeel);
    tooltipWindow.setOpaque (false);

    // The settings must be open before setTooltipsEnabled, which stores the flag back into them.
    // setSizeIndex sets the window size, which lays everything out.
    readUiSettings();
    setSizeIndex (defaultSizeIndex);
    setTooltipsEnabled (tooltipsEnabled);
}

Editor::~CorvaneAudioProcessorEditor()
{
    // Stopped first, so no tick can reach members while they are being destroyed.
    stopTimer();

    // The members go in reverse order: the attachments before their controls, the look-and-feel last.
}

//==============================================================================
void Editor::addKnobs (const KnobEntry* first, const KnobEntry* last)
{
    for (auto* entry = first; entry != last; ++entry)
        configureKnob (*entry);
}

void Editor::configureKnob (const KnobEntry& entry)
{
    // The member pointer picks this editor's own slider.
    auto& slider = this->*entry.slider;
    const auto& parameter = ParameterTable::at (entry.parameterID);

    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setLookAndFeel (&editorLookAndFeel);
    slider.setTooltip (parameter.tooltip);
    // Alt-click returns the knob to the parameter's default.
    slider.setDoubleClickReturnValue (true, parameter.defaultValue, juce::ModifierKeys::altModifier);

    // The slider is captured by reference, which holds because the lambda is stored in that
    // slider. The readout format is copied from the table.
    slider.onValueChange = [this, &slider, format = parameter.readout] { showReadout (slider, format); };
    slider.onDragEnd = [this] { knobValueLabel.setVisible (false); };

    addAndMakeVisible (slider);
}

void Editor::addCaptions (const KnobEntry* first, const KnobEntry* last)
{
    for (auto* entry = first; entry != last; ++entry)
    {
        auto& caption = this->*entry->caption;
        caption.setText (ParameterTable::at (entry->parameterID).caption, juce::dontSendNotification);
        caption.setJustificationType (juce::Justification::centred);
        caption.setColour (juce::Label::textColourId, juce::Colours::white);
        addAndMakeVisible (caption);
    }
}

void Editor::configureReadout()
{
    knobValueLabel.setLookAndFeel (&editorLookAndFeel);
    knobValueLabel.setJustificationType (juce::Justification::centred);
    knobValueLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    knobValueLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xcc000000));
    knobValueLabel.setFont (EditorFonts::sans (12.0f));
    addAndMakeVisible (knobValueLabel);
    knobValueLabel.setVisible (false);
}

void Editor::showReadout (const juce::Slider& slider, ValueReadout::Format format)
{
    if (loadingPreset)
        return;

    // Centred on the knob, over the cap, at the same size whatever the window size.
    const auto knob = slider.getBounds();
    // Centres the 60 by 20 readout on the knob: a knob at x 100 and 80 wide gives x 100 + 40 - 30
    // = 110.
    knobValueLabel.setBounds (knob.getX() + knob.getWidth() / 2 - readoutWidth / 2,
                              knob.getY() + knob.getHeight() / 2 - readoutHeight / 2,
                              readoutWidth, readoutHeight);
    knobValueLabel.setText (ValueReadout::text (format, slider.getValue()), juce::dontSendNotification);
    knobValueLabel.setVisible (true);
}

//==============================================================================
void Editor::setSizeIndex (int index)
{
    // Clamps a stored or menu index to the table, so 7 with three sizes becomes 2.
    sizeIndex = juce::jlimit (0, (int) editorSizes.size() - 1, index);
    const auto& size = editorSizes[(size_t) sizeIndex];
    setSize (size.width, size.height);
}

void Editor::resized()
{
    const EditorLayout layout (getWidth(), getHeight());

    gearButton.setBounds (layout.header (EditorLayout::HeaderItem::gear));
    presetBar.setLayout (layout);

    resizedBody (getWidth(), getHeight());

    // An overlay that is open while the size changes keeps covering the whole window.
    for (auto* overlay : { static_cast<juce::Component*> (&presetBar.presetBrowser), static_cast<juce::Component*> (helpPanel.get()),
                           static_cast<juce::Component*> (aboutPanel.get()) })
        if (overlay != nullptr)
            overlay->setBounds (getLocalBounds());

    // The dialog is re-centred after the window's size changes.
    presetBar.activeDialog->centreInParent();
}

void Editor::resizedBody (int width, int height)
{
    const EditorLayout layout (width, height);
    // One caption font per layout, shared by all ten captions.
    const auto captionFont = EditorFonts::serif (layout.captionFontHeight());

    for (const auto& entry : knobEntries)
    {
        (this->*entry.slider).setBounds (layout.knob (entry.place));

        auto& caption = this->*entry.caption;
        caption.setFont (captionFont);
        caption.setBounds (layout.caption (entry.place));
    }

    modeColumn.setLayout (layout);
}

//==============================================================================
void Editor::addGearButton()
{
    gearButton.setLookAndFeel (&editorLookAndFeel);
    gearButton.onClick = [this] { showGearMenu(); };
    addAndMakeVisible (gearButton);
}

void Editor::addOverlays()
{
    helpPanel->onClose = [this] { helpPanel->setVisible (false); };
    addChildComponent (*helpPanel);

    // The next opening starts on the about text again.
    aboutPanel->onClose = [this] {
        aboutPanel->setVisible (false);
        aboutPanel->setShowingLicenses (false);
    };
    addChildComponent (*aboutPanel);
}

void Editor::readUiSettings()
{
    uiSettings = UiSettings::open (settingsOptions);
    tooltipsEnabled = UiSettings::readTooltipsEnabled (*uiSettings);
}

void Editor::showGearMenu()
{
    juce::StringArray sizeLabels;

    for (const auto& size : editorSizes)
        sizeLabels.add (size.label);

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&gearButton)
                             .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::upwards);

    // The menu returns later. The SafePointer drops a result that arrives after the editor is
    // gone.
    GearMenu::build (sizeLabels, sizeIndex, tooltipsEnabled)
        .showMenuAsync (options, [safeThis = juce::Component::SafePointer<Editor> (this)] (int result) {
            if (safeThis != nullptr)
                safeThis->handleGearMenuResult (result);
        });
}

void Editor::handleGearMenuResult (int result)
{
    GearMenu::Actions actions;
    actions.chooseSize = [this] (int index) { setSizeIndex (index); };
    actions.showHelp = [this] { helpPanel->showOverParent(); };
    actions.showAbout = [this] { aboutPanel->showOverParent(); };
    actions.toggleTooltips = [this] { setTooltipsEnabled (! tooltipsEnabled); };

    // GearMenu maps the result to one of these actions, given how many sizes there are.
    GearMenu::handleResult (result, (int) editorSizes.size(), actions);
}

void Editor::setTooltipsEnabled (bool enabled)
{
    constexpr int tooltipDelayMs = 700;
    constexpr int neverDueMs = 99999999;   // about 28 hours: the controls keep their tooltip texts

    tooltipsEnabled = enabled;
    // Switching off only delays the tip, so the controls keep their tooltip texts.
    tooltipWindow.setMillisecondsBeforeTipAppears (enabled ? tooltipDelayMs : neverDueMs);
    // Stored on every call, including the one made by the constructor.
    UiSettings::storeTooltipsEnabled (*uiSettings, enabled);
}

//==============================================================================
void Editor::timerCallback()
{
    // Each attachment shows any change that was flagged off the message thread.
    for (auto attachment : knobAttachments)
        (this->*attachment).refresh();

    modeColumn.refresh();
    fadeWetLevel (modeColumn.isPhantomOn());

    // Last, so that a Ghost switched off by the mode column's lock is marked in the same tick.
    if (presetChangePending.exchange (false))
        markPresetModified();
}

void Editor::fadeWetLevel (bool phantomOn)
{
    // Phantom passes only the warbled signal, so the wet level has nothing to set meanwhile.
    const auto target = phantomOn ? ModeColumn::mutedAlpha : 1.0f;

    // Returns early once the alpha is within tolerance, so the alpha and click handling change
    // only when Phantom's state does.
    if (std::abs (wetLevelSlider.getAlpha() - target) <= alphaTolerance)
        return;

    wetLevelSlider.setAlpha (target);
    wetLevelLabel.setAlpha (target);
    // While muted, neither the knob nor its children take clicks.
    wetLevelSlider.setInterceptsMouseClicks (! phantomOn, ! phantomOn);
}

void Editor::noteParameterChange() noexcept
{
    // Host automation calls this on the audio thread, where posting a message would allocate
    // and lock the message queue; the timer turns the flag into the marker within one tick.
    if (! loadingPreset)
        presetChangePending = true;
}

void Editor::beginPresetLoad() noexcept
{
    loadingPreset = true;
    // A change noted just before the load is dropped, since the loaded preset replaces the sound.
    presetChangePending = false;
}

void Editor::endPresetLoad() noexcept
{
    loadingPreset = false;
}

void Editor::applyPresetQuietly (int index)
{
    beginPresetLoad();
    // The load runs between the two calls, so changes reported during it are ignored.
    audioProcessor.presetManager.loadPreset (index);
    endPresetLoad();
}

void Editor::markPresetModified()
{
    presetBar.markModified();

    // The extra hook is optional and fires after the bar is marked.
    if (onPresetModified != nullptr)
        onPresetModified();
}

//==============================================================================
void Editor::paint (juce::Graphics& g)
{
    const EditorLayout layout (getWidth(), getHeight());

    // Backdrop first, then the section titles, then the maker's mark, each painted over the one
    // before.
    EditorBackdrop::paint (g, EditorBackdrop::backgroundImage(), getWidth(), getHeight(), layout.getHeaderHeight());
    paintSectionTitles (g, layout);
    MakersMark::paint (g, getWidth(), getHeight(), layout.getScale());
}

void Editor::paintSectionTitles (juce::Graphics& g, const EditorLayout& layout)
{
    g.setFont (EditorFonts::serif (layout.titleFontHeight()));
    g.setColour (juce::Colour (0xffe0e0e0));
    // The titles follow the current bounds of the room size and Velt effect knobs, so they move
    // with the layout set in resized.
    g.drawFittedText ("REVERB", layout.titleAbove (roomSizeSlider.getBounds(), 0.11f, 0.25f),
                      juce::Justification::centred, 1);
    g.drawFittedText ("VELT EFFECT", layout.titleAbove (veltEffectSlider.getBounds(), 0.53f, 0.2f),
                      juce::Justification::centred, 1);
}
