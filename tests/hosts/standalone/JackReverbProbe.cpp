// A small JACK client that sends a short tone burst into a client's inputs, records what comes
// back from its first output, and passes when sound still returns well after the burst ended:
// the reverb's tail, which a dry path would not have.
//
//   vesk_jack_reverb_probe "Vesk Reverb"

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
    constexpr double burstSeconds = 0.05;
    constexpr double recordSeconds = 2.0;
    constexpr double tailFrom = 0.4, tailTo = 1.4;   // seconds after the burst started
    constexpr double tailThresholdDb = -70.0;
    constexpr double twoPi = 6.283185307179586;

    struct Probe
    {
        jack_port_t* out = nullptr;
        jack_port_t* in = nullptr;
        std::vector<float> recorded;
        std::atomic<size_t> frame { 0 };
        double sampleRate = 48000.0;
        std::atomic<bool> running { false };
    };

    int process (jack_nframes_t numFrames, void* arg)
    {
        auto& probe = *static_cast<Probe*> (arg);
        auto* out = static_cast<float*> (jack_port_get_buffer (probe.out, numFrames));
        const auto* in = static_cast<const float*> (jack_port_get_buffer (probe.in, numFrames));
        const auto burstFrames = (size_t) (burstSeconds * probe.sampleRate);

        for (jack_nframes_t i = 0; i < numFrames; ++i)
        {
            const auto n = probe.frame.load (std::memory_order_relaxed);
            const bool playing = probe.running.load (std::memory_order_relaxed) && n < probe.recorded.size();

            out[i] = playing && n < burstFrames ? 0.5f * (float) std::sin (twoPi * 440.0 * (double) n / probe.sampleRate) : 0.0f;

            if (playing)
            {
                probe.recorded[n] = in[i];
                probe.frame.store (n + 1, std::memory_order_relaxed);
            }
        }

        return 0;
    }

    double rmsDb (const std::vector<float>& samples, size_t from, size_t to)
    {
        double sum = 0.0;

        for (auto i = from; i < to; ++i)
            sum += (double) samples[i] * samples[i];

        return 10.0 * std::log10 (sum / (double) (to - from) + 1e-30);
    }

    bool connect (jack_client_t* client, const std::string& from, const std::string& to)
    {
        if (jack_connect (client, from.c_str(), to.c_str()) == 0)
            return true;

        std::fprintf (stderr, "cannot connect %s to %s\n", from.c_str(), to.c_str());
        return false;
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s CLIENT-NAME\n", argv[0]);
        return 2;
    }

    const std::string target = argv[1];
    jack_status_t status {};
    auto* client = jack_client_open ("vesk_reverb_probe", JackNoStartServer, &status);

    if (client == nullptr)
    {
        std::fprintf (stderr, "no JACK server to connect to (status 0x%x)\n", (unsigned) status);
        return 1;
    }

    Probe probe;
    probe.sampleRate = jack_get_sample_rate (client);
    probe.recorded.assign ((size_t) (recordSeconds * probe.sampleRate), 0.0f);
    probe.out = jack_port_register (client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    probe.in = jack_port_register (client, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback (client, process, &probe);

    const std::string self = jack_get_client_name (client);
    bool ok = probe.out != nullptr && probe.in != nullptr && jack_activate (client) == 0
        && connect (client, self + ":out", target + ":in_1")
        && connect (client, self + ":out", target + ":in_2")
        && connect (client, target + ":out_1", self + ":in");

    if (ok)
    {
        probe.running = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);

        while (probe.frame.load() < probe.recorded.size() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (20));

        ok = probe.frame.load() == probe.recorded.size();

        if (! ok)
            std::fprintf (stderr, "the JACK server stopped processing\n");
    }

    jack_client_close (client);

    if (! ok)
        return 1;

    const auto at = [&] (double seconds) { return (size_t) (seconds * probe.sampleRate); };
    const auto burstDb = rmsDb (probe.recorded, 0, at (tailFrom));
    const auto tailDb = rmsDb (probe.recorded, at (tailFrom), at (tailTo));
    std::printf ("returned: %.1f dBFS RMS during the first %.1f s, %.1f dBFS RMS from %.1f to %.1f s\n",
                 burstDb, tailFrom, tailDb, tailFrom, tailTo);

    if (tailDb < tailThresholdDb)
    {
        std::fprintf (stderr, "no reverb came back: the tail is below %.0f dBFS\n", tailThresholdDb);
        return 1;
    }

    return 0;
}
