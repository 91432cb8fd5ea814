/*
 * Helpers shared by the host tests: two fixed parameter sets, an automation schedule, a loop that
 * runs blocks on an audio thread while pumping messages, a reproducible stereo test signal, 32-bit
 * float WAV writing and reading, and state XML wrapped in a blob and a base64-like text form.
 * renderWithTool writes the input to a temporary WAV file, spawns the render tool with the
 * settings, and reads its output back. identicalSamples then compares that output bit for bit with
 * the plug-in's. Failures are reported through googletest, and the failing helpers return empty
 * results.
 */
#include "HostTestSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so the render tool inherits this process's environment.
extern char** environ;

namespace hosttest
{
    namespace
    {
        constexpr double twoPi = 6.283185307179586;
        // Leads every state blob as a little-endian word ahead of the text length;
        // xmlFromStateBlob rejects a blob without it.
        constexpr std::uint32_t xmlBlobMagic = 0x21324356;
        // A character's position is its 6-bit value, 0 to 63, for both encoding and decoding.
        const char base64Alphabet[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

        /** xorshift32: the same noise on every machine and every run. */
        struct Noise
        {
            // Must not start at zero, since every shift and xor of zero stays zero.
            std::uint32_t state;

            float next() noexcept
            {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                // Divides by the largest 32-bit value, so the result lies in (-1, 1]: the largest
                // state gives exactly 1.
                return (float) ((double) state / 4294967295.0 * 2.0 - 1.0);
            }
        };

        // Little-endian, as RIFF headers require.
        void putU16 (std::string& out, std::uint16_t v)
        {
            out.push_back ((char) (v & 0xff));
            out.push_back ((char) (v >> 8));
        }
        void putU32 (std::string& out, std::uint32_t v)
        {
            for (int i = 0; i < 4; ++i)
                out.push_back ((char) ((v >> (8 * i)) & 0xff));
        }

        // Little-endian reads; the caller must make sure four (or two) bytes are there.
        std::uint32_t getU32 (const std::uint8_t* p) noexcept { return (std::uint32_t) p[0] | ((std::uint32_t) p[1] << 8) | ((std::uint32_t) p[2] << 16) | ((std::uint32_t) p[3] << 24); }
        std::uint16_t getU16 (const std::uint8_t* p) noexcept { return (std::uint16_t) (p[0] | (p[1] << 8)); }

        bool sameSample (float a, float b) noexcept
        {
            // Compares bits, so 0.0 and -0.0 count as different, while any two NaNs count as the
            // same whatever their payload.
            return std::memcmp (&a, &b, sizeof (float)) == 0 || (std::isnan (a) && std::isnan (b));
        }
    }

    // Static so the returned reference stays valid. The order matters: ParameterMove::parameter
    // indexes this list and automationMoveFor cycles through it.
    const std::vector<ParameterSetting>& busySettings()
    {
        static const std::vector<ParameterSetting> settings {
            { "roomSize", "Room Size", "0.8", 0.8f, 0.0f, 1.0f },
            { "damping", "Damping", "0.3", 0.3f, 0.0f, 1.0f },
            { "wetLevel", "Wet Level", "0.5", 0.5f, 0.0f, 1.0f },
            { "width", "Width", "0.9", 0.9f, 0.0f, 1.0f },
            { "veltEffect", "Velt Effect", "0.6", 0.6f, 0.0f, 1.0f },
            { "veltSpeed", "Velt Speed", "3.3", 3.3f, 0.5f, 8.0f },
            { "ghostMode", "Ghost Mode", "0", 0.0f, 0.0f, 1.0f },
            { "phantomMode", "Phantom Mode", "0", 0.0f, 0.0f, 1.0f },
            { "preDelay", "Pre Delay", "35", 35.0f, 0.0f, 100.0f },
            { "highCut", "High Cut", "8000", 8000.0f, 1000.0f, 20000.0f },
            { "lowCut", "Low Cut", "120", 120.0f, 20.0f, 1000.0f },
            { "widthMod", "Width Mod", "0.5", 0.5f, 0.0f, 1.0f },
            { "reverseReverb", "Reverse Reverb", "1", 1.0f, 0.0f, 1.0f },
            { "freeze", "Freeze", "0", 0.0f, 0.0f, 1.0f },
        };
        return settings;
    }

    // The same ids in the same order as busySettings, with every value different from it.
    const std::vector<ParameterSetting>& alternativeSettings()
    {
        static const std::vector<ParameterSetting> settings {
            { "roomSize", "Room Size", "0.35", 0.35f, 0.0f, 1.0f },
            { "damping", "Damping", "0.7", 0.7f, 0.0f, 1.0f },
            { "wetLevel", "Wet Level", "0.25", 0.25f, 0.0f, 1.0f },
            { "width", "Width", "0.4", 0.4f, 0.0f, 1.0f },
            { "veltEffect", "Velt Effect", "0.15", 0.15f, 0.0f, 1.0f },
            { "veltSpeed", "Velt Speed", "6.25", 6.25f, 0.5f, 8.0f },
            { "ghostMode", "Ghost Mode", "1", 1.0f, 0.0f, 1.0f },
            { "phantomMode", "Phantom Mode", "1", 1.0f, 0.0f, 1.0f },
            { "preDelay", "Pre Delay", "72.5", 72.5f, 0.0f, 100.0f },
            { "highCut", "High Cut", "12500", 12500.0f, 1000.0f, 20000.0f },
            { "lowCut", "Low Cut", "450", 450.0f, 20.0f, 1000.0f },
            { "widthMod", "Width Mod", "0.85", 0.85f, 0.0f, 1.0f },
            { "reverseReverb", "Reverse Reverb", "0", 0.0f, 0.0f, 1.0f },
            { "freeze", "Freeze", "1", 1.0f, 0.0f, 1.0f },
        };
        return settings;
    }

    float ParameterMove::plainValue() const noexcept
    {
        const auto& setting = busySettings()[parameter];
        // Uses busySettings' ranges: veltSpeed (index 5) at 0.5 gives 0.5 + 0.5 × 7.5 = 4.25.
        return setting.minimum + normalised * (setting.maximum - setting.minimum);
    }

    ParameterMove automationMoveFor (int block) noexcept
    {
        // Steps of the golden ratio cover the range evenly without repeating a value.
        const double position = 0.5 + 0.6180339887498949 * (double) block;
        // Block 0 moves parameter 0 to 0.5, and block 1 moves parameter 1 to 0.118. With 14
        // settings, block 14 returns to parameter 0 at 0.1525.
        return { (std::size_t) block % busySettings().size(), (float) (position - std::floor (position)) };
    }

    void runOnAudioThread (int numBlocks, const std::function<void (int)>& processBlock,
                           const std::function<void()>& pumpMessages)
    {
        using namespace std::chrono_literals;
        std::atomic<bool> finished { false };

        // Captures by reference; this is sound only because the thread is joined before the
        // function returns.
        std::thread audioThread ([&] {
            for (int block = 0; block < numBlocks; ++block)
            {
                processBlock (block);
                std::this_thread::sleep_for (2ms);
            }

            // Atomic so the pumping loop sees the end of the blocks; the 2 ms pause per block
            // gives the message loop time to run between them.
            finished = true;
        });

        while (! finished)
        {
            pumpMessages();
            std::this_thread::sleep_for (1ms);
        }

        audioThread.join();
    }

    Channels makeTestSignal (double seconds)
    {
        // Rounded rather than truncated, so the length matches seconds × sampleRate to the nearest
        // sample.
        const auto length = (std::size_t) std::llround (seconds * sampleRate);
        Channels out (2, std::vector<float> (length, 0.0f));

        // Two sines per side, faded in and out, that stop well before the end.
        const double toneEnd = seconds * 0.7;
        const double tones[2][2] = { { 220.0, 1375.0 }, { 330.0, 2750.0 } };

        for (std::size_t i = 0; i < length; ++i)
        {
            const double t = (double) i / sampleRate;

            if (t >= toneEnd)
                break;

            // 5 ms ramps at each end: at t = 2 ms the fade is 0.4, and the peak is 0.2 before any
            // noise is added.
            const double fade = std::min ({ 1.0, t / 0.005, (toneEnd - t) / 0.005 });

            for (int ch = 0; ch < 2; ++ch)
                out[(size_t) ch][i] = (float) (fade * (0.15 * std::sin (twoPi * tones[ch][0] * t) + 0.05 * std::sin (twoPi * tones[ch][1] * t)));
        }

        // Decaying noise bursts, louder on alternating sides.
        Noise noise { 0x9e3779b9u };
        const double burstStarts[] = { 0.02, 0.55, 1.2, 1.75 };

        for (std::size_t b = 0; b < std::size (burstStarts); ++b)
        {
            const auto start = (std::size_t) (burstStarts[b] * sampleRate);
            const auto burstLength = (std::size_t) (0.06 * sampleRate);

            // The second bound keeps bursts inside signals too short to hold them; for 2 s the
            // last burst ends at 1.81 s.
            for (std::size_t i = 0; i < burstLength && start + i < length; ++i)
            {
                const float envelope = (float) std::exp (-(double) i / (0.015 * sampleRate));
                // Even bursts are louder on channel 0 and odd bursts on channel 1.
                const float sides[2] = { b % 2 == 0 ? 0.5f : 0.25f, b % 2 == 0 ? 0.25f : 0.5f };

                for (int ch = 0; ch < 2; ++ch)
                    out[(size_t) ch][start + i] += noise.next() * envelope * sides[ch];
            }
        }

        return out;
    }

    Channels withSilenceAppended (Channels audio, std::size_t numSamples)
    {
        // Pads each channel by the same count, so channels of unequal length stay unequal.
        for (auto& channel : audio)
            channel.resize (channel.size() + numSamples, 0.0f);

        return audio;
    }

    void writeFloatWav (const std::filesystem::path& file, const Channels& audio, double rate)
    {
        const auto numChannels = (std::uint16_t) audio.size();
        // The frame count is taken from the first channel, so every channel must be at least that
        // long.
        const auto numFrames = audio.empty() ? std::size_t { 0 } : audio.front().size();
        const auto dataBytes = (std::uint32_t) (numFrames * numChannels * sizeof (float));

        std::string out;
        out += "RIFF";
        // Counts everything after this field: 4 for "WAVE", 8 + 16 for the format chunk and 8 +
        // dataBytes for the data.
        putU32 (out, 4 + (8 + 16) + (8 + dataBytes));
        out += "WAVE";
        out += "fmt ";
        putU32 (out, 16);
        putU16 (out, 3);   // IEEE float
        putU16 (out, numChannels);
        putU32 (out, (std::uint32_t) rate);
        // Byte rate and block align for 4-byte samples: stereo at 48000 Hz gives 384000 and 8.
        putU32 (out, (std::uint32_t) rate * numChannels * 4);
        putU16 (out, (std::uint16_t) (numChannels * 4));
        putU16 (out, 32);
        out += "data";
        putU32 (out, dataBytes);

        // Interleaved frame by frame; memcpy takes each float's bits without breaking aliasing
        // rules.
        for (std::size_t i = 0; i < numFrames; ++i)
            for (const auto& channel : audio)
            {
                std::uint32_t bits;
                std::memcpy (&bits, &channel[i], sizeof bits);
                putU32 (out, bits);
            }

        std::ofstream stream (file, std::ios::binary);
        stream.write (out.data(), (std::streamsize) out.size());
        // On failure, ASSERT_TRUE returns from this function only, not from its caller.
        ASSERT_TRUE (stream.good()) << "could not write " << file;
    }

    Channels readFloatWav (const std::filesystem::path& file, double& rate)
    {
        std::ifstream stream (file, std::ios::binary);
        // A missing file reads as empty and fails the header check below.
        const std::vector<std::uint8_t> bytes ((std::istreambuf_iterator<char> (stream)), std::istreambuf_iterator<char>());
        rate = 0.0;

        if (bytes.size() < 12 || std::memcmp (bytes.data(), "RIFF", 4) != 0 || std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
        {
            ADD_FAILURE() << file << " is not a WAV file";
            return {};
        }

        int numChannels = 0;
        bool isFloat32 = false;
        const std::uint8_t* data = nullptr;
        std::size_t dataSize = 0;

        for (std::size_t pos = 12; pos + 8 <= bytes.size();)
        {
            const auto* chunk = bytes.data() + pos;
            // Chunk sizes come from the file, so they are trusted only as far as available allows.
            const std::size_t size = getU32 (chunk + 4);
            const auto* body = chunk + 8;
            // Clamped to the bytes present, so a truncated data chunk yields fewer frames instead
            // of an overread.
            const auto available = std::min (size, bytes.size() - pos - 8);

            if (std::memcmp (chunk, "fmt ", 4) == 0 && available >= 16)
            {
                auto format = getU16 (body);

                if (format == 0xfffe && available >= 26)   // extensible: the sub-format's first two bytes
                    format = getU16 (body + 24);

                numChannels = getU16 (body + 2);
                rate = getU32 (body + 4);
                // Accepts only format 3 with 32 bits per sample (offset 14); a later format chunk
                // overwrites an earlier one.
                isFloat32 = format == 3 && getU16 (body + 14) == 32;
            }
            else if (std::memcmp (chunk, "data", 4) == 0)
            {
                data = body;
                dataSize = available;
            }

            // RIFF pads odd-sized chunks with one byte, which is skipped here.
            pos += 8 + size + (size & 1);
        }

        if (! isFloat32 || numChannels < 1 || data == nullptr)
        {
            ADD_FAILURE() << file << " is not a 32-bit float WAV file with audio data";
            return {};
        }

        // A trailing partial frame is dropped: 20 stereo bytes give 2 frames.
        const auto numFrames = dataSize / (4 * (std::size_t) numChannels);
        Channels out ((size_t) numChannels, std::vector<float> (numFrames));

        for (std::size_t i = 0; i < numFrames; ++i)
            for (int ch = 0; ch < numChannels; ++ch)
            {
                const auto bits = getU32 (data + 4 * (i * (std::size_t) numChannels + (std::size_t) ch));
                std::memcpy (&out[(size_t) ch][i], &bits, sizeof (float));
            }

        return out;
    }

    std::string stateXml (const std::vector<ParameterSetting>& settings)
    {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters>";

        for (const auto& s : settings)
            xml += std::string ("<PARAM id=\"") + s.id + "\" value=\"" + s.valueText + "\"/>";

        return xml + "</Parameters>";
    }

    // Layout: magic, then text length (both little-endian), then the text, then a zero byte the
    // length does not include; 100 characters of XML make 109 bytes.
    std::vector<std::uint8_t> stateBlob (const std::string& xml)
    {
        std::vector<std::uint8_t> blob;
        const auto textLength = (std::uint32_t) xml.size();

        for (const auto word : { xmlBlobMagic, textLength })
            for (int i = 0; i < 4; ++i)
                blob.push_back ((std::uint8_t) ((word >> (8 * i)) & 0xff));

        blob.insert (blob.end(), xml.begin(), xml.end());
        blob.push_back (0);
        return blob;
    }

    std::string xmlFromStateBlob (const std::vector<std::uint8_t>& blob)
    {
        // Needs the 8-byte header and at least one more byte.
        if (blob.size() < 9 || getU32 (blob.data()) != xmlBlobMagic)
            return {};

        const auto textLength = std::min<std::size_t> (getU32 (blob.data() + 4), blob.size() - 8);
        const auto* text = reinterpret_cast<const char*> (blob.data() + 8);
        // The claimed length is clamped to the bytes present, and the text stops early at the
        // first zero byte.
        return std::string (text, strnlen (text, textLength));
    }

    std::string frameworkBase64Encode (const std::vector<std::uint8_t>& data)
    {
        // Six bits at a time, taken from the least significant bit of each byte upwards.
        const auto numBits = data.size() * 8;
        // The byte count in decimal and a dot, then one character per 6 bits, rounded up: 2 bytes
        // give "2." and 3 characters.
        std::string out = std::to_string (data.size()) + ".";

        for (std::size_t bit = 0; bit < numBits; bit += 6)
        {
            unsigned value = 0;

            // Bit b is taken from byte b / 8 at position b % 8, so the last character may be
            // padded with zero bits.
            for (unsigned k = 0; k < 6 && bit + k < numBits; ++k)
                if ((data[(bit + k) / 8] >> ((bit + k) % 8)) & 1)
                    value |= 1u << k;

            out += base64Alphabet[value];
        }

        return out;
    }

    std::vector<std::uint8_t> frameworkBase64Decode (const std::string& text)
    {
        const auto dot = text.find ('.');

        if (dot == std::string::npos)
            return {};

        // The prefix sets the output size; bits beyond it are dropped, and a text without digits
        // gives an empty result.
        std::vector<std::uint8_t> out ((std::size_t) std::strtoul (text.substr (0, dot).c_str(), nullptr, 10), 0);
        std::size_t bit = 0;

        for (auto c : text.substr (dot + 1))
        {
            const auto* found = std::strchr (base64Alphabet, c);

            // strchr also finds the terminator when c is zero, so a zero character is skipped
            // along with any other character outside the alphabet.
            if (c == '\0' || found == nullptr)
                continue;

            const auto value = (unsigned) (found - base64Alphabet);

            for (unsigned k = 0; k < 6; ++k, ++bit)
                if (bit / 8 < out.size() && ((value >> k) & 1))
                    out[bit / 8] = (std::uint8_t) (out[bit / 8] | (1u << (bit % 8)));
        }

        return out;
    }

    std::vector<std::pair<std::string, std::string>> paramValuesInXml (const std::string& xml)
    {
        // Attributes may come in either order.
        static const std::regex element ("<PARAM\\b[^>]*>");
        static const std::regex idAttribute ("\\bid=\"([^\"]*)\"");
        static const std::regex valueAttribute ("\\bvalue=\"([^\"]*)\"");

        std::vector<std::pair<std::string, std::string>> values;

        // Keeps document order and duplicates; a tag missing either attribute is skipped.
        for (std::sregex_iterator it (xml.begin(), xml.end(), element), end; it != end; ++it)
        {
            const auto tag = it->str();
            std::smatch id, value;

            if (std::regex_search (tag, id, idAttribute) && std::regex_search (tag, value, valueAttribute))
                values.emplace_back (id[1].str(), value[1].str());
        }

        return values;
    }

    int runRenderTool (const std::vector<ParameterSetting>& settings, int blockSize, double tailSeconds,
                       const std::filesystem::path& input, const std::filesystem::path& output)
    {
        // posix_spawn does not search PATH, so the tool's path must be complete.
        std::vector<std::string> args { VESK_RENDER_TOOL };

        for (const auto& s : settings)
        {
            args.push_back ("--set");
            args.push_back (std::string (s.id) + "=" + s.valueText);
        }

        std::ostringstream tail;
        // Default stream formatting: 2.5 becomes "2.5", with at most six significant digits.
        tail << tailSeconds;

        // The order is settings first, then options, then the input and output files.
        args.insert (args.end(), { "--block-size", std::to_string (blockSize), "--tail", tail.str(), "--force", input.string(), output.string() });

        std::vector<char*> argv;

        // args outlives the spawn, so these pointers stay valid for it.
        for (auto& a : args)
            argv.push_back (a.data());

        argv.push_back (nullptr);

        pid_t pid = 0;

        if (posix_spawn (&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return -1;

        int status = 0;

        if (waitpid (pid, &status, 0) != pid)
            return -1;

        // A child killed by a signal reports 128 plus the signal number, as shells do; spawn or
        // wait failures give -1.
        return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    }

    ::testing::AssertionResult identicalSamples (const Channels& expected, const Channels& actual, int blockSize)
    {
        // Shapes are checked first so the sample loop can index both safely.
        if (expected.size() != actual.size())
            return ::testing::AssertionFailure() << "channel count differs: vesk-render wrote " << expected.size()
                                                 << ", the plug-in gave " << actual.size();

        for (std::size_t ch = 0; ch < expected.size(); ++ch)
            if (expected[ch].size() != actual[ch].size())
                return ::testing::AssertionFailure() << "length of channel " << ch << " differs: vesk-render wrote "
                                                     << expected[ch].size() << " samples, the plug-in gave "
                                                     << actual[ch].size();

        std::size_t numDiffering = 0, firstIndex = 0, firstChannel = 0;
        double largest = 0.0;

        for (std::size_t ch = 0; ch < expected.size(); ++ch)
            for (std::size_t i = 0; i < expected[ch].size(); ++i)
                if (! sameSample (expected[ch][i], actual[ch][i]))
                {
                    // Keeps the smallest differing index; on equal indices the lower channel wins,
                    // because channels are scanned in order and only a strictly smaller index
                    // replaces it.
                    if (numDiffering == 0 || i < firstIndex)
                    {
                        firstIndex = i;
                        firstChannel = ch;
                    }

                    ++numDiffering;
                    largest = std::max (largest, std::abs ((double) expected[ch][i] - (double) actual[ch][i]));
                }

        if (numDiffering == 0)
            return ::testing::AssertionSuccess();

        std::ostringstream message;
        message.precision (9);
        // Block and offset assume blocks start at sample 0: index 1000 with block size 256 is
        // block 3 offset 232.
        message << numDiffering << " samples differ (largest difference " << largest << "); the first is channel "
                << firstChannel << " sample " << firstIndex << " (" << (double) firstIndex / sampleRate << " s, block "
                << firstIndex / (std::size_t) blockSize << " offset " << firstIndex % (std::size_t) blockSize
                << "): vesk-render " << expected[firstChannel][firstIndex] << ", plug-in "
                << actual[firstChannel][firstIndex];
        return ::testing::AssertionFailure() << message.str();
    }

    Channels renderWithTool (const std::vector<ParameterSetting>& settings, const Channels& input,
                             int blockSize, double tailSeconds)
    {
        // Removed when this returns, so the rendered file is read back before that.
        ScopedTempDir temp;
        const auto inputFile = temp.path() / "input.wav";
        const auto renderedFile = temp.path() / "rendered.wav";

        if (temp.path().empty())
        {
            ADD_FAILURE() << "no temporary folder";
            return {};
        }

        writeFloatWav (inputFile, input, sampleRate);

        if (runRenderTool (settings, blockSize, tailSeconds, inputFile, renderedFile) != 0)
        {
            ADD_FAILURE() << "vesk-render failed";
            return {};
        }

        double renderedRate = 0.0;
        auto rendered = readFloatWav (renderedFile, renderedRate);
        // Exact comparison is fine, since readFloatWav stores the header's integer rate.
        EXPECT_EQ (renderedRate, sampleRate);
        return rendered;
    }

    ScopedTempDir::ScopedTempDir()
    {
        auto pattern = (std::filesystem::temp_directory_path() / "vesk-host-test-XXXXXX").string();

        // mkdtemp fills in the X's in place and creates the folder; on failure dir stays empty,
        // which callers check.
        if (mkdtemp (pattern.data()) != nullptr)
            dir = pattern;
        else
            ADD_FAILURE() << "could not create a temporary folder from " << pattern;
    }

    ScopedTempDir::~ScopedTempDir()
    {
        std::error_code ignored;

        // The error_code overload keeps the destructor from throwing; failures to remove are
        // ignored.
        if (! dir.empty())
            std::filesystem::remove_all (dir, ignored);
    }
}
