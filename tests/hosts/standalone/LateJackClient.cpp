// A stand-in for an application whose JACK ports appear before its audio flows, as the
// standalone's do while its audio device starts: its ports are registered some seconds before
// the client is activated (the server refuses to connect them meanwhile), and once active it
// returns silence for some seconds more, then its inputs through a feedback echo, a tail that
// lasts about a second. The reverb probe must wait for it instead of failing to connect or
// measuring the silence.
//
//   vesk_late_jack_client CLIENT-NAME INACTIVE-SECONDS SILENT-SECONDS

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
    constexpr double echoSeconds = 0.05;
    constexpr float echoGain = 0.7f;

    struct LateClient
    {
        jack_port_t* inputs[2] {};
        jack_port_t* output = nullptr;
        std::vector<float> echo;
        size_t echoAt = 0;
        size_t silentFrames = 0;
        size_t frame = 0;

        float next (float in)
        {
            if (frame < silentFrames)
            {
                ++frame;
                return 0.0f;
            }

            const auto out = in + echoGain * echo[echoAt];
            echo[echoAt] = out;
            echoAt = (echoAt + 1) % echo.size();
            return out;
        }
    };

    int process (jack_nframes_t numFrames, void* arg)
    {
        auto& client = *static_cast<LateClient*> (arg);
        const auto* left = static_cast<const float*> (jack_port_get_buffer (client.inputs[0], numFrames));
        const auto* right = static_cast<const float*> (jack_port_get_buffer (client.inputs[1], numFrames));
        auto* out = static_cast<float*> (jack_port_get_buffer (client.output, numFrames));

        for (jack_nframes_t i = 0; i < numFrames; ++i)
            out[i] = client.next (0.5f * (left[i] + right[i]));

        return 0;
    }

    std::atomic<bool> stopped { false };

    /** Sleeps for `seconds`, or until asked to stop. */
    void waitUnlessStopped (double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);

        while (! stopped && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
}

int main (int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf (stderr, "usage: %s CLIENT-NAME INACTIVE-SECONDS SILENT-SECONDS\n", argv[0]);
        return 2;
    }

    std::signal (SIGINT, [] (int) { stopped = true; });
    std::signal (SIGTERM, [] (int) { stopped = true; });

    auto* jack = jack_client_open (argv[1], JackNoStartServer, nullptr);

    if (jack == nullptr)
    {
        std::fprintf (stderr, "no JACK server to connect to\n");
        return 1;
    }

    const auto rate = (double) jack_get_sample_rate (jack);
    LateClient client;
    client.silentFrames = (size_t) (std::atof (argv[3]) * rate);
    client.echo.assign ((size_t) (echoSeconds * rate), 0.0f);
    client.inputs[0] = jack_port_register (jack, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    client.inputs[1] = jack_port_register (jack, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    client.output = jack_port_register (jack, "out_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback (jack, process, &client);

    if (client.inputs[0] == nullptr || client.inputs[1] == nullptr || client.output == nullptr)
    {
        std::fprintf (stderr, "cannot register the ports\n");
        return 1;
    }

    waitUnlessStopped (std::atof (argv[2]));

    if (! stopped && jack_activate (jack) != 0)
    {
        std::fprintf (stderr, "cannot activate the client\n");
        return 1;
    }

    while (! stopped)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));

    jack_client_close (jack);
    return 0;
}
