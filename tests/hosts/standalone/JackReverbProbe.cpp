// A small JACK client that checks a client's reverb from outside. It connects to the client's
// ports, trying again while the server refuses (the ports exist before the client is active, and
// the server connects no port of an inactive client), pings the client's inputs until its own
// signal comes back from the first output (the client's audio may start seconds after that, on a
// busy machine), waits for that ping to die away, then sends a short tone burst, records what
// comes back, and passes when sound still returns well after the burst ended: the reverb's tail,
// which a dry path would not have. Every wait is bounded.
//
//   vesk_jack_reverb_probe "Vesk Reverb"

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
    constexpr double burstSeconds = 0.05;
    constexpr double pingEverySeconds = 0.5;
    constexpr double quietSeconds = 0.2;   // how long the return must stay quiet after the ping
    constexpr double recordSeconds = 2.0;
    constexpr double tailFrom = 0.4, tailTo = 1.4;   // seconds after the burst started
    constexpr double tailThresholdDb = -70.0;
    constexpr float heardLevel = 1.0e-3f;   // -60 dBFS: the ping came back
    constexpr float quietLevel = 1.0e-4f;   // -80 dBFS: its tail has died away
    constexpr double twoPi = 6.283185307179586;
    constexpr auto connectTimeOut = std::chrono::seconds (30);
    constexpr auto hearingTimeOut = std::chrono::seconds (30);
    constexpr auto quietTimeOut = std::chrono::seconds (30);
    constexpr auto recordingTimeOut = std::chrono::seconds (10);

    enum class Phase
    {
        waiting,   // not started
        pinging,   // bursts until one comes back
        settling,   // silence until the return is quiet
        recording,   // the measured burst and its tail
        done
    };

    struct Probe
    {
        jack_port_t* out = nullptr;
        jack_port_t* in = nullptr;
        std::vector<float> recorded;
        double sampleRate = 48000.0;
        std::atomic<Phase> phase { Phase::waiting };
        size_t frame = 0;   // within the phase; only the process callback touches it

        size_t frames (double seconds) const { return (size_t) (seconds * sampleRate); }

        float burst (size_t n) const
        {
            return n < frames (burstSeconds) ? 0.5f * (float) std::sin (twoPi * 440.0 * (double) n / sampleRate) : 0.0f;
        }

        void enter (Phase next)
        {
            frame = 0;
            phase.store (next, std::memory_order_release);
        }

        float next (float returned)
        {
            switch (phase.load (std::memory_order_relaxed))
            {
                case Phase::pinging:
                    if (std::abs (returned) > heardLevel)
                        enter (Phase::settling);
                    else
                        return burst (frame++ % frames (pingEverySeconds));
                    break;

                case Phase::settling:
                    frame = std::abs (returned) > quietLevel ? 0 : frame + 1;

                    if (frame >= frames (quietSeconds))
                        enter (Phase::recording);
                    break;

                case Phase::recording:
                    if (frame < recorded.size())
                    {
                        recorded[frame] = returned;
                        const auto sent = burst (frame++);

                        if (frame == recorded.size())
                            enter (Phase::done);

                        return sent;
                    }
                    break;

                case Phase::waiting:
                case Phase::done:
                    break;
            }

            return 0.0f;
        }
    };

    int process (jack_nframes_t numFrames, void* arg)
    {
        auto& probe = *static_cast<Probe*> (arg);
        auto* out = static_cast<float*> (jack_port_get_buffer (probe.out, numFrames));
        const auto* in = static_cast<const float*> (jack_port_get_buffer (probe.in, numFrames));

        for (jack_nframes_t i = 0; i < numFrames; ++i)
            out[i] = probe.next (in[i]);

        return 0;
    }

    double rmsDb (const std::vector<float>& samples, size_t from, size_t to)
    {
        double sum = 0.0;

        for (auto i = from; i < to; ++i)
            sum += (double) samples[i] * samples[i];

        return 10.0 * std::log10 (sum / (double) (to - from) + 1e-30);
    }

    /** Connects two ports, trying again until the server accepts (it refuses while either
        port's client is inactive) or the time-out. A connection made already counts as made. */
    bool connect (jack_client_t* client, const std::string& from, const std::string& to)
    {
        const auto start = std::chrono::steady_clock::now();
        int tries = 1;

        for (;; ++tries)
        {
            const auto result = jack_connect (client, from.c_str(), to.c_str());

            if (result == 0 || result == EEXIST)
                break;

            if (std::chrono::steady_clock::now() - start > connectTimeOut)
            {
                std::fprintf (stderr, "cannot connect %s to %s within %d s (%d tries)\n", from.c_str(), to.c_str(),
                              (int) connectTimeOut.count(), tries);
                return false;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }

        if (tries > 1)
            std::printf ("connected %s to %s at try %d\n", from.c_str(), to.c_str(), tries);

        return true;
    }

    /** Waits until the probe has left `phase`, or the time-out; says which, and how long it took. */
    bool leaves (const Probe& probe, Phase phase, std::chrono::seconds timeOut, const char* done, const char* failure)
    {
        const auto start = std::chrono::steady_clock::now();

        while (probe.phase.load (std::memory_order_acquire) == phase)
        {
            if (std::chrono::steady_clock::now() - start > timeOut)
            {
                std::fprintf (stderr, "%s within %d s\n", failure, (int) timeOut.count());
                return false;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }

        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
        std::printf ("%s after %.2f s\n", done, waited.count());
        return true;
    }

    bool measure (Probe& probe)
    {
        probe.phase = Phase::pinging;

        return leaves (probe, Phase::pinging, hearingTimeOut, "the ping came back", "no ping came back")
            && leaves (probe, Phase::settling, quietTimeOut, "the ping's tail fell quiet", "the return did not fall quiet")
            && leaves (probe, Phase::recording, recordingTimeOut, "recorded the burst and its tail", "the JACK server stopped processing");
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
    probe.recorded.assign (probe.frames (recordSeconds), 0.0f);
    probe.out = jack_port_register (client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    probe.in = jack_port_register (client, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback (client, process, &probe);

    const std::string self = jack_get_client_name (client);
    const bool ok = probe.out != nullptr && probe.in != nullptr && jack_activate (client) == 0
        && connect (client, self + ":out", target + ":in_1")
        && connect (client, self + ":out", target + ":in_2")
        && connect (client, target + ":out_1", self + ":in")
        && measure (probe);

    jack_client_close (client);

    if (! ok)
        return 1;

    const auto burstDb = rmsDb (probe.recorded, 0, probe.frames (tailFrom));
    const auto tailDb = rmsDb (probe.recorded, probe.frames (tailFrom), probe.frames (tailTo));
    std::printf ("returned: %.1f dBFS RMS during the first %.1f s, %.1f dBFS RMS from %.1f to %.1f s\n",
                 burstDb, tailFrom, tailDb, tailFrom, tailTo);

    if (tailDb < tailThresholdDb)
    {
        std::fprintf (stderr, "no reverb came back: the tail is below %.0f dBFS\n", tailThresholdDb);
        return 1;
    }

    return 0;
}
