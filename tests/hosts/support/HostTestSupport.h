#pragma once

// Helpers shared by the tests that load the built plug-in bundles the way hosts do. Nothing here
// links JUCE: the LV2 host must stay a plain lilv program, and the VST3 host must not share code
// with the plug-in it loads.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace hosttest
{
    constexpr double sampleRate = 44100.0;

    /** One parameter as a host sees it, and the value the identity checks give it. */
    struct ParameterSetting
    {
        const char* id;
        const char* name;
        const char* valueText;   ///< as typed on vesk-render's command line and stored in the state
        float value;
        float minimum, maximum;

        float normalised() const noexcept { return (value - minimum) / (maximum - minimum); }
    };

    /** All fourteen parameters in host index order, set so that pre-delay, Velt, the tail
        filters, width modulation and the reversed tail are all active at once. */
    const std::vector<ParameterSetting>& busySettings();

    /** The same fourteen with other values (Ghost, Phantom and Freeze on), so a state round trip
        cannot pass merely because an instance kept the values it started with. */
    const std::vector<ParameterSetting>& alternativeSettings();

    /** One step of the automation a host plays back: one parameter (an index into busySettings())
        moved to a value, given between 0 and 1 over the parameter's range. */
    struct ParameterMove
    {
        std::size_t parameter;
        float normalised;

        float plainValue() const noexcept;
    };

    /** The move sent with block `block`: each parameter in turn, to values spread over its whole
        range, so the switches flip on and off as well. */
    ParameterMove automationMoveFor (int block) noexcept;

    /** Calls `processBlock` with 0, 1, ... numBlocks - 1 on a thread of its own, as a host's audio
        thread runs, with a short pause after each block; meanwhile the calling thread keeps calling
        `pumpMessages`, as a host's message thread keeps an open editor going. */
    void runOnAudioThread (int numBlocks, const std::function<void (int block)>& processBlock,
                           const std::function<void()>& pumpMessages);

    using Channels = std::vector<std::vector<float>>;

    /** A few seconds of stereo material: seeded noise bursts over two sines of different pitch
        per channel, with a silent gap so the tail is heard on its own. */
    Channels makeTestSignal (double seconds);

    /** Appends `numSamples` of silence to every channel. */
    Channels withSilenceAppended (Channels audio, std::size_t numSamples);

    void writeFloatWav (const std::filesystem::path& file, const Channels& audio, double rate);

    /** Reads a 32-bit float WAV (plain or extensible); fails the current test on anything else. */
    Channels readFloatWav (const std::filesystem::path& file, double& rate);

    /** `<Parameters><PARAM id=".." value=".."/>...</Parameters>` for the given settings. */
    std::string stateXml (const std::vector<ParameterSetting>& settings);

    /** The plug-in's state blob: the framework's binary wrapping of an XML document (magic number,
        text length, the text and a terminating zero). */
    std::vector<std::uint8_t> stateBlob (const std::string& xml);

    /** The text of a state blob, or an empty string if it is not one. */
    std::string xmlFromStateBlob (const std::vector<std::uint8_t>& blob);

    /** The framework's own base-64 flavour ("<size>.<chars>"), which its LV2 wrapper stores. */
    std::string frameworkBase64Encode (const std::vector<std::uint8_t>& data);
    std::vector<std::uint8_t> frameworkBase64Decode (const std::string& text);

    /** Parameter id -> value text of every PARAM element in a state XML. */
    std::vector<std::pair<std::string, std::string>> paramValuesInXml (const std::string& xml);

    /** Runs vesk-render on `input` with every setting given explicitly; returns its exit code. */
    int runRenderTool (const std::vector<ParameterSetting>& settings, int blockSize, double tailSeconds,
                       const std::filesystem::path& input, const std::filesystem::path& output);

    /** What vesk-render makes of `input` with `settings`: the reference every hosted format must
        match sample for sample. Empty (with the test failed) when the tool fails. */
    Channels renderWithTool (const std::vector<ParameterSetting>& settings, const Channels& input,
                             int blockSize, double tailSeconds);

    /** Bit-for-bit comparison that names the first differing sample (channel, index, time, block
        and offset within the block) and how many samples differ in all. */
    ::testing::AssertionResult identicalSamples (const Channels& expected, const Channels& actual,
                                                 int blockSize);

    /** A fresh folder under the system temporary folder (TMPDIR), removed with everything in it. */
    class ScopedTempDir
    {
    public:
        ScopedTempDir();
        ~ScopedTempDir();
        ScopedTempDir (const ScopedTempDir&) = delete;
        ScopedTempDir& operator= (const ScopedTempDir&) = delete;

        const std::filesystem::path& path() const noexcept { return dir; }

    private:
        std::filesystem::path dir;
    };
}
