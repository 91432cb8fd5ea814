// Cost of painting the editor: a whole window (opening, size change) at each of the three
// sizes, and the mode column, where the Freeze rings repaint on every 33 ms tick while Freeze
// is on, with Freeze off and on. Run: build/benchmarks/vesk_editor_benchmarks

#include "editor/CorvaneAudioProcessorEditor.h"
#include "dsp/ParameterLayout.h"
#include "TemporaryPresetsFile.h"
#include "TemporaryUiSettingsFile.h"

#include <benchmark/benchmark.h>

namespace
{
    enum class Area
    {
        wholeWindow,
        modeArea
    };

    void paint (benchmark::State& state, Area area, bool frozen)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        CorvaneAudioProcessor processor;
        auto* freeze = processor.apvts.getParameter (ParamID::freeze);
        freeze->setValueNotifyingHost (frozen ? 1.0f : 0.0f);

        CorvaneAudioProcessorEditor editor (processor);
        editor.setSizeIndex ((int) state.range (0));
        editor.timerCallback();

        const auto modeArea = editor.modeColumn.getBounds();
        const auto clip = area == Area::wholeWindow ? editor.getLocalBounds() : modeArea;
        juce::Image canvas (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

        // The first paint decodes the art into the image cache, which a running editor keeps.
        {
            juce::Graphics g (canvas);
            editor.paintEntireComponent (g, true);
        }

        for (auto _ : state)
        {
            juce::Graphics g (canvas);
            g.reduceClipRegion (clip);
            editor.paintEntireComponent (g, true);
        }
    }

    void wholeWindow (benchmark::State& state) { paint (state, Area::wholeWindow, false); }
    void modeArea (benchmark::State& state) { paint (state, Area::modeArea, false); }
    void modeAreaFrozen (benchmark::State& state) { paint (state, Area::modeArea, true); }
}

// Argument: 0 Small, 1 Medium, 2 Large.
BENCHMARK (wholeWindow)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);
BENCHMARK (modeArea)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);
BENCHMARK (modeAreaFrozen)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    const testing_support::TemporaryPresetsFile presetsFile;
    const testing_support::TemporaryUiSettingsFile settingsFile;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
