// Loads, runs and closes the built plug-in again and again through the framework's own hosting,
// as a JUCE-based host or plug-in validator does: instances, processing, an open editor whose
// timer runs, then everything freed and the library closed. Every copy of the library must be
// closable at any time: once its last instance and editor are gone, no thread it started may be
// left (a thread left running in a closed library crashes the host when it next wakes), and the
// library must really be unmapped where the framework lets it go (closedLibraryLeavesTheProcess).
//
// Copies of the LV2 bundle from this build and from another build of the library meet in the
// host as they do on a user's machine (a packaged release in /usr/lib/lv2, a newer build in
// ~/.lv2): a UI that the host hands another copy's instance must decline it rather than build an
// editor from two copies' code, and every copy must still close. The host searches only the
// scratch folder each case fills (Lv2SearchPath.cpp), whatever is installed on the machine.
//
// Each format runs in a process of its own (see tests/hosts/CMakeLists.txt), so that a crash
// at exit is laid at the right door.

#include "CaseName.h"
#include "EditorDisplay.h"
#include "HostTestSupport.h"
#include "HostedFormat.h"
#include "PendingMessages.h"
#include "Vst3Host.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <ostream>
#include <set>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
    using namespace hosttest;
    namespace fs = std::filesystem;

    constexpr int rounds = 20;
    constexpr int blockSize = 256;
    constexpr int blocksPerRound = 8;

    /** Thread id -> name (/proc/self/task/<id>/comm) of every thread of this process. */
    using Threads = std::map<std::string, std::string>;

    Threads threadsOfProcess()
    {
        Threads threads;

        for (const auto& task : fs::directory_iterator ("/proc/self/task"))
        {
            std::ifstream comm (task.path() / "comm");
            std::string name;
            std::getline (comm, name);
            threads[task.path().filename().string()] = name;
        }

        return threads;
    }

    /** The names of the threads alive now that were not alive at `before`. */
    std::vector<std::string> threadsStartedSince (const Threads& before)
    {
        std::vector<std::string> started;

        for (const auto& [id, name] : threadsOfProcess())
            if (before.count (id) == 0)
                started.push_back (name + " (" + id + ")");

        return started;
    }

    /** The framework's timer thread, as the system names it: Linux keeps the first 15 bytes of a
        thread's name (JUCE 8 is given them by cmake/juce-patches/8.0.12/linux-thread-names-fit.patch;
        unpatched, its longer name would be refused and the thread would carry its starter's). */
    std::string timerThreadName()
    {
#if JUCE_VERSION >= 0x080003
        const auto name = (juce::SystemStats::getJUCEVersion() + ": Timer").toStdString();
#else
        const std::string name = "JUCE Timer";
#endif
        return name.substr (0, 15);
    }

    /** Whether a library the host has closed leaves the process. From JUCE 8 on, the framework's
        text layout keeps caches per thread (thread-local objects with destructors, in
        juce_graphics/unicode), and the C library keeps a library mapped until every thread that
        made such objects has ended and destroyed them: here the host's message thread, which draws
        the editor and lives as long as the host. What still holds there is checked all the same:
        no thread of the library's is left after a round, the next round runs with the copy that
        stayed, and the host exits cleanly (the process's exit runs those destructors). */
    constexpr bool closedLibraryLeavesTheProcess = JUCE_MAJOR_VERSION < 8;

    /** The threads started since `before` that are still alive after a bounded wait. A thread
        that its framework has stopped may still take a moment to end (longer under
        AddressSanitizer, which tidies up after every thread, on a busy machine); one left running
        for good is still there when the wait ends. */
    std::vector<std::string> threadsLeftSince (const Threads& before)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        auto left = threadsStartedSince (before);

        while (! left.empty() && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
            left = threadsStartedSince (before);
        }

        return left;
    }

    int countThreadsNamed (const std::string& name)
    {
        int count = 0;

        for (const auto& thread : threadsOfProcess())
            count += thread.second == name ? 1 : 0;

        return count;
    }

    bool isMapped (const fs::path& library)
    {
        std::ifstream maps ("/proc/self/maps");
        const auto path = fs::canonical (library).string();

        for (std::string line; std::getline (maps, line);)
            if (line.size() >= path.size() && line.compare (line.size() - path.size(), path.size(), path) == 0)
                return true;

        return false;
    }

    /** Keeps the host's message loop going until `done` holds; false if it did not within a
        generous bound (the machine may be busy). */
    template <typename Condition>
    bool deliverMessagesUntil (Condition&& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

        while (! done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;

            testing_support::deliverPendingMessages();
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }

        return true;
    }

    /** A host from start to end: its framework initialised for as long as it runs, as in a host
        program that starts, loads the plug-in and quits. When the last session ends the host's
        framework shuts down, which closes the VST3 modules it keeps open. */
    class HostSession
    {
    public:
        template <typename Format>
        static std::unique_ptr<HostSession> withFormat (const juce::String& fileOrIdentifier)
        {
            auto session = std::make_unique<HostSession>();
            addHostedFormat<Format> (session->formats);
            session->formats.getFormat (0)->findAllTypesForFile (session->types, fileOrIdentifier);
            return session;
        }

        std::unique_ptr<juce::AudioPluginInstance> createInstance()
        {
            if (types.size() != 1)
            {
                ADD_FAILURE() << types.size() << " plug-in types found, expected one";
                return {};
            }

            juce::String error;
            auto instance = formats.createPluginInstance (*types[0], sampleRate, blockSize, error);

            if (instance == nullptr)
                ADD_FAILURE() << "could not create an instance: " << error;

            return instance;
        }

    private:
        juce::ScopedJuceInitialiser_GUI framework;
        juce::AudioPluginFormatManager formats;
        juce::OwnedArray<juce::PluginDescription> types;
    };

    /** An instance as a host runs one: prepared, fed a few blocks of noise, its editor on screen.
        The host's editor holds the plug-in's own UI, or nothing at all when the UI declined the
        instance (the framework's LV2 hosting then shows an empty editor). */
    struct RunningInstance
    {
        explicit RunningInstance (HostSession& host) : instance (host.createInstance())
        {
            if (instance == nullptr)
                return;

            instance->prepareToPlay (sampleRate, blockSize);
            processSomeBlocks();
            editor.reset (instance->createEditorIfNeeded());

            if (editor == nullptr)
            {
                ADD_FAILURE() << "the plug-in opened no editor";
                return;
            }

            editor->addToDesktop (0);
            editor->setVisible (true);
        }

        bool showsPluginUi() const { return editor != nullptr && ! editor->getBounds().isEmpty(); }

        ~RunningInstance()
        {
            editor.reset();

            if (instance != nullptr)
                instance->releaseResources();
        }

        void processSomeBlocks()
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            juce::Random random (7);

            for (int block = 0; block < blocksPerRound; ++block)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample (ch, i, random.nextFloat() - 0.5f);

                instance->processBlock (buffer, midi);
            }
        }

        std::unique_ptr<juce::AudioPluginInstance> instance;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    /** Lets the open editors run until the plug-in's timer thread is going beside the host's
        own, then delivers what its timers sent meanwhile. */
    void letEditorTimersRun()
    {
        const auto running = deliverMessagesUntil ([] { return countThreadsNamed (timerThreadName()) >= 2; });
        EXPECT_TRUE (running) << "the plug-in's timer thread never started";
        testing_support::deliverPendingMessages();
    }

    /** How a round opens and closes its instances. */
    enum class Instances
    {
        one,
        twoClosedInTheOrderOpened,
        twoClosedInReverse
    };

    /** What the rounds of a case saw. */
    struct Sightings
    {
        std::set<fs::path> loaded;   // the copies of the library the host loaded
        int uisDeclined = 0;   // rounds whose UI declined another copy's instance
    };

    int countMapped (const std::vector<fs::path>& libraries)
    {
        return (int) std::count_if (libraries.begin(), libraries.end(), [] (const auto& library) { return isMapped (library); });
    }

    /** One round: a host starts, opens the instances with their editors, lets the editors' timers
        run, closes everything and quits. The plug-in's library is in use meanwhile, or the round
        would prove nothing about closing it. Which copies a host takes when there are two is
        lilv's choice, which was seen to vary between runs: mostly the plug-in from one and the
        UI from the other (the case that crashed hosts), where the UI must decline the instance;
        sometimes both from one, where the UI must be shown. */
    template <typename Format>
    void runRound (const juce::String& fileOrIdentifier, Instances instances, const std::vector<fs::path>& libraries,
                   Sightings& seen)
    {
        const auto host = HostSession::withFormat<Format> (fileOrIdentifier);
        std::vector<std::unique_ptr<RunningInstance>> open;
        open.push_back (std::make_unique<RunningInstance> (*host));

        if (instances != Instances::one)
            open.push_back (std::make_unique<RunningInstance> (*host));

        for (const auto& running : open)
            ASSERT_NE (running->editor, nullptr);

        // Two copies in use at once: the instances came from one, the UI from the other.
        const auto uiFromAnotherCopy = countMapped (libraries) > 1;
        const auto uiShown = std::all_of (open.begin(), open.end(), [] (const auto& running) { return running->showsPluginUi(); });
        EXPECT_NE (uiShown, uiFromAnotherCopy) << (uiShown ? "the UI built an editor for another copy's instance"
                                                           : "the UI declined an instance of its own copy");

        if (uiShown)
        {
            letEditorTimersRun();
        }
        else
        {
            testing_support::deliverPendingMessages();
            ++seen.uisDeclined;
        }

        for (const auto& library : libraries)
            if (isMapped (library))
                seen.loaded.insert (library);

        EXPECT_FALSE (seen.loaded.empty()) << "the host never loaded the plug-in's library";

        if (instances == Instances::twoClosedInReverse)
            std::reverse (open.begin(), open.end());

        for (auto& running : open)
            running.reset();
    }

    /** A copy of the LV2 bundle: its folder's name, and the library it holds (this build's, or
        another build's beside the same description files). */
    struct Lv2Copy
    {
        std::string bundle;
        const char* library;
    };

    /** The built LV2 bundle copied into a scratch home, once for each copy given, so that the
        framework's LV2 hosting (which searches ~/.lv2, and here nothing else) finds it there. */
    class ScratchLv2Home
    {
    public:
        explicit ScratchLv2Home (const std::vector<Lv2Copy>& copies)
        {
            const auto lv2 = home.path() / ".lv2";

            for (const auto& copy : copies)
            {
                const auto bundle = lv2 / copy.bundle;
                const auto library = bundle / fs::path (VESK_LV2_BINARY).filename();
                fs::create_directories (bundle);
                fs::copy (VESK_LV2_BUNDLE_DIR, bundle, fs::copy_options::recursive);
                fs::copy_file (copy.library, library, fs::copy_options::overwrite_existing);
                libraries.push_back (library);
            }

            ::setenv ("HOME", home.path().c_str(), 1);
            ::setenv ("LV2_PATH", lv2.c_str(), 1);
        }

        const std::vector<fs::path>& libraryCopies() const noexcept { return libraries; }

    private:
        ScopedTempDir home;
        std::vector<fs::path> libraries;
    };

    struct LifeCycleCase
    {
        const char* name;
        Instances instances;
        std::vector<Lv2Copy> lv2Bundles;   // copies of the LV2 bundle in the scratch home
    };

    void PrintTo (const LifeCycleCase& lifeCycle, std::ostream* os)
    {
        *os << lifeCycle.name;
    }

    template <typename Format>
    void runRounds (const LifeCycleCase& lifeCycle, const juce::String& fileOrIdentifier,
                    const std::vector<fs::path>& libraries)
    {
        ASSERT_TRUE (readyDisplayForEditors()) << "no X display (the host tests run under xvfb-run)";
        const auto before = threadsOfProcess();
        Sightings seen;

        for (int round = 0; round < rounds; ++round)
        {
            ASSERT_NO_FATAL_FAILURE (runRound<Format> (fileOrIdentifier, lifeCycle.instances, libraries, seen)) << "round " << round;

            if constexpr (closedLibraryLeavesTheProcess)
            {
                for (const auto& library : libraries)
                    ASSERT_FALSE (isMapped (library)) << library << " still mapped after round " << round;
            }

            const auto left = threadsLeftSince (before);
            ASSERT_TRUE (left.empty()) << "threads left after round " << round << ": "
                                       << ::testing::PrintToString (left);
        }

        std::cout << "copies of the library the host loaded: " << seen.loaded.size() << " of " << libraries.size()
                  << "; rounds whose UI declined another copy's instance: " << seen.uisDeclined << " of " << rounds << '\n';
    }

    class PluginLifeCycleLv2 : public ::testing::TestWithParam<LifeCycleCase>
    {
    };

    TEST_P (PluginLifeCycleLv2, EveryCopyOfTheLibraryClosesWithNoThreadLeft)
    {
        const ScratchLv2Home home (GetParam().lv2Bundles);
        runRounds<juce::LV2PluginFormat> (GetParam(), VESK_LV2_URI, home.libraryCopies());
    }

    INSTANTIATE_TEST_SUITE_P (
        , PluginLifeCycleLv2,
        ::testing::Values (LifeCycleCase { "one instance", Instances::one, { { "VeskReverb.lv2", VESK_LV2_BINARY } } },
                           LifeCycleCase { "two instances closed in the order opened", Instances::twoClosedInTheOrderOpened, { { "VeskReverb.lv2", VESK_LV2_BINARY } } },
                           LifeCycleCase { "two instances closed in reverse", Instances::twoClosedInReverse, { { "VeskReverb.lv2", VESK_LV2_BINARY } } },
                           LifeCycleCase { "two copies of the bundle", Instances::one, { { "A.lv2", VESK_LV2_BINARY }, { "B.lv2", VESK_LV2_BINARY } } },
                           LifeCycleCase { "another build beside this one", Instances::twoClosedInReverse, { { "A.lv2", VESK_LV2_BINARY }, { "B.lv2", VESK_LV2_OTHER_BUILD_BINARY } } },
                           LifeCycleCase { "another build before this one", Instances::twoClosedInReverse, { { "A.lv2", VESK_LV2_OTHER_BUILD_BINARY }, { "B.lv2", VESK_LV2_BINARY } } }),
        testing_support::CaseName());

    class PluginLifeCycleVst3 : public ::testing::TestWithParam<LifeCycleCase>
    {
    };

    TEST_P (PluginLifeCycleVst3, TheModuleClosesWithNoThreadLeft)
    {
        runRounds<juce::VST3PluginFormat> (GetParam(), vst3BundleFolder().getFullPathName(), { VESK_VST3_BINARY });
    }

    INSTANTIATE_TEST_SUITE_P (
        , PluginLifeCycleVst3,
        ::testing::Values (LifeCycleCase { "one instance", Instances::one, {} },
                           LifeCycleCase { "two instances closed in the order opened", Instances::twoClosedInTheOrderOpened, {} },
                           LifeCycleCase { "two instances closed in reverse", Instances::twoClosedInReverse, {} }),
        testing_support::CaseName());
}
