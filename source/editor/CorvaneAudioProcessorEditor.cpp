#include "CorvaneAudioProcessorEditor.h"

#include "EditorBackdrop.h"
#include "EditorFonts.h"
#include "FreezeRings.h"
#include "GearMenu.h"
#include "MakersMark.h"
#include "dsp/ParameterLayout.h"

using Editor = CorvaneAudioProcessorEditor;

struct Editor::KnobEntry
{
    juce::Slider Editor::* slider;
    UnderlinedLabel Editor::* caption;
    EditorLayout::Knob place;
    const char* parameterID;   // caption, default, read-out format and tooltip are in the parameter table
};

struct Editor::ModeButtonEntry
{
    juce::ToggleButton Editor::* button;
    EditorLayout::ModeButton place;
    const char* parameterID;   // text and tooltip are in the parameter table
};

namespace
{
    using Knob = EditorLayout::Knob;
    using Mode = EditorLayout::ModeButton;

    constexpr int refreshIntervalMs = 33;
    constexpr float mutedAlpha = 0.4f;
    constexpr float alphaTolerance = 0.01f;
    constexpr int modeAreaMargin = 40;
    constexpr int readoutWidth = 60, readoutHeight = 20;

    // Upper and middle rows first, then the lower row: the order in which they are added.
    constexpr int upperAndMiddleKnobs = 6;
    constexpr int knobCount = 10;

    juce::RangedAudioParameter& parameterOf (CorvaneAudioProcessor& processor, const char* id)
    {
        return *processor.apvts.getParameter (id);
    }
}

const Editor::KnobEntry Editor::knobEntries[] {
    { &Editor::roomSizeSlider,   &Editor::roomSizeLabel,   Knob::roomSize,   ParamID::roomSize },
    { &Editor::dampingSlider,    &Editor::dampingLabel,    Knob::damping,    ParamID::damping },
    { &Editor::wetLevelSlider,   &Editor::wetLevelLabel,   Knob::wetLevel,   ParamID::wetLevel },
    { &Editor::widthSlider,      &Editor::widthLabel,      Knob::width,      ParamID::width },
    { &Editor::veltEffectSlider, &Editor::veltEffectLabel, Knob::veltEffect, ParamID::veltEffect },
    { &Editor::veltSpeedSlider,  &Editor::veltSpeedLabel,  Knob::veltSpeed,  ParamID::veltSpeed },
    { &Editor::preDelaySlider,   &Editor::preDelayLabel,   Knob::preDelay,   ParamID::preDelay },
    { &Editor::highCutSlider,    &Editor::highCutLabel,    Knob::highCut,    ParamID::highCut },
    { &Editor::lowCutSlider,     &Editor::lowCutLabel,     Knob::lowCut,     ParamID::lowCut },
    { &Editor::widthModSlider,   &Editor::widthModLabel,   Knob::widthMod,   ParamID::widthMod },
};

const Editor::ModeButtonEntry Editor::modeButtonEntries[] {
    { &Editor::ghostButton,   Mode::ghost,   ParamID::ghostMode },
    { &Editor::phantomButton, Mode::phantom, ParamID::phantomMode },
    { &Editor::freezeButton,  Mode::freeze,  ParamID::freeze },
    { &Editor::reverseButton, Mode::reverse, ParamID::reverseReverb },
};

ControlAttachment Editor::* const Editor::attachments[] {
    &Editor::roomSizeAttachment, &Editor::dampingAttachment, &Editor::wetLevelAttachment, &Editor::widthAttachment,
    &Editor::veltEffectAttachment, &Editor::veltSpeedAttachment, &Editor::ghostAttachment, &Editor::phantomAttachment,
    &Editor::preDelayAttachment, &Editor::highCutAttachment, &Editor::lowCutAttachment, &Editor::widthModAttachment,
    &Editor::freezeAttachment, &Editor::reverseAttachment,
};

//==============================================================================
Editor::CorvaneAudioProcessorEditor (CorvaneAudioProcessor& p)
    : AudioProcessorEditor (p),
      audioProcessor (p),
      roomSizeAttachment   (parameterOf (p, ParamID::roomSize),      roomSizeSlider),
      dampingAttachment    (parameterOf (p, ParamID::damping),       dampingSlider),
      wetLevelAttachment   (parameterOf (p, ParamID::wetLevel),      wetLevelSlider),
      widthAttachment      (parameterOf (p, ParamID::width),         widthSlider),
      veltEffectAttachment (parameterOf (p, ParamID::veltEffect),    veltEffectSlider),
      veltSpeedAttachment  (parameterOf (p, ParamID::veltSpeed),     veltSpeedSlider),
      ghostAttachment      (parameterOf (p, ParamID::ghostMode),     ghostButton),
      phantomAttachment    (parameterOf (p, ParamID::phantomMode),   phantomButton),
      preDelayAttachment   (parameterOf (p, ParamID::preDelay),      preDelaySlider),
      highCutAttachment    (parameterOf (p, ParamID::highCut),       highCutSlider),
      lowCutAttachment     (parameterOf (p, ParamID::lowCut),        lowCutSlider),
      widthModAttachment   (parameterOf (p, ParamID::widthMod),      widthModSlider),
      freezeAttachment     (parameterOf (p, ParamID::freeze),        freezeButton),
      reverseAttachment    (parameterOf (p, ParamID::reverseReverb), reverseButton)
{
    const auto* upperAndMiddle = knobEntries;
    const auto* lower = knobEntries + upperAndMiddleKnobs;
    const auto* end = knobEntries + knobCount;

    addKnobs (upperAndMiddle, lower);
    addCaptions (upperAndMiddle, lower);
    addModeButton (modeButtonEntries[0]);
    addModeButton (modeButtonEntries[1]);
    addKnobs (lower, end);
    addCaptions (lower, end);
    addModeButton (modeButtonEntries[2]);
    addModeButton (modeButtonEntries[3]);

    configureReadout();

    startTimer (refreshIntervalMs);

    for (const auto* id : kPresetParamIDs)
        audioProcessor.apvts.addParameterListener (id, this);

    addPresetButtons();
    addGearButton();
    addPresetBrowser();
    addOverlays();
    addChildComponent (*activeDialog);

    // The rounded tooltip shows the editor behind its corners.
    tooltipWindow.setLookAndFeel (&editorLookAndFeel);
    tooltipWindow.setOpaque (false);

    readUiSettings();
    setSizeIndex (defaultSizeIndex);
    setTooltipsEnabled (tooltipsEnabled);
}

Editor::~CorvaneAudioProcessorEditor()
{
    for (const auto* id : kPresetParamIDs)
        audioProcessor.apvts.removeParameterListener (id, this);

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
    auto& slider = this->*entry.slider;
    const auto& parameter = ParameterTable::at (entry.parameterID);

    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setLookAndFeel (&editorLookAndFeel);
    slider.setTooltip (parameter.tooltip);
    slider.setDoubleClickReturnValue (true, parameter.defaultValue, juce::ModifierKeys::altModifier);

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

void Editor::addModeButton (const ModeButtonEntry& entry)
{
    auto& button = this->*entry.button;
    const auto& parameter = ParameterTable::at (entry.parameterID);

    // The attachment carries every change to the parameter; the button has no click action of its own.
    button.setButtonText (parameter.caption);
    button.setClickingTogglesState (true);
    button.setLookAndFeel (&editorLookAndFeel);
    button.setTooltip (parameter.tooltip);
    addAndMakeVisible (button);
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
    knobValueLabel.setBounds (knob.getX() + knob.getWidth() / 2 - readoutWidth / 2,
                              knob.getY() + knob.getHeight() / 2 - readoutHeight / 2,
                              readoutWidth, readoutHeight);
    knobValueLabel.setText (ValueReadout::text (format, slider.getValue()), juce::dontSendNotification);
    knobValueLabel.setVisible (true);
}

//==============================================================================
void Editor::setSizeIndex (int index)
{
    sizeIndex = juce::jlimit (0, (int) editorSizes.size() - 1, index);
    const auto& size = editorSizes[(size_t) sizeIndex];
    setSize (size.width, size.height);
}

void Editor::resized()
{
    gearButton.setBounds (EditorLayout (getWidth(), getHeight()).header (EditorLayout::HeaderItem::gear));
    layoutPresetBar (EditorLayout (getWidth(), getHeight()));

    resizedBody (getWidth(), getHeight());

    // An overlay that is open while the size changes keeps covering the whole window.
    for (auto* overlay : { static_cast<juce::Component*> (&presetBrowser), static_cast<juce::Component*> (helpPanel.get()),
                           static_cast<juce::Component*> (aboutPanel.get()) })
        if (overlay != nullptr)
            overlay->setBounds (getLocalBounds());

    activeDialog->centreInParent();
}

void Editor::resizedBody (int width, int height)
{
    const EditorLayout layout (width, height);
    const auto captionFont = EditorFonts::serif (layout.captionFontHeight());

    for (const auto& entry : knobEntries)
    {
        (this->*entry.slider).setBounds (layout.knob (entry.place));

        auto& caption = this->*entry.caption;
        caption.setFont (captionFont);
        caption.setBounds (layout.caption (entry.place));
    }

    for (const auto& entry : modeButtonEntries)
        (this->*entry.button).setBounds (layout.modeButton (entry.place));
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
    aboutPanel->onClose = [this]
    {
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

    GearMenu::build (sizeLabels, sizeIndex, tooltipsEnabled)
        .showMenuAsync (options, [safeThis = juce::Component::SafePointer<Editor> (this)] (int result)
                                 {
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

    GearMenu::handleResult (result, (int) editorSizes.size(), actions);
}

void Editor::setTooltipsEnabled (bool enabled)
{
    constexpr int tooltipDelayMs = 700;
    constexpr int neverDueMs = 99999999;   // about 28 hours: the controls keep their tooltip texts

    tooltipsEnabled = enabled;
    tooltipWindow.setMillisecondsBeforeTipAppears (enabled ? tooltipDelayMs : neverDueMs);
    UiSettings::storeTooltipsEnabled (*uiSettings, enabled);
}

//==============================================================================
void Editor::timerCallback()
{
    for (auto attachment : attachments)
        (this->*attachment).refresh();

    const auto phantomOn = ParameterLayout::isOn (audioProcessor.apvts.getRawParameterValue (ParamID::phantomMode)->load());

    fadeWetLevel (phantomOn);
    freezePhase = FreezeRings::nextPhase (freezePhase, freezeButton.getToggleState());
    lockGhost (phantomOn);
    repaintModeArea();

    // Last, so that a Ghost switched off by the interlock above is marked in the same tick.
    if (presetChangePending.exchange (false))
        markPresetModified();
}

void Editor::fadeWetLevel (bool phantomOn)
{
    // Phantom passes only the warbled signal, so the wet level has nothing to set meanwhile.
    const auto target = phantomOn ? mutedAlpha : 1.0f;

    if (std::abs (wetLevelSlider.getAlpha() - target) <= alphaTolerance)
        return;

    wetLevelSlider.setAlpha (target);
    wetLevelLabel.setAlpha (target);
    wetLevelSlider.setInterceptsMouseClicks (! phantomOn, ! phantomOn);
}

void Editor::lockGhost (bool phantomOn)
{
    // One direction only: Phantom overrides Ghost, and Ghost stays off once Phantom is released.
    if (phantomOn && ghostButton.getToggleState())
        ghostButton.setToggleState (false, juce::sendNotificationSync);

    ghostButton.setEnabled (! phantomOn);
    ghostButton.setAlpha (phantomOn ? mutedAlpha : 1.0f);
}

void Editor::repaintModeArea()
{
    // The LEDs and the freeze rings live around the mode-button column.
    const auto column = ghostButton.getBounds().getUnion (freezeButton.getBounds());
    repaint (column.expanded (modeAreaMargin).getIntersection (getLocalBounds()));
}

void Editor::parameterChanged (const juce::String&, float)
{
    // Host automation calls this on the audio thread, where posting a message would allocate
    // and lock the message queue; the timer turns the flag into the marker within one tick.
    if (! loadingPreset)
        presetChangePending = true;
}

void Editor::beginPresetLoad() noexcept
{
    loadingPreset = true;
    presetChangePending = false;
}

void Editor::endPresetLoad() noexcept
{
    loadingPreset = false;
}

void Editor::markPresetModified()
{
    presetLabel.modified = true;
    presetLabel.repaint();

    if (onPresetModified != nullptr)
        onPresetModified();
}

//==============================================================================
void Editor::paint (juce::Graphics& g)
{
    const EditorLayout layout (getWidth(), getHeight());

    EditorBackdrop::paint (g, EditorBackdrop::backgroundImage(), getWidth(), getHeight(), layout.getHeaderHeight());
    paintSectionTitles (g, layout);
    paintLeds (g);

    if (freezeButton.getToggleState())
        FreezeRings::paint (g, getWidth(), getHeight(), freezePhase);

    MakersMark::paint (g, getWidth(), getHeight(), layout.getScale());
}

void Editor::paintSectionTitles (juce::Graphics& g, const EditorLayout& layout)
{
    g.setFont (EditorFonts::serif (layout.titleFontHeight()));
    g.setColour (juce::Colour (0xffe0e0e0));
    g.drawFittedText ("REVERB", layout.titleAbove (roomSizeSlider.getBounds(), 0.11f, 0.25f),
                      juce::Justification::centred, 1);
    g.drawFittedText ("VELT EFFECT", layout.titleAbove (veltEffectSlider.getBounds(), 0.53f, 0.2f),
                      juce::Justification::centred, 1);
}

void Editor::paintLeds (juce::Graphics& g)
{
    // A disabled button that is on still shows a lit LED.
    for (auto* button : { &ghostButton, &phantomButton, &reverseButton, &freezeButton })
        drawLED (g, (float) (button->getX() - 16), (float) (button->getY() + button->getHeight() / 2),
                 button->getToggleState());
}

void Editor::drawLED (juce::Graphics& g, float x, float y, bool lit)
{
    if (lit)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x40));
        g.fillEllipse (x - 9.0f, y - 9.0f, 18.0f, 18.0f);
        g.setColour (juce::Colour (0xffdddddd));
        g.fillEllipse (x - 5.0f, y - 5.0f, 10.0f, 10.0f);
        g.setColour (juce::Colour (0xff808080));
        g.drawEllipse (x - 5.0f, y - 5.0f, 10.0f, 10.0f, 1.0f);
        return;
    }

    g.setColour (juce::Colour (0xff2a2a2a));
    g.fillEllipse (x - 4.0f, y - 4.0f, 8.0f, 8.0f);
    g.setColour (juce::Colour (0xff606060));
    g.drawEllipse (x - 4.0f, y - 4.0f, 8.0f, 8.0f, 1.0f);
}

//==============================================================================
void Editor::addPresetButtons()
{
    for (auto* button : { &prevButton, &nextButton, &saveButton, &deleteButton })
    {
        button->setLookAndFeel (&editorLookAndFeel);
        addAndMakeVisible (*button);
    }

    presetBarController.showDialog = [this] (auto& title, auto& message, auto& confirmText, auto& cancelText, auto onResult)
    {
        showPluginDialog (title, message, confirmText, cancelText, std::move (onResult));
    };
    presetBarController.applyPreset = [this] (int index) { applyPresetQuietly (index); };
    presetBarController.onPresetsChanged = [this] { presetsChanged(); };

    prevButton.onClick = [this] { presetBarController.stepBackward(); };
    nextButton.onClick = [this] { presetBarController.stepForward(); };
    saveButton.onClick = [this] { presetBarController.save(); };
    deleteButton.onClick = [this] { presetBarController.remove(); };
}

void Editor::addPresetBrowser()
{
    presetLabel.onClick = [this] { openBrowser(); };
    addAndMakeVisible (presetLabel);

    presetBrowser.onClose = [this] { presetBrowser.setVisible (false); };
    presetBrowser.onSelect = [this] (bool isFactory, int index) { selectFromBrowser (isFactory, index); };
    presetBrowser.setWantsKeyboardFocus (true);
    addChildComponent (presetBrowser);

    updatePresetDisplay();
}

void Editor::layoutPresetBar (const EditorLayout& layout)
{
    using Item = EditorLayout::HeaderItem;

    prevButton.setBounds (layout.header (Item::previousPreset));
    presetLabel.setBounds (layout.header (Item::presetName));
    nextButton.setBounds (layout.header (Item::nextPreset));
    saveButton.setBounds (layout.header (Item::save));
    deleteButton.setBounds (layout.header (Item::remove));

    presetLabel.font = EditorFonts::serif (layout.presetNameFontHeight());
    presetLabel.repaint();
}

void Editor::updatePresetDisplay()
{
    const auto& manager = audioProcessor.presetManager;
    const bool valid = juce::isPositiveAndBelow (manager.getCurrentIndex(), manager.getPresets().size());

    presetLabel.presetName = valid ? manager.getPresets().getReference (manager.getCurrentIndex()).name : juce::String ("--");
    deleteButton.setEnabled (manager.getCurrentIndex() >= manager.getNumFactoryPresets());
    presetLabel.modified = false;
    presetLabel.repaint();
}

void Editor::openBrowser()
{
    presetBrowser.showPresets (audioProcessor.presetManager);
    presetBrowser.setBounds (getLocalBounds());
    presetBrowser.setVisible (true);
    presetBrowser.toFront (true);
    presetBrowser.grabKeyboardFocus();
}

void Editor::showPluginDialog (const juce::String& title, const juce::String& message,
                               const juce::String& confirmText, const juce::String& cancelText,
                               std::function<void (bool)> onResult)
{
    PluginDialog::replaceAndShow (activeDialog, *this, title, message, confirmText, cancelText, std::move (onResult));
}

void Editor::applyPresetQuietly (int index)
{
    beginPresetLoad();
    audioProcessor.presetManager.loadPreset (index);
    endPresetLoad();
}

void Editor::selectFromBrowser (bool isFactory, int index)
{
    const auto& manager = audioProcessor.presetManager;
    const int target = isFactory ? index : manager.getNumFactoryPresets() + index;
    const bool exists = isFactory ? juce::isPositiveAndBelow (index, manager.getNumFactoryPresets())
                                  : index >= 0 && target < manager.getPresets().size();

    // An entry the list no longer has applies nothing, but the browser still closes.
    if (exists)
        applyPresetQuietly (target);

    updatePresetDisplay();
    presetBrowser.setVisible (false);
}

void Editor::presetsChanged()
{
    updatePresetDisplay();

    // An open browser shows the new selection and list.
    if (presetBrowser.isVisible())
        openBrowser();
}
